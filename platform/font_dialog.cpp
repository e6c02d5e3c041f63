// ChooseFont: the common font dialog, a dialog of our own dialog manager ("ChooseFont"): face,
// style, size, effects with colour, and a sample drawn with the font as it would be made.
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/dialog.h"
#include "platform/gdi.h"
#include "platform/program.h"
#include "platform/window.h"

namespace {

// Runs a modal dialog for choosing a font and writes the choice to the caller's record only when
// it ends with OK. ChooseFont resets the shared session, puts the record in it and starts the
// dialog, whose WM_INITDIALOG must fill the lists before the starting choice can be selected in
// them. From then on a changed control leads to PaintSample, which reads all controls back into
// the session through ReadChoice. OK and a double click in a list go through Accept, which reads
// them once more and can keep the dialog open. The session serves one dialog at a time.
constexpr const char* kTemplateName = "ChooseFont";
constexpr int kEffectsGroupId = 1072;
constexpr int kColorLabelId = 1091;
constexpr double kDefaultPoints = 10.0;
constexpr double kLargestPoints = 1638.0;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// LBS_NOTIFY makes the lists report LBN_SELCHANGE and LBN_DBLCLK; without it the sample would not
// follow the selection.
constexpr DWORD kList = kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | LBS_NOTIFY;

// Only the face list is sorted. The style list and the colour box must keep the order in which
// they are filled, because ReadChoice uses their selected index directly in kStyles and kColours.
constexpr DialogItem kItems[] = {
    {"STATIC", -1, "&Font:", kChild, 6, 4, 94, 9},
    {"LISTBOX", kFontFaceListId, "", kList | LBS_SORT, 6, 14, 94, 76},
    {"STATIC", -1, "Font St&yle:", kChild, 108, 4, 64, 9},
    {"LISTBOX", kFontStyleListId, "", kList, 108, 14, 64, 44},
    {"STATIC", -1, "&Size:", kChild, 180, 4, 40, 9},
    {"COMBOBOX", kFontSizeId, "", kChild | WS_TABSTOP | WS_GROUP | CBS_DROPDOWN, 180, 14, 40, 76},
    {"BUTTON", IDOK, "OK", kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 228, 14, 44, 14},
    {"BUTTON", IDCANCEL, "Cancel", kChild | WS_TABSTOP, 228, 32, 44, 14},
    {"BUTTON", kEffectsGroupId, "Effects", kChild | BS_GROUPBOX, 6, 96, 94, 64},
    {"BUTTON", kFontStrikeOutId, "Stri&keout", kChild | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 12, 108, 80, 10},
    {"BUTTON", kFontUnderlineId, "&Underline", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 12, 120, 80, 10},
    {"STATIC", kColorLabelId, "&Color:", kChild, 12, 134, 80, 9},
    {"COMBOBOX", kFontColorId, "", kChild | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, 12, 144, 80, 100},
    {"BUTTON", -1, "Sample", kChild | BS_GROUPBOX, 108, 96, 164, 64},
    {"STATIC", kFontSampleId, "", kChild | SS_BLACKFRAME, 114, 108, 152, 46},
};

constexpr DialogResource kTemplate{kTemplateName, "Font", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                   20, 20, 280, 168, kItems};

struct NamedColour {
    const char* name;
    COLORREF colour;
};
// Black must stay first: index 0 is what ShowInitialChoice selects when the record's colour is not
// in this table.
constexpr NamedColour kColours[] = {
    {"Black", RGB(0, 0, 0)},        {"Maroon", RGB(128, 0, 0)},   {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},    {"Navy", RGB(0, 0, 128)},     {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},     {"Gray", RGB(128, 128, 128)}, {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},        {"Lime", RGB(0, 255, 0)},     {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},       {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

struct Style {
    const char* name;
    int weight;
    bool italic;
};
// The position encodes the style: bold adds 2 and italic adds 1, so bold italic is row 3.
// ShowInitialChoice computes the index this way.
constexpr Style kStyles[] = {
    {"Regular", FW_NORMAL, false}, {"Italic", FW_NORMAL, true},
    {"Bold", FW_BOLD, false},      {"Bold Italic", FW_BOLD, true},
};

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// What the dialog procedure and its helpers share, since they get no other context. The points
// hold the last usable size, which is not necessarily what the size field shows at the moment.
struct Session {
    CHOOSEFONT* record = nullptr;
    LOGFONT font;     // the choice as it stands
    double points = kDefaultPoints;
    COLORREF colour = 0;
};
Session session;

// Falls back to 96 when the device reports no resolution, so the result can be used as a divisor.
int ScreenDotsPerInch()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// Faces the dialog offers: outline faces only for CF_TTONLY.
bool Offered(const QString& family, DWORD flags)
{
    // Private families are those the system keeps for its own use and does not want listed for the
    // user.
    if (QFontDatabase::isPrivateFamily(family))
        return false;
    return !(flags & CF_TTONLY) || QFontDatabase::isSmoothlyScalable(family);
}

BYTE PitchAndFamily(const QString& family)
{
    if (QFontDatabase::isFixedPitch(family))
        return FIXED_PITCH | FF_MODERN;
    // "Sans Serif" contains "Serif" too, hence the second test: "Liberation Serif" becomes roman,
    // "MS Sans Serif" swiss.
    const bool serif = family.contains("Serif", Qt::CaseInsensitive) && !family.contains("Sans", Qt::CaseInsensitive);
    return VARIABLE_PITCH | (serif ? FF_ROMAN : FF_SWISS);
}

// The text pointer serves both directions: LB_ADDSTRING reads from it, but LB_GETTEXT writes
// through it, so that message needs a writable buffer large enough for the entry.
LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam, const char* text)
{
    return SendMessage(GetDlgItem(dialog, id), message, wParam, static_cast<const void*>(text));
}

// Reads the controls into the session's LOGFONT; false when the size is not a usable number.
bool ReadChoice(HWND dialog, bool* faceChosen)
{
    // The font is built anew from the controls; values without a control here, such as the width
    // or escapement in the caller's LOGFONT, are not taken over.
    LOGFONT font;
    const int face = static_cast<int>(SendDlgItemMessage(dialog, kFontFaceListId, LB_GETCURSEL, 0, 0));
    *faceChosen = face >= 0;
    if (face >= 0) {
        char name[256] = {};
        Send(dialog, kFontFaceListId, LB_GETTEXT, face, name);
        std::memcpy(font.lfFaceName, name, std::min(std::strlen(name), sizeof font.lfFaceName - 1));
        const QString family = QString::fromLatin1(name);
        font.lfPitchAndFamily = PitchAndFamily(family);
        font.lfOutPrecision = QFontDatabase::isSmoothlyScalable(family) ? OUT_STROKE_PRECIS : OUT_STRING_PRECIS;
    }
    // With no selection the list answers -1, which becomes row 0, Regular.
    const int style = std::max(0, static_cast<int>(SendDlgItemMessage(dialog, kFontStyleListId, LB_GETCURSEL, 0, 0)));
    font.lfWeight = static_cast<std::int16_t>(kStyles[style].weight);
    font.lfItalic = kStyles[style].italic ? 1 : 0;
    // Without CF_EFFECTS the hidden controls are not read, and the session keeps the colour that
    // ShowInitialChoice took from the record.
    if (session.record->Flags & CF_EFFECTS) {
        font.lfStrikeOut = IsDlgButtonChecked(dialog, kFontStrikeOutId) ? 1 : 0;
        font.lfUnderline = IsDlgButtonChecked(dialog, kFontUnderlineId) ? 1 : 0;
        const int colour = static_cast<int>(SendDlgItemMessage(dialog, kFontColorId, CB_GETCURSEL, 0, 0));
        if (colour >= 0)
            session.colour = kColours[colour].colour;
    }
    font.lfCharSet = ANSI_CHARSET;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = DRAFT_QUALITY;
    char sizeText[32] = {};
    GetDlgItemText(dialog, kFontSizeId, sizeText, sizeof sizeText);
    double points = 0;
    char rest = 0;
    // The %c catches anything after the number: "12" and "12 " convert one item and pass, "12pt"
    // converts two and "abc" none, so both are refused.
    const bool number = std::sscanf(sizeText, "%lf %c", &points, &rest) == 1;
    const bool usable = number && points >= 1.0 && points <= kLargestPoints;
    // An unusable entry leaves the previous size in place, so the sample can still be drawn while
    // a number is being typed. Sizes are kept to a tenth of a point.
    if (usable)
        session.points = std::round(points * 10.0) / 10.0;
    // A negative height asks for the character height without internal leading. At 96 dots per
    // inch 10 points give 10 * 96 / 72 = 13.3, stored as -13; the largest size, 1638, gives -2184,
    // which fits the 16-bit field.
    font.lfHeight = static_cast<std::int16_t>(-std::lround(session.points * ScreenDotsPerInch() / 72.0));
    session.font = font;
    return usable;
}

void PaintSample(HWND dialog)
{
    bool face = false;
    ReadChoice(dialog, &face);
    HWND sample = GetDlgItem(dialog, kFontSampleId);
    RECT box;
    GetClientRect(sample, &box);
    HDC dc = GetDC(sample);
    // One pixel is left on each side so that the control's black frame is not painted over.
    RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    FillRect(dc, &inside, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (face) {
        HFONT font = CreateFontIndirect(&session.font);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, session.colour);
        SetTextAlign(dc, TA_CENTER | TA_BASELINE);
        // The text stands on its baseline, so that line is put 6 pixels below the middle to bring
        // the letters near the centre.
        TextOut(dc, (box.left + box.right) / 2, (box.top + box.bottom) / 2 + 6, "AaBbYyZz", 8);
        // The font must be out of the device context before it is deleted.
        SelectObject(dc, old);
        DeleteObject(font);
    }
    ReleaseDC(sample, dc);
}

void FillLists(HWND dialog)
{
    const DWORD flags = session.record->Flags;
    for (const QString& family : QFontDatabase::families())
        if (Offered(family, flags))
            Send(dialog, kFontFaceListId, LB_ADDSTRING, 0, family.toLatin1().constData());
    for (const Style& style : kStyles)
        Send(dialog, kFontStyleListId, LB_ADDSTRING, 0, style.name);
    // CF_NOSIZESEL only leaves the drop-down list empty; a size can still be typed.
    if (!(flags & CF_NOSIZESEL))
        for (int size : kSizes)
            Send(dialog, kFontSizeId, CB_ADDSTRING, 0, std::to_string(size).c_str());
    for (const NamedColour& colour : kColours)
        Send(dialog, kFontColorId, CB_ADDSTRING, 0, colour.name);
    if (!(flags & CF_EFFECTS))
        for (int id : {kEffectsGroupId, kFontStrikeOutId, kFontUnderlineId, kColorLabelId, kFontColorId})
            ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
}

// The controls start on the record's font (with CF_INITTOLOGFONTSTRUCT) and colour.
void ShowInitialChoice(HWND dialog)
{
    const CHOOSEFONT& record = *session.record;
    int style = 0;
    if ((record.Flags & CF_INITTOLOGFONTSTRUCT) && record.lpLogFont) {
        const LOGFONT& font = *record.lpLogFont;
        // A face name may fill its field without a terminator; the extra zero byte ends the string
        // in that case.
        char face[sizeof font.lfFaceName + 1] = {};
        std::memcpy(face, font.lfFaceName, sizeof font.lfFaceName);
        // Starting at -1 searches the whole list. A face that is not there gives -1, and passing
        // that to LB_SETCURSEL leaves no face selected.
        const LRESULT found = Send(dialog, kFontFaceListId, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), face);
        SendDlgItemMessage(dialog, kFontFaceListId, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        style = (font.lfWeight >= 600 ? 2 : 0) + (font.lfItalic ? 1 : 0);
        CheckDlgButton(dialog, kFontStrikeOutId, font.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(dialog, kFontUnderlineId, font.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
        // The reverse of the calculation in ReadChoice. A height of -13 at 96 dots per inch is
        // 9.75 points, shown as 9.8, which ReadChoice turns into -13 again. A height of 0 keeps
        // the size set by ChooseFont.
        if (font.lfHeight != 0)
            session.points = std::abs(font.lfHeight) * 72.0 / ScreenDotsPerInch();
    }
    SendDlgItemMessage(dialog, kFontStyleListId, LB_SETCURSEL, static_cast<WPARAM>(style), 0);
    char size[32];
    std::snprintf(size, sizeof size, "%g", std::round(session.points * 10.0) / 10.0);
    SetDlgItemText(dialog, kFontSizeId, size);
    int colour = 0;
    // The high byte of a COLORREF is no part of the colour and is masked off before comparing.
    for (int i = 0; i < static_cast<int>(std::size(kColours)); ++i)
        if (kColours[i].colour == (record.rgbColors & 0x00FFFFFF))
            colour = i;
    SendDlgItemMessage(dialog, kFontColorId, CB_SETCURSEL, static_cast<WPARAM>(colour), 0);
    // With effects the session must agree with the entry shown, even if that is the Black
    // fallback; without them the record's own colour is used for the sample.
    session.colour = (record.Flags & CF_EFFECTS) ? kColours[colour].colour : record.rgbColors;
}

// Decides whether the dialog may close. On a refusal it explains why, puts the focus on the
// control to correct and answers false, so the caller skips EndDialog. A missing face is refused
// only with CF_FORCEFONTEXIST.
bool Accept(HWND dialog)
{
    bool face = false;
    if (!ReadChoice(dialog, &face)) {
        MessageBox(dialog, "Size must be a number from 1 to 1638.", "Font", MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, kFontSizeId));
        return false;
    }
    if (!face && (session.record->Flags & CF_FORCEFONTEXIST)) {
        MessageBox(dialog, "Choose a font from the list of fonts.", "Font", MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, kFontFaceListId));
        return false;
    }
    return true;
}

BOOL FONTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        FillLists(dialog);
        ShowInitialChoice(dialog);
        PaintSample(dialog);
        return TRUE;
    case WM_COMMAND: {
        const int id = wParam;
        // The notification code is in the high word of lParam, as in 16-bit Windows; wParam holds
        // just the control's id.
        const UINT code = HIWORD(static_cast<DWORD>(lParam));
        switch (id) {
        case IDOK:
            if (Accept(dialog))
                EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case kFontFaceListId:
        case kFontStyleListId:
            if (code == LBN_SELCHANGE)
                PaintSample(dialog);
            if (code == LBN_DBLCLK && Accept(dialog))
                EndDialog(dialog, IDOK);
            return TRUE;
        case kFontSizeId:
        case kFontColorId:
            // CBN_EDITCHANGE covers sizes that are typed rather than picked from the list.
            if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)
                PaintSample(dialog);
            return TRUE;
        case kFontStrikeOutId:
        case kFontUnderlineId:
            PaintSample(dialog);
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

BOOL ChooseFont(CHOOSEFONT* record)
{
    // The static makes the template register once, on the first call, before DialogBox looks it up
    // by name.
    static const bool registered = RegisterDialogResource(kTemplate);
    (void)registered;
    // The size is checked before other fields are used. A missing LOGFONT is refused with the same
    // error code, since it is needed for the answer.
    if (record == nullptr || record->lStructSize != sizeof(CHOOSEFONT) || record->lpLogFont == nullptr) {
        SetCommonDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    SetCommonDialogError(0);
    // Nothing from an earlier dialog may carry over, in particular not its size.
    session = Session{};
    session.record = record;
    // A size the caller hands in is where the size field starts when the LOGFONT has none.
    if (record->iPointSize > 0)
        session.points = record->iPointSize / 10.0;
    const int result = DialogBox(ProgramInstance(), kTemplateName, record->hwndOwner, FONTDLGPROC);
    // -1 means the dialog could not be run, unlike a cancel, which leaves the error code at 0.
    if (result == -1)
        SetCommonDialogError(CDERR_INITIALIZATION);
    if (result != IDOK)
        return FALSE;
    *record->lpLogFont = session.font;
    // The record counts in tenths of a point: 10.5 points are returned as 105.
    record->iPointSize = static_cast<int>(std::lround(session.points * 10.0));
    if (record->Flags & CF_EFFECTS)
        record->rgbColors = session.colour;
    const bool bold = session.font.lfWeight >= FW_BOLD;
    record->nFontType = SCREEN_FONTTYPE | (record->hDC ? PRINTER_FONTTYPE : 0)
        | (bold ? BOLD_FONTTYPE : REGULAR_FONTTYPE) | (session.font.lfItalic ? ITALIC_FONTTYPE : 0);
    return TRUE;
}
