// One remembered field value: the change kind, the value before the change, and the element.
#pragma once

#include <cstdint>

#include "db/stored_record.h"
#include "db/value_cell.h"

class Element;

// Change kind 0 is the flag byte for every element kind; the others depend on the kind.
namespace ChangeKind {
inline constexpr std::int16_t kFlags = 0;
}

class ChangeRecord : public StoredRecord {
public:
    ChangeRecord(std::int16_t changeKind, Element* element)
        : StoredRecord(changeKind), element(element)
    {
    }

    ValueCell before;
    Element* element;
};
