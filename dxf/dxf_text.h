// Text values of a DXF as this program's Latin-1 lines: control codes, escapes and MTEXT
// formatting resolved.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dxf {

// A TEXT or ATTRIB value (UTF-8 from DXF 2007 on, else the drawing's code page, taken as
// Latin-1). Characters outside Latin-1 become '?'.
std::string DecodeText(std::string_view value, bool utf8);
// An MTEXT value: its paragraphs, formatting left out.
std::vector<std::string> DecodeMText(std::string_view value, bool utf8);

}  // namespace dxf
