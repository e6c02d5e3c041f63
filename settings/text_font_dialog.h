// The text font setting through the font dialog: colour, height and font record together.
#pragma once

#include "platform/types.h"

// On OK (and a colour that maps to white confirmed) sets TextColor, TextHeight (inches, from the
// point size), TextFont (a FONT record, added when no equal one exists; -1 when none can be
// made) and FontCount, and answers true; otherwise answers false with nothing changed.
bool ChooseTextFont(HWND window);
