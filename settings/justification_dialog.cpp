// The Text Justification dialog: buttons 101 to 103 (left, center, right) and 104 to 106 (top,
// baseline, bottom), one checked in each group; the focus starts on OK.
#include "settings/justification_dialog.h"

#include "platform/dialog.h"
#include "platform/program.h"
#include "platform/window.h"
#include "settings/current_settings.h"

namespace {

// Splits a justification flag word into two button choices, lets the user change them and builds a
// new word from them. ChooseTextJustification sets both variables before the dialog opens, the
// dialog procedure checks buttons from them and updates them on each click, and Flags reads them
// after OK. The pair is shared by the whole file, so two of these dialogs open at once would
// overwrite each other's choice.
constexpr int kLeft = 101;
constexpr int kCenter = 102;
constexpr int kRight = 103;
constexpr int kTop = 104;
constexpr int kBaseline = 105;
constexpr int kBottom = 106;

// Both are set again at every opening, so clicks made before a Cancel do not carry over to the
// next one.
int horizontalButton = kLeft;
int verticalButton = kTop;

int HorizontalButton(std::int16_t flags)
{
    switch (DecodeHorizontal(flags)) {
    case HorizontalJustification::Center: return kCenter;
    case HorizontalJustification::Right: return kRight;
    default: return kLeft;
    }
}

int VerticalButton(std::int16_t flags)
{
    switch (DecodeVertical(flags)) {
    case VerticalJustification::Baseline: return kBaseline;
    case VerticalJustification::Bottom: return kBottom;
    default: return kTop;
    }
}

std::int16_t Flags()
{
    const std::int16_t horizontal = horizontalButton == kCenter ? JustificationFlag::kCenter
                                    : horizontalButton == kRight ? JustificationFlag::kRight
                                                                 : JustificationFlag::kLeft;
    const std::int16_t vertical = verticalButton == kBaseline ? JustificationFlag::kBaseline
                                  : verticalButton == kBottom ? JustificationFlag::kBottom
                                                              : JustificationFlag::kTop;
    // The two parts use different bits, so adding them loses nothing: center and baseline give 6 +
    // 24 = 30. Other bits of the original word are not kept.
    return static_cast<std::int16_t>(horizontal + vertical);
}

BOOL TEXTJUSTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        CheckRadioButton(dialog, kLeft, kRight, horizontalButton);
        CheckRadioButton(dialog, kTop, kBottom, verticalButton);
        SetFocus(GetDlgItem(dialog, IDOK));
        // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
        // focus to its own default control.
        return FALSE;
    case WM_COMMAND:
        if (wParam >= kLeft && wParam <= kRight) {
            horizontalButton = wParam;
            CheckRadioButton(dialog, kLeft, kRight, horizontalButton);
            return TRUE;
        }
        if (wParam >= kTop && wParam <= kBottom) {
            verticalButton = wParam;
            CheckRadioButton(dialog, kTop, kBottom, verticalButton);
            return TRUE;
        }
        if (wParam == IDOK || wParam == IDCANCEL) {
            // The button id becomes the result of DialogBox, which ChooseTextJustification
            // compares with IDOK.
            EndDialog(dialog, wParam);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

bool ChooseTextJustification(HWND owner, std::int16_t& flags)
{
    horizontalButton = HorizontalButton(flags);
    verticalButton = VerticalButton(flags);
    // Any result but IDOK, including a dialog that could not be opened, leaves the caller's flags
    // as they were.
    if (DialogBox(ProgramInstance(), kJustificationDialogName, owner, TEXTJUSTDLGPROC) != IDOK)
        return false;
    flags = Flags();
    return true;
}
