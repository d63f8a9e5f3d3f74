/*
 * Turns a window's golden text file into titles, sizes and control places that tests can compare
 * with. A lookup goes through openedWindow, which reads a file at the first request for its window
 * and keeps the result; read hands the control lines one by one to parseControl. Places stay in
 * twips in the stored data and become pixels only in clientSize and placeOf. A file or line that
 * cannot be understood ends the run through qFatal, so callers get no partial data.
 */
#include "tests/support/golden.h"

#include "platform/twips.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace testing {

namespace {

QRect toPixels(const QRect& twips) {
    return platform::toPixels({twips.x(), twips.y(), twips.width(), twips.height()});
}

// The kinds tst_texts writes, longest first where one begins another.
const QStringList& kinds() {
    static const QStringList list{
        u"locked text box"_s, u"text box"_s, u"rectangle without outline"_s,
        u"rectangle"_s,       u"label"_s,    u"option"_s,
        u"button"_s,          u"frame"_s};
    return list;
}

// "Frame2/"Угол (град)" label 1200 510 1215 255": a path of names and quoted
// captions, a kind, a quoted text unless the caption names it, four numbers,
// and after a comma the states.
GoldenControl parseControl(const QString& line) {
    // The pattern is anchored at the end, so digits inside a caption stay in the first group. Only
    // x and y may be negative. States after the comma are accepted but not kept.
    static const QRegularExpression place(
        uR"(^(.*) (-?\d+) (-?\d+) (\d+) (\d+)(?:, [a-z, ]+)?$)"_s);
    const QRegularExpressionMatch m = place.match(line);
    if (!m.hasMatch()) {
        qFatal("golden file: no place in the line %s", qPrintable(line));
    }
    GoldenControl c;
    c.twips = QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                    m.captured(5).toInt());
    const QString head = m.captured(1);
    QStringList parts;
    // For the example line, Frame2 ends at index 6, the slash is skipped, the caption runs from 7
    // to its closing quote at 19, and the space at 20 ends the path. Inside quotes, spaces and
    // slashes belong to the caption.
    qsizetype i = 0;
    for (;;) {
        if (head.at(i) == u'"') {
            const qsizetype end = head.indexOf(u'"', i + 1);
            if (end < 0) {
                qFatal("golden file: an unclosed caption in %s", qPrintable(line));
            }
            parts << head.mid(i + 1, end - i - 1);
            c.byCaption = true;
            i = end + 1;
        } else {
            qsizetype end = i;
            while (end < head.size() && head.at(end) != u'/' && head.at(end) != u' ') {
                ++end;
            }
            parts << head.mid(i, end - i);
            c.byCaption = false;
            i = end;
        }
        if (i >= head.size() || head.at(i) != u'/') {
            break;
        }
        ++i;
    }
    c.path = parts.join(u'/');
    const QString rest = head.mid(i).trimmed();
    for (const QString& kind : kinds()) {
        // The kind must fill the rest or be followed by a quoted text, so "rectangle" does not
        // match "rectangle without outline".
        if (rest == kind || rest.startsWith(kind + u" \""_s)) {
            c.kind = kind;
            break;
        }
    }
    if (c.kind.isEmpty()) {
        qFatal("golden file: no known kind in %s", qPrintable(line));
    }
    const QString text = rest.mid(c.kind.size()).trimmed();
    if (text.size() >= 2) {
        c.text = text.mid(1, text.size() - 2);
    }
    return c;
}

GoldenWindow read(const QString& window) {
    QFile file(QStringLiteral(LENSCALC_GOLDEN_DIR) + u'/' + window + u".txt"_s);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qFatal("cannot read %s", qPrintable(file.fileName()));
    }
    static const QRegularExpression windowLine(
        uR"re(^window "(.*)", client area (\d+) × (\d+)$)re"_s);
    GoldenWindow out;
    int blocks = 0;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
        if (line.startsWith(u"== "_s)) {
            if (++blocks > 1) {
                break; // only the window as it opens
            }
            continue;
        }
        // The comment at the top, the menu of the main window and its entries.
        if (blocks == 0 || line.isEmpty() || line.startsWith(u'#') || line.startsWith(u' ') ||
            line == u"menu"_s) {
            continue;
        }
        if (const QRegularExpressionMatch m = windowLine.match(line); m.hasMatch()) {
            out.title = m.captured(1);
            out.clientTwips = QSize(m.captured(2).toInt(), m.captured(3).toInt());
            continue;
        }
        out.controls << parseControl(line);
    }
    // A QSize starts as -1 × -1, which also counts as empty, so a missing window line is caught
    // here too.
    if (out.clientTwips.isEmpty() || out.controls.isEmpty()) {
        qFatal("%s holds no window as it opens", qPrintable(file.fileName()));
    }
    return out;
}

} // namespace

// The reference points into the hash, and inserting another window may move the entries: use it at
// once, as the functions below do, or copy it.
const GoldenWindow& openedWindow(const QString& window) {
    static QHash<QString, GoldenWindow> cache;
    auto it = cache.find(window);
    if (it == cache.end()) {
        it = cache.insert(window, read(window));
    }
    return *it;
}

QSize clientSize(const QString& window) {
    return toPixels(QRect(QPoint(), openedWindow(window).clientTwips)).size();
}

QRect placeOf(const QString& window, const QString& path) {
    for (const GoldenControl& c : openedWindow(window).controls) {
        if (c.path == path) {
            return toPixels(c.twips);
        }
    }
    // qFatal does not return, so no value is needed after it.
    qFatal("no %s in the golden file of %s", qPrintable(path), qPrintable(window));
}

} // namespace testing
