// Icon resources as PNG files.
#include "platform/icon_file.h"

#include <QImage>
#include <QString>

#include "platform/icon_image.h"
#include "platform/window.h"

// Draws the icon at its own size and then stretches it to the square without smoothing, so pixel
// edges stay hard and an oblong icon is distorted.
BOOL WriteIconPng(const IconResource& icon, int size, const char* hostPath)
{
    const QImage image = ImageFromRows(icon);
    if (image.isNull() || size <= 0)
        return FALSE;
    const QImage scaled = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return scaled.save(QString::fromUtf8(hostPath), "PNG") ? TRUE : FALSE;
}
