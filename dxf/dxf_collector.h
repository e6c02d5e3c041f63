// Reading a DXF with the library into a Content: layers, line types and styles resolved, each
// entity turned into one of this program's kinds or counted as not kept.
#pragma once

#include <string>

#include "dxf/dxf_content.h"

namespace dxf {

// False when the library refuses the bytes or runs out of memory on them.
bool ReadContent(const std::string& bytes, Content& content);

}  // namespace dxf
