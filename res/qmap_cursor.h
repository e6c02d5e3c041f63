// The element-snap cursor "QMAPSEL": the empty pick box around the hot spot.
#pragma once

#include "platform/window.h"

inline constexpr const char* kSnapCursorName = "QMAPSEL";

const CursorResource& SnapCursor();
