// The box an element covers as placed, for the element index: the exact geometry of lines,
// arcs, circles and points, the anchor of a text (its box depends on the font and the view),
// and for an insert everything its figure places.
#pragma once

#include "geom/box.h"

class Element;
class FigureTable;
struct Placement;

struct ElementExtents {
    Box box = EmptyBox();   // stays empty for an insert of an empty or missing figure
    bool holdsText = false; // a text, or an insert whose figures place one
    double reach = 0.0;     // how far pens and markers may mark beyond the box (half a width)
};

// Widens extents by the element as placed; erased elements count too (undo brings them back).
void WidenByElement(const FigureTable& table, const Element& element, const Placement& placement,
                    ElementExtents& extents);
