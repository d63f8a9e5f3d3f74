#include "icons.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

// Every size rendered at build time, so that no desktop has to scale one.
QIcon fromResource(const QString& name) {
    QIcon icon;
    const QDir dir(u":/icons"_s);
    for (const QString& file : dir.entryList({name + u"-*.png"_s}, QDir::Files)) {
        icon.addFile(dir.filePath(file));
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
