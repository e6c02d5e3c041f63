// The one-value box: a Windows 3.x dialog template built in memory for every use, run modally.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "app/focus_field.h"
#include "app/frame_state.h"
#include "app/value_input.h"
#include "platform/dialog.h"
#include "platform/kernel.h"
#include "platform/window.h"

namespace {

constexpr DWORD kTemplateBytes = 632;   // room for the longest prompt and initial text
constexpr int kPromptId = 101;
constexpr int kFieldId = 102;

// The extra byte keeps the text terminated whatever is copied into its 128 characters.
char sharedText[kInputTextLength + 1];

// Writes the little-endian fields of a binary template; refuses to run past the block.
class TemplateWriter {
public:
    TemplateWriter(BYTE* bytes, std::size_t size) : at_(bytes), end_(bytes + size) {}

    TemplateWriter& Byte(unsigned value) { return Put(static_cast<BYTE>(value)); }
    TemplateWriter& Word(unsigned value) { return Byte(value & 0xFF).Byte((value >> 8) & 0xFF); }
    TemplateWriter& DoubleWord(DWORD value) { return Word(value & 0xFFFF).Word(value >> 16); }
    TemplateWriter& String(const char* text)
    {
        for (const char* c = text; *c; ++c)
            Put(static_cast<BYTE>(*c));
        return Put(0);
    }
    bool Fits() const { return fits_; }

private:
    TemplateWriter& Put(BYTE value)
    {
        if (at_ == end_)
            fits_ = false;
        else
            *at_++ = value;
        return *this;
    }

    BYTE* at_;
    BYTE* end_;
    bool fits_ = true;
};

struct ItemSpec {
    int x, y, cx, cy;
    int id;
    DWORD style;
    const char* className;
    const char* text;
};

void WriteItem(TemplateWriter& out, const ItemSpec& item)
{
    // Class names as strings and no creation data (the final zero byte).
    out.Word(item.x).Word(item.y).Word(item.cx).Word(item.cy).Word(item.id).DoubleWord(item.style)
        .String(item.className).String(item.text).Byte(0);
}

bool WriteTemplate(BYTE* bytes, const char* prompt, const char* initial)
{
    const int promptWidth = 5 * static_cast<int>(std::strlen(prompt));
    constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    const ItemSpec items[] = {
        {9,                22, promptWidth, 8,  kPromptId, WS_CHILD | WS_VISIBLE | SS_LEFT,
         "STATIC", prompt},
        {promptWidth + 15, 20, 65,          15, kFieldId,
         WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, "EDIT", initial},
        {26,               46, 34,          13, IDOK,     kButtonStyle, "BUTTON", "OK"},
        {82,               46, 35,          13, IDCANCEL, kButtonStyle, "BUTTON", "Cancel"},
    };
    TemplateWriter out(bytes, kTemplateBytes);
    // No menu, the default class, an empty caption.
    out.DoubleWord(WS_SYSMENU | DS_MODALFRAME).Byte(std::size(items)).Word(56).Word(63)
        .Word(promptWidth + 90).Word(79).String("").String("").String("");
    for (const ItemSpec& item : items)
        WriteItem(out, item);
    return out.Fits();
}

// The template in a movable block, or null when the system refuses the memory.
HGLOBAL BuildTemplate(const char* prompt, const char* initial)
{
    HGLOBAL block = GlobalAlloc(GHND, kTemplateBytes);
    if (!block)
        return nullptr;
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    const bool written = bytes && WriteTemplate(bytes, prompt, initial);
    if (bytes)
        GlobalUnlock(block);
    if (!written) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

void CopyFieldText(HWND dialog)
{
    GetDlgItemText(dialog, kFieldId, sharedText, kInputTextLength);
}

}  // namespace

char* SharedInputText() { return sharedText; }

BOOL INPUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        FocusWholeField(dialog, kFieldId);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (wParam) {
    case IDOK:
        // The field's notifications keep the text current; reading it once more makes OK
        // independent of which notifications the field sent.
        CopyFieldText(dialog);
        EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return TRUE;
    case kFieldId:
        CopyFieldText(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

int InputValueBox(HWND owner, const char* prompt, char* text, std::size_t textSize)
{
    if (!prompt || !text || textSize == 0 || std::strlen(prompt) > kInputTextLength)
        return 0;
    // A caller's buffer that holds no terminator counts as too long.
    const std::size_t initialLength = strnlen(text, textSize);
    if (initialLength == textSize || initialLength > kInputTextLength)
        return 0;
    char initial[kInputTextLength + 1] = {};
    std::memcpy(initial, text, initialLength);
    HGLOBAL block = BuildTemplate(prompt, initial);
    if (!block)
        return 0;
    const int result = DialogBoxIndirect(QmapInstance(), block, owner, INPUTDLGPROC);
    GlobalFree(block);
    if (result != 1 || sharedText[0] == '\0')
        return 0;
    if (text != sharedText) {
        const std::size_t length = std::min(std::strlen(sharedText), textSize - 1);
        std::memcpy(text, sharedText, length);
        text[length] = '\0';
    }
    return 1;
}
