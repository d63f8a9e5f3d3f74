#pragma once
// selection: the table of criteria, the main window Форма1 with the
// criterion menu and the criterion code that the calculation windows read,
// and the reference texts of "Справка". May include Qt, platform/ and windows/.
// Names: the program's own variables, procedures and controls in the fixed
// transliteration, our own helpers in English (CONTRIBUTING.md).

#include <QMainWindow>
#include <QPointer>

#include <cstdint>

class QLabel;
class QPushButton;

namespace windows {
class Forma2;
class Forma3;
class Forma4;
class Forma5;
} // namespace windows

namespace selection {

class Forma1 final : public QMainWindow {
    Q_OBJECT

public:
    Forma1();
    ~Forma1() override;

    // 0 until a criterion is chosen, then 1..9. Closing this window keeps it.
    std::int16_t KodKriteriya = 0;

private:
    void vybor(std::int16_t kod, const QString& tsel);
    void PokazatKnopki();
    void Knopka1_Click();
    void Knopka2_Click();
    void Spravka_Click();

    QLabel* Lb1;
    QPushButton* Knopka1;
    QPushButton* Knopka2;

    // Each calculation window exists at most once; closed, it is gone.
    QPointer<windows::Forma2> m_forma2;
    QPointer<windows::Forma3> m_forma3;
    QPointer<windows::Forma4> m_forma4;
    QPointer<windows::Forma5> m_forma5;
};

} // namespace selection
