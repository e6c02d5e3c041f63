// Clipping a segment to a box in drawing units (Liang–Barsky).
#include "geom/clip.h"

#include <array>

namespace {

// Narrows [enter, leave] of the parameter t along the segment by the half-plane
// p·t <= q; answers false when nothing of the segment is left.
bool NarrowByEdge(double p, double q, double& enter, double& leave)
{
    if (p == 0.0)
        return q >= 0.0;
    const double t = q / p;
    if (p < 0.0) {
        if (t > leave)
            return false;
        if (t > enter)
            enter = t;
    } else {
        if (t < enter)
            return false;
        if (t < leave)
            leave = t;
    }
    return true;
}

} // namespace

std::optional<Segment> ClipSegmentToBox(WorldPoint a, WorldPoint b, const Box& box)
{
    const double dx = b.GetX() - a.GetX();
    const double dy = b.GetY() - a.GetY();
    const std::array<double, 4> p = {-dx, dx, -dy, dy};
    const std::array<double, 4> q = {a.GetX() - box.minX, box.maxX - a.GetX(),
                                     a.GetY() - box.minY, box.maxY - a.GetY()};
    double enter = 0.0;
    double leave = 1.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (!NarrowByEdge(p[i], q[i], enter, leave))
            return std::nullopt;
    }
    const WorldPoint start = enter > 0.0 ? WorldPoint(a.GetX() + enter * dx, a.GetY() + enter * dy) : a;
    const WorldPoint end = leave < 1.0 ? WorldPoint(a.GetX() + leave * dx, a.GetY() + leave * dy) : b;
    return Segment{start, end};
}
