// Picked points from clicks (with element snap) and from typed coordinates.
#include "app/picked_point.h"

#include "app/point_units.h"
#include "db/element_snap.h"
#include "file/current_drawing.h"
#include "settings/current_settings.h"

// The exact point is preferred because logical coordinates are whole units: 12.7 is cut to 12, and
// converting back could not recover the fraction.
WorldPoint PickedPoint::Drawing() const { return exact ? exactPoint : LogicalToDrawing(logical); }

PickedPoint ClickedPoint(HWND window, LPARAM packedPoint)
{
    PickedPoint picked;
    picked.logical = PackedClientToLogical(window, packedPoint);
    FigureTable* drawing = CurrentDrawing();
    // Without a snap mode or a drawing to search, the plain click is the answer.
    if (Settings().SnapMode <= SnapModeCode::kNone || drawing == nullptr)
        return picked;
    const WorldPoint clicked = LogicalToDrawing(picked.logical);
    double x = clicked.GetX();
    double y = clicked.GetY();
    // x and y carry the click in and, on success, the snapped position out.
    if (SnapToElement(*drawing, Settings().SnapMode, x, y)) {
        picked.exact = true;
        picked.exactPoint = WorldPoint(x, y);
        // The logical point follows the snap, so both forms describe the same place.
        picked.logical = DrawingToLogical(picked.exactPoint);
    }
    return picked;
}

PickedPoint TypedPoint(WorldPoint typed)
{
    PickedPoint picked;
    picked.logical = DrawingToLogical(typed);
    picked.exact = true;
    picked.exactPoint = typed;
    return picked;
}
