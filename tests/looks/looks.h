#pragma once
// tst_looks, one program in several files by topic: how the texts fit
// (fit.cpp), where the controls stand (places.cpp), the frames' borders and
// captions (frames.cpp), what a click draws again (repaint.cpp); the font, the
// style, the colours and the menus in tst_looks.cpp.

#include <QObject>
#include <QString>

class QImage;
class QWidget;

namespace looks {

// "Фокус in Форма3", or an unnamed control by its text in quotes.
QString nameOf(const QWidget* w, const QString& text);

// The picture pixel for pixel against tests/golden/NAME (frames.cpp).
void compareWithGoldenPicture(const QImage& drawn, const QString& name);

} // namespace looks

class TestLooks : public QObject {
    Q_OBJECT

public:
    // As the program does before its QApplication: the same font engine.
    static void initMain();

private slots:
    void initTestCase();
    void drawsInItsOwnFont();
    void drawsInItsOwnStyle();
    void everyTextFitsItsControl();
    void toolTipShowsExactlyTheTextsDrawnCut_data();
    void toolTipShowsExactlyTheTextsDrawnCut();
    void blueTextsArePureBlue();
    void noControlLiesAcrossAFrameBorder();
    void frameCaptionsInterruptTheTopLine();
    void frameBorderIsDrawnPixelForPixel();
    void captionIsDrawnPixelForPixel();
    void textBoxMenusAreRussian_data();
    void textBoxMenusAreRussian();
    void everyControlLiesInsideItsParentAndWindow();
    void everyControlHasItsPlaceAndSize_data();
    void everyControlHasItsPlaceAndSize();
    void resultColumnsLineUpWithTheInputColumns_data();
    void resultColumnsLineUpWithTheInputColumns();
    void wrappedTextsBreakAsLaidOut();
    void textsStandAtTheTopOfTheirBoxes();
    void enabledCaptionsAreDarkerThanDisabled();
    void repeatedClicksRepaintNoUnchangedResult_data();
    void repeatedClicksRepaintNoUnchangedResult();
    void repeatedResultShowsItsStartAgain();
};
