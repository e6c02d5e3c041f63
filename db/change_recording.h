// Remembering a field's old value in the current edit group before the field changes.
#pragma once

#include <cstdint>

#include "platform/types.h"

class Element;
class FigureTable;

// Each appends a change record of that kind holding the old value to the current edit group.
// 1 when recorded, or when there is no edit group at all (the change then goes unrecorded);
// 0 when the record or its list node could not be had: the caller leaves the field alone.
int RecordDouble(FigureTable& table, Element& element, std::int16_t kind, double before);
int RecordShort(FigureTable& table, Element& element, std::int16_t kind, std::int16_t before);
int RecordLong(FigureTable& table, Element& element, std::int16_t kind, COLORREF before);
int RecordFlags(FigureTable& table, Element& element, BYTE before);
