// The least Qt Widgets program with a main window, a menu bar and a label:
// what the calculator's start is measured against.

#include "lenscalc_config.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    // Both outlive exec(), as the calculator's do: on a web page exec() hands
    // the browser its loop back by unwinding the stack, and WebAssembly's own
    // exceptions clean up after that as after any other throw.
    auto* app = new QApplication(argc, argv);
    auto* window = new QMainWindow;
    window->setWindowTitle(QStringLiteral(LENSCALC_TITLE)); // the calculator's title
    window->menuBar()->addMenu(QStringLiteral("Критерий"));
    auto* label = new QLabel(QStringLiteral("Выберите критерий для расчётов и цель наблюдения"));
    // Blue like the calculator's goal line: the benchmark waits for that colour.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(palette);
    window->setCentralWidget(label);
    window->show();
    const int code = QApplication::exec();
    delete window;
    delete app;
    return code;
}
