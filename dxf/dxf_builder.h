// A read DXF's Content into a FigureTable: blocks reached from model space become figures
// (nesting and cycles checked first, names made unique), model space joins "MAIN".
#pragma once

#include <string>

#include "dxf/dxf_content.h"

class FigureTable;

namespace dxf {

enum class ImportTarget {
    NewDrawing,       // a fresh table: the file's plot scale and view are taken, nothing to undo
    CurrentDrawing,   // the open drawing: its plot scale stays, the import is one undo step
};

enum class BuildStatus { Built, Cyclic, TooDeep, NoMemory };

struct BuildReport {
    BuildStatus status = BuildStatus::Built;
    std::string block;            // the block that inserts itself, for Cyclic
    DroppedCounts dropped{};      // of model space and the blocks it reaches
    long long elements = 0;       // elements added, in all figures
};

// On any status but Built the table is as it was (elements appended to "MAIN" are erased and
// the figures added removed again). "MAIN" is current afterwards.
BuildReport BuildDrawing(const Content& content, FigureTable& table, ImportTarget target);

}  // namespace dxf
