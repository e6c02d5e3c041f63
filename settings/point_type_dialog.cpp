// The Point Type dialog: radio buttons 101 to 104 for the codes 1 to 4, and a preview of the
// checked marker filling its area.
#include "settings/point_type_dialog.h"

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "settings/current_settings.h"
#include "settings/preview_area.h"
#include "settings/radio_choice_dialog.h"

namespace {

constexpr int kFirstButton = 101;
constexpr int kLastButton = 104;
constexpr int kPreviewId = 108;

void Segment(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

// The marker in the preview's rectangle, with the black stock pen and the white default brush.
void DrawPreview(HWND dialog, int checkedButton)
{
    RECT r;
    HDC dc = BeginPreview(dialog, kPreviewId, r);
    HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    switch (checkedButton - kFirstButton + PointTypeCode::kPlus) {
    case PointTypeCode::kX:
        Segment(dc, r.left, r.top, r.right, r.bottom);
        Segment(dc, r.right, r.top, r.left, r.bottom);
        break;
    case PointTypeCode::kCircle:
        Ellipse(dc, r.left, r.top, r.right, r.bottom);
        break;
    case PointTypeCode::kBox:
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
        break;
    default:
        Segment(dc, midX, r.top, midX, r.bottom);
        Segment(dc, r.left, midY, r.right, midY);
        break;
    }
    SelectObject(dc, old);
    EndPreview(dialog, kPreviewId, dc);
}

}  // namespace

bool ChoosePointType(HWND owner, std::int16_t& code)
{
    int checkedButton = kFirstButton + EffectivePointType(code) - PointTypeCode::kPlus;
    if (!ChooseRadioButton(owner, kPointTypeDialogName, kFirstButton, kLastButton, checkedButton,
                           DrawPreview))
        return false;
    code = static_cast<std::int16_t>(checkedButton - kFirstButton + PointTypeCode::kPlus);
    return true;
}
