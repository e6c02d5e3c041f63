// Edit > Cut, Copy, Paste and Copy Bitmap.
#include "app/clipboard_commands.h"

#include "app/clipboard_exchange.h"
#include "app/pick_point.h"
#include "app/shell_services.h"
#include "db/figure_table.h"
#include "db/message_owner.h"
#include "file/current_drawing.h"
#include "platform/dialog.h"

namespace {

// Runs the clipboard commands of the Edit menu. Each command shows a prompt and sets its mode,
// which then receives the window's events; until a pick is complete, the mode just returns the
// answer belonging to the pick. Cut and Copy share one function and differ only in whether the
// selection is deleted afterwards. A mode returns 0 when it has ended and 1 to stay for the next
// point.
enum class AfterCopy { KeepSelection, DeleteSelection };

void Warn(const char* text)
{
    ShowProgramMessage(text, MB_OK | MB_ICONEXCLAMATION);
}

// Cut and Copy: one reference point, then the copy; the command ends either way.
LRESULT CopyAtPoint(HWND window, UINT event, LPARAM packedPoint, AfterCopy after, const char* failure)
{
    WorldPoint reference;
    const PickResult picked = PickPoint(window, event, packedPoint, reference);
    if (picked != PickResult::Taken)
        return ModeAnswer(picked);
    FigureTable* drawing = CurrentDrawing();
    ShowBusyCursor();
    // Without a drawing the copy is not tried and the failure text is shown. The deletion is
    // reached only after a copy that reported success, so Cut does not remove figures the
    // clipboard did not get.
    if (drawing && CopySelectionToClipboard(window, *drawing, reference.GetX(), reference.GetY())) {
        if (after == AfterCopy::DeleteSelection)
            drawing->DeleteSelection();
    } else {
        Warn(failure);   // the drawing and the selection are as they were
    }
    ClearPrompt();
    RestoreCursor();
    return 0;
}

void CopyRectangle(HWND window, const WorldPoint& first, const WorldPoint& second)
{
    // The coordinates are compared exactly, and both must match: (4, 2) picked twice is refused,
    // and no bitmap is made.
    if (first.GetX() == second.GetX() && first.GetY() == second.GetY()) {
        Warn("Invalid window!");
        return;
    }
    CopyWindowBitmap(window, first, second);
}

}  // namespace

LRESULT CutMode(HWND window, UINT event, WPARAM, LPARAM packedPoint)
{
    return CopyAtPoint(window, event, packedPoint, AfterCopy::DeleteSelection,
                       "Could not perform cut operation");
}

LRESULT CopyMode(HWND window, UINT event, WPARAM, LPARAM packedPoint)
{
    return CopyAtPoint(window, event, packedPoint, AfterCopy::KeepSelection,
                       "Could not perform copy operation");
}

LRESULT PasteMode(HWND window, UINT event, WPARAM, LPARAM packedPoint)
{
    WorldPoint alignment;
    const PickResult picked = PickPoint(window, event, packedPoint, alignment);
    if (picked != PickResult::Taken)
        return ModeAnswer(picked);
    FigureTable* drawing = CurrentDrawing();
    ShowBusyCursor();
    const bool pasted =
        drawing && PasteFromClipboard(window, *drawing, alignment.GetX(), alignment.GetY());
    // Put back before the result is tested, so the early return after a successful paste and the
    // warning after a failed one both have the normal cursor.
    RestoreCursor();
    if (pasted)
        return 1;   // the next point pastes another copy
    Warn("Could not perform paste operation");
    ClearPrompt();
    return 0;
}

LRESULT CopyBitmapMode(HWND window, UINT event, WPARAM, LPARAM packedPoint)
{
    // CopyRectangle is passed as the action for the finished pair of corners; the picking itself,
    // with its rectangle band, is left to PickOnePair.
    return PickOnePair(BandShape::Rectangle, window, event, packedPoint, CopyRectangle);
}

LRESULT CutCommand(HWND, UINT, WPARAM, LPARAM)
{
    ShowPointPrompt("Select cut reference point");
    SetCurrentMode(CutMode);
    return 0;
}

LRESULT CopyCommand(HWND, UINT, WPARAM, LPARAM)
{
    ShowPointPrompt("Select copy reference point");
    SetCurrentMode(CopyMode);
    return 0;
}

LRESULT PasteCommand(HWND, UINT, WPARAM, LPARAM)
{
    ShowPointPrompt("Select paste alignment point");
    SetCurrentMode(PasteMode);
    return 0;
}

LRESULT CopyBitmapCommand(HWND, UINT, WPARAM, LPARAM)
{
    ShowPointPrompt("Select first corner of bitmap area");
    SetCurrentMode(CopyBitmapMode);
    return 0;
}
