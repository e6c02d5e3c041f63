// Draw > Point: a point marker at every point picked.
#include "app/drawing_commands.h"
#include "app/modes.h"
#include "app/pick_point.h"
#include "app/point_prompt.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "settings/current_settings.h"

// The answer after a point is 1, so the mode stays installed and each further pick adds another
// marker until PickPoint reports Ended.
LRESULT PointMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint)
{
    WorldPoint position;
    const PickResult picked = PickPoint(window, event, packedPoint, position);
    if (picked != PickResult::Taken)
        return ModeAnswer(picked);
    // Settings are read at each pick, so a changed colour, type or size applies from the next
    // point on.
    const CurrentSettings& settings = Settings();
    if (FigureTable* drawing = CurrentDrawing())
        drawing->AddPoint(0, settings.PointColor, position.GetX(), position.GetY(),
                          settings.PointType, settings.PointSize);
    return 1;
}

LRESULT PointCommand(HWND window, UINT message, WPARAM command, LPARAM lParam)
{
    ShowPointPrompt("Select point position");
    // Installing the mode replaces whichever one was current; no point is added until an event
    // reaches PointMode.
    SetCurrentMode(PointMode);
    return 0;
}
