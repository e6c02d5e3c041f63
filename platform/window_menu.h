// Inside the window family: menus and the windows they belong to.
#pragma once

#include "platform/window_object.h"

// The window's menu and its system menu go with the window.
void DetachWindowMenu(WindowObject& window);

// The state bits (MF_GRAYED, MF_DISABLED, MF_CHECKED) of the item with this command anywhere in
// the menu and its pop-ups; -1 when there is none.
int CommandState(HMENU menu, WORD command);

class QAction;
class QMenu;
// The Qt action of the command's item and the top pop-up of the bar that holds it (tests open
// it as a user does); null when the menu has no such item.
QAction* CommandAction(HMENU menu, WORD command, QMenu** topPopup);

// False while the Close item of the window's system menu is grey: the close box does nothing.
bool CloseAllowed(HWND window);
