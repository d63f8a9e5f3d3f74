#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page has no system beep: a short tone through the Web Audio API, in one
// audio context for the page's life (browsers limit how many it may open).
// clang-format off
EM_JS(void, lenscalcBeep, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return;
    }
    const audio = Module.lenscalcAudio || (Module.lenscalcAudio = new Context());
    audio.resume();
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.frequency.value = 880;
    volume.gain.setValueAtTime(0.2, audio.currentTime);
    volume.gain.exponentialRampToValueAtTime(0.001, audio.currentTime + 0.15);
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.15);
});
// clang-format on
#endif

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
#ifdef __EMSCRIPTEN__
    lenscalcBeep();
#else
    QApplication::beep();
#endif
}

void QtNotifier::messageBox(const std::string& text, int style, const std::string& title) {
    const auto icon =
        style == Module1::kStyleInformation ? QMessageBox::Information : QMessageBox::NoIcon;
    // Shown and left to close itself, on every platform: a page cannot wait
    // in a nested event loop, and every caller ends its handler once the box
    // is up, so nothing after it runs early. As modal as exec() makes it
    // (open() would leave the other windows in reach); which button closes
    // it does not matter.
    auto* box = new QMessageBox(icon, QString::fromStdString(title), QString::fromStdString(text),
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

NotifierOverride::NotifierOverride(Module1::Notifier& replacement) : m_previous(current) {
    current = &replacement;
}

NotifierOverride::~NotifierOverride() {
    current = m_previous;
}

} // namespace platform
