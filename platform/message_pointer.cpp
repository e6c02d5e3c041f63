// Pointer long parameters: a token per pointer for the time of one SendMessage call, as a pointer
// does not fit the 32-bit long parameter.
#include <vector>

#include "platform/window.h"

namespace {

// Tokens carry a marker in the top byte so that a stray integer is rarely taken for one.
constexpr LPARAM kTokenMarker = 0x5A000000;
constexpr LPARAM kTokenIndexMask = 0x00FFFFFF;

std::vector<const void*>& LivePointers()
{
    static std::vector<const void*> pointers;
    return pointers;
}

}  // namespace

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, const void* pointer)
{
    auto& pointers = LivePointers();
    pointers.push_back(pointer);
    const LPARAM token = kTokenMarker | static_cast<LPARAM>(pointers.size());
    const LRESULT result = SendMessage(window, message, wParam, token);
    pointers.pop_back();
    return result;
}

void* MessagePointer(LPARAM lParam)
{
    if ((lParam & ~kTokenIndexMask) != kTokenMarker)
        return nullptr;
    const auto index = static_cast<std::size_t>(lParam & kTokenIndexMask);
    const auto& pointers = LivePointers();
    if (index == 0 || index > pointers.size())
        return nullptr;
    return const_cast<void*>(pointers[index - 1]);
}
