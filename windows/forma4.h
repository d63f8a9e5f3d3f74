#pragma once
// The Johnson criterion window: the GUVO form with 8 elements for
// discrimination and 13 for recognition, taken from the goal line.

#include "windows/two_directions.h"

namespace platform {
class ChangeLabel;
}

namespace windows {

class Forma4 final : public TwoDirectionWindow {
    Q_OBJECT

public:
    explicit Forma4(const std::int16_t& kodKriteriya);

protected:
    [[nodiscard]] std::optional<double> koeffitsient() const override;
    void Form_Activate() override;

private:
    platform::ChangeLabel* Lb1;
};

} // namespace windows
