// The installed on-screen drawer.
#include "db/screen_drawer.h"

namespace {
// Forwards element drawing to one installed function pointer; a later install replaces the
// earlier, null stops drawing.
ScreenDrawer screenDrawer = nullptr;
}

void SetScreenDrawer(ScreenDrawer drawer)
{
    screenDrawer = drawer;
}

void ShowElementOnScreen(FigureTable& table, Element& element, DrawMode mode)
{
    if (screenDrawer)
        screenDrawer(table, element, mode);
}
