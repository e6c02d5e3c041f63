// Named record lists: record tables (edit groups, the FONT table) and figures, which add an origin.
#pragma once

#include <cstring>

#include "db/arena_allocated.h"
#include "db/record_list.h"
#include "geom/world_point.h"

inline constexpr int kFigureNameLength = 8;

// Copies at most 8 characters of name into the 9 bytes of target, zero-filled.
inline void CopyFigureName(char* target, const char* name)
{
    std::memset(target, 0, kFigureNameLength + 1);
    if (name)
        std::strncpy(target, name, kFigureNameLength);
}

// Names are compared exactly, at most 8 characters, as they are stored.
inline bool SameFigureName(const char* stored, const char* name)
{
    return name && std::strncmp(stored, name, kFigureNameLength) == 0;
}

struct RecordTable : ArenaAllocated {
    explicit RecordTable(const char* tableName) { CopyFigureName(name, tableName); }

    RecordList elements;
    RecordTable* previous = nullptr;
    RecordTable* next = nullptr;
    char name[kFigureNameLength + 1];
};

struct Figure : ArenaAllocated {
    Figure(const char* figureName, double x, double y) : origin{x, y}
    {
        CopyFigureName(name, figureName);
    }

    RecordList elements;
    Figure* previous = nullptr;
    Figure* next = nullptr;
    char name[kFigureNameLength + 1];
    WorldPoint origin;
};

using EditGroup = RecordTable;
