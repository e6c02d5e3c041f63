// Base types of the platform layer: integer widths, handles, points, rectangles, colours, messages.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint16_t;   // 16-bit, as the programs were written for
using BOOL = int;
using WPARAM = std::uint16_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;
using COLORREF = std::uint32_t;

// BOOL is a plain int and may carry other values, such as the -1 of GetMessage, so comparing with
// TRUE is not the same as testing for non-zero.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Handles are typed opaque pointers; null means none or failure.
struct InstanceObject;
struct WindowObject;
struct MenuObject;
struct AcceleratorObject;
struct CursorObject;
struct IconObject;
struct DeviceContext;
// The object types are only declared here, with no inheritance visible, so from this header alone
// an HPEN or HFONT does not convert implicitly to HGDIOBJ.
struct GdiObject;
struct PenObject;
struct BrushObject;
struct FontObject;
struct BitmapObject;
struct GlobalBlock;

using HINSTANCE = InstanceObject*;
using HWND = WindowObject*;
using HMENU = MenuObject*;
using HACCEL = AcceleratorObject*;
using HCURSOR = CursorObject*;
using HICON = IconObject*;
using HDC = DeviceContext*;
using HGDIOBJ = GdiObject*;
using HPEN = PenObject*;
using HBRUSH = BrushObject*;
using HFONT = FontObject*;
using HBITMAP = BitmapObject*;
using HGLOBAL = GlobalBlock*;
using HFILE = int;              // -1 (HFILE_ERROR) on failure
constexpr HFILE HFILE_ERROR = -1;

struct POINT {
    int x = 0;
    int y = 0;
};

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct SIZE {
    int cx = 0;
    int cy = 0;
};

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    // Just 16 bits wide: a pointer does not fit, and a window travels here as its number from
    // WindowHandleNumber.
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr LPARAM MAKELONG(WORD low, WORD high)
{
    // The high half is widened to unsigned before the shift, since a WORD would promote to signed
    // int. Low 5 and high 20 give 0x00140005; a high half of 0x8000 or more makes the result
    // negative.
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
// Each coordinate keeps only its low 16 bits. -1 is stored as 0xFFFF and reads back as -1 through
// GET_X_LPARAM, but 40000 comes back as -25536, so coordinates must stay within -32768..32767.
constexpr LPARAM MAKELPARAM(int x, int y) { return MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)); }
// A packed point's halves are signed 16-bit client coordinates.
constexpr int GET_X_LPARAM(LPARAM v) { return static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(v))); }
constexpr int GET_Y_LPARAM(LPARAM v) { return static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(v))); }

constexpr COLORREF RGB(int r, int g, int b)
{
    // Red takes the lowest byte: RGB(255, 128, 0) is 0x000080FF. The masks stop a component from
    // spilling into its neighbour, but they wrap instead of clamping, so 256 becomes 0.
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return c & 0xFF; }
constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

// The 50-byte font description kept in drawing files and on the clipboard.
#pragma pack(push, 1)
struct LOGFONT {
    std::int16_t lfHeight = 0;
    std::int16_t lfWidth = 0;
    std::int16_t lfEscapement = 0;
    std::int16_t lfOrientation = 0;
    std::int16_t lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};
#pragma pack(pop)
// Five 16-bit fields, eight bytes and the 32-character name make 10 + 8 + 32 = 50. A new or
// widened field stops the build here instead of silently changing the stored layout; reordering
// fields would pass unnoticed.
static_assert(sizeof(LOGFONT) == 50, "LOGFONT keeps its 16-bit form");
