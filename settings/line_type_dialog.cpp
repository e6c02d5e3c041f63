// The Line Type dialog: radio buttons 101 to 105 for the codes 0 to 4, and beside them a preview
// line drawn in the checked style.
#include "settings/line_type_dialog.h"

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "settings/current_settings.h"
#include "settings/preview_area.h"
#include "settings/radio_choice_dialog.h"

namespace {

constexpr int kFirstButton = 101;
constexpr int kLastButton = 105;
constexpr int kPreviewId = 106;

// A one-pixel black line of the checked style down the preview's left edge.
void DrawPreview(HWND dialog, int checkedButton)
{
    RECT area;
    HDC dc = BeginPreview(dialog, kPreviewId, area);
    HPEN pen = CreatePen(checkedButton - kFirstButton, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveTo(dc, area.left, area.top);
    LineTo(dc, area.left, area.bottom);
    SelectObject(dc, old);
    DeleteObject(pen);
    EndPreview(dialog, kPreviewId, dc);
}

}  // namespace

bool ChooseLineType(HWND owner, std::int16_t& code)
{
    int checkedButton = code >= LineTypeCode::kDash && code <= LineTypeCode::kDashDotDot
                            ? kFirstButton + code
                            : kFirstButton;
    if (!ChooseRadioButton(owner, kLineTypeDialogName, kFirstButton, kLastButton, checkedButton,
                           DrawPreview))
        return false;
    code = static_cast<std::int16_t>(checkedButton - kFirstButton);
    return true;
}
