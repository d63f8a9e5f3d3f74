#pragma once
// A notifier that records boxes and beeps instead of showing them. It needs
// calc/ and Qt Core alone, so the arithmetic's tests use it without a GUI.

#include "calc/notifier.h"

#include <QStringList>

namespace testing {

// Records "beep" and "box <title> <style> <text>" in the order they came.
class RecordingNotifier final : public Module1::Notifier {
public:
    void beep() override;
    void messageBox(const std::string& text, int style, const std::string& title) override;
    QStringList takeEvents();

private:
    QStringList m_events;
};

// The two records of the data-error notice, beep first.
QStringList errorNotice();

} // namespace testing
