// Keys that reach the frame: the keyboard cursor, then the Ctrl, Shift, G sequence.
#include "app/frame_keys.h"

#include "app/hidden_message.h"
#include "app/keyboard_cursor.h"
#include "platform/window.h"

namespace {

int keySequenceState = 0;

// Ctrl starts the sequence (or breaks it), Shift continues it, G ends it; other keys leave it.
void AdvanceKeySequence(HWND window, WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_CONTROL:
        keySequenceState = keySequenceState == 0 ? 1 : 0;
        break;
    case VK_SHIFT:
        keySequenceState = keySequenceState == 1 ? 2 : 0;
        break;
    case 'G': {
        const bool complete = keySequenceState == 2;
        keySequenceState = 0;
        if (complete)
            ShowHiddenMessage(window);
        break;
    }
    default:
        break;
    }
}

}  // namespace

void HandleFrameKey(HWND window, WPARAM virtualKey)
{
    // A key the keyboard cursor takes (also any key that only brought the pointer back into
    // the window) does not reach the sequence.
    if (!HandleCursorKey(window, virtualKey))
        AdvanceKeySequence(window, virtualKey);
}

int KeySequenceState() { return keySequenceState; }
