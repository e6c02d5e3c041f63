// Edit > Select, Delete, List and Clear Selection: making, dropping and walking the selection.
#include "app/edit_commands.h"
#include "app/shell_services.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "render/screen_render.h"

namespace {

void SelectWindow(HWND window, const WorldPoint& first, const WorldPoint& second)
{
    FigureTable* drawing = CurrentDrawing();
    if (drawing == nullptr)
        return;
    ShowBusyCursor();
    // The new selection shows in the selection colour; the old one was redrawn in its own.
    if (drawing->SelectByWindow(first, second))
        DrawSelection(window, *drawing);
    RestoreCursor();
}

}  // namespace

LRESULT SelectMode(HWND window, UINT event, WPARAM, LPARAM packedPoint)
{
    return PickOnePair(BandShape::Rectangle, window, event, packedPoint, SelectWindow);
}

LRESULT SelectCommand(HWND, UINT, WPARAM, LPARAM)
{
    ShowPointPrompt("Select first corner of selection area.");
    SetCurrentMode(SelectMode);
    return 0;
}

LRESULT DeleteCommand(HWND, UINT, WPARAM, LPARAM)
{
    if (FigureTable* drawing = CurrentDrawing()) {
        ShowBusyCursor();
        drawing->DeleteSelection();
        RestoreCursor();
    }
    return 0;
}

LRESULT ListCommand(HWND, UINT, WPARAM, LPARAM)
{
    // The walk stops at the first element whose listing the user cancels.
    if (FigureTable* drawing = CurrentDrawing())
        drawing->ListSelection();
    return 0;
}

LRESULT ClearSelectionCommand(HWND, UINT, WPARAM, LPARAM)
{
    if (FigureTable* drawing = CurrentDrawing()) {
        ShowBusyCursor();
        drawing->ClearSelection(DrawMode::Normal);
        RestoreCursor();
    }
    return 0;
}
