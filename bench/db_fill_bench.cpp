// Filling a drawing with mixed elements: elements per second and arena bytes per element.
#include <benchmark/benchmark.h>

#include <memory>

#include "db/figure_table.h"
#include "db/storage_arena.h"

namespace {

// Large enough for 100,000 elements with their undo records: about 64 MB at most.
constexpr unsigned kBlockSize = 64511;
constexpr unsigned kBlockCount = 1000;

// Element i takes its kind from i % 6 and its place on a grid 1000 wide, row by row. The integer
// division i / 1000 gives whole rows: element 12345 is a point (12345 % 6 = 3) at x = 345, y = 12.
void FillDrawing(FigureTable& table, int elements)
{
    for (int i = 0; i < elements; ++i) {
        const double x = i % 1000;
        const double y = i / 1000;
        switch (i % 6) {
        case 0: table.AddLine(0, 0, x, y, 0, 0.0, x + 1, y + 1); break;
        case 1: table.AddArc(0, 0, x, y, 0, 0.0, 0.0, 3.0, 1.0); break;
        case 2: table.AddCircle(0, 0, x, y, 0, 0.0, 1.0); break;
        case 3: table.AddPoint(0, 0, x, y, 1, 2.0); break;
        case 4: table.AddText(0, 0, x, y, -1, 0.2, 0.0, 0.0, 0, "label"); break;
        default: table.AddInsert(0, 0, x, y, "SYMBOL", 0.0, 0.0); break;
        }
    }
}

// Each pass starts on a newly initialised arena with an empty main figure, both made while the
// clock is stopped. The table is destroyed at the end of the pass, before the next Initialise.
void BM_FillDrawing(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    std::uint32_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StorageArena::Instance().Initialise(kBlockSize, kBlockCount);
        auto table = std::make_unique<FigureTable>();
        table->AddTable(kFontTable);
        table->AddFigure(kMainFigure, 0, 0);
        state.ResumeTiming();
        FillDrawing(*table, elements);
        benchmark::DoNotOptimize(table->CurrentFigure());
        // Overwritten on each pass, so the counter below shows the last one.
        bytes = StorageArena::Instance().BytesHandedOut();
    }
    state.SetItemsProcessed(state.iterations() * elements);
    // The cast comes before the division, which keeps the fraction of a byte.
    state.counters["arena_bytes_per_element"] = static_cast<double>(bytes) / elements;
}

}

BENCHMARK(BM_FillDrawing)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
