// Pens, brushes and stock objects; selecting objects into contexts and deleting them.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi_devices.h"
#include "platform/gdi_state.h"

namespace {

PenData* MakePen(UINT style, int width, COLORREF color, bool stock)
{
    auto* pen = new PenData;
    pen->description.lopnStyle = style;
    pen->description.lopnWidth = {width, 0};
    pen->description.lopnColor = color & 0x00FFFFFF;
    pen->life.stock = stock;
    return pen;
}

BrushData* MakeBrush(UINT style, COLORREF color, bool stock)
{
    auto* brush = new BrushData;
    brush->description.lbStyle = style;
    brush->description.lbColor = color & 0x00FFFFFF;
    brush->life.stock = stock;
    return brush;
}

ObjectLife* LifeOf(GdiObject* object)
{
    switch (object->objectType) {
    case OBJ_PEN: return &static_cast<PenData*>(object)->life;
    case OBJ_BRUSH: return &static_cast<BrushData*>(object)->life;
    case OBJ_FONT: return &static_cast<FontData*>(object)->life;
    case OBJ_BITMAP: return &static_cast<BitmapData*>(object)->life;
    default: return nullptr;
    }
}

void Destroy(GdiObject* object)
{
    switch (object->objectType) {
    case OBJ_PEN: delete static_cast<PenData*>(object); break;
    case OBJ_BRUSH: delete static_cast<BrushData*>(object); break;
    case OBJ_FONT: delete static_cast<FontData*>(object); break;
    case OBJ_BITMAP: delete static_cast<BitmapData*>(object); break;
    default: break;
    }
}

// Replaces the object in `slot`, keeping the selection counts; returns the previous one.
template <typename Data>
Data* Swap(Data*& slot, Data* next)
{
    Data* previous = slot;
    Select(next->life);
    slot = next;
    if (previous)
        Deselect(previous);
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

void Select(ObjectLife& life) { ++life.selections; }

void Deselect(GdiObject* object)
{
    ObjectLife* life = LifeOf(object);
    if (!life)
        return;
    --life->selections;
    if (life->selections <= 0 && life->deletePending && !life->stock)
        Destroy(object);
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
    ObjectLife* life = LifeOf(object);
    if (!life)
        return FALSE;
    if (life->stock)
        return TRUE;
    if (life->selections > 0) {
        life->deletePending = true;
        return TRUE;
    }
    Destroy(object);
    return TRUE;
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
