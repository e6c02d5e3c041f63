// The Point Type dialog: four marker shapes with a live preview.
#pragma once

#include <cstdint>

#include "platform/types.h"

inline constexpr const char* kPointTypeDialogName = "PointTypeDlg";

// Opens on the button of `code` (anything outside 2..4 checks "Plus"); on OK sets `code` to the
// checked shape (1 to 4) and answers true; on Cancel answers false and leaves it.
bool ChoosePointType(HWND owner, std::int16_t& code);
