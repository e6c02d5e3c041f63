// Choosing a colour for a setting through the colour dialog, and the question asked of a colour
// that would not show on the white drawing area.
#pragma once

#include "platform/types.h"

// Asks whether to use a colour that maps to white on the window's screen; true when it does not
// map to white, or when the user answers Yes.
bool ConfirmVisibleColour(HWND window, COLORREF colour);

// The colour dialog on LineColor (command 500), PointColor (508) or SelectionColor (513): on OK,
// and once a colour that maps to white is confirmed, stores the chosen colour and answers true;
// otherwise answers false with nothing changed.
bool ChooseSettingColor(HWND window, WORD command);
