// Inside the window family: Qt input turned into the word and long parameters of key and pointer
// messages, the keyboard state of the last key message, and the pointer position the layer keeps.
#pragma once

#include <string>

#include <QPoint>
#include <Qt>

#include "platform/types.h"

class QKeyEvent;

// The virtual key of a Qt key event; 0 when the key has none.
WORD VirtualKeyOf(const QKeyEvent& event);
// The Qt key of a virtual key (the unshifted one); 0 when there is none.
int QtKeyOf(WORD virtualKey);

// Long parameter of WM_KEYDOWN/WM_KEYUP for the event: repeat count 1, bit 24 for the extended
// keys, bit 25 Ctrl and bit 26 Shift down (our use of two bits Windows leaves unused), bit 29 Alt,
// bit 30 auto-repeat, bit 31 release. Bits 16-23 name the characters the key typed, which
// TranslateMessage turns into WM_CHAR.
LPARAM KeyMessageParam(const QKeyEvent& event, WORD virtualKey, bool release);
std::u16string KeyMessageText(WORD virtualKey, LPARAM lParam);

// The key state that GetKeyState reports: from the last key message taken from the queue.
void NoteKeyMessageTaken(UINT message, WPARAM wParam, LPARAM lParam);

WPARAM PointerKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// The pointer position in screen pixels; real pointer moves and SetCursorPos set it.
void NotePointerPosition(QPoint screen);
