// Inside the graphics family: the objects behind the handles and the state of a device context.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_trace.h"

// Handles this small are not objects: class backgrounds and FillRect take a system colour
// number + 1 in place of a brush.
constexpr std::uintptr_t kSmallestObjectAddress = 0x10000;
inline bool IsObject(const void* handle)
{
    return reinterpret_cast<std::uintptr_t>(handle) >= kSmallestObjectAddress;
}

// An object that a context has selected is freed only once no context holds it any more.
struct ObjectLife {
    bool stock = false;
    int selections = 0;
    bool deletePending = false;
};

struct PenData final : PenObject {
    LOGPEN description;
    ObjectLife life;
    PenData* nextFree = nullptr;   // on the free list of deleted pens (gdi_objects.cpp)
};

struct BrushData final : BrushObject {
    LOGBRUSH description;
    ObjectLife life;
    BrushData* nextFree = nullptr;
};

struct ResolvedFont;   // the Qt font and metrics of a font at one device scale (fonts.cpp)
// The installed family that draws a LOGFONT face name (empty: by the family bits).
QString InstalledFace(const std::string& face, BYTE pitchAndFamily);

struct FontData final : FontObject {
    FontData();
    ~FontData();
    LOGFONT description;
    bool rasterStandIn = false;   // a stock font: fixed pixel size, no rotation, raster metrics
    ObjectLife life;
    mutable std::shared_ptr<const ResolvedFont> resolved;
    mutable double resolvedScaleX = -1;
    mutable double resolvedScaleY = -1;
};

struct BitmapData final : BitmapObject {
    QImage image;
    bool monochrome = false;
    ObjectLife life;
};

// What a context draws into.
enum class TargetKind {
    Window,    // a window's surface, fetched for every call
    Memory,    // the selected bitmap (PNG file devices too)
    Vector,    // a painter on a PDF, SVG or printer device
    None       // the screen as a whole: capabilities only
};

// The part of a context that SaveDC keeps.
struct DcState {
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT windowExt{1, 1};
    POINT viewportOrg{0, 0};
    POINT viewportExt{1, 1};
    PenData* pen = nullptr;
    BrushData* brush = nullptr;
    FontData* font = nullptr;
    BitmapData* bitmap = nullptr;
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    UINT textAlign = 0;
    int justifyExtra = 0;
    int justifyBreaks = 0;
    POINT position{0, 0};
    // IntersectClipRect: drawing stays inside this rectangle of device pixels (right and
    // bottom excluded) while `clipped` is set.
    bool clipped = false;
    RECT clip;
};

struct DisplayList;   // display_list.cpp
struct DisplayListDeleter {
    void operator()(DisplayList* list) const;
};

struct PrintOutput;   // print_output.h
struct PrintOutputDeleter {
    void operator()(PrintOutput* output) const;
};

struct FileOutput;   // file_devices.cpp
struct FileOutputDeleter {
    void operator()(FileOutput* output) const;
};

struct DeviceContext {
    DeviceContext();
    ~DeviceContext();

    TargetKind kind = TargetKind::None;
    HWND window = nullptr;
    QImage* (*surfaceOf)(HWND) = nullptr;   // set by the window contexts
    bool drewOnWindow = false;
    DcState s;
    std::vector<DcState> saved;

    // Device description.
    int technology = DT_RASDISPLAY;
    int widthPixels = 0;    // vector and screen devices; raster ones use their image
    int heightPixels = 0;
    int dpiX = 96;
    int dpiY = 96;
    // Printers: the paper round the printable area (the whole paper is the area elsewhere).
    int paperWidth = 0;
    int paperHeight = 0;
    int paperOffsetX = 0;
    int paperOffsetY = 0;

    // Cached mapping: identity when MM_TEXT with zero origins.
    bool identityMapping = true;

    // Raster session: the image drawn into, its bits and the painter open on it.
    QImage* image = nullptr;
    std::uint32_t* bits = nullptr;
    int stride = 0;          // in pixels
    int imageWidth = 0;
    int imageHeight = 0;
    bool fastPixels = false;   // a 32-bit image written directly
    // Where pixels may be written: the image less the clip rectangle, set by BeginRaster.
    int clipLeft = 0;
    int clipTop = 0;
    int clipRight = 0;
    int clipBottom = 0;
    QPainter painter;
    bool painterOpen = false;
    bool painterClipped = false;   // the clip rectangle last given to the painter
    // The font last given to the raster painter: setting a font anew makes Qt look up its
    // engine again, under a lock that all drawing threads share.
    std::shared_ptr<const ResolvedFont> painterFont;
    RECT painterClip;

    // Vector devices: the painter that draws (owned by the file output or by the caller).
    QPainter* vectorPainter = nullptr;
    std::unique_ptr<FileOutput, FileOutputDeleter> file;
    std::unique_ptr<PrintOutput, PrintOutputDeleter> printer;   // printer contexts

    std::vector<GdiCall>* trace = nullptr;
    // Dash pattern phase carried along a chain of LineTo calls.
    int dashPhase = 0;
    // Texts noted to be measured ahead, with their fonts (text_ahead.cpp).
    std::vector<std::pair<std::shared_ptr<const ResolvedFont>, QString>> textsToMeasure;

    // While set, LineTo, Arc, Ellipse, Rectangle and TextOut are recorded, not drawn.
    std::unique_ptr<DisplayList, DisplayListDeleter> recording;
    // A worker's context replaying a display list into its band: its painter is its own.
    bool band = false;
};

// ---- device_context.cpp ----
void UpdateMappingCache(DeviceContext* dc);
// Makes the raster session current for this call; false when there is nothing to draw into.
bool BeginRaster(DeviceContext* dc);
// The same for reading pixels only: a window is not shown again for it.
bool BeginRasterRead(DeviceContext* dc);
// The painter for this call (raster or vector), or null when there is nothing to draw into.
QPainter* DevicePainter(DeviceContext* dc);
void EndRaster(DeviceContext* dc);
void ResetPainterState(QPainter* painter);
bool IsVector(const DeviceContext* dc);
void RegisterContext(DeviceContext* dc);
void ApplyDefaults(DeviceContext* dc);
void DeselectAll(DeviceContext* dc);
inline bool Tracing(const DeviceContext* dc) { return dc->trace != nullptr; }
void RecordCall(DeviceContext* dc, GdiOp op, std::initializer_list<int> args, DWORD rop3 = 0,
                const char* text = nullptr, int textLength = 0);

// ---- mapping.cpp ----
POINT ToDevice(const DeviceContext* dc, int x, int y);
POINT ToLogical(const DeviceContext* dc, int x, int y);
double DeviceScaleX(const DeviceContext* dc);   // |viewport ext / window ext|
double DeviceScaleY(const DeviceContext* dc);
int LengthToLogicalX(const DeviceContext* dc, int deviceLength);
int LengthToLogicalY(const DeviceContext* dc, int deviceLength);
// A coordinate as the 16-bit device interface takes it.
inline int Logical16(int v) { return static_cast<std::int16_t>(v); }

// ---- gdi_objects.cpp ----
PenData* StockPen(int index);
BrushData* StockBrush(int index);
FontData* StockFont(int index);
BitmapData* StockBitmap();
inline void Select(ObjectLife& life) { ++life.selections; }
void Deselect(GdiObject* object);

// ---- raster_ops.cpp ----
QPainter::CompositionMode CompositionFor(int rop2);
// Qt's 0xAARRGGBB from a Windows colour.
inline std::uint32_t ToArgb(COLORREF c)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | static_cast<std::uint32_t>(GetBValue(c));
}
inline COLORREF FromArgb(std::uint32_t p)
{
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
// The new pixel for a pen of colour `pen` over `dest` (both 0xAARRGGBB).
std::uint32_t ApplyRop2(int rop2, std::uint32_t pen, std::uint32_t dest);
// Writes one device pixel of the raster session, clipped, under the raster operation.
void PutPixel(DeviceContext* dc, int x, int y, std::uint32_t color, int rop2);
// Fills [left, right) x [top, bottom) of the device, clipped, under the raster operation.
void FillDeviceRect(DeviceContext* dc, int left, int top, int right, int bottom,
                    std::uint32_t color, int rop2);

// ---- lines.cpp ----
// A one-pixel line walk from (x0, y0) towards (x1, y1), end point excluded, with the pen's dash
// pattern; device coordinates, clipped to the image.
// The dash phase moved on by a walk of `steps` pixels, as WalkThinLine moves it.
void AdvanceDashPhase(DeviceContext* dc, const PenData* pen, std::int64_t steps);
void WalkThinLine(DeviceContext* dc, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                  std::int64_t y1, const PenData* pen, int rop2);
bool PenDraws(const DeviceContext* dc);          // a pen that leaves marks
double PenPixelWidth(const DeviceContext* dc);   // 0 for the one-pixel line
QPen QtPen(const DeviceContext* dc, double pixelWidth);
// The solid one-pixel pen of the device in `color`.
QPen ThinQtPen(const DeviceContext* dc, const QColor& color);

// ---- thin_curves.cpp ----
// The largest side, in pixels less one, of an outline walked pixel by pixel.
constexpr int kMaxThinCurveSide = 16383;
// An arc's part of its ellipse: parametric angles in degrees, counter-clockwise on the device.
struct ThinArcSpan {
    double startDegrees;
    double spanDegrees;   // 360 or more for the whole outline
};
// The one-pixel outline of the ellipse that touches the pixels `left` to `right` and `top` to
// `bottom` (inclusive, device pixels), or of its arc; each pixel once, clipped to the image.
void WalkThinEllipse(DeviceContext* dc, int left, int top, int right, int bottom, const ThinArcSpan* arc,
                     std::uint32_t color, int rop2);

// ---- whole_unit_curves.cpp ----
// Whether curves go to this device as paths on whole device units (PDF pages and printers).
bool DrawsWholeUnitCurves(const DeviceContext* dc, QPainter* painter);
// The arc of the ellipse inscribed in `rect` (angles as QPainterPath::arcTo takes them), and the
// whole closed ellipse, as Bezier segments whose points are rounded to whole units.
QPainterPath WholeUnitArcPath(const QRectF& rect, double startDegrees, double spanDegrees);
QPainterPath WholeUnitEllipsePath(const QRectF& rect);

// ---- display_list.cpp ----
struct Justification {
    int perBreak = 0;
    int remainder = 0;   // the first `remainder` breaks get one pixel more
    int breaks = 0;
};
// Where and how TextOut draws a text, worked out from the context.
struct TextPlacement {
    QPointF at;          // the reference point in device pixels
    double dx = 0;       // the text's origin from it, along the text
    double dy = 0;
    bool turned = false;
    double degrees = 0;  // the painter's rotation for a turned text
    int width = 0;
    bool opaque = false;
    QColor background;
    QColor color;
    Justification justification;
};
// The drawing call in hand is kept in the context's display list (its device box in pixels,
// pen widths left to the list); the arguments are the call's own.
void RecordShape(DeviceContext* dc, GdiOp op, std::initializer_list<int> args, int top, int bottom);
void RecordText(DeviceContext* dc, const QString& text, const TextPlacement& placed);
// Draws what the list holds so far, when the context records (before a call the list does not keep).
void FlushDisplayList(DeviceContext* dc);

// ---- text.cpp ----
// Draws a placed text: in the font itself on the context's own thread (own null), or in a
// worker's own copy of it, which also measures the pieces of a justified text there.
struct ThreadFont;
void PaintText(DeviceContext* dc, QPainter* painter, const std::shared_ptr<const ResolvedFont>& font,
               const ThreadFont* own, const QString& text, const TextPlacement& placed);

// ---- fonts.cpp ----
struct ResolvedFont {
    QFont font;
    QFontMetrics metrics{QFont()};
    int ascent = 0;         // device pixels
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageWidth = 0;
    int maxWidth = 0;
    bool fixedPitch = false;
    bool scalable = true;
    // Raster stand-ins advance by whole pixels per character, as a raster font does.
    bool wholePixelAdvances = false;
    int advances[256] = {};
    // Widths of texts measured in this font: a text is measured for its box when it is drawn
    // and each time a window selection looks at it, and shaping it is the costly part. Room for
    // every text of a big drawing at one scale (some ten megabytes at most); emptied when full.
    static constexpr qsizetype kMaxCachedWidths = 131072;
    mutable QHash<QString, int> widths;
};
const ResolvedFont& FontFor(const DeviceContext* dc);
// The resolved font of what the context has selected, kept alive by the caller's copy.
std::shared_ptr<const ResolvedFont> SharedFontFor(const DeviceContext* dc);
int TextWidthPixels(const ResolvedFont& font, const QString& text);
// Keeps a width measured elsewhere (on a worker, in a copy of the font).
void KeepTextWidth(const ResolvedFont& font, const QString& text, int width);
// A font is not shared between threads: each thread draws and measures with its own copy,
// made from the font's description and kept with it, so its engine and glyphs stay cached.
struct ThreadFont {
    QFont font;
    QFontMetrics metrics;
};
const ThreadFont& FontOfThisThread(const std::shared_ptr<const ResolvedFont>& font);
