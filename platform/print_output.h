// Inside the platform layer: the print job behind a printer context (the printer, its painter,
// the abort procedure and where a PDF goes), shared by CreateDC and the document calls.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <QString>
#include <memory>

#include "platform/gdi.h"
#include "platform/gdi_state.h"

struct PrintOutput {
    bool pdf = false;
    QString path;        // the PDF's file; empty: asked for at StartDoc
    QString partPath;    // the PDF being written, put in place at EndDoc
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    AbortProc abortProc = nullptr;
    bool started = false;    // StartDoc succeeded
    bool inPage = false;
    int pages = 0;
    bool cancelled = false;  // the abort procedure answered FALSE
    int drawsSincePoll = 0;
};

// Whether a printer context may draw now: a page is open and the job is not cancelled. Asks the
// abort procedure every few calls, so that the program's messages flow while the page is drawn.
bool PrinterMayDraw(HDC dc);
