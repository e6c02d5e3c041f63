// Inside the platform: the program's 8-bit paths and the host's file names.
// The program's texts are Latin-1; host names are bytes, as a rule UTF-8. A program path keeps
// each Latin-1 letter as its one byte (so names show right in captions and messages) and carries
// every other character as its UTF-8 sequence. Host bytes that are no UTF-8, and the backslash
// (which separates DOS paths), travel as three-byte escapes that no UTF-8 text holds. Every host
// name maps to a program path that maps back to the same bytes.
#pragma once

#include <string>
#include <string_view>

// The program path for a host name or path.
std::string ProgramPathFromHost(std::string_view host);

// The host bytes of a program path. Bytes the encoding above never makes are read the way the
// program's own texts are: a byte from 0x80 up is a Latin-1 letter, unless it starts a UTF-8
// sequence (a host path the platform handed out as it is).
std::string HostBytesOfProgramPath(std::string_view program);
