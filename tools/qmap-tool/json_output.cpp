// JSON formatting of the dump.
#include "tools/qmap-tool/json_output.h"

#include <cmath>
#include <cstring>

void JsonOutput::String(const char* bytes, std::size_t length)
{
    const void* zero = std::memchr(bytes, 0, length);
    if (zero)
        length = static_cast<std::size_t>(static_cast<const char*>(zero) - bytes);
    std::fputc('"', out_);
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '"' || c == '\\')
            std::fprintf(out_, "\\%c", c);
        else if (c < 0x20 || c >= 0x7F)
            std::fprintf(out_, "\\u%04x", c);
        else
            std::fputc(c, out_);
    }
    std::fputc('"', out_);
}

void JsonOutput::Key(const char* name)
{
    Element();
    String(name, std::strlen(name));
    std::fputs(": ", out_);
}

void JsonOutput::Integer(long long value) { std::fprintf(out_, "%lld", value); }

void JsonOutput::Real(double value)
{
    if (std::isnan(value))
        Raw("\"NaN\"");
    else if (std::isinf(value))
        Raw(value > 0 ? "\"Infinity\"" : "\"-Infinity\"");
    else
        std::fprintf(out_, "%.17g", value);
}

void JsonOutput::Reals(const double* values, std::size_t count)
{
    Open('[');
    for (std::size_t i = 0; i < count; ++i) {
        Element();
        Real(values[i]);
    }
    Close(']');
}

void JsonOutput::Open(char bracket)
{
    std::fputc(bracket, out_);
    first_ = true;
}

void JsonOutput::Close(char bracket)
{
    std::fputc(bracket, out_);
    // The closed container is itself a member of the one around it, so the next member there needs
    // a comma. That is why one flag serves any depth of nesting.
    first_ = false;
}

void JsonOutput::Element()
{
    if (!first_)
        std::fputs(", ", out_);
    first_ = false;
}
