// The clipboard as other programs see it, through Qt's.
#include "platform/testing_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>

void CopyTextAsAnotherProgram(const std::string& text)
{
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string ClipboardText()
{
    return QApplication::clipboard()->text().toStdString();
}

bool ClipboardPictureSize(int& width, int& height)
{
    // With no picture on the clipboard the image is null, so both sizes become 0 and the answer is
    // false.
    const QImage image = QApplication::clipboard()->image();
    width = image.width();
    height = image.height();
    return !image.isNull();
}

COLORREF ClipboardPicturePixel(int x, int y)
{
    // The point must lie inside the picture, so check ClipboardPictureSize first. The clipboard is
    // read anew on each call.
    const QRgb pixel = QApplication::clipboard()->image().pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}
