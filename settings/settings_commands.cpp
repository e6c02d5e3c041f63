// The Options menu's drawing settings, each through its dialog or the one-value box.
#include "settings/settings_commands.h"

#include "app/shell_services.h"
#include "platform/window.h"
#include "res/qmap_commands.h"
#include "settings/color_choice.h"
#include "settings/current_settings.h"
#include "settings/justification_dialog.h"
#include "settings/line_type_dialog.h"
#include "settings/point_type_dialog.h"
#include "settings/text_font_dialog.h"

// Carries out one settings command per function, leaving the answer in the shared record behind
// Settings(). The handlers return 0 whether the user accepts or cancels. A value with a lower
// limit is first asked into a local copy; the type codes, angles and justification are handed over
// by reference. The TrueType flag is toggled without asking.
LRESULT SettingColorCommand(HWND window, UINT, WPARAM command, LPARAM)
{
    ChooseSettingColor(window, command);
    return 0;
}

LRESULT LineTypeCommand(HWND window, UINT, WPARAM, LPARAM)
{
    ChooseLineType(window, Settings().LineType);
    return 0;
}

LRESULT LineWidthCommand(HWND window, UINT, WPARAM, LPARAM)
{
    // A negative width is ignored without a message; 0 is the thinnest line.
    double width = Settings().LineWidth;
    // The box edits the local copy, so a refused width such as -0.5 never reaches the setting.
    if (InputReal(window, "Enter Line Width:", width) && width >= 0.0)
        Settings().LineWidth = width;
    return 0;
}

LRESULT TrueTypeOnlyCommand(HWND window, UINT, WPARAM, LPARAM)
{
    std::int16_t& flag = Settings().TrueTypeOnly;
    // Any nonzero flag becomes 0, and 0 becomes 1. ChooseTextFont reads it when it next opens, so
    // the current font stays as it is.
    flag = flag ? 0 : 1;
    CheckMenuItem(GetMenu(window), Command::TrueTypeOnly, MF_BYCOMMAND | (flag ? MF_CHECKED : MF_UNCHECKED));
    return 0;
}

LRESULT TextFontCommand(HWND window, UINT, WPARAM, LPARAM)
{
    ChooseTextFont(window);
    return 0;
}

LRESULT TextAngleCommand(HWND window, UINT, WPARAM, LPARAM)
{
    InputReal(window, "Enter Text Angle:", Settings().TextAngle);
    return 0;
}

LRESULT TextOrientationCommand(HWND window, UINT, WPARAM, LPARAM)
{
    InputReal(window, "Enter Text Orientation:", Settings().TextOrientation);
    return 0;
}

LRESULT TextJustificationCommand(HWND window, UINT, WPARAM, LPARAM)
{
    ChooseTextJustification(window, Settings().TextJustification);
    return 0;
}

LRESULT PointTypeCommand(HWND window, UINT, WPARAM, LPARAM)
{
    ChoosePointType(window, Settings().PointType);
    return 0;
}

LRESULT PointSizeCommand(HWND window, UINT, WPARAM, LPARAM)
{
    // Only a size above 0 is taken; anything else is ignored without a message.
    double size = Settings().PointSize;
    // Stricter than the line width: 0 is refused here too.
    if (InputReal(window, "Enter Point Size:", size) && size > 0.0)
        Settings().PointSize = size;
    return 0;
}
