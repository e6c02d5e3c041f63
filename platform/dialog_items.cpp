// Access to a dialog's controls by id: text, numbers, check states, and dialog units.
#include <QString>
#include <cstring>

#include "platform/dialog.h"
#include "platform/dialog_controls.h"
#include "platform/dialog_manager.h"
#include "platform/widget_window.h"
#include "platform/window.h"

// Finds a dialog's control by searching its child windows for the id, then passes text, numbers or
// check states on to it as window text or messages. Nothing is cached, so each call searches
// again, and with duplicate ids the first child found wins. An id without a control gives null, 0
// or FALSE, or does nothing. MapDialogRect alone needs no control: it scales by the base units in
// the dialog's state.
HWND GetDlgItem(HWND dialog, int id)
{
    for (HWND child : ChildWindows(dialog))
        if (GetDlgCtrlID(child) == id)
            return child;
    return nullptr;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowText(control, text) : FALSE;
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize)
{
    if (buffer == nullptr || bufferSize <= 0)
        return 0;
    // Cleared before the lookup, so the caller gets an empty string when the control is missing.
    buffer[0] = '\0';
    HWND control = GetDlgItem(dialog, id);
    return control ? GetWindowText(control, buffer, bufferSize) : 0;
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // Signed values keep their low 16 bits: 65535 is shown as -1.
    const long number = isSigned ? static_cast<std::int16_t>(value) : static_cast<long>(value);
    SetDlgItemText(dialog, id, std::to_string(number).c_str());
}

// A result of 0 may be a real zero or a failure; only the translated flag tells them apart.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    if (translated)
        *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr)
        return 0;
    char buffer[32];
    GetWindowText(control, buffer, sizeof buffer);
    bool ok = false;
    const QString text = QString::fromLatin1(buffer).trimmed();
    const long number = text.toLong(&ok);
    // The 16-bit range follows the sign: 40000 passes unsigned but fails signed.
    const bool inRange = isSigned ? number >= -32768 && number <= 32767 : number >= 0 && number <= 65535;
    if (!ok || !inRange)
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(number);
}

void CheckDlgButton(HWND dialog, int id, UINT check)
{
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(dialog, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

void MapDialogRect(HWND dialog, RECT* rect)
{
    const DialogState* state = DialogStateOf(dialog);
    if (state == nullptr || rect == nullptr)
        return;
    // Edges are converted separately, so rounding can change a width: with baseWidth 7, edges 1
    // and 3 become 2 and 5, while a width of 2 alone gives 4.
    rect->left = DialogUnitsX(*state, rect->left);
    rect->right = DialogUnitsX(*state, rect->right);
    rect->top = DialogUnitsY(*state, rect->top);
    rect->bottom = DialogUnitsY(*state, rect->bottom);
}
