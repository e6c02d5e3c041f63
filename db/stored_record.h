// The root of every stored record: a type code and a flag byte behind the virtual operations.
#pragma once

#include <cstdint>

#include "db/arena_allocated.h"
#include "platform/types.h"

// Type codes of the stored records (change records use 0..8 for their change kind instead).
namespace TypeCode {
inline constexpr std::int16_t kLine = 1;
inline constexpr std::int16_t kArc = 2;
inline constexpr std::int16_t kInsert = 3;
inline constexpr std::int16_t kCircle = 6;
inline constexpr std::int16_t kPoint = 7;
inline constexpr std::int16_t kText = 8;
inline constexpr std::int16_t kFont = 13;
}

class StoredRecord : public ArenaAllocated {
public:
    static constexpr BYTE kErased = 1;
    static constexpr BYTE kSelected = 2;

    explicit StoredRecord(std::int16_t typeCode) : typeCode_(typeCode) {}

    // Slots 0 and 1. The root writes and reads nothing and succeeds; records with a file form
    // replace them.
    virtual int WriteRecord() { return 1; }
    virtual int ReadRecord() { return 1; }

    std::int16_t TypeCode() const { return typeCode_; }

    void SetErased() { flags_ |= kErased; }
    void ClearErased() { flags_ &= static_cast<BYTE>(~kErased); }
    int IsErased() const { return (flags_ & kErased) ? 1 : 0; }
    void SetSelected() { flags_ |= kSelected; }
    void ClearSelected() { flags_ &= static_cast<BYTE>(~kSelected); }
    int IsSelected() const { return (flags_ & kSelected) ? 1 : 0; }

    // The whole flag byte, as undo records and restores it.
    BYTE Flags() const { return flags_; }
    void SetFlags(BYTE flags) { flags_ = flags; }

protected:
    // Records are never destroyed one by one.
    ~StoredRecord() = default;

private:
    std::int16_t typeCode_;
    BYTE flags_ = 0;
};
