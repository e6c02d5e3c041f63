// The box the Ctrl, Shift, G sequence shows: a short text kept scrambled in the program.
#include "app/hidden_message.h"

#include <array>

#include "platform/dialog.h"

namespace {

constexpr BYTE ScrambleKey(int index) { return static_cast<BYTE>(0x5A + 7 * index); }

template <std::size_t N>
constexpr std::array<BYTE, N - 1> Scramble(const char (&text)[N])
{
    std::array<BYTE, N - 1> bytes{};
    for (std::size_t i = 0; i + 1 < N; ++i)
        bytes[i] = static_cast<BYTE>(static_cast<BYTE>(text[i]) ^ ScrambleKey(static_cast<int>(i)));
    return bytes;
}

// Only the scrambled bytes reach the program file: the plain text is a compile-time value.
constexpr auto kScrambled = Scramble("Quillmap: lines by hand.");
static_assert(kScrambled.size() == kHiddenMessageLength);

}  // namespace

void ShowHiddenMessage(HWND owner)
{
    char text[kHiddenMessageLength + 1];
    for (int i = 0; i < kHiddenMessageLength; ++i)
        text[i] = static_cast<char>(kScrambled[static_cast<std::size_t>(i)] ^ ScrambleKey(i));
    text[kHiddenMessageLength] = '\0';
    MessageBox(owner, text, "", MB_OK | MB_ICONEXCLAMATION);
    volatile char* wipe = text;
    for (int i = 0; i <= kHiddenMessageLength; ++i)
        wipe[i] = '\0';
}
