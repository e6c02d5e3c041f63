// DXF import into a drawing and export of a drawing, through the DXF library. The File menu's
// Import DXF and Export DXF and qmap-tool's convert share these.
#pragma once

#include <string>

#include "dxf/dxf_builder.h"
#include "platform/types.h"

class FigureTable;

namespace dxf {

// Reads the DXF at `path` into `table`. 1 imported; 0 after one message (the file cannot be
// opened, is not an ASCII DXF, is damaged, its blocks insert themselves or nest too deep), with
// the table as it was. What could not be kept is counted and reported in one message after a
// successful import.
int ImportDxf(HWND owner, const char* path, FigureTable& table, ImportTarget target);
// The same for the bytes of a file; `path` only names it in messages.
int ImportDxfBytes(HWND owner, const char* path, const std::string& bytes, FigureTable& table,
                   ImportTarget target);

// Writes the drawing as DXF: "MAIN" as model space, the figures it reaches as blocks, the
// FONT table as text styles, this program's line types, the plot scale and the stored view
// window in the header. 1 written; 0 after "Cannot create file %s" or "Cannot write file %s to
// disk", the previous file untouched.
int ExportDxf(HWND owner, const char* path, FigureTable& table);
// The DXF text of the drawing; empty when the walk over its figures fails.
std::string DxfText(FigureTable& table);

}  // namespace dxf
