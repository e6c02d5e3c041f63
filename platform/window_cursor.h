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

// A paint holds cursor changes back: one made during it reaches the screen once the paint has
// taken 100 ms (seen at a busy tick) or when the paint ends, so the busy cursor of a short paint,
// set and put back within it, never shows (it would flicker). One hold for nested paints.
class PaintCursorHold {
public:
    PaintCursorHold();
    ~PaintCursorHold();
    PaintCursorHold(const PaintCursorHold&) = delete;
    PaintCursorHold& operator=(const PaintCursorHold&) = delete;
};
// Called now and then by long drawing: shows a held change once the paint has taken 100 ms.
void CursorBusyTick();

// The cursor the window's client area shows now (null when hidden or another window has it).
HCURSOR ShownCursor(HWND window);
