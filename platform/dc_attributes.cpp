// The simple attributes of a context: raster operation, background mode and colour, text colour,
// alignment and justification.
#include "platform/gdi_state.h"

int SetROP2(HDC dc, int rop)
{
    if (!dc || rop < R2_BLACK || rop > R2_WHITE)
        return 0;
    const int previous = dc->s.rop2;
    dc->s.rop2 = rop;
    return previous;
}

int GetROP2(HDC dc) { return dc ? dc->s.rop2 : 0; }

int SetBkMode(HDC dc, int mode)
{
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int previous = dc->s.bkMode;
    dc->s.bkMode = mode;
    return previous;
}

int GetBkMode(HDC dc) { return dc ? dc->s.bkMode : 0; }

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    if (!dc)
        return CLR_INVALID;
    const COLORREF previous = dc->s.bkColor;
    dc->s.bkColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF GetBkColor(HDC dc) { return dc ? dc->s.bkColor : CLR_INVALID; }

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    if (!dc)
        return CLR_INVALID;
    const COLORREF previous = dc->s.textColor;
    dc->s.textColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF GetTextColor(HDC dc) { return dc ? dc->s.textColor : CLR_INVALID; }

UINT SetTextAlign(HDC dc, UINT flags)
{
    if (!dc)
        return 0;
    const UINT previous = dc->s.textAlign;
    dc->s.textAlign = flags & (TA_UPDATECP | TA_CENTER | TA_BASELINE);
    return previous;
}

UINT GetTextAlign(HDC dc) { return dc ? dc->s.textAlign : 0; }

int SetTextJustification(HDC dc, int extra, int breaks)
{
    if (!dc)
        return 0;
    dc->s.justifyExtra = breaks > 0 ? extra : 0;
    dc->s.justifyBreaks = breaks > 0 ? breaks : 0;
    return 1;
}
