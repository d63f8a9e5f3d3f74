#pragma once
// Alt alone opens the menu, as on the desktop: the menu bar takes an Alt
// pressed with Alt already held, as the browser reports it, for no Alt of its
// own, so the page gives it one as a desktop would. Installed on the
// application as an event filter. Web build only.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

class AltOpensMenu : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_altAlone = false;
    QPointer<QWidget> m_menuFrom; // the control Alt opened the menu from
};

} // namespace platform
