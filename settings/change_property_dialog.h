// The property list of Edit > Change: which property of the selected elements to change.
#pragma once

#include "platform/types.h"

inline constexpr const char* kChangePropertyDialogName = "EditTypeDlg";

// The buttons are the change ids (101 line colour to 110 point size). Opens with `property`
// checked, none when it is no change id; OK sets it to the button clicked last (unchanged when
// none was clicked) and answers true; Cancel answers false and leaves it.
bool ChooseChangeProperty(HWND owner, int& property);
