// Printer contexts and print jobs on the PDF printer, the abort procedure, and the Print and
// Print Setup dialogs with the printer and settings they carry from one to the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kernel_test_folder.h"
#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/testing.h"

namespace {

// Runs print jobs into PDF files in a test folder and drives the print dialogs with a scripted
// user. A job goes from CreateDC through StartDoc, pages and EndDoc or AbortDoc to DeleteDC, and
// its outcome is judged by the first bytes of the file and the number of files in the folder. A
// file shorter than five bytes yields just what it has, so the old file's three letters can be
// compared too. The dialog test passes one record through several calls, so each step depends on
// what the one before left in it.
std::string Head(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(5, '\0');
    in.read(bytes.data(), 5);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Counts the entries directly in the folder, which shows up temporary files a job leaves behind.
int FilesIn(const std::string& folder)
{
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder),
                                          std::filesystem::directory_iterator()));
}

int abortCalls = 0;
// So high that the procedure does not stop a job until a test lowers it.
int abortAfter = 1 << 30;
// Counts before comparing: with abortAfter at 3, calls 1 and 2 return TRUE and call 3 returns
// FALSE. Both counters outlive a test, so one that uses them sets them first.
BOOL CountingAbortProc(HDC, int)
{
    return ++abortCalls < abortAfter;
}

// One page with enough primitives that the abort procedure is asked while it is drawn.
int PrintPage(HDC dc)
{
    if (StartPage(dc) <= 0)
        return SP_ERROR;
    // The results of the drawing calls are ignored; a cancelled job shows in what EndPage returns.
    for (int i = 0; i < 100; ++i)
        Rectangle(dc, i, i, i + 300, i + 300);
    return EndPage(dc);
}

}  // namespace

TEST(Printing, PdfPrinterReportsItsPrintableAreaAndWritesThePageAtEndDoc)
{
    TestFolder folder;
    const std::string path = folder.Path() + "/page.pdf";
    DEVMODE settings;
    settings.dmPaperSize = DMPAPER_A4;
    HDC dc = CreateDC("PDF", "PDF File", path.c_str(), &settings);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    // A4 less a quarter inch all round, at 300 dots per inch.
    EXPECT_NEAR(GetDeviceCaps(dc, HORZRES), (210.0 - 12.7) / 25.4 * 300, 2.0);
    EXPECT_NEAR(GetDeviceCaps(dc, VERTRES), (297.0 - 12.7) / 25.4 * 300, 2.0);
    // The physical width is the whole sheet, margins included: about 2480 dots against some 2330
    // printable.
    EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALWIDTH), 210.0 / 25.4 * 300, 2.0);
    EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALOFFSETX), 75, 1.0);   // a quarter inch
    DOCINFO info;
    info.lpszDocName = "Test";
    ASSERT_GT(StartDoc(dc, &info), 0);
    EXPECT_GT(PrintPage(dc), 0);
    EXPECT_FALSE(std::filesystem::exists(path)) << "the file is put in place at the end only";
    EXPECT_GT(EndDoc(dc), 0);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(Head(path), "%PDF-");
    // The finished PDF is alone in the folder, with no working file beside it.
    EXPECT_EQ(FilesIn(folder.Path()), 1);

    // The paper stays A4 from above; only the orientation changes.
    settings.dmOrientation = DMORIENT_LANDSCAPE;
    HDC landscape = CreateDC("PDF", "PDF File", path.c_str(), &settings);
    EXPECT_GT(GetDeviceCaps(landscape, HORZRES), GetDeviceCaps(landscape, VERTRES));
    DeleteDC(landscape);
    EXPECT_EQ(CreateDC("SPOOL", "No Such Printer", "", nullptr), nullptr);
}

TEST(Printing, AbortedJobsLeaveNoFileBehind)
{
    TestFolder folder;
    const std::string path = folder.Path() + "/aborted.pdf";
    {
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file before the job starts.
        std::ofstream(path) << "old";
    }
    HDC dc = CreateDC("PDF", "PDF File", path.c_str(), nullptr);
    ASSERT_GT(StartDoc(dc, nullptr), 0);
    ASSERT_GT(StartPage(dc), 0);
    // The page is still open: a job can be aborted without EndPage.
    EXPECT_GT(AbortDoc(dc), 0);
    DeleteDC(dc);
    EXPECT_EQ(Head(path), "old") << "an aborted job leaves the old file alone";

    // The abort procedure is asked while the page is drawn; FALSE cancels the job.
    abortCalls = 0;
    abortAfter = 3;
    dc = CreateDC("PDF", "PDF File", path.c_str(), nullptr);
    EXPECT_GT(SetAbortProc(dc, CountingAbortProc), 0);
    ASSERT_GT(StartDoc(dc, nullptr), 0);
    // SP_APPABORT tells a stop asked for by the procedure from a plain failure, SP_ERROR.
    EXPECT_EQ(PrintPage(dc), SP_APPABORT);
    EXPECT_EQ(abortCalls, 3) << "asked until it said stop, and no more";
    EXPECT_GT(AbortDoc(dc), 0);
    DeleteDC(dc);

    // A job never ended goes with its context.
    dc = CreateDC("PDF", "PDF File", path.c_str(), nullptr);
    ASSERT_GT(StartDoc(dc, nullptr), 0);
    DeleteDC(dc);
    EXPECT_EQ(Head(path), "old");
    // Still only the old file after three abandoned jobs.
    EXPECT_EQ(FilesIn(folder.Path()), 1);
    EXPECT_EQ(SetAbortProc(nullptr, CountingAbortProc), SP_ERROR);
}

TEST(Printing, PdfPrinterWithoutAFileAsksForOne)
{
    TestFolder folder;
    const std::string path = folder.Path() + "/asked.pdf";
    ScriptedUser user;
    // The answer is queued before the call that opens the box.
    user.ExpectSaveFileCancel();
    HDC dc = CreateDC("PDF", "PDF File", "FILE:", nullptr);
    EXPECT_EQ(StartDoc(dc, nullptr), SP_USERABORT);
    user.ExpectSaveFile(path);
    // The cancelled attempt leaves the context usable, so the same one can start a job and ask
    // again.
    ASSERT_GT(StartDoc(dc, nullptr), 0);
    EXPECT_GT(PrintPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    EXPECT_EQ(Head(path), "%PDF-");
}

TEST(PrintDialogs, SetupChoicesCarryToThePrintDialogAndItsPrinterContext)
{
    PRINTDLG record;
    record.Flags = PD_PRINTSETUP | PD_USEDEVMODECOPIES;
    ScriptedUser user;
    user.ExpectDialog("PrintSetupDlg")
        .Click(kSetupLandscapeId)
        .Select(kSetupPaperListId, "Letter 8 1/2 x 11 in")
        .Click(IDOK);
    ASSERT_TRUE(PrintDlg(&record));
    ASSERT_NE(record.hDevMode, nullptr);
    ASSERT_NE(record.hDevNames, nullptr);
    const auto* settings = static_cast<const DEVMODE*>(GlobalLock(record.hDevMode));
    EXPECT_EQ(settings->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(settings->dmPaperSize, DMPAPER_LETTER);
    GlobalUnlock(record.hDevMode);
    // No context was asked for, as PD_RETURNDC is not among the flags.
    EXPECT_EQ(record.hDC, nullptr);

    // Cancel leaves the record as it was.
    const HGLOBAL names = record.hDevNames;
    user.ExpectDialog("PrintSetupDlg").Click(kSetupPortraitId).PressEscape();
    EXPECT_FALSE(PrintDlg(&record));
    EXPECT_EQ(record.hDevNames, names);

    // The record keeps the handles from the setup dialog; only its flags are replaced.
    record.Flags = PD_RETURNDC | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION;
    std::string printer;
    // 0 copies is out of range, so Enter brings up the message instead of closing the dialog, and
    // the second script for PrintDlg carries on from there.
    user.ExpectDialog("PrintDlg").ReadText(kPrintPrinterNameId, &printer).Type(kPrintCopiesId, "0").PressEnter();
    user.ExpectMessageBox("The number of copies must be from 1 to 999.", "Print", MB_OK | MB_ICONEXCLAMATION, IDOK);
    user.ExpectDialog("PrintDlg").Type(kPrintCopiesId, "3").PressEnter();
    ASSERT_TRUE(PrintDlg(&record));
    EXPECT_EQ(printer, "PDF File on FILE:");
    ASSERT_NE(record.hDC, nullptr);
    // Letter across: 11 inches less the margins is the printable width.
    EXPECT_NEAR(GetDeviceCaps(record.hDC, HORZRES), (11.0 - 0.5) * 300, 1.0);
    settings = static_cast<const DEVMODE*>(GlobalLock(record.hDevMode));
    EXPECT_EQ(settings->dmCopies, 3);
    GlobalUnlock(record.hDevMode);
    // With PD_USEDEVMODECOPIES the 3 copies are reported in the DEVMODE and nCopies stays at 1.
    EXPECT_EQ(record.nCopies, 1);
    // The context and both memory blocks belong to the caller once the dialog returns.
    DeleteDC(record.hDC);
    GlobalFree(record.hDevMode);
    GlobalFree(record.hDevNames);

    PRINTDLG wrong;
    // A wrong structure size is refused, and the reason is read with a separate call.
    wrong.lStructSize = 40;
    EXPECT_FALSE(PrintDlg(&wrong));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}
