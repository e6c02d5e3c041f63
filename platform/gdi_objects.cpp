// Pens, brushes and stock objects; selecting objects into contexts and deleting them.
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi_devices.h"
#include "platform/gdi_state.h"

namespace {

// Pens and brushes are made for one drawing call and deleted right after it, a million times in
// a repaint of a big drawing: their records go onto a free list and are used again, so making
// and deleting one touches no allocator. The list holds the records freed and not yet taken
// again (a handful while drawing); they are never given back, so a pen deleted by a static's
// destructor at exit still has its list. Objects are made and deleted on the program's one
// thread. Free records are poisoned for AddressSanitizer, which still reports a pen used after
// DeleteObject.
template <typename Data>
class FreeRecords {
public:
    // A record as new: the description zeroed and no life yet.
    Data* Take()
    {
        Data* record = first_;
        if (!record)
            return new Data;
        ASAN_UNPOISON_MEMORY_REGION(record, sizeof(Data));
        first_ = record->nextFree;
        record->description = {};
        record->life = {};
        record->nextFree = nullptr;
        return record;
    }

    void Give(Data* record)
    {
        record->nextFree = first_;
        first_ = record;
        ASAN_POISON_MEMORY_REGION(record, sizeof(Data));
    }

private:
    Data* first_ = nullptr;
};

constinit FreeRecords<PenData> freePens;
constinit FreeRecords<BrushData> freeBrushes;

PenData* MakePen(UINT style, int width, COLORREF color, bool stock)
{
    PenData* pen = freePens.Take();
    pen->description.lopnStyle = style;
    pen->description.lopnWidth = {width, 0};
    pen->description.lopnColor = color & 0x00FFFFFF;
    pen->life.stock = stock;
    return pen;
}

BrushData* MakeBrush(UINT style, COLORREF color, bool stock)
{
    BrushData* brush = freeBrushes.Take();
    brush->description.lbStyle = style;
    brush->description.lbColor = color & 0x00FFFFFF;
    brush->life.stock = stock;
    return brush;
}

void Destroy(PenData* pen) { freePens.Give(pen); }
void Destroy(BrushData* brush) { freeBrushes.Give(brush); }
void Destroy(FontData* font) { delete font; }
void Destroy(BitmapData* bitmap) { delete bitmap; }

// One selection fewer; a deleted object goes once no context holds it.
template <typename Data>
void Release(Data* data)
{
    ObjectLife& life = data->life;
    --life.selections;
    if (life.selections <= 0 && life.deletePending && !life.stock)
        Destroy(data);
}

template <typename Data>
BOOL Delete(Data* data)
{
    ObjectLife& life = data->life;
    if (life.stock)
        return TRUE;
    if (life.selections > 0) {
        life.deletePending = true;
        return TRUE;
    }
    Destroy(data);
    return TRUE;
}

// Replaces the object in `slot`, keeping the selection counts; returns the previous one.
template <typename Data>
Data* Swap(Data*& slot, Data* next)
{
    Data* previous = slot;
    Select(next->life);
    slot = next;
    if (previous)
        Release(previous);
    return previous;
}

int CopyOut(const void* source, int sourceSize, int size, void* buffer)
{
    if (!buffer)
        return sourceSize;
    const int bytes = std::min(size, sourceSize);
    if (bytes <= 0)
        return 0;
    std::memcpy(buffer, source, static_cast<std::size_t>(bytes));
    return bytes;
}

// The standard colour scheme, by system colour index (scroll bar, desktop, active caption, ...,
// button highlight).
constexpr COLORREF kSystemColours[] = {
    RGB(192, 192, 192), RGB(192, 192, 192), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(192, 192, 192), RGB(192, 192, 192), RGB(0, 0, 128),     RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255)};

}   // namespace

bool BrushColour(HBRUSH brush, COLORREF* colour)
{
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (!brush || !colour)
        return false;
    if (!IsObject(brush)) {
        if (value > std::size(kSystemColours))
            return false;
        *colour = kSystemColours[value - 1];
        return true;
    }
    const auto* data = static_cast<const BrushData*>(brush);
    if (data->description.lbStyle == BS_NULL)
        return false;
    *colour = data->description.lbColor;
    return true;
}

void Deselect(GdiObject* object)
{
    switch (object->objectType) {
    case OBJ_PEN: Release(static_cast<PenData*>(object)); break;
    case OBJ_BRUSH: Release(static_cast<BrushData*>(object)); break;
    case OBJ_FONT: Release(static_cast<FontData*>(object)); break;
    case OBJ_BITMAP: Release(static_cast<BitmapData*>(object)); break;
    default: break;
    }
}

PenData* StockPen(int index)
{
    static PenData* const white = MakePen(PS_SOLID, 0, RGB(255, 255, 255), true);
    static PenData* const black = MakePen(PS_SOLID, 0, RGB(0, 0, 0), true);
    static PenData* const none = MakePen(PS_NULL, 0, RGB(0, 0, 0), true);
    switch (index) {
    case WHITE_PEN: return white;
    case BLACK_PEN: return black;
    case NULL_PEN: return none;
    default: return nullptr;
    }
}

BrushData* StockBrush(int index)
{
    static BrushData* const brushes[] = {
        MakeBrush(BS_SOLID, RGB(255, 255, 255), true), MakeBrush(BS_SOLID, RGB(192, 192, 192), true),
        MakeBrush(BS_SOLID, RGB(128, 128, 128), true), MakeBrush(BS_SOLID, RGB(64, 64, 64), true),
        MakeBrush(BS_SOLID, RGB(0, 0, 0), true),       MakeBrush(BS_NULL, 0, true)};
    return index >= WHITE_BRUSH && index <= NULL_BRUSH ? brushes[index] : nullptr;
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    // An unknown style draws solid rather than not at all.
    const UINT known = style >= PS_SOLID && style <= PS_INSIDEFRAME ? static_cast<UINT>(style) : PS_SOLID;
    return MakePen(known, std::abs(width), color, false);
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    return pen ? CreatePen(pen->lopnStyle, pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) { return MakeBrush(BS_SOLID, color, false); }

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return nullptr;
    return MakeBrush(brush->lbStyle == BS_NULL ? BS_NULL : BS_SOLID, brush->lbColor, false);
}

HGDIOBJ GetStockObject(int index)
{
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        return StockBrush(index);
    if (index >= WHITE_PEN && index <= NULL_PEN)
        return StockPen(index);
    return StockFont(index);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    if (!dc || !IsObject(object))
        return nullptr;
    switch (object->objectType) {
    case OBJ_PEN: return Swap(dc->s.pen, static_cast<PenData*>(object));
    case OBJ_BRUSH: return Swap(dc->s.brush, static_cast<BrushData*>(object));
    case OBJ_FONT: return Swap(dc->s.font, static_cast<FontData*>(object));
    case OBJ_BITMAP: {
        auto* bitmap = static_cast<BitmapData*>(object);
        // A bitmap lives in one memory context at a time.
        if (dc->kind != TargetKind::Memory || (bitmap->life.selections > 0 && bitmap != dc->s.bitmap &&
                                               !bitmap->life.stock))
            return nullptr;
        EndRaster(dc);
        return Swap(dc->s.bitmap, bitmap);
    }
    default: return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ object)
{
    if (!IsObject(object))
        return FALSE;
    switch (object->objectType) {
    case OBJ_PEN: return Delete(static_cast<PenData*>(object));
    case OBJ_BRUSH: return Delete(static_cast<BrushData*>(object));
    case OBJ_FONT: return Delete(static_cast<FontData*>(object));
    case OBJ_BITMAP: return Delete(static_cast<BitmapData*>(object));
    default: return FALSE;
    }
}

int GetObject(HGDIOBJ object, int size, void* buffer)
{
    if (!IsObject(object)) {
        // A system colour number standing in for a brush describes that colour's brush.
        LOGBRUSH brush;
        if (!BrushColour(reinterpret_cast<HBRUSH>(object), &brush.lbColor))
            return 0;
        return CopyOut(&brush, sizeof brush, size, buffer);
    }
    switch (object->objectType) {
    case OBJ_PEN: {
        const LOGPEN& pen = static_cast<PenData*>(object)->description;
        return CopyOut(&pen, sizeof pen, size, buffer);
    }
    case OBJ_BRUSH: {
        const LOGBRUSH& brush = static_cast<BrushData*>(object)->description;
        return CopyOut(&brush, sizeof brush, size, buffer);
    }
    case OBJ_FONT: {
        const LOGFONT& font = static_cast<FontData*>(object)->description;
        return CopyOut(&font, sizeof font, size, buffer);
    }
    case OBJ_BITMAP: {
        const auto* data = static_cast<BitmapData*>(object);
        BITMAP bitmap;
        bitmap.bmWidth = data->image.width();
        bitmap.bmHeight = data->image.height();
        bitmap.bmBitsPixel = data->monochrome ? 1 : 24;
        bitmap.bmWidthBytes = data->monochrome ? (bitmap.bmWidth + 15) / 16 * 2 : (bitmap.bmWidth * 3 + 1) / 2 * 2;
        return CopyOut(&bitmap, sizeof bitmap, size, buffer);
    }
    default: return 0;
    }
}
