// The prompt of a command that waits for a point: what it wants, and the two standard lines
// on how to give a point with the mouse and with the keyboard.
#pragma once

// Sets all three lines and repaints the pane (a command starting).
void ShowPointPrompt(const char* want);
// Replaces only what the command wants next and repaints the pane (a step of the command).
void ShowNextWant(const char* want);
