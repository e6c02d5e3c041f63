// What an imported DXF holds once the library has read it: the entities this program keeps,
// already turned into its own element kinds, per block and for model space, and a count of
// everything that could not be kept. Lengths are still in the file's units.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace dxf {

enum class ShapeKind { Line, Arc, Circle, Point, Text, Insert };

struct Shape {
    ShapeKind kind = ShapeKind::Line;
    COLORREF color = 0;
    std::int16_t lineType = 0;
    int lineweight = 0;                  // hundredths of a millimetre of paper
    bool widthExact = false;             // width holds the width in drawing units
    double width = 0;
    double x = 0, y = 0;                 // origin: first end, centre, point, text or insert position
    double x2 = 0, y2 = 0;               // line end
    double radius = 0;
    double start = 0, end = 0;           // arc angles, radians
    std::int16_t pointType = 1;
    double pointSize = 0;
    bool pointSizeInFileUnits = true;    // false when it came from this program's own data
    double height = 0;                   // text height in file units
    double angle = 0;                    // text or insert angle, radians
    double orientation = 0;              // text character angle, radians
    std::int16_t justification = 0;
    int font = -1;                       // index into Content::fonts, -1 for the system font
    std::string characters;              // Latin-1
    std::string blockName;               // insert
    double scale = 1;                    // insert: scale factor
};

// What could not be kept, in the order the report names them.
enum class Dropped {
    Hatch, Dimension, Spline, Ellipse, ThreeD, Leader, Image, Solid, Trace, ConstructionLine,
    MirroredInsert, MissingBlock, Empty, Other, Count
};
using DroppedCounts = std::array<long long, static_cast<std::size_t>(Dropped::Count)>;

struct Block {
    std::string name;
    double baseX = 0, baseY = 0;
    std::vector<Shape> shapes;
    DroppedCounts dropped{};
};

struct Content {
    double unitsToInches = 1;            // from $INSUNITS
    bool hasDimScale = false;
    double dimScale = 1;                 // $DIMSCALE: this program's plot scale
    bool hasView = false;
    double viewCentreX = 0, viewCentreY = 0, viewHeight = 0;   // $VIEWCTR, $VIEWSIZE
    std::vector<LOGFONT> fonts;
    std::vector<Block> blocks;
    Block model;                         // model space; its name and base are unused
};

}  // namespace dxf
