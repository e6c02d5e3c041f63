// Window classes: the registry by case-insensitive name, for painted classes and widget classes.
#include "platform/window_class.h"

#include <memory>
#include <unordered_map>

#include "platform/dialog_controls.h"
#include "platform/resource_names.h"
#include "platform/window.h"

namespace {

// Atoms are the registration order plus a base, as class atoms are distinct from 0.
constexpr WORD kFirstAtom = 0xC000;

// Each record sits behind its own unique_ptr, so the pointer FindWindowClass hands out stays good
// when the map grows. Windows keep that pointer as long as they live, and nothing here takes a
// class out again.
struct ClassRegistry {
    std::unordered_map<std::string, std::unique_ptr<WindowClass>> byName;
    WORD nextAtom = kFirstAtom;
};

ClassRegistry& Registry()
{
    static ClassRegistry registry;
    return registry;
}

// Gives 0 for an empty name, a missing procedure or a name already taken in whatever case. A
// refusal uses up no atom: the first class gets 0xC000, a refused duplicate nothing, the next
// class 0xC001.
WORD AddClass(std::unique_ptr<WindowClass> windowClass)
{
    auto& registry = Registry();
    const std::string key = CaseFoldedName(windowClass->name.c_str());
    if (key.empty() || !windowClass->proc || registry.byName.count(key))
        return 0;
    registry.byName.emplace(key, std::move(windowClass));
    return registry.nextAtom++;
}

}  // namespace

WindowClass* FindWindowClass(const char* name)
{
    // Done on lookup too, so a system class is found even when the program has registered nothing
    // of its own.
    EnsureSystemClasses();
    const auto found = Registry().byName.find(CaseFoldedName(name));
    return found == Registry().byName.end() ? nullptr : found->second.get();
}

WORD RegisterClass(const WNDCLASS* windowClass)
{
    if (!windowClass || !windowClass->lpszClassName)
        return 0;
    EnsureSystemClasses();   // the system's names are taken before the program's
    auto record = std::make_unique<WindowClass>();
    record->name = windowClass->lpszClassName;
    record->style = windowClass->style;
    record->proc = windowClass->lpfnWndProc;
    record->instance = windowClass->hInstance;
    record->icon = windowClass->hIcon;
    record->cursor = windowClass->hCursor;
    record->background = windowClass->hbrBackground;
    // A negative count becomes 0 here because CreateAnyWindow turns this number into an unsigned
    // size.
    record->extraBytes = windowClass->cbWndExtra > 0 ? windowClass->cbWndExtra : 0;
    if (windowClass->lpszMenuName)
        record->menuName = windowClass->lpszMenuName;
    return AddClass(std::move(record));
}

bool RegisterWidgetClass(const char* className, WNDPROC proc, WidgetFactory factory)
{
    if (!className || !factory)
        return false;
    auto record = std::make_unique<WindowClass>();
    record->name = className;
    record->proc = proc;
    record->factory = factory;
    return AddClass(std::move(record)) != 0;
}
