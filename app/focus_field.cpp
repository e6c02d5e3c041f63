// The focus on an edit field of a dialog, with its whole text selected.
#include "app/focus_field.h"

#include "platform/dialog.h"
#include "platform/window.h"

void FocusWholeField(HWND dialog, int fieldId)
{
    HWND field = GetDlgItem(dialog, fieldId);
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, -1));
}
