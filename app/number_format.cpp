// Real numbers shown and read with the decimal separator and digit count of WIN.INI's [intl].
#include "app/number_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/kernel.h"

namespace {

char decimalChar = '.';
int digitCount = 3;

// Precisions beyond this add nothing a double holds and only lengthen the text.
constexpr int kMostDigits = 17;

}  // namespace

void ReadIntlSettings()
{
    char buffer[31];
    GetProfileString("intl", "sDecimal", ".", buffer, sizeof buffer);
    // An empty value would make the separator the terminating zero: keep the point instead.
    decimalChar = buffer[0] != '\0' ? buffer[0] : '.';
    digitCount = GetProfileInt("intl", "iDigits", 3);
}

char DecimalChar() { return decimalChar; }
int DigitCount() { return digitCount; }

int FormatRealWithDigits(double value, int digits, char* out, std::size_t outSize)
{
    if (outSize == 0)
        return 0;
    // Our own conversion: the C library's would follow the host locale's separator.
    const int precision = std::clamp(digits, 0, kMostDigits);
    const auto [end, error] =
        std::to_chars(out, out + outSize - 1, value, std::chars_format::fixed, precision);
    if (error != std::errc() || end == out) {
        out[0] = '\0';
        return 0;
    }
    *end = '\0';
    if (char* point = std::strchr(out, '.'))
        *point = decimalChar;
    return 1;
}

int FormatReal(double value, char* out, std::size_t outSize)
{
    return FormatRealWithDigits(value, digitCount, out, outSize);
}

int ParseReal(char* text, double& out)
{
    if (char* separator = std::strchr(text, decimalChar))
        *separator = '.';
    // Read as "%lf" does: blanks, an optional sign, then the number; the rest is ignored.
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (*p == '+' && p[1] != '-')
        ++p;
    double value = 0;
    const auto [end, error] = std::from_chars(p, p + std::strlen(p), value);
    // "inf" and "nan" read as numbers but make no usable coordinate or setting.
    if (error != std::errc() || end == p || !std::isfinite(value))
        return 0;
    out = value;
    return 1;
}
