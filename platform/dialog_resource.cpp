// Registry of the program's dialog templates, declared as tables and found by name.
#include <QString>
#include <vector>

#include "platform/dialog_template.h"

namespace {

// Keeps the program's declared dialog tables in one process-wide list and converts a found table
// into the DialogTemplate form. Registration goes through the same case-insensitive lookup that
// later serves searches, so a name can be held only once. The list stores addresses, not copies,
// so a registered table must stay alive. As a function-local static it is built on first use, so
// registrations may run during static initialisation.
std::vector<const DialogResource*>& Registry()
{
    static std::vector<const DialogResource*> registry;
    return registry;
}

}  // namespace

const DialogResource* FindDialogResource(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const QString wanted = QString::fromLatin1(name);
    for (const DialogResource* resource : Registry())
        if (wanted.compare(QString::fromLatin1(resource->name), Qt::CaseInsensitive) == 0)
            return resource;
    return nullptr;
}

bool RegisterDialogResource(const DialogResource& resource)
{
    // 255 is also the most items the one-byte count of a binary template can express.
    if (resource.name == nullptr || resource.name[0] == '\0' || resource.items.size() > 255
        || FindDialogResource(resource.name))
        return false;
    Registry().push_back(&resource);
    return true;
}

DialogTemplate TemplateFromResource(const DialogResource& resource)
{
    // Building a std::string from null is undefined, so absent strings become empty; the name
    // skips this and must not be null.
    const auto text = [](const char* s) { return std::string(s ? s : ""); };
    DialogTemplate dialog;
    dialog.name = resource.name;
    dialog.style = resource.style;
    dialog.x = resource.x;
    dialog.y = resource.y;
    dialog.cx = resource.cx;
    dialog.cy = resource.cy;
    dialog.className = text(resource.className);
    dialog.caption = text(resource.caption);
    dialog.pointSize = resource.pointSize;
    dialog.fontFace = text(resource.fontFace);
    for (const DialogItem& item : resource.items) {
        dialog.items.push_back({text(item.className), item.id, text(item.text), item.style,
                                item.x, item.y, item.cx, item.cy});
    }
    return dialog;
}
