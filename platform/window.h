// Window family: classes, windows, messages and the queue, painting, geometry, focus, timers,
// menus, accelerators, cursors and icons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/types.h"

// ---- Messages ------------------------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_WININICHANGE = 0x001A;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYFIRST = 0x0100;   // the key messages run from here to WM_KEYLAST
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0108;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_MOUSEFIRST = 0x0200;   // the pointer messages run from here to WM_MOUSELAST
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
// A turn of the mouse wheel over the client area. With 16-bit word parameters the word carries
// only the signed turn (120 per notch, positive away from the user); the long parameter is the
// pointer's client point, packed as in the other pointer messages.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELAST = 0x020A;
constexpr UINT WM_USER = 0x0400;

// ---- Window and class styles ---------------------------------------------------------------
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_OWNDC = 0x0020;
constexpr UINT CS_CLASSDC = 0x0040;
constexpr UINT CS_PARENTDC = 0x0080;

// Position or size left to the system.
constexpr int CW_USEDEFAULT = static_cast<std::int16_t>(0x8000);

// ---- Classes and windows -------------------------------------------------------------------
struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

// The class's atom (non-zero), or 0 when the name is taken or the class is incomplete. Class
// names compare case-insensitively.
WORD RegisterClass(const WNDCLASS* windowClass);

// What WM_CREATE carries: its long parameter is a pointer token (MessagePointer) of this record,
// whose lpCreateParams is the `param` given to CreateWindow.
struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0, cx = 0, y = 0, x = 0;
    DWORD style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
};

// A top-level window (no parent, or WS_POPUP with an owner) with `menu`, or the class menu when
// `menu` is null. Null on failure (unknown class, WM_CREATE answered -1).
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                  void* param = nullptr);
// A child window (WS_CHILD) whose control number is `controlId`.
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, int controlId, HINSTANCE instance,
                  void* param = nullptr);

// The 16-bit number of a window handle, as messages carry a window in a word (WM_COMMAND's
// control, the DDE messages' sender), and back; 0 and null for no window.
WORD WindowHandleNumber(HWND window);
HWND WindowFromHandleNumber(WORD number);

BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
HWND GetParent(HWND window);
int GetDlgCtrlID(HWND window);   // 0 for a top-level window or no window

// The first top-level window of the class (case-insensitive) whose text is `windowName`; a null
// class or name matches any. Null when none does.
HWND FindWindow(const char* className, const char* windowName);

// The window's extra bytes (cbWndExtra of its class), a word at a byte offset. GetWindowWord
// answers 0 and SetWindowWord does nothing (answering 0) when the word lies outside them.
WORD GetWindowWord(HWND window, int offset);
WORD SetWindowWord(HWND window, int offset, WORD value);   // the previous value

// SendMessage and PostMessage to this handle go to every top-level window.
inline const HWND HWND_BROADCAST = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0xFFFF));

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// To HWND_BROADCAST: answers 0.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A long parameter that is a pointer (the text of WM_SETTEXT, the buffer of WM_GETTEXT, a
// control's structure) does not fit 32 bits: this form gives the pointer a token for the time of
// the call, and the window procedure turns the token back with MessagePointer.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, const void* pointer);
void* MessagePointer(LPARAM lParam);   // null when lParam is no live pointer token
inline char* MessageText(LPARAM lParam) { return static_cast<char*>(MessagePointer(lParam)); }

BOOL SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int bufferSize);   // characters copied
int GetWindowTextLength(HWND window);

HWND SetFocus(HWND window);   // the window that had the focus
HWND GetFocus();

// ---- The queue -----------------------------------------------------------------------------
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// 0 for WM_QUIT, -1 when `window` is given but is no window, else non-zero. `window` matches the
// window and its descendants; min and max 0 take every message.
BOOL GetMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* msg);   // posts WM_CHAR for a key that makes characters
LRESULT DispatchMessage(const MSG* msg);

// ---- Painting ------------------------------------------------------------------------------
struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;   // TRUE when the background still needs erasing
    RECT rcPaint;
    BOOL fRestore = FALSE;
    BOOL fIncUpdate = FALSE;
    BYTE rgbReserved[16] = {};
};

// A null rectangle means the whole client area. One WM_PAINT is pending until the window is
// validated, however often it is invalidated.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);   // FALSE when nothing is invalid
void UpdateWindow(HWND window);                            // sends WM_PAINT now if invalid
// Validates the window; when it was invalidated with erasing, sends WM_ERASEBKGND first (its
// word parameter is 0: a handler that erases takes the window's device context with GetDC).
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// ---- Geometry and state --------------------------------------------------------------------
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

BOOL GetClientRect(HWND window, RECT* rect);   // left and top are 0
BOOL GetWindowRect(HWND window, RECT* rect);   // screen pixels
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
// Position relative to the parent's client area for a child, on the screen for a top-level window.
// Sends WM_SIZE (SIZE_RESTORED, packed client width and height) when the client size changes.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL ShowWindow(HWND window, int showCommand);   // whether the window was visible before
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);     // whether the window was disabled before
BOOL IsWindowEnabled(HWND window);

// ---- Timers --------------------------------------------------------------------------------
using TIMERPROC = void (*)(HWND window, UINT message, UINT timerId, DWORD time);

// WM_TIMER (timer id in the word parameter) goes into the queue at each period, unless one for
// this timer is still waiting there. With a procedure, DispatchMessage calls it instead of the
// window's. Answers the timer id (a fresh one for a timer without window), or 0 on failure.
UINT SetTimer(HWND window, UINT timerId, UINT elapseMs, TIMERPROC proc = nullptr);
BOOL KillTimer(HWND window, UINT timerId);   // a waiting WM_TIMER of the timer goes too

// ---- Keyboard and pointer input ------------------------------------------------------------
// Word parameter of pointer messages: which buttons and keys are down.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Virtual keys; letters and digits are their upper-case characters ('A', '0').
constexpr WORD VK_LBUTTON = 0x01;
constexpr WORD VK_RBUTTON = 0x02;
constexpr WORD VK_CANCEL = 0x03;
constexpr WORD VK_MBUTTON = 0x04;
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_CLEAR = 0x0C;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
constexpr WORD VK_MENU = 0x12;
constexpr WORD VK_PAUSE = 0x13;
constexpr WORD VK_CAPITAL = 0x14;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_SELECT = 0x29;
constexpr WORD VK_PRINT = 0x2A;
constexpr WORD VK_SNAPSHOT = 0x2C;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_HELP = 0x2F;
constexpr WORD VK_NUMPAD0 = 0x60;
constexpr WORD VK_MULTIPLY = 0x6A;
constexpr WORD VK_ADD = 0x6B;
constexpr WORD VK_SEPARATOR = 0x6C;
constexpr WORD VK_SUBTRACT = 0x6D;
constexpr WORD VK_DECIMAL = 0x6E;
constexpr WORD VK_DIVIDE = 0x6F;
constexpr WORD VK_F1 = 0x70;   // VK_F1 + n - 1 is Fn, up to F24
constexpr WORD VK_F2 = 0x71;
constexpr WORD VK_F3 = 0x72;
constexpr WORD VK_F4 = 0x73;
constexpr WORD VK_F5 = 0x74;
constexpr WORD VK_F6 = 0x75;
constexpr WORD VK_F7 = 0x76;
constexpr WORD VK_F8 = 0x77;
constexpr WORD VK_F9 = 0x78;
constexpr WORD VK_F10 = 0x79;
constexpr WORD VK_F11 = 0x7A;
constexpr WORD VK_F12 = 0x7B;
constexpr WORD VK_NUMLOCK = 0x90;
constexpr WORD VK_SCROLL = 0x91;

// Negative (top bit set) while the key was down at the last key message taken from the queue.
short GetKeyState(int virtualKey);

// ---- Menus ---------------------------------------------------------------------------------
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

// A menu resource as a table. An item's text may hold '&' before its mnemonic and a tab before
// the shown key name ("&Save\tCtrl+S"); the key itself comes from the accelerator table.
// Flags: MF_GRAYED and MF_CHECKED give the initial state, MF_SEPARATOR a separator (no text, no
// id), MF_POPUP a pop-up whose items are `popup`.
struct MenuItemTemplate;
struct MenuTemplate {
    const MenuItemTemplate* items = nullptr;
    std::size_t count = 0;
};
struct MenuItemTemplate {
    const char* text;
    WORD id;
    UINT flags;
    MenuTemplate popup;
};
template <std::size_t N>
constexpr MenuTemplate MenuItems(const MenuItemTemplate (&items)[N])
{
    return MenuTemplate{items, N};
}

// Registers a program menu under a resource name (case-insensitive); the table must outlive
// every LoadMenu. False when the name is taken.
bool RegisterMenuResource(const char* name, MenuTemplate menu);
HMENU LoadMenu(HINSTANCE instance, const char* name);   // a new menu bar; null for no such name

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL AppendMenu(HMENU menu, UINT flags, WORD id, const char* text);
BOOL AppendMenu(HMENU menu, UINT flags, HMENU popup, const char* text);   // with MF_POPUP
BOOL DestroyMenu(HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);   // -1 for no menu

// The window's system menu (one "Close" item, SC_CLOSE); greying that item makes the close box
// do nothing. TRUE for `revert` drops it and answers null.
constexpr UINT SC_CLOSE = 0xF060;
HMENU GetSystemMenu(HWND window, BOOL revert);

// A window's menu bar. A menu that belongs to a window goes when the window is destroyed.
HMENU GetMenu(HWND window);
BOOL SetMenu(HWND window, HMENU menu);
void DrawMenuBar(HWND window);

// State changes of an item, by command (MF_BYCOMMAND, searched through the pop-ups) or by
// position. Answer the previous state (MF_GRAYED, MF_DISABLED, MF_CHECKED bits), or -1 when the
// item does not exist.
int EnableMenuItem(HMENU menu, UINT item, UINT flags);
int CheckMenuItem(HMENU menu, UINT item, UINT flags);
int GetMenuState(HMENU menu, UINT item, UINT flags);

// WM_INITMENU is sent each time a pop-up of the bar opens and before an accelerator is
// translated; its word parameter is the menu bar's handle number.
WORD MenuHandleNumber(HMENU menu);
HMENU MenuFromHandleNumber(WORD number);

// ---- Accelerators --------------------------------------------------------------------------
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// One key of an accelerator table: with FVIRTKEY `key` is a virtual key and FCONTROL, FSHIFT and
// FALT must match the keys held; without it `key` is a typed character.
struct AcceleratorEntry {
    BYTE flags;
    WORD key;
    WORD command;
};

bool RegisterAcceleratorResource(const char* name, std::span<const AcceleratorEntry> table);
HACCEL LoadAccelerators(HINSTANCE instance, const char* name);   // null for no such name

// For a key of the table: sends WM_INITMENU to `window` first (when it has a menu), then, unless
// the command's menu item is greyed or disabled, sends WM_COMMAND (command, HIWORD 1); the key is
// taken either way (TRUE). FALSE for any other message.
int TranslateAccelerator(HWND window, HACCEL accelerators, const MSG* msg);

// ---- Cursors and icons ---------------------------------------------------------------------
// Names of the system's cursors and icons, for LoadCursor and LoadIcon with a null instance.
inline constexpr const char* IDC_ARROW = "#IDC_ARROW";
inline constexpr const char* IDC_IBEAM = "#IDC_IBEAM";
inline constexpr const char* IDC_WAIT = "#IDC_WAIT";
inline constexpr const char* IDC_CROSS = "#IDC_CROSS";
inline constexpr const char* IDC_UPARROW = "#IDC_UPARROW";
inline constexpr const char* IDC_SIZEALL = "#IDC_SIZEALL";
inline constexpr const char* IDI_APPLICATION = "#IDI_APPLICATION";
inline constexpr const char* IDI_HAND = "#IDI_HAND";
inline constexpr const char* IDI_QUESTION = "#IDI_QUESTION";
inline constexpr const char* IDI_EXCLAMATION = "#IDI_EXCLAMATION";
inline constexpr const char* IDI_ASTERISK = "#IDI_ASTERISK";

// A program cursor: 32 x 32 monochrome, rows top to bottom, 4 bytes a row, the leftmost pixel
// in the top bit. AND 1 and XOR 0 is transparent, AND 0 gives black (XOR 0) or white (XOR 1),
// AND 1 and XOR 1 inverts the screen.
struct CursorResource {
    POINT hotSpot;
    BYTE andMask[128];
    BYTE xorMask[128];
};
bool RegisterCursorResource(const char* name, const CursorResource& cursor);   // kept by reference

// A program icon as rows of characters, one per pixel, each looked up in the palette; a
// character that the palette lacks is transparent. All rows have `width` characters.
struct IconColour {
    char symbol;
    COLORREF colour;
};
struct IconResource {
    int width;
    int height;
    std::span<const IconColour> palette;
    std::span<const char* const> rows;
};
bool RegisterIconResource(const char* name, const IconResource& icon);   // kept by reference

// A system cursor or icon with a null instance (IDC_*, IDI_*), else a registered resource.
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
HICON LoadIcon(HINSTANCE instance, const char* name);

HCURSOR SetCursor(HCURSOR cursor);   // the previous cursor; null hides the pointer
HCURSOR GetCursor();
int ShowCursor(BOOL show);           // the new display count; the pointer shows while it is >= 0
BOOL GetCursorPos(POINT* point);     // screen pixels
BOOL SetCursorPos(int x, int y);

// Class words: the cursor (shown when the pointer next moves over a window of the class) and
// the icon; the values are handle numbers.
constexpr int GCW_HCURSOR = -12;
constexpr int GCW_HICON = -14;
WORD GetClassWord(HWND window, int index);
WORD SetClassWord(HWND window, int index, WORD value);   // the previous value
WORD CursorHandleNumber(HCURSOR cursor);
HCURSOR CursorFromHandleNumber(WORD number);
WORD IconHandleNumber(HICON icon);
HICON IconFromHandleNumber(WORD number);

// ---- Clipboard -----------------------------------------------------------------------------
// The desktop's clipboard. Formats registered by name carry bytes from a global block; CF_BITMAP
// carries a picture that other programs paste. A registered format's number comes from its name
// alone, so every running program gets the same number for the same name.
constexpr UINT CF_BITMAP = 2;
UINT RegisterClipboardFormat(const char* name);   // 0xC000..0xFFFF; 0 for an empty name
// One window at a time has the clipboard open; FALSE while another has it.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();                        // publishes what was set while it was open
BOOL EmptyClipboard();                        // only while open: drops every format
// Only while open. The clipboard takes the block or bitmap (the caller no longer frees or uses
// it) and answers it back; null when the clipboard is not open, the format is unknown or the
// block cannot be read (the caller still owns it then).
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
HBITMAP SetClipboardData(UINT format, HBITMAP bitmap);
// Only while open: a block holding the format's bytes, owned by the clipboard until it is
// closed; null when the clipboard lacks the format.
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
