#include "icons.h"

#include <QPixmap>

namespace {
#include "icons/calculation.xpm"
#include "icons/lenscalc.xpm"
} // namespace

namespace platform {

QIcon programIcon() {
    return {QPixmap(lenscalc_xpm)};
}

QIcon calculationIcon() {
    return {QPixmap(calculation_xpm)};
}

} // namespace platform
