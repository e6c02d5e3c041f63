// qmap-tool print FILE OUT.pdf: prints "MAIN" on the PDF printer through the program's own
// printing code, at the plot scale (the file's, or --scale) from the lower-left corner of the
// stored view, or with --fit the stored view as large as the page allows.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <strings.h>

#include "db/figure_table.h"
#include "geom/view.h"
#include "geom/view_device.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/program.h"
#include "render/page_view.h"
#include "render/plot_scale.h"
#include "render/print_drawing.h"
#include "tools/qmap-tool/tool_commands.h"
#include "tools/qmap-tool/tool_drawing.h"

namespace {

// Prints a drawing's main figure into a PDF file. PrintCommand first pulls its own options out of
// the arguments, leaves the rest to the common parser and checks the output name. It then parks
// the job in a global and hands PrintRoutine to RunHeadlessProgram. Print does the work in a fixed
// order: load the drawing, settle the plot scale, open the printer, set the view from the stored
// window, map it to the page and print. Refused arguments give 2, a failed print 1.
constexpr const char kUsage[] =
    "print [--arena SIZE COUNT] FILE OUT.pdf [--scale S | --fit] [--page A4|A3|A5|Letter|Legal] [--landscape]";

struct Paper {
    const char* name;
    short code;
};
constexpr Paper kPapers[] = {
    {"A4", DMPAPER_A4}, {"A3", DMPAPER_A3}, {"A5", DMPAPER_A5}, {"Letter", DMPAPER_LETTER}, {"Legal", DMPAPER_LEGAL},
};

// Lives on PrintCommand's stack. The options fill it before the run, and Print reads it through
// pendingJob.
struct PrintJob {
    const char* input = nullptr;
    const char* output = nullptr;
    double scale = 0.0;   // 0: the file's plot scale
    bool fit = false;
    DEVMODE settings;
    ToolArguments arguments;
};

bool ParseScale(const char* text, double& scale)
{
    char* stop = nullptr;
    scale = std::strtod(text, &stop);
    // The whole text must be a number, so "24in" is refused. NaN fails the comparisons and
    // infinity fails the upper bound.
    return stop != text && *stop == '\0' && scale > 0.0 && scale < 1e300;
}

// Takes the print options out of the arguments wherever they stand; false after a message.
bool ParseOptions(int argc, char** argv, PrintJob& job, char** rest, int& restCount)
{
    restCount = 0;
    // Flagged whether or not an option follows, so a setting not given goes to CreateDC with the
    // value DEVMODE started with.
    job.settings.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--fit") {
            job.fit = true;
        } else if (arg == "--landscape") {
            job.settings.dmOrientation = DMORIENT_LANDSCAPE;
        } else if (arg == "--scale" || arg == "--page") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "qmap-tool: %s needs a value\n", argv[i]);
                return false;
            }
            // Steps past the value, so the loop does not hand it on as a file name.
            const char* value = argv[++i];
            if (arg == "--scale" && !ParseScale(value, job.scale)) {
                std::fprintf(stderr, "qmap-tool: --scale takes drawing units per inch above 0, not \"%s\"\n", value);
                return false;
            }
            if (arg == "--page") {
                const Paper* found = nullptr;
                for (const Paper& paper : kPapers)
                    if (strcasecmp(paper.name, value) == 0)
                        found = &paper;
                if (found == nullptr) {
                    std::fprintf(stderr, "qmap-tool: unknown page size \"%s\" (A3, A4, A5, Letter, Legal)\n", value);
                    return false;
                }
                job.settings.dmPaperSize = found->code;
            }
        } else {
            // Keeps the remaining arguments in their order. Each is stored at most once, so the
            // caller's argc + 1 slots suffice.
            rest[restCount++] = argv[i];
        }
    }
    // ParseScale refuses 0, so a scale above 0 means that --scale was given. Testing after the
    // loop catches the pair in either order.
    if (job.fit && job.scale > 0.0) {
        std::fprintf(stderr, "qmap-tool: --fit and --scale exclude each other\n");
        return false;
    }
    return true;
}

int Print(PrintJob& job)
{
    std::unique_ptr<FigureTable> table = LoadToolDrawing(job.arguments, job.input);
    if (!table)
        return 1;
    // Comes after the load so that the given scale has the last word; without --scale the one in
    // force after loading stays.
    if (job.scale > 0.0)
        SetPlotScale(job.scale);
    const HDC printer = CreateDC("PDF", "PDF File", job.output, &job.settings);
    if (printer == nullptr) {
        std::fprintf(stderr, "qmap-tool: cannot print to %s\n", job.output);
        return 1;
    }
    // The stored view stands for the screen's: the page starts from its lower-left corner.
    SetBkMode(printer, TRANSPARENT);
    // The view is given the page's size in device units before the window is set on it.
    ResizeView(printer, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES));
    double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
    table->GetViewWindow(left, bottom, right, top);
    // SetView refuses a window it cannot use, and a unit square then takes its place.
    if (!SetView(left, bottom, right, top))
        SetView(0.0, 0.0, 1.0, 1.0);
    int failed = 1;
    {
        // Lasts until the closing brace, so it ends before the printer is deleted.
        const PageViewScope storedView(ViewKeeping::Aside);
        MapViewToPage(printer, job.fit);
        // PrintMainPage expects a cancel flag; nothing here can raise it, so the print runs to its
        // end.
        const volatile bool neverCancelled = false;
        failed = PrintMainPage(printer, *table, neverCancelled);
    }
    DeleteDC(printer);
    if (failed) {
        std::fprintf(stderr, "qmap-tool: cannot write %s\n", job.output);
        return 1;
    }
    return 0;
}

// Carries the job into PrintRoutine, whose fixed signature has no parameter for it.
PrintJob* pendingJob = nullptr;

int PrintRoutine(HINSTANCE, HINSTANCE, const char*, int)
{
    return Print(*pendingJob);
}

bool EndsWithPdf(const char* path)
{
    const std::size_t n = std::strlen(path);
    // The length test comes first so that the pointer cannot fall before the start of a short
    // path. Case is ignored, so "OUT.PDF" passes.
    return n >= 4 && strcasecmp(path + n - 4, ".pdf") == 0;
}

}  // namespace

int PrintCommand(int argc, char** argv)
{
    PrintJob job;
    // The extra slot keeps the array from being empty when there are no arguments.
    std::unique_ptr<char*[]> rest(new char*[static_cast<std::size_t>(argc) + 1]);
    int restCount = 0;
    if (!ParseOptions(argc, argv, job, rest.get(), restCount)) {
        std::fprintf(stderr, "usage: qmap-tool %s\n", kUsage);
        return 2;
    }
    if (!ParseToolArguments(restCount, rest.get(), 2, kUsage, job.arguments))
        return 2;
    job.input = job.arguments.files[0];
    job.output = job.arguments.files[1];
    if (!EndsWithPdf(job.output)) {
        std::fprintf(stderr, "qmap-tool: %s must end in .pdf\nusage: qmap-tool %s\n", job.output, kUsage);
        return 2;
    }
    // Points at a local, which stays valid because the run ends before this function returns.
    pendingJob = &job;
    char name[] = "qmap-tool";
    char* programArguments[] = {name, nullptr};
    return RunHeadlessProgram(1, programArguments, PrintRoutine);
}
