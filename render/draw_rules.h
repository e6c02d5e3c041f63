// Whether an element draws in a drawing mode, and in which colour.
#pragma once

#include "db/draw_mode.h"
#include "db/element.h"
#include "platform/types.h"

inline constexpr COLORREF kEraseColor = RGB(255, 255, 255);   // the window's background

// In the normal and highlight modes an erased element draws nothing; the erase mode draws it
// in white, which is how a deleted element leaves the screen.
inline bool IsDrawnInMode(const Element& element, DrawMode mode)
{
    return mode == DrawMode::Erase || !element.IsErased();
}

// White to erase; the selection colour to highlight or for a selected element; else its own.
COLORREF DrawingColor(const Element& element, DrawMode mode);
