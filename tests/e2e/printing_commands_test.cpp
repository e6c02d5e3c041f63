// Whole-program sessions of printing: the plot scale dialog, Print Setup and Print/Plot on the
// PDF printer, the failures the user is told of, and the printed page rasterised against the
// plot scale.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "db/element.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "frame_session.h"
#include "geom/view.h"
#include "platform/dialog.h"
#include "platform/profiles.h"
#include "platform/window.h"
#include "render/plot_scale.h"
#include "res/qmap_commands.h"
#include "settings/current_settings.h"

namespace {

constexpr const char* kFailure = "Could not print/plot drawing";
constexpr int kScaleField = 101;
constexpr int kFitBox = 102;
constexpr int kUnitLabel = 103;

class PrintCommands : public FrameSession {
protected:
    // The default printer of WIN.INI: the PDF printer writing into this test's folder.
    void SetUp() override
    {
        FrameSession::SetUp();
        pdf_ = TempPath("page.pdf");
        WriteProfileString("windows", "device", ("PDF File,PDF," + pdf_).c_str());
    }

    // Print/Plot at the scale typed, on the printer the Print dialog starts with.
    void PrintAt(const char* scale)
    {
        user_.ExpectDialog("PlotScale").Type(kScaleField, scale).Click(IDOK);
        user_.ExpectDialog("PrintDlg").Click(IDOK);
        Choose(Command::PrintPlot);
        EXPECT_EQ(user_.Pending(), 0);
    }

    // The page size pdfinfo reads, in points, as "W x H".
    std::string PageSize() const
    {
        const std::string command = "pdfinfo '" + pdf_ + "' 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string size;
        char line[256];
        while (pipe && std::fgets(line, sizeof line, pipe))
            if (std::string(line).rfind("Page size:", 0) == 0)
                size = line;
        if (pipe)
            pclose(pipe);
        const auto start = size.find_first_of("0123456789");
        const auto end = size.find(" pts");
        return start == std::string::npos || end == std::string::npos ? size : size.substr(start, end - start);
    }

    std::string pdf_;
};

// A page rasterised by poppler at 100 dots per inch, without smoothing.
struct Raster {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    COLORREF At(int x, int y) const
    {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return RGB(rgb[at], rgb[at + 1], rgb[at + 2]);
    }
};

Raster Rasterise(const std::string& pdf, const std::string& stem)
{
    Raster raster;
    const std::string command = "pdftoppm -r 100 -aa no -aaVector no -singlefile '" + pdf + "' '" + stem + "'";
    if (std::system(command.c_str()) != 0)
        return raster;
    std::ifstream in(stem + ".ppm", std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> raster.width >> raster.height >> maximum;
    in.get();
    raster.rgb.resize(static_cast<std::size_t>(raster.width) * raster.height * 3);
    in.read(reinterpret_cast<char*>(raster.rgb.data()), static_cast<std::streamsize>(raster.rgb.size()));
    if (magic != "P6" || !in)
        raster = Raster{};
    return raster;
}

}  // namespace

TEST_F(PrintCommands, OneInchOfPaperHoldsThePlotScaleFromTheViewsLowerLeftCorner)
{
    const Box view = GetView();
    FigureTable& drawing = *CurrentDrawing();
    // Three lines 0.3 units wide (3 dots at scale 10 and 100 dots per inch), one and two inches
    // right of the corner, one, two and three inches up: plain, selected, erased.
    for (int inches = 1; inches <= 3; ++inches)
        ASSERT_EQ(drawing.AddLine(0, RGB(0, 0, 0), view.minX + 10, view.minY + 10 * inches, 0, 0.3,
                                  view.minX + 20, view.minY + 10 * inches), 1);
    MainElements()[1]->SetSelected();
    MainElements()[2]->SetErased();
    const bool hadPrevious = HasPreviousView();

    PrintAt("10");
    EXPECT_DOUBLE_EQ(PlotScale(), 10.0);
    EXPECT_EQ(GetView(), view) << "the screen's view comes back";
    EXPECT_EQ(HasPreviousView(), hadPrevious) << "the job pushes and pops one view";

    const Raster page = Rasterise(pdf_, TempPath("page"));
    ASSERT_GT(page.width, 0) << "poppler read the printed PDF";
    EXPECT_NEAR(page.width, 827, 1);    // A4 at 100 dots per inch
    EXPECT_NEAR(page.height, 1169, 1);
    // The printable area starts a quarter inch in; the plot scale's inch is 100 dots.
    const int left = 25, bottom = page.height - 25;
    const auto run = [&page](int row, COLORREF colour) {
        int first = -1, last = -1;
        for (int x = 0; x < page.width; ++x)
            if (page.At(x, row) == colour) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return std::pair{first, last};
    };
    const auto plain = run(bottom - 100, RGB(0, 0, 0));
    EXPECT_NEAR(plain.first, left + 100, 2);
    EXPECT_NEAR(plain.second, left + 200, 2);
    const auto selected = run(bottom - 200, Settings().SelectionColor);
    EXPECT_NEAR(selected.first, left + 100, 2);
    EXPECT_NEAR(selected.second, left + 200, 2);
    for (int y = bottom - 310; y < bottom - 290; ++y)
        for (int x = left; x < left + 300; ++x)
            ASSERT_EQ(page.At(x, y), RGB(255, 255, 255)) << "the erased line does not print";
}

TEST_F(PrintCommands, PrintSetupChoosesTheNextPrintAndThenTheDefaultPrinterIsBack)
{
    user_.ExpectDialog("PrintSetupDlg").Click(kSetupLandscapeId).Click(IDOK);
    Choose(Command::PrintSetup);
    PrintAt("1");
    EXPECT_EQ(PageSize(), "842 x 595");
    PrintAt("1");
    EXPECT_EQ(PageSize(), "595 x 842");
}

TEST_F(PrintCommands, CancelledDialogsSayTheDrawingCouldNotBePrinted)
{
    user_.ExpectDialog("PlotScale").PressEscape();
    Choose(Command::PrintPlot);   // nothing more: no message

    user_.ExpectDialog("PlotScale").Click(IDOK);
    user_.ExpectDialog("PrintDlg").PressEscape();
    user_.ExpectMessageBox(kFailure, "Quillmap", MB_OK | MB_ICONEXCLAMATION, IDOK);
    Choose(Command::PrintPlot);

    // A printer WIN.INI names but the machine lacks: the dialog starts on the PDF printer, which
    // asks for its file; without one the document cannot start.
    WriteProfileString("windows", "device", "No Such Printer,SPOOL,lp9");
    user_.ExpectDialog("PlotScale").Click(IDOK);
    user_.ExpectDialog("PrintDlg").Click(IDOK);
    user_.ExpectSaveFileCancel();
    user_.ExpectMessageBox(kFailure, "Quillmap", MB_OK | MB_ICONEXCLAMATION, IDOK);
    Choose(Command::PrintPlot);
    EXPECT_EQ(user_.Pending(), 0);
    EXPECT_FALSE(std::filesystem::exists(pdf_));
}

namespace {

// Presses the cancel box's button once the box has the focus (the job pumps timers).
void PressCancelBox(HWND, UINT, UINT id, DWORD)
{
    HWND focus = GetFocus();
    HWND box = focus ? GetParent(focus) : nullptr;
    char caption[32] = {};
    if (box && GetWindowText(box, caption, sizeof caption) && std::string(caption) == "Quillmap"
        && GetDlgCtrlID(focus) == IDCANCEL) {
        KillTimer(nullptr, id);
        SendMessage(box, WM_COMMAND, IDCANCEL, 0);
    }
}

}  // namespace

TEST_F(PrintCommands, CancelInTheCancelBoxAbortsTheJobAndLeavesNoFile)
{
    FigureTable& drawing = *CurrentDrawing();
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(drawing.AddLine(0, RGB(0, 0, 0), i, 0, 0, 0, i, 5), 1);
    const Box view = GetView();
    ASSERT_NE(SetTimer(nullptr, 0, 1, PressCancelBox), 0u);
    user_.ExpectDialog("PlotScale").Click(IDOK);
    user_.ExpectDialog("PrintDlg").Click(IDOK);
    user_.ExpectMessageBox(kFailure, "Quillmap", MB_OK | MB_ICONEXCLAMATION, IDOK);
    Choose(Command::PrintPlot);
    EXPECT_EQ(user_.Pending(), 0);
    EXPECT_FALSE(std::filesystem::exists(pdf_));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(pdf_).parent_path()),
                            std::filesystem::directory_iterator()), 1) << "no part of the PDF is left";
    EXPECT_TRUE(IsWindowEnabled(window_));
    EXPECT_EQ(GetView(), view);
}

namespace {

HWND mainWindow = nullptr;

// Makes the main window want a repaint once the job is under way (the cancel box has the focus).
void InvalidateDuringTheJob(HWND, UINT, UINT id, DWORD)
{
    HWND focus = GetFocus();
    char caption[32] = {};
    if (focus && GetParent(focus) && GetWindowText(GetParent(focus), caption, sizeof caption)
        && std::string(caption) == "Quillmap") {
        KillTimer(nullptr, id);
        InvalidateRect(mainWindow, nullptr, TRUE);
    }
}

}  // namespace

TEST_F(PrintCommands, ARepaintWantedDuringTheJobWaitsAndThePageGetsEveryElement)
{
    const Box view = GetView();
    FigureTable& drawing = *CurrentDrawing();
    // Vertical lines across the second inch of paper at plot scale 1; the last at 2 inches.
    constexpr int kLines = 2000;
    for (int i = 0; i < kLines; ++i) {
        const double x = view.minX + 1.0 + (i + 1) * 1.0 / kLines;
        ASSERT_EQ(drawing.AddLine(0, RGB(0, 0, 0), x, view.minY + 1, 0, 0.02, x, view.minY + 2), 1);
    }
    mainWindow = window_;
    ASSERT_NE(SetTimer(nullptr, 0, 1, InvalidateDuringTheJob), 0u);
    PrintAt("1");
    const Raster page = Rasterise(pdf_, TempPath("page"));
    ASSERT_GT(page.width, 0);
    const int row = page.height - 25 - 150;
    EXPECT_EQ(page.At(25 + 199, row), RGB(0, 0, 0)) << "the last lines reached the page";
    EXPECT_EQ(page.At(25 + 205, row), RGB(255, 255, 255));
    EXPECT_EQ(GetView(), view);
}

TEST_F(PrintCommands, PreviewShowsThePageAndItsPrintButtonGoesOnAsPrintPlot)
{
    const Box view = GetView();
    // A thick line across the printable area's width, an inch above its bottom, at plot scale 1.
    ASSERT_EQ(CurrentDrawing()->AddLine(0, RGB(0, 0, 0), view.minX, view.minY + 1, 0, 0.05,
                                        view.minX + 20, view.minY + 1), 1);
    WindowPixels shown;
    std::string description;
    user_.ExpectDialog("PlotScale").Type(kScaleField, "1").Click(IDOK);
    user_.ExpectDialog("PrintPreview")
        .ReadText(102, &description)
        .Inspect([&shown](HWND dialog) { shown = ReadWindowPixels(GetDlgItem(dialog, 101)); })
        .Click(IDCANCEL);
    Choose(Command::PrintPreview);
    EXPECT_FALSE(std::filesystem::exists(pdf_)) << "Close prints nothing";
    EXPECT_EQ(description, "Paper 210 x 297 mm, printable area 197 x 284 mm.  1 inch = 1.000 drawing units.");
    ASSERT_GT(shown.width, 0);
    EXPECT_EQ(shown.At(2, 2), RGB(128, 128, 128)) << "the desk round the paper";
    EXPECT_EQ(shown.At(shown.width / 2, shown.height / 2), RGB(255, 255, 255)) << "the paper";
    int black = 0;
    for (COLORREF pixel : shown.pixels)
        black += pixel == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GT(black, shown.width / 4) << "the line crosses the page";
    EXPECT_EQ(GetView(), view);
    EXPECT_FALSE(HasPreviousView()) << "the preview keeps the zoom history as it was";

    user_.ExpectDialog("PlotScale").Click(IDOK);
    user_.ExpectDialog("PrintPreview").Click(IDOK);
    user_.ExpectDialog("PrintDlg").Click(IDOK);
    Choose(Command::PrintPreview);
    EXPECT_TRUE(std::filesystem::exists(pdf_));
}

TEST_F(PrintCommands, PlotScaleInCentimetresTheFitBoxAndAnInvalidScale)
{
    WriteProfileString("intl", "iMeasure", "0");
    SetPlotScale(2.54);
    std::string shown, unit;
    UINT fit = BST_UNCHECKED;
    user_.ExpectDialog("PlotScale")
        .ReadText(kScaleField, &shown)
        .ReadText(kUnitLabel, &unit)
        .Click(kFitBox)   // only the program sets it, and not in the setting's dialog
        .ReadCheck(kFitBox, &fit)
        .Type(kScaleField, "2")
        .Click(IDOK);
    Choose(Command::PlotScale);
    EXPECT_EQ(shown, "1.000");
    EXPECT_EQ(unit, "Plot Scale: 1 cm =");
    EXPECT_EQ(fit, static_cast<UINT>(BST_INDETERMINATE));
    EXPECT_DOUBLE_EQ(PlotScale(), 5.08);

    // Fitted: the typed scale is not stored, the page shows the screen's view.
    user_.ExpectDialog("PlotScale").Click(kFitBox).ReadCheck(kFitBox, &fit).Type(kScaleField, "7").Click(IDOK);
    user_.ExpectDialog("PrintDlg").Click(IDOK);
    Choose(Command::PrintPlot);
    EXPECT_EQ(fit, static_cast<UINT>(BST_CHECKED));
    EXPECT_DOUBLE_EQ(PlotScale(), 5.08);
    EXPECT_TRUE(std::filesystem::exists(pdf_));

    // Not a number: the scale stays and the drawing prints at it.
    std::filesystem::remove(pdf_);
    user_.ExpectDialog("PlotScale").Type(kScaleField, "-3").Click(IDOK);
    user_.ExpectDialog("PrintDlg").Click(IDOK);
    Choose(Command::PrintPlot);
    EXPECT_DOUBLE_EQ(PlotScale(), 5.08);
    EXPECT_TRUE(std::filesystem::exists(pdf_));
}
