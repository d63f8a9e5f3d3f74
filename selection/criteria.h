#pragma once
// The criteria: the one table from which the menu with its submenus, the goal
// line, the window that OK opens, the reference text of "Справка" and the goals
// of the calculation windows are read. A criterion is added here and nowhere
// else.

#include "windows/forma2.h"
#include "windows/forma4.h"
#include "windows/forma5.h"

#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace selection {

// A submenu of "Критерий".
struct Submenu {
    QString name;    // objectName
    QString caption; // text of the entry that opens it
};

// The goal of the GUVO window, the one goal its layout shows.
struct GuvoGoal {};

struct Kriteriy {
    const Submenu* submenu; // the entry's submenu, or null: directly in "Критерий"
    QString name;           // objectName of the menu entry
    QString caption;        // text of the menu entry
    std::int16_t kod;
    QString tsel;         // the main window's goal line
    QString (*spravka)(); // the reference text of "Справка"
    // The goal as its window shows it; its kind says which window OK opens.
    std::variant<windows::Forma2::Tsel, GuvoGoal, windows::Forma4::Tsel, windows::Forma5::Rezhim>
        inWindow;
};

// In menu order.
const std::vector<Kriteriy>& kriterii();

// The criterion of a code, or null for none (0 before the first choice).
const Kriteriy* kriteriy(std::int16_t kod);

// The reference text of a criterion code, or an empty text for no criterion.
QString referenceTextOf(std::int16_t kod);

// The goals of one window's criteria, in menu order, each with its code:
// what the main window hands the window when it creates it.
template <typename Row> std::vector<Row> goalsOfWindow() {
    std::vector<Row> rows;
    for (const Kriteriy& k : kriterii()) {
        if (const auto* row = std::get_if<Row>(&k.inWindow)) {
            rows.push_back(*row);
            rows.back().kod = k.kod;
        }
    }
    return rows;
}

} // namespace selection
