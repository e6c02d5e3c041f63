// Finding top-level windows by class and text, and the extra words of a window.
#include <cstring>

#include "platform/resource_names.h"
#include "platform/window.h"
#include "platform/window_object.h"

// Searches the live top-level windows, a null argument matching anything, and reads and writes the
// 16-bit words stored in a window's extra bytes. WordAt checks the bounds for both directions.
HWND FindWindow(const char* className, const char* windowName)
{
    const std::string wantedClass = className ? CaseFoldedName(className) : std::string();
    for (HWND window : TopLevelWindows()) {
        if (className && CaseFoldedName(window->windowClass->name.c_str()) != wantedClass)
            continue;
        // Unlike the class name, the text must match in case too.
        if (windowName && window->text != windowName)
            continue;
        return window;
    }
    return nullptr;
}

namespace {

BYTE* WordAt(HWND window, int offset)
{
    WindowObject* w = FindWindowObject(window);
    // Both bytes must fit: with 4 extra bytes, offsets 0 to 2 work and 3 is refused.
    if (!w || offset < 0 || static_cast<std::size_t>(offset) + 2 > w->words.size())
        return nullptr;
    return w->words.data() + offset;
}

}  // namespace

WORD GetWindowWord(HWND window, int offset)
{
    const BYTE* at = WordAt(window, offset);
    return at ? static_cast<WORD>(at[0] | (at[1] << 8)) : 0;
}

WORD SetWindowWord(HWND window, int offset, WORD value)
{
    BYTE* at = WordAt(window, offset);
    // A result of 0 may also be a previous value of zero.
    if (!at)
        return 0;
    const WORD previous = static_cast<WORD>(at[0] | (at[1] << 8));
    // The low byte goes first, so 0x1234 is stored as 0x34, 0x12.
    at[0] = static_cast<BYTE>(value & 0xFF);
    at[1] = static_cast<BYTE>(value >> 8);
    return previous;
}
