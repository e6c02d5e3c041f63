// Whether an element draws in a drawing mode, and in which colour.
#include "render/draw_rules.h"

#include "settings/current_settings.h"

COLORREF DrawingColor(const Element& element, DrawMode mode)
{
    if (mode == DrawMode::Erase)
        return kEraseColor;
    if (mode == DrawMode::Highlight || element.IsSelected())
        return Settings().SelectionColor;
    return element.color;
}
