#pragma once
// Layouts are written in twips, as the windows were drawn; this is the one
// place that turns them into pixels. Qt's high-DPI scaling does the rest.

#include <QRect>

namespace platform {

inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

struct Twips {
    int left;
    int top;
    int width;
    int height;
};

constexpr QRect toPixels(Twips t) {
    return {twipsToPixels(t.left), twipsToPixels(t.top), twipsToPixels(t.width),
            twipsToPixels(t.height)};
}

} // namespace platform
