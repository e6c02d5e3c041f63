// Inside the platform layer: windows that wrap Qt widgets (dialogs, controls, panes), shared by
// the window family (which owns the window objects) and the dialog family (which makes controls).
#pragma once

#include <vector>

#include "platform/types.h"
#include "platform/window.h"   // WindowHandleNumber

class QWidget;

// Builds the widget of a new window of a widget class. `self` is already a valid handle; the
// factory may call CreateSurfaceWidget for a window the program draws into itself.
using WidgetFactory = QWidget* (*)(HWND self, QWidget* parent, DWORD style, const char* text);

// A window class whose windows are made by `factory` and whose messages go to `proc`
// (WM_SETTEXT, WM_GETTEXT and the control messages are the class's to handle). Names compare
// case-insensitively, as class names do. False when the name is taken.
bool RegisterWidgetClass(const char* className, WNDPROC proc, WidgetFactory factory);

// A widget that shows the window's backing image (WindowSurface) and turns Qt input on it into
// the window's messages; it is what a top-level window's client area is made of.
QWidget* CreateSurfaceWidget(HWND self, QWidget* parent);

QWidget* WindowWidget(HWND window);             // null for no such window
HWND WindowFromWidget(const QWidget* widget);   // null when the widget is no window's
// The window a widget belongs to: its own, else the nearest one above it.
HWND WindowOfWidget(const QWidget* widget);

// A word of the creating family's own for each window (dialogs keep their procedure here).
void SetWindowExtra(HWND window, void* extra);
void* WindowExtra(HWND window);

// The window's child windows in creation order (empty for no window).
const std::vector<HWND>& ChildWindows(HWND window);
