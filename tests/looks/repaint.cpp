// What a repeated click draws: no unchanged result again, and a result box
// that shows its number from the start, as the first click left it.

#include "looks.h"
#include "tests/support/gui.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using testing::click;
using testing::Session;

namespace {

// The names of the controls of a window that were painted, as they are
// painted: an unnamed control by its class.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            w->installEventFilter(this);
        }
    }
    QStringList take() {
        QStringList out = m_painted;
        out.removeDuplicates();
        m_painted.clear();
        return out;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            m_painted << (watched->objectName().isEmpty()
                              ? QString::fromUtf8(watched->metaObject()->className())
                              : watched->objectName());
        }
        return false;
    }

private:
    QStringList m_painted;
};

} // namespace

void TestLooks::repeatedClicksRepaintNoUnchangedResult_data() {
    testing::addChoiceRows({u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s});
}

// "фокус" and "зона" again with the same inputs write the same results: the
// boxes and the labels beside them are not drawn again (each such repaint
// made a click a quarter slower).
void TestLooks::repeatedClicksRepaintNoUnchangedResult() {
    QFETCH(QString, entry);
    Session s;
    QWidget* w = s.open(entry);
    PaintCounter counter(w);
    auto cycle = [&] {
        click(w, u"Кнопка1"_s);
        click(w, u"Кнопка2"_s);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    cycle();
    QVERIFY(counter.take().contains(u"Фокус"_s)); // a new result is drawn
    cycle();
    const QStringList again = counter.take();
    QVERIFY2(again.filter(QRegularExpression(u"^(Кнопка|Frame)"_s)).size() == again.size(),
             qPrintable(again.join(u", "_s)));
}

// A focal length too long for its box, shown from its first digit. The user
// moves to its end (End) and presses "фокус" again: the box shows the start
// once more, as after the first "фокус", not the end the user scrolled to.
void TestLooks::repeatedResultShowsItsStartAgain() {
    Session s;
    QWidget* w = s.open(u"KR2"_s);
    testing::type(w, u"Расстояние"_s, u"1000"_s);
    click(w, u"Кнопка1"_s);
    auto* box = testing::find<QLineEdit>(w, u"Фокус"_s);
    const QString result = box->text();
    const QImage first = box->grab().toImage();
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_End);
    testing::find<QWidget>(w, u"Кнопка1"_s)->setFocus(Qt::TabFocusReason);
    QVERIFY2(box->grab().toImage() != first,
             qPrintable(u"\"%1\" after End as after \"фокус\": the box showed its end, or the "
                        u"number fits"_s.arg(result)));
    click(w, u"Кнопка1"_s);
    QCOMPARE(box->text(), result);
    QVERIFY2(box->grab().toImage() == first, "the box shows another part of its number");
}
