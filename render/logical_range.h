// Keeping logical coordinates inside the device's signed 16-bit range: whatever lies beyond it
// is clipped in reals against a square around the drawing area before it becomes an integer.
#pragma once

#include "geom/box.h"
#include "platform/types.h"

// The largest magnitude a logical coordinate handed to the device may have.
constexpr double kLogicalLimit = 32767.0;

// False for NaN as well.
constexpr bool InLogicalRange(double v)
{
    return v >= -kLogicalLimit && v <= kLogicalLimit;
}

// Truncated toward zero; the caller has checked InLogicalRange.
constexpr int ToLogical(double v)
{
    return static_cast<int>(v);
}

// The clip square in logical reals (minY is the top edge): the view's range box, which holds
// the drawing area with room to spare for wide pens and stays well inside the 16-bit limits.
Box LogicalClipBox();

// Whether two logical boxes (in either corner order) share a point.
bool LogicalBoxesMeet(double left, double top, double right, double bottom, const Box& clip);

// MoveTo the first end and LineTo the second, clipped to the clip square when an end is out of
// range; nothing when the segment misses it.
void LogicalLine(HDC dc, double x1, double y1, double x2, double y2);

// Ellipse and Rectangle of a box given by two corners. Out of range, the outline alone is
// stroked where it crosses the clip square (the renderer's curves and markers are hollow).
void LogicalEllipse(HDC dc, double left, double top, double right, double bottom);
void LogicalRectangle(HDC dc, double left, double top, double right, double bottom);
