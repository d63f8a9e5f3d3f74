#pragma once
// The British Home Office window: four goals, the object's size fixed by the
// goal that the goal line shows. The main window hands it the goals.

#include "windows/calc_window.h"

#include <vector>

namespace platform {
class ChangeLabel;
}

namespace windows {

class Forma2 final : public CalcWindow {
    Q_OBJECT

public:
    // A goal: the text of the goal line, the share p of the screen's height
    // that the object's image must fill, and the object's fixed size (m) with
    // the captions that show it.
    struct Tsel {
        QString text;
        double p;
        float razmerG;
        float razmerV;
        QString tekstG;
        QString tekstV;
        std::int16_t kod = 0; // the criterion code that chooses it
    };

    Forma2(const std::int16_t& kodKriteriya, std::vector<Tsel> tseli);

protected:
    bool focusStep() override;
    float razmerV() override;
    float razmerG() override;
    void Form_Activate() override;

private:
    // The goal that the goal line shows, or null before the first.
    [[nodiscard]] const Tsel* shownGoal() const;
    // The goal shown when "зона" runs: there always is one.
    [[nodiscard]] const Tsel& goalForZone() const;

    platform::ChangeLabel* Lb1;
    QLabel* Label1;
    QLabel* Label2;
    std::vector<Tsel> m_tseli;
};

} // namespace windows
