// Text output and the text box of the device primitives.
#include "render/device_primitives.h"

#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "render/logical_range.h"

namespace {

// The horizontal and vertical parts of the text-alignment flags.
constexpr int kAlignRightBit = 2;
constexpr int kAlignCentreBits = 2 | 4;
constexpr int kAlignBottomBit = 8;
constexpr int kAlignBaselineBits = 8 | 16;

} // namespace

void DeviceText(HDC device, double x, double y, const char* text, int length)
{
    WorldToLogical(x, y);
    SetTextJustification(device, 0, 0);
    // The device places text from its anchor alone: an anchor beyond the 16-bit range cannot be
    // handed over, and such a text is left out.
    if (InLogicalRange(x) && InLogicalRange(y))
        TextOut(device, ToLogical(x), ToLogical(y), text, length);
}

bool TextBox(HDC device, double x, double y, double angle, int justification, const char* text,
             int length, WorldPoint corners[4])
{
    if (text == nullptr || length <= 0)
        return false;
    const DWORD extent = GetTextExtent(device, text, length);
    const double w = LOWORD(extent);
    const double h = HIWORD(extent);
    TEXTMETRIC metrics;
    GetTextMetrics(device, &metrics);

    double turn = 0.0;
    if (metrics.tmPitchAndFamily & TMPF_TRUETYPE) {
        turn = -angle;
    } else if (metrics.tmPitchAndFamily & TMPF_VECTOR) {
        for (int i = 0; i < 4; ++i)
            corners[i] = WorldPoint(x, y);
        return true;
    }

    WorldToLogical(x, y);
    double left = x;
    double right = x + w;
    if ((justification & kAlignCentreBits) == kAlignCentreBits) {
        left = x - w / 2.0;
        right = x + w / 2.0;
    } else if (justification & kAlignRightBit) {
        left = x - w;
        right = x;
    }
    double top = y;
    double bottom = y + h;
    if ((justification & kAlignBaselineBits) == kAlignBaselineBits) {
        top = y - metrics.tmAscent;
        bottom = y + metrics.tmDescent;
    } else if (justification & kAlignBottomBit) {
        top = y - h;
        bottom = y;
    }

    const double cornerX[4] = {left, right, right, left};
    const double cornerY[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
        double cx = cornerX[i];
        double cy = cornerY[i];
        RotatePoint(x, y, turn, cx, cy);
        LogicalToWorld(cx, cy);
        corners[i] = WorldPoint(cx, cy);
    }
    return true;
}
