// The benchmark entities as the program's own drawing file, built through its database.
#pragma once

#include <memory>
#include <vector>

#include "bench/gen/entity_mix.h"

class FigureTable;

namespace bench_gen {

// Drawing units per inch of plotted paper stored with the drawing; text heights are in inches.
inline constexpr double kPlotScale = 100.0;

// Builds "MAIN" (with one Arial font for the texts) in an arena of blockCount blocks of
// blockSize bytes and writes it to path. 1 written; 0 after the program's message.
int WriteQm1File(const char* path, const std::vector<Entity>& entities, unsigned blockSize,
                 unsigned blockCount);

// Reads a drawing file as Open does, into a fresh arena of blockCount blocks of blockSize
// bytes (the texts of an earlier drawing released first); null when it does not read.
std::unique_ptr<FigureTable> ReadQm1File(const char* path, unsigned blockSize, unsigned blockCount);

} // namespace bench_gen
