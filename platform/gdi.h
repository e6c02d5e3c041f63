// Graphics family: device contexts, mapping, pens, brushes, fonts, primitives, text, bitmaps and
// the devices that draw into picture files.
#pragma once

#include "platform/types.h"

// ---- Graphics objects ----------------------------------------------------------------------
// Every object kind is a GdiObject, so a pen, brush, font or bitmap goes wherever HGDIOBJ is
// asked; the layer casts back by the kind it records.
constexpr int OBJ_PEN = 1;
constexpr int OBJ_BRUSH = 2;
constexpr int OBJ_FONT = 6;
constexpr int OBJ_BITMAP = 7;

struct GdiObject {
    const int objectType;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

protected:
    explicit GdiObject(int type) : objectType(type) {}
    ~GdiObject() = default;
};
struct PenObject : GdiObject {
protected:
    PenObject() : GdiObject(OBJ_PEN) {}
};
struct BrushObject : GdiObject {
protected:
    BrushObject() : GdiObject(OBJ_BRUSH) {}
};
struct FontObject : GdiObject {
protected:
    FontObject() : GdiObject(OBJ_FONT) {}
};
struct BitmapObject : GdiObject {
protected:
    BitmapObject() : GdiObject(OBJ_BITMAP) {}
};

// ---- Device contexts -----------------------------------------------------------------------
// GetDC of a CS_OWNDC window gives its one persistent context (mapping, origins, background mode
// and text alignment persist); otherwise a fresh context with the defaults. It draws nothing
// while the window has no pixels of its own. GetDC(nullptr) gives the screen's capabilities.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);          // 1 released, 0 not a context of that window
HDC CreateCompatibleDC(HDC dc);              // a memory context (null dc: the screen's kind)
BOOL DeleteDC(HDC dc);                       // memory and file contexts
int SaveDC(HDC dc);                          // the saved state's level, 0 on failure
BOOL RestoreDC(HDC dc, int level);           // level < 0 counts back from the latest

// GetDeviceCaps indexes.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;     // millimetres
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;      // pixels
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMBRUSHES = 16;
constexpr int NUMPENS = 18;
constexpr int NUMFONTS = 22;
constexpr int NUMCOLORS = 24;
constexpr int CURVECAPS = 28;
constexpr int LINECAPS = 30;
constexpr int POLYGONALCAPS = 32;
constexpr int TEXTCAPS = 34;
constexpr int CLIPCAPS = 36;
constexpr int RASTERCAPS = 38;
constexpr int ASPECTX = 40;
constexpr int ASPECTY = 42;
constexpr int ASPECTXY = 44;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
// Printers: the whole paper and where the printable area lies on it, in device pixels (other
// devices answer their own size and no offset).
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
constexpr int COLORRES = 108;

// TECHNOLOGY values.
constexpr int DT_PLOTTER = 0;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int DT_METAFILE = 5;

// RASTERCAPS bits.
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_BITMAP64 = 0x0008;
constexpr int RC_GDI20_OUTPUT = 0x0010;
constexpr int RC_DI_BITMAP = 0x0080;
constexpr int RC_BIGFONT = 0x0400;
constexpr int RC_STRETCHBLT = 0x0800;

int GetDeviceCaps(HDC dc, int index);
COLORREF GetNearestColor(HDC dc, COLORREF color);   // every colour is exact on these devices

// ---- Mapping ------------------------------------------------------------------------------
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

int SetMapMode(HDC dc, int mode);    // the previous mode, 0 on failure
int GetMapMode(HDC dc);
// Each returns the previous value packed: x in the low word, y in the high word; 0 on failure.
// Extents are kept only in MM_ISOTROPIC and MM_ANISOTROPIC.
DWORD SetWindowExt(HDC dc, int x, int y);
DWORD SetViewportExt(HDC dc, int x, int y);
DWORD SetWindowOrg(HDC dc, int x, int y);
DWORD SetViewportOrg(HDC dc, int x, int y);
DWORD GetWindowExt(HDC dc);
DWORD GetViewportExt(HDC dc);
DWORD GetWindowOrg(HDC dc);
DWORD GetViewportOrg(HDC dc);
// In place, rounding half away from zero.
BOOL DPtoLP(HDC dc, POINT* points, int count);
BOOL LPtoDP(HDC dc, POINT* points, int count);

// ---- Pens, brushes, stock objects, selection -----------------------------------------------
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth;     // x is the width in logical units; 0 is one pixel
    COLORREF lopnColor = 0;
};

constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    int lbHatch = 0;
};

// A width of N logical units draws N x |viewport x extent / window x extent| pixels.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// System colours; a class background may be one of them + 1 in place of a brush.
constexpr int COLOR_WINDOW = 5;

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;

HGDIOBJ GetStockObject(int index);   // null for an unknown index
// Returns the object of the same kind that was selected before; null on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
inline HPEN SelectObject(HDC dc, HPEN pen)
{
    return static_cast<HPEN>(SelectObject(dc, static_cast<HGDIOBJ>(pen)));
}
inline HBRUSH SelectObject(HDC dc, HBRUSH brush)
{
    return static_cast<HBRUSH>(SelectObject(dc, static_cast<HGDIOBJ>(brush)));
}
inline HFONT SelectObject(HDC dc, HFONT font)
{
    return static_cast<HFONT>(SelectObject(dc, static_cast<HGDIOBJ>(font)));
}
inline HBITMAP SelectObject(HDC dc, HBITMAP bitmap)
{
    return static_cast<HBITMAP>(SelectObject(dc, static_cast<HGDIOBJ>(bitmap)));
}
// Stock objects ignore it; an object still selected somewhere goes when it is deselected.
BOOL DeleteObject(HGDIOBJ object);
// Copies the object's description (BITMAP, LOGPEN, LOGBRUSH or LOGFONT); the bytes copied, 0 on
// failure. A null buffer asks for the size.
int GetObject(HGDIOBJ object, int size, void* buffer);

// ---- Raster operations, colours, modes ------------------------------------------------------
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

int SetROP2(HDC dc, int rop);   // the previous operation, 0 on failure
int GetROP2(HDC dc);

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
int SetBkMode(HDC dc, int mode);   // the previous mode, 0 on failure
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);     // the previous colour
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);   // the previous colour
COLORREF GetTextColor(HDC dc);

// ---- Primitives (logical coordinates are signed 16-bit; drawing clips to the device) --------
DWORD MoveTo(HDC dc, int x, int y);           // the previous position packed
DWORD GetCurrentPosition(HDC dc);
BOOL LineTo(HDC dc, int x, int y);            // up to, not including, the end point
BOOL Polyline(HDC dc, const POINT* points, int count);
// The arc of the ellipse in the box, counter-clockwise on the device from the ray through the
// start point to the ray through the end point.
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Right and bottom edges excluded; the brush may be a system colour number + 1.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);   // the colour set, (COLORREF)-1 outside
COLORREF GetPixel(HDC dc, int x, int y);                    // (COLORREF)-1 outside

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Ternary raster operations of PatBlt, BitBlt and StretchBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// The rectangle filled with the selected brush (PATCOPY, PATINVERT) or changed (DSTINVERT,
// BLACKNESS, WHITENESS).
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

// ---- Display lists --------------------------------------------------------------------------
// Between the two, LineTo, Arc, Ellipse, Rectangle and TextOut on a window or memory context are
// kept in a list and drawn in horizontal bands of the image on the other cores while the program
// goes on; EndDisplayList waits for them. The pixels are exactly those that drawing each call at
// once would give. Any other call
// that touches pixels draws the list kept so far first. False for other contexts, while
// recording already, and on machines of fewer than four cores, where drawing one call after the
// other is faster (EndDisplayList: when none is recording).
BOOL BeginDisplayList(HDC dc);
BOOL EndDisplayList(HDC dc);

// ---- Clipping ----------------------------------------------------------------------------
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

// Narrows where the context draws to the rectangle (logical units, right and bottom excluded);
// SaveDC and RestoreDC keep and bring back the clip. Returns the region's kind. Vector devices
// are not clipped.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);

// ---- Text ---------------------------------------------------------------------------------
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

UINT SetTextAlign(HDC dc, UINT flags);   // the previous flags
UINT GetTextAlign(HDC dc);
// Spreads `extra` logical units over the `breaks` break characters (spaces) of the next output.
int SetTextJustification(HDC dc, int extra, int breaks);
BOOL TextOut(HDC dc, int x, int y, const char* text, int count);
// Width in the low word and height in the high word, logical units.
DWORD GetTextExtent(HDC dc, const char* text, int count);
// Measuring ahead: each text noted is kept with the font selected at the time; MeasureNotedTexts
// measures them all on all cores, so that GetTextExtent and TextOut of them in that font find
// their widths already known. The answers are those of measuring each one when asked.
// MeasureNotedTexts answers how many of the noted texts were not known yet.
void NoteTextToMeasure(HDC dc, const char* text, int count);
int MeasureNotedTexts(HDC dc);

// tmPitchAndFamily bits.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;   // set means variable pitch, as the name does not say
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr BYTE TMPF_DEVICE = 0x08;

struct TEXTMETRIC {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmFirstChar = 0;
    BYTE tmLastChar = 0;
    BYTE tmDefaultChar = 0;
    BYTE tmBreakChar = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
    int tmOverhang = 0;
    int tmDigitizedAspectX = 0;
    int tmDigitizedAspectY = 0;
};
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);   // logical units
int GetTextFace(HDC dc, int size, char* face);       // characters copied, without the zero

// LOGFONT values.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_STRING_PRECIS = 1;
constexpr BYTE OUT_STROKE_PRECIS = 3;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_STROKE_PRECIS = 2;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;

// lfHeight < 0: character height (pixel size); > 0: cell height; 0: the default height.
// lfEscapement: tenths of a degree, counter-clockwise. Faces resolve through fontconfig; an
// empty face by the family bits of lfPitchAndFamily.
HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face);

// DrawText formats (one line; the rectangle is in logical units).
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
// Draws one line of text placed in the rectangle; a count of -1 means up to the zero. Returns
// the text's height. Line breaks are not interpreted.
int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format);

// ---- Bitmaps ------------------------------------------------------------------------------
struct BITMAP {
    int bmType = 0;
    int bmWidth = 0;
    int bmHeight = 0;
    int bmWidthBytes = 0;
    BYTE bmPlanes = 1;
    BYTE bmBitsPixel = 0;
    void* bmBits = nullptr;
};

// A bitmap with the colour format of the context's device, initially black.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// planes 1 and bitsPerPixel 1 make a monochrome bitmap; `bits` (may be null) are rows of
// 1-bit pixels, each row padded to a 16-bit word, 1 = white.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A program bitmap, drawn as an icon is (IconResource of window.h: rows of characters looked up
// in a palette); characters the palette lacks are black. The table is kept by reference; false
// when the name is taken.
struct IconResource;
bool RegisterBitmapResource(const char* name, const IconResource& picture);
// A new bitmap of the program's resource (the caller deletes it); null for no such name.
HBITMAP LoadBitmap(HINSTANCE instance, const char* name);
// Coordinates in each context's logical units; the source is scaled to the destination.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource,
            DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource,
                int ySource, int widthSource, int heightSource, DWORD rop);

// ---- Printing ------------------------------------------------------------------------------
// A printer context from its driver, device and output names: the driver "PDF" is the PDF
// printer (output "FILE:" or empty asks for the file when the document starts; any other output
// is the file's path); any other driver names a printer of the system's print service by its
// device name. The settings (paper, orientation, copies) come from `settings`, or are the
// printer's defaults. Null when there is no such printer. GetDeviceCaps then reports the
// printable area (HORZRES, VERTRES) and the resolution (LOGPIXELSX, LOGPIXELSY) of the page;
// logical (0, 0) is the printable area's top-left corner. DeleteDC aborts a running document.
struct DEVMODE;
HDC CreateDC(const char* driver, const char* device, const char* output, const DEVMODE* settings);

struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    const char* lpszDocName = nullptr;
    const char* lpszOutput = nullptr;   // a file to print into in place of the printer's output
};

constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;

// Called while the document is drawn (every few primitives and at the end of each page) with
// the printer context; answering FALSE cancels the job: nothing more is drawn, EndPage answers
// SP_APPABORT and the program aborts the document.
using AbortProc = BOOL (*)(HDC dc, int error);
int SetAbortProc(HDC dc, AbortProc proc);   // > 0, or SP_ERROR for no printer context

// The job's steps; each answers > 0, or a SP_ value on failure. StartDoc asks the user for the
// file of a PDF printer without one (SP_USERABORT on Cancel). A PDF job writes beside the file
// and puts it in place at EndDoc; AbortDoc (or a failed EndDoc) leaves no file behind.
int StartDoc(HDC dc, const DOCINFO* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);

// ---- Devices that draw into picture files (not in the Windows set) -------------------------
enum class FileDeviceKind { Png, Pdf, Svg };

// A device of widthPixels x heightPixels at dotsPerInch that writes a PNG picture, a one-page
// PDF document (page size = the pixel size at that resolution) or an SVG file. It starts white
// and behaves like a memory context (GetDeviceCaps reports its size and resolution); PDF and SVG
// draw as vectors, and there raster operations other than copying draw as copying.
// Null when the sizes are not positive or the file cannot be started.
HDC CreateFileDC(FileDeviceKind kind, const char* path, int widthPixels, int heightPixels,
                 int dotsPerInch);
// Finishes and writes the file and deletes the context; FALSE when the file could not be
// written (the context is deleted all the same).
BOOL CloseFileDC(HDC dc);
