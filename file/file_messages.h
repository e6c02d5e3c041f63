// The file reader's and writer's warnings: message boxes owned by the given window that name
// the file's path.
#pragma once

#include <cstddef>

#include "platform/types.h"

namespace drawing_file {

inline constexpr char kCannotCreate[] = "Cannot create file %s";
inline constexpr char kCannotWrite[] = "Cannot write file %s to disk";
inline constexpr char kCannotOpen[] = "Cannot open file %s";
inline constexpr char kCannotRead[] = "Cannot read file %s from disk";

// The message text is built in 200 characters, terminator included.
inline constexpr std::size_t kMessageBufferSize = 200;

// `format` with its one %s replaced by the path; a path too long for the buffer is shown as
// "..." and its tail, from a folder separator where one falls in the tail.
void FormatFileMessage(const char* format, const char* path, char (&text)[kMessageBufferSize]);

// The warning box (caption "Quillmap", exclamation icon) owned by `owner`.
void ShowFileMessage(HWND owner, const char* format, const char* path);

}  // namespace drawing_file
