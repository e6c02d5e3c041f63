// The view: the window of the drawing plane shown on the drawing area, its history and the
// drawing extents.
#include "geom/view.h"

#include <array>
#include <cmath>

#include "geom/plane_geometry.h"

namespace view_detail {

ViewState view;
Box drawingExtents = EmptyBox();

} // namespace view_detail

using view_detail::view;

namespace {

// Entry 0 is the most recent; four exact zeros mark an empty entry.
std::array<Box, kViewHistoryDepth> viewHistory{};

bool IsEmptyEntry(const Box& entry)
{
    return entry == Box{};
}

// Half the side of the logical square kept clear of the 16-bit limits (±32767), centred on
// the area: leaves room for wide pens and for the area itself up to about 32000 units.
constexpr double kLogicalRangeHalfSide = 16000.0;

} // namespace

void SetAreaSize(double width, double height)
{
    view.areaWidth = width;
    view.areaHeight = height;
    ++view.generation;
    SetView(view.viewMinX, view.viewMinY, view.viewMaxX, view.viewMaxY);
}

double GetAreaWidth()
{
    return view.areaWidth;
}

double GetAreaHeight()
{
    return view.areaHeight;
}

bool SetView(double x0, double y0, double x1, double y1)
{
    if (NearlyEqual(x0, x1) || NearlyEqual(y0, y1))
        return false;
    const double sx = (x1 - x0) / view.areaWidth;
    const double sy = (y1 - y0) / view.areaHeight;
    const double scale = sx > sy ? sx : sy;
    // An area without width or height (a window shrunk to its panes) has no scale; the view
    // stays as it was, to be refitted when the area has a size again.
    if (!(scale > 0.0) || !std::isfinite(scale))
        return false;
    view.unitsPerLogical = scale;
    view.viewMinX = x0;
    view.viewMinY = y0;
    view.viewMaxX = x0 + view.unitsPerLogical * view.areaWidth;
    view.viewMaxY = y0 + view.unitsPerLogical * view.areaHeight;
    ++view.generation;
    return true;
}

bool SetView(const Box& window)
{
    return SetView(window.minX, window.minY, window.maxX, window.maxY);
}

Box GetView()
{
    return Box{view.viewMinX, view.viewMinY, view.viewMaxX, view.viewMaxY};
}

double GetUnitsPerLogical()
{
    return view.unitsPerLogical;
}

void LogicalToWorld(double& x, double& y)
{
    x = x * view.unitsPerLogical + view.viewMinX;
    y = (view.areaHeight - y) * view.unitsPerLogical + view.viewMinY;
}

double LogicalLengthToWorld(double length)
{
    return length * view.unitsPerLogical;
}

Box LogicalRangeBox()
{
    double left = view.areaWidth / 2.0 - kLogicalRangeHalfSide;
    double top = view.areaHeight / 2.0 - kLogicalRangeHalfSide;
    double right = view.areaWidth / 2.0 + kLogicalRangeHalfSide;
    double bottom = view.areaHeight / 2.0 + kLogicalRangeHalfSide;
    LogicalToWorld(left, top);
    LogicalToWorld(right, bottom);
    return Box{left, bottom, right, top};
}

namespace {

bool IsFinite(const Box& box)
{
    return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) &&
           std::isfinite(box.maxY);
}

}  // namespace

void PanView(double dx, double dy)
{
    const Box moved{view.viewMinX - dx, view.viewMinY - dy, view.viewMaxX - dx,
                    view.viewMaxY - dy};
    // Typed points far enough apart would carry the window beyond the range of reals, where
    // nothing converts to the device any more.
    if (!IsFinite(moved))
        return;
    view.viewMinX = moved.minX;
    view.viewMinY = moved.minY;
    view.viewMaxX = moved.maxX;
    view.viewMaxY = moved.maxY;
    ++view.generation;
}

void ZoomByFactor(double factor)
{
    const double halfWidth = (view.viewMaxX - view.viewMinX) / (2.0 * factor);
    const double halfHeight = (view.viewMaxY - view.viewMinY) / (2.0 * factor);
    const double centreX = (view.viewMaxX + view.viewMinX) / 2.0;
    const double centreY = (view.viewMaxY + view.viewMinY) / 2.0;
    SetView(centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight);
}

void ZoomAboutPoint(double factor, double x, double y)
{
    const Box zoomed{x - (x - view.viewMinX) / factor, y - (y - view.viewMinY) / factor,
                     x + (view.viewMaxX - x) / factor, y + (view.viewMaxY - y) / factor};
    if (!IsFinite(zoomed))
        return;
    SetView(zoomed);
}

void PushView()
{
    for (int i = kViewHistoryDepth - 1; i > 0; --i)
        viewHistory[i] = viewHistory[i - 1];
    viewHistory[0] = GetView();
}

bool PopView()
{
    if (IsEmptyEntry(viewHistory[0]))
        return false;
    SetView(viewHistory[0]);
    for (int i = 0; i < kViewHistoryDepth - 1; ++i)
        viewHistory[i] = viewHistory[i + 1];
    viewHistory[kViewHistoryDepth - 1] = Box{};
    return true;
}

bool HasPreviousView()
{
    return !IsEmptyEntry(viewHistory[0]);
}

void ClearViewHistory()
{
    viewHistory.fill(Box{});
}

void ResetExtents()
{
    view_detail::drawingExtents = EmptyBox();
}

Box GetExtents()
{
    return view_detail::drawingExtents;
}
