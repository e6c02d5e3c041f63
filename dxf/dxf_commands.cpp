// File > Import DXF reads a DXF into the open drawing as one undoable step; File > Export DXF
// writes the drawing as DXF and leaves its name and modified flag alone.
#include "dxf/dxf_commands.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/shell_services.h"
#include "db/figure_table.h"
#include "dxf/dxf_file.h"
#include "file/current_drawing.h"
#include "file/file_commands.h"
#include "geom/view.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace {

char dxfPath[kDrawingPathSize] = {};

void SetDxfPath(const std::string& path)
{
    const std::size_t length = std::min<std::size_t>(path.size(), sizeof dxfPath - 1);
    std::memcpy(dxfPath, path.data(), length);
    dxfPath[length] = '\0';
}

// The drawing's name with the DXF extension in place of its own.
std::string ProposedExportName()
{
    std::string name = DrawingName();
    const std::size_t slash = name.find_last_of("\\/");
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        name.resize(dot);
    return name + ".DXF";
}

OPENFILENAME DxfDialogRecord(HWND window)
{
    OPENFILENAME record;
    record.hwndOwner = window;
    record.lpstrFilter = DxfFileFilter;
    record.nFilterIndex = 1;
    record.lpstrFile = dxfPath;
    record.nMaxFile = sizeof dxfPath;
    return record;
}

}  // namespace

LRESULT ImportDxfCommand(HWND window, UINT, WPARAM, LPARAM)
{
    FigureTable* table = CurrentDrawing();
    if (!table)
        return 0;
    dxfPath[0] = '\0';
    OPENFILENAME record = DxfDialogRecord(window);
    record.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!GetOpenFileName(&record))
        return 0;
    ShowBusyCursor();
    const int imported = dxf::ImportDxf(window, dxfPath, *table, dxf::ImportTarget::CurrentDrawing);
    RestoreCursor();
    if (imported) {
        SetDrawingModified();
        InvalidateRect(window, nullptr, TRUE);
    }
    return 0;
}

LRESULT ExportDxfCommand(HWND window, UINT, WPARAM, LPARAM)
{
    FigureTable* table = CurrentDrawing();
    if (!table)
        return 0;
    SetDxfPath(ProposedExportName());
    OPENFILENAME record = DxfDialogRecord(window);
    record.lpstrDefExt = "DXF";
    record.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOTESTFILECREATE;
    if (!GetSaveFileName(&record))
        return 0;
    ShowBusyCursor();
    // The file records the view as it is now, as saving a drawing does.
    const Box view = GetView();
    table->SetViewWindow(view.minX, view.minY, view.maxX, view.maxY);
    dxf::ExportDxf(window, dxfPath, *table);
    RestoreCursor();
    return 0;
}
