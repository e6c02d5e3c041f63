// Inside the platform layer: the record a device context keeps of its primitives while a test
// traces it (the test harness's DeviceTrace reads it).
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

enum class GdiOp { MoveTo, LineTo, Arc, Ellipse, Rectangle, FillRect, PatBlt, SetPixel, TextOut,
                   DrawText, BitBlt, StretchBlt };

// One primitive with its integer arguments (logical units, as passed) and the state it drew with.
struct GdiCall {
    GdiOp op = GdiOp::MoveTo;
    int args[10] = {};
    int argCount = 0;
    std::string text;             // TextOut and DrawText
    int penStyle = 0;
    int penWidth = 0;             // logical units, as created
    COLORREF penColor = 0;
    int brushStyle = 0;           // BS_SOLID or BS_NULL
    COLORREF brushColor = 0;
    LOGFONT font;                 // as created; the stock fonts report their own description
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = 0;
    UINT textAlign = 0;
    int rop2 = 0;
    DWORD rop3 = 0;               // BitBlt, StretchBlt, PatBlt
};

// Every primitive of `dc` is appended to `sink` until it is set to null. A null dc traces every
// context, the ones that exist and the ones made later.
void SetDeviceTrace(HDC dc, std::vector<GdiCall>* sink);
