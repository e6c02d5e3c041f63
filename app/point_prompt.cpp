// Prompts of commands that wait for a point.
#include "app/point_prompt.h"

#include "app/prompt_pane.h"

void ShowPointPrompt(const char* want)
{
    SetPromptLine(1, want);
    SetPromptLine(2, PromptMouseLine);
    SetPromptLine(3, PromptKeyboardLine);
    DrawPromptPane();
}

void ShowNextWant(const char* want)
{
    SetPromptLine(1, want);
    DrawPromptPane();
}
