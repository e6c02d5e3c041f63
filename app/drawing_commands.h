// The Draw menu's element commands (300 Line to 304 Text) and their interaction modes. Each
// command sets the prompt, installs its mode and answers 0; the mode stays active after every
// element it makes, until End, another command or a resize ends it.
#pragma once

#include "platform/types.h"

LRESULT LineCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT ArcCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT CircleCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT PointCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT TextCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);

// The modes (ModeHandler form): 0 when the interaction has ended, 1 to go on.
LRESULT LineMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
LRESULT ArcMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
LRESULT CircleMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
LRESULT PointMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
LRESULT TextMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
