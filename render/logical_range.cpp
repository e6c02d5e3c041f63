// Keeping logical coordinates inside the device's signed 16-bit range.
#include "render/logical_range.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geom/clip.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "render/visible_arc.h"

namespace {

// The box's opposite corners are converted and then sorted again, because the conversion can turn
// an axis over: the upper corner in drawing units may come out with the smaller logical y.
Box WorkOutLogicalClipBox()
{
    const Box range = LogicalRangeBox();
    double left = range.minX;
    double top = range.maxY;
    double right = range.maxX;
    double bottom = range.minY;
    WorldToLogical(left, top);
    WorldToLogical(right, bottom);
    return Box{std::min(left, right), std::min(top, bottom), std::max(left, right),
               std::max(top, bottom)};
}

} // namespace

Box LogicalClipBox()
{
    // Once per view: every point marker asks for it.
    static std::uint64_t generation = UINT64_MAX;
    // Kept until ViewGeneration changes. The generation starts at UINT64_MAX so that the first
    // call works the box out instead of answering with the empty one.
    static Box box;
    if (generation != ViewGeneration()) {
        box = WorkOutLogicalClipBox();
        generation = ViewGeneration();
    }
    return box;
}

// Boxes that merely touch count as meeting. `clip` must already have its minima and maxima in
// order; the four loose coordinates need not.
bool LogicalBoxesMeet(double left, double top, double right, double bottom, const Box& clip)
{
    return std::max(left, right) >= clip.minX && std::min(left, right) <= clip.maxX &&
           std::max(top, bottom) >= clip.minY && std::min(top, bottom) <= clip.maxY;
}

void LogicalLine(HDC dc, double x1, double y1, double x2, double y2)
{
    // A line with both ends in range goes out untouched. Otherwise it is cut, not clamped, so it
    // keeps its slope: clamping each coordinate of an end at (60000, 30000) would bend the line.
    if (!(InLogicalRange(x1) && InLogicalRange(y1) && InLogicalRange(x2) && InLogicalRange(y2))) {
        const auto part = ClipSegmentToBox(WorldPoint(x1, y1), WorldPoint(x2, y2), LogicalClipBox());
        if (!part)
            return;
        x1 = part->start.GetX();
        y1 = part->start.GetY();
        x2 = part->end.GetX();
        y2 = part->end.GetY();
        // NaN coordinates (a view without scale) pass the clip unchanged: nothing to draw.
        if (!(InLogicalRange(x1) && InLogicalRange(y1) && InLogicalRange(x2) && InLogicalRange(y2)))
            return;
    }
    MoveTo(dc, ToLogical(x1), ToLogical(y1));
    LineTo(dc, ToLogical(x2), ToLogical(y2));
}

void LogicalEllipse(HDC dc, double left, double top, double right, double bottom)
{
    if (InLogicalRange(left) && InLogicalRange(top) && InLogicalRange(right) &&
        InLogicalRange(bottom)) {
        Ellipse(dc, ToLogical(left), ToLogical(top), ToLogical(right), ToLogical(bottom));
        return;
    }
    // The radius comes from the width alone, so the box is taken to be square, as a circle's is.
    const double radius = std::fabs(right - left) / 2.0;
    StrokeVisibleArc(dc, (left + right) / 2.0, (top + bottom) / 2.0, radius, 0.0, 2.0 * Pi());
}

void LogicalRectangle(HDC dc, double left, double top, double right, double bottom)
{
    if (InLogicalRange(left) && InLogicalRange(top) && InLogicalRange(right) &&
        InLogicalRange(bottom)) {
        Rectangle(dc, ToLogical(left), ToLogical(top), ToLogical(right), ToLogical(bottom));
        return;
    }
    // Spares four clips for a rectangle wholly outside. One that surrounds the clip square gets
    // past this test, and then LogicalLine drops each side that misses the square.
    if (!LogicalBoxesMeet(left, top, right, bottom, LogicalClipBox()))
        return;
    LogicalLine(dc, left, top, right, top);
    LogicalLine(dc, right, top, right, bottom);
    LogicalLine(dc, right, bottom, left, bottom);
    LogicalLine(dc, left, bottom, left, top);
}
