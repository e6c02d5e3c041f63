// Edit > Change: one property of every selected element set to a new value, chosen from the
// property list and asked for in the dialog or box that fits it. The current settings stay as
// they were: each starts from a copy of the setting.
#include "app/edit_commands.h"
#include "app/shell_services.h"
#include "db/change_ids.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "geom/plane_geometry.h"
#include "res/qmap_commands.h"
#include "settings/change_property_dialog.h"
#include "settings/color_choice.h"
#include "settings/current_settings.h"
#include "settings/justification_dialog.h"
#include "settings/line_type_dialog.h"
#include "settings/point_type_dialog.h"
#include "settings/text_font_dialog.h"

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

// The colour dialogs and the font dialog write the current settings: the fields are kept
// before and put back after, so the settings stay as they were. The font record the dialog may
// add stays in the drawing, and FontCount with it.
struct KeptSettings {
    KeptSettings() : kept(Settings()) {}
    ~KeptSettings()
    {
        CurrentSettings& now = Settings();
        now.LineColor = kept.LineColor;
        now.PointColor = kept.PointColor;
        now.TextColor = kept.TextColor;
        now.TextHeight = kept.TextHeight;
        now.TextFont = kept.TextFont;
    }
    KeptSettings(const KeptSettings&) = delete;
    KeptSettings& operator=(const KeptSettings&) = delete;
    const CurrentSettings kept;
};

void ChangeColour(HWND window, FigureTable& drawing, int property, WORD colourCommand,
                  COLORREF CurrentSettings::*field)
{
    const KeptSettings kept;
    if (!ChooseSettingColor(window, colourCommand))
        return;
    ShowBusyCursor();
    drawing.ChangeSelectionColor(property, Settings().*field);
    RestoreCursor();
}

void ChangeFont(HWND window, FigureTable& drawing)
{
    const KeptSettings kept;
    if (!ChooseTextFont(window))
        return;
    const CurrentSettings& chosen = Settings();
    ShowBusyCursor();
    drawing.ChangeSelectionColor(ChangeId::kTextFont, chosen.TextColor);
    drawing.ChangeSelectionCode(ChangeId::kTextFont, chosen.TextFont);
    drawing.ChangeSelectionReal(ChangeId::kTextFont, chosen.TextHeight);
    RestoreCursor();
}

// A code chosen in its dialog from a copy of the setting.
void ChangeCode(HWND window, FigureTable& drawing, int property,
                bool (*choose)(HWND, std::int16_t&), std::int16_t CurrentSettings::*setting)
{
    std::int16_t code = Settings().*setting;
    if (!choose(window, code))
        return;
    ShowBusyCursor();
    if (property == ChangeId::kTextJustification)
        drawing.ChangeSelectionJustification(code);
    else
        drawing.ChangeSelectionCode(property, code);
    RestoreCursor();
}

// The properties whose new values come from the settings dialogs; false for the others.
bool ChangeThroughDialog(HWND window, FigureTable& drawing, int property)
{
    switch (property) {
    case ChangeId::kLineColor:
        ChangeColour(window, drawing, property, Command::LineColor, &CurrentSettings::LineColor);
        return true;
    case ChangeId::kPointColor:
        ChangeColour(window, drawing, property, Command::PointColor, &CurrentSettings::PointColor);
        return true;
    case ChangeId::kTextFont:
        ChangeFont(window, drawing);
        return true;
    case ChangeId::kLineType:
        ChangeCode(window, drawing, property, ChooseLineType, &CurrentSettings::LineType);
        return true;
    case ChangeId::kPointType:
        ChangeCode(window, drawing, property, ChoosePointType, &CurrentSettings::PointType);
        return true;
    case ChangeId::kTextJustification:
        ChangeCode(window, drawing, property, ChooseTextJustification, &CurrentSettings::TextJustification);
        return true;
    default:
        return false;
    }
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
    if (ChangeThroughDialog(window, *drawing, property))
        return 0;
    for (const RealChoice& choice : kRealChoices)
        if (choice.id == property)
            ChangeToReal(window, *drawing, choice);
    return 0;
}
