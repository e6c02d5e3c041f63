// Repainting the benchmark drawing through the renderer onto a 1920 x 1080 memory device: the
// elements of "MAIN" drawn by DrawFigure, each with its own pen (and font), as a repaint does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/mixed_drawing.h"
#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/storage_arena.h"
#include "db/text_element.h"
#include "geom/view.h"
#include "geom/view_device.h"
#include "platform/gdi.h"
#include "platform/message_box_console.h"
#include "render/plot_scale.h"
#include "render/screen_render.h"

namespace {

constexpr int kWidth = 1920;
// The text height is derived from this too: changing it leaves texts 12 units high in the repaint,
// though their height in inches changes.
constexpr int kHeight = 1080;
// Drawing units to one inch of plot: a height in inches times this gives its height in the
// drawing.
constexpr double kPlotScale = 1000.0;
// Texts 12 logical units high: the square is shown 1080 units high.
constexpr double kTextHeightInches = 12.0 * (mixed_drawing::kSide / kHeight) / kPlotScale;

// Builds the element in the arena, so the caller never deletes it. The result is null when the
// arena has no room, because the class's operator new is noexcept and a null from it skips the
// constructor.
Element* MakeElement(const mixed_drawing::Primitive& p)
{
    using mixed_drawing::Kind;
    const auto type = static_cast<std::int16_t>(p.lineType);
    switch (p.kind) {
    case Kind::Line:
        return new LineElement(TypeCode::kLine, 0, p.color, p.x, p.y, type, p.lineWidth, p.x2, p.y2);
    case Kind::Arc:
        return new ArcElement(TypeCode::kArc, 0, p.color, p.x, p.y, type, p.lineWidth, p.start, p.end,
                              p.radius);
    case Kind::Circle:
        return new CircleElement(TypeCode::kCircle, 0, p.color, p.x, p.y, type, p.lineWidth, p.radius);
    case Kind::Point:
        return new PointElement(TypeCode::kPoint, 0, p.color, p.x, p.y, 1, p.radius);
    case Kind::Text:
        return new TextElement(TypeCode::kText, 0, p.color, p.x, p.y, 0, kTextHeightInches,
                               0.0, 0.0, 0, mixed_drawing::kText);
    }
    // Reached only by a kind the switch does not name; BuildDrawing treats it like a full arena.
    return nullptr;
}

// The drawing in the arena, with one TrueType font in its FONT table.
bool BuildDrawing(FigureTable& table, int count)
{
    // Comes first, because the font table, the figure and each element take their memory from the
    // arena.
    if (!StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, 300))
        return false;
    table.AddTable(kFontTable);
    LOGFONT font;
    font.lfWeight = FW_NORMAL;
    std::strcpy(font.lfFaceName, "Arial");
    std::int16_t number = 0;
    table.AddFont(number, font);
    table.AddFigure(kMainFigure, 0.0, 0.0);
    Figure* main = table.FindFigure(kMainFigure);
    for (const auto& primitive : mixed_drawing::Make(count)) {
        Element* element = MakeElement(primitive);
        // Both the element and its place in the list can fail for want of room; a partly filled
        // drawing is refused, as it would give a flattering time.
        if (element == nullptr || !main->elements.Append(element))
            return false;
    }
    return true;
}

// Only the clearing, drawing and read-back are timed; the drawing, device and view are set up once
// before the loop.
void RendererRepaint(benchmark::State& state)
{
    FigureTable table;
    if (!BuildDrawing(table, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the drawing does not fit the arena");
        return;
    }
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    const HBITMAP previous = SelectObject(dc, bitmap);
    SetBkMode(dc, TRANSPARENT);
    ResizeView(dc, kWidth, kHeight);
    SetView(0.0, 0.0, mixed_drawing::kSide, mixed_drawing::kSide);
    SetPlotScale(kPlotScale);
    for (auto _ : state) {
        // Each pass starts from the same blank frame, so the fill of 1920 x 1080 = 2,073,600
        // pixels is part of the measured time.
        PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
        DrawFigureOnDevice(dc, table, kMainFigure, DrawMode::Normal);
        // Reading a pixel back ends each pass with a use of what was drawn.
        benchmark::DoNotOptimize(GetPixel(dc, 0, 0));
    }
    // Makes the reported rate elements per second: 50 passes over 10000 elements count as 500000
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // A bitmap must not be deleted while selected into a device, so the old one goes back first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
// Sizes ten times apart show whether the time grows in step with the number of elements.
BENCHMARK(RendererRepaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Eight levels of figures, each with a line and ten inserts of the next: 10^8 placements, of
// which a repaint draws the budget's worth. Says once (on standard error) that it is cut short.
void RendererNestedInserts(benchmark::State& state)
{
    SetMessageBoxConsole(TRUE);
    if (!StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, 10))
        return state.SkipWithError("no arena");
    FigureTable table;
    table.AddTable(kFontTable);
    table.AddFigure(kMainFigure, 0.0, 0.0);
    // CurrentFigure is the main figure here only because it was the last one added.
    for (int i = 0; i < 10; ++i)
        table.CurrentFigure()->elements.Append(
            new InsertElement(TypeCode::kInsert, 0, 0, 100.0 * i, 100.0, "L1", 0.3 * i, -0.2));
    // The stored drawing stays tiny, 10 inserts in the main figure, 70 in levels 1 to 7 and 8
    // lines, so ten blocks are asked for; only the expansion is huge, 10 + 100 + ... + 10^8 =
    // 111,111,110 placements.
    for (int level = 1; level <= 8; ++level) {
        table.AddFigure(("L" + std::to_string(level)).c_str(), 0.0, 0.0);
        RecordList& elements = table.CurrentFigure()->elements;
        elements.Append(new LineElement(TypeCode::kLine, 0, 0, 0.0, 0.0, 0, 0.0, 50.0, 30.0));
        // Names a figure that is added only on the next pass; all of them exist before drawing
        // starts. At level 8 this gives "L9", which the loop condition below keeps from being
        // used.
        const std::string next = "L" + std::to_string(level + 1);
        for (int i = 0; level < 8 && i < 10; ++i)
            elements.Append(new InsertElement(TypeCode::kInsert, 0, 0, 3.0 * i, 2.0, next.c_str(), 0.3 * i, 0.0));
    }
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    const HBITMAP previous = SelectObject(dc, bitmap);
    ResizeView(dc, kWidth, kHeight);
    SetView(0.0, 0.0, mixed_drawing::kSide, mixed_drawing::kSide);
    for (auto _ : state) {
        PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
        DrawFigureOnDevice(dc, table, kMainFigure, DrawMode::Normal);
        benchmark::DoNotOptimize(GetPixel(dc, 0, 0));
    }
    // Counts the placements allowed to a repaint, not the 88 stored elements.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(FigureTable::kInsertPlacementBudget));
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}
// Takes no argument because the nesting is fixed, so the function must not read state.range.
BENCHMARK(RendererNestedInserts)->Unit(benchmark::kMillisecond);

// The whole output of qmap-tool render after loading: a file device made, the drawing drawn
// into it, the file written.
void RendererToFile(benchmark::State& state, FileDeviceKind kind, const char* path, int width,
                    int height, int dotsPerInch)
{
    FigureTable table;
    if (!BuildDrawing(table, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the drawing does not fit the arena");
        return;
    }
    SetPlotScale(kPlotScale);
    for (auto _ : state) {
        // Made anew in each pass, since closing the device ends it and writes the file; the view
        // is therefore set again for each one.
        const HDC dc = CreateFileDC(kind, path, width, height, dotsPerInch);
        SetBkMode(dc, TRANSPARENT);
        ResizeView(dc, width, height);
        SetView(0.0, 0.0, mixed_drawing::kSide, mixed_drawing::kSide);
        DrawFigureOnDevice(dc, table, kMainFigure, DrawMode::Normal);
        // Closing is inside the timed loop, so writing the file counts, and a failed write is
        // reported here.
        if (!CloseFileDC(dc))
            state.SkipWithError("the file could not be written");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // Every pass writes to the same path, so one removal at the end clears up.
    std::remove(path);
}

// A4 is 210 x 297 mm: 210 / 25.4 * 300 gives 2480 dots and 297 / 25.4 * 300 gives 3508.
void RendererToPdf(benchmark::State& state)
{
    // An A4 page at 300 dots per inch, as qmap-tool render makes it.
    RendererToFile(state, FileDeviceKind::Pdf, "/tmp/qmap-render-bench.pdf", 2480, 3508, 300);
}
BENCHMARK(RendererToPdf)->Arg(100000)->Unit(benchmark::kMillisecond);

void RendererToPng(benchmark::State& state)
{
    RendererToFile(state, FileDeviceKind::Png, "/tmp/qmap-render-bench.png", 2000, 2000, 96);
}
BENCHMARK(RendererToPng)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

#include "bench/headless_main.h"
