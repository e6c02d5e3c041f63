// qmap-tool render FILE OUT: draws "MAIN" through the program's renderer into a PNG picture or
// an SVG file, or prints it as the program does onto a PDF page, fitted to the stored view window
// or to the drawing's extents.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <strings.h>

#include "db/figure_table.h"
#include "geom/box.h"
#include "geom/view.h"
#include "geom/view_device.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/program.h"
#include "render/page_view.h"
#include "render/print_drawing.h"
#include "render/screen_render.h"
#include "tools/qmap-tool/tool_commands.h"
#include "tools/qmap-tool/tool_drawing.h"

namespace {

constexpr const char kUsage[] =
    "render [--arena SIZE COUNT] FILE OUT [--size WxH] [--extents] [--page A4|A3|Letter|...]";

constexpr int kDefaultPictureSide = 2000;
constexpr int kMaxPictureSide = 16384;
constexpr int kPictureDotsPerInch = 96;
// Room around the extents, as a share of their larger side, so that nothing drawn on the edge
// of the drawing is cut by the edge of the picture.
constexpr double kExtentsMargin = 0.02;

struct PageSize {
    const char* name;
    double widthMillimetres;
    double heightMillimetres;
};

constexpr PageSize kPages[] = {
    {"A5",      148.0, 210.0},
    {"A4",      210.0, 297.0},
    {"A3",      297.0, 420.0},
    {"A2",      420.0, 594.0},
    {"A1",      594.0, 841.0},
    {"A0",      841.0, 1189.0},
    {"Letter",  215.9, 279.4},
    {"Legal",   215.9, 355.6},
    {"Tabloid", 279.4, 431.8},
};

struct RenderJob {
    const char* input = nullptr;
    const char* output = nullptr;
    FileDeviceKind kind = FileDeviceKind::Png;
    int width = kDefaultPictureSide;
    int height = kDefaultPictureSide;
    bool sizeGiven = false;
    const PageSize* page = &kPages[1];
    bool pageGiven = false;
    bool extents = false;
    ToolArguments arguments;
};

bool EndsWith(const char* text, const char* suffix)
{
    const std::size_t n = std::strlen(text);
    const std::size_t m = std::strlen(suffix);
    return n >= m && strcasecmp(text + n - m, suffix) == 0;
}

bool ParseSide(const char* text, char end, const char*& rest, int& side)
{
    char* stop = nullptr;
    const long value = std::strtol(text, &stop, 10);
    if (stop == text || *stop != end || value < 1 || value > kMaxPictureSide)
        return false;
    side = static_cast<int>(value);
    rest = stop + 1;
    return true;
}

bool ParseSize(const char* text, RenderJob& job)
{
    const char* rest = text;
    return ParseSide(text, 'x', rest, job.width) && ParseSide(rest, '\0', rest, job.height);
}

const PageSize* FindPage(const char* name)
{
    for (const PageSize& page : kPages)
        if (strcasecmp(page.name, name) == 0)
            return &page;
    return nullptr;
}

int Fail(const char* format, const char* detail)
{
    std::fprintf(stderr, "qmap-tool: ");
    std::fprintf(stderr, format, detail);
    std::fprintf(stderr, "\n");
    return 1;
}

// Takes the render options out of the arguments wherever they stand; the rest is left in
// order for the tool's common parser. False after a message on standard error.
bool ParseOptions(int argc, char** argv, RenderJob& job, char** rest, int& restCount)
{
    restCount = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--extents") {
            job.extents = true;
        } else if (arg == "--size" || arg == "--page") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "qmap-tool: %s needs a value\n", argv[i]);
                return false;
            }
            const char* value = argv[++i];
            if (arg == "--size") {
                if (!ParseSize(value, job)) {
                    std::fprintf(stderr, "qmap-tool: --size takes WIDTHxHEIGHT, each 1 to %d, not \"%s\"\n",
                                 kMaxPictureSide, value);
                    return false;
                }
                job.sizeGiven = true;
            } else {
                job.page = FindPage(value);
                if (job.page == nullptr) {
                    std::fprintf(stderr, "qmap-tool: unknown page size \"%s\" (A0 to A5, Letter, Legal, Tabloid)\n",
                                 value);
                    return false;
                }
                job.pageGiven = true;
            }
        } else {
            rest[restCount++] = argv[i];
        }
    }
    return true;
}

// After the message that says what is wrong with the options: the usage, and status 2.
int RefuseArguments()
{
    std::fprintf(stderr, "usage: qmap-tool %s\n", kUsage);
    return 2;
}

bool ChooseOutput(RenderJob& job)
{
    if (EndsWith(job.output, ".png")) {
        job.kind = FileDeviceKind::Png;
    } else if (EndsWith(job.output, ".svg")) {
        job.kind = FileDeviceKind::Svg;
    } else if (EndsWith(job.output, ".pdf")) {
        job.kind = FileDeviceKind::Pdf;
        if (job.sizeGiven) {
            std::fprintf(stderr, "qmap-tool: a PDF page takes --page, not --size\n");
            return false;
        }
        return true;
    } else {
        std::fprintf(stderr, "qmap-tool: %s must end in .png, .pdf or .svg\n", job.output);
        return false;
    }
    if (job.pageGiven) {
        std::fprintf(stderr, "qmap-tool: --page is for PDF output; pictures take --size\n");
        return false;
    }
    return true;
}

// The stored view window, or a unit square when it is degenerate (SetView refuses it).
void UseStoredView(const FigureTable& table)
{
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
    table.GetViewWindow(left, bottom, right, top);
    if (!SetView(left, bottom, right, top))
        SetView(0.0, 0.0, 1.0, 1.0);
}

// What the drawing covers when drawn at the current view, measured on a scratch device of the
// same logical size (texts are measured there, nothing is drawn); empty for an empty drawing.
Box GatherExtents(FigureTable& table, int width, int height)
{
    ResetExtents();
    const HDC scratch = CreateCompatibleDC(nullptr);
    const HBITMAP pixel = CreateCompatibleBitmap(scratch, 1, 1);
    const HBITMAP previous = SelectObject(scratch, pixel);
    const Box view = GetView();
    ResizeView(scratch, width, height);
    SetView(view);
    MeasureFigureOnDevice(scratch, table, kMainFigure);
    SelectObject(scratch, previous);
    DeleteObject(pixel);
    DeleteDC(scratch);
    return GetExtents();
}

// The extents with a margin, and never degenerate (a single point gets a unit square).
Box FramedExtents(Box box)
{
    const double side = std::max(box.maxX - box.minX, box.maxY - box.minY);
    const double margin = side > 0.0 ? side * kExtentsMargin : 0.5;
    return Box{box.minX - margin, box.minY - margin, box.maxX + margin, box.maxY + margin};
}

// The view the picture or page shows: the stored view window, or with --extents the drawing's
// extents, on a device whose drawing area is width by height.
void ChooseView(FigureTable& table, const RenderJob& job, int width, int height)
{
    UseStoredView(table);
    if (!job.extents)
        return;
    // Twice, as Zoom Extents twice in the program: texts are measured at the final scale.
    Box box = GatherExtents(table, width, height);
    if (!IsEmpty(box)) {
        SetView(FramedExtents(box));
        box = GatherExtents(table, width, height);
        SetView(FramedExtents(box));
    }
}

// A PDF page is printed as the program prints, fitted, on the PDF printer with the page's paper.
int RenderPage(FigureTable& table, const RenderJob& job)
{
    DEVMODE settings;
    settings.dmFields = DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    settings.dmPaperSize = DMPAPER_USER;
    settings.dmPaperWidth = static_cast<short>(job.page->widthMillimetres * 10.0 + 0.5);
    settings.dmPaperLength = static_cast<short>(job.page->heightMillimetres * 10.0 + 0.5);
    const HDC printer = CreateDC("PDF", "PDF File", job.output, &settings);
    if (printer == nullptr)
        return Fail("cannot create %s", job.output);
    SetBkMode(printer, TRANSPARENT);
    const int width = GetDeviceCaps(printer, HORZRES);
    const int height = GetDeviceCaps(printer, VERTRES);
    ResizeView(printer, width, height);
    ChooseView(table, job, width, height);
    MapViewToPage(printer, true);
    const volatile bool neverCancelled = false;
    const int failed = PrintMainPage(printer, table, neverCancelled);
    DeleteDC(printer);
    return failed ? Fail("cannot write %s", job.output) : 0;
}

int Render(RenderJob& job)
{
    std::unique_ptr<FigureTable> table = LoadToolDrawing(job.arguments, job.input);
    if (!table)
        return 1;
    if (job.kind == FileDeviceKind::Pdf)
        return RenderPage(*table, job);

    const HDC device = CreateFileDC(job.kind, job.output, job.width, job.height, kPictureDotsPerInch);
    if (device == nullptr)
        return Fail("cannot create %s", job.output);
    try {
        SetBkMode(device, TRANSPARENT);
        ResizeView(device, job.width, job.height);
        ChooseView(*table, job, job.width, job.height);
        DrawFigureOnDevice(device, *table, kMainFigure, DrawMode::Normal);
        if (!CloseFileDC(device))
            return Fail("cannot write %s", job.output);
    } catch (const std::bad_alloc&) {
        // The file devices keep their output in memory until closed: what reached the file
        // is no picture. The device is left as it is; the process ends.
        std::remove(job.output);
        throw;
    }
    return 0;
}

RenderJob* pendingJob = nullptr;

int RenderRoutine(HINSTANCE, HINSTANCE, const char*, int)
{
    return Render(*pendingJob);
}

} // namespace

int RenderCommand(int argc, char** argv)
{
    RenderJob job;
    std::unique_ptr<char*[]> rest(new char*[static_cast<std::size_t>(argc) + 1]);
    int restCount = 0;
    if (!ParseOptions(argc, argv, job, rest.get(), restCount))
        return RefuseArguments();
    if (!ParseToolArguments(restCount, rest.get(), 2, kUsage, job.arguments))
        return 2;
    job.input = job.arguments.files[0];
    job.output = job.arguments.files[1];
    if (!ChooseOutput(job))
        return RefuseArguments();

    pendingJob = &job;
    char name[] = "qmap-tool";
    char* programArguments[] = {name, nullptr};
    return RunHeadlessProgram(1, programArguments, RenderRoutine);
}
