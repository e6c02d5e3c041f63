// The check of a loaded drawing's inserts: no cycle and no nesting deeper than the program
// handles in what the drawing reaches, with missing figures optionally added as empty ones.
// Drawing, saving, searching and copying follow inserts by name and rely on it. The drawing
// reaches its "MAIN", the figures it had before a merge, and whatever their inserts lead to; a
// figure it does not reach stays when it is sound and is taken out when it is not (a cycle, or
// too deep), as the writer leaves it out in either case.
#pragma once

#include <vector>

#include "db/figure.h"

class FigureTable;

enum class InsertStructure { Sound, Cyclic, TooDeep, NoMemory };

enum class MissingFigures { Leave, AddEmpty };

// Walks every figure once (without touching the lists' cursors). With AddEmpty, a name that a
// kept figure's insert gives and no figure has becomes an empty figure at origin 0, 0 (the
// current figure is then unknown). `depthLimit` bounds the inserts below any figure; the figures
// up to `lastOld` (none: only "MAIN") are the drawing's own before a merge.
InsertStructure CheckInsertStructure(FigureTable& table, const Figure* lastOld, int depthLimit,
                                     MissingFigures missing);

// Every insert of the table as its figure and the name it inserts, in each figure's list order:
// what a loader that built the whole drawing saw it append. Checked from this list, no element
// is walked; the drawing is "MAIN" alone. `mainHeight` gets the longest chain of inserts below
// "MAIN" when the answer is Sound (INT_MAX without one). With AddEmpty an insert of a missing
// name counts as a level, the empty figure made for it.
struct KnownInsert {
    const Figure* figure;
    char name[kFigureNameLength + 1];   // zero-terminated
};
using KnownInserts = std::vector<KnownInsert>;
InsertStructure CheckInsertStructure(FigureTable& table, const KnownInserts& inserts,
                                     int depthLimit, MissingFigures missing, int& mainHeight);
