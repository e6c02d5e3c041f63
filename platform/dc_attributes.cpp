// The simple attributes of a context: raster operation, background mode and colour, text colour,
// alignment and justification.
#include "platform/gdi_state.h"

namespace {

// Both parameters deduce the same T, so a value whose type differs from the field's does not
// compile. SetTextAlign casts its masked flags for that reason.
template <typename T>
T Exchange(T& field, T value)
{
    const T previous = field;
    field = value;
    return previous;
}

}   // namespace

int SetROP2(HDC dc, int rop)
{
    if (!dc || rop < R2_BLACK || rop > R2_WHITE)
        return 0;
    return Exchange(dc->s.rop2, rop);
}

int GetROP2(HDC dc) { return dc ? dc->s.rop2 : 0; }

int SetBkMode(HDC dc, int mode)
{
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return Exchange(dc->s.bkMode, mode);
}

int GetBkMode(HDC dc) { return dc ? dc->s.bkMode : 0; }

// Only the low 24 bits are kept, so 0x12345678 is stored as 0x00345678 and a stored colour cannot
// be mistaken for CLR_INVALID, the answer for a null context.
COLORREF SetBkColor(HDC dc, COLORREF color)
{
    if (!dc)
        return CLR_INVALID;
    return Exchange(dc->s.bkColor, color & 0x00FFFFFF);
}

COLORREF GetBkColor(HDC dc) { return dc ? dc->s.bkColor : CLR_INVALID; }

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    if (!dc)
        return CLR_INVALID;
    return Exchange(dc->s.textColor, color & 0x00FFFFFF);
}

COLORREF GetTextColor(HDC dc) { return dc ? dc->s.textColor : CLR_INVALID; }

UINT SetTextAlign(HDC dc, UINT flags)
{
    if (!dc)
        return 0;
    return Exchange(dc->s.textAlign, static_cast<UINT>(flags & (TA_UPDATECP | TA_CENTER | TA_BASELINE)));
}

UINT GetTextAlign(HDC dc) { return dc ? dc->s.textAlign : 0; }

int SetTextJustification(HDC dc, int extra, int breaks)
{
    if (!dc)
        return 0;
    // Zero or negative breaks switch justification off and clear both fields: (12, 0) stores 0 and
    // 0, while (12, 3) stores 12 and 3.
    dc->s.justifyExtra = breaks > 0 ? extra : 0;
    dc->s.justifyBreaks = breaks > 0 ? breaks : 0;
    return 1;
}
