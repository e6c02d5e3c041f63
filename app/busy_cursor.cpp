// The hourglass around long operations (repaint, undo, loading and saving).
#include "app/busy_cursor.h"

#include "platform/window.h"

namespace {

HCURSOR savedCursor = nullptr;

}  // namespace

void ShowBusyCursor()
{
    savedCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ShowCursor(TRUE);
}

void RestoreCursor()
{
    ShowCursor(FALSE);
    SetCursor(savedCursor);
}
