// Decoding DXF text values into Latin-1.
#include "dxf/dxf_text.h"

#include <cctype>
#include <cstdlib>

namespace dxf {
namespace {

// Turns DXF text values into Latin-1 strings by scanning with one cursor, `at`, that the helpers
// share by reference. A helper that recognises a code at the cursor consumes it and returns true;
// otherwise it leaves the cursor alone, so the caller can try the next reading, ending with a
// plain character. DecodeText yields one string, while DecodeMText adds the backslash commands,
// splits paragraphs and calls DecodeText for stacked fractions. Every pass of either loop consumes
// at least one byte, so malformed input cannot stall it.
constexpr char kUnknown = '?';

void AppendCodePoint(std::string& out, unsigned long code)
{
    out += code <= 0xFF ? static_cast<char>(code) : kUnknown;
}

// One character of the value at `at`, UTF-8 or a single byte; advances `at`.
unsigned long NextCodePoint(std::string_view value, std::size_t& at, bool utf8)
{
    const auto lead = static_cast<unsigned char>(value[at++]);
    if (!utf8 || lead < 0x80)
        return lead;
    // The lead byte gives the number of continuation bytes; 0x80 to 0xBF cannot start a character
    // and gives -1.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return kUnknown;
    // The shift keeps just the payload bits of the lead: 0xC2 has one byte to follow, so the mask
    // is 0x1F and leaves 2; a next byte 0xB0 then makes 2 * 64 + 0x30 = 176, the degree sign.
    unsigned long code = lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed, so it is decoded afresh as the start
        // of the next character.
        if (at >= value.size() || (static_cast<unsigned char>(value[at]) & 0xC0) != 0x80)
            return kUnknown;
        code = (code << 6) | (static_cast<unsigned char>(value[at++]) & 0x3F);
    }
    return code;
}

// "\U+XXXX" at `at` (the backslash): the code point, advancing past it; false when it is not one.
bool UnicodeEscape(std::string_view value, std::size_t& at, unsigned long& code)
{
    if (at + 7 > value.size() || (value[at + 1] != 'U' && value[at + 1] != 'u') || value[at + 2] != '+')
        return false;
    code = 0;
    // Exactly four hex digits are read, and `at` moves only once all have passed: "\U+00B0" gives
    // 11 * 16 + 0 = 176.
    for (std::size_t i = at + 3; i < at + 7; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(value[i])))
            return false;
        code = code * 16 + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(value[i]))
                                                          ? value[i] - '0'
                                                          : std::tolower(static_cast<unsigned char>(value[i])) - 'a' + 10);
    }
    at += 7;
    return true;
}

// "%%" control codes at `at`: the degree, plus-minus and diameter signs, a percent sign, the
// under- and overline switches (left out); false when there is none.
bool ControlCode(std::string_view value, std::size_t& at, std::string& out)
{
    if (at + 2 >= value.size() || value[at] != '%' || value[at + 1] != '%')
        return false;
    switch (std::tolower(static_cast<unsigned char>(value[at + 2]))) {
    case 'd': out += '\xB0'; break;
    case 'p': out += '\xB1'; break;
    case 'c': out += '\xD8'; break;
    case '%': out += '%'; break;
    case 'u': case 'o': case 'k': break;
    default:
        if (!std::isdigit(static_cast<unsigned char>(value[at + 2])))
            return false;
        // %%nnn: a character by its number.
        std::size_t end = at + 2;
        unsigned long code = 0;
        // At most three digits belong to the code, so "%%1765" gives character 176 followed by a
        // plain 5. A number above 255 becomes '?'.
        while (end < value.size() && end < at + 5 && std::isdigit(static_cast<unsigned char>(value[end])))
            code = code * 10 + static_cast<unsigned long>(value[end++] - '0');
        AppendCodePoint(out, code);
        at = end;
        return true;
    }
    at += 3;
    return true;
}

}  // namespace

std::string DecodeText(std::string_view value, bool utf8)
{
    std::string out;
    std::size_t at = 0;
    while (at < value.size()) {
        unsigned long code = 0;
        if (value[at] == '\\' && UnicodeEscape(value, at, code)) {
            AppendCodePoint(out, code);
            continue;
        }
        if (ControlCode(value, at, out))
            continue;
        // A backslash that starts no Unicode escape, or a percent sign that starts no control
        // code, is copied as it stands.
        AppendCodePoint(out, NextCodePoint(value, at, utf8));
    }
    return out;
}

std::vector<std::string> DecodeMText(std::string_view value, bool utf8)
{
    // Starting with one line keeps lines.back() valid throughout; an empty value therefore returns
    // a single empty line.
    std::vector<std::string> lines(1);
    std::size_t at = 0;
    while (at < value.size()) {
        const char c = value[at];
        if (c == '{' || c == '}') {
            ++at;
            continue;
        }
        if (c != '\\') {
            unsigned long code = 0;
            if (!ControlCode(value, at, lines.back())) {
                code = NextCodePoint(value, at, utf8);
                AppendCodePoint(lines.back(), code);
            }
            continue;
        }
        unsigned long code = 0;
        // This must come before the command switch, whose default case would take the U for a
        // formatting code and skip to the next semicolon.
        if (UnicodeEscape(value, at, code)) {
            AppendCodePoint(lines.back(), code);
            continue;
        }
        if (at + 1 >= value.size()) {
            ++at;
            continue;
        }
        const char command = value[at + 1];
        at += 2;
        switch (command) {
        case 'P': lines.emplace_back(); break;
        case '~': lines.back() += ' '; break;
        case '\\': case '{': case '}': lines.back() += command; break;
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': break;
        case 'S': {
            // A stacked fraction "\Stop^bottom;" shows as top/bottom.
            const std::size_t end = value.find(';', at);
            // "\S1^2;" gives "1/2". Without a semicolon the rest of the value is the fraction.
            std::string stacked(value.substr(at, end == std::string_view::npos ? value.npos : end - at));
            for (char& s : stacked)
                if (s == '^' || s == '#')
                    s = '/';
            lines.back() += DecodeText(stacked, utf8);
            at = end == std::string_view::npos ? value.size() : end + 1;
            break;
        }
        default: {
            // Font, height, width, tracking, slant, alignment, colour and paragraph codes run
            // to their semicolon.
            const std::size_t end = value.find(';', at);
            // With no closing semicolon the rest of the value is dropped.
            at = end == std::string_view::npos ? value.size() : end + 1;
            break;
        }
        }
    }
    return lines;
}

}  // namespace dxf
