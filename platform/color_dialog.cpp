// ChooseColor: the common colour dialog, a dialog of our own dialog manager ("ChooseColor"), so
// that it has the keyboard interface of every dialog and the scripted user drives it as one.
#include <algorithm>
#include <array>
#include <utility>

#include "platform/dialog.h"
#include "platform/dialog_controls.h"
#include "platform/gdi.h"
#include "platform/program.h"
#include "platform/widget_window.h"
#include "platform/window.h"

namespace {

constexpr const char* kTemplateName = "ChooseColor";
constexpr int kSampleId = 709;
constexpr int kColumns = 8;
constexpr int kSwatchStepX = 18;
constexpr int kSwatchStepY = 14;
constexpr int kNarrowWidth = 152;
constexpr int kFullWidth = 262;
constexpr int kHeight = 186;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kSwatch = kChild;
// Only the first swatch of a grid has the group and tab stop styles, so Tab enters the grid once
// and the arrows move within it.
constexpr DWORD kFirstSwatch = kChild | WS_GROUP | WS_TABSTOP;
constexpr DWORD kFull = WS_CHILD;   // shown when the dialog opens fully

constexpr DialogItem Swatch(int first, int index, int top)
{
    // Indexes fill rows of eight. Index 10 with top 15 is column 2, row 1, so it lies at x = 6 + 2
    // * 18 = 42 and y = 15 + 14 = 29, in dialog units.
    return {kSwatchClassName, first + index, "", index == 0 ? kFirstSwatch : kSwatch,
            6 + (index % kColumns) * kSwatchStepX, top + (index / kColumns) * kSwatchStepY, 16, 12};
}

template <std::size_t... I>
constexpr std::array<DialogItem, sizeof...(I)> Swatches(int first, int top, std::index_sequence<I...>)
{
    return {Swatch(first, static_cast<int>(I), top)...};
}

// The 48 basic swatches take six rows, the last from 85 to 97, which leaves room for the custom
// label at 102.
constexpr auto kBasic = Swatches(kBasicColorFirstId, 15, std::make_index_sequence<48>{});
constexpr auto kCustom = Swatches(kCustomColorFirstId, 113, std::make_index_sequence<16>{});

constexpr DialogItem kOther[] = {
    {"BUTTON", kColorFullOpenId, "&Define Custom Colors >>", kChild | WS_GROUP | WS_TABSTOP, 6, 145, 140, 14},
    {"BUTTON", IDOK, "OK", kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 6, 166, 44, 14},
    {"BUTTON", IDCANCEL, "Cancel", kChild | WS_TABSTOP, 56, 166, 44, 14},
    {"STATIC", kSampleId, "", kFull | SS_BLACKFRAME, 160, 15, 92, 40},
    {"STATIC", -1, "&Red:", kFull, 160, 64, 40, 9},
    {"EDIT", kColorRedId, "", kFull | WS_BORDER | WS_GROUP | WS_TABSTOP, 206, 62, 30, 12},
    {"STATIC", -1, "&Green:", kFull, 160, 80, 40, 9},
    {"EDIT", kColorGreenId, "", kFull | WS_BORDER | WS_TABSTOP, 206, 78, 30, 12},
    {"STATIC", -1, "Bl&ue:", kFull, 160, 96, 40, 9},
    {"EDIT", kColorBlueId, "", kFull | WS_BORDER | WS_TABSTOP, 206, 94, 30, 12},
    {"BUTTON", kColorAddCustomId, "&Add to Custom Colors", kFull | WS_TABSTOP, 160, 145, 92, 14},
};

// Every item in tab order: the labels before the grids they name.
constexpr auto kItems = [] {
    // Two labels, both grids and the other controls. The size must match what is filled in below:
    // too small fails to compile, too large leaves blank items at the end.
    std::array<DialogItem, 2 + 48 + 16 + std::size(kOther)> items{};
    std::size_t at = 0;
    items[at++] = {"STATIC", -1, "&Basic Colors:", kChild, 6, 4, 140, 9};
    for (const DialogItem& item : kBasic)
        items[at++] = item;
    items[at++] = {"STATIC", -1, "&Custom Colors:", kChild, 6, 102, 140, 9};
    for (const DialogItem& item : kCustom)
        items[at++] = item;
    for (const DialogItem& item : kOther)
        items[at++] = item;
    return items;
}();

constexpr DialogResource kTemplate{kTemplateName, "Color",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                   30, 20, kNarrowWidth, kHeight, kItems};

// The dialog's state while it runs (one colour dialog at a time).
struct Session {
    // The caller's record, read while the dialog runs; results are written to it only after OK.
    CHOOSECOLOR* record = nullptr;
    COLORREF colour = 0;
    COLORREF custom[16] = {};
    int nextCustom = 0;
    // True while ShowColour writes the three fields, so that their EN_CHANGE is not taken for
    // typing.
    bool settingFields = false;
};
Session session;

// Walks 64 ids from the first basic one, so the 16 custom ids must follow the 48 basic ids without
// a gap. An id of 0 matches no swatch and clears them all.
void CheckOnly(HWND dialog, int id)
{
    for (int i = 0; i < 64; ++i)
        CheckDlgButton(dialog, kBasicColorFirstId + i, kBasicColorFirstId + i == id ? BST_CHECKED : BST_UNCHECKED);
}

void PaintSample(HWND dialog)
{
    HWND sample = GetDlgItem(dialog, kSampleId);
    // The sample is hidden until the dialog opens fully, and then there is nothing to paint on.
    if (!IsWindowVisible(sample))
        return;
    RECT box;
    GetClientRect(sample, &box);
    HDC dc = GetDC(sample);
    HBRUSH brush = CreateSolidBrush(session.colour);
    // One pixel is left free on each side so that the fill does not cover the black frame.
    RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    FillRect(dc, &inside, brush);
    DeleteObject(brush);
    ReleaseDC(sample, dc);
}

void ShowColour(HWND dialog)
{
    // Without the flag, a change notice from the red field would rebuild the colour from the new
    // red and the old green and blue.
    session.settingFields = true;
    SetDlgItemInt(dialog, kColorRedId, GetRValue(session.colour), FALSE);
    SetDlgItemInt(dialog, kColorGreenId, GetGValue(session.colour), FALSE);
    SetDlgItemInt(dialog, kColorBlueId, GetBValue(session.colour), FALSE);
    session.settingFields = false;
    PaintSample(dialog);
}

COLORREF SwatchColour(int id)
{
    // Takes swatch ids only; the index is not checked here, so callers keep within the two grids.
    return id < kCustomColorFirstId ? kBasicColors[id - kBasicColorFirstId]
                                    : session.custom[id - kCustomColorFirstId];
}

// The swatch that shows the colour, basic ones first; 0 when none does.
int SwatchOf(COLORREF colour)
{
    for (int id = kBasicColorFirstId; id < kCustomColorFirstId + 16; ++id)
        if (SwatchColour(id) == colour)
            return id;
    return 0;
}

void OpenFully(HWND dialog)
{
    // Only the part that defines colours starts hidden.
    for (HWND child : ChildWindows(dialog))
        if (!IsWindowVisible(child))
            ShowWindow(child, SW_SHOW);
    RECT frame{0, 0, kFullWidth, kHeight};
    MapDialogRect(dialog, &frame);
    RECT now;
    GetWindowRect(dialog, &now);
    // Only the width comes from the full template size, converted to pixels. The position and the
    // current height, which includes the caption, stay.
    MoveWindow(dialog, now.left, now.top, frame.right, now.bottom - now.top, TRUE);
    // Opening goes one way, so its button is disabled; the focus then moves to the red field.
    EnableWindow(GetDlgItem(dialog, kColorFullOpenId), FALSE);
    // Must follow the loop that shows the children, because PaintSample skips a hidden sample.
    ShowColour(dialog);
    SetFocus(GetDlgItem(dialog, kColorRedId));
}

int FieldValue(HWND dialog, int id)
{
    BOOL read = FALSE;
    const int value = static_cast<int>(GetDlgItemInt(dialog, id, &read, FALSE));
    // A typed 300 counts as 255, and a field that cannot be read, such as an empty one, as 0.
    return read ? std::min(value, 255) : 0;
}

BOOL COLORDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        for (int i = 0; i < 48; ++i)
            SetSwatchColour(GetDlgItem(dialog, kBasicColorFirstId + i), kBasicColors[i]);
        for (int i = 0; i < 16; ++i)
            SetSwatchColour(GetDlgItem(dialog, kCustomColorFirstId + i), session.custom[i]);
        const int selected = SwatchOf(session.colour);
        CheckOnly(dialog, selected);
        const DWORD flags = session.record->Flags;
        if (flags & CC_PREVENTFULLOPEN)
            EnableWindow(GetDlgItem(dialog, kColorFullOpenId), FALSE);
        // CC_PREVENTFULLOPEN wins when both flags are set.
        if ((flags & CC_FULLOPEN) && !(flags & CC_PREVENTFULLOPEN)) {
            OpenFully(dialog);
            // FALSE tells the dialog manager that the focus has been set here; TRUE, below, lets
            // it choose the first control.
            return FALSE;
        }
        ShowColour(dialog);
        if (selected) {
            SetFocus(GetDlgItem(dialog, selected));
            return FALSE;
        }
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = wParam;
        // Messages keep the 16-bit layout: the id is the whole of wParam, and the notification
        // code is the high word of lParam.
        const UINT code = HIWORD(static_cast<DWORD>(lParam));
        // Checked before the switch and without looking at the code, so a notification from a
        // swatch of either grid selects its colour.
        if (id >= kBasicColorFirstId && id < kCustomColorFirstId + 16) {
            session.colour = SwatchColour(id);
            CheckOnly(dialog, id);
            ShowColour(dialog);
            return TRUE;
        }
        if ((id == kColorRedId || id == kColorGreenId || id == kColorBlueId) && code == EN_CHANGE) {
            if (!session.settingFields) {
                session.colour = RGB(FieldValue(dialog, kColorRedId), FieldValue(dialog, kColorGreenId),
                                     FieldValue(dialog, kColorBlueId));
                CheckOnly(dialog, SwatchOf(session.colour));
                // Repaints the sample alone. ShowColour would rewrite the field the user is still
                // typing in.
                PaintSample(dialog);
            }
            return TRUE;
        }
        switch (id) {
        case kColorFullOpenId:
            OpenFully(dialog);
            return TRUE;
        case kColorAddCustomId: {
            const int slot = session.nextCustom;
            session.custom[slot] = session.colour;
            // Slots are filled in turn: after slot 15 comes (15 + 1) % 16 = 0, so a seventeenth
            // colour replaces the first. Each new dialog starts at slot 0.
            session.nextCustom = (slot + 1) % 16;
            SetSwatchColour(GetDlgItem(dialog, kCustomColorFirstId + slot), session.colour);
            CheckOnly(dialog, kCustomColorFirstId + slot);
            return TRUE;
        }
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, id);
            return TRUE;
        default:
            return FALSE;
        }
    }
    default:
        return FALSE;
    }
}

}  // namespace

BOOL ChooseColor(CHOOSECOLOR* record)
{
    // A static initialiser, so the template is registered once, at the first call.
    static const bool registered = RegisterDialogResource(kTemplate);
    (void)registered;
    if (record == nullptr || record->lStructSize != sizeof(CHOOSECOLOR)) {
        SetCommonDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    SetCommonDialogError(0);
    // Clears what an earlier dialog left behind, including the next custom slot.
    session = Session{};
    session.record = record;
    // The high byte is dropped so that the colour can equal a swatch's, as SwatchOf compares whole
    // values.
    session.colour = (record->Flags & CC_RGBINIT) ? (record->rgbResult & 0x00FFFFFF) : RGB(0, 0, 0);
    for (int i = 0; i < 16; ++i)
        session.custom[i] = record->lpCustColors ? record->lpCustColors[i] & 0x00FFFFFF : RGB(255, 255, 255);
    const int result = DialogBox(ProgramInstance(), kTemplateName, record->hwndOwner, COLORDLGPROC);
    if (result == -1)
        SetCommonDialogError(CDERR_INITIALIZATION);
    // Cancel also ends here, with the error still 0, so a caller can tell it from a dialog that
    // failed to open. Neither the colour nor added custom colours reach the record.
    if (result != IDOK)
        return FALSE;
    record->rgbResult = session.colour;
    if (record->lpCustColors)
        for (int i = 0; i < 16; ++i)
            record->lpCustColors[i] = session.custom[i];
    return TRUE;
}
