#pragma once
// The layouts as the tests know them: the first block of each window's golden
// file (tests/golden/, written by tst_texts and reviewed against the layout
// tables), the window as it opens. One copy for every test that needs a place
// or a size.

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace testing {

// One control of a golden file: its path ("Frame1/Op1", an unnamed control by
// its caption without the quotes), its kind ("label", "text box"), its text,
// and its place in twips from the corner of what holds it.
struct GoldenControl {
    QString path;
    QString kind;
    QString text;
    QRect twips;
    // The path's last part was a caption, not an objectName.
    bool byCaption = false;
};

struct GoldenWindow {
    QString title;
    QSize clientTwips;
    QList<GoldenControl> controls;
};

// The window as it opens, read from its golden file ("Форма2"); fails the
// test run when the file is missing or a line cannot be read.
const GoldenWindow& openedWindow(const QString& window);

// In pixels, as the program turns twips into pixels.
QSize clientSize(const QString& window);
QRect placeOf(const QString& window, const QString& path);

} // namespace testing
