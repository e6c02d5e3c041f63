// The command table: every menu command the program carries out, in menu order.
#include "app/clipboard_commands.h"
#include "app/dispatch_table.h"
#include "app/drawing_commands.h"
#include "app/edit_commands.h"
#include "app/frame_commands.h"
#include "dxf/dxf_commands.h"
#include "file/file_commands.h"
#include "geom/view_commands.h"
#include "render/plot_scale_commands.h"
#include "render/print_commands.h"
#include "res/qmap_commands.h"
#include "settings/settings_commands.h"
#include "settings/symbol_commands.h"

namespace {

using namespace Command;

// A command number found in no row goes on to DefWindowProc.
constexpr DispatchRow kCommandTable[] = {
    {New,              NewDrawing},
    {Open,             OpenDrawing},
    {Save,             SaveDrawing},
    {SaveAs,           SaveDrawingAs},
    {PrintPlot,        PrintPlotCommand},
    {PrintSetup,       PrintSetupCommand},
    {PrintPreview,     PrintPreviewCommand},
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
    {LineColor,        SettingColorCommand},
    {LineType,         LineTypeCommand},
    {LineWidth,        LineWidthCommand},
    {TrueTypeOnly,     TrueTypeOnlyCommand},
    {TextFont,         TextFontCommand},
    {TextAngle,        TextAngleCommand},
    {TextOrientation,  TextOrientationCommand},
    {TextJustification, TextJustificationCommand},
    {PointColor,       SettingColorCommand},
    {PointType,        PointTypeCommand},
    {PointSize,        PointSizeCommand},
    {ElementSnap,      ElementSnapCommand},
    {EnterCoordinates, EnterCoordinatesCommand},
    {SelectionColor,   SettingColorCommand},
    {CursorIncrement,  CursorIncrementCommand},
    {PlotScale,        PlotScaleCommand},
    {Help,             HelpCommand},
    {About,            AboutCommand},
    {ImportDxf,        ImportDxfCommand},
    {ExportDxf,        ExportDxfCommand},
};

}  // namespace

// The span views an array of static storage, so it stays valid for the whole run and carries its
// own length: a new row needs no count changed elsewhere. MenuCommand searches it through
// FindHandler from the top and takes the first match, so a second row with the same number would
// never be reached. One handler may serve several numbers: LineColor, PointColor and
// SelectionColor all lead to SettingColorCommand, which can tell them apart because MenuCommand
// passes the command number on as the third argument. By the time a handler runs, MenuCommand has
// already cancelled the interaction for numbers outside FirstSetting to LastSetting.
std::span<const DispatchRow> CommandTable() { return kCommandTable; }
