#pragma once
// The main window's place and size: origin (10, 10) and 1240 × 860 in logical pixels, where a
// logical pixel is a physical one at 96 DPI. Scaled values are truncated to whole pixels, so at
// 144 DPI the window is at (15, 15) and 1860 × 1290. No Windows headers: plain arithmetic.

namespace corvessa::win {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

inline constexpr int baseDpi = 96;
inline constexpr PixelRect logicalWindowRect{10, 10, 1240, 860};

// One logical length at the given DPI (96 = 100 %), truncated.
constexpr int scaled(int logical, unsigned dpi) {
    return int((long long)logical * (long long)dpi / baseDpi);
}

constexpr PixelRect scaledWindowRect(unsigned dpi, PixelRect logical = logicalWindowRect) {
    return {scaled(logical.x, dpi), scaled(logical.y, dpi), scaled(logical.width, dpi), scaled(logical.height, dpi)};
}

static_assert(scaledWindowRect(144) == PixelRect{15, 15, 1860, 1290});

} // namespace corvessa::win
