// How an element is drawn: as it is, in the selection colour, or in the background colour.
#pragma once

enum class DrawMode : int {
    Normal = 0,
    Highlight = 1,
    Erase = 2,
};
