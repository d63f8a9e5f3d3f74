#pragma once
// What the program asks of the page's own scripts (loader.js,
// accessibility.js). Web build only.

#include <emscripten/val.h>

namespace platform {

// Calls the page's function of that name; a page without it (a test's page)
// gets nothing.
void callPage(const char* function, const emscripten::val& argument = emscripten::val::undefined());

} // namespace platform
