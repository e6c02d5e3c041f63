// The clip rectangle of a device context.
#include <algorithm>

#include "platform/gdi_state.h"

// Maps both corners to device units and orders them, as a mapping can flip an axis, then
// intersects them with the clip already set, so repeated calls only shrink it.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    if (!dc)
        return ERROR;
    POINT a = ToDevice(dc, Logical16(left), Logical16(top));
    POINT b = ToDevice(dc, Logical16(right), Logical16(bottom));
    RECT clip{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (dc->s.clipped) {
        const RECT& old = dc->s.clip;
        clip = RECT{std::max(clip.left, old.left), std::max(clip.top, old.top),
                    std::min(clip.right, old.right), std::min(clip.bottom, old.bottom)};
        // Disjoint areas become empty, not inverted: left 20 with right 10 gives 20 to 20.
        clip.right = std::max(clip.left, clip.right);
        clip.bottom = std::max(clip.top, clip.bottom);
    }
    dc->s.clip = clip;
    dc->s.clipped = true;
    return clip.left < clip.right && clip.top < clip.bottom ? SIMPLEREGION : NULLREGION;
}
