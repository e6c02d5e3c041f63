// Formatting and showing the file messages.
#include "file/file_messages.h"

#include <cstring>

#include "db/message_owner.h"
#include "platform/dialog.h"

namespace drawing_file {

void FormatFileMessage(const char* format, const char* path, char (&text)[kMessageBufferSize])
{
    const char* mark = std::strstr(format, "%s");
    const std::size_t before = static_cast<std::size_t>(mark - format);
    const char* after = mark + 2;
    const std::size_t fixed = before + std::strlen(after);
    const std::size_t room = kMessageBufferSize - 1 - fixed;

    static constexpr char kEllipsis[] = "...";
    constexpr std::size_t kEllipsisLength = sizeof(kEllipsis) - 1;
    const char* shown = path;
    std::size_t length = std::strlen(path);
    bool shortened = false;
    if (length > room) {
        shortened = true;
        shown = path + length - (room - kEllipsisLength);
        // Start the tail at a folder separator when one falls inside it, else at a character
        // boundary (no continuation byte of a multi-byte character first).
        const char* separator = std::strpbrk(shown, "\\/");
        if (separator && separator[1] != '\0')
            shown = separator;
        else
            while ((static_cast<unsigned char>(*shown) & 0xC0) == 0x80)
                ++shown;
        length = std::strlen(shown);
    }
    char* at = text;
    std::memcpy(at, format, before);
    at += before;
    if (shortened) {
        std::memcpy(at, kEllipsis, kEllipsisLength);
        at += kEllipsisLength;
    }
    std::memcpy(at, shown, length);
    at += length;
    std::strcpy(at, after);
}

void ShowFileMessage(HWND owner, const char* format, const char* path)
{
    char text[kMessageBufferSize];
    FormatFileMessage(format, path, text);
    MessageBox(owner, text, kProgramCaption, MB_ICONEXCLAMATION | MB_OK);
}

}  // namespace drawing_file
