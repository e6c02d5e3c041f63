// A symbol described as text: one shape a line, in inches, read into lines, arcs and circles.
#pragma once

#include <string>
#include <vector>

#include "geom/box.h"

enum class ShapeKind { Line, Arc, Circle };

// One element of a symbol. Arcs run counter-clockwise from startAngle to endAngle (radians).
struct Shape {
    ShapeKind kind = ShapeKind::Line;
    double x = 0.0;
    double y = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
};

struct SymbolDescription {
    double width = 0.0;    // the size the description declares; the shapes must fill it exactly
    double height = 0.0;
    std::vector<Shape> shapes;
};

// Reads the description text. The statements, one a line ('#' starts a comment):
//   size W H                     the declared extents of the whole symbol
//   line X1 Y1 X2 Y2
//   polyline X1 Y1 X2 Y2 ...     lines joining the points in turn
//   rect X0 Y0 X1 Y1             four lines
//   circle X Y R
//   arc X Y R START END          degrees, counter-clockwise
//   polygon N X Y R START        a regular N-gon on the circle of radius R, first corner at START
// On a fault, answers false with `error` naming the line.
bool ReadSymbolDescription(const std::string& text, SymbolDescription& symbol, std::string& error);

// The box of every shape, arcs by the directions they pass through.
Box ShapeExtents(const std::vector<Shape>& shapes);
