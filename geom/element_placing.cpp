// The placement an insert gives its figure.
#include "geom/element_placing.h"

#include "db/figure_table.h"
#include "db/insert_element.h"

// Composes an insert's position, angle and scale with the placement around it, filling child after
// the figure's origin has been found.
bool InsertedPlacement(const FigureTable& table, const InsertElement& insert,
                       const Placement& placement, Placement& child)
{
    WorldPoint base;
    if (!table.GetFigureOrigin(insert.figureName, base))
        return false;
    const WorldPoint position = Placed(placement, insert.origin);
    child.baseX = position.GetX();
    child.baseY = position.GetY();
    child.offsetX = position.GetX() - base.GetX();
    child.offsetY = position.GetY() - base.GetY();
    child.angle = placement.angle + insert.angle;
    // Factors multiply, not offsets: 1 inside 0.5 gives 2 · 1.5 - 1 = 2.
    child.scaleOffset = (1.0 + insert.scaleOffset) * (1.0 + placement.scaleOffset) - 1.0;
    return true;
}
