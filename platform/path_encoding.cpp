// The program's 8-bit paths for host names and back.
#include "platform/path_encoding.h"

namespace {

unsigned char ByteAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

bool IsContinuation(std::string_view text, std::size_t at, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return at < text.size() && ByteAt(text, at) >= low && ByteAt(text, at) <= high;
}

// The length of the well-formed UTF-8 sequence that starts at `at` (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 when none does.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at)
{
    const unsigned char lead = ByteAt(text, at);
    if (lead >= 0xC2 && lead <= 0xDF)
        return IsContinuation(text, at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return IsContinuation(text, at + 1, low, high) && IsContinuation(text, at + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return IsContinuation(text, at + 1, low, high) && IsContinuation(text, at + 2) &&
                       IsContinuation(text, at + 3)
                   ? 4
                   : 0;
    }
    return 0;
}

// An escaped host byte is the UTF-8 form of the lone surrogate U+DC00 + byte, which well-formed
// UTF-8 never holds. Only the backslash and the bytes from 0x80 up are escaped.
constexpr unsigned kEscapeBase = 0xDC00;

bool IsEscaped(unsigned char byte) { return byte == '\\' || byte >= 0x80; }

void AppendEscape(std::string& out, unsigned char byte)
{
    const unsigned code = kEscapeBase + byte;
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
}

// The host byte of an escape at `at`, or -1 when none starts there.
int EscapeAt(std::string_view text, std::size_t at)
{
    if (ByteAt(text, at) != 0xED || !IsContinuation(text, at + 1, 0xB0, 0xB3) || !IsContinuation(text, at + 2))
        return -1;
    const unsigned code = 0xD000 | (ByteAt(text, at + 1) & 0x3Fu) << 6 | (ByteAt(text, at + 2) & 0x3Fu);
    const unsigned byte = code - kEscapeBase;
    return code >= kEscapeBase && byte <= 0xFF && IsEscaped(static_cast<unsigned char>(byte))
               ? static_cast<int>(byte)
               : -1;
}

void AppendLatin1AsUtf8(std::string& out, unsigned char byte)
{
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

}  // namespace

std::string ProgramPathFromHost(std::string_view host)
{
    std::string program;
    for (std::size_t at = 0; at < host.size();) {
        const unsigned char byte = ByteAt(host, at);
        const std::size_t sequence = byte < 0x80 ? 0 : Utf8SequenceAt(host, at);
        if (byte == '\\' || (byte >= 0x80 && sequence == 0)) {
            AppendEscape(program, byte);
            ++at;
            continue;
        }
        if (byte < 0x80) {
            program += static_cast<char>(byte);
            ++at;
            continue;
        }
        // A Latin-1 letter becomes its byte, unless that byte would start a UTF-8 sequence with
        // the next letter's byte (a lead byte followed by one of U+0080 to U+00BF): then it keeps
        // its UTF-8 form, which reads back as itself.
        const bool latin1 = sequence == 2 && byte <= 0xC3;
        const unsigned char letter = static_cast<unsigned char>((byte & 0x03) << 6 | (ByteAt(host, at + 1) & 0x3F));
        const bool nextIsContinuation =
            at + 2 < host.size() && ByteAt(host, at + 2) == 0xC2 && IsContinuation(host, at + 3);
        if (latin1 && !(letter >= 0xC2 && letter <= 0xF4 && nextIsContinuation))
            program += static_cast<char>(letter);
        else
            program.append(host.substr(at, sequence));
        at += sequence;
    }
    return program;
}

std::string HostBytesOfProgramPath(std::string_view program)
{
    std::string host;
    for (std::size_t at = 0; at < program.size();) {
        const unsigned char byte = ByteAt(program, at);
        if (byte < 0x80) {
            host += static_cast<char>(byte);
            ++at;
        } else if (const int escaped = EscapeAt(program, at); escaped >= 0) {
            host += static_cast<char>(escaped);
            at += 3;
        } else if (const std::size_t sequence = Utf8SequenceAt(program, at); sequence > 0) {
            host.append(program.substr(at, sequence));
            at += sequence;
        } else {
            AppendLatin1AsUtf8(host, byte);
            ++at;
        }
    }
    return host;
}
