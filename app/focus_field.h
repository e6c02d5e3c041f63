// The focus on an edit field of a dialog, with its whole text selected.
#pragma once

#include "platform/types.h"

// Typing then replaces the value the box opened with instead of adding to it, as when the
// user tabs into the field.
void FocusWholeField(HWND dialog, int fieldId);
