// Edit > Cut, Copy, Paste and Copy Bitmap: the selection through the clipboard, relative to a
// reference point the user picks, and a picked rectangle of the window as a picture.
#pragma once

#include "platform/types.h"

LRESULT CutCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT CopyCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT PasteCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT CopyBitmapCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);

// The modes: Cut and Copy end after one reference point, Copy Bitmap after one rectangle;
// Paste stays, each further point pasting another copy, until End or a failure.
LRESULT CutMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
LRESULT CopyMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
LRESULT PasteMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
LRESULT CopyBitmapMode(HWND window, UINT event, WPARAM wParam, LPARAM packedPoint);
