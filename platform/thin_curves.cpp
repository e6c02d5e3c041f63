// One-pixel ellipse and arc outlines walked into the image bits: the midpoint ellipse walk over
// one quadrant, mirrored into the other three, each pixel once (so exclusive-or draws undo).
#include <cmath>
#include <cstdint>

#include "platform/gdi_state.h"

namespace {

// Which pixels of the outline an arc keeps: those whose direction from the centre, in the
// ellipse's own parametric terms, lies counter-clockwise from the start ray within the span.
class Sector {
public:
    Sector(const ThinArcSpan* arc, double rx, double ry)
        : whole_(arc == nullptr || arc->spanDegrees >= 360.0), rx_(rx), ry_(ry)
    {
        if (whole_)
            return;
        constexpr double kRadiansPerDegree = M_PI / 180.0;
        const double start = arc->startDegrees * kRadiansPerDegree;
        const double end = (arc->startDegrees + arc->spanDegrees) * kRadiansPerDegree;
        startX_ = std::cos(start);
        startY_ = std::sin(start);
        endX_ = std::cos(end);
        endY_ = std::sin(end);
        wide_ = arc->spanDegrees > 180.0;
    }

    bool Whole() const { return whole_; }

    // dx, dy: twice the pixel's offset from the centre on the device (y down).
    bool Holds(std::int64_t dx, std::int64_t dy) const
    {
        if (whole_)
            return true;
        const double u = static_cast<double>(dx) / rx_;
        const double v = -static_cast<double>(dy) / ry_;
        const double fromStart = startX_ * v - startY_ * u;
        const double toEnd = u * endY_ - v * endX_;
        if (!wide_)
            return fromStart >= 0.0 && toEnd >= 0.0;
        // More than a half turn: everything but the open sector from the end back to the start.
        return !(fromStart < 0.0 && toEnd < 0.0);
    }

private:
    bool whole_;
    bool wide_ = false;
    double rx_;
    double ry_;
    double startX_ = 1.0;
    double startY_ = 0.0;
    double endX_ = 1.0;
    double endY_ = 0.0;
};

class OutlinePlotter {
public:
    OutlinePlotter(DeviceContext* dc, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   const Sector& sector, std::uint32_t color, int rop2)
        : dc_(dc), centreX2_(left + right), centreY2_(top + bottom), sector_(sector), color_(color), rop2_(rop2),
          fastCopy_(dc->fastPixels && rop2 == R2_COPYPEN),
          // The outline's pixels span its box exactly: within the clip, none needs a test.
          inside_(left >= dc->clipLeft && top >= dc->clipTop && right < dc->clipRight && bottom < dc->clipBottom),
          whole_(sector.Whole())
    {
    }

    // The quadrant pixel (dx, dy >= 0, doubled offsets) and its mirror images, each once.
    void Plot(std::int64_t dx, std::int64_t dy) const
    {
        if (inside_ && whole_ && fastCopy_) {
            std::uint32_t* const bits = dc_->bits;
            const std::ptrdiff_t stride = dc_->stride;
            const std::int64_t x1 = (centreX2_ + dx) / 2;
            const std::int64_t x0 = (centreX2_ - dx) / 2;
            std::uint32_t* const lower = bits + (centreY2_ + dy) / 2 * stride;
            std::uint32_t* const upper = bits + (centreY2_ - dy) / 2 * stride;
            lower[x1] = color_;
            lower[x0] = color_;
            upper[x1] = color_;
            upper[x0] = color_;
            return;
        }
        if (!inside_) {
            // Both rows outside the clip (a band of a display list, mostly): nothing to put.
            const std::int64_t above = (centreY2_ - dy) / 2;
            const std::int64_t below = (centreY2_ + dy) / 2;
            if ((above < dc_->clipTop || above >= dc_->clipBottom) && (below < dc_->clipTop || below >= dc_->clipBottom))
                return;
        }
        Put(dx, dy);
        if (dx != 0)
            Put(-dx, dy);
        if (dy != 0)
            Put(dx, -dy);
        if (dx != 0 && dy != 0)
            Put(-dx, -dy);
    }

private:
    void Put(std::int64_t dx, std::int64_t dy) const
    {
        const std::int64_t x = (centreX2_ + dx) / 2;
        const std::int64_t y = (centreY2_ + dy) / 2;
        if (!inside_ && (x < dc_->clipLeft || y < dc_->clipTop || x >= dc_->clipRight || y >= dc_->clipBottom))
            return;
        if (!whole_ && !sector_.Holds(dx, dy))
            return;
        if (fastCopy_)
            dc_->bits[static_cast<std::ptrdiff_t>(y) * dc_->stride + x] = color_;
        else
            PutPixel(dc_, static_cast<int>(x), static_cast<int>(y), color_, rop2_);
    }

    DeviceContext* dc_;
    std::int64_t centreX2_;
    std::int64_t centreY2_;
    const Sector& sector_;
    std::uint32_t color_;
    int rop2_;
    bool fastCopy_;
    bool inside_;
    bool whole_;
};

}   // namespace

void WalkThinEllipse(DeviceContext* dc, int left, int top, int right, int bottom, const ThinArcSpan* arc,
                     std::uint32_t color, int rop2)
{
    // Doubled coordinates keep a centre between pixels whole: pixel x sits at 2x, the centre at
    // left + right, and the half-axes are w and h.
    const std::int64_t w = right - left;
    const std::int64_t h = bottom - top;
    if (w < 0 || h < 0 || w > kMaxThinCurveSide || h > kMaxThinCurveSide)
        return;
    // Every pixel of the outline lies in its box: one beside the clip leaves no mark.
    if (right < dc->clipLeft || left >= dc->clipRight || bottom < dc->clipTop || top >= dc->clipBottom)
        return;
    const Sector sector(arc, w > 0 ? static_cast<double>(w) : 1.0, h > 0 ? static_cast<double>(h) : 1.0);
    const OutlinePlotter plotter(dc, left, top, right, bottom, sector, color, rop2);
    const std::int64_t ww = w * w;
    const std::int64_t hh = h * h;
    // Positive outside the ellipse, negative inside.
    auto outside = [&](std::int64_t dx, std::int64_t dy) { return dx * dx * hh + dy * dy * ww - ww * hh; };

    // From the bottom of the quadrant (its column nearest the centre) to its right end.
    const std::int64_t lastY = h & 1;
    std::int64_t x = w & 1;
    std::int64_t y = h;
    plotter.Plot(x, y);
    // Flat part: a step right each time, down when the point between the rows lies outside.
    while (x < w && x * hh < y * ww) {
        x += 2;
        if (y > lastY && outside(x, y - 1) > 0)
            y -= 2;
        plotter.Plot(x, y);
    }
    // Steep part: a step up each time, right when the point between the columns lies inside.
    while (y > lastY) {
        y -= 2;
        if (x < w && outside(x + 1, y) < 0)
            x += 2;
        plotter.Plot(x, y);
    }
    while (x < w) {
        x += 2;
        plotter.Plot(x, y);
    }
}
