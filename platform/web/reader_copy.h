#pragma once
// The page's copy of the windows for a screen reader (accessibility.h), sent
// to the page's script whenever it has changed. Web build only.

#include <string>

namespace platform {

class ReaderCopy {
public:
    // Sends the page the copy of the windows as they are now, if it differs
    // from the one it has.
    void update();

private:
    std::string m_tree;
};

} // namespace platform
