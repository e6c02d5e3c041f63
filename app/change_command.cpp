// Edit > Change: one property of every selected element set to a new value, chosen from the
// property list and asked for in the box that fits it. The current settings stay as they were:
// each box starts from a copy of the setting.
#include "app/edit_commands.h"
#include "app/shell_services.h"
#include "db/change_ids.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "geom/plane_geometry.h"
#include "settings/change_property_dialog.h"
#include "settings/current_settings.h"

namespace {

enum class Accepted { Any, NotNegative, Positive };

// A property whose new value is one real, asked for in the one-value box.
struct RealChoice {
    int id;
    const char* prompt;
    double CurrentSettings::*setting;   // the value the box starts from
    Accepted accepted;
    void (*apply)(FigureTable& drawing, double value);
};

// The line colour, line type, text font, text justification, point colour and point type take
// their new values from the settings dialogs; they join here as rows of their own with those
// dialogs. Until then choosing them changes nothing.
constexpr RealChoice kRealChoices[] = {
    {ChangeId::kLineWidth, "Enter Line Width:", &CurrentSettings::LineWidth,
     Accepted::NotNegative,
     [](FigureTable& drawing, double width) {
         drawing.ChangeSelectionReal(ChangeId::kLineWidth, width);
     }},
    // The settings hold the text angles in degrees; elements keep radians.
    {ChangeId::kTextAngle, "Enter Text Angle:", &CurrentSettings::TextAngle, Accepted::Any,
     [](FigureTable& drawing, double degrees) {
         drawing.ChangeSelectionTextAngle(DegreesToRadians(degrees));
     }},
    {ChangeId::kTextOrientation, "Enter Text Orientation:", &CurrentSettings::TextOrientation,
     Accepted::Any,
     [](FigureTable& drawing, double degrees) {
         drawing.ChangeSelectionTextOrientation(DegreesToRadians(degrees));
     }},
    {ChangeId::kPointSize, "Enter Point Size:", &CurrentSettings::PointSize, Accepted::Positive,
     [](FigureTable& drawing, double size) {
         drawing.ChangeSelectionReal(ChangeId::kPointSize, size);
     }},
};

bool IsAccepted(Accepted accepted, double value)
{
    switch (accepted) {
    case Accepted::NotNegative:
        return value >= 0.0;
    case Accepted::Positive:
        return value > 0.0;
    case Accepted::Any:
        break;
    }
    return true;
}

void ChangeToReal(HWND window, FigureTable& drawing, const RealChoice& choice)
{
    double value = Settings().*choice.setting;
    if (!InputReal(window, choice.prompt, value) || !IsAccepted(choice.accepted, value))
        return;
    ShowBusyCursor();
    choice.apply(drawing, value);
    RestoreCursor();
}

}  // namespace

LRESULT ChangeCommand(HWND window, UINT, WPARAM, LPARAM)
{
    // The list opens with nothing checked, so OK without a choice changes nothing.
    int property = 0;
    if (!ChooseChangeProperty(window, property))
        return 0;
    FigureTable* drawing = CurrentDrawing();
    if (drawing == nullptr)
        return 0;
    for (const RealChoice& choice : kRealChoices)
        if (choice.id == property)
            ChangeToReal(window, *drawing, choice);
    return 0;
}
