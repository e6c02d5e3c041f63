// Inside the window family: the records behind window and class handles, and the lookups that
// every part of the family shares.
#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include "platform/types.h"
#include "platform/widget_window.h"

class QMenuBar;
class QWidget;

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;
    WidgetFactory factory = nullptr;   // null: the window is a surface the program paints
    int extraBytes = 0;                // cbWndExtra
};

struct WindowObject {
    WORD number = 0;
    WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    HWND parent = nullptr;
    std::vector<HWND> children;   // in creation order
    std::vector<HWND> owned;      // top-level windows this one owns; they go with it
    int controlId = 0;
    HINSTANCE instance = nullptr;
    std::string text;
    void* extra = nullptr;
    std::vector<BYTE> words;      // the class's window extra bytes (GetWindowWord)
    bool otherTask = false;       // belongs to a task of the system's own (see other_task.h)

    QWidget* widget = nullptr;    // the outermost widget: the frame of a top-level window
    QWidget* client = nullptr;    // the client area; child windows' widgets live in it
    QMenuBar* menuBar = nullptr;
    HMENU menu = nullptr;
    HMENU systemMenu = nullptr;   // made by the first GetSystemMenu

    bool hasSurface = false;
    QImage surface;
    SIZE reportedSize{-1, -1};    // the client size last told through WM_SIZE
    bool resizing = false;        // MoveWindow is resizing: it reports the size itself

    bool invalid = false;         // needs WM_PAINT
    bool erase = false;
    QRect updateRect;
    bool minimized = false;
    bool destroying = false;
};

// The record of a live window, or null (no window, destroyed, never was).
WindowObject* FindWindowObject(HWND window);

// The client size changed to `size`: the surface follows (old pixels kept, new area white) and,
// when it differs from what the program was last told, WM_SIZE goes out, sent or posted.
enum class SizeReport { Send, Post };
void ClientSizeChanged(WindowObject& window, SizeReport report, WPARAM kind = 0);

// Every live top-level window, by handle number.
std::vector<HWND> TopLevelWindows();

// The window and all its descendants, parents before children.
std::vector<HWND> WindowTree(HWND window);

// True when `window` is `ancestor` or lies under it.
bool IsSelfOrDescendant(HWND window, HWND ancestor);

// Invalidation bookkeeping used by the queue (WM_PAINT comes when nothing is posted).
HWND FirstWindowToPaint(HWND filter);
void ForgetPaint(HWND window);

// Queue clean-up for a window that goes away.
void RemoveQueuedMessages(HWND window);
void KillWindowTimers(HWND window);
void ForgetWindowFocus(HWND window);

// Painted windows: the surface widget of a window goes with it; the class brush erases it.
void ForgetSurfaceWidget(WindowObject& window);
bool EraseWithClassBrush(WindowObject& window);
// The class icon becomes the window's icon.
void ApplyClassIcon(WindowObject& window);

// Milliseconds since the layer started, the time stamp of queued messages.
DWORD MessageTime();
// The pointer position in screen pixels as the layer keeps it.
POINT PointerPosition();
