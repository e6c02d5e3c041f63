// Fitting the view to a device's drawing area: square logical units on glass or paper.
#include "geom/view_device.h"

#include "geom/view.h"
#include "platform/gdi.h"

namespace {

// Both extents at the 16-bit maximum keep the mapping's integer ratios as fine as they go.
constexpr int kFullExtent = 32767;

} // namespace

void ResizeView(HDC device, int width, int height)
{
    const int pixelsPerInchX = GetDeviceCaps(device, LOGPIXELSX);
    const int pixelsPerInchY = GetDeviceCaps(device, LOGPIXELSY);
    // A context that reports no resolution (a failed one) has no shape to fit.
    if (pixelsPerInchX <= 0 || pixelsPerInchY <= 0)
        return;
    const double aspect = static_cast<double>(pixelsPerInchY) / pixelsPerInchX;

    // Logical units become square: one pixel of the device's finer direction each way.
    SetMapMode(device, MM_ANISOTROPIC);
    SetWindowExt(device, kFullExtent, kFullExtent);
    if (aspect < 1.0)
        SetViewportExt(device, kFullExtent, static_cast<int>(aspect * kFullExtent));
    else
        SetViewportExt(device, static_cast<int>(kFullExtent / aspect), kFullExtent);
    SetViewportOrg(device, 0, 0);

    if (aspect < 1.0)
        SetAreaSize(width, height / aspect);
    else
        SetAreaSize(width * aspect, height);
}
