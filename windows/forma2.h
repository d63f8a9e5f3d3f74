#pragma once
// The British Home Office window: four goals, the object's size fixed by the
// goal that the goal line shows.

#include "windows/calc_window.h"

namespace platform {
class ChangeLabel;
}

namespace windows {

class Forma2 final : public CalcWindow {
    Q_OBJECT

public:
    explicit Forma2(const std::int16_t& kodKriteriya);

protected:
    bool fokusShag() override;
    float razmerV() override;
    float razmerG() override;
    void Form_Activate() override;

private:
    [[nodiscard]] bool avtomobil() const;

    platform::ChangeLabel* Lb1;
    QLabel* Label1;
    QLabel* Label2;
};

} // namespace windows
