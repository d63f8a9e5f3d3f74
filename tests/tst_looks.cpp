// Every control stands at the place and size of its layout, every caption,
// label, option, button, frame title and result fits its control whole, at
// whatever scale factor the run has (QT_SCALE_FACTOR) and in the program's own
// style whatever style the user names, the blue texts are drawn in pure blue,
// and no control lies across the border of its frame.

#include "platform/application.h"
#include "platform/controls.h"
#include "tests/support/gui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTest>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <optional>

using namespace Qt::StringLiterals;
using testing::click;
using testing::Session;

namespace {

QString nameOf(const QWidget* w, const QString& text) {
    return (w->objectName().isEmpty() ? u'"' + text + u'"' : w->objectName()) + u" in "_s +
           w->window()->objectName();
}

// The pixels that a text box's text adds to the box, as a copy of the box at
// that width draws it with the cursor at the start: where the copy with the
// text differs from the copy without, and transparent elsewhere.
QImage textPixels(const QLineEdit* box, int width) {
    auto drawn = [box, width](const QString& text) {
        QLineEdit copy(text);
        copy.setStyle(box->style());
        copy.setFont(box->font());
        copy.setFrame(box->hasFrame());
        copy.setTextMargins(box->textMargins());
        copy.setAlignment(box->alignment());
        copy.resize(width, box->height());
        copy.setCursorPosition(0);
        return copy.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QImage pixels = drawn(box->text());
    const QImage empty = drawn(QString());
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (pixels.pixel(x, y) == empty.pixel(x, y)) {
                pixels.setPixel(x, y, 0);
            }
        }
    }
    return pixels;
}

// Whether a text box shows its text whole, measured on how the box draws it:
// a copy twice as wide draws the same pixels of text where the box has room,
// and none beyond; and they lie in the room that QLineEdit keeps for its
// text, two pixels in from its contents on either side.
bool drawnWhole(const QLineEdit* box) {
    const QImage inBox = textPixels(box, box->width());
    const QImage wide = textPixels(box, 2 * box->width());
    if (wide.copy(inBox.rect()) != inBox) {
        return false;
    }
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QRect room = box->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                           .marginsRemoved(box->textMargins())
                           .adjusted(2, 0, -2, 0);
    // At a fractional scale the room's edges fall inside a pixel, which the
    // text may cover in part.
    const qreal ratio = inBox.devicePixelRatio();
    const int left = qFloor(room.left() * ratio);
    const int right = qCeil((room.right() + 1) * ratio);
    for (int y = 0; y < wide.height(); ++y) {
        for (int x = 0; x < wide.width(); ++x) {
            const bool inRoom = x >= left && x < right;
            if (wide.pixel(x, y) != 0 && !inRoom) {
                return false;
            }
        }
    }
    return true;
}

// Whether the text of one control is drawn whole in the room its style gives
// it; nothing for a kind of control this test cannot measure yet.
std::optional<bool> fits(QWidget* w, QString* text) {
    const QFontMetrics fm = w->fontMetrics();
    QStyle* style = w->style();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        *text = label->text();
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            const auto flags = static_cast<int>(Qt::TextWordWrap | label->alignment().toInt());
            const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), INT_MAX), flags, *text);
            return needed.width() <= room.width() && needed.height() <= room.height();
        }
        return fm.horizontalAdvance(*text) <= room.width() && fm.height() <= room.height();
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        *text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = *text;
        const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return fm.horizontalAdvance(*text) <= room.width() && fm.height() <= room.height();
    }
    if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        *text = radio->text();
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = *text;
        const QRect room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return fm.horizontalAdvance(*text) <= room.width() && fm.height() <= room.height();
    }
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        *text = box->text();
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &option, box);
        return drawnWhole(box) && fm.height() <= room.height();
    }
    if (auto* frame = qobject_cast<platform::BlueCaptionFrame*>(w)) {
        *text = frame->title();
        const QRect room = frame->captionRect(); // the frame draws its caption itself
        return fm.horizontalAdvance(*text) <= room.width() && fm.height() <= room.height() &&
               frame->rect().contains(room);
    }
    // Without a text of their own: the client area, a rectangle outline, and
    // the menu bar, which sizes itself to its entries.
    const QMetaObject* kind = w->metaObject();
    if (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject ||
        qobject_cast<QMenuBar*>(w) != nullptr) {
        return true;
    }
    return std::nullopt;
}

// Black text drawn in the program's font at 10 pixels reaches this grey or
// darker on a white-grey button; and a disabled caption stays this much paler.
constexpr int kDarkText = 60;
constexpr int kEnabledToDisabled = 60;

QStringList misfits(QWidget* window) {
    QStringList out;
    QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (!w->isVisibleTo(window)) {
            continue;
        }
        QString text;
        const std::optional<bool> fit = fits(w, &text);
        if (!fit.has_value()) {
            out << nameOf(w, text) + u": a kind of control that fits() cannot measure ("_s +
                       QString::fromLatin1(w->metaObject()->className()) + u')';
        } else if (!*fit) {
            out << nameOf(w, text) + u": "_s + text;
        }
    }
    return out;
}

// Pixels inside a control's area of the window's picture that are pure blue,
// or pure blue at nearly full coverage over the grey background: a text in
// any other colour has none.
int pureBlue(const QImage& picture, const QWidget* control) {
    const QRect area(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    const qreal ratio = picture.devicePixelRatio();
    int count = 0;
    for (int y = int(area.top() * ratio); y < int((area.bottom() + 1) * ratio); ++y) {
        for (int x = int(area.left() * ratio); x < int((area.right() + 1) * ratio); ++x) {
            const QRgb p = picture.pixel(x, y);
            count += qRed(p) <= 16 && qGreen(p) <= 16 && qBlue(p) >= 250 ? 1 : 0;
        }
    }
    return count;
}

// The rows and the columns of a frame's border, found in its own picture
// drawn without the controls inside: the pixels along a line across it (at a
// column clear of the caption, and at half its height) that are neither
// outside it (left transparent) nor of its inside (the colour at its centre).
struct BorderLines {
    QList<int> rows;
    QList<int> columns;
    // The etched line ends at the frame's bottom and right edges in its light
    // half, lighter than the dark half that begins it at the top and left.
    bool lightEdges = false;
};

BorderLines borderLines(QWidget* frame) {
    const qreal ratio = frame->devicePixelRatioF();
    QImage picture(frame->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    frame->render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    const QRgb inside = picture.pixel(picture.width() / 2, picture.height() / 2);
    auto onBorder = [&](int x, int y) {
        const QRgb p = picture.pixel(x, y);
        return qAlpha(p) != 0 && p != inside;
    };
    BorderLines lines;
    const int column = picture.width() * 7 / 8;
    for (int y = 0; y < picture.height(); ++y) {
        if (onBorder(column, y)) {
            lines.rows << y;
        }
    }
    const int row = picture.height() / 2;
    for (int x = 0; x < picture.width(); ++x) {
        if (onBorder(x, row)) {
            lines.columns << x;
        }
    }
    if (!lines.rows.isEmpty() && !lines.columns.isEmpty()) {
        const QRgb bottom = picture.pixel(column, picture.height() - 1);
        const QRgb right = picture.pixel(picture.width() - 1, row);
        lines.lightEdges = qAlpha(bottom) != 0 && qAlpha(right) != 0 &&
                           qGray(bottom) > qGray(picture.pixel(column, lines.rows.first())) &&
                           qGray(right) > qGray(picture.pixel(lines.columns.first(), row));
    }
    return lines;
}

// What of a control is drawn, in its own coordinates: a label shows only its
// text, any other control its whole rectangle.
QRect drawnArea(QWidget* control) {
    auto* label = qobject_cast<QLabel*>(control);
    if (label == nullptr) {
        return control->rect();
    }
    const QRect room = label->contentsRect();
    const auto flags =
        static_cast<int>(label->alignment().toInt() | (label->wordWrap() ? Qt::TextWordWrap : 0));
    return label->fontMetrics().boundingRect(room, flags, label->text()).intersected(room);
}

// The controls of a window that lie across a border line of their frame, with
// the line's row or column in device pixels.
QStringList acrossBorders(QWidget* window) {
    QStringList out;
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        const BorderLines lines = borderLines(frame);
        if (lines.rows.size() < 2 || lines.columns.size() < 2) {
            out << nameOf(frame, {}) + u": no border found"_s;
            continue;
        }
        if (!lines.lightEdges) {
            out << nameOf(frame, {}) + u": no light line at the bottom or right edge"_s;
        }
        const qreal ratio = frame->devicePixelRatioF();
        for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisibleTo(window)) {
                continue;
            }
            const QRect drawn = drawnArea(control).translated(control->pos());
            const QRectF area(QPointF(drawn.topLeft()) * ratio, QSizeF(drawn.size()) * ratio);
            for (const int y : lines.rows) {
                if (area.top() <= y && y < area.bottom()) {
                    out << nameOf(control, {}) + u" across row %1"_s.arg(y);
                    break;
                }
            }
            for (const int x : lines.columns) {
                if (area.left() <= x && x < area.right()) {
                    out << nameOf(control, {}) + u" across column %1"_s.arg(x);
                    break;
                }
            }
        }
    }
    return out;
}

// Controls that lie partly outside their parent or the window: cut off.
QStringList outside(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) {
            continue;
        }
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!w->parentWidget()->rect().contains(w->geometry()) ||
            !window->rect().contains(inWindow)) {
            out << nameOf(w, {}) + u" at %1,%2 %3x%4"_s.arg(inWindow.x())
                                       .arg(inWindow.y())
                                       .arg(w->width())
                                       .arg(w->height());
        }
    }
    return out;
}

// The left edges, in the window, of the controls of one column.
QStringList leftEdges(QWidget* window, const QStringList& names) {
    QStringList out;
    for (const QString& name : names) {
        if (auto* control = window->findChild<QWidget*>(name)) {
            out << name + u' ' + QString::number(control->mapTo(window, QPoint(0, 0)).x());
        }
    }
    return out;
}

// The layouts as they were drawn, in twips (15 to the pixel) relative to the
// parent: "Frame1/Op1" by its name, an unnamed label by its caption, "" the
// window's client area, whose left and top are not checked.
struct Place {
    QString path;
    int left;
    int top;
    int width;
    int height;
};

QList<Place> resultsFrame(int top) {
    const QString f = u"Frame2/"_s;
    return {
        {u"Frame2"_s, 120, top, 5175, 1815},
        {f + u"Кнопка1"_s, 240, 240, 735, 255},
        {f + u"Кнопка2"_s, 240, 720, 735, 255},
        {f + u"Значение f (мм)"_s, 1200, 270, 1215, 255},
        {f + u"Угол (град)"_s, 1200, 510, 1215, 255},
        {f + u"Зона обзора (м)"_s, 1200, 750, 1455, 255},
        {f + u"по горизонтали   по вертикали"_s, 2760, 960, 2415, 255},
        {f + u"Изображение объекта (%) относительно экрана"_s, 720, 1230, 2175, 495},
        {f + u"Фокус"_s, 3120, 240, 495, 285},
        {f + u"Угол"_s, 3120, 480, 495, 285},
        {f + u"ЗонаГ"_s, 3120, 720, 495, 285},
        {f + u"ЗонаВ"_s, 4440, 720, 495, 285},
        {f + u"КартинкаГ"_s, 3120, 1200, 495, 285},
        {f + u"КартинкаВ"_s, 4440, 1200, 495, 285},
        {f + u"Рек"_s, 3720, 120, 1335, 615},
    };
}

// The input frame of the GUVO and Johnson windows, which differ in Op1's width.
QList<Place> fullInputFrame(int op1Width) {
    const QString f = u"Frame1/"_s;
    // One control a line, as in the layout tables.
    // clang-format off
    return {
        {u"Frame1"_s, 120, 360, 5175, 1695},
        {f + u"Label2"_s, 120, 240, 1695, 255},
        {f + u"Op1"_s, 3120, 240, op1Width, 255},
        {f + u"Op2"_s, 4320, 240, 735, 255},
        {f + u"Label3"_s, 120, 600, 1815, 255},
        {f + u"РазмерГ"_s, 3120, 480, 495, 285},
        {f + u"РазмерВ"_s, 4440, 480, 495, 285},
        {f + u"Label6"_s, 2760, 720, 2415, 255},
        {f + u"Label4"_s, 120, 960, 2295, 255},
        {f + u"РазрешениеГ"_s, 3120, 960, 495, 285},
        {f + u"РазрешениеВ"_s, 4440, 960, 495, 285},
        {f + u"Label5"_s, 120, 1320, 2415, 255},
        {f + u"Расстояние"_s, 3720, 1320, 495, 285},
    };
    // clang-format on
}

QList<Place> layoutOf(const QString& window) {
    if (window == u"Форма1"_s) {
        return {
            {QString(), 0, 0, 4725, 1050},
            {u"Lb1"_s, 120, 120, 4455, 375},
            {u"Кнопка1"_s, 840, 600, 1095, 375},
            {u"Кнопка2"_s, 2640, 600, 1095, 375},
        };
    }
    if (window == u"Форма2"_s) {
        const QString f1 = u"Frame1/"_s;
        const QString f2 = u"Frame2/"_s;
        return {
            {QString(), 0, 0, 5385, 4170},
            // The goal line ends at the window's edge, not 150 twips past it.
            {u"Lb1"_s, 360, 120, 5025, 375},
            {u"Frame1"_s, 120, 360, 5175, 1815},
            {f1 + u"Lb2"_s, 120, 240, 1095, 255},
            {f1 + u"Op1"_s, 3240, 240, 735, 255},
            {f1 + u"Op2"_s, 4320, 240, 735, 255},
            {f1 + u"Lb3"_s, 120, 600, 1935, 255},
            {f1 + u"Label1"_s, 3240, 600, 375, 255},
            {f1 + u"Shape1"_s, 3120, 600, 495, 255},
            {f1 + u"Label2"_s, 4440, 600, 375, 255},
            {f1 + u"Shape2"_s, 4320, 600, 495, 255},
            {f1 + u"Label3"_s, 2760, 840, 2415, 255},
            {f1 + u"Label4"_s, 120, 1080, 2535, 255},
            {f1 + u"Label5"_s, 3240, 1080, 375, 255},
            {f1 + u"Shape3"_s, 3120, 1080, 495, 255},
            {f1 + u"Label6"_s, 4440, 1080, 375, 255},
            {f1 + u"Shape4"_s, 4320, 1080, 495, 255},
            {f1 + u"Label7"_s, 120, 1470, 2655, 255},
            {f1 + u"Расстояние"_s, 3720, 1440, 495, 285},
            {u"Frame2"_s, 120, 2280, 5175, 1815},
            {f2 + u"Кнопка1"_s, 240, 240, 735, 255},
            {f2 + u"Кнопка2"_s, 240, 720, 735, 255},
            {f2 + u"Label8"_s, 1200, 270, 1335, 255},
            {f2 + u"Label9"_s, 1200, 510, 1215, 255},
            {f2 + u"Label10"_s, 1200, 750, 1335, 255},
            {f2 + u"Label11"_s, 2760, 960, 2415, 255},
            {f2 + u"Label12"_s, 840, 1230, 2175, 375},
            {f2 + u"Фокус"_s, 3120, 240, 495, 285},
            {f2 + u"Угол"_s, 3120, 480, 495, 285},
            {f2 + u"ЗонаГ"_s, 3120, 720, 495, 285},
            {f2 + u"ЗонаВ"_s, 4320, 720, 495, 285},
            {f2 + u"КартинкаГ"_s, 3120, 1200, 495, 285},
            {f2 + u"КартинкаВ"_s, 4320, 1200, 495, 285},
            {f2 + u"Рек"_s, 3840, 120, 1215, 615},
        };
    }
    if (window == u"Форма3"_s) {
        return QList<Place>{{QString(), 0, 0, 5370, 4065}, {u"Label1"_s, 120, 0, 4455, 255}} +
               fullInputFrame(735) + resultsFrame(2160);
    }
    if (window == u"Форма4"_s) {
        return QList<Place>{{QString(), 0, 0, 5370, 4065}, {u"Lb1"_s, 120, 0, 5055, 255}} +
               fullInputFrame(855) + resultsFrame(2160);
    }
    const QString f1 = u"Frame1/"_s;
    return QList<Place>{
               {QString(), 0, 0, 5370, 3360},
               {u"Frame1"_s, 120, 0, 5175, 1335},
               {f1 + u"Label2"_s, 120, 240, 1695, 255},
               {f1 + u"Op1"_s, 3120, 240, 855, 255},
               {f1 + u"Op2"_s, 4320, 240, 735, 255},
               {f1 + u"Label3"_s, 120, 600, 1815, 255},
               {f1 + u"РазмерГ"_s, 3120, 480, 495, 285},
               {f1 + u"РазмерВ"_s, 4440, 480, 495, 285},
               {f1 + u"Label6"_s, 2760, 720, 2415, 255},
               {f1 + u"Label5"_s, 120, 990, 2415, 255},
               {f1 + u"Расстояние"_s, 3720, 960, 495, 285},
               {u"Frame2/Метка"_s, 120, 1200, 255, 255},
           } +
           resultsFrame(1440);
}

QRect pixels(const Place& p) {
    auto px = [](int twips) { return qRound(twips / 15.0); };
    return {px(p.left), px(p.top), px(p.width), px(p.height)};
}

// A control by its path: its name, or for an unnamed one its caption.
QWidget* placed(QWidget* client, const QString& path) {
    QWidget* parent = client;
    const QString parentName = path.section(u'/', 0, -2);
    if (!parentName.isEmpty()) {
        parent = client->findChild<QWidget*>(parentName);
        if (parent == nullptr) {
            return nullptr;
        }
    }
    const QString name = path.section(u'/', -1);
    for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* label = qobject_cast<QLabel*>(w);
        if (w->objectName() == name ||
            (w->objectName().isEmpty() && label != nullptr && label->text() == name)) {
            return w;
        }
    }
    return nullptr;
}

// The lines a word-wrapped label's text is drawn in: laid out as its painter
// lays it out, in its font, on its own device, across its contents' width.
QStringList drawnLines(const QLabel* label) {
    const QString text = label->text();
    QTextLayout layout(text, label->font(), label);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// The word-wrapped labels of a window that are drawn in more than one line,
// with their lines: "Рек in Форма2: Рекомендуется / f 2.8 мм".
QStringList brokenLines(QWidget* window) {
    QStringList out;
    for (auto* label : window->findChildren<QLabel*>()) {
        const QStringList lines = drawnLines(label);
        if (label->wordWrap() && label->isVisibleTo(window) && lines.size() > 1) {
            out << nameOf(label, label->text()) + u": "_s + lines.join(u" / "_s);
        }
    }
    return out;
}

// The darkest grey (0 black, 255 white) of the pixels of a button's text, in
// a picture of the button on its window.
int darkestOfText(QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QRect text =
        button->fontMetrics().boundingRect(contents, Qt::AlignCenter, button->text()) & contents;
    const QImage picture = button->grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    int darkest = 255;
    for (int y = int(text.top() * ratio); y < int((text.bottom() + 1) * ratio); ++y) {
        for (int x = int(text.left() * ratio); x < int((text.right() + 1) * ratio); ++x) {
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        }
    }
    return darkest;
}

// The names of the controls of a window that were painted, as they are
// painted: an unnamed control by its class.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            w->installEventFilter(this);
        }
    }
    QStringList take() {
        QStringList out = m_painted;
        out.removeDuplicates();
        m_painted.clear();
        return out;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            m_painted << (watched->objectName().isEmpty()
                              ? QString::fromUtf8(watched->metaObject()->className())
                              : watched->objectName());
        }
        return false;
    }

private:
    QStringList m_painted;
};

} // namespace

class TestLooks : public QObject {
    Q_OBJECT

public:
    // As the program does before its QApplication: the same font engine.
    static void initMain() { platform::chooseFontEngine(); }

private slots:
    void initTestCase() { testing::setUpGuiTest(); }
    void drawsInItsOwnFont();
    void drawsInItsOwnStyle();
    void everyTextFitsItsControl();
    void blueTextsArePureBlue();
    void noControlLiesAcrossAFrameBorder();
    void textBoxMenusAreRussian_data();
    void textBoxMenusAreRussian();
    void everyControlLiesInsideItsParentAndWindow();
    void everyControlHasItsPlaceAndSize_data();
    void everyControlHasItsPlaceAndSize();
    void resultColumnsLineUpWithTheInputColumns_data();
    void resultColumnsLineUpWithTheInputColumns();
    void wrappedTextsBreakAsLaidOut();
    void enabledCaptionsAreDarkerThanDisabled();
    void repeatedClicksRepaintNoUnchangedResult_data();
    void repeatedClicksRepaintNoUnchangedResult();
};

// The program carries its font, so the captions fit also where the system
// lacks it (Windows): the face drawn with must be that one, whatever family
// name the platform's font database files it under.
void TestLooks::drawsInItsOwnFont() {
    QFile file(u":/fonts/DejaVuSansCondensed.ttf"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QRawFont embedded(file.readAll(), 10);
    const QRawFont used = QRawFont::fromFont(QApplication::font());
    // The header table names the face's own file: no other face has the same.
    QVERIFY(!embedded.fontTable("head").isEmpty());
    QCOMPARE(used.fontTable("head"), embedded.fontTable("head"));
    QCOMPARE(QFontInfo(QApplication::font()).pixelSize(), 10);
}

// The layouts were drawn for Fusion; a style the user's desktop or
// QT_STYLE_OVERRIDE names must not replace it.
void TestLooks::drawsInItsOwnStyle() {
    QCOMPARE(QApplication::style()->name(), u"fusion"_s);
}

void TestLooks::everyTextFitsItsControl() {
    Session s;
    QStringList out = misfits(&s.forma1());
    for (const testing::Choice& choice : testing::allChoices()) {
        s.choose(choice.entry);
        out << misfits(&s.forma1());
        QWidget* w = s.ok(choice.window);
        out << misfits(w);
        click(w, u"Кнопка1"_s);
        click(w, u"Кнопка2"_s);
        out << misfits(w);
    }
    out.removeDuplicates();
    QVERIFY2(out.isEmpty(), qPrintable(u"\n"_s + out.join(u'\n')));
}

void TestLooks::blueTextsArePureBlue() {
    Session s;
    const QImage main = s.forma1().grab().toImage();
    QVERIFY(pureBlue(main, testing::find<QWidget>(&s.forma1(), u"Lb1"_s)) > 0);
    for (const QString& entry : {u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s}) {
        QWidget* w = s.open(entry);
        click(w, u"Кнопка1"_s);
        const QImage picture = w->grab().toImage();
        const QString goalLine = w->objectName() == u"Форма3"_s ? u"Label1"_s : u"Lb1"_s;
        QStringList blue{u"Рек"_s, u"Frame1"_s, u"Frame2"_s};
        if (w->objectName() != u"Форма5"_s) {
            blue << goalLine;
        }
        for (const QString& name : blue) {
            auto* control = testing::find<QWidget>(w, name);
            QVERIFY2(pureBlue(picture, control) > 0, qPrintable(nameOf(control, {})));
        }
        // The captions inside a blue-titled frame stay in the ordinary colour.
        QVERIFY(pureBlue(picture, testing::find<QWidget>(w, u"Кнопка1"_s)) == 0);
    }
}

void TestLooks::noControlLiesAcrossAFrameBorder() {
    Session s;
    QStringList out;
    for (const QString& entry : {u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s}) {
        QWidget* w = s.open(entry);
        click(w, u"Кнопка1"_s);
        click(w, u"Кнопка2"_s);
        out << acrossBorders(w);
    }
    QVERIFY2(out.isEmpty(), qPrintable(u"\n"_s + out.join(u'\n')));
}

void TestLooks::everyControlLiesInsideItsParentAndWindow() {
    Session s;
    QStringList out = outside(&s.forma1());
    for (const QString& entry : {u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s}) {
        out << outside(s.open(entry));
    }
    QVERIFY2(out.isEmpty(), qPrintable(u"\n"_s + out.join(u'\n')));
}

void TestLooks::textBoxMenusAreRussian_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("entries"); // without their shortcuts; "" a separator
    QTest::newRow("a text box") << u"Расстояние"_s
                                << QStringList{u"&Отменить"_s, u"&Повторить"_s,  QString(),
                                               u"&Вырезать"_s, u"&Копировать"_s, u"Вст&авить"_s,
                                               u"Удалить"_s,   QString(),        u"Выделить всё"_s};
    QTest::newRow("a locked result")
        << u"Угол"_s << QStringList{u"&Копировать"_s, QString(), u"Выделить всё"_s};
}

// The menu that a right click opens on a text box, with its keys shown.
void TestLooks::textBoxMenusAreRussian() {
    QFETCH(QString, box);
    QFETCH(QStringList, entries);
    Session s;
    s.choose(u"KR2"_s);
    QWidget* w = s.ok(u"Форма3"_s);
    auto* edit = testing::find<QLineEdit>(w, box);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &event);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QStringList shown;
    for (const QAction* action : menu->actions()) {
        shown << action->text().section(u'\t', 0, 0);
    }
    menu->close();
    QCOMPARE(shown, entries);
}

void TestLooks::everyControlHasItsPlaceAndSize_data() {
    testing::addEveryWindowRows(); // the entry whose OK opens it, or none
}

// Each control where its layout puts it, at its size, and none left out.
void TestLooks::everyControlHasItsPlaceAndSize() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    Session s;
    QWidget* client = s.forma1().centralWidget();
    if (!entry.isEmpty()) {
        s.choose(entry);
        client = s.ok(window);
    }
    QStringList wrong;
    QList<QWidget*> unplaced = client->findChildren<QWidget*>();
    for (const Place& p : layoutOf(window)) {
        QWidget* w = p.path.isEmpty() ? client : placed(client, p.path);
        if (w == nullptr) {
            wrong << p.path + u": missing"_s;
            continue;
        }
        unplaced.removeAll(w);
        const QRect expected = pixels(p);
        const QRect actual = p.path.isEmpty() ? QRect(QPoint(), w->size()) : w->geometry();
        if (actual != expected) {
            wrong << u"%1 at %2,%3 %4x%5, not %6,%7 %8x%9"_s.arg(p.path)
                         .arg(actual.x())
                         .arg(actual.y())
                         .arg(actual.width())
                         .arg(actual.height())
                         .arg(expected.x())
                         .arg(expected.y())
                         .arg(expected.width())
                         .arg(expected.height());
        }
    }
    for (const QWidget* w : unplaced) {
        wrong << nameOf(w, {}) + u": not in the layout"_s;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(u"\n"_s + wrong.join(u'\n')));
}

void TestLooks::resultColumnsLineUpWithTheInputColumns_data() {
    testing::addChoiceRows({u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s});
}

void TestLooks::resultColumnsLineUpWithTheInputColumns() {
    QFETCH(QString, entry);
    Session s;
    QWidget* w = s.open(entry);
    // The horizontal column: a size box, or the British window's outline.
    const QStringList left = leftEdges(
        w, {u"РазмерГ"_s, u"Shape1"_s, u"Фокус"_s, u"Угол"_s, u"ЗонаГ"_s, u"КартинкаГ"_s});
    const QStringList right = leftEdges(w, {u"РазмерВ"_s, u"Shape2"_s, u"ЗонаВ"_s, u"КартинкаВ"_s});
    QCOMPARE(left.size(), 5);
    QCOMPARE(right.size(), 3);
    for (const QStringList& column : {left, right}) {
        for (const QString& edge : column) {
            QCOMPARE(edge.section(u' ', 1), column.front().section(u' ', 1));
        }
    }
}

namespace {
// For each goal, every label drawn in more than one line, in the main window
// with the goal chosen and in its window after "фокус", as the layouts break
// them: "Lb1 in Форма1: first line / second line".
QHash<QString, QStringList> brokenAsLaidOut() {
    const QString image = u"Изображение объекта (%) / относительно экрана"_s;
    const QString british = u"в соответствии с / рекомендациями Британского МВД"_s;
    const QString britishImage = u"Label12 in Форма2: "_s + image;
    // QStrings, not builders that outlive their parts.
    auto imageIn = [&](const char16_t* window) -> QString {
        return u"\"Изображение объекта (%) относительно экрана\" in "_s +
               QString::fromUtf16(window) + u": "_s + image;
    };
    auto goal = [](const char16_t* text) -> QString {
        return u"Lb1 in Форма1: "_s + QString::fromUtf16(text);
    };
    return {
        {u"KR11"_s,
         {goal(u"Цель - обнаружение человека ") + british, britishImage,
          u"Рек in Форма2: Рекомендуется / f 2.8 мм"_s}},
        {u"KR12"_s,
         {goal(u"Цель - идентификация знакомого человека ") + british, britishImage,
          u"Рек in Форма2: Рекомендуется / f 12 мм"_s}},
        {u"KR13"_s,
         {goal(u"Цель - идентификация незнакомого человека в соответствии / с рекомендациями "
               u"Британского МВД"),
          britishImage, u"Рек in Форма2: Рекомендуется / f 25 мм"_s}},
        {u"KR14"_s,
         {goal(u"Цель - чтение номера легкового автомобиля ") + british, britishImage,
          u"Рек in Форма2: Рекомендуется / f 12 мм"_s}},
        {u"KR2"_s, {imageIn(u"Форма3"), u"Рек in Форма3: Рекомендуется   f / 19 мм"_s}},
        {u"KR31"_s, {imageIn(u"Форма4"), u"Рек in Форма4: Рекомендуется   f / 2.8 мм"_s}},
        {u"KR32"_s, {imageIn(u"Форма4"), u"Рек in Форма4: Рекомендуется   f / 4 мм"_s}},
        {u"KR41"_s, {imageIn(u"Форма5"), u"Рек in Форма5: Рекомендуется   f / 21 мм"_s}},
        {u"KR42"_s, {imageIn(u"Форма5"), u"Рек in Форма5: Рекомендуется   f / 96 мм"_s}},
    };
}
} // namespace

// The texts that wrap break where the layouts were drawn to break them, with
// any font engine at any scale, and every other text stays in one line. (One
// walk through every goal: under Wine a session per goal takes seconds.)
void TestLooks::wrappedTextsBreakAsLaidOut() {
    const QHash<QString, QStringList> laidOut = brokenAsLaidOut();
    Session s;
    QStringList out;
    for (const testing::Choice& choice : testing::allChoices()) {
        s.choose(choice.entry);
        QStringList drawn = brokenLines(&s.forma1());
        QWidget* w = s.ok(choice.window);
        click(w, u"Кнопка1"_s);
        drawn << brokenLines(w);
        drawn.sort();
        QStringList expected = laidOut.value(choice.entry);
        expected.sort();
        if (expected.isEmpty() || drawn != expected) {
            out << choice.entry + u" drawn:"_s << drawn << u"laid out:"_s << expected;
        }
    }
    QVERIFY2(out.isEmpty(), qPrintable(u"\n"_s + out.join(u'\n')));
}

// An enabled button's caption is drawn dark and a disabled one's pale, so
// that the two are told apart at a glance ("фокус" against "зона" before the
// first "фокус").
void TestLooks::enabledCaptionsAreDarkerThanDisabled() {
    Session s;
    QWidget* w = s.open(u"KR11"_s);
    auto* fokus = testing::find<QPushButton>(w, u"Кнопка1"_s);
    auto* zona = testing::find<QPushButton>(w, u"Кнопка2"_s);
    QVERIFY(fokus->isEnabled() && !zona->isEnabled());
    const int enabled = darkestOfText(fokus);
    const int disabled = darkestOfText(zona);
    qInfo("at %g device pixels to the pixel: darkest pixel of \"фокус\" %d, of the disabled "
          "\"зона\" %d",
          w->devicePixelRatioF(), enabled, disabled);
    QVERIFY2(enabled <= kDarkText, qPrintable(u"\"фокус\" at %1"_s.arg(enabled)));
    QVERIFY2(disabled - enabled >= kEnabledToDisabled,
             qPrintable(u"\"фокус\" at %1, \"зона\" at %2"_s.arg(enabled).arg(disabled)));
}

void TestLooks::repeatedClicksRepaintNoUnchangedResult_data() {
    testing::addChoiceRows({u"KR11"_s, u"KR2"_s, u"KR31"_s, u"KR41"_s});
}

// "фокус" and "зона" again with the same inputs write the same results: the
// boxes and the labels beside them are not drawn again (each such repaint
// made a click a quarter slower).
void TestLooks::repeatedClicksRepaintNoUnchangedResult() {
    QFETCH(QString, entry);
    Session s;
    QWidget* w = s.open(entry);
    PaintCounter counter(w);
    auto cycle = [&] {
        click(w, u"Кнопка1"_s);
        click(w, u"Кнопка2"_s);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    cycle();
    QVERIFY(counter.take().contains(u"Фокус"_s)); // a new result is drawn
    cycle();
    const QStringList again = counter.take();
    QVERIFY2(again.filter(QRegularExpression(u"^(Кнопка|Frame)"_s)).size() == again.size(),
             qPrintable(again.join(u", "_s)));
}

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
