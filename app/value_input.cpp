// Asking for one real, one whole number or one text through the one-value box.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/number_format.h"
#include "app/value_input.h"

int InputReal(HWND owner, const char* prompt, double& value)
{
    char* text = SharedInputText();
    if (!FormatReal(value, text, kInputTextLength))
        text[0] = '\0';
    if (!InputValueBox(owner, prompt, text, kInputTextLength))
        return 0;
    double read = 0.0;
    if (!ParseReal(text, read))
        return 0;
    value = read;
    return 1;
}

int InputInteger(HWND owner, const char* prompt, int& value)
{
    char* text = SharedInputText();
    std::snprintf(text, kInputTextLength, "%d", value);
    if (!InputValueBox(owner, prompt, text, kInputTextLength))
        return 0;
    // Reads as "%d" does (leading blanks, a sign, digits, anything after them ignored), but
    // refuses a number that does not fit 16 bits instead of wrapping it.
    char* end = nullptr;
    errno = 0;
    const long read = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || read < INT16_MIN || read > INT16_MAX)
        return 0;
    value = static_cast<int>(read);
    return 1;
}

int InputText(HWND owner, const char* prompt, char* text, std::size_t textSize)
{
    return InputValueBox(owner, prompt, text, textSize);
}
