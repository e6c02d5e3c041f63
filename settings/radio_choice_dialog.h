// The dialogs that choose one of a group of radio buttons with OK and Cancel (Element Snap,
// the property of Change, the symbol libraries, and the line and point types with a preview).
#pragma once

#include "platform/types.h"

// Runs the dialog template with `checked` checked (none when it lies outside first..last); a
// click on a button of the group checks it instead. OK sets `checked` to the button checked
// last (unchanged when none was clicked) and answers true; Cancel answers false and leaves it.
// A preview, when given, is painted with the dialog and again after every click, for the button
// checked then.
using RadioPreview = void (*)(HWND dialog, int checked);
bool ChooseRadioButton(HWND owner, const char* templateName, int firstButton, int lastButton,
                       int& checked, RadioPreview preview = nullptr);
