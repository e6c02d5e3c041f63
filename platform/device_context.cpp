// Device contexts: creation and deletion, the raster session that keeps one painter open per
// image, saved states, device capabilities and the trace hook.
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstring>

#include "platform/gdi_devices.h"
#include "platform/gdi_state.h"
#include "platform/window_cursor.h"
#include "platform/print_output.h"

namespace {

// Holds the registered contexts until their destructor removes them, so that SetDeviceTrace can
// reach those that already exist.
std::vector<DeviceContext*>& LiveContexts()
{
    static std::vector<DeviceContext*> contexts;
    return contexts;
}

// The sink a new context starts with; null means no tracing.
std::vector<GdiCall>*& TraceOfEveryContext()
{
    static std::vector<GdiCall>* sink = nullptr;
    return sink;
}

// Contexts whose painter is open on a raster image; an image takes one painter at a time.
std::vector<DeviceContext*>& OpenPainters()
{
    static std::vector<DeviceContext*> open;
    return open;
}

// The fallback applies without a primary screen or when its geometry is empty, so a context starts
// with positive dimensions.
QSize ScreenSize()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->geometry().size();
        if (!size.isEmpty())
            return size;
    }
    return {1024, 768};
}

// These formats use 32 bits a pixel, matching the 32-bit pointer and the stride in pixels that
// BeginRaster prepares.
bool IsFastFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}   // namespace

DeviceContext::DeviceContext()
{
    const QSize screen = ScreenSize();
    widthPixels = screen.width();
    heightPixels = screen.height();
}

DeviceContext::~DeviceContext()
{
    // The painter may still be open on the selected bitmap's image, so it is ended before the
    // bitmap is deselected.
    EndRaster(this);
    DeselectAll(this);
    auto& live = LiveContexts();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// The kind must be set before this call: ApplyDefaults selects the stock bitmap only into a
// context that is already marked as a memory context.
void RegisterContext(DeviceContext* dc)
{
    LiveContexts().push_back(dc);
    dc->trace = TraceOfEveryContext();
    ApplyDefaults(dc);
}

void ApplyDefaults(DeviceContext* dc)
{
    // Releases the old objects while their pointers are still known; the assignment below
    // overwrites them. The stock objects are then selected like others, so that a later
    // DeselectAll finds a selection to undo for each pointer.
    DeselectAll(dc);
    dc->s = DcState{};
    dc->s.pen = StockPen(BLACK_PEN);
    dc->s.brush = StockBrush(WHITE_BRUSH);
    dc->s.font = StockFont(SYSTEM_FONT);
    Select(dc->s.pen->life);
    Select(dc->s.brush->life);
    Select(dc->s.font->life);
    if (dc->kind == TargetKind::Memory) {
        dc->s.bitmap = StockBitmap();
        Select(dc->s.bitmap->life);
    }
    dc->saved.clear();
    dc->dashPhase = 0;
    UpdateMappingCache(dc);
}

void DeselectAll(DeviceContext* dc)
{
    auto release = [](GdiObject* object) {
        if (object)
            Deselect(object);
    };
    release(dc->s.pen);
    release(dc->s.brush);
    release(dc->s.font);
    release(dc->s.bitmap);
    // Each saved state holds selections of its own, made by SaveDC. A pen that is current and also
    // in two saved states is deselected three times here.
    for (DcState& state : dc->saved) {
        release(state.pen);
        release(state.brush);
        release(state.font);
        release(state.bitmap);
    }
    // With the pointers cleared and the stack emptied, a second call finds nothing to release, so
    // no selection is undone twice.
    dc->s.pen = nullptr;
    dc->s.brush = nullptr;
    dc->s.font = nullptr;
    dc->s.bitmap = nullptr;
    dc->saved.clear();
}

bool IsVector(const DeviceContext* dc) { return dc->kind == TargetKind::Vector; }

void EndRaster(DeviceContext* dc)
{
    if (dc->painterOpen) {
        dc->painter.end();
        dc->painterOpen = false;
        if (!dc->band) {
            auto& open = OpenPainters();
            open.erase(std::remove(open.begin(), open.end(), dc), open.end());
        }
    }
    // Clearing the image makes the next BeginRaster set up the pointers, size and stride again.
    dc->image = nullptr;
    dc->bits = nullptr;
}

bool BeginRaster(DeviceContext* dc)
{
    // A long paint drawn call after call lets a held cursor change show (on the program's
    // thread: a band of a display list is not).
    static unsigned calls = 0;
    // Runs on every 4096th call, when the low twelve bits are zero. The band test comes first, so
    // bands on other threads do not touch the unsynchronised counter.
    if (!dc->band && (++calls & 4095u) == 0)
        CursorBusyTick();
    QImage* image = nullptr;
    if (dc->kind == TargetKind::Window && dc->surfaceOf)
        image = dc->surfaceOf(dc->window);
    else if (dc->kind == TargetKind::Memory && dc->s.bitmap)
        image = &dc->s.bitmap->image;
    if (!image || image->isNull()) {
        EndRaster(dc);
        return false;
    }
    // The same QImage object can be resized or get new storage, so its pixel address and size are
    // compared as well as its own address. constBits is used because bits() could detach a shared
    // image, making a copy merely to compare.
    if (image != dc->image || image->constBits() != reinterpret_cast<const uchar*>(dc->bits) ||
        image->width() != dc->imageWidth || image->height() != dc->imageHeight) {
        EndRaster(dc);
        dc->image = image;
        dc->bits = reinterpret_cast<std::uint32_t*>(image->bits());
        // The stride counts pixels, not bytes: a 32-bit image with 2560 bytes a line has a stride
        // of 640.
        dc->stride = static_cast<int>(image->bytesPerLine() / 4);
        dc->imageWidth = image->width();
        dc->imageHeight = image->height();
        dc->fastPixels = IsFastFormat(image->format());
    }
    dc->clipLeft = 0;
    dc->clipTop = 0;
    dc->clipRight = dc->imageWidth;
    dc->clipBottom = dc->imageHeight;
    // The clip is cut to the image, and right and bottom are kept from falling below left and top.
    // On an image 100 wide, a clip from 150 to 200 gives left 150 and right 150, an empty range
    // rather than a negative one.
    if (dc->s.clipped) {
        dc->clipLeft = std::max(dc->clipLeft, dc->s.clip.left);
        dc->clipTop = std::max(dc->clipTop, dc->s.clip.top);
        dc->clipRight = std::max(dc->clipLeft, std::min(dc->clipRight, dc->s.clip.right));
        dc->clipBottom = std::max(dc->clipTop, std::min(dc->clipBottom, dc->s.clip.bottom));
    }
    if (dc->kind == TargetKind::Window)
        dc->drewOnWindow = true;
    return true;
}

// Prepares the pixels as BeginRaster does but puts the flag back, so that merely reading a window
// does not count as drawing on it.
bool BeginRasterRead(DeviceContext* dc)
{
    const bool drew = dc->drewOnWindow;
    const bool ready = BeginRaster(dc);
    dc->drewOnWindow = drew;
    return ready;
}

void ResetPainterState(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setRenderHint(QPainter::TextAntialiasing, false);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// Gives the painter to draw with, or null when drawing is impossible. A raster painter stays open
// between calls, and its clip is brought up to date on each call; a vector context uses the
// painter it was given, provided that is active.
QPainter* DevicePainter(DeviceContext* dc)
{
    if (dc->kind == TargetKind::Vector) {
        if (dc->printer && !PrinterMayDraw(dc))
            return nullptr;
        return dc->vectorPainter && dc->vectorPainter->isActive() ? dc->vectorPainter : nullptr;
    }
    if (!BeginRaster(dc))
        return nullptr;
    if (!dc->painterOpen) {
        // A band of a display list paints its own rows beside the other bands.
        if (!dc->band) {
            auto& open = OpenPainters();
            // Loops over a copy because EndRaster erases from the list itself.
            for (DeviceContext* other : std::vector<DeviceContext*>(open))
                if (other->image == dc->image)
                    EndRaster(other);
        }
        QImage* image = dc->image;
        if (!dc->painter.begin(image))
            return nullptr;
        dc->painterOpen = true;
        if (!dc->band)
            OpenPainters().push_back(dc);
        // begin() resets a painter's settings, so the hints are set again and the remembered font
        // and clip are dropped; otherwise the next call would take them as still in force.
        ResetPainterState(&dc->painter);
        dc->painterFont.reset();
        // Beginning may have given the image bits of its own.
        dc->image = image;
        dc->bits = reinterpret_cast<std::uint32_t*>(image->bits());
        dc->painterClipped = false;
    }
    const RECT& clip = dc->s.clip;
    const RECT& given = dc->painterClip;
    // The clip is set only when it differs from what the painter already has. Widths and heights
    // below zero become zero, so an inverted rectangle clips everything away.
    if (dc->s.clipped != dc->painterClipped ||
        (dc->s.clipped && (clip.left != given.left || clip.top != given.top ||
                           clip.right != given.right || clip.bottom != given.bottom))) {
        if (dc->s.clipped)
            dc->painter.setClipRect(QRect(clip.left, clip.top, std::max(0, clip.right - clip.left),
                                               std::max(0, clip.bottom - clip.top)));
        else
            dc->painter.setClipping(false);
        dc->painterClipped = dc->s.clipped;
        dc->painterClip = clip;
    }
    return &dc->painter;
}

HDC CreateCompatibleDC(HDC dc)
{
    auto* memory = new DeviceContext;
    memory->kind = TargetKind::Memory;
    // A null or vector source passes nothing on: the new context keeps the screen size from the
    // constructor and the default resolution.
    if (dc && dc->kind != TargetKind::Vector) {
        memory->widthPixels = dc->widthPixels;
        memory->heightPixels = dc->heightPixels;
        memory->dpiX = dc->dpiX;
        memory->dpiY = dc->dpiY;
    }
    RegisterContext(memory);
    return memory;
}

HDC CreatePainterDC(QPainter* painter, int widthPixels, int heightPixels, int dotsPerInchX,
                    int dotsPerInchY, int technology)
{
    // The resolutions must be positive because GetDeviceCaps divides by them. The context keeps
    // the painter's pointer, so the painter has to stay valid while the context draws.
    if (!painter || widthPixels <= 0 || heightPixels <= 0 || dotsPerInchX <= 0 || dotsPerInchY <= 0)
        return nullptr;
    auto* dc = new DeviceContext;
    dc->kind = TargetKind::Vector;
    dc->vectorPainter = painter;
    dc->widthPixels = widthPixels;
    dc->heightPixels = heightPixels;
    dc->dpiX = dotsPerInchX;
    dc->dpiY = dotsPerInchY;
    dc->technology = technology;
    RegisterContext(dc);
    return dc;
}

// Only the contexts the program created go this way; those of GetDC (a window's, the screen's,
// or one whose window is gone) are ReleaseDC's to free.
BOOL DeleteDC(HDC dc)
{
    if (!dc || (dc->kind != TargetKind::Memory && dc->kind != TargetKind::Vector))
        return FALSE;
    delete dc;
    return TRUE;
}

int SaveDC(HDC dc)
{
    if (!dc)
        return 0;
    // The copy pushed below counts as a selection of its own for each object, which RestoreDC or
    // DeselectAll later undoes. The switch is needed because the selection count is reached
    // through the concrete type.
    for (GdiObject* object : {static_cast<GdiObject*>(dc->s.pen), static_cast<GdiObject*>(dc->s.brush),
                              static_cast<GdiObject*>(dc->s.font), static_cast<GdiObject*>(dc->s.bitmap)})
        if (object) {
            switch (object->objectType) {
            case OBJ_PEN: Select(static_cast<PenData*>(object)->life); break;
            case OBJ_BRUSH: Select(static_cast<BrushData*>(object)->life); break;
            case OBJ_FONT: Select(static_cast<FontData*>(object)->life); break;
            default: Select(static_cast<BitmapData*>(object)->life); break;
            }
        }
    dc->saved.push_back(dc->s);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC dc, int level)
{
    if (!dc || dc->saved.empty())
        return FALSE;
    const int count = static_cast<int>(dc->saved.size());
    // A negative level counts back from the newest: with three states saved, -1 means level 3 and
    // -3 means level 1. Level 0 and levels beyond the stack are refused before anything changes.
    const int target = level < 0 ? count + 1 + level : level;
    if (target < 1 || target > count)
        return FALSE;
    const BitmapData* oldBitmap = dc->s.bitmap;
    auto releaseState = [](DcState& state) {
        for (GdiObject* object : {static_cast<GdiObject*>(state.pen), static_cast<GdiObject*>(state.brush),
                                  static_cast<GdiObject*>(state.font), static_cast<GdiObject*>(state.bitmap)})
            if (object)
                Deselect(object);
    };
    releaseState(dc->s);
    // The saved state's selections pass to the current one, so they are neither made again nor
    // released. With three saved and target 2, index 1 is copied, index 2 is released and one
    // state remains.
    dc->s = dc->saved[target - 1];
    for (int i = count - 1; i >= target; --i)
        releaseState(dc->saved[i]);
    dc->saved.resize(target - 1);
    // Another bitmap means that the open painter and the pixel pointers belong to the wrong image.
    // The old pointer is only compared, not followed, as its selection has been released by now.
    if (dc->s.bitmap != oldBitmap)
        EndRaster(dc);
    UpdateMappingCache(dc);
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index)
{
    if (!dc)
        return 0;
    const bool raster = dc->technology != DT_PLOTTER;
    switch (index) {
    case DRIVERVERSION: return 0x030A;
    case TECHNOLOGY: return dc->technology;
    // Millimetres in whole-number arithmetic, pixels times 25.4 over the resolution, rounded down:
    // 1024 pixels at 96 dots per inch give 260096 / 960 = 270.
    case HORZSIZE: return dc->widthPixels * 254 / (dc->dpiX * 10);
    case VERTSIZE: return dc->heightPixels * 254 / (dc->dpiY * 10);
    case HORZRES: return dc->widthPixels;
    case VERTRES: return dc->heightPixels;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;   // more colours than a palette holds
    case NUMFONTS: return 0;
    case RASTERCAPS:
        return raster ? RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_BIGFONT | RC_STRETCHBLT
                      : 0;
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal of the 36 by 36 aspect above: the square root of 2592 is about 50.9, rounded to
    // 51.
    case ASPECTXY: return 51;
    case LOGPIXELSX: return dc->dpiX;
    case LOGPIXELSY: return dc->dpiY;
    case SIZEPALETTE: return 0;
    // Without a paper size of its own, the context reports the drawable size as the physical one.
    case PHYSICALWIDTH: return dc->paperWidth > 0 ? dc->paperWidth : dc->widthPixels;
    case PHYSICALHEIGHT: return dc->paperHeight > 0 ? dc->paperHeight : dc->heightPixels;
    case PHYSICALOFFSETX: return dc->paperOffsetX;
    case PHYSICALOFFSETY: return dc->paperOffsetY;
    case COLORRES: return 24;
    default: return 0;
    }
}

COLORREF GetNearestColor(HDC dc, COLORREF color)
{
    return dc ? (color & 0x00FFFFFF) : CLR_INVALID;
}

void SetDeviceTrace(HDC dc, std::vector<GdiCall>* sink)
{
    if (dc) {
        dc->trace = sink;
        return;
    }
    // Without a context, the sink becomes the default for new contexts and also replaces the one
    // in each live context, including a sink set individually. A null sink turns tracing off; any
    // other must outlive its use by the contexts.
    TraceOfEveryContext() = sink;
    for (DeviceContext* live : LiveContexts())
        live->trace = sink;
}

// The context must have a trace sink, since it is used below without a test. Attributes and object
// descriptions are copied into the record, so it stays readable after the pen, brush or font is
// changed or deleted.
void RecordCall(DeviceContext* dc, GdiOp op, std::initializer_list<int> args, DWORD rop3,
                const char* text, int textLength)
{
    GdiCall call;
    call.op = op;
    // Arguments beyond the record's fixed array are dropped, and argCount tells how many were
    // kept.
    for (int value : args)
        if (call.argCount < static_cast<int>(std::size(call.args)))
            call.args[call.argCount++] = value;
    // The text is taken by its length, so it needs no terminator; a null text or a length of zero
    // or less leaves the record's text empty.
    if (text && textLength > 0)
        call.text.assign(text, static_cast<std::size_t>(textLength));
    if (const PenData* pen = dc->s.pen) {
        call.penStyle = pen->description.lopnStyle;
        call.penWidth = pen->description.lopnWidth.x;
        call.penColor = pen->description.lopnColor;
    }
    if (const BrushData* brush = dc->s.brush) {
        call.brushStyle = brush->description.lbStyle;
        call.brushColor = brush->description.lbColor;
    }
    if (const FontData* font = dc->s.font)
        call.font = font->description;
    call.textColor = dc->s.textColor;
    call.bkColor = dc->s.bkColor;
    call.bkMode = dc->s.bkMode;
    call.textAlign = dc->s.textAlign;
    call.rop2 = dc->s.rop2;
    call.rop3 = rop3;
    dc->trace->push_back(std::move(call));
}
