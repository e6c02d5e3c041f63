// qmap-tool render run as the user runs it: pictures, PDF pages and SVG files of a drawing
// written by the program's own writer.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/storage_arena.h"
#include "file/drawing_file.h"

namespace {

// Writes small drawings with the program's own writer, runs the render and print commands on them
// and inspects what comes out. The fixture makes plan.qm1 before each test, and tests that need a
// heavier drawing build one through WriteBuilt and WriteNested. Commands go through Shell, which
// returns status and output; pictures are judged pixel by pixel with ImageMagick, and PDF files
// are measured by pdfinfo and turned into pictures by pdftoppm. These programs must be installed.
// Expected pixels follow from the drawing's coordinates, so changing the drawing means working
// them out again.
const std::string kTool = std::string(QMAP_BINARY_DIR) + "/tools/qmap-tool";

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The status stays -1 unless the command ended by a normal exit.
struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

} // namespace

class RenderCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qmap-render-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        drawing = folder + "/plan.qm1";
        // Needs the folder and the path set above. A failed assertion inside returns only from
        // WriteDrawing, but GoogleTest then skips the test body.
        WriteDrawing();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A thick black line across the middle of the view window (0, 0)-(100, 100) and a red
    // circle above it.
    void WriteDrawing()
    {
        ASSERT_EQ(StorageArena::Instance().Initialise(51200, 100), 1);
        FigureTable table;
        ASSERT_EQ(table.AddTable(kFontTable), 1);
        ASSERT_EQ(table.AddFigure(kMainFigure, 0.0, 0.0), 1);
        Figure* main = table.FindFigure(kMainFigure);
        // Runs from (10, 50) to (90, 50) and is 2 units thick, so it covers about 4 pixels in a
        // picture with 2 pixels to the unit.
        main->elements.Append(new LineElement(TypeCode::kLine, 0, RGB(0, 0, 0), 10.0, 50.0, 0, 2.0, 90.0, 50.0));
        main->elements.Append(new CircleElement(TypeCode::kCircle, 0, RGB(255, 0, 0), 50.0, 75.0, 0, 1.0, 10.0));
        // A window of 100 units makes the sums easy: at 200 by 200 pixels one unit is 2 pixels,
        // and y counts up in the drawing but down in the picture.
        table.SetViewWindow(0.0, 0.0, 100.0, 100.0);
        ASSERT_EQ(SaveFigureTable(nullptr, drawing.c_str(), table), 1);
    }

    // Writes a drawing built by `fill` into the current figure after "MAIN" and "FONT" exist.
    template <typename Fill>
    std::string WriteBuilt(const std::string& name, Fill fill)
    {
        const std::string path = folder + "/" + name;
        // These are EXPECT checks because a fatal GoogleTest assertion can stand only in a
        // function that returns void.
        EXPECT_EQ(StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, 2000), 1);
        FigureTable table;
        EXPECT_EQ(table.AddTable(kFontTable), 1);
        EXPECT_EQ(table.AddFigure(kMainFigure, 0.0, 0.0), 1);
        table.SetViewWindow(0.0, 0.0, 1000.0, 1000.0);
        fill(table);
        // The filling function may have added figures and left another one current, so "MAIN" is
        // selected again before saving.
        EXPECT_EQ(table.SelectFigure(kMainFigure), 1);
        EXPECT_EQ(SaveFigureTable(nullptr, path.c_str(), table), 1);
        return path;
    }

    // Eight levels of figures, each with a line and ten inserts of the next at `scaleOffset`;
    // "MAIN" inserts the first ten times. It places 10^8 lines.
    std::string WriteNested(const std::string& name, double scaleOffset)
    {
        // The first loop has to run before any AddFigure, while "MAIN" is still the current
        // figure. The file itself stays small, with 8 lines and 80 inserts; the huge number comes
        // from multiplying ten by ten down the levels.
        return WriteBuilt(name, [scaleOffset](FigureTable& table) {
            for (int i = 0; i < 10; ++i)
                table.CurrentFigure()->elements.Append(
                    new InsertElement(TypeCode::kInsert, 0, 0, 100.0 * i, 100.0, "L1", 0.3 * i, -0.2));
            for (int level = 1; level <= 8; ++level) {
                table.AddFigure(("L" + std::to_string(level)).c_str(), 0.0, 0.0);
                RecordList& elements = table.CurrentFigure()->elements;
                elements.Append(new LineElement(TypeCode::kLine, 0, 0, 0.0, 0.0, 0, 0.0, 50.0, 30.0));
                // Names a figure that is added only in the next round; an insert refers to its
                // figure by name.
                const std::string next = "L" + std::to_string(level + 1);
                // The test on the level stands in the loop's condition so that "L8" gets no
                // inserts, as there is no "L9".
                for (int i = 0; level < 8 && i < 10; ++i)
                    elements.Append(new InsertElement(TypeCode::kInsert, 0, 0, 3.0 * i, 2.0,
                                                      next.c_str(), 0.3 * i, scaleOffset));
            }
        });
    }

    static ToolResult Shell(const std::string& command, const std::string& folder)
    {
        const std::string out = folder + "/stdout";
        const std::string err = folder + "/stderr";
        ToolResult run;
        // The redirections bind to the last command of the line, so after a prefix such as "ulimit
        // ...;" they still catch the tool's own output. Each call overwrites both files.
        const int status = std::system((command + " >" + out + " 2>" + err).c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Slurp(out);
        run.err = Slurp(err);
        return run;
    }

    // Does not change the working folder, so the tests pass full paths.
    ToolResult Tool(const std::string& arguments) const { return Shell(kTool + " " + arguments, folder); }

    // "r,g,b" of one pixel of a picture, read with ImageMagick.
    std::string Pixel(const std::string& picture, int x, int y) const
    {
        // x and y count from the top left corner. ImageMagick gives colours from 0 to 1, which are
        // scaled to 0 to 255 and cut to whole numbers. If the picture cannot be read, the text
        // matches no expected colour.
        const ToolResult run = Shell("convert '" + picture + "' -crop 1x1+" + std::to_string(x) + "+" +
                                  std::to_string(y) + " -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:",
                              folder);
        return run.out;
    }

    std::string folder;
    std::string drawing;
};

TEST_F(RenderCommandTest, PngShowsTheStoredViewWindow)
{
    const std::string png = folder + "/plan.png";
    const ToolResult run = Tool("render " + drawing + " " + png + " --size 200x200");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Pixel(png, 100, 100), "0,0,0");       // the line, at y = 50 of 100
    // Pixel 30 is x = 15 in the drawing, just inside the line's left end at x = 10, which falls on
    // pixel 20.
    EXPECT_EQ(Pixel(png, 30, 100), "0,0,0");
    EXPECT_EQ(Pixel(png, 100, 150), "255,255,255");
    // The centre (50, 75) falls on pixel (100, 50) and the radius of 10 is 20 pixels. The 1 unit
    // stroke covers about 119 to 121.
    EXPECT_EQ(Pixel(png, 119, 50), "255,0,0");      // the circle's right-hand side
    EXPECT_EQ(Pixel(png, 100, 50), "255,255,255");  // its hollow centre
}

TEST_F(RenderCommandTest, ExtentsFitTheDrawingToThePicture)
{
    const std::string png = folder + "/fit.png";
    const ToolResult run = Tool("render --arena 51200 100 " + drawing + " " + png + " --extents --size 200x200");
    ASSERT_EQ(run.status, 0) << run.err;
    // The line's ends now lie near the picture's left and right edges, at its bottom.
    EXPECT_EQ(Pixel(png, 6, 196), "0,0,0");
    EXPECT_EQ(Pixel(png, 193, 196), "0,0,0");
    // With the stored window this pixel lay on the line, so white here shows that the extents were
    // used instead.
    EXPECT_EQ(Pixel(png, 100, 100), "255,255,255");
}

TEST_F(RenderCommandTest, PdfIsOneVectorPageOfThePageSize)
{
    const std::string pdf = folder + "/plan.pdf";
    const ToolResult run = Tool("render " + drawing + " " + pdf + " --page Letter");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Slurp(pdf).substr(0, 5), "%PDF-");
    const ToolResult info = Shell("pdfinfo '" + pdf + "'", folder);
    const std::size_t pages = info.out.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info.out;
    // Skips the six characters of "Pages:" and the blanks after it. Matching the newline too keeps
    // a count such as 10 from passing as 1.
    const std::size_t count = info.out.find_first_not_of(' ', pages + 6);
    EXPECT_EQ(info.out.substr(count, 2), "1\n") << info.out;
    // Letter is 8.5 by 11 inches, at 72 points to the inch.
    EXPECT_NE(info.out.find("612 x 792 pts"), std::string::npos) << info.out;
    // Rasterised at 20 dots per inch (170 x 220): the view's 100 units span the width.
    const ToolResult raster = Shell("pdftoppm -r 20 -png -singlefile '" + pdf + "' '" + folder + "/page'", folder);
    ASSERT_EQ(raster.status, 0) << raster.err;
    const std::string page = folder + "/page.png";
    // 170 dots for 100 units make 1.7 dots to the unit, so the line at y = 50 lies 85 dots above
    // the bottom. The white pixel at 40 dots is at about y = 23.5, below the line.
    EXPECT_EQ(Pixel(page, 85, 220 - 85), "0,0,0");
    EXPECT_EQ(Pixel(page, 85, 220 - 40), "255,255,255");
}

TEST_F(RenderCommandTest, PrintWritesWhatTheProgramPrintsAtThePlotScale)
{
    const std::string pdf = folder + "/printed.pdf";
    const ToolResult run = Tool("print " + drawing + " " + pdf + " --scale 100 --page Letter");
    ASSERT_EQ(run.status, 0) << run.err;
    const ToolResult info = Shell("pdfinfo '" + pdf + "'", folder);
    EXPECT_NE(info.out.find("612 x 792 pts"), std::string::npos) << info.out;
    // At 100 dots per inch (850 x 1100): the printable area starts a quarter inch in, and an
    // inch holds 100 units, so the line from x 10 to 90 at y 50 runs from dot 35 to 115, half
    // an inch above the printable area's bottom.
    const ToolResult raster = Shell("pdftoppm -r 100 -aa no -aaVector no -png -singlefile '" + pdf + "' '" +
                                        folder + "/printed'", folder);
    ASSERT_EQ(raster.status, 0) << raster.err;
    const std::string page = folder + "/printed.png";
    // Counted from the top: 1100 dots, less the 25 of the margin, less the 50 for y = 50, is row
    // 1025.
    const int row = 1100 - 25 - 50;
    EXPECT_EQ(Pixel(page, 37, row), "0,0,0");
    EXPECT_EQ(Pixel(page, 113, row), "0,0,0");
    // The outer pair lies 4 dots beyond the ends at 35 and 115, the inner pair 2 dots within them.
    // Together they pin down both the scale and the margin.
    EXPECT_EQ(Pixel(page, 31, row), "255,255,255");
    EXPECT_EQ(Pixel(page, 119, row), "255,255,255");
    EXPECT_EQ(Pixel(page, 75, row - 6), "255,255,255");

    // The whole error text is compared, so a change to the tool's usage line has to be made here
    // as well.
    const std::string usage = "usage: qmap-tool print [--arena SIZE COUNT] FILE OUT.pdf [--scale S | --fit] "
                              "[--page A4|A3|A5|Letter|Legal] [--landscape]\n";
    const ToolResult zero = Tool("print " + drawing + " " + pdf + " --scale 0");
    EXPECT_EQ(zero.status, 2);
    EXPECT_EQ(zero.err, "qmap-tool: --scale takes drawing units per inch above 0, not \"0\"\n" + usage);
    const ToolResult both = Tool("print " + drawing + " " + pdf + " --fit --scale 2");
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.err, "qmap-tool: --fit and --scale exclude each other\n" + usage);
    const ToolResult fitted = Tool("print " + drawing + " " + folder + "/fitted.pdf --fit --landscape --page A5");
    EXPECT_EQ(fitted.status, 0) << fitted.err;
    // A5 is 148 by 210 mm, or about 420 by 595 points; landscape puts the longer side first.
    EXPECT_NE(Shell("pdfinfo '" + folder + "/fitted.pdf'", folder).out.find("595 x 420 pts"), std::string::npos);
}

TEST_F(RenderCommandTest, SvgHoldsTheDrawing)
{
    const std::string svg = folder + "/plan.svg";
    const ToolResult run = Tool("render " + drawing + " " + svg);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = Slurp(svg);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("#ff0000"), std::string::npos);   // the red circle's stroke
}

TEST_F(RenderCommandTest, BadArgumentsGiveAMessageAndStatusTwo)
{
    struct Case {
        std::string arguments;
        std::string message;
    };
    // Each row holds a single fault. "0x10" is read as a width of 0, which is below the lowest
    // size of 1. The two middle rows on --size and --page show that each option belongs to one
    // kind of output.
    const Case cases[] = {
        {drawing + " " + folder + "/out.bmp", "qmap-tool: " + folder + "/out.bmp must end in .png, .pdf or .svg\n"},
        {drawing + " " + folder + "/out.png --size 0x10", "qmap-tool: --size takes WIDTHxHEIGHT, each 1 to 16384, not \"0x10\"\n"},
        {drawing + " " + folder + "/out.pdf --page B7", "qmap-tool: unknown page size \"B7\" (A0 to A5, Letter, Legal, Tabloid)\n"},
        {drawing + " " + folder + "/out.pdf --size 10x10", "qmap-tool: a PDF page takes --page, not --size\n"},
        {drawing + " " + folder + "/out.png --page A4", "qmap-tool: --page is for PDF output; pictures take --size\n"},
        {drawing + " --size", "qmap-tool: --size needs a value\n"},
    };
    const std::string usage =
        "usage: qmap-tool render [--arena SIZE COUNT] FILE OUT [--size WxH] [--extents] [--page A4|A3|Letter|...]\n";
    for (const Case& c : cases) {
        const ToolResult run = Tool("render " + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.err, c.message + usage) << c.arguments;
    }
}

TEST_F(RenderCommandTest, UnreadableDrawingAndUnwritableOutputFail)
{
    const ToolResult missing = Tool("render " + folder + "/none.qm1 " + folder + "/out.png");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Quillmap: Cannot open file " + folder + "/none.qm1\n");
    const ToolResult unwritable = Tool("render " + drawing + " " + folder + "/no/such/out.png");
    EXPECT_EQ(unwritable.status, 1);
    // Only the start of the message is fixed; the rest of its wording is left free.
    EXPECT_NE(unwritable.err.find("qmap-tool: cannot"), std::string::npos) << unwritable.err;
}

TEST_F(RenderCommandTest, NestingThatPlacesBillionsDrawsUpToTheBudgetAndSaysSoOnce)
{
    const std::string nested = WriteNested("nested.qm1", -0.7);
    // The extents are gathered twice before the drawing is drawn: still said once.
    const ToolResult run = Tool("render " + nested + " " + folder + "/nested.png --extents --size 300x300");
    ASSERT_EQ(run.status, 0) << run.err;
    // Comparing the whole text is what proves that the notice appears once. The status is still 0,
    // as a partial picture counts as a success.
    EXPECT_EQ(run.err, "Quillmap: The drawing places too many elements to draw in full.\n"
                       "It is drawn in part and saved unchanged.\n");
    // A PNG file begins with one byte that is not text, followed by the letters PNG, hence the
    // offset of 1.
    EXPECT_EQ(Slurp(folder + "/nested.png").substr(1, 3), "PNG");
    const ToolResult resave = Tool("resave " + nested + " " + folder + "/again.qm1");
    ASSERT_EQ(resave.status, 0) << resave.err;
    // The limit applies to drawing alone: saving the same file again must keep every byte.
    EXPECT_EQ(Slurp(folder + "/again.qm1"), Slurp(nested));
}

TEST_F(RenderCommandTest, RunningOutOfMemoryGivesAMessageAndLeavesNoOutput)
{
    // The budget's worth of lines at full size: an SVG file device holds several hundred
    // megabytes of them, far more than the 200 MB of address space the tool gets here, in
    // which the small drawing of the fixture renders.
    const std::string nested = WriteNested("nested.qm1", 0.0);
    // ulimit -v counts in kilobytes and holds only for the shell that std::system starts, so the
    // test process keeps its own memory.
    const std::string limit = "ulimit -v 200000; ";
    const ToolResult small = Shell(limit + kTool + " render " + drawing + " " + folder + "/small.svg", folder);
    // The control run: if the limit alone were too tight for the tool, the failure expected below
    // would prove nothing.
    ASSERT_EQ(small.status, 0) << small.err;
    const std::string svg = folder + "/nested.svg";
    const ToolResult run = Shell(limit + kTool + " render " + nested + " " + svg, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("qmap-tool: out of memory\n"), std::string::npos) << run.err;
    // The output must not be left behind half written, where it could be taken for a finished
    // picture.
    EXPECT_FALSE(std::filesystem::exists(svg));
}
