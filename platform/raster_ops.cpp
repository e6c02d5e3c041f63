// Binary raster operations: on single pixels written straight into the image, and as the
// painter's composition modes for what the painter draws.
#include <algorithm>

#include "platform/gdi_state.h"

QPainter::CompositionMode CompositionFor(int rop2)
{
    switch (rop2) {
    case R2_BLACK: return QPainter::RasterOp_ClearDestination;
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case R2_WHITE: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

std::uint32_t ApplyRop2(int rop2, std::uint32_t pen, std::uint32_t dest)
{
    std::uint32_t result;
    switch (rop2) {
    case R2_BLACK: result = 0; break;
    case R2_NOTMERGEPEN: result = ~(pen | dest); break;
    case R2_MASKNOTPEN: result = ~pen & dest; break;
    case R2_NOTCOPYPEN: result = ~pen; break;
    case R2_MASKPENNOT: result = pen & ~dest; break;
    case R2_NOT: result = ~dest; break;
    case R2_XORPEN: result = pen ^ dest; break;
    case R2_NOTMASKPEN: result = ~(pen & dest); break;
    case R2_MASKPEN: result = pen & dest; break;
    case R2_NOTXORPEN: result = ~(pen ^ dest); break;
    case R2_NOP: result = dest; break;
    case R2_MERGENOTPEN: result = ~pen | dest; break;
    case R2_MERGEPENNOT: result = pen | ~dest; break;
    case R2_MERGEPEN: result = pen | dest; break;
    case R2_WHITE: result = 0xFFFFFFFFu; break;
    default: result = pen; break;
    }
    return result | 0xFF000000u;
}

void PutPixel(DeviceContext* dc, int x, int y, std::uint32_t color, int rop2)
{
    if (x < 0 || y < 0 || x >= dc->imageWidth || y >= dc->imageHeight)
        return;
    if (dc->fastPixels) {
        std::uint32_t& pixel = dc->bits[static_cast<std::ptrdiff_t>(y) * dc->stride + x];
        pixel = rop2 == R2_COPYPEN ? color : ApplyRop2(rop2, color, pixel);
        return;
    }
    dc->image->setPixel(x, y, ApplyRop2(rop2, color, dc->image->pixel(x, y)));
}

void FillDeviceRect(DeviceContext* dc, int left, int top, int right, int bottom,
                    std::uint32_t color, int rop2)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, dc->imageWidth);
    bottom = std::min(bottom, dc->imageHeight);
    if (rop2 == R2_NOP || left >= right || top >= bottom)
        return;
    if (!dc->fastPixels) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                PutPixel(dc, x, y, color, rop2);
        return;
    }
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = dc->bits + static_cast<std::ptrdiff_t>(y) * dc->stride;
        if (rop2 == R2_COPYPEN)
            std::fill(row + left, row + right, color);
        else
            for (int x = left; x < right; ++x)
                row[x] = ApplyRop2(rop2, color, row[x]);
    }
}
