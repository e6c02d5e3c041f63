// One remembered field value: the change kind, the value before the change, and the element.
#pragma once

#include <cstdint>

#include "db/stored_record.h"
#include "db/value_cell.h"

class Element;

// Change kind 0 is the flag byte and kinds 1 and 2 the origin for every element kind; the
// others depend on the kind.
namespace ChangeKind {
inline constexpr std::int16_t kFlags = 0;
inline constexpr std::int16_t kOriginX = 1;
inline constexpr std::int16_t kOriginY = 2;
}

namespace LineChange {
inline constexpr std::int16_t kEndX = 3;
inline constexpr std::int16_t kEndY = 4;
inline constexpr std::int16_t kColor = 5;
inline constexpr std::int16_t kLineType = 6;
inline constexpr std::int16_t kLineWidth = 7;
}

namespace ArcChange {
inline constexpr std::int16_t kStartAngle = 3;
inline constexpr std::int16_t kEndAngle = 4;
inline constexpr std::int16_t kRadius = 5;
inline constexpr std::int16_t kColor = 6;
inline constexpr std::int16_t kLineType = 7;
inline constexpr std::int16_t kLineWidth = 8;
}

namespace CircleChange {
inline constexpr std::int16_t kRadius = 3;
inline constexpr std::int16_t kColor = 4;
inline constexpr std::int16_t kLineType = 5;
inline constexpr std::int16_t kLineWidth = 6;
}

namespace TextChange {
inline constexpr std::int16_t kHeight = 3;
inline constexpr std::int16_t kAngle = 4;
inline constexpr std::int16_t kColor = 5;
inline constexpr std::int16_t kFont = 6;
inline constexpr std::int16_t kOrientation = 7;
inline constexpr std::int16_t kJustification = 8;
}

namespace PointChange {
inline constexpr std::int16_t kSize = 3;   // scaling records the size here
inline constexpr std::int16_t kColor = 4;
inline constexpr std::int16_t kPointType = 5;
inline constexpr std::int16_t kSizeSet = 6;   // the size setter records it here
}

namespace InsertChange {
inline constexpr std::int16_t kScaleOffset = 3;
inline constexpr std::int16_t kAngle = 4;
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
