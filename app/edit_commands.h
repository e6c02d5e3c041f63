// The Edit menu's commands on the selection: Select, Delete, Rotate, Scale, Change, List and
// Clear Selection. Select, Rotate and Scale take points as interaction modes; the others act
// at once. Each command answers 0.
#pragma once

#include "platform/types.h"

LRESULT SelectCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT DeleteCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT RotateCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT ScaleCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT ChangeCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT ListCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT ClearSelectionCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);

// The modes (ModeHandler form): 0 when the interaction has ended, 1 to go on. Select ends
// after one window; Rotate and Scale stay, each further centre editing the selection again.
LRESULT SelectMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
LRESULT RotateMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
LRESULT ScaleMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
