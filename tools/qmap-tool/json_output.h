// JSON on standard output: strings with bytes >= 0x80 as \u00XX of their Latin-1 value, reals
// printed so that they read back exactly.
#pragma once

#include <cstddef>
#include <cstdio>

class JsonOutput {
public:
    explicit JsonOutput(std::FILE* out) : out_(out) {}

    void Raw(const char* text) { std::fputs(text, out_); }
    // `length` bytes, or up to the first zero byte within them.
    void String(const char* bytes, std::size_t length);
    void Key(const char* name);   // "name": (with the comma before it when needed)
    void Integer(long long value);
    void Real(double value);      // %.17g; NaN and infinities, which JSON lacks, as strings
    void Reals(const double* values, std::size_t count);   // [a, b, ...]

    // Objects and arrays, so that commas fall between members.
    void Open(char bracket);
    void Close(char bracket);
    void Element();   // the comma before an array element

private:
    std::FILE* out_;
    bool first_ = true;
};
