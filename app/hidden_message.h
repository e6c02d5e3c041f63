// The box the Ctrl, Shift, G sequence shows: a short text kept scrambled in the program.
#pragma once

#include "platform/types.h"

constexpr int kHiddenMessageLength = 24;

// Restores the text only for the time the box is up, then wipes it again.
void ShowHiddenMessage(HWND owner);
