// The prompt pane along the bottom of the frame: three lines of guidance for the running command.
#include "app/prompt_pane.h"

#include <cstring>

#include "app/pane_window.h"
#include "app/panes.h"

namespace {

PaneWindow promptPane;
// The additional character in each row holds the terminator of a full line.
char promptLines[PromptLineCount][PromptLineLength + 1] = {};

}  // namespace

BOOL CreatePromptPane(HWND frame, HINSTANCE instance) { return promptPane.Create(frame, instance); }

HWND PromptPane() { return promptPane.window; }

int LayoutPromptPane(int width, int height)
{
    // The temporary canvas serves only to measure the font and releases its context at the end of
    // this statement. A character height of 16 gives 3 × 16 = 48; a missing pane gives 0.
    const int paneHeight = PromptLineCount * PaneCanvas(promptPane.window).charHeight();
    promptPane.Place(0, height - paneHeight, width, paneHeight);
    // Drawing uses the size that Place has just stored, so it has to come second.
    DrawPromptPane();
    return paneHeight;
}

void SetPromptLine(int n, const char* text)
{
    // Lines are numbered from 1; a number out of range changes nothing.
    if (n < 1 || n > PromptLineCount)
        return;
    char* line = promptLines[n - 1];
    // Null text blanks the line. strncpy writes no terminator when the text has 80 characters or
    // more, hence the explicit zero after it.
    std::strncpy(line, text != nullptr ? text : "", PromptLineLength);
    line[PromptLineLength] = '\0';
}

const char* PromptLine(int n)
{
    // An invalid number yields an empty string, so callers never receive null.
    return n >= 1 && n <= PromptLineCount ? promptLines[n - 1] : "";
}

void DrawPromptPane()
{
    PaneCanvas canvas(promptPane.window);
    // Labels are drawn transparently, so the old text has to be painted over first.
    canvas.Fill(promptPane.width, promptPane.height);
    for (int i = 0; i < PromptLineCount; ++i)
        canvas.Label(0, i * canvas.charHeight(), promptLines[i]);
}

void ClearPrompt()
{
    for (char* line : promptLines)
        line[0] = '\0';
    DrawPromptPane();
}
