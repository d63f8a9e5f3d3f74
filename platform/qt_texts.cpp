#include "platform/qt_texts.h"

#include <QCoreApplication>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace platform {

void installQtTexts() {
    // Russian whatever the system's language: every other text is Russian.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(u":/translations/qt_ru.qm"_s)) {
        QCoreApplication::installTranslator(translator);
    } else {
        qWarning("the Russian texts for Qt are missing");
        delete translator;
    }
}

} // namespace platform
