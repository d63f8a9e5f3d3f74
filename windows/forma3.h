#pragma once
// The GUVO window: f = 75 · L · M / (S · R) per direction, the larger wins.

#include "windows/two_directions.h"

namespace windows {

class Forma3 final : public TwoDirectionWindow {
    Q_OBJECT

public:
    explicit Forma3(const std::int16_t& kodKriteriya);

protected:
    [[nodiscard]] std::optional<double> koeffitsient() const override;
};

} // namespace windows
