// The Text Justification dialog: one horizontal and one vertical alignment.
#pragma once

#include <cstdint>

#include "platform/types.h"

inline constexpr const char* kJustificationDialogName = "TextJustDlg";

// Opens on the alignment the flags decode to; on OK sets `flags` to the horizontal part (left 0,
// center 6, right 2) plus the vertical part (top 0, baseline 24, bottom 8) and answers true; on
// Cancel answers false and leaves them.
bool ChooseTextJustification(HWND owner, std::int16_t& flags);
