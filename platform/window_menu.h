// Inside the window family: menus and the windows they belong to.
#pragma once

#include "platform/window_object.h"

// The window's menu goes with the window.
void DetachWindowMenu(WindowObject& window);

// The state bits (MF_GRAYED, MF_DISABLED, MF_CHECKED) of the item with this command anywhere in
// the menu and its pop-ups; -1 when there is none.
int CommandState(HMENU menu, WORD command);
