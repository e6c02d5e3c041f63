// The element-snap cursor "QMAPSEL": the empty pick box around the hot spot.
#include "res/qmap_cursor.h"

namespace {

constexpr int kSide = 32;
constexpr POINT kHotSpot{15, 15};
constexpr int kBoxHalf = 5;   // 11 × 11 pixels: the hot spot and five on each side

constexpr bool OnBoxOutline(int x, int y)
{
    const int dx = x - kHotSpot.x;
    const int dy = y - kHotSpot.y;
    const bool inside = dx >= -kBoxHalf && dx <= kBoxHalf && dy >= -kBoxHalf && dy <= kBoxHalf;
    return inside && (dx == -kBoxHalf || dx == kBoxHalf || dy == -kBoxHalf || dy == kBoxHalf);
}

// The outline inverts the screen (AND 1, XOR 1), so it shows on white and on coloured
// elements alike; every other pixel is transparent (AND 1, XOR 0).
constexpr CursorResource MakeSnapCursor()
{
    CursorResource cursor{kHotSpot, {}, {}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int byte = y * (kSide / 8) + x / 8;
            const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
            cursor.andMask[byte] = static_cast<BYTE>(cursor.andMask[byte] | bit);
            if (OnBoxOutline(x, y))
                cursor.xorMask[byte] = static_cast<BYTE>(cursor.xorMask[byte] | bit);
        }
    }
    return cursor;
}

constexpr CursorResource kSnapCursor = MakeSnapCursor();

}  // namespace

const CursorResource& SnapCursor() { return kSnapCursor; }
