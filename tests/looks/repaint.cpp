// What a repeated click draws: no unchanged result again.

#include "looks.h"
#include "tests/support/gui.h"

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
