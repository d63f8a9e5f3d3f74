#pragma once
// What the calculator needs of the desktop to tell the user something: the
// system beep and a modal message box. The Qt side implements it; tests record
// it. Texts are UTF-8.

#include <string>

namespace Module1 {

// Message box styles: OK alone, or OK with the information icon.
inline constexpr int kStyleOkOnly = 0;
inline constexpr int kStyleInformation = 64;

class Notifier {
public:
    Notifier() = default;
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;
    virtual ~Notifier() = default;

    virtual void beep() = 0;
    // Shows the box, modal, and returns at once on every platform (a web page
    // cannot wait for it): callers do nothing after it.
    virtual void messageBox(const std::string& text, int style, const std::string& title) = 0;

protected:
    Notifier(Notifier&&) = default;
    Notifier& operator=(Notifier&&) = default;
};

} // namespace Module1
