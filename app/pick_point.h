// The one-point pick of commands that need a single position (Point, Text, Paste, ...).
#pragma once

#include "geom/world_point.h"
#include "platform/types.h"

enum class PickResult { Taken, Waiting, Ended };

// Handles one mode event: a click (snapped when element snap is on) or typed coordinates take
// the point; End in the coordinate box and UM_CANCEL clear the prompt and end; anything else
// keeps waiting.
PickResult PickPoint(HWND window, UINT event, LPARAM packedPoint, WorldPoint& point);

// What a mode answers DispatchToMode for a pick that took no point: 0 ends it, 1 goes on.
constexpr LRESULT ModeAnswer(PickResult result) { return result == PickResult::Ended ? 0 : 1; }
