// The one-value box that asks for a number or a text, and the three ways commands use it.
#pragma once

#include <cstddef>

#include "app/shell_services.h"   // InputReal
#include "platform/types.h"

// Longest prompt and initial text the box is built for; the box keeps 127 characters typed.
constexpr std::size_t kInputTextLength = 128;

// 1 when confirmed with a non-empty text, which then replaces `text` (cut to textSize - 1
// characters); else 0 with `text` unchanged. Also 0, with nothing shown, when the prompt or
// the initial text is longer than 128 characters or the box cannot be built.
int InputValueBox(HWND owner, const char* prompt, char* text, std::size_t textSize);

// 1 when confirmed and the text starts with a whole number in the signed 16-bit range (value
// set; "12abc" reads 12), else 0 (value unchanged).
int InputInteger(HWND owner, const char* prompt, int& value);

// InputValueBox on the caller's text.
int InputText(HWND owner, const char* prompt, char* text, std::size_t textSize);

// The text of the last box, kInputTextLength characters with its terminator and one more zero
// byte that is never written. Commands hand it to the box as the initial text of a number.
char* SharedInputText();

// The box's dialog procedure.
BOOL INPUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
