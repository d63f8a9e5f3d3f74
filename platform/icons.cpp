#include "platform/icons.h"

#include "icon_sizes.h"

#include <QSize>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Every size a window's icon is drawn at built in, so that none has to be
// scaled; each file is named by its size ("lenscalc-32.png"), so that no
// folder is listed and no picture is read before it is drawn.
QIcon fromResource(const QString& name) {
    QIcon icon;
    for (const int size : kWindowIconSizes) {
        icon.addFile(u":/icons/%1-%2.png"_s.arg(name).arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace

QIcon programIcon() {
    return fromResource(u"lenscalc"_s);
}

QIcon calculationIcon() {
    return fromResource(u"calculation"_s);
}

} // namespace platform
