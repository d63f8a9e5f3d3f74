/*
 * Unites the page's rectangle with the shown windows' frames and sends the page's script the size
 * that holds them.
 */
#include "platform/web/screen_fit.h"

#include "platform/web/accessibility.h"
#include "platform/web/page.h"
#include "platform/web/page_script.h"
#include "platform/web/windows_in_reach.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace platform {

void fitCanvas() {
    const QSize page = pageSize();
    QRect all(QPoint(0, 0), page);
    for (const QWidget* window : shownWindows()) {
        all |= window->frameGeometry().adjusted(0, 0, kGap, kGap);
    }
    // QRect's right() is the last column inside, hence the + 1: on a page 800 wide, a frame whose
    // right() is 899 gives 907 with the margin, so 908 is sent; 0 means nothing reaches past that
    // edge.
    QJsonObject size{{u"width"_s, all.right() + 1 > page.width() ? all.right() + 1 : 0},
                     {u"height"_s, all.bottom() + 1 > page.height() ? all.bottom() + 1 : 0}};
    callPage("fitCanvas",
             emscripten::val(QJsonDocument(size).toJson(QJsonDocument::Compact).toStdString()));
}

} // namespace platform
