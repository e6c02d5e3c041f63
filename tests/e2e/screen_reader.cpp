// What an X screen shows, read by a client of its own: the pointer's shape now and where a
// program's top-level window is.
#include "screen_reader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

namespace {

Display* Connection(void* display) { return static_cast<Display*>(display); }

// A window may go between listing it and asking about it (a menu closing): that is no failure,
// where Xlib's own handler would end the process.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

ScreenReader::ScreenReader(const std::string& display)
{
    XSetErrorHandler(IgnoreError);
    Display* opened = XOpenDisplay(display.c_str());
    int eventBase = 0;
    int errorBase = 0;
    if (opened && !XFixesQueryExtension(opened, &eventBase, &errorBase)) {
        XCloseDisplay(opened);
        opened = nullptr;
    }
    display_ = opened;
}

ScreenReader::~ScreenReader()
{
    if (display_)
        XCloseDisplay(Connection(display_));
}

CursorImage ScreenReader::Cursor() const
{
    CursorImage image;
    if (!display_)
        return image;
    XFixesCursorImage* shown = XFixesGetCursorImage(Connection(display_));
    if (!shown)
        return image;
    image.name = shown->name ? shown->name : "";
    image.width = shown->width;
    image.height = shown->height;
    // Xlib hands 32-bit pixels in longs.
    for (int i = 0; i < shown->width * shown->height; ++i)
        image.pixels.push_back(static_cast<std::uint32_t>(shown->pixels[i]));
    XFree(shown);
    return image;
}

bool ScreenReader::FindWindow(const std::string& prefix, int& x, int& y) const
{
    if (!display_)
        return false;
    Display* display = Connection(display_);
    const Window root = DefaultRootWindow(display);
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        char* name = nullptr;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable || !XFetchName(display, children[i], &name) || !name)
            continue;
        if (std::string(name).rfind(prefix, 0) == 0) {
            Window child = 0;
            found = XTranslateCoordinates(display, children[i], root, 0, 0, &x, &y, &child);
        }
        XFree(name);
    }
    if (children)
        XFree(children);
    return found;
}
