// Draw > Symbol Libraries: choosing a library symbol, loading it into a figure of its name
// once per drawing, and placing inserts of it with a rotation and a scale.
#pragma once

#include <string>

#include "platform/types.h"

// The handler of command 306.
LRESULT InsertSymbol(HWND window, UINT message, WPARAM command, LPARAM lParam);

// The library chooser and then the chosen library's dialog, each opening on the button chosen
// last; true with the symbol's file stem in name (9 characters with the terminator) and its file
// in path: in the program's folder, or the user's symbol folder for the User library.
bool ChooseSymbol(HWND owner, char* name, std::string& path);

// The mode that places the chosen symbol at each point given.
LRESULT InsertPositionMode(HWND window, UINT event, WPARAM wParam, LPARAM lParam);
