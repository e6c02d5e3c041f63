// One group of radio buttons with OK and Cancel.
#include "settings/radio_choice_dialog.h"

#include "platform/dialog.h"
#include "platform/program.h"
#include "platform/window.h"

namespace {

// The dialog that is up: its button range and the button checked so far.
struct RadioChoice {
    int first = 0;
    int last = 0;
    int checked = 0;
    RadioPreview preview = nullptr;
};
// Shared by ChooseRadioButton and the dialog procedure, which is handed no data of its own. There
// is one copy, so a second radio dialog must not be opened while one is up.
RadioChoice choice;

BOOL RADIOCHOICEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CheckRadioButton(dialog, choice.first, choice.last, choice.checked);
        return TRUE;
    case WM_PAINT:
        if (choice.preview)
            choice.preview(dialog, choice.checked);
        return FALSE;   // the dialog validates itself
    case WM_COMMAND: {
        const int id = static_cast<int>(wParam);
        // Tested before OK and Cancel, so a group's range must not include IDOK or IDCANCEL.
        if (id >= choice.first && id <= choice.last) {
            choice.checked = id;
            CheckRadioButton(dialog, choice.first, choice.last, choice.checked);
            if (choice.preview)
                choice.preview(dialog, choice.checked);
            return TRUE;
        }
        if (id == IDOK || id == IDCANCEL) {
            EndDialog(dialog, id);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

bool ChooseRadioButton(HWND owner, const char* templateName, int firstButton, int lastButton,
                       int& checked, RadioPreview preview)
{
    // Must be filled before DialogBox, because WM_INITDIALOG already reads it.
    choice = RadioChoice{firstButton, lastButton, checked, preview};
    if (DialogBox(ProgramInstance(), templateName, owner, RADIOCHOICEDLGPROC) != IDOK)
        return false;
    // Clicks change only the shared copy; copying it back after OK is what lets Cancel leave the
    // caller's value alone.
    checked = choice.checked;
    return true;
}
