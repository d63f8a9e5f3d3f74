#pragma once
// The screen-size window: the object's image fills the screen's height or
// width; the mode lives in the window's caption. The main window hands it
// the modes, the first of them at creation.

#include "windows/calc_window.h"

#include <vector>

namespace platform {
class ChangeLabel;
}

namespace windows {

class Forma5 final : public CalcWindow {
    Q_OBJECT

public:
    // Which screen dimension the object's image fills.
    enum class Napravlenie { Vysota, Shirina };

    struct Rezhim {
        QString caption; // the window's caption in this mode
        QString metka;
        Napravlenie napravlenie;
        std::int16_t kod = 0; // the criterion code that chooses it
    };

    Forma5(const std::int16_t& kodKriteriya, std::vector<Rezhim> rezhimy);

protected:
    bool focusStep() override;
    void Form_Activate() override;

private:
    platform::ChangeLabel* Metka;
    std::vector<Rezhim> m_rezhimy;
};

} // namespace windows
