// The two-point picker with a rubber band, shared by Line, Select, Zoom Window, Pan and Copy
// Bitmap. One picker exists for the program; every way out of an interaction resets it.
#pragma once

#include "app/rubber_band.h"
#include "geom/world_point.h"
#include "platform/types.h"

enum class PickerResult : int { Waiting = 0, PairComplete = 1, Ended = 2 };

// Handles one mode event. On PairComplete first and second hold the pair (exact where they
// came from a snap or typed coordinates) and the picker has already taken the second point as
// the first of the next pair. A command that wants one pair only then sends UM_CANCEL to it.
// A click completes a pair only once the band has been drawn, that is after the pointer moved
// since the first point (or since the last repaint); a typed second point completes it at once.
PickerResult TwoPointPicker(BandShape shape, HWND window, UINT event, LPARAM packedPoint,
                            WorldPoint& first, WorldPoint& second);
