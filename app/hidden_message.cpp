// The box the Ctrl, Shift, G sequence shows: a short text kept scrambled in the program.
#include "app/hidden_message.h"

#include "platform/dialog.h"

namespace {

constexpr BYTE ScrambleKey(int index) { return static_cast<BYTE>(0x5A + 7 * index); }

// Each character XOR its key; the plain text appears only while the box is up.
constexpr BYTE kScrambled[kHiddenMessageLength] = {
    0x0B, 0x14, 0x01, 0x03, 0x1A, 0x10, 0xE5, 0xFB, 0xA8, 0xB9, 0xCC, 0xCE,
    0xC0, 0xD0, 0xCF, 0xE3, 0xA8, 0xA8, 0xF8, 0xB7, 0x87, 0x83, 0x90, 0xD5,
};

}  // namespace

void ShowHiddenMessage(HWND owner)
{
    char text[kHiddenMessageLength + 1];
    for (int i = 0; i < kHiddenMessageLength; ++i)
        text[i] = static_cast<char>(kScrambled[i] ^ ScrambleKey(i));
    text[kHiddenMessageLength] = '\0';
    MessageBox(owner, text, "", MB_OK | MB_ICONEXCLAMATION);
    volatile char* wipe = text;
    for (int i = 0; i <= kHiddenMessageLength; ++i)
        wipe[i] = '\0';
}
