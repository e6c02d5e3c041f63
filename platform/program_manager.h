// The Program Manager of this system: a task of the platform's own whose window (class
// "PROGMAN") answers the DDE conversation on application and topic "PROGMAN" and carries out its
// group commands in the desktop's application menu (see desktop_menu.h). WinExec("PROGMAN")
// starts it.
#pragma once

// Starts it unless it runs already; false when its window cannot be made.
bool StartProgramManager();
