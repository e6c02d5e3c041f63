// Window selection and element snap on the generated benchmark drawing, through the element
// index and by the walk over the whole list; and what building the index costs after a load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/gen/entity_mix.h"
#include "bench/gen/qm1_drawing.h"
#include "db/element_snap.h"
#include "db/figure_table.h"
#include "db/storage_arena.h"
#include "geom/placement.h"
#include "geom/view.h"
#include "platform/message_box_console.h"
#include "settings/current_settings.h"

namespace {

std::string DrawingPath(long elements)
{
    return (std::filesystem::temp_directory_path()
            / ("qmap-bench-select-" + std::to_string(elements) + ".qm1")).string();
}

// Loads the generated drawing (written once) into a fresh arena, the whole 1000-unit square on
// a 1920 x 1080 area as the program would show it.
std::unique_ptr<FigureTable> LoadDrawing(long elements)
{
    SetMessageBoxConsole(TRUE);
    const std::string path = DrawingPath(elements);
    if (!std::filesystem::exists(path))
        bench_gen::WriteQm1File(path.c_str(), bench_gen::MakeEntities(elements, 1),
                                StorageArena::kMaxBlockSize, 4000);
    auto table = bench_gen::ReadQm1File(path.c_str(), StorageArena::kMaxBlockSize, 4000);
    if (!table)
        return nullptr;
    SetAreaSize(1920, 1080);
    SetView(0.0, 0.0, bench_gen::kSide, bench_gen::kSide);
    return table;
}

// Windows of a tenth of the side each way (1 % of the drawing), walking over the square.
WorldPoint WindowCorner(long i)
{
    return WorldPoint(static_cast<double>((i * 37) % 9) * 100.0, static_cast<double>((i * 53) % 9) * 100.0);
}

void SelectByWindow(benchmark::State& state, SearchMethod method)
{
    auto table = LoadDrawing(state.range(0));
    if (!table) {
        state.SkipWithError("load failed");
        return;
    }
    table->searchMethod = method;
    table->SelectByWindow({0, 0}, {1, 1});   // the index is built before the timing
    long i = 0;
    std::uint64_t selected = 0;
    for (auto _ : state) {
        const WorldPoint c = WindowCorner(i++);
        table->SelectByWindow(c, WorldPoint(c.GetX() + 100.0, c.GetY() + 100.0));
        selected += table->Selection() ? table->Selection()->elements.Count() : 0;
    }
    state.counters["selected"] = static_cast<double>(selected) / static_cast<double>(i);
}

// Snaps at points spread over the drawing (a snap point is near), or beside it (none is: the
// walk then visits every element).
enum class Pick { OnTheDrawing, BesideIt };

void Snap(benchmark::State& state, SearchMethod method, Pick pick = Pick::OnTheDrawing)
{
    auto table = LoadDrawing(state.range(0));
    if (!table) {
        state.SkipWithError("load failed");
        return;
    }
    table->searchMethod = method;
    double x = 0;
    double y = 0;
    SnapToElement(*table, SnapModeCode::kEnd, x, y);   // the index is built before the timing
    long i = 0;
    long found = 0;
    for (auto _ : state) {
        const double beside = pick == Pick::BesideIt ? 2.0 * bench_gen::kSide : 0.0;
        x = static_cast<double>((i * 7919) % 1000) + 0.5 + beside;
        y = static_cast<double>((i * 104729) % 1000) + 0.5;
        ++i;
        found += SnapToElement(*table, SnapModeCode::kEnd, x, y);
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(i);
}

void BM_SelectByWindowLinear(benchmark::State& state) { SelectByWindow(state, SearchMethod::Linear); }
void BM_SelectByWindowIndexed(benchmark::State& state) { SelectByWindow(state, SearchMethod::Indexed); }
void BM_SnapLinear(benchmark::State& state) { Snap(state, SearchMethod::Linear); }
void BM_SnapIndexed(benchmark::State& state) { Snap(state, SearchMethod::Indexed); }
void BM_SnapBesideLinear(benchmark::State& state) { Snap(state, SearchMethod::Linear, Pick::BesideIt); }
void BM_SnapBesideIndexed(benchmark::State& state) { Snap(state, SearchMethod::Indexed, Pick::BesideIt); }

// The index follows a load by itself: the load does no index work, and the first search after
// it indexes every element. Timed here: the load alone, and that first search.
void BM_Load(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadDrawing(state.range(0)));
}

void BM_FirstSnapAfterLoad(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto table = LoadDrawing(state.range(0));
        state.ResumeTiming();
        double x = 500.5;
        double y = 500.5;
        benchmark::DoNotOptimize(SnapToElement(*table, SnapModeCode::kEnd, x, y));
    }
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SelectByWindowLinear)->Apply(Sizes);
BENCHMARK(BM_SelectByWindowIndexed)->Apply(Sizes);
BENCHMARK(BM_SnapLinear)->Apply(Sizes);
BENCHMARK(BM_SnapIndexed)->Apply(Sizes);
BENCHMARK(BM_SnapBesideLinear)->Apply(Sizes);
BENCHMARK(BM_SnapBesideIndexed)->Apply(Sizes);
BENCHMARK(BM_Load)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSnapAfterLoad)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

#include "bench/headless_main.h"
