// The scripted user: a queue of expected modal interactions and the answers to give.
// Linked into tests only. A modal that nobody scripted fails the running test at once, with its
// text, and is dismissed, so a test never hangs.
#pragma once

#include <string>

#include "platform/types.h"

class ScriptedUser {
public:
    ScriptedUser();    // becomes the active scripted user
    ~ScriptedUser();   // fails the test for every expectation that was never met

    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // A message box with exactly this text and caption, and this icon and button set
    // (the MB_ICON* and MB_* type bits of the style); the user presses `answer` (IDYES, IDOK, ...).
    ScriptedUser& ExpectMessageBox(const std::string& text, const std::string& caption, UINT style,
                                   int answer);

    // How many expectations are still waiting.
    int Pending() const;
};
// The dialog and common-dialog expectations are declared below by the dialog family's own work.
