/*
 * Builds the whole tree on each update and compares its text with the last, so an unchanged one
 * costs no call.
 */
#include "platform/web/reader_copy.h"

#include "platform/web/accessibility.h"
#include "platform/web/page_script.h"

namespace platform {

void ReaderCopy::update() {
    std::string tree = accessibleTree();
    if (tree != m_tree) {
        m_tree = std::move(tree);
        callPage("updateAccessibility", emscripten::val(m_tree));
    }
}

} // namespace platform
