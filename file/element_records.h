// The file forms of the element kinds and of font records, behind their WriteRecord and
// ReadRecord slots; the clipboard form is the same bytes.
#pragma once

#include <cstdint>

class Element;

// A blank element of that kind in the arena, filled by its ReadRecord from the open file;
// `read` tells whether the whole record was there. Null when the arena has no room or the code
// is no element kind.
Element* ReadNewElement(std::int16_t typeCode, bool& read);

// A blank element of that kind in the arena, for a reader of another form to fill (the
// clipboard's). Null when the arena has no room or the code is no element kind.
Element* NewBlankElement(std::int16_t typeCode);
