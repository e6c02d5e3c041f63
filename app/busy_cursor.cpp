// The hourglass around long operations: ShowBusyCursor and RestoreCursor of the shell services.
#include "app/shell_services.h"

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
