/*
 * Looks the page's object up anew on each call and tests it first, since indexing undefined would
 * throw.
 */
#include "platform/web/page_script.h"

using emscripten::val;

namespace platform {

void callPage(const char* function, const val& argument) {
    const val page = val::global("lenscalcPage");
    if (page.isUndefined() || page[function].isUndefined()) {
        return;
    }
    page.call<void>(function, argument);
}

} // namespace platform
