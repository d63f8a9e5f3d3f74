/*
 * Turns notifier calls into text records, kept in one list in order of arrival until a test takes
 * them, and supplies the records expected for the data-error notice.
 */
#include "tests/support/recorder.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace testing {

void RecordingNotifier::beep() {
    m_events << u"beep"_s;
}

void RecordingNotifier::messageBox(const std::string& text, int style, const std::string& title) {
    m_events << u"box %1 %2 %3"_s.arg(QString::fromStdString(title))
                    .arg(style)
                    .arg(QString::fromStdString(text));
}

QStringList RecordingNotifier::takeEvents() {
    // The list is left empty, so the next call returns only later events.
    return std::exchange(m_events, {});
}

QStringList errorNotice() {
    return {u"beep"_s, u"box Ошибка 0 Введите цифровые значения данных"_s};
}

} // namespace testing
