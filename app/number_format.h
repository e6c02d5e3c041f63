// Real numbers shown and read with the decimal separator and digit count of WIN.INI's [intl].
#pragma once

#include <cstddef>

#include "app/shell_services.h"   // FormatReal and ParseReal

// Reads sDecimal and iDigits again (start-up and every WM_WININICHANGE).
void ReadIntlSettings();

char DecimalChar();
int DigitCount();

// The same with another number of decimals (the status pane's narrower forms).
int FormatRealWithDigits(double value, int digits, char* out, std::size_t outSize);
