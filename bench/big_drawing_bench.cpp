// Big drawings: the generated mix (bench/gen) of 100,000 and 1,000,000 elements repainted whole
// at its extents, a view of 1 % of it repainted through the element index, each one call after
// the other and through a display list on all cores, and opening the 1,000,000-element file to
// its first paint (on all cores, as the program paints), each in 1280 x 720 and 1920 x 1080.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/gen/entity_mix.h"
#include "bench/gen/qm1_drawing.h"
#include "db/arena_command_line.h"
#include "db/figure_table.h"
#include "db/storage_arena.h"
#include "geom/view.h"
#include "geom/view_device.h"
#include "platform/gdi.h"
#include "platform/message_box_console.h"
#include "platform/program.h"
#include "render/screen_render.h"
#include "render/plot_scale.h"

namespace {

std::string DrawingPath(long elements)
{
    return (std::filesystem::temp_directory_path() / ("qmap-big-" + std::to_string(elements) + ".qm1")).string();
}

// The generated drawing's file, written once.
const std::string& EnsureFile(long elements)
{
    static std::string paths[2];
    std::string& path = paths[elements > 100000 ? 1 : 0];
    if (path.empty()) {
        path = DrawingPath(elements);
        SetMessageBoxConsole(TRUE);
        bench_gen::WriteQm1File(path.c_str(), bench_gen::MakeEntities(elements, 1),
                                StorageArena::kMaxBlockSize, 4000);
    }
    return path;
}

// Opens the file as Open does without arena numbers: the arena sized for it, then read.
std::unique_ptr<FigureTable> OpenDrawing(const std::string& path)
{
    const ArenaParameters arena = ArenaForFileSize(std::filesystem::file_size(path));
    return bench_gen::ReadQm1File(path.c_str(), arena.blockSize, arena.blockCount);
}

// A memory device of the window's size with the view fitted as a resize fits it.
class Screen {
public:
    Screen(int width, int height) : width_(width), height_(height)
    {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        previous_ = SelectObject(dc_, bitmap_);
        SetBkMode(dc_, TRANSPARENT);
        ResizeView(dc_, width, height);
    }
    ~Screen()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // As a paint does: the area white, then "MAIN" drawn for the view, one call after the other
    // or on all cores.
    void Paint(FigureTable& table, bool parallel)
    {
        POINT corners[2] = {{0, 0}, {width_, height_}};
        DPtoLP(dc_, corners, 2);
        PaintMainOnDevice(dc_, table, corners, parallel ? PaintWay::OnAllCores : PaintWay::OneByOne);
        benchmark::DoNotOptimize(GetPixel(dc_, 0, 0));
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HBITMAP previous_ = nullptr;
};

void Repaint(benchmark::State& state, const Box& view, bool parallel)
{
    const long elements = state.range(0);
    auto table = OpenDrawing(EnsureFile(elements));
    if (!table)
        return state.SkipWithError("the drawing did not open");
    Screen screen(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    SetView(view);
    ResetExtents();
    // As after opening: the first paint gathers the extents, a paint of part of them builds
    // the index.
    screen.Paint(*table, parallel);
    screen.Paint(*table, parallel);
    for (auto _ : state)
        screen.Paint(*table, parallel);
    state.SetItemsProcessed(state.iterations() * elements);
}

constexpr Box kWhole{0, 0, bench_gen::kSide, bench_gen::kSide};
// A hundredth of the square's area in its middle, of the 16:9 windows' shape (133.3 x 75).
constexpr Box kOnePercent{450, 450, 450 + bench_gen::kSide * 0.4 / 3.0, 450 + bench_gen::kSide * 0.075};

void FullRepaintSerial(benchmark::State& state) { Repaint(state, kWhole, false); }
void FullRepaintParallel(benchmark::State& state) { Repaint(state, kWhole, true); }
void OnePercentViewSerial(benchmark::State& state) { Repaint(state, kOnePercent, false); }
void OnePercentViewParallel(benchmark::State& state) { Repaint(state, kOnePercent, true); }

// From the file to the first paint at its stored view (the whole square).
void OpenToFirstPaint(benchmark::State& state)
{
    const std::string& path = EnsureFile(state.range(0));
    Screen screen(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    for (auto _ : state) {
        state.PauseTiming();
        StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, 4);
        state.ResumeTiming();
        auto table = OpenDrawing(path);
        if (!table)
            return state.SkipWithError("the drawing did not open");
        double left = 0, bottom = 0, right = 0, top = 0;
        table->GetViewWindow(left, bottom, right, top);
        SetView(left, bottom, right, top);
        screen.Paint(*table, true);
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* b, std::initializer_list<long> counts)
{
    for (long count : counts)
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
            b->Args({count, w, h});
    b->ArgNames({"elements", "width", "height"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(FullRepaintSerial)->Apply([](auto* b) { Sizes(b, {100000, 1000000}); });
BENCHMARK(FullRepaintParallel)->Apply([](auto* b) { Sizes(b, {100000, 1000000}); });
BENCHMARK(OnePercentViewSerial)->Apply([](auto* b) { Sizes(b, {100000, 1000000}); });
BENCHMARK(OnePercentViewParallel)->Apply([](auto* b) { Sizes(b, {100000, 1000000}); });
BENCHMARK(OpenToFirstPaint)->Apply([](auto* b) { Sizes(b, {1000000}); });

int benchArgc = 0;
char** benchArgv = nullptr;

int RunBenchmarks(HINSTANCE, HINSTANCE, const char*, int)
{
    benchmark::Initialize(&benchArgc, benchArgv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (long elements : {100000L, 1000000L})
        std::filesystem::remove(DrawingPath(elements));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    benchArgc = argc;
    benchArgv = argv;
    return RunHeadlessProgram(argc, argv, RunBenchmarks);
}
