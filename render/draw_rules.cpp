// Whether an element draws in a drawing mode, and in which colour.
#include "render/draw_rules.h"

#include "db/element.h"
#include "settings/current_settings.h"

bool IsDrawnInMode(const Element& element, DrawMode mode)
{
    return mode == DrawMode::Erase || !element.IsErased();
}

COLORREF DrawingColor(const Element& element, DrawMode mode)
{
    if (mode == DrawMode::Erase)
        return kEraseColor;
    if (mode == DrawMode::Highlight || element.IsSelected())
        return Settings().SelectionColor;
    return element.color;
}
