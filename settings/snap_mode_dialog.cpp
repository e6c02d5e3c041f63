// The Element Snap dialog: choosing the snap mode.
#include "settings/snap_mode_dialog.h"

#include "platform/dialog.h"
#include "platform/program.h"
#include "platform/window.h"
#include "settings/current_settings.h"

namespace {

// The modes are the button numbers 101 (none) to 104 (point).
std::int16_t checkedMode = SnapModeCode::kNone;

BOOL SNAPMODEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CheckRadioButton(dialog, SnapModeCode::kNone, SnapModeCode::kPoint, checkedMode);
        return TRUE;
    case WM_COMMAND:
        if (wParam >= SnapModeCode::kNone && wParam <= SnapModeCode::kPoint) {
            checkedMode = static_cast<std::int16_t>(wParam);
            CheckRadioButton(dialog, SnapModeCode::kNone, SnapModeCode::kPoint, checkedMode);
            return TRUE;
        }
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(dialog, wParam);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

bool ChooseSnapMode(HWND owner, std::int16_t& mode)
{
    checkedMode = mode;
    if (DialogBox(ProgramInstance(), kSnapModeDialogName, owner, SNAPMODEDLGPROC) != IDOK)
        return false;
    mode = checkedMode;
    return true;
}
