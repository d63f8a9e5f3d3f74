#pragma once
// The beep and the message box of the running program, behind one seam: the
// windows call notifier(), production shows a QMessageBox, tests install a
// recorder with NotifierOverride.

#include "calc/notifier.h"

namespace platform {

// The notifier in use: QtNotifier unless a test has replaced it.
Module1::Notifier& notifier();

// The beep and a modal box, as QApplication::beep() and QMessageBox.
class QtNotifier final : public Module1::Notifier {
public:
    void beep() override;
    void messageBox(const std::string& text, int style, const std::string& title) override;
};

// Puts another notifier in place for its own lifetime.
class NotifierOverride {
public:
    explicit NotifierOverride(Module1::Notifier& replacement);
    ~NotifierOverride();
    NotifierOverride(const NotifierOverride&) = delete;
    NotifierOverride& operator=(const NotifierOverride&) = delete;
    NotifierOverride(NotifierOverride&&) = delete;
    NotifierOverride& operator=(NotifierOverride&&) = delete;

private:
    Module1::Notifier* m_previous;
};

} // namespace platform
