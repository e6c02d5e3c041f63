// Edit > Rotate and Scale: the selection turned or sized about each centre picked, by an angle
// or a factor asked for in the one-value box, which offers the last one accepted.
#include "app/edit_commands.h"
#include "app/pick_point.h"
#include "app/shell_services.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"

namespace {

// The angle in degrees last confirmed for Rotate, and the factor last accepted for Scale.
double rotationAngle = 0.0;
double scaleFactor = 1.0;

// Picks a centre (clicked, snapped when element snap is on, or typed); on each one asks for
// the value and edits the selection. The command stays until End or another command.
LRESULT EditAboutEachCentre(HWND window, UINT event, LPARAM packedPoint,
                            void (*edit)(HWND window, FigureTable& drawing, WorldPoint centre))
{
    WorldPoint centre;
    const PickResult picked = PickPoint(window, event, packedPoint, centre);
    if (picked != PickResult::Taken)
        return ModeAnswer(picked);
    if (FigureTable* drawing = CurrentDrawing())
        edit(window, *drawing, centre);
    return 1;
}

void RotateAbout(HWND window, FigureTable& drawing, WorldPoint centre)
{
    if (!InputReal(window, "Enter Rotation Angle:", rotationAngle))
        return;
    ShowBusyCursor();
    drawing.RotateSelection(centre.GetX(), centre.GetY(), rotationAngle);
    RestoreCursor();
}

void ScaleAbout(HWND window, FigureTable& drawing, WorldPoint centre)
{
    double factor = scaleFactor;
    // A factor of 0 or less does nothing, and the next box offers the last good one again.
    if (!InputReal(window, "Enter Scale Factor:", factor) || !(factor > 0.0))
        return;
    scaleFactor = factor;
    ShowBusyCursor();
    drawing.ScaleSelection(centre.GetX(), centre.GetY(), scaleFactor);
    RestoreCursor();
}

}  // namespace

LRESULT RotateMode(HWND window, UINT event, WPARAM, LPARAM packedPoint)
{
    return EditAboutEachCentre(window, event, packedPoint, RotateAbout);
}

LRESULT ScaleMode(HWND window, UINT event, WPARAM, LPARAM packedPoint)
{
    return EditAboutEachCentre(window, event, packedPoint, ScaleAbout);
}

LRESULT RotateCommand(HWND, UINT, WPARAM, LPARAM)
{
    ShowPointPrompt("Select rotation center point");
    SetCurrentMode(RotateMode);
    return 0;
}

LRESULT ScaleCommand(HWND, UINT, WPARAM, LPARAM)
{
    ShowPointPrompt("Select scale reference point");
    SetCurrentMode(ScaleMode);
    return 0;
}
