// The print job on a printer context: StartDoc, StartPage, EndPage, EndDoc, AbortDoc and the
// abort procedure, which is asked while the page is drawn.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <cstring>

#include "platform/dialog.h"
#include "platform/print_output.h"

namespace {

// The abort procedure is asked once every this many drawing calls, and at every EndPage.
constexpr int kDrawsPerPoll = 16;

// A null context and one without a printer both give null, which the document calls answer with
// SP_ERROR.
PrintOutput* JobOf(HDC dc)
{
    return dc ? dc->printer.get() : nullptr;
}

// Once the procedure has answered FALSE the job stays cancelled and it isn't asked again until
// StartDoc clears the flag. Without a procedure the job goes on.
bool AskAbortProc(HDC dc, PrintOutput& job)
{
    job.drawsSincePoll = 0;
    if (job.abortProc && !job.cancelled && !job.abortProc(dc, 0))
        job.cancelled = true;
    return !job.cancelled;
}

// The file a PDF printer without a path writes: the user names it, as printing to a file does.
QString AskForPdfPath()
{
    char path[1024] = {};
    OPENFILENAME record;
    // Pairs of label and pattern, each ended by a zero; the literal's own terminator supplies the
    // second zero that ends the list.
    record.lpstrFilter = "PDF Files (*.PDF)\0*.PDF\0";
    record.nFilterIndex = 1;
    record.lpstrFile = path;
    record.nMaxFile = sizeof path;
    record.lpstrTitle = "Print To File";
    record.lpstrDefExt = "PDF";
    record.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // Any failure gives an empty path, which StartDoc reports as SP_USERABORT.
    if (!GetSaveFileName(&record))
        return {};
    return QString::fromLocal8Bit(path);
}

void EndJob(PrintOutput& job, bool keep)
{
    // The painter is ended before the file is touched, because the PDF is completed only then.
    if (job.painter.isActive())
        job.painter.end();
    if (job.pdf) {
        if (keep) {
            // QFile::rename doesn't overwrite, so an existing file has to go first. If the rename
            // fails, keep turns false and the part file is removed below.
            QFile::remove(job.path);
            keep = QFile::rename(job.partPath, job.path);
        }
        if (!keep)
            QFile::remove(job.partPath);
    } else if (!keep) {
        job.printer->abort();
    }
    job.started = false;
    job.inPage = false;
}

}  // namespace

void PrintOutputDeleter::operator()(PrintOutput* output) const
{
    // A context destroyed in the middle of a document discards it, so no part file stays behind.
    if (output->started)
        EndJob(*output, false);
    delete output;
}

// The context must have a printer, which isn't checked here. StartPage sets the counter to 0, so
// 15 drawing calls pass without a question and the 16th asks the abort procedure.
bool PrinterMayDraw(HDC dc)
{
    PrintOutput& job = *dc->printer;
    if (!job.inPage || job.cancelled)
        return false;
    if (++job.drawsSincePoll >= kDrawsPerPoll)
        return AskAbortProc(dc, job);
    return true;
}

int SetAbortProc(HDC dc, AbortProc proc)
{
    PrintOutput* job = JobOf(dc);
    if (job == nullptr)
        return SP_ERROR;
    job->abortProc = proc;
    return 1;
}

int StartDoc(HDC dc, const DOCINFO* info)
{
    PrintOutput* job = JobOf(dc);
    if (job == nullptr || job->started)
        return SP_ERROR;
    if (info && info->lpszDocName)
        job->printer->setDocName(QString::fromLatin1(info->lpszDocName));
    if (job->pdf) {
        // The name given in DOCINFO comes first, then the path from CreateDC, and only when both
        // are empty is the user asked.
        QString path = info && info->lpszOutput && *info->lpszOutput
            ? QString::fromLocal8Bit(info->lpszOutput) : job->path;
        if (path.isEmpty())
            path = AskForPdfPath();
        if (path.isEmpty())
            return SP_USERABORT;
        // Made absolute now, so that a change of working directory during the job can't move the
        // result.
        job->path = QFileInfo(path).absoluteFilePath();
        // The part file is in the target's own directory, so the final rename stays within one
        // file system. For map.pdf and process 41 it is .map.pdf.41.part.
        job->partPath = QFileInfo(job->path).dir().filePath(
            "." + QFileInfo(job->path).fileName() + "." + QString::number(QCoreApplication::applicationPid()) + ".part");
        job->printer->setOutputFileName(job->partPath);
    }
    job->cancelled = false;
    job->pages = 0;
    if (!job->painter.begin(job->printer.get())) {
        if (job->pdf)
            QFile::remove(job->partPath);
        return SP_ERROR;
    }
    ResetPainterState(&job->painter);
    job->started = true;
    return 1;
}

int StartPage(HDC dc)
{
    PrintOutput* job = JobOf(dc);
    if (job == nullptr || !job->started || job->inPage)
        return SP_ERROR;
    if (job->cancelled)
        return SP_APPABORT;
    // Starting the painter already opened the first page, so a new one is needed only from the
    // second on.
    if (job->pages > 0 && !job->printer->newPage())
        return SP_ERROR;
    job->inPage = true;
    job->drawsSincePoll = 0;
    return 1;
}

int EndPage(HDC dc)
{
    PrintOutput* job = JobOf(dc);
    if (job == nullptr || !job->started || !job->inPage)
        return SP_ERROR;
    // Closed before the abort procedure is asked, so drawing from inside that procedure is
    // refused.
    job->inPage = false;
    ++job->pages;
    if (!AskAbortProc(dc, *job))
        return SP_APPABORT;
    return 1;
}

int EndDoc(HDC dc)
{
    PrintOutput* job = JobOf(dc);
    if (job == nullptr || !job->started)
        return SP_ERROR;
    // A document ended with a page still open is discarded like a cancelled one.
    if (job->cancelled || job->inPage) {
        EndJob(*job, false);
        return SP_APPABORT;
    }
    // Ended here and not left to EndJob, because the result is needed and the part file has its
    // final size only afterwards.
    const bool ended = job->painter.end();
    const bool written = !job->pdf || (ended && QFileInfo(job->partPath).size() > 0);
    EndJob(*job, ended && written);
    // No file at the target after EndJob is reported as a full disk, whatever the cause.
    if (job->pdf && !QFileInfo::exists(job->path))
        return SP_OUTOFDISK;
    return ended && written ? 1 : SP_ERROR;
}

int AbortDoc(HDC dc)
{
    PrintOutput* job = JobOf(dc);
    if (job == nullptr || !job->started)
        return SP_ERROR;
    EndJob(*job, false);
    return 1;
}
