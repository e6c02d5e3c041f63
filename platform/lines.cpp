// Lines: the current position, MoveTo and LineTo, the one-pixel line walk with the pen styles'
// dash patterns, wide pens through the painter, and single pixels.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "platform/gdi_state.h"

namespace {

// On and off runs, in pixels, of the dashed styles (PS_DASH to PS_DASHDOTDOT).
constexpr int kDash[] = {18, 6};
constexpr int kDot[] = {3, 3};
constexpr int kDashDot[] = {9, 6, 3, 6};
constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

// An empty span means no pattern. WalkThinLine then sees a period of 0, and QtPen leaves the pen
// solid.
std::span<const int> DashRuns(UINT style)
{
    switch (style) {
    case PS_DASH: return kDash;
    case PS_DOT: return kDot;
    case PS_DASHDOT: return kDashDot;
    case PS_DASHDOTDOT: return kDashDotDot;
    default: return {};
    }
}

int RunsLength(std::span<const int> runs)
{
    int total = 0;
    for (int run : runs)
        total += run;
    return total;
}

// True when position `at` of the repeating pattern lies in an "on" run.
bool DashOn(std::span<const int> runs, int period, std::int64_t at)
{
    // Takes runs off the offset until it falls inside one; even indexes are "on". With PS_DASHDOT
    // (period 24), position 40 gives offset 16, then 7 after the 9, then 1 after the 6, which lies
    // in the 3-pixel run at index 2: on. The period must not be 0.
    int offset = static_cast<int>(at % period);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (offset < runs[i])
            return i % 2 == 0;
        offset -= runs[i];
    }
    return true;
}

// The step range [first, last] of a walk along one axis that stays inside [low, high).
bool ClipSteps(std::int64_t start, int direction, std::int64_t low, std::int64_t high,
               std::int64_t steps, std::int64_t& first, std::int64_t& last)
{
    // The last step is steps - 1, so the end point is left out. Walking up from 5 through [10, 20)
    // with 30 steps gives steps 5 to 14; walking down from 25 gives 6 to 15, which are positions
    // 19 to 10.
    if (direction > 0) {
        first = std::max<std::int64_t>(0, low - start);
        last = std::min<std::int64_t>(steps - 1, high - 1 - start);
    } else {
        first = std::max<std::int64_t>(0, start - (high - 1));
        last = std::min<std::int64_t>(steps - 1, start - low);
    }
    return first <= last;
}

// The steps of a walk whose minor offset floor((2 i minor + major) / (2 major)) lies within
// [lowOffset, highOffset], one more each side (the walk tests each step anyway); minor > 0.
void ClipMinorSteps(std::int64_t minor, std::int64_t major, std::int64_t lowOffset, std::int64_t highOffset,
                    std::int64_t& first, std::int64_t& last)
{
    // offset(i) >= k exactly when 2 i minor >= 2 major k - major.
    const auto firstReaching = [&](std::int64_t k) {
        // The product of two coordinate distances can outgrow 64 bits, hence the wider type.
        // Division truncates toward zero, so a negative quotient is already rounded up and only a
        // positive remainder needs the increment. With major 10, minor 3 and k = 1, 10 / 6 becomes
        // 2, and step 2 is indeed the first at offset 1.
        const __int128 numerator = static_cast<__int128>(2) * major * k - major;
        const __int128 denominator = static_cast<__int128>(2) * minor;
        __int128 quotient = numerator / denominator;
        if (quotient * denominator < numerator)
            ++quotient;   // rounded up
        return quotient;
    };
    const __int128 from = firstReaching(lowOffset) - 1;
    const __int128 to = firstReaching(highOffset + 1);   // the first beyond, kept as one more
    // Both ends may only narrow the range that ClipSteps found, never widen it.
    if (from > first)
        first = static_cast<std::int64_t>(from);
    if (to < last)
        last = static_cast<std::int64_t>(to);
}

}   // namespace

// Carries the pattern on from one joined segment to the next: with PS_DASH (period 24), phase 20
// and 10 steps leave phase 6. A solid pen has period 0, which the max turns into a valid divisor,
// so its phase becomes 0. The pen must not be null.
void AdvanceDashPhase(DeviceContext* dc, const PenData* pen, std::int64_t steps)
{
    const int period = RunsLength(DashRuns(pen->description.lopnStyle));
    dc->dashPhase = static_cast<int>((dc->dashPhase + steps) % std::max(period, 1));
}

// Steps one pixel at a time along the longer axis and moves on the shorter one when the
// accumulated error asks for it. Coordinates are device pixels, and the end point is not drawn, so
// joined segments do not draw their shared pixel twice.
void WalkThinLine(DeviceContext* dc, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                  std::int64_t y1, const PenData* pen, int rop2)
{
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const std::int64_t adx = std::llabs(dx);
    const std::int64_t ady = std::llabs(dy);
    const std::int64_t steps = std::max(adx, ady);
    if (steps == 0)
        return;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    // From here on the code speaks of a major and a minor axis, so one loop serves flat and steep
    // lines; an exact diagonal counts as flat.
    const bool xMajor = adx >= ady;
    const std::int64_t major = xMajor ? adx : ady;
    const std::int64_t minor = xMajor ? ady : adx;
    const std::int64_t majorStart = xMajor ? x0 : y0;
    const std::int64_t minorStart = xMajor ? y0 : x0;
    const int majorDir = xMajor ? sx : sy;
    const int minorDir = xMajor ? sy : sx;
    const std::int64_t majorLow = xMajor ? dc->clipLeft : dc->clipTop;
    const std::int64_t majorHigh = xMajor ? dc->clipRight : dc->clipBottom;
    const std::int64_t minorLow = xMajor ? dc->clipTop : dc->clipLeft;
    const std::int64_t minorHigh = xMajor ? dc->clipBottom : dc->clipRight;

    const std::span<const int> runs = DashRuns(pen->description.lopnStyle);
    const int period = RunsLength(runs);
    // The phase is read before it is advanced, and advanced before any clipping return, so a
    // segment that is partly or wholly clipped still moves the pattern by its full length.
    const int phase = dc->dashPhase;
    AdvanceDashPhase(dc, pen, steps);

    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!ClipSteps(majorStart, majorDir, majorLow, majorHigh, steps, first, last))
        return;
    // Only the steps whose minor position can lie in the clip (a band of a display list: a few
    // rows of a long, flat line) are walked.
    if (minor == 0) {
        // A line parallel to an axis is tested directly, as ClipMinorSteps divides by minor.
        if (minorStart < minorLow || minorStart >= minorHigh)
            return;
    } else if (minorDir > 0) {
        ClipMinorSteps(minor, major, minorLow - minorStart, minorHigh - 1 - minorStart, first, last);
    } else {
        // Walking toward smaller positions, offset k lies at minorStart - k, so the far edge of
        // the clip gives the lowest offset and the near edge the highest.
        ClipMinorSteps(minor, major, minorStart - (minorHigh - 1), minorStart - minorLow, first, last);
    }
    if (first > last)
        return;

    const std::uint32_t color = ToArgb(pen->description.lopnColor);
    const bool opaqueGaps = dc->s.bkMode == OPAQUE;
    const std::uint32_t gapColor = ToArgb(dc->s.bkColor);
    // Step i is at minor offset floor((2 i minor + major) / (2 major)): the nearest pixel.
    const std::int64_t twiceMajor = 2 * major;
    // Starts the error term at step `first` without walking the steps before it. For (0,0) to
    // (10,3) and first = 2, the numerator is 22, so the minor offset is 1 and the remainder 2,
    // just what two single steps would have left.
    const std::int64_t numerator = 2 * first * minor + major;
    std::int64_t minorPos = minorStart + minorDir * (numerator / twiceMajor);
    std::int64_t remainder = numerator % twiceMajor;
    std::int64_t majorPos = majorStart + majorDir * first;
    // Only a solid pen that plainly overwrites may store its colour straight into the bits; dashes
    // and other raster operations need the choices made per pixel below.
    const bool fastCopy = dc->fastPixels && rop2 == R2_COPYPEN && period == 0;
    for (std::int64_t i = first; i <= last; ++i) {
        // Still needed after the clipping above, since ClipMinorSteps leaves an extra step at each
        // side.
        if (minorPos >= minorLow && minorPos < minorHigh) {
            const int px = static_cast<int>(xMajor ? majorPos : minorPos);
            const int py = static_cast<int>(xMajor ? minorPos : majorPos);
            if (fastCopy) {
                dc->bits[static_cast<std::ptrdiff_t>(py) * dc->stride + px] = color;
            } else if (period == 0 || DashOn(runs, period, phase + i)) {
                PutPixel(dc, px, py, color, rop2);
            } else if (opaqueGaps) {
                // In OPAQUE mode the gaps take the background colour through the same raster
                // operation; otherwise their pixels are left alone.
                PutPixel(dc, px, py, gapColor, rop2);
            }
        }
        majorPos += majorDir;
        remainder += 2 * minor;
        // One subtraction is enough: minor never exceeds major, so a step adds at most twiceMajor
        // to a remainder that was below it.
        if (remainder >= twiceMajor) {
            remainder -= twiceMajor;
            minorPos += minorDir;
        }
    }
}

// LineTo asks this before it reaches the code that dereferences the pen, so a null pen ends there.
bool PenDraws(const DeviceContext* dc)
{
    return dc->s.pen && dc->s.pen->description.lopnStyle != PS_NULL && dc->s.rop2 != R2_NOP;
}

// A result of 0 stands for a thin line, which selects the pixel walk and dash patterns. A width of
// 3 at scale 0.5 gives 1.5, rounded to 2 pixels; at scale 0.3 it rounds to 1 and counts as thin.
// Only the horizontal scale is used.
double PenPixelWidth(const DeviceContext* dc)
{
    const int width = dc->s.pen ? dc->s.pen->description.lopnWidth.x : 0;
    if (width == 0)
        return 0;
    const double pixels = std::round(width * DeviceScaleX(dc));
    return pixels <= 1 ? 0 : pixels;
}

QPen ThinQtPen(const DeviceContext* dc, const QColor& color)
{
    // Qt draws a pen of width 0 one pixel wide whatever the painter's transform; vector devices
    // get a real width of 1 instead.
    return QPen(color, IsVector(dc) ? 1.0 : 0.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QPen QtPen(const DeviceContext* dc, double pixelWidth)
{
    const PenData* pen = dc->s.pen;
    QColor color = ToQColor(pen->description.lopnColor);
    // Vector devices are painted with plain SourceOver in LineTo, so these two raster operations
    // are expressed through the colour.
    if (IsVector(dc) && dc->s.rop2 == R2_BLACK)
        color = Qt::black;
    else if (IsVector(dc) && dc->s.rop2 == R2_WHITE)
        color = Qt::white;
    if (pixelWidth > 0) {
        // Wide pens are solid, with round ends and joins.
        QPen wide(color, pixelWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        return wide;
    }
    QPen thin = ThinQtPen(dc, color);
    const std::span<const int> runs = DashRuns(pen->description.lopnStyle);
    if (!runs.empty()) {
        // Qt measures dash patterns in pen widths, so with a thin pen the run lengths carry over
        // unchanged.
        QList<qreal> pattern;
        for (int run : runs)
            pattern.append(run);
        thin.setDashPattern(pattern);
    }
    return thin;
}

// Returns the previous position with x in the low word and y in the high word, each cut to 16
// bits. A move also starts the dash pattern afresh, whereas LineTo lets it run on.
DWORD MoveTo(HDC dc, int x, int y)
{
    if (!dc)
        return 0;
    x = Logical16(x);
    y = Logical16(y);
    if (Tracing(dc)) [[unlikely]]
        RecordCall(dc, GdiOp::MoveTo, {x, y});
    const POINT previous = dc->s.position;
    dc->s.position = {x, y};
    dc->dashPhase = 0;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y)));
}

DWORD GetCurrentPosition(HDC dc)
{
    if (!dc)
        return 0;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(dc->s.position.x), static_cast<WORD>(dc->s.position.y)));
}

BOOL LineTo(HDC dc, int x, int y)
{
    if (!dc)
        return FALSE;
    x = Logical16(x);
    y = Logical16(y);
    if (Tracing(dc)) [[unlikely]]
        RecordCall(dc, GdiOp::LineTo, {x, y});
    const POINT from = dc->s.position;
    // The position moves before any of the early returns, so the next line starts here even when
    // this one draws nothing.
    dc->s.position = {x, y};
    if (!PenDraws(dc))
        return TRUE;
    const POINT a = ToDevice(dc, from.x, from.y);
    const POINT b = ToDevice(dc, x, y);
    // Compared in device pixels: a line that shrinks to one point under the mapping draws nothing,
    // with a wide pen too.
    if (a.x == b.x && a.y == b.y)
        return TRUE;
    const double width = PenPixelWidth(dc);
    if (dc->recording) {
        RecordShape(dc, GdiOp::LineTo, {from.x, from.y, x, y}, a.y, b.y);
        // No walk runs while recording, so the phase is advanced here by the same step count
        // WalkThinLine would use: the longer of the two device distances.
        if (width == 0)
            AdvanceDashPhase(dc, dc->s.pen, std::max(std::llabs(std::int64_t{b.x} - a.x), std::llabs(std::int64_t{b.y} - a.y)));
        return TRUE;
    }
    // Thin lines on a raster surface use the pixel walk; wide lines and vector devices go on to
    // the painter.
    if (width == 0 && !IsVector(dc)) {
        if (BeginRaster(dc))
            WalkThinLine(dc, a.x, a.y, b.x, b.y, dc->s.pen, dc->s.rop2);
        return TRUE;
    }
    QPainter* painter = DevicePainter(dc);
    if (!painter)
        return TRUE;
    painter->setCompositionMode(IsVector(dc) ? QPainter::CompositionMode_SourceOver : CompositionFor(dc->s.rop2));
    painter->setPen(QtPen(dc, width));
    // Pixel centres, so that a wide line is centred on the pixels a thin one would cover.
    const double centre = IsVector(dc) ? 0.0 : 0.5;
    painter->drawLine(QPointF(a.x + centre, a.y + centre), QPointF(b.x + centre, b.y + centre));
    return TRUE;
}

// Built on MoveTo and LineTo, so the dash pattern runs on across the corners. Those calls move the
// current position, which is why it is saved first and put back at the end.
BOOL Polyline(HDC dc, const POINT* points, int count)
{
    if (!dc || !points || count < 2)
        return FALSE;
    const POINT saved = dc->s.position;
    MoveTo(dc, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        LineTo(dc, points[i].x, points[i].y);
    dc->s.position = saved;
    return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    if (!dc)
        return CLR_INVALID;
    // Recorded drawing has to reach the surface first, or it would later cover this pixel.
    FlushDisplayList(dc);
    x = Logical16(x);
    y = Logical16(y);
    if (Tracing(dc)) [[unlikely]]
        RecordCall(dc, GdiOp::SetPixel, {x, y, static_cast<int>(color)});
    const POINT p = ToDevice(dc, x, y);
    if (IsVector(dc)) {
        if (QPainter* painter = DevicePainter(dc)) {
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter->fillRect(QRectF(p.x, p.y, 1, 1), ToQColor(color));
        }
        return color & 0x00FFFFFF;
    }
    // Outside the image nothing is drawn and the caller gets CLR_INVALID; on success the colour
    // comes back without its high byte.
    if (!BeginRaster(dc) || p.x < 0 || p.y < 0 || p.x >= dc->imageWidth || p.y >= dc->imageHeight)
        return CLR_INVALID;
    PutPixel(dc, p.x, p.y, ToArgb(color), R2_COPYPEN);
    return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    FlushDisplayList(dc);
    // A vector device has no pixels to read back, so it answers CLR_INVALID, as does a surface
    // that cannot be read.
    if (!dc || IsVector(dc) || !BeginRasterRead(dc))
        return CLR_INVALID;
    const POINT p = ToDevice(dc, Logical16(x), Logical16(y));
    if (p.x < 0 || p.y < 0 || p.x >= dc->imageWidth || p.y >= dc->imageHeight)
        return CLR_INVALID;
    // The stride counts elements of `bits`, not bytes, so it is multiplied by the row without
    // further scaling.
    if (dc->fastPixels)
        return FromArgb(dc->bits[static_cast<std::ptrdiff_t>(p.y) * dc->stride + p.x]);
    return FromArgb(dc->image->pixel(p.x, p.y));
}
