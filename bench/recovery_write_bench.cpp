// Writing the recovery copy of a drawing while the user works, beside the plain save of the
// same drawing (without the read-back that follows a save).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/gen/qm1_drawing.h"
#include "db/figure_table.h"
#include "db/storage_arena.h"
#include "file/drawing_file.h"
#include "file/recovery_copies.h"
#include "platform/background_task.h"
#include "platform/message_box_console.h"
#include "settings/current_settings.h"

namespace {

// The folder keeps its name from run to run and is not removed at the end, so a generated drawing
// is found again by the next run.
std::filesystem::path Work() { return std::filesystem::temp_directory_path() / "qmap-bench-recovery"; }

// The generated benchmark drawing of that many elements, loaded as the program holds it.
std::unique_ptr<FigureTable> Drawing(long elements)
{
    SetMessageBoxConsole(TRUE);
    std::filesystem::create_directories(Work());
    const std::string path = (Work() / ("drawing-" + std::to_string(elements) + ".qm1")).string();
    // The file is generated only when absent, with seed 1. After a change to the generator or the
    // file format, the old file must be deleted, or the benchmark goes on measuring the old
    // drawing.
    if (!std::filesystem::exists(path))
        bench_gen::WriteQm1File(path.c_str(), bench_gen::MakeEntities(elements, 1),
                                StorageArena::kMaxBlockSize, 4000);
    // Set up again even right after WriteQm1File, which has filled the arena with the elements it
    // built; the load starts with an empty one.
    StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, 4000);
    auto table = std::make_unique<FigureTable>();
    // WriteQm1File leaves the count at 1, so it is reset before the load.
    Settings().FontCount = 0;
    if (!LoadFigureTable(nullptr, path.c_str(), *table, LoadMode::Open))
        return nullptr;
    return table;
}

// Times the whole write in the calling process, the figure against which the background version is
// compared. Loading the drawing happens before the loop and is not timed.
void BM_RecoveryCopy(benchmark::State& state)
{
    auto table = Drawing(state.range(0));
    if (!table) {
        state.SkipWithError("no drawing");
        return;
    }
    const std::string folder = (Work() / "recovery").string();
    // Only a name passed along with the copy; this benchmark creates no drawing under it.
    const std::string name = (Work() / "plan.qm1").string();
    for (auto _ : state)
        if (!WriteRecoveryCopy(folder, getpid(), name.c_str(), *table))
            state.SkipWithError("copy not written");
    // Uses the same folder and process number as the writes above, after the timing has ended.
    RemoveRecoveryCopies(folder, getpid());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What the user waits for when autosave writes in a copy of the process: making that copy.
void BM_RecoveryCopyInTheBackground(benchmark::State& state)
{
    auto table = Drawing(state.range(0));
    if (!table) {
        state.SkipWithError("no drawing");
        return;
    }
    const std::string folder = (Work() / "recovery").string();
    const std::string name = (Work() / "plan.qm1").string();
    for (auto _ : state) {
        // The lambda holds references to folder, name and table. They stay alive long enough
        // because each iteration waits for its task before going on.
        const long task = StartBackgroundTask(
            [&] { return WriteRecoveryCopy(folder, getpid(), name.c_str(), *table) != 0; });
        // Only starting the task is timed. The wait is left out of the time but is still needed:
        // it tells whether the copy was written and keeps two tasks from overlapping.
        state.PauseTiming();
        if (WaitForBackgroundTask(task) != TaskState::Succeeded)
            state.SkipWithError("copy not written");
        state.ResumeTiming();
    }
    RemoveRecoveryCopies(folder, getpid());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The yardstick for the two recovery benchmarks: same drawing, same sizes. Each iteration saves to
// the same path, so from the second on it replaces an existing file.
void BM_SaveOfTheSameDrawing(benchmark::State& state)
{
    auto table = Drawing(state.range(0));
    if (!table) {
        state.SkipWithError("no drawing");
        return;
    }
    const std::string path = (Work() / "saved.qm1").string();
    for (auto _ : state)
        if (!SaveFigureTable(nullptr, path.c_str(), *table))
            state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The argument is the number of elements, read through state.range(0). The first run with a new
// size also generates its file, which takes time but is not measured.
BENCHMARK(BM_RecoveryCopy)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecoveryCopyInTheBackground)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOfTheSameDrawing)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
