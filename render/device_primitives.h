// The device primitives the elements draw with: points, lengths and angles in drawing units in,
// 16-bit logical integers out to the device (WorldToLogical, WorldLengthToLogical).
#pragma once

#include "geom/arcs.h"
#include "geom/text_box.h"
#include "geom/world_point.h"
#include "platform/types.h"

// A new pen (the caller deletes it). Solid (0), null (5) and inside-frame (6) pens get the width
// in logical units, truncated; every other style is the thinnest line, so only solid lines show
// their width.
HPEN MakeElementPen(int style, double width, COLORREF color);

void DeviceLine(HDC device, double x1, double y1, double x2, double y2);

// Counter-clockwise from the start angle to the end angle (radians), as seen on the plane; the
// rays are those of the two angles (RayOf), which the caller has worked out for the extents.
void DeviceArc(HDC device, double centreX, double centreY, double radius, double startAngle,
               double endAngle, const AngleRay& startRay, const AngleRay& endRay);
void DeviceCircle(HDC device, double centreX, double centreY, double radius);

// Point types: 2 X, 3 circle, 4 box, anything else plus; `size` is the marker's overall size.
void DeviceMarker(HDC device, double x, double y, int pointType, double size);

// TextOut of the whole text at (x, y), aligned there by the device's text alignment.
void DeviceText(HDC device, double x, double y, const char* text, int length);

// The text's extent and metrics in the font selected in the device; false when there is no text.
bool MeasureTextBox(HDC device, const char* text, int length, TextMeasure& measure);

// The box of the text, as the font selected in the device measures it, placed at (x, y) by the
// justification flags and turned by `angle` (radians) for TrueType fonts: corners top-left,
// top-right, bottom-right, bottom-left in drawing units. False when there is no text.
bool TextBox(HDC device, double x, double y, double angle, int justification, const char* text,
             int length, WorldPoint corners[4]);
