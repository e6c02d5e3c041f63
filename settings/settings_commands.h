// The Options menu's drawing settings: colours, line type and width, TrueType fonts only, text
// font, angle, orientation and justification, point type and size.
#pragma once

#include "platform/types.h"

// Line Color, Point Color and Selection Set Color: the command number says which.
LRESULT SettingColorCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT LineTypeCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT LineWidthCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT TrueTypeOnlyCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT TextFontCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT TextAngleCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT TextOrientationCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT TextJustificationCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT PointTypeCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT PointSizeCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
