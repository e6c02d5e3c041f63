// Devices that draw into picture files: a PNG picture (a memory context on a bitmap of the
// page's size), a vector PDF page and an SVG file.
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <memory>

#include "platform/gdi_devices.h"
#include "platform/gdi_state.h"

// Pages larger than the 16-bit logical range cannot be addressed anyway.
constexpr int kMaxFileDeviceSide = 32767;

// What a file device needs until it is closed. A PNG uses the bitmap and leaves the painter idle;
// the other kinds paint straight into their writer.
struct FileOutput {
    FileDeviceKind kind = FileDeviceKind::Png;
    QString path;
    BitmapData* bitmap = nullptr;   // Png
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QSvgGenerator> svg;
    // Declared after the writers so that it is destroyed before the device it paints on.
    QPainter painter;               // Pdf and Svg
};

void FileOutputDeleter::operator()(FileOutput* output) const
{
    // Painting must end while the PDF or SVG writer is still alive, so this comes before the
    // delete.
    if (output->painter.isActive())
        output->painter.end();
    if (output->bitmap)
        DeleteObject(output->bitmap);
    delete output;
}

// Returns null for unusable sizes or when the device cannot be set up. On success the context owns
// the output, and CloseFileDC must be called to finish the file.
HDC CreateFileDC(FileDeviceKind kind, const char* path, int widthPixels, int heightPixels, int dotsPerInch)
{
    if (!path || !*path || widthPixels <= 0 || heightPixels <= 0 || dotsPerInch <= 0 ||
        widthPixels > kMaxFileDeviceSide || heightPixels > kMaxFileDeviceSide)
        return nullptr;
    std::unique_ptr<FileOutput, FileOutputDeleter> output(new FileOutput);
    output->kind = kind;
    output->path = QString::fromLocal8Bit(path);

    if (kind == FileDeviceKind::Png) {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, widthPixels, heightPixels);
        if (!bitmap) {
            DeleteDC(dc);
            return nullptr;
        }
        output->bitmap = static_cast<BitmapData*>(bitmap);
        // Dots per inch become dots per metre, rounded: 96 / 0.0254 is 3779.5, stored as 3780.
        const int dotsPerMetre = static_cast<int>(dotsPerInch / 0.0254 + 0.5);
        output->bitmap->image.fill(Qt::white);
        output->bitmap->image.setDotsPerMeterX(dotsPerMetre);
        output->bitmap->image.setDotsPerMeterY(dotsPerMetre);
        SelectObject(dc, bitmap);
        dc->widthPixels = widthPixels;
        dc->heightPixels = heightPixels;
        dc->dpiX = dc->dpiY = dotsPerInch;
        dc->file = std::move(output);
        return dc;
    }

    QPaintDevice* device = nullptr;
    if (kind == FileDeviceKind::Pdf) {
        output->pdf = std::make_unique<QPdfWriter>(output->path);
        output->pdf->setResolution(dotsPerInch);
        output->pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
        // A point is 1/72 inch, so 2480 pixels at 300 dots per inch make a page 595.2 points wide.
        // ExactMatch keeps that size rather than snapping to a standard one.
        const QSizeF points(widthPixels * 72.0 / dotsPerInch, heightPixels * 72.0 / dotsPerInch);
        output->pdf->setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
        output->pdf->setCreator(QStringLiteral("Quillmap"));
        device = output->pdf.get();
    } else {
        output->svg = std::make_unique<QSvgGenerator>();
        output->svg->setFileName(output->path);
        output->svg->setSize(QSize(widthPixels, heightPixels));
        output->svg->setViewBox(QRect(0, 0, widthPixels, heightPixels));
        output->svg->setResolution(dotsPerInch);
        device = output->svg.get();
    }
    // On failure the early return releases the writer through the deleter.
    if (!output->painter.begin(device))
        return nullptr;
    ResetPainterState(&output->painter);
    output->painter.fillRect(QRect(0, 0, widthPixels, heightPixels), Qt::white);
    HDC dc = CreatePainterDC(&output->painter, widthPixels, heightPixels, dotsPerInch, dotsPerInch,
                             DT_RASPRINTER);
    // The context already points at the painter. Moving the unique_ptr leaves the FileOutput at
    // the same address, so that pointer stays valid.
    dc->file = std::move(output);
    return dc;
}

constexpr int kPngQuality = 80;   // Qt's scale: 0 smallest file, 100 fastest

// Finishes the file and deletes the context even if writing failed, so the handle must not be used
// again. A context without a file output is refused and left alone.
BOOL CloseFileDC(HDC dc)
{
    if (!dc || !dc->file)
        return FALSE;
    FileOutput& output = *dc->file;
    bool written = false;
    if (output.kind == FileDeviceKind::Png) {
        EndRaster(dc);
        // A light compression level: drawings are mostly white and compress well at any
        // level, while the strongest levels cost several times the time of drawing them.
        written = output.bitmap->image.save(output.path, "PNG", kPngQuality);
    } else {
        // Ending the painter completes the file, so its existence and size are checked only
        // afterwards.
        written = output.painter.end();
        const QFileInfo info(output.path);
        written = written && info.exists() && info.size() > 0;
    }
    // The output reference points into this context, so the result has to be settled before this
    // line.
    delete dc;
    return written ? TRUE : FALSE;
}
