// The names of the figures one walk reaches, each once, on the general heap for that walk only.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "db/name_index.h"
#include "db/value_cell.h"

struct FigureNameNode {
    ValueCell name;   // pointer tag: a 9-byte copy of the figure name
    FigureNameNode* previous = nullptr;
    FigureNameNode* next = nullptr;

    const char* Name() const { return static_cast<const char*>(name.GetPointer()); }
};

struct FigureNameList {
    FigureNameNode* first = nullptr;
    FigureNameNode* last = nullptr;
    std::unordered_set<std::uint64_t, FigureNameHash> names;   // of the nodes, for Contains

    // 1, or 0 when the node or the copy of the name cannot be had.
    int Append(const char* figureName);
    bool Contains(const char* figureName) const;
};

// Releases every node and name copy; the list is empty afterwards.
void FreeFigureNames(FigureNameList& list);
