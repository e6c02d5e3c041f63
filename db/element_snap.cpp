// Element snap: the search square of the aperture's side around the picked point, searched in
// snap mode over "MAIN" and every insert in it.
#include "db/element_snap.h"

#include "db/figure_table.h"
#include "geom/placement.h"
#include "geom/view.h"
#include "platform/window.h"

int SnapToElement(FigureTable& table, std::int16_t snapMode, double& x, double& y)
{
    // The hourglass shows even without a mouse, hence the raised display count.
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ShowCursor(TRUE);
    const double half = LogicalLengthToWorld(table.aperture / 2.0);
    WorldPoint corner1(x - half, y - half);
    WorldPoint corner2(x + half, y + half);
    table.snapSearch = 1;
    table.snap.mode = snapMode;
    const int found = table.SearchFigure(corner1, corner2, kMainFigure, Placement{});
    table.snapSearch = 0;
    if (found) {
        x = corner1.GetX();
        y = corner1.GetY();
    }
    ShowCursor(FALSE);
    SetCursor(previous);
    return found;
}
