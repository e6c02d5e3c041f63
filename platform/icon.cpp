// Icons: the system's (from the Qt style) and the program's character-row pictures; the class
// icon is the window's icon.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QStyle>
#include <QWidget>

#include "platform/loaded_resources.h"
#include "platform/icon_image.h"
#include "platform/resource_names.h"
#include "platform/window.h"
#include "platform/window_object.h"

// Turns system icon names and registered character-row tables into images behind handles. LoadIcon
// makes a key from instance and name and returns the handle already kept under it; otherwise it
// draws the image, from the Qt style without an instance and from the registered table with one,
// and keeps it. A handle is looked up among the kept ones before its object is read, so an unknown
// one gives null or 0.
struct IconObject {
    WORD number = 0;
    QImage image;
};

namespace {

struct SystemIcon {
    const char* name;
    QStyle::StandardPixmap pixmap;
};

constexpr SystemIcon kSystemIcons[] = {
    {IDI_APPLICATION, QStyle::SP_DesktopIcon},
    {IDI_HAND, QStyle::SP_MessageBoxCritical},
    {IDI_QUESTION, QStyle::SP_MessageBoxQuestion},
    {IDI_EXCLAMATION, QStyle::SP_MessageBoxWarning},
    {IDI_ASTERISK, QStyle::SP_MessageBoxInformation},
};

constexpr int kSystemIconSide = 32;
// Program icons larger than this are refused: a table that size is a mistake, not a picture.
constexpr int kLargestIconSide = 256;

struct IconState {
    LoadedResources<IconObject> loaded;
    ResourceRegistry<const IconResource*> resources;
};

IconState& Icons()
{
    // Never destroyed: Qt images of icons must not outlive the application, which goes first.
    static auto* state = new IconState;
    return *state;
}

HICON Keep(const std::string& key, QImage image)
{
    auto object = std::make_unique<IconObject>();
    object->image = std::move(image);
    return Icons().loaded.Keep(key, std::move(object));
}

}  // namespace

QImage ImageFromRows(const IconResource& icon)
{
    // The row count must equal the height, because the loop below indexes one row for each y: a
    // height of 32 with 31 rows gives a null image.
    if (icon.width <= 0 || icon.height <= 0 || icon.width > kLargestIconSide ||
        icon.height > kLargestIconSide || icon.rows.size() != static_cast<std::size_t>(icon.height))
        return QImage();
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < icon.height; ++y) {
        const char* row = icon.rows[static_cast<std::size_t>(y)];
        // A null row, or one that ends early, leaves the rest of its line transparent: 10
        // characters in a 32-pixel row can colour only x 0 to 9.
        for (int x = 0; row && x < icon.width && row[x]; ++x)
            for (const IconColour& entry : icon.palette)
                if (entry.symbol == row[x]) {
                    image.setPixel(x, y, qRgb(GetRValue(entry.colour), GetGValue(entry.colour),
                                              GetBValue(entry.colour)));
                    // The first palette entry for a symbol wins.
                    break;
                }
    }
    return image;
}

bool RegisterIconResource(const char* name, const IconResource& icon)
{
    // Only the address is handed over, and LoadIcon reads the table through it later, so the
    // resource must outlive its registration.
    return Icons().resources.Add(name, &icon);
}

HICON LoadIcon(HINSTANCE instance, const char* name)
{
    const std::string key = LoadedResources<IconObject>::Key(instance, name);
    IconState& state = Icons();
    if (HICON found = state.loaded.Find(key))
        return found;
    if (!instance) {
        // Without an application object there is no style to draw from; the answer is then null
        // and nothing is kept, so a later call can still succeed.
        for (const SystemIcon& system : kSystemIcons)
            if (name && std::string(system.name) == name && qApp)
                return Keep(key, qApp->style()
                                     ->standardIcon(system.pixmap)
                                     .pixmap(kSystemIconSide, kSystemIconSide)
                                     .toImage());
        return nullptr;
    }
    const IconResource* const* resource = state.resources.Find(name);
    if (!resource)
        return nullptr;
    QImage image = ImageFromRows(**resource);
    // An unusable table is not kept under the key.
    return image.isNull() ? nullptr : Keep(key, std::move(image));
}

const QImage* IconImage(HICON icon)
{
    // The check compares the pointer without following it, so a stale handle is not read.
    return Icons().loaded.Handles().Contains(icon) ? &icon->image : nullptr;
}

WORD IconHandleNumber(HICON icon)
{
    return Icons().loaded.Handles().Contains(icon) ? icon->number : 0;
}

HICON IconFromHandleNumber(WORD number)
{
    return Icons().loaded.Handles().Find(number);
}

void ApplyClassIcon(WindowObject& window)
{
    if (const QImage* image = IconImage(window.windowClass->icon); image && window.widget)
        window.widget->setWindowIcon(QIcon(QPixmap::fromImage(*image)));
}
