// The frame's own menu commands: Exit, Undo, Redo, the snap, coordinate and cursor settings, Help and
// About.
#pragma once

#include "platform/types.h"

LRESULT ExitCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT UndoCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
// Re-applies the newest undone group.
LRESULT RedoCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT ElementSnapCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT EnterCoordinatesCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT CursorIncrementCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT HelpCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT AboutCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);

// The About box's dialog procedure: only its OK button closes it (Esc does not).
BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
