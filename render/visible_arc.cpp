// Circles and arcs too large for the device's 16-bit coordinates, stroked as short chords.
#include "render/visible_arc.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geom/plane_geometry.h"
#include "platform/gdi.h"
#include "render/logical_range.h"

namespace {

// Largest gap between a chord and the circle, in logical units: below half a pixel.
constexpr double kChordTolerance = 0.25;
// A guard against absurd parameters; a chord inside the clip square needs far fewer.
constexpr int kMaxChordsPerPiece = 4096;

struct Circle {
    double x;
    double y;
    double radius;

    double PointX(double angle) const { return x + radius * std::cos(angle); }
    double PointY(double angle) const { return y - radius * std::sin(angle); }
};

bool Inside(const Box& clip, double x, double y)
{
    return x >= clip.minX && x <= clip.maxX && y >= clip.minY && y <= clip.maxY;
}

bool EnclosesBox(const Circle& c, const Box& clip)
{
    const double r2 = c.radius * c.radius;
    for (const double cx : {clip.minX, clip.maxX}) {
        for (const double cy : {clip.minY, clip.maxY}) {
            const double dx = cx - c.x;
            const double dy = cy - c.y;
            if (dx * dx + dy * dy >= r2)
                return false;
        }
    }
    return true;
}

// Chords from `from` to `to` (angles); every point stays on the clip square's side of its
// edges, so each converts exactly.
void StrokePiece(HDC dc, const Circle& c, const Box& clip, double from, double to)
{
    const double step = 2.0 * std::sqrt(2.0 * kChordTolerance / c.radius);
    // Clamped as a real: a vast radius asks for more chords than an int holds.
    const int chords = static_cast<int>(
        std::clamp(std::ceil((to - from) / step), 1.0, static_cast<double>(kMaxChordsPerPiece)));
    auto point = [&](int i, int& px, int& py) {
        const double angle = from + (to - from) * i / chords;
        px = ToLogical(std::clamp(c.PointX(angle), clip.minX, clip.maxX));
        py = ToLogical(std::clamp(c.PointY(angle), clip.minY, clip.maxY));
    };
    int px = 0;
    int py = 0;
    point(0, px, py);
    MoveTo(dc, px, py);
    for (int i = 1; i <= chords; ++i) {
        point(i, px, py);
        LineTo(dc, px, py);
    }
}

} // namespace

void StrokeVisibleArc(HDC dc, double x, double y, double radius, double start, double sweep)
{
    const Circle c{x, y, radius};
    const Box clip = LogicalClipBox();
    if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(x) || !std::isfinite(y) ||
        !LogicalBoxesMeet(x - radius, y - radius, x + radius, y + radius, clip) ||
        EnclosesBox(c, clip))
        return;

    // Where the circle crosses the square's edge lines, as angles measured from `start`; between
    // two neighbours the arc is wholly inside or wholly outside the square.
    std::array<double, 10> cuts{};
    std::size_t count = 0;
    cuts[count++] = 0.0;
    cuts[count++] = sweep;
    auto addCut = [&](double angle) {
        const double t = NormalizeAngle(angle - start);
        if (t > 0.0 && t < sweep)
            cuts[count++] = t;
    };
    for (const double edge : {clip.minX, clip.maxX}) {
        const double cosine = (edge - x) / radius;
        if (cosine >= -1.0 && cosine <= 1.0) {
            const double a = std::acos(cosine);
            addCut(a);
            addCut(-a);
        }
    }
    for (const double edge : {clip.minY, clip.maxY}) {
        const double sine = (y - edge) / radius;
        if (sine >= -1.0 && sine <= 1.0) {
            const double a = std::asin(sine);
            addCut(a);
            addCut(Pi() - a);
        }
    }
    std::sort(cuts.begin(), cuts.begin() + count);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const double from = cuts[i];
        const double to = cuts[i + 1];
        const double middle = start + (from + to) / 2.0;
        if (to > from && Inside(clip, c.PointX(middle), c.PointY(middle)))
            StrokePiece(dc, c, clip, start + from, start + to);
    }
}
