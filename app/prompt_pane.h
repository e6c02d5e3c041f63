// The prompt pane along the bottom of the frame: three lines of guidance for the running command.
#pragma once

#include "app/shell_services.h"
#include "platform/types.h"

constexpr int PromptLineCount = 3;
constexpr int PromptLineLength = 80;   // characters kept of each line

// Lines 2 and 3 of every command that waits for a point.
constexpr const char* PromptMouseLine =
    "MOUSE: position cursor, press left button. Right button for manual entry.";
constexpr const char* PromptKeyboardLine =
    "KEYBOARD: position with arrow keys, press Enter. F2 for manual entry.";

// Creates the pane as a child of the frame (start-up, after the status pane).
BOOL CreatePromptPane(HWND frame, HINSTANCE instance);
HWND PromptPane();

// Places the pane across the bottom of a client area of width × height; answers its height.
int LayoutPromptPane(int width, int height);

// Copies at most 80 characters of text into line n (1 to 3); does not repaint.
void SetPromptLine(int n, const char* text);
const char* PromptLine(int n);

void DrawPromptPane();
// ClearPrompt: in the shell services.
