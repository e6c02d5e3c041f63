// The prompt of a command that waits for a point: what it wants, and the two standard lines
// on how to give a point with the mouse and with the keyboard.
#pragma once

#include "app/shell_services.h"

// ShowPointPrompt, which sets all three lines (a command starting), is declared in the shell
// services.
// Replaces only what the command wants next and repaints the pane (a step of the command).
void ShowNextWant(const char* want);
