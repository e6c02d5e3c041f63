// Reader of the symbol descriptions: a statement a line, numbers separated by spaces.
#include "tools/qmap-symbols/symbol_description.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include "geom/arcs.h"

namespace {

// Parses a symbol description line by line into a flat list of shapes and measures the box they
// cover. ReadSymbolDescription splits the text and passes each line to ReadStatement, which drops
// the comment, collects the numbers and checks their count before using them. Polylines,
// rectangles and polygons are broken into plain lines here, so later code meets just three kinds
// of shape. Faults travel up as text, and the line number is added at the top. ShapeExtents works
// on the finished list.
double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

void AddLine(SymbolDescription& symbol, double x1, double y1, double x2, double y2)
{
    // A new Shape is already of kind Line, so only the two end points need setting.
    Shape shape;
    shape.x = x1;
    shape.y = y1;
    shape.endX = x2;
    shape.endY = y2;
    symbol.shapes.push_back(shape);
}

// Reads the numbers that follow the statement's word; false when one is missing, not a number,
// or followed by something else.
bool ReadNumbers(std::istringstream& words, std::vector<double>& numbers)
{
    std::string word;
    while (words >> word) {
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        // strtod must consume the whole word: "1.5in" stops at the "i" and is refused. It also
        // accepts "inf" and "nan", which the finite test keeps out of the coordinates.
        if (end == word.c_str() || *end != '\0' || !std::isfinite(value))
            return false;
        numbers.push_back(value);
    }
    return true;
}

bool ReadStatement(const std::string& line, SymbolDescription& symbol, std::string& fault)
{
    // Without a '#', find gives npos and substr keeps the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string statement;
    // A blank or comment-only line is accepted and adds nothing.
    if (!(words >> statement))
        return true;
    std::vector<double> n;
    if (!ReadNumbers(words, n)) {
        fault = "a value is not a number";
        return false;
    }
    // Sets the fault itself, so callers just return false. It must run before any n[i] is read, as
    // nothing else guards those indexes.
    const auto counted = [&](std::size_t count) {
        if (n.size() == count)
            return true;
        fault = "'" + statement + "' takes " + std::to_string(count) + " numbers";
        return false;
    };
    if (statement == "size") {
        if (!counted(2))
            return false;
        // A second size statement replaces the first. Values of zero or less are let through here
        // and refused at the end of the text.
        symbol.width = n[0];
        symbol.height = n[1];
    } else if (statement == "line") {
        if (!counted(4))
            return false;
        AddLine(symbol, n[0], n[1], n[2], n[3]);
    } else if (statement == "polyline") {
        if (n.size() < 4 || n.size() % 2 != 0) {
            fault = "'polyline' takes two or more points";
            return false;
        }
        // i is the index of the later point's X. Six numbers are three points and give two lines,
        // at i = 2 and i = 4; the last point is not joined to the first.
        for (std::size_t i = 2; i < n.size(); i += 2)
            AddLine(symbol, n[i - 2], n[i - 1], n[i], n[i + 1]);
    } else if (statement == "rect") {
        if (!counted(4))
            return false;
        // The sides run end to end from (X0, Y0) through (X1, Y0), (X1, Y1) and (X0, Y1) back to
        // the start; the corners may be given in either order.
        AddLine(symbol, n[0], n[1], n[2], n[1]);
        AddLine(symbol, n[2], n[1], n[2], n[3]);
        AddLine(symbol, n[2], n[3], n[0], n[3]);
        AddLine(symbol, n[0], n[3], n[0], n[1]);
    } else if (statement == "circle" || statement == "arc") {
        const bool arc = statement == "arc";
        if (!counted(arc ? 5 : 3))
            return false;
        if (n[2] <= 0.0) {
            fault = "the radius must be above 0";
            return false;
        }
        Shape shape;
        shape.kind = arc ? ShapeKind::Arc : ShapeKind::Circle;
        shape.x = n[0];
        shape.y = n[1];
        shape.radius = n[2];
        if (arc) {
            // Adding a full turn before fmod brings small negative angles into range: -90 degrees
            // becomes 3π/2. 360 becomes 0, so an arc from 0 to 360 ends with both angles 0, as a
            // circle has.
            shape.startAngle = std::fmod(Radians(n[3]) + 2.0 * std::numbers::pi, 2.0 * std::numbers::pi);
            shape.endAngle = std::fmod(Radians(n[4]) + 2.0 * std::numbers::pi, 2.0 * std::numbers::pi);
        }
        symbol.shapes.push_back(shape);
    } else if (statement == "polygon") {
        if (!counted(5))
            return false;
        const int corners = static_cast<int>(n[0]);
        // The comparison with the truncated value refuses fractions: 5.5 becomes 5, which differs.
        if (corners < 3 || corners != n[0] || n[3] <= 0.0) {
            fault = "a polygon needs 3 or more corners and a radius above 0";
            return false;
        }
        for (int i = 0; i < corners; ++i) {
            // Side i joins corner i to corner i + 1. With N = 4 and START = 45 the first side runs
            // from 45 to 135 degrees, and the last one ends a full turn on, at the first corner
            // but for rounding.
            const double a = Radians(n[4]) + 2.0 * std::numbers::pi * i / corners;
            const double b = Radians(n[4]) + 2.0 * std::numbers::pi * (i + 1) / corners;
            AddLine(symbol, n[1] + n[3] * std::cos(a), n[2] + n[3] * std::sin(a),
                    n[1] + n[3] * std::cos(b), n[2] + n[3] * std::sin(b));
        }
    } else {
        fault = "unknown statement '" + statement + "'";
        return false;
    }
    return true;
}

} // namespace

bool ReadSymbolDescription(const std::string& text, SymbolDescription& symbol, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines count too, so the number in the message matches the one an editor
    // shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::string fault;
        if (!ReadStatement(line, symbol, fault)) {
            error = "line " + std::to_string(number) + ": " + fault;
            return false;
        }
    }
    // The size starts at 0 x 0, so this also catches a description with no size statement. It has
    // to wait for the end, because the statements may come in any order.
    if (symbol.shapes.empty() || symbol.width <= 0.0 || symbol.height <= 0.0) {
        error = "a symbol needs a size and at least one shape";
        return false;
    }
    return true;
}

Box ShapeExtents(const std::vector<Shape>& shapes)
{
    Box box = EmptyBox();
    for (const Shape& s : shapes) {
        switch (s.kind) {
        case ShapeKind::Line:
            Widen(box, s.x, s.y);
            Widen(box, s.endX, s.endY);
            break;
        case ShapeKind::Arc:
        case ShapeKind::Circle: {
            // A circle arrives with both angles still 0, so its measured size depends on
            // ArcExtents taking equal angles as a full turn.
            const Box arc = ArcExtents(s.x, s.y, s.radius, s.startAngle, s.endAngle);
            Widen(box, arc.minX, arc.minY);
            Widen(box, arc.maxX, arc.maxY);
            break;
        }
        }
    }
    return box;
}
