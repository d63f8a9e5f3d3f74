#pragma once
// The step of "фокус" shared by the GUVO and Johnson windows: a focal length
// for each direction from size, resolution and distance, the larger wins.

#include "windows/calc_window.h"

#include <QLineEdit>

#include <optional>

namespace windows {

class TwoDirectionWindow : public CalcWindow {
    Q_OBJECT

protected:
    using CalcWindow::CalcWindow;

    // The factor of the criterion (75, or the Johnson element count); none
    // ends "фокус" without a visible change.
    [[nodiscard]] virtual std::optional<double> koeffitsient() const = 0;

    bool focusStep() final;

private:
    // Made by the frame before these are looked up.
    QLineEdit* RazreshenieG = control<QLineEdit>(QStringLiteral("РазрешениеГ"));
    QLineEdit* RazreshenieV = control<QLineEdit>(QStringLiteral("РазрешениеВ"));
};

// The input frame of both windows, below a goal line at the top.
std::vector<Control> fullInputFrame(const Control& goalLine, int op1Width);

} // namespace windows
