#pragma once
// The screen-size window: the object's image fills the screen's height or
// width; the mode lives in the window's caption.

#include "windows/calc_window.h"

namespace platform {
class ChangeLabel;
}

namespace windows {

class Forma5 final : public CalcWindow {
    Q_OBJECT

public:
    explicit Forma5(const std::int16_t& kodKriteriya);

protected:
    bool fokusShag() override;
    void Form_Activate() override;

private:
    platform::ChangeLabel* Metka;
};

} // namespace windows
