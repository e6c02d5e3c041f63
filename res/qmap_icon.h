// The program icon "AAAQMAP": a set square and a pencil.
#pragma once

#include "platform/window.h"

inline constexpr const char* kProgramIconName = "AAAQMAP";

const IconResource& ProgramIcon();
