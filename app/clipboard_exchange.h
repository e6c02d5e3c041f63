// Drawing elements through the clipboard in the private format "QMAP Vector Graphics" (its block
// in file/clipboard_block.h), and a rectangle of the window as a bitmap.
#pragma once

#include "geom/world_point.h"
#include "platform/types.h"

class FigureTable;

// 1 when the selection is on the clipboard relative to the reference point. 0 with the
// clipboard unchanged when nothing is selected, a placed figure cannot be collected or found,
// the data would pass 65,535 bytes or memory runs out; 0 also when the clipboard cannot be
// opened or emptied.
int CopySelectionToClipboard(HWND window, FigureTable& table, double referenceX, double referenceY);
// Adds the clipboard's drawing to "MAIN" at (x, y) as one edit group. 1 when the data was read
// (a damaged record ends the reading; what came before it stays); 0 when the clipboard cannot
// be opened, holds no drawing, memory runs out or the font table cannot be read.
int PasteFromClipboard(HWND window, FigureTable& table, double x, double y);
// 1 when the clipboard holds a drawing in the private format.
int ClipboardHasDrawing();
// Puts what the window shows between the two corners (drawing units) on the clipboard as a
// bitmap of one pixel per logical unit; nothing when the bitmap cannot be made. Always 1.
int CopyWindowBitmap(HWND window, const WorldPoint& corner1, const WorldPoint& corner2);
