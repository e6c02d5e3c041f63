// The prompt pane along the bottom of the frame: three lines of guidance for the running command.
#include "app/prompt_pane.h"

#include <cstring>

#include "app/pane_window.h"
#include "app/panes.h"
#include "platform/window.h"

namespace {

HWND promptPane = nullptr;
int promptWidth = 0;
int promptHeight = 0;
char promptLines[PromptLineCount][PromptLineLength + 1] = {};

}  // namespace

BOOL CreatePromptPane(HWND frame, HINSTANCE instance)
{
    promptPane = CreatePaneWindow(frame, instance);
    return promptPane != nullptr;
}

HWND PromptPane() { return promptPane; }

int LayoutPromptPane(int width, int height)
{
    const int lineHeight = PaneCanvas(promptPane).charHeight();
    promptHeight = PromptLineCount * lineHeight;
    promptWidth = width;
    if (promptPane != nullptr)
        MoveWindow(promptPane, 0, height - promptHeight, promptWidth, promptHeight, TRUE);
    DrawPromptPane();
    return promptHeight;
}

void SetPromptLine(int n, const char* text)
{
    if (n < 1 || n > PromptLineCount)
        return;
    char* line = promptLines[n - 1];
    std::strncpy(line, text != nullptr ? text : "", PromptLineLength);
    line[PromptLineLength] = '\0';
}

const char* PromptLine(int n)
{
    return n >= 1 && n <= PromptLineCount ? promptLines[n - 1] : "";
}

void DrawPromptPane()
{
    PaneCanvas canvas(promptPane);
    canvas.Fill(promptWidth, promptHeight);
    for (int i = 0; i < PromptLineCount; ++i)
        canvas.Label(0, i * canvas.charHeight(), promptLines[i]);
}

void ClearPrompt()
{
    for (char* line : promptLines)
        line[0] = '\0';
    DrawPromptPane();
}
