// Inside the platform layer: the pixels of windows the program paints itself, shared by the
// window family (which owns them) and the graphics family (which draws into them).
#pragma once

#include "platform/types.h"

class QImage;

// The window's backing image (its client area's pixels), or null when the window has none
// (no such window, a native control). Fetch it for every drawing call: a resize replaces it.
QImage* WindowSurface(HWND window);

// Drawing into the surface changed it: show it at once (without a paint message).
void WindowSurfaceChanged(HWND window);

// True when the window's class has the CS_OWNDC style: one persistent device context.
bool WindowHasOwnDC(HWND window);

// Called for every window that is being destroyed, before its surface goes (the graphics family
// registers one to forget the window's device contexts).
using WindowGoneHandler = void (*)(HWND window);
void AddWindowGoneHandler(WindowGoneHandler handler);

