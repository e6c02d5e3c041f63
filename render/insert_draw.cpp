// Draw of inserts: the named figure, through the insert's placement composed with its parent's.
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "geom/element_placing.h"
#include "render/draw_rules.h"

void InsertElement::Draw(FigureTable& table, const Placement& placement, DrawMode mode)
{
    if (!IsDrawnInMode(*this, mode))
        return;
    Placement child;
    if (!InsertedPlacement(table, *this, placement, child))
        return;
    // A selected insert shows its whole figure in the selection colour.
    const DrawMode childMode = mode == DrawMode::Normal && IsSelected() ? DrawMode::Highlight : mode;
    table.DrawFigure(figureName, child, childMode);
}
