// The program's bitmap resources: character-row pictures registered by name, loaded as bitmaps.
#include <QImage>

#include "platform/gdi.h"
#include "platform/gdi_devices.h"
#include "platform/icon_image.h"
#include "platform/resource_names.h"
#include "platform/window.h"

namespace {

// Maps names to pictures and builds a new bitmap from the picture at each load. Only the picture's
// address is registered, so the picture must outlive its registration.
ResourceRegistry<const IconResource*>& Bitmaps()
{
    static ResourceRegistry<const IconResource*> bitmaps;
    return bitmaps;
}

}  // namespace

bool RegisterBitmapResource(const char* name, const IconResource& picture)
{
    return Bitmaps().Add(name, &picture);
}

HBITMAP LoadBitmap(HINSTANCE instance, const char* name)
{
    // Find gives the address of the stored pointer, hence the double indirection. A null instance
    // finds nothing.
    const IconResource* const* picture = instance ? Bitmaps().Find(name) : nullptr;
    if (!picture)
        return nullptr;
    QImage image = ImageFromRows(**picture);
    if (image.isNull())
        return nullptr;
    // The bitmap has no transparency: fully transparent pixels stay black, and all others keep
    // their colour.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                opaque.setPixel(x, y, image.pixel(x, y));
    return CreateBitmapFromImage(opaque);
}
