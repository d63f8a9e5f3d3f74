#include "platform/icons.h"

#include <QPixmap>

namespace {
#include "platform/icons/calculation.xpm"
#include "platform/icons/lenscalc.xpm"
} // namespace

namespace platform {

QIcon programIcon() {
    return {QPixmap(lenscalc_xpm)};
}

QIcon calculationIcon() {
    return {QPixmap(calculation_xpm)};
}

} // namespace platform
