// The dialog procedure of the start dialog "StartDlg" and of the insert-disk dialog "DISK".
#pragma once

#include "platform/types.h"

BOOL STARTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
