// Binary raster operations: on single pixels written straight into the image, and as the
// painter's composition modes for what the painter draws.
#include <algorithm>
#include <cstring>

#include "platform/gdi_state.h"

namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;
constexpr std::uint32_t kOpaque = 0xFF000000u;

}  // namespace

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
    return result | kOpaque;
}

void PutPixel(DeviceContext* dc, int x, int y, std::uint32_t color, int rop2)
{
    if (x < dc->clipLeft || y < dc->clipTop || x >= dc->clipRight || y >= dc->clipBottom)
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
    left = std::max(left, dc->clipLeft);
    top = std::max(top, dc->clipTop);
    right = std::min(right, dc->clipRight);
    bottom = std::min(bottom, dc->clipBottom);
    if (rop2 == R2_NOP || left >= right || top >= bottom)
        return;
    if (!dc->fastPixels) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                PutPixel(dc, x, y, color, rop2);
        return;
    }
    // Under a pen of one colour every raster operation keeps, clears, sets or inverts each bit
    // of the destination: new = (dest & keep) ^ flip, with the masks read off the operation once.
    const std::uint32_t flip = ApplyRop2(rop2, color, 0) & kColourBits;
    const std::uint32_t keep = (ApplyRop2(rop2, color, kColourBits) & kColourBits) ^ flip;
    auto rowAt = [dc, left](int y) { return dc->bits + static_cast<std::ptrdiff_t>(y) * dc->stride + left; };
    const int count = right - left;
    if (keep == 0) {
        // One solid colour: the first row once, the others copied from it (memcpy is the
        // library's vector copy; a plain loop here is not vectorised at -O2).
        std::uint32_t* first = rowAt(top);
        std::fill(first, first + count, flip | kOpaque);
        for (int y = top + 1; y < bottom; ++y)
            std::memcpy(rowAt(y), first, static_cast<std::size_t>(count) * sizeof *first);
        return;
    }
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = rowAt(y);
        for (int x = 0; x < count; ++x)
            row[x] = ((row[x] & keep) ^ flip) | kOpaque;
    }
}
