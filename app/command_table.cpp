// The command table: every menu command the program carries out, in menu order.
#include "app/clipboard_commands.h"
#include "app/dispatch_table.h"
#include "app/drawing_commands.h"
#include "app/edit_commands.h"
#include "app/frame_commands.h"
#include "file/file_commands.h"
#include "geom/view_commands.h"
#include "res/qmap_commands.h"
#include "settings/symbol_commands.h"

namespace {

using namespace Command;

// Commands without a row (printing, the other settings dialogs) go on to DefWindowProc until
// their handlers join the table.
constexpr DispatchRow kCommandTable[] = {
    {New,              NewDrawing},
    {Open,             OpenDrawing},
    {Save,             SaveDrawing},
    {SaveAs,           SaveDrawingAs},
    {Exit,             ExitCommand},
    {Undo,             UndoCommand},
    {Select,           SelectCommand},
    {Cut,              CutCommand},
    {Copy,             CopyCommand},
    {Paste,            PasteCommand},
    {Delete,           DeleteCommand},
    {Rotate,           RotateCommand},
    {Scale,            ScaleCommand},
    {Change,           ChangeCommand},
    {List,             ListCommand},
    {ClearSelection,   ClearSelectionCommand},
    {CopyBitmap,       CopyBitmapCommand},
    {Redo,             RedoCommand},
    {Line,             LineCommand},
    {Arc,              ArcCommand},
    {Circle,           CircleCommand},
    {Point,            PointCommand},
    {Text,             TextCommand},
    {SymbolLibraries,  InsertSymbol},
    {ZoomWindow,       ZoomWindowCommand},
    {ZoomExtents,      ZoomExtentsCommand},
    {ZoomPrevious,     ZoomPreviousCommand},
    {ZoomFactor,       ZoomFactorCommand},
    {Pan,              PanCommand},
    {Redraw,           RedrawCommand},
    {ElementSnap,      ElementSnapCommand},
    {EnterCoordinates, EnterCoordinatesCommand},
    {CursorIncrement,  CursorIncrementCommand},
    {Help,             HelpCommand},
    {About,            AboutCommand},
};

}  // namespace

std::span<const DispatchRow> CommandTable() { return kCommandTable; }
