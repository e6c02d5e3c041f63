// The check of a loaded drawing's inserts: no cycle and no nesting deeper than the program
// handles, with missing figures optionally added as empty ones. Drawing, saving, searching and
// copying follow inserts by name and rely on it.
#pragma once

#include <vector>

#include "db/figure.h"

class FigureTable;

enum class InsertStructure { Sound, Cyclic, TooDeep, NoMemory };

enum class MissingFigures { Leave, AddEmpty };

// Walks every figure once (without touching the lists' cursors). With AddEmpty, a name that an
// insert gives and no figure has becomes an empty figure at origin 0, 0 (the current figure is
// then the last one added). `depthLimit` bounds the inserts below any figure.
InsertStructure CheckInsertStructure(FigureTable& table, int depthLimit, MissingFigures missing);

// Every insert of the table as its figure and the name it inserts, in each figure's list order:
// what a loader that built the whole drawing saw it append. Checked from this list, no element
// is walked. `mainHeight` gets the longest chain of inserts below "MAIN" when the answer is
// Sound, inserts of missing names not counted (INT_MAX without a "MAIN").
struct KnownInsert {
    const Figure* figure;
    char name[kFigureNameLength + 1];   // zero-terminated
};
using KnownInserts = std::vector<KnownInsert>;
InsertStructure CheckInsertStructure(FigureTable& table, const KnownInserts& inserts,
                                     int depthLimit, MissingFigures missing, int& mainHeight);
