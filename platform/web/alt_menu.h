#pragma once
// Alt alone opens the menu, as on the desktop: the page's key events never
// give the menu bar the Alt of its own shortcut check. Installed on the
// application as an event filter. Web build only.

#include <QObject>

namespace platform {

class AltOpensMenu : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_altAlone = false;
};

} // namespace platform
