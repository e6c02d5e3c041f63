// Zoom Extents: the view fitted to the box of everything the drawing draws.
#include "render/zoom_to_extents.h"

#include "geom/box.h"
#include "geom/plane_geometry.h"
#include "geom/view.h"
#include "render/screen_render.h"

namespace {

bool NearlySameBox(const Box& a, const Box& b)
{
    return NearlyEqual(a.minX, b.minX) && NearlyEqual(a.minY, b.minY) &&
           NearlyEqual(a.maxX, b.maxX) && NearlyEqual(a.maxY, b.maxY);
}

} // namespace

void ZoomToExtents(HWND window, FigureTable& table)
{
    const Box old = GetExtents();
    ResetExtents();
    // A first guess that shows something while the extents are gathered. With nothing drawn
    // before, the current view stays: the empty box would give a view of negative scale, at
    // which text boxes (measured on the device) would come out enormous.
    if (!IsEmpty(old))
        SetView(old);
    PaintDrawing(window, table);
    const Box gathered = GetExtents();
    if (IsEmpty(gathered)) {
        PopView();
        return;
    }
    if (NearlySameBox(gathered, old))
        return;
    SetView(gathered);
    PaintDrawing(window, table);
}
