// The frame's own menu commands: Exit, Undo, Redo, the snap, coordinate and cursor settings, Help and
// About.
#include "app/frame_commands.h"

#include "app/shell_services.h"
#include "app/frame_state.h"
#include "app/help_path.h"
#include "app/value_input.h"
#include "db/figure_table.h"
#include "file/current_drawing.h"
#include "file/file_commands.h"
#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/window.h"
#include "res/qmap_cursor.h"
#include "settings/current_settings.h"
#include "settings/snap_mode_dialog.h"

LRESULT ExitCommand(HWND, UINT, WPARAM, LPARAM)
{
    SendMessage(MainWindow(), WM_CLOSE, 0, 0);
    return 0;
}

LRESULT UndoCommand(HWND, UINT, WPARAM, LPARAM)
{
    ShowBusyCursor();
    if (FigureTable* drawing = CurrentDrawing())
        drawing->UndoLastGroup();
    RestoreCursor();
    return 0;
}

LRESULT RedoCommand(HWND, UINT, WPARAM, LPARAM)
{
    ShowBusyCursor();
    if (FigureTable* drawing = CurrentDrawing(); drawing && drawing->RedoLastGroup())
        SetDrawingModified();
    RestoreCursor();
    return 0;
}

LRESULT ElementSnapCommand(HWND window, UINT, WPARAM, LPARAM)
{
    std::int16_t& mode = Settings().SnapMode;
    if (!ChooseSnapMode(window, mode))
        return 0;
    // The pick box shows while a snap mode is on; the new cursor appears at the next move.
    const HCURSOR cursor = mode < SnapModeCode::kEnd ? LoadCursor(nullptr, IDC_CROSS)
                                                     : LoadCursor(QmapInstance(), kSnapCursorName);
    SetClassWord(MainWindow(), GCW_HCURSOR, CursorHandleNumber(cursor));
    return 0;
}

LRESULT EnterCoordinatesCommand(HWND, UINT, WPARAM, LPARAM)
{
    // The running interaction takes it as a right click at (0, 0) and opens its coordinate box.
    SendMessage(MainWindow(), WM_RBUTTONDOWN, 0, 0);
    return 0;
}

LRESULT CursorIncrementCommand(HWND window, UINT, WPARAM, LPARAM)
{
    int value = CursorIncrement();
    if (InputInteger(window, "Enter cursor increment:", value) && value > 0)
        SetCursorIncrement(value);
    return 0;
}

LRESULT HelpCommand(HWND window, UINT, WPARAM, LPARAM)
{
    WinHelp(window, HelpFilePath(), HELP_INDEX, 0);
    return 0;
}

BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && wParam == IDOK) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

LRESULT AboutCommand(HWND, UINT, WPARAM, LPARAM)
{
    DialogBox(QmapInstance(), "AboutBox", MainWindow(), ABOUTDLGPROC);
    return 0;
}
