// Test harness, window family: user input through the same Qt path that real input takes, the
// queue pumped dry, and a window's pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

enum class PointerButton { Left, Right, Middle };

// Keys held with a synthesized key or click (combine with |).
enum KeyModifiers : unsigned { NoKeys = 0, ShiftKey = 1, ControlKey = 2, AltKey = 4 };

// Pointer input on the window's client area, at client pixels.
void UserMovesPointer(HWND window, POINT at);
// The pointer goes to a screen point outside every client area (a menu bar, another program's
// window): no window of ours hears of it.
void UserMovesPointerAway(POINT screen);
void UserClicks(HWND window, POINT at, PointerButton button = PointerButton::Left,
                unsigned modifiers = NoKeys);
// A turn of the wheel by whole notches (positive away from the user) over a client point.
void UserTurnsWheel(HWND window, POINT at, int notches);
// Presses the button at one client point, moves the pointer with it held to the other in a few
// steps, and releases it there.
void UserDrags(HWND window, POINT from, POINT to, PointerButton button);

// A key press and release on the window's client area. Held modifiers are pressed first and
// released last, as a user's fingers do. Letters and digits are their virtual keys ('A', '7').
void UserPressesKey(HWND window, WORD virtualKey, unsigned modifiers = NoKeys);
// The same on whatever has the keyboard focus (a dialog's control, say), else the active window.
void UserPressesKeyOnFocus(WORD virtualKey, unsigned modifiers = NoKeys);
// A key that the keyboard layout makes type this text (UTF-8), as AltGr combinations do.
void UserPressesKeyTyping(HWND window, WORD virtualKey, const std::string& text);

// The window manager's actions: resizing the frame to an outer size, minimising, restoring and
// the close box.
void UserResizes(HWND window, int width, int height);
void UserMinimizes(HWND window);
void UserRestores(HWND window);
void UserCloses(HWND window);

// Opens the pop-up that holds the command in the window's menu bar and chooses it. False when
// the window's menu has no such item or it is greyed.
bool UserChoosesMenuItem(HWND window, WORD command);

// Takes and dispatches messages (with TranslateMessage) until nothing is posted and no window
// is invalid; answers how many were dispatched. Stops after `limit` so a window that never
// validates cannot hang a test.
int PumpMessages(int limit = 10000);

// A copy of the window's surface: 0x00BBGGRR colours, rows top to bottom.
struct WindowPixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
WindowPixels ReadWindowPixels(HWND window);   // empty for a window without a surface
// Sets one pixel of the surface directly, as a drawing would (for tests of what a resize keeps).
void SetWindowPixel(HWND window, int x, int y, COLORREF colour);
// The cursor the window's client area shows on the screen now (null: hidden, or not this window's).
HCURSOR CursorShownIn(HWND window);
// What a program cursor shows, row by row: '#' black, 'o' white, '.' the screen under it.
std::vector<std::string> CursorPicture(HCURSOR cursor);
// The title the window's frame shows.
std::string WindowTitle(HWND window);

// Lets Qt run (timers, input) for this long without taking anything from the queue.
void LetTimePass(int milliseconds);
