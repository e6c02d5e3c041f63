// The Element Snap dialog: choosing the snap mode.
#include "settings/snap_mode_dialog.h"

#include "settings/current_settings.h"
#include "settings/radio_choice_dialog.h"

bool ChooseSnapMode(HWND owner, std::int16_t& mode)
{
    // The modes are the button numbers 101 (none) to 104 (point).
    int checked = mode;
    if (!ChooseRadioButton(owner, kSnapModeDialogName, SnapModeCode::kNone, SnapModeCode::kPoint,
                           checked))
        return false;
    mode = static_cast<std::int16_t>(checked);
    return true;
}
