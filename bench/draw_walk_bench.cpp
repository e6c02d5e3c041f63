// The drawing walk alone: the generated 1,000,000-element mix drawn whole at its extents with
// the mapping of a 1280 x 720 window, into a bitmap of a few pixels, so that every element
// makes the same device calls as on the screen but next to no pixel is written. What is left
// is the per-element cost of the walk (placement, extents, view mapping, pens, the device's
// entry) plus the texts' shaping; beside it the same drawing into the whole window, the walk
// that only widens the extents, the walk over a drawing without texts, and the walk that a
// parallel repaint makes on its one thread: into a display list, its texts measured ahead and
// the list drawn on all cores outside the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/gen/entity_mix.h"
#include "bench/gen/qm1_drawing.h"
#include "db/figure_table.h"
#include "db/storage_arena.h"
#include "geom/placement.h"
#include "geom/view.h"
#include "geom/view_device.h"
#include "platform/gdi.h"
#include "platform/message_box_console.h"
#include "render/current_device.h"
#include "render/texts_ahead.h"

namespace {

constexpr long kElements = 1000000;
constexpr int kAreaWidth = 1280;
constexpr int kAreaHeight = 720;

enum class Mix { WithTexts, WithoutTexts };

std::string DrawingPath(Mix mix)
{
    return (std::filesystem::temp_directory_path()
            / (std::string("qmap-bench-walk-") + (mix == Mix::WithTexts ? "mix" : "untexted") + ".qm1"))
        .string();
}

// Loads the generated drawing (written once) into a fresh arena.
std::unique_ptr<FigureTable> LoadDrawing(Mix mix)
{
    SetMessageBoxConsole(TRUE);
    const std::string path = DrawingPath(mix);
    if (!std::filesystem::exists(path)) {
        std::vector<bench_gen::Entity> entities = bench_gen::MakeEntities(kElements, 1);
        if (mix == Mix::WithoutTexts)
            std::erase_if(entities, [](const bench_gen::Entity& e) {
                return e.kind == bench_gen::EntityKind::Text;
            });
        bench_gen::WriteQm1File(path.c_str(), entities, StorageArena::kMaxBlockSize, 4000);
    }
    return bench_gen::ReadQm1File(path.c_str(), StorageArena::kMaxBlockSize, 4000);
}

// A memory device of the given size whose mapping and view are those of a window of the area's
// size showing the whole square.
class Device {
public:
    Device(int width, int height)
    {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, width, height);
        previous_ = SelectObject(dc_, bitmap_);
        SetBkMode(dc_, TRANSPARENT);
        ResizeView(dc_, kAreaWidth, kAreaHeight);
        SetView(0.0, 0.0, bench_gen::kSide, bench_gen::kSide);
    }
    ~Device()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Get() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HBITMAP previous_ = nullptr;
};

// Seconds per element, scaled to nanoseconds: time / (elements * 1e-9 * iterations).
void CountElements(benchmark::State& state, FigureTable& table)
{
    const double elements = static_cast<double>(table.FindFigure(kMainFigure)->elements.Count());
    state.counters["ns_per_element"] = benchmark::Counter(
        elements * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Walk(benchmark::State& state, Mix mix, int width, int height, DeviceUse use)
{
    auto table = LoadDrawing(mix);
    if (!table)
        return state.SkipWithError("the drawing did not open");
    const Device device(width, height);
    SetCurrentDevice(device.Get(), use);
    for (auto _ : state) {
        ResetExtents();
        table->DrawFigure(kMainFigure, Placement{}, DrawMode::Normal);
        benchmark::DoNotOptimize(GetExtents());
    }
    SetCurrentDevice(nullptr);
    CountElements(state, *table);
}

void WalkIntoDisplayList(benchmark::State& state)
{
    auto table = LoadDrawing(Mix::WithTexts);
    if (!table)
        return state.SkipWithError("the drawing did not open");
    const Device device(kAreaWidth, kAreaHeight);
    SetCurrentDevice(device.Get());
    for (auto _ : state) {
        state.PauseTiming();
        BeginDisplayList(device.Get());
        MeasureTextsAhead(device.Get(), *table, GetView(), nullptr);
        ResetExtents();
        state.ResumeTiming();
        table->DrawFigure(kMainFigure, Placement{}, DrawMode::Normal);
        state.PauseTiming();
        EndDisplayList(device.Get());
        state.ResumeTiming();
    }
    SetCurrentDevice(nullptr);
    CountElements(state, *table);
}

void WalkIntoTinyBitmap(benchmark::State& state)
{
    Walk(state, Mix::WithTexts, 4, 4, DeviceUse::Draw);
}

void WalkWithoutTextsIntoTinyBitmap(benchmark::State& state)
{
    Walk(state, Mix::WithoutTexts, 4, 4, DeviceUse::Draw);
}

void WalkIntoWindowBitmap(benchmark::State& state)
{
    Walk(state, Mix::WithTexts, kAreaWidth, kAreaHeight, DeviceUse::Draw);
}

void WalkMeasuringOnly(benchmark::State& state)
{
    Walk(state, Mix::WithTexts, 4, 4, DeviceUse::Measure);
}

BENCHMARK(WalkIntoTinyBitmap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WalkWithoutTextsIntoTinyBitmap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WalkIntoWindowBitmap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WalkMeasuringOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WalkIntoDisplayList)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

#include "bench/headless_main.h"
