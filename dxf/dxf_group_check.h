// The check an ASCII DXF passes before the library reads it: every group code a number the
// format knows, no line longer than the library takes, no count the library makes room by
// larger than the file could list, the file ending with its EOF group. On the way it counts the
// model-space entities of kinds the library has no call for.
#pragma once

#include <string_view>

#include "dxf/dxf_content.h"

namespace dxf {

enum class GroupProblem { None, Binary, BadGroupCode, LineTooLong, BadCount, CutShort, NotDxf };

struct GroupCheck {
    GroupProblem problem = GroupProblem::None;
    long long line = 0;        // 1-based line of the problem
    DroppedCounts unreported{};
};

GroupCheck CheckGroups(std::string_view bytes);

}  // namespace dxf
