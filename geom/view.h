// The view: the window of the drawing plane shown on the drawing area, its history and the
// drawing extents. One view exists for the program; it outlives every drawing.
#pragma once

#include <cstdint>

#include "geom/box.h"

// The view's state, written only by view.cpp; the conversions and ExtendExtents below read it
// inline, since every point of every element drawn goes through them.
namespace view_detail {

struct ViewState {
    double areaWidth = 1.0;
    double areaHeight = 1.0;
    double viewMinX = 0.0;
    double viewMinY = 0.0;
    double viewMaxX = 0.0;
    double viewMaxY = 0.0;
    double unitsPerLogical = 0.0;
    std::uint64_t generation = 0;   // counts the changes of the view and of the area
};

extern ViewState view;
extern Box drawingExtents;

} // namespace view_detail

// Logical coordinates grow right and down from the area's top-left corner; one logical unit
// is square on the device. Drawing units grow right and up.

// Sets the area size in logical units and refits the current window to it.
void SetAreaSize(double width, double height);
double GetAreaWidth();
double GetAreaHeight();

// Makes the window the view at the smallest scale at which it fits, keeping its lower-left
// corner; the spare room lies to its right or above it. A window with either side nearly
// zero is refused and changes nothing, and so is any window while the area has no width or
// height. Callers pass x0 < x1 and y0 < y1.
bool SetView(double x0, double y0, double x1, double y1);
bool SetView(const Box& window);
Box GetView();
// Changes whenever the view or the area does: values worked out from them keep while it stays.
inline std::uint64_t ViewGeneration()
{
    return view_detail::view.generation;
}
double GetUnitsPerLogical();

// Plain conversions; whole device coordinates are cut toward zero by whoever draws.
inline void WorldToLogical(double& x, double& y)
{
    const view_detail::ViewState& view = view_detail::view;
    x = (x - view.viewMinX) / view.unitsPerLogical;
    y = view.areaHeight - (y - view.viewMinY) / view.unitsPerLogical;
}
void LogicalToWorld(double& x, double& y);
inline double WorldLengthToLogical(double length)
{
    return length / view_detail::view.unitsPerLogical;
}
double LogicalLengthToWorld(double length);

// The drawing-unit box whose points convert to logical coordinates well inside the 16-bit
// range; drawing clipped to it shows the same on the area.
Box LogicalRangeBox();

// Moves the view window by (-dx, -dy), so the drawing follows a move of (dx, dy). A move that
// would take the window beyond the range of reals changes nothing.
void PanView(double dx, double dy);

// About the centre of the view; a factor above 1 enlarges the drawing. Callers pass f > 0.
void ZoomByFactor(double factor);

// Zooms by the factor about the drawing point (x, y), which keeps its place on the area. A
// window that would leave the range of reals, or that SetView refuses, changes nothing.
void ZoomAboutPoint(double factor, double x, double y);

// Ten views deep; pushing an eleventh loses the oldest.
constexpr int kViewHistoryDepth = 10;
void PushView();
bool PopView();
bool HasPreviousView();
void ClearViewHistory();

// The box of everything drawn since the last reset, in drawing units.
inline void ExtendExtents(double x, double y)
{
    Widen(view_detail::drawingExtents, x, y);
}
// Whether the extents hold the box already, so that no point inside it can widen them.
inline bool ExtentsHold(double minX, double minY, double maxX, double maxY)
{
    const Box& extents = view_detail::drawingExtents;
    return minX >= extents.minX && minY >= extents.minY && maxX <= extents.maxX && maxY <= extents.maxY;
}
void ResetExtents();
Box GetExtents();
