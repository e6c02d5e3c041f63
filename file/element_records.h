// The file forms of the element kinds and of font records, behind their WriteRecord and
// ReadRecord slots.
#pragma once

#include <cstdint>

class Element;

// A blank element of that kind in the arena, for its ReadRecord to fill; null when the arena
// has no room or the code is no element kind.
Element* NewBlankElement(std::int16_t typeCode);
