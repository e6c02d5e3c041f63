// Draw > Line: lines chained end to end through the two-point picker.
#include "app/drawing_commands.h"
#include "app/modes.h"
#include "app/point_prompt.h"
#include "app/shell_services.h"
#include "db/figure_table.h"
#include "db/message_owner.h"
#include "file/current_drawing.h"
#include "geom/plane_geometry.h"
#include "platform/dialog.h"
#include "settings/current_settings.h"

LRESULT LineMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint)
{
    WorldPoint first;
    WorldPoint second;
    switch (TwoPointPicker(BandShape::Line, window, event, packedPoint, first, second)) {
    case PickerResult::Ended:
        return 0;
    case PickerResult::Waiting:
        return 1;
    case PickerResult::PairComplete:
        break;
    }
    if (NearlyEqual(Distance(first, second), 0.0)) {
        ShowProgramMessage("Invalid Line - end points must be different!", MB_ICONEXCLAMATION);
        return 1;
    }
    // Settings are read now: a change in the middle of the command applies to the next line.
    const CurrentSettings& settings = Settings();
    if (FigureTable* drawing = CurrentDrawing())
        drawing->AddLine(0, settings.LineColor, first.GetX(), first.GetY(), settings.LineType,
                         settings.LineWidth, second.GetX(), second.GetY());
    return 1;
}

LRESULT LineCommand(HWND window, UINT message, WPARAM command, LPARAM lParam)
{
    ShowPointPrompt("Select first end point of line");
    SetCurrentMode(LineMode);
    return 0;
}
