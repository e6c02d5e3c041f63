// The printers: the system print service's, the PDF printer, the default one, and CreateDC.
#include "platform/printers.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cstring>

#include "platform/dialog.h"
#include "platform/gdi_devices.h"
#include "platform/gdi_state.h"
#include "platform/dos_paths.h"
#include "platform/print_output.h"
#include "platform/profiles.h"

namespace {

// The PDF printer's page resolution, and the unprintable strip round its paper, as a printer
// driver has one.
constexpr int kPdfDotsPerInch = 300;
// A quarter of an inch, which at 300 dots per inch is 75 dots on each side.
constexpr double kPdfMarginMillimetres = 6.35;

bool SameText(const std::string& a, const char* b)
{
    return QString::fromStdString(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

// The reverse of the PaperOf that takes a page size id. A paper added to one switch must be added
// to the other, or it turns into A4 on the way back.
QPageSize::PageSizeId PageSizeOf(short paper)
{
    switch (paper) {
    case DMPAPER_LETTER: return QPageSize::Letter;
    case DMPAPER_LEGAL: return QPageSize::Legal;
    case DMPAPER_A3: return QPageSize::A3;
    case DMPAPER_A5: return QPageSize::A5;
    default: return QPageSize::A4;
    }
}

// The settings' paper: a DMPAPER_ size, or with code 0 the size in tenths of a millimetre.
QPageSize PaperOf(const DEVMODE& settings)
{
    // Code 0 counts only with both measures positive: 1000 by 1500 is 100 by 150 mm. The fuzzy
    // match lets a size very close to a standard one become that one. Code 0 without measures ends
    // as A4.
    if (settings.dmPaperSize == 0 && settings.dmPaperWidth > 0 && settings.dmPaperLength > 0)
        return QPageSize(QSizeF(settings.dmPaperWidth / 10.0, settings.dmPaperLength / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    return QPageSize(PageSizeOf(settings.dmPaperSize));
}

short PaperOf(QPageSize::PageSizeId id)
{
    switch (id) {
    case QPageSize::Letter: return DMPAPER_LETTER;
    case QPageSize::Legal: return DMPAPER_LEGAL;
    case QPageSize::A3: return DMPAPER_A3;
    case QPageSize::A5: return DMPAPER_A5;
    default: return DMPAPER_A4;
    }
}

// "device,driver,port" as WIN.INI keeps the default printer.
PrinterName ReadDeviceLine()
{
    char line[128] = {};
    GetProfileString("windows", "device", "", line, sizeof line);
    // "Laser, PSCRIPT, LPT1:" gives device "Laser", driver "PSCRIPT" and output "LPT1:". With
    // fewer than three parts the name comes back empty, which DefaultPrinter takes as no entry.
    const QStringList parts = QString::fromLatin1(line).split(',');
    if (parts.size() < 3)
        return {};
    return {parts[0].trimmed().toStdString(), parts[1].trimmed().toStdString(),
            parts[2].trimmed().toStdString()};
}

}  // namespace

std::vector<PrinterName> AvailablePrinters()
{
    std::vector<PrinterName> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers.push_back({info.printerName().toStdString(), "SPOOL", info.printerName().toStdString()});
    // Added last and unconditionally, so the list is never empty and DefaultPrinter can fall back
    // on its last element.
    printers.push_back({kPdfPrinterDevice, kPdfPrinterDriver, kPdfPrinterOutput});
    return printers;
}

// Tries the WIN.INI entry, then the system's default, then the PDF printer. The entry counts only
// if its device is in the list, and it is returned with its own driver and port, not those of the
// list.
PrinterName DefaultPrinter()
{
    const std::vector<PrinterName> printers = AvailablePrinters();
    const PrinterName named = ReadDeviceLine();
    for (const PrinterName& printer : printers)
        if (!named.device.empty() && SameText(printer.device, named.device.c_str()))
            return named;
    const QString system = QPrinterInfo::defaultPrinterName();
    for (const PrinterName& printer : printers)
        if (!system.isEmpty() && printer.device == system.toStdString())
            return printer;
    return printers.back();
}

DEVMODE DefaultSettings(const PrinterName& printer)
{
    DEVMODE settings;
    // A name too long for the field is cut. PrintDlg compares against a name cut in the same way,
    // so long names still match.
    std::memcpy(settings.dmDeviceName, printer.device.c_str(),
                std::min(printer.device.size(), sizeof settings.dmDeviceName - 1));
    settings.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    // Only a system printer has a default page to ask for. The PDF printer, or a device the system
    // doesn't know, keeps the paper size DEVMODE starts with.
    if (!SameText(printer.driver, kPdfPrinterDriver)) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer.device));
        if (!info.isNull())
            settings.dmPaperSize = PaperOf(info.defaultPageSize().id());
    }
    return settings;
}

// Prepares the printer and measures its page, but writes nothing: the painter starts in StartDoc.
// Any driver name other than the PDF printer's is looked up in the system by device name alone.
HDC CreateDC(const char* driver, const char* device, const char* output, const DEVMODE* settings)
{
    if (driver == nullptr || device == nullptr)
        return nullptr;
    // Held by the smart pointer from the start, so each early return below frees the job.
    auto job = std::unique_ptr<PrintOutput, PrintOutputDeleter>(new PrintOutput);
    const DEVMODE chosen = settings ? *settings : DefaultSettings({device, driver, output ? output : ""});
    if (SameText(driver, kPdfPrinterDriver)) {
        job->pdf = true;
        job->printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        job->printer->setOutputFormat(QPrinter::PdfFormat);
        job->printer->setResolution(kPdfDotsPerInch);
        job->printer->setCreator(QStringLiteral("Quillmap"));
        const std::string port = output ? output : "";
        // A port other than the PDF printer's own is a DOS path to write to. Otherwise the path
        // stays empty and StartDoc looks for a name.
        if (!port.empty() && !SameText(port, kPdfPrinterOutput))
            job->path = QString::fromStdString(HostPathFromDos(port.c_str()));
        job->printer->setPageLayout(QPageLayout(
            PaperOf(chosen),
            chosen.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait,
            QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres, kPdfMarginMillimetres,
                      kPdfMarginMillimetres),
            QPageLayout::Millimeter));
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromLatin1(device));
        if (info.isNull())
            return nullptr;
        job->printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        job->printer->setPageSize(PaperOf(chosen));
        job->printer->setPageOrientation(chosen.dmOrientation == DMORIENT_LANDSCAPE
                                             ? QPageLayout::Landscape : QPageLayout::Portrait);
        // A count of 0 or less is raised to 1.
        job->printer->setCopyCount(std::max<short>(1, chosen.dmCopies));
    }
    const int dpi = job->printer->resolution();
    // The context covers the printable area only. An A4 portrait PDF is about 2480 by 3508 dots,
    // and 75 off each side leaves about 2330 by 3358.
    const QRect printable = job->printer->pageLayout().paintRectPixels(dpi);
    HDC dc = CreatePainterDC(&job->painter, printable.width(), printable.height(), dpi, dpi,
                             DT_RASPRINTER);
    if (dc == nullptr)
        return nullptr;
    const QRect paper = job->printer->pageLayout().fullRectPixels(dpi);
    dc->paperWidth = paper.width();
    dc->paperHeight = paper.height();
    // The context's origin is the corner of the printable area, and these offsets tell how far
    // that lies from the paper's corner: 75 dots each way for the PDF printer.
    dc->paperOffsetX = printable.left();
    dc->paperOffsetY = printable.top();
    // The context was given the address of the job's painter. Moving the pointer leaves the job
    // where it is in memory, so that address stays valid, and the context now owns the job.
    dc->printer = std::move(job);
    return dc;
}
