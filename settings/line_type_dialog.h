// The Line Type dialog: five pen styles with a live preview.
#pragma once

#include <cstdint>

#include "platform/types.h"

inline constexpr const char* kLineTypeDialogName = "LineTypeDlg";

// Opens on the button of `code` (anything outside 1..4 checks "Solid"); on OK sets `code` to the
// checked style and answers true; on Cancel answers false and leaves it.
bool ChooseLineType(HWND owner, std::int16_t& code);
