// The file forms of the element kinds and of font records, behind their WriteRecord and
// ReadRecord slots.
#pragma once

#include <cstdint>

class Element;

// A blank element of that kind in the arena, filled by its ReadRecord from the open file;
// `read` tells whether the whole record was there. Null when the arena has no room or the code
// is no element kind.
Element* ReadNewElement(std::int16_t typeCode, bool& read);
