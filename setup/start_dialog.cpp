// The start and insert-disk dialogs: the source folder, on the first disk the destination and
// the document button, on later disks the disk number.
#include "setup/start_dialog.h"

#include <cstdio>

#include "platform/dialog.h"
#include "platform/kernel.h"
#include "platform/window.h"
#include "setup/install_flow.h"
#include "setup/install_state.h"
#include "setup/setup_script.h"
#include "setup/setup_texts.h"

namespace {

// Runs two dialogs with one procedure, told apart by DiskIndex: 0 is the start dialog, anything
// else the insert-disk dialog. InitDialog points the shared script path at the current folder and
// fills the fields; the buttons then call AcceptDisk, end the dialog or run the document command
// stored during initialisation.
constexpr int kPromptText = 101;
constexpr int kDocumentButton = 102;
constexpr int kSourceField = 108;
constexpr int kDestinationField = 110;

void InitDialog(HWND dialog)
{
    InstallState& state = Install();
    char folder[kPathSize] = {};
    _getcwd(folder, sizeof folder);
    SetDlgItemText(dialog, kSourceField, folder);
    // This must come before the ScriptText calls below, which read from the path set here.
    state.ScriptPath = ScriptPathFor(folder);
    if (state.DiskIndex == 0) {
        SetDlgItemText(dialog, kDestinationField,
                       ScriptText("destination", "destination", "c:\\program", 84).c_str());
        Handles().documentCommand = ScriptText("Title", "doccmd", "", 79);
        if (Handles().documentCommand.empty()) {
            HWND button = GetDlgItem(dialog, kDocumentButton);
            EnableWindow(button, FALSE);
            ShowWindow(button, SW_HIDE);
        }
    } else {
        char prompt[64];
        // DiskIndex counts from 0, so index 1 asks for disk 2.
        std::snprintf(prompt, sizeof prompt, kInsertDisk, state.DiskIndex + 1);
        SetDlgItemText(dialog, kPromptText, prompt);
    }
}

}  // namespace

BOOL STARTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: AcceptDisk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kDocumentButton:
            if (!Handles().documentCommand.empty())
                RunCommand(dialog, Handles().documentCommand, ScriptInt("Title", "docmax", 0) != 0);
            return TRUE;
        default: return FALSE;
        }
    case WM_CLOSE:
        // Closing takes the same route as the Cancel button, so the dialog ends with IDCANCEL
        // either way.
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    default:
        return FALSE;
    }
}
