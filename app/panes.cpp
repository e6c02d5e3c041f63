// The two panes of the frame together: creation, layout and the look they share.
#include "app/panes.h"

#include <cstring>

#include "app/prompt_pane.h"
#include "app/status_pane.h"
#include "platform/gdi.h"
#include "platform/window.h"

void CreatePanes(HWND frame, HINSTANCE instance)
{
    // Neither failure is reported: drawing into a missing pane has no effect.
    CreateStatusPane(frame, instance);
    CreatePromptPane(frame, instance);
}

AreaSize LayoutPanes(int width, int height)
{
    // The prompt pane takes the full width first; the status pane is then laid out in the reduced
    // height, so the two do not overlap. For 640 × 480, a prompt 48 high and a status pane 100
    // wide leave 540 × 432.
    height -= LayoutPromptPane(width, height);
    width -= LayoutStatusPane(width, height);
    return AreaSize{width, height};
}

// A null pane or a refused device context leaves dc_ null and both character sizes 0; each drawing
// method then returns at once.
PaneCanvas::PaneCanvas(HWND pane) : pane_(pane), dc_(pane != nullptr ? GetDC(pane) : nullptr)
{
    if (dc_ == nullptr)
        return;
    oldFont_ = SelectObject(dc_, GetStockObject(SYSTEM_FIXED_FONT));
    TEXTMETRIC metrics;
    GetTextMetrics(dc_, &metrics);
    charHeight_ = metrics.tmHeight;
    charWidth_ = metrics.tmMaxCharWidth;
    SetTextColor(dc_, RGB(0, 0, 0));
}

PaneCanvas::~PaneCanvas()
{
    if (dc_ == nullptr)
        return;
    // The font selected before the constructor ran goes back before the context is released.
    SelectObject(dc_, oldFont_);
    ReleaseDC(pane_, dc_);
}

void PaneCanvas::Fill(int width, int height)
{
    if (dc_ == nullptr)
        return;
    // Rectangle fills with the selected brush and outlines with the selected pen. The brush is
    // created here, so it must be deselected before DeleteObject; the stock pen needs no deletion.
    HBRUSH cyan = CreateSolidBrush(RGB(0, 255, 255));
    HBRUSH oldBrush = SelectObject(dc_, cyan);
    HPEN oldPen = SelectObject(dc_, static_cast<HPEN>(GetStockObject(BLACK_PEN)));
    Rectangle(dc_, 0, 0, width, height);
    SelectObject(dc_, oldPen);
    SelectObject(dc_, oldBrush);
    DeleteObject(cyan);
}

void PaneCanvas::Label(int x, int y, const char* text)
{
    if (dc_ == nullptr)
        return;
    // Label and Value each set the background mode themselves, so they can be mixed in any order
    // on one canvas.
    SetBkMode(dc_, TRANSPARENT);
    TextOut(dc_, x, y, text, static_cast<int>(std::strlen(text)));
}

void PaneCanvas::Value(int x, int y, const char* text)
{
    if (dc_ == nullptr)
        return;
    SetBkMode(dc_, OPAQUE);
    TextOut(dc_, x, y, text, static_cast<int>(std::strlen(text)));
}
