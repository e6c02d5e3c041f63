// Profile strings: WIN.INI and private profile files in the Windows profile format.
// Sections and keys compare without regard to case; values lose their surrounding blanks;
// an empty value is a value (not the default). A bare file name means a file in the Windows
// directory; other names are DOS-style or host paths. Writes go to a new file that replaces
// the old one, keeping its comments, blank lines and order.
#pragma once

#include "platform/types.h"

// Copies the value (or the default, null meaning empty) into the buffer, cut to size - 1
// characters and always terminated; answers the characters copied. A null key lists the keys of
// the section, a null section the sections, each terminated, with one more zero at the end.
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size);
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* file);

// The leading decimal digits of the value (an optional sign first); the default when the key is
// missing or empty; 0 when the value starts with no digit.
int GetProfileInt(const char* section, const char* key, int defaultValue);
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file);

// Stores a key; a null value deletes the key, a null key deletes the section. FALSE when the
// file cannot be written, or when a name or value would break the format (a line break, a ']'
// in a section name, a '=' in a key).
BOOL WriteProfileString(const char* section, const char* key, const char* value);
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file);
