// Inside the window family: the pointer moved over a window's client area, where its class
// cursor (if any) takes over.
#pragma once

#include "platform/types.h"

class QCursor;

void ShowClassCursor(HWND window);

// The Qt shape a cursor handle shows; null for no such cursor.
const QCursor* CursorShape(HCURSOR cursor);

// The window goes: the pointer is over no window of ours until it next moves.
void ForgetCursorWindow(HWND window);
