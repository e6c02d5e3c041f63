// The Element Snap dialog: choosing the snap mode.
#pragma once

#include <cstdint>

#include "platform/types.h"

inline constexpr const char* kSnapModeDialogName = "ElemSnapDlg";

// Opens on `mode` checked; on OK sets `mode` to the checked button and answers true. On Cancel
// answers false and leaves it.
bool ChooseSnapMode(HWND owner, std::int16_t& mode);
