// The File menu's Import DXF and Export DXF.
#pragma once

#include "platform/types.h"

// Menu command handlers; each answers 0.
LRESULT ImportDxfCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);
LRESULT ExportDxfCommand(HWND window, UINT message, WPARAM command, LPARAM lParam);

// The file types of the two dialogs, as the drawing dialogs list theirs.
inline constexpr char DxfFileFilter[] =
    "DXF File (*.DXF)\0*.DXF\0"
    "All Files (*.*)\0*.*\0";
