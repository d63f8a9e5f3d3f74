#include "platform/icons.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Every size built in, so that no desktop has to scale one; the size is in
// the name ("lenscalc-32.png"), so that no file is read before it is drawn.
QIcon fromResource(const QString& name) {
    QIcon icon;
    const QDir dir(u":/icons"_s);
    for (const QString& file : dir.entryList({name + u"-*.png"_s}, QDir::Files)) {
        const int size = file.section(u'-', -1).section(u'.', 0, 0).toInt();
        icon.addFile(dir.filePath(file), QSize(size, size));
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
