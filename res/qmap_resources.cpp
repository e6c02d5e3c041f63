// Registers every resource of the drafting program, once at start-up.
#include "res/qmap_resources.h"

#include "platform/dialog.h"
#include "platform/window.h"
#include "res/qmap_cursor.h"
#include "res/qmap_dialogs.h"
#include "res/qmap_icon.h"
#include "res/qmap_menu.h"
#include "res/symbol_libraries.h"

void RegisterQmapResources(HINSTANCE instance)
{
    // A second registration (a second start in one test process) finds the names taken and
    // keeps the first, which is the same data.
    RegisterMenuResource(kQmapMenuName, QmapMenu());
    RegisterAcceleratorResource(kQmapMenuName, QmapAccelerators());
    RegisterCursorResource(kSnapCursorName, SnapCursor());
    RegisterIconResource(kProgramIconName, ProgramIcon());
    for (const DialogResource& dialog : QmapDialogs())
        RegisterDialogResource(dialog);
    RegisterSymbolLibraryResources();
}
