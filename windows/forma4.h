#pragma once
// The Johnson criterion window: the GUVO form with 8 elements for
// discrimination and 13 for recognition, taken from the goal line. The main
// window hands it the goals.

#include "windows/two_directions.h"

#include <vector>

namespace platform {
class ChangeLabel;
}

namespace windows {

class Forma4 final : public TwoDirectionWindow {
    Q_OBJECT

public:
    struct Tsel {
        QString text;         // of the goal line
        double k;             // elements on the object's smallest size
        std::int16_t kod = 0; // the criterion code that chooses it
    };

    Forma4(const std::int16_t& kodKriteriya, std::vector<Tsel> tseli);

protected:
    [[nodiscard]] std::optional<double> koeffitsient() const override;
    void Form_Activate() override;

private:
    platform::ChangeLabel* Lb1;
    std::vector<Tsel> m_tseli;
};

} // namespace windows
