// Choosing a colour setting: the colour dialog with sixteen white custom colours, and the white
// question.
#include "settings/color_choice.h"

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "res/qmap_commands.h"
#include "settings/current_settings.h"

namespace {

// Lets the user pick one of three colour settings; the setting is written only after the colour
// dialog is accepted and, for a colour the screen shows as white, this question is answered Yes.
constexpr const char* kWhiteQuestion =
    "The color you selected maps to WHITE and\n will NOT be visible on the white background.\n\nUse it anyway?";

// The pointer leads into the shared settings record, so a write through it changes the setting at
// once; null marks a command without a colour.
COLORREF* SettingColour(WORD command)
{
    switch (command) {
    case Command::LineColor: return &Settings().LineColor;
    case Command::PointColor: return &Settings().PointColor;
    case Command::SelectionColor: return &Settings().SelectionColor;
    default: return nullptr;
    }
}

}  // namespace

bool ConfirmVisibleColour(HWND window, COLORREF colour)
{
    HDC screen = GetDC(window);
    // The device's nearest colour is tested, so a near-white such as RGB(254, 254, 254) also
    // raises the question where the screen maps it to white.
    const COLORREF mapped = GetNearestColor(screen, colour);
    ReleaseDC(window, screen);
    if (mapped != RGB(255, 255, 255))
        return true;
    return MessageBox(window, kWhiteQuestion, "Quillmap", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool ChooseSettingColor(HWND window, WORD command)
{
    COLORREF* field = SettingColour(command);
    if (field == nullptr)
        return false;
    COLORREF custom[16];
    for (COLORREF& colour : custom)
        colour = RGB(255, 255, 255);
    CHOOSECOLOR record;
    record.hwndOwner = window;
    record.rgbResult = *field;
    record.lpCustColors = custom;
    record.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;
    if (!ChooseColor(&record))
        return false;
    if (!ConfirmVisibleColour(window, record.rgbResult))
        return false;
    *field = record.rgbResult;
    return true;
}
