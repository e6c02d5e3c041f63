// The clipboard side of Cut, Copy, Paste and Copy Bitmap: the block made or read by
// file/clipboard_block, held only as long as the clipboard must be open.
#include "app/clipboard_exchange.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "file/clipboard_block.h"
#include "geom/view.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/window.h"

namespace {

// Moves drawings and window pictures between the program and the system clipboard. Drawings travel
// as one global memory block under a registered format, pictures as a standard bitmap. A copy is
// written in full before the clipboard is opened, and a paste is read from a private duplicate
// after it is closed. Whatever the clipboard accepts belongs to it from then on; a handle it did
// not take is freed here.
constexpr char kFormatName[] = "QMAP Vector Graphics";

// Registering the same name gives the same number in every program of the session. The number is
// fetched once; 0 means the registration failed, which the callers test for.
UINT VectorClipFormat()
{
    static const UINT format = RegisterClipboardFormat(kFormatName);
    return format;
}

// A private copy of the clipboard's drawing, taken while the clipboard is open.
HGLOBAL CopyClipboardDrawing(HWND window)
{
    if (!VectorClipFormat() || !OpenClipboard(window))
        return nullptr;
    HGLOBAL copy = nullptr;
    // This handle stays the clipboard's property: it is locked and read but not freed, and is not
    // used after CloseClipboard.
    HGLOBAL data = GetClipboardData(VectorClipFormat());
    const DWORD size = data ? GlobalSize(data) : 0;
    if (size > 0 && (copy = GlobalAlloc(GHND, size))) {
        const void* from = GlobalLock(data);
        void* to = GlobalLock(copy);
        if (from && to)
            std::memcpy(to, from, size);
        if (from)
            GlobalUnlock(data);
        if (to)
            GlobalUnlock(copy);
        if (!from || !to) {
            GlobalFree(copy);
            copy = nullptr;
        }
    }
    CloseClipboard();
    return copy;
}

}  // namespace

int CopySelectionToClipboard(HWND window, FigureTable& table, double referenceX, double referenceY)
{
    ClipboardCopy copy;
    if (!VectorClipFormat() || !PrepareClipboardBlock(table, copy))
        return 0;
    HGLOBAL block = GlobalAlloc(GHND, copy.size);
    if (!block)
        return 0;
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    if (!bytes) {
        GlobalFree(block);
        return 0;
    }
    const int written = WriteClipboardBlock(table, copy, referenceX, referenceY, bytes);
    GlobalUnlock(block);
    bool placed = false;
    // A block that could not be written stops here, before EmptyClipboard, so the earlier
    // clipboard contents survive.
    if (written && OpenClipboard(window)) {
        placed = EmptyClipboard() && SetClipboardData(VectorClipFormat(), block);
        CloseClipboard();
    }
    if (!placed)
        GlobalFree(block);
    return placed ? 1 : 0;
}

int PasteFromClipboard(HWND window, FigureTable& table, double x, double y)
{
    HGLOBAL copy = CopyClipboardDrawing(window);
    if (!copy)
        return 0;
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(copy));
    // The length passed is the size of the allocation, which may be rounded up beyond the bytes
    // originally asked for.
    const int read = bytes ? ReadClipboardBlock(table, bytes, GlobalSize(copy), x, y) : 0;
    if (bytes)
        GlobalUnlock(copy);
    GlobalFree(copy);
    return read;
}

int ClipboardHasDrawing()
{
    return VectorClipFormat() && IsClipboardFormatAvailable(VectorClipFormat()) ? 1 : 0;
}

int CopyWindowBitmap(HWND window, const WorldPoint& corner1, const WorldPoint& corner2)
{
    // The first corner is the top left: the smaller x and the larger y.
    double left = std::min(corner1.GetX(), corner2.GetX());
    // World y grows upward, so the larger y is the top: corners (1, 2) and (5, 8) give left 1, top
    // 8, right 5, bottom 2.
    double top = std::max(corner1.GetY(), corner2.GetY());
    double right = std::max(corner1.GetX(), corner2.GetX());
    double bottom = std::min(corner1.GetY(), corner2.GetY());
    HDC dc = GetDC(window);
    WorldToLogical(left, top);
    WorldToLogical(right, bottom);
    const int x1 = static_cast<int>(left);
    const int y1 = static_cast<int>(top);
    // Both edges are cut to whole units before subtracting: 10.7 and 50.2 become 10 and 50, a
    // width of 40.
    const int width = std::abs(static_cast<int>(right) - x1);
    const int height = std::abs(static_cast<int>(bottom) - y1);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, width, height) : nullptr;
    if (bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        StretchBlt(memory, 0, 0, width, height, dc, x1, y1, width, height, SRCCOPY);
        SelectObject(memory, previous);   // the clipboard takes a bitmap no context holds
        const bool placed = OpenClipboard(window) && EmptyClipboard() &&
                            SetClipboardData(CF_BITMAP, bitmap);
        CloseClipboard();
        if (!placed)
            DeleteObject(bitmap);
    }
    if (memory)
        DeleteDC(memory);
    ReleaseDC(window, dc);
    return 1;
}
