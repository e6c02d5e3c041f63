// Draw of inserts: the named figure, through the insert's placement composed with its parent's.
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "geom/plane_geometry.h"
#include "render/draw_rules.h"

void InsertElement::Draw(FigureTable& table, const Placement& placement, DrawMode mode)
{
    if (!IsDrawnInMode(*this, mode))
        return;
    WorldPoint position = origin;
    ApplyPlacement(placement, position);
    WorldPoint base;
    if (!table.GetFigureOrigin(figureName, base))
        return;
    Placement child;
    child.baseX = position.GetX();
    child.baseY = position.GetY();
    child.offsetX = position.GetX() - base.GetX();
    child.offsetY = position.GetY() - base.GetY();
    child.angle = placement.angle + angle;
    child.scaleOffset = (1.0 + scaleOffset) * (1.0 + placement.scaleOffset) - 1.0;
    // A selected insert shows its whole figure in the selection colour.
    const DrawMode childMode = mode == DrawMode::Normal && IsSelected() ? DrawMode::Highlight : mode;
    table.DrawFigure(figureName, child, childMode);
}
