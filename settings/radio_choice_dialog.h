// The dialogs that choose one of a group of radio buttons with OK and Cancel (Element Snap,
// the property of Change).
#pragma once

#include "platform/types.h"

// Runs the dialog template with `checked` checked (none when it lies outside first..last); a
// click on a button of the group checks it instead. OK sets `checked` to the button checked
// last (unchanged when none was clicked) and answers true; Cancel answers false and leaves it.
bool ChooseRadioButton(HWND owner, const char* templateName, int firstButton, int lastButton,
                       int& checked);
