// The menu-enabling rules, recomputed from the current state before every menu and accelerator.
#include "app/menu_enabling.h"

#include <cstring>

#include "app/clipboard_exchange.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "file/file_commands.h"
#include "geom/view.h"
#include "platform/window.h"
#include "res/qmap_commands.h"
#include "settings/current_settings.h"

namespace {

// The commands that work on the selection.
constexpr WORD kSelectionCommands[] = {
    Command::Cut,    Command::Copy,   Command::Delete, Command::Rotate,
    Command::Scale,  Command::Change, Command::List,   Command::ClearSelection,
};

// MF_BYCOMMAND makes EnableMenuItem read its item number as a command id, not as a position in the
// menu.
UINT EnabledIf(bool condition) { return MF_BYCOMMAND | (condition ? MF_ENABLED : MF_GRAYED); }

bool SelectionExists()
{
    // With no current drawing the answer is false, which grays the selection commands; undo and
    // redo treat a missing drawing in the same way.
    const FigureTable* drawing = CurrentDrawing();
    return drawing != nullptr && drawing->HasSelection();
}

bool UndoAvailable()
{
    const FigureTable* drawing = CurrentDrawing();
    return drawing != nullptr && drawing->HasUndo();
}

bool RedoAvailable()
{
    const FigureTable* drawing = CurrentDrawing();
    return drawing != nullptr && drawing->HasRedo();
}

// Another program may have replaced the clipboard since: asked at every opening of the menu.
bool PasteAvailable() { return ClipboardHasDrawing() != 0; }

}  // namespace

// Every item is set in both directions, enabled or grayed, so the result depends only on the
// present state and not on what an earlier call left in the menu.
void ApplyMenuEnabling(HMENU menu)
{
    // Asked once, so the whole group of selection commands gets the same answer.
    const bool selection = SelectionExists();
    for (WORD command : kSelectionCommands)
        EnableMenuItem(menu, command, EnabledIf(selection));
    EnableMenuItem(menu, Command::Undo, EnabledIf(UndoAvailable()));
    EnableMenuItem(menu, Command::Redo, EnabledIf(RedoAvailable()));
    EnableMenuItem(menu, Command::Paste, EnabledIf(PasteAvailable()));
    // Save is grayed while the drawing's name equals kUntitledName exactly, letter case included.
    EnableMenuItem(menu, Command::Save, EnabledIf(std::strcmp(DrawingName(), kUntitledName) != 0));
    EnableMenuItem(menu, Command::ZoomPrevious, EnabledIf(HasPreviousView()));
    // One reading drives two items: when the setting is nonzero, TextOrientation is grayed and
    // TrueTypeOnly carries the check mark.
    const bool trueTypeOnly = Settings().TrueTypeOnly != 0;
    EnableMenuItem(menu, Command::TextOrientation, EnabledIf(!trueTypeOnly));
    CheckMenuItem(menu, Command::TrueTypeOnly,
                  MF_BYCOMMAND | (trueTypeOnly ? MF_CHECKED : MF_UNCHECKED));
}
