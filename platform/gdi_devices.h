// Inside the platform layer: what other families need of the graphics family beyond the
// Windows calls (printer contexts, window surfaces, bitmaps as images).
#pragma once

#include "platform/types.h"

class QFont;
class QImage;
class QPainter;

// A context that draws as vectors through a painter its caller owns and has begun (a printer's:
// the print family starts documents and pages on it). GetDeviceCaps reports the given size in
// pixels, resolution and TECHNOLOGY. Delete it with DeleteDC before ending the painter.
HDC CreatePainterDC(QPainter* painter, int widthPixels, int heightPixels, int dotsPerInchX,
                    int dotsPerInchY, int technology);

// Ends any painting of the graphics family into the window's surface. The window family calls
// it before it replaces or frees the surface, or paints into it with a painter of its own.
void EndWindowSurfacePainting(HWND window);

// A copy of the bitmap's pixels (a null image for no bitmap), as the clipboard takes it.
QImage BitmapImage(HBITMAP bitmap);
// A new bitmap holding a copy of the image (resources, the clipboard); null for a null image.
HBITMAP CreateBitmapFromImage(const QImage& image);

// The colour a brush paints with, for erasing with a class background: a solid brush's colour,
// or for a system colour index + 1 in place of a brush (as class backgrounds give it) that
// colour of the standard scheme. False for a hollow brush or an unknown index.
bool BrushColour(HBRUSH brush, COLORREF* colour);

// The Qt font that a LOGFONT draws with at one pixel per logical unit (the font dialog starts
// from it), resolved as CreateFontIndirect's fonts are.
QFont FontForLogFont(const LOGFONT& font);
