#pragma once
// windows: the four calculation windows. CalcWindow is the frame they share:
// the window variables, the results frame, the three procedures, the events,
// the skeleton of "фокус" with its common ending, "зона" and the error rule.
// A window adds its layout table, its activation and its own step of "фокус".
// The controls are made from the tables in layout_table.h.
// May include Qt, calc/ and platform/; never selection/.
// Names: the program's own variables, procedures and controls in the fixed
// transliteration, our own helpers in English (CONTRIBUTING.md).

#include "windows/layout_table.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWindow;

namespace windows {

// The results frame, the same in every window.
struct ResultsFrame {
    // Its name, for a layout that places a control in it.
    static QString name();
    // Its keyboard order, which windows place in their own.
    static QStringList tabOrder();
};

// Captions that the input frames of several windows share; the column heads
// stand over the results too.
struct Captions {
    static QString inputFrame() { return QStringLiteral("1. Исходные данные"); }
    static QString sensor() { return QStringLiteral("1.1 Матрица"); }
    static QString oneThirdInch() { return QStringLiteral("1/3\""); }
    static QString oneHalfInch() { return QStringLiteral("1/2\""); }
    static QString objectSize() { return QStringLiteral("1.2 Размер объекта (м)"); }
    static QString distance() { return QStringLiteral("1.4 Расстояние до объекта (м)"); }
    static QString columnHeads() { return QStringLiteral("по горизонтали   по вертикали"); }
};

class CalcWindow : public QWidget {
    Q_OBJECT

public:
    ~CalcWindow() override;

protected:
    enum class Results { Common, British };

    struct Setup {
        QString name;    // objectName
        QString caption; // window title at creation
        int clientWidth; // twips
        int clientHeight;
        int frame2Top; // twips
        Results results;
    };

    // kodKriteriya is the main window's criterion code, read on activation.
    // The layout may place controls in the results frame (ResultsFrame::name()).
    CalcWindow(const std::int16_t& kodKriteriya, const Setup& setup,
               const std::vector<Control>& layout, const QStringList& tabOrder);

    // The window's own step of "фокус": reads its inputs and stores f. False
    // ends the handler with nothing changed on the screen.
    virtual bool focusStep() = 0;
    // The object sizes that "зона" uses, vertical first.
    virtual float razmerV();
    virtual float razmerG();
    virtual void Form_Activate() {}

    bool event(QEvent* event) override;

    // A distance, size or focal length: a positive number, or the run-time error.
    static float chitatDannye(const QLineEdit* box);
    // A resolution: a positive whole number, or the run-time error.
    static std::int16_t chitatRazreshenie(const QLineEdit* box);

    // A control of the window's layout, looked up once, when the window is
    // made. A name or kind its tables lack is their fault: it stops the
    // program the first time the window opens, as namedControl does.
    template <typename T> [[nodiscard]] T* control(const QString& name) const {
        auto* widget = qobject_cast<T*>(namedControl(this, name));
        if (widget == nullptr) {
            qFatal("%s: the control %s is not a %s", qUtf8Printable(objectName()),
                   qUtf8Printable(name), T::staticMetaObject.className());
        }
        return widget;
    }

    // The row of the window's goals that the criterion code chooses, or null
    // for a code of another window.
    template <typename Row> [[nodiscard]] const Row* rowOfCode(const std::vector<Row>& rows) const {
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [this](const Row& row) { return row.kod == KodKriteriya; });
        return found == rows.end() ? nullptr : &*found;
    }

    // The main window's criterion code. The main window holds it and deletes
    // the calculation windows it created in its destructor, so the code
    // outlives every window that reads it.
    const std::int16_t& KodKriteriya;

    // Window variables that the steps of a handler hand on to each other
    // (VyborMatritsy's sensor, the focal length of "фокус"); each handler
    // assigns before it reads.
    float MatritsaV = 0.0F;
    float MatritsaG = 0.0F;
    float f = 0.0F;

    QRadioButton* Op1;
    QLineEdit* Rasstoyanie;
    QLineEdit* RazmerG = nullptr; // null where the sizes are fixed
    QLineEdit* RazmerV = nullptr;
    QPushButton* Knopka1;
    QPushButton* Knopka2;
    QLineEdit* Fokus;
    QLineEdit* Ugol;
    QLineEdit* ZonaG;
    QLineEdit* ZonaV;
    QLineEdit* KartinkaG;
    QLineEdit* KartinkaV;
    QLabel* Rek;

private:
    void Knopka1_Click();
    void Knopka2_Click();
    void VyborMatritsy();
    void OchistkaRezultatov();
    void OchistkaRekomendatsii();
    void focusMoved(QWindow* focus);

    // The window system's focus left this window while QApplication went on
    // counting it as the active window.
    bool m_leftUnseen = false;
};

} // namespace windows
