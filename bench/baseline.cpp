// The least Qt Widgets program with a main window, a menu bar and a label:
// what the calculator's start is measured against.

#include "lenscalc_config.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral(LENSCALC_TITLE)); // the calculator's title
    window.menuBar()->addMenu(QStringLiteral("Критерий"));
    auto* label = new QLabel(QStringLiteral("Выберите критерий для расчётов и цель наблюдения"));
    // Blue like the calculator's goal line: the benchmark waits for that colour.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(palette);
    window.setCentralWidget(label);
    window.show();
    return QApplication::exec();
}
