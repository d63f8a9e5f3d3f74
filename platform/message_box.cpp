#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
QtNotifier& production() {
    static QtNotifier instance;
    return instance;
}
Module1::Notifier* current = nullptr;
} // namespace

Module1::Notifier& notifier() {
    return current != nullptr ? *current : production();
}

void QtNotifier::beep() {
    QApplication::beep();
}

void QtNotifier::messageBox(const std::string& text, int style, const std::string& title) {
    const auto icon =
        style == Module1::kStyleInformation ? QMessageBox::Information : QMessageBox::NoIcon;
    QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec(); // application-modal; which button closed it does not matter
}

NotifierOverride::NotifierOverride(Module1::Notifier& replacement) : m_previous(current) {
    current = &replacement;
}

NotifierOverride::~NotifierOverride() {
    current = m_previous;
}

} // namespace platform
