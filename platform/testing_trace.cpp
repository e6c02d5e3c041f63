// The device trace of the test harness.
#include "platform/testing_trace.h"

#include <cstdio>
#include <cstring>

// The device is given the address of calls_ and appends to it directly, so this object must stay
// in place while the trace is set.
DeviceTrace::DeviceTrace(HDC dc) : dc_(dc) { SetDeviceTrace(dc_, &calls_); }

// Runs before calls_ is destroyed, so the device is not left with a pointer to a dead vector.
DeviceTrace::~DeviceTrace() { SetDeviceTrace(dc_, nullptr); }

std::vector<GdiCall> DeviceTrace::Calls(GdiOp op) const
{
    // The selected calls are copies in the order of recording; the trace itself is not changed or
    // emptied.
    std::vector<GdiCall> selected;
    for (const GdiCall& call : calls_)
        if (call.op == op)
            selected.push_back(call);
    return selected;
}

std::string DeviceTrace::Text() const
{
    // Each call ends with a newline, the last one too; an empty trace gives an empty string.
    std::string text;
    for (const GdiCall& call : calls_)
        text += ToString(call) + "\n";
    return text;
}

const char* GdiOpName(GdiOp op)
{
    switch (op) {
    case GdiOp::MoveTo: return "MoveTo";
    case GdiOp::LineTo: return "LineTo";
    case GdiOp::Arc: return "Arc";
    case GdiOp::Ellipse: return "Ellipse";
    case GdiOp::Rectangle: return "Rectangle";
    case GdiOp::FillRect: return "FillRect";
    case GdiOp::PatBlt: return "PatBlt";
    case GdiOp::SetPixel: return "SetPixel";
    case GdiOp::TextOut: return "TextOut";
    case GdiOp::DrawText: return "DrawText";
    case GdiOp::BitBlt: return "BitBlt";
    case GdiOp::StretchBlt: return "StretchBlt";
    }
    // Reached only by a value that has no case above.
    return "?";
}

std::string ToString(const GdiCall& call)
{
    std::string text = GdiOpName(call.op);
    text += "(";
    for (int i = 0; i < call.argCount; ++i)
        text += (i ? ", " : "") + std::to_string(call.args[i]);
    if (!call.text.empty())
        text += ", \"" + call.text + "\"";
    text += ")";
    // Shared by the state parts below, each appended to text before the next overwrites it.
    // snprintf cuts off what does not fit.
    char state[200];
    const bool usesPen = call.op == GdiOp::LineTo || call.op == GdiOp::Arc || call.op == GdiOp::Ellipse ||
                         call.op == GdiOp::Rectangle;
    if (usesPen) {
        // Colours print as the raw COLORREF, blue byte first: RGB(255, 0, 0) appears as #0000FF.
        // Tests comparing this text must expect that order.
        std::snprintf(state, sizeof state, " pen=%d/%d/#%06X brush=%d/#%06X rop=%d", call.penStyle, call.penWidth,
                      static_cast<unsigned>(call.penColor), call.brushStyle,
                      static_cast<unsigned>(call.brushColor), call.rop2);
        text += state;
    }
    if (call.op == GdiOp::TextOut || call.op == GdiOp::DrawText) {
        // The face name is a fixed array that may be full without a terminating zero, so its
        // length is bounded by the array's size.
        const std::string face(call.font.lfFaceName, strnlen(call.font.lfFaceName, sizeof call.font.lfFaceName));
        std::snprintf(state, sizeof state, " font=%d/%d/%d \"%s\" color=#%06X align=%u bk=%d", call.font.lfHeight,
                      call.font.lfEscapement, call.font.lfWeight, face.c_str(),
                      static_cast<unsigned>(call.textColor), call.textAlign, call.bkMode);
        text += state;
    }
    // A raster operation of zero counts as none and is left out of the text.
    if (call.rop3) {
        std::snprintf(state, sizeof state, " rop3=0x%08X", static_cast<unsigned>(call.rop3));
        text += state;
    }
    return text;
}
