// Draw > Text: a text at every alignment point picked, asked for in the one-value box.
#include "app/drawing_commands.h"
#include "app/frame_state.h"
#include "app/modes.h"
#include "app/pick_point.h"
#include "app/point_prompt.h"
#include "app/value_input.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "geom/plane_geometry.h"
#include "settings/current_settings.h"

namespace {

// The last text asked for: the initial value of the next box.
char lastText[kInputTextLength + 1] = "";

}  // namespace

LRESULT TextMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint)
{
    WorldPoint position;
    const PickResult picked = PickPoint(window, event, packedPoint, position);
    if (picked != PickResult::Taken)
        return ModeAnswer(picked);
    if (!InputText(MainWindow(), "Enter Text String:", lastText, sizeof lastText))
        return 1;
    // The settings hold the angles in degrees; elements keep radians.
    const CurrentSettings& settings = Settings();
    if (FigureTable* drawing = CurrentDrawing())
        drawing->AddText(0, settings.TextColor, position.GetX(), position.GetY(),
                         settings.TextFont, settings.TextHeight,
                         DegreesToRadians(settings.TextAngle),
                         DegreesToRadians(settings.TextOrientation), settings.TextJustification,
                         lastText);
    return 1;
}

LRESULT TextCommand(HWND window, UINT message, WPARAM command, LPARAM lParam)
{
    ShowPointPrompt("Select text alignment point");
    SetCurrentMode(TextMode);
    return 0;
}
