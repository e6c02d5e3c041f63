// Bitmaps: compatible and monochrome bitmaps, block transfers between contexts, and bitmaps as
// images for the other families.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi_devices.h"
#include "platform/gdi_state.h"

namespace {

// Larger bitmaps are refused rather than risking an allocation that takes the machine down.
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 28;

// Gives a new all-black bitmap that the caller owns, or null when a side is not positive, the area
// is over the limit or the image cannot be allocated.
BitmapData* MakeBitmap(int width, int height, bool monochrome)
{
    // Widening before the multiplication keeps it from overflowing: 65536 by 65536 would not fit
    // in an int. A bitmap of 16384 by 16384 is exactly at the limit and passes.
    if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxBitmapPixels)
        return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::black);
    auto* bitmap = new BitmapData;
    bitmap->image = std::move(image);
    bitmap->monochrome = monochrome;
    return bitmap;
}

// These operations combine only the brush and the destination, so the callers pass them to PatBlt
// and need no source pixels.
bool PatternOnly(DWORD rop)
{
    return rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS;
}

// Sets mode only when it returns true; the caller must not read it after a refusal.
bool CompositionForBlt(DWORD rop, QPainter::CompositionMode& mode)
{
    switch (rop) {
    case SRCCOPY: mode = QPainter::CompositionMode_Source; return true;
    case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; return true;
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; return true;
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; return true;
    case NOTSRCCOPY: mode = QPainter::RasterOp_NotSource; return true;
    default: return false;
    }
}

}   // namespace

BitmapData* StockBitmap()
{
    // Made once and shared by all callers; the stock mark sets it apart from bitmaps that a caller
    // owns.
    static BitmapData* const bitmap = [] {
        BitmapData* b = MakeBitmap(1, 1, true);
        b->life.stock = true;
        return b;
    }();
    return bitmap;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (!dc)
        return nullptr;
    return MakeBitmap(width, height, false);
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    const bool monochrome = planes == 1 && bitsPerPixel == 1;
    BitmapData* bitmap = MakeBitmap(width, height, monochrome);
    if (!bitmap || !monochrome || !bits)
        return bitmap;
    const auto* bytes = static_cast<const BYTE*>(bits);
    // Rows of the given bits are padded to whole 16-bit words: a width of 17 takes (17 + 15) / 16
    // * 2 = 4 bytes.
    const int rowBytes = (width + 15) / 16 * 2;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bitmap->image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the high bit of its byte: x = 10 reads byte 1 with mask 0x20.
            // A set bit is white, a clear one black.
            const bool white = bytes[static_cast<std::ptrdiff_t>(y) * rowBytes + x / 8] & (0x80 >> (x % 8));
            row[x] = white ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    return bitmap;
}

namespace {

// Copies the source part out as an image, mirrors it if needed, and paints it on the destination,
// scaled when the device sizes differ.
BOOL Transfer(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
              int widthSource, int heightSource, DWORD rop)
{
    QPainter::CompositionMode mode;
    // The tests run in order, so the source is known to be non-null and not a vector context
    // before its pixels are prepared for reading.
    if (!source || !CompositionForBlt(rop, mode) || IsVector(source) || !BeginRasterRead(source))
        return FALSE;
    // Opposite corners are converted rather than a corner and a size, so each context's own
    // mapping decides the scale and the direction of the axes.
    const POINT s0 = ToDevice(source, Logical16(xSource), Logical16(ySource));
    const POINT s1 = ToDevice(source, Logical16(xSource + widthSource), Logical16(ySource + heightSource));
    const POINT d0 = ToDevice(dest, Logical16(x), Logical16(y));
    const POINT d1 = ToDevice(dest, Logical16(x + width), Logical16(y + height));
    // The corners may come out in either order: x from 50 to 10 becomes left 10 and width 40. The
    // direction lost here is recovered below for mirroring.
    const QRect from = QRect(QPoint(std::min(s0.x, s1.x), std::min(s0.y, s1.y)),
                             QSize(std::abs(s1.x - s0.x), std::abs(s1.y - s0.y)));
    const QRect to = QRect(QPoint(std::min(d0.x, d1.x), std::min(d0.y, d1.y)),
                           QSize(std::abs(d1.x - d0.x), std::abs(d1.y - d0.y)));
    // Nothing to copy counts as success.
    if (from.isEmpty() || to.isEmpty())
        return TRUE;
    // A copy of the source part: the source may be the destination itself.
    QImage piece = source->image->copy(from);
    // Only a difference in direction mirrors the piece; when source and destination both run
    // backwards, the two reversals cancel.
    const bool mirrorX = (s1.x < s0.x) != (d1.x < d0.x);
    const bool mirrorY = (s1.y < s0.y) != (d1.y < d0.y);
    if (mirrorX || mirrorY)
        piece = piece.mirrored(mirrorX, mirrorY);
    QPainter* painter = DevicePainter(dest);
    if (!painter)
        return FALSE;
    // A vector destination is painted with plain SourceOver whatever the operation, since the
    // others combine with pixels already in place.
    painter->setCompositionMode(IsVector(dest) ? QPainter::CompositionMode_SourceOver : mode);
    // Equal sizes are drawn pixel for pixel; only a real change of size goes through scaling.
    if (to.size() == from.size())
        painter->drawImage(to.topLeft(), piece);
    else
        painter->drawImage(QRectF(to), piece);
    return TRUE;
}

}   // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop)
{
    FlushDisplayList(dest);
    FlushDisplayList(source);
    if (!dest)
        return FALSE;
    if (PatternOnly(rop))
        return PatBlt(dest, x, y, width, height, rop);
    if (Tracing(dest)) [[unlikely]]
        RecordCall(dest, GdiOp::BitBlt, {x, y, width, height, xSource, ySource}, rop);
    // The logical size is the same on both sides, yet the copy can still scale when the two
    // contexts have different mappings.
    return Transfer(dest, x, y, width, height, source, xSource, ySource, width, height, rop);
}

// Differs from BitBlt in giving the source its own size. A negative width or height on one side
// only reverses that side's direction, and Transfer then mirrors the piece.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                int widthSource, int heightSource, DWORD rop)
{
    if (!dest)
        return FALSE;
    FlushDisplayList(dest);
    FlushDisplayList(source);
    if (PatternOnly(rop))
        return PatBlt(dest, x, y, width, height, rop);
    if (Tracing(dest)) [[unlikely]]
        RecordCall(dest, GdiOp::StretchBlt, {x, y, width, height, xSource, ySource, widthSource, heightSource}, rop);
    return Transfer(dest, x, y, width, height, source, xSource, ySource, widthSource, heightSource, rop);
}

QImage BitmapImage(HBITMAP bitmap)
{
    if (!bitmap)
        return {};
    // A deep copy, so later drawing into the bitmap does not show in the image returned.
    return static_cast<const BitmapData*>(bitmap)->image.copy();
}

HBITMAP CreateBitmapFromImage(const QImage& image)
{
    if (image.isNull() || std::int64_t{image.width()} * image.height() > kMaxBitmapPixels)
        return nullptr;
    QImage converted = image.convertToFormat(QImage::Format_RGB32);
    if (converted.isNull())
        return nullptr;
    auto* bitmap = new BitmapData;
    // Conversion can hand back shared pixels when the image already is RGB32; the copy gives the
    // bitmap pixels of its own.
    bitmap->image = converted.copy();
    return bitmap;
}
