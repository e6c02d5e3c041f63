// Real numbers shown and read with the decimal separator and digit count of WIN.INI's [intl].
#pragma once

#include <cstddef>

// Reads sDecimal and iDigits again (start-up and every WM_WININICHANGE).
void ReadIntlSettings();

char DecimalChar();
int DigitCount();

// Formats value with DigitCount decimals and DecimalChar; answers 1, or 0 when nothing fits.
int FormatReal(double value, char* out, std::size_t outSize);
// The same with another number of decimals (the status pane's narrower forms).
int FormatRealWithDigits(double value, int digits, char* out, std::size_t outSize);

// Reads one real from text, written with DecimalChar or with "."; the first DecimalChar in text
// is replaced by "." (the caller's text changes). Answers 1 with out set, else 0 (out unchanged);
// infinities and not-a-number are refused.
int ParseReal(char* text, double& out);
