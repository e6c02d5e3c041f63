// The box of a measured text, and whether it meets a window.
#include "geom/text_box.h"

#include "geom/intersections.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "geom/window_edges.h"

namespace {

// The horizontal and vertical parts of the text-alignment flags.
constexpr int kAlignRightBit = 2;
constexpr int kAlignCentreBits = 2 | 4;
constexpr int kAlignBottomBit = 8;
constexpr int kAlignBaselineBits = 8 | 16;

WorldPoint TurnedAbout(WorldPoint base, double angle, WorldPoint point)
{
    double x = point.GetX();
    double y = point.GetY();
    RotatePoint(base.GetX(), base.GetY(), angle, x, y);
    return WorldPoint(x, y);
}

} // namespace

void PlaceTextBox(const TextMeasure& measure, double x, double y, double angle, int justification,
                  WorldPoint corners[4])
{
    if (measure.atAnchor) {
        for (int i = 0; i < 4; ++i)
            corners[i] = WorldPoint(x, y);
        return;
    }
    const double turn = measure.turns ? -angle : 0.0;
    const double w = measure.width;
    const double h = measure.height;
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
        top = y - measure.ascent;
        bottom = y + measure.descent;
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
}

bool TextBoxMeetsWindow(const WorldPoint box[4], double back, const WorldPoint& corner1,
                        const WorldPoint& corner2)
{
    for (int i = 0; i < 4; ++i)
        if (PointInBox(box[i], corner1, corner2))
            return true;
    const WindowEdges window(corner1, corner2);
    for (int i = 0; i < 4; ++i)
        for (const auto& [a, b] : window.edges)
            if (IntersectSegments(Bounds::Bounded, a, b, box[i], box[(i + 1) % 4]))
                return true;
    // No corner inside and no edges crossing: the window lies wholly inside the box or wholly
    // outside it. Turned back to the axes about the box's top-left corner, one window corner
    // tells which.
    const WorldPoint windowCorner =
        TurnedAbout(box[0], back, WorldPoint(corner1.GetX(), corner2.GetY()));
    const WorldPoint bottomRight = TurnedAbout(box[0], back, box[2]);
    return PointInBox(windowCorner, box[0], bottomRight);
}
