// Qt keys to virtual keys, key message parameters and the characters behind them, pointer state.
#include "platform/input_mapping.h"

#include <array>

#include <QKeyEvent>

#include "platform/window.h"
#include "platform/window_object.h"

namespace {

// Translates between Qt keys and virtual keys and packs a key event into one long parameter. Typed
// characters do not fit there, so KeyMessageParam stores them in a slot and puts the slot's number
// in the parameter, from which KeyMessageText finds them again. NoteKeyMessageTaken records the
// last key message, and GetKeyState answers from that record alone, not from the keyboard itself.
// The key table is searched from the top, so where several Qt keys share a virtual key, the first
// row decides the way back.
struct KeyRow {
    int qtKey;
    WORD virtualKey;
    bool extended;
};

// Keys whose Qt code is not already their virtual key. Shifted symbols map back to the key that
// carries them on the usual layout, as a virtual key names a key, not a character.
constexpr KeyRow kKeyTable[] = {
    {Qt::Key_Backspace, VK_BACK, false},     {Qt::Key_Tab, VK_TAB, false},
    {Qt::Key_Backtab, VK_TAB, false},        {Qt::Key_Return, VK_RETURN, false},
    {Qt::Key_Enter, VK_RETURN, true},        {Qt::Key_Shift, VK_SHIFT, false},
    {Qt::Key_Control, VK_CONTROL, false},    {Qt::Key_Alt, VK_MENU, false},
    {Qt::Key_Pause, VK_PAUSE, false},        {Qt::Key_CapsLock, VK_CAPITAL, false},
    {Qt::Key_Escape, VK_ESCAPE, false},      {Qt::Key_Space, VK_SPACE, false},
    {Qt::Key_PageUp, VK_PRIOR, true},        {Qt::Key_PageDown, VK_NEXT, true},
    {Qt::Key_End, VK_END, true},             {Qt::Key_Home, VK_HOME, true},
    {Qt::Key_Left, VK_LEFT, true},           {Qt::Key_Up, VK_UP, true},
    {Qt::Key_Right, VK_RIGHT, true},         {Qt::Key_Down, VK_DOWN, true},
    {Qt::Key_Select, VK_SELECT, false},      {Qt::Key_Print, VK_SNAPSHOT, false},
    {Qt::Key_Insert, VK_INSERT, true},       {Qt::Key_Delete, VK_DELETE, true},
    {Qt::Key_Help, VK_HELP, false},          {Qt::Key_Clear, VK_CLEAR, false},
    {Qt::Key_NumLock, VK_NUMLOCK, false},    {Qt::Key_ScrollLock, VK_SCROLL, false},
    {Qt::Key_Exclam, '1', false},            {Qt::Key_At, '2', false},
    {Qt::Key_NumberSign, '3', false},        {Qt::Key_Dollar, '4', false},
    {Qt::Key_Percent, '5', false},           {Qt::Key_AsciiCircum, '6', false},
    {Qt::Key_Ampersand, '7', false},         {Qt::Key_Asterisk, '8', false},
    {Qt::Key_ParenLeft, '9', false},         {Qt::Key_ParenRight, '0', false},
    {Qt::Key_Semicolon, 0xBA, false},        {Qt::Key_Colon, 0xBA, false},
    {Qt::Key_Equal, 0xBB, false},            {Qt::Key_Plus, 0xBB, false},
    {Qt::Key_Comma, 0xBC, false},            {Qt::Key_Less, 0xBC, false},
    {Qt::Key_Minus, 0xBD, false},            {Qt::Key_Underscore, 0xBD, false},
    {Qt::Key_Period, 0xBE, false},           {Qt::Key_Greater, 0xBE, false},
    {Qt::Key_Slash, 0xBF, false},            {Qt::Key_Question, 0xBF, false},
    {Qt::Key_QuoteLeft, 0xC0, false},        {Qt::Key_AsciiTilde, 0xC0, false},
    {Qt::Key_BracketLeft, 0xDB, false},      {Qt::Key_BraceLeft, 0xDB, false},
    {Qt::Key_Backslash, 0xDC, false},        {Qt::Key_Bar, 0xDC, false},
    {Qt::Key_BracketRight, 0xDD, false},     {Qt::Key_BraceRight, 0xDD, false},
    {Qt::Key_Apostrophe, 0xDE, false},       {Qt::Key_QuoteDbl, 0xDE, false},
};

constexpr LPARAM kExtendedBit = 1 << 24;
constexpr LPARAM kControlBit = 1 << 25;
constexpr LPARAM kShiftBit = 1 << 26;
constexpr LPARAM kAltBit = 1 << 29;
constexpr LPARAM kRepeatBit = 1 << 30;
constexpr LPARAM kReleaseBit = static_cast<LPARAM>(0x80000000u);

// The characters typed by recent key presses, named by an 8-bit slot in the long parameter; a
// slot is reused after 255 further keys, long after TranslateMessage has seen its message.
struct TypedKey {
    WORD virtualKey = 0;
    std::array<char16_t, 4> text{};
    std::size_t length = 0;
};
// Slot 0 stays empty, since a 0 in the long parameter means that the message typed no characters.
std::array<TypedKey, 256> typedKeys;
unsigned nextTypedSlot = 0;

// The last key message taken; its long parameter also tells which of Ctrl, Shift and Alt were down
// then.
struct KeyboardState {
    WORD lastKey = 0;
    bool lastDown = false;
    LPARAM lastParam = 0;
};
KeyboardState keyboard;

QPoint pointer;

bool IsExtended(int qtKey)
{
    for (const KeyRow& row : kKeyTable)
        if (row.qtKey == qtKey)
            return row.extended;
    return false;
}

}  // namespace

int QtKeyOf(WORD virtualKey)
{
    if (virtualKey >= VK_F1 && virtualKey <= VK_F1 + 23)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    // Digits and capital letters have the same code in both sets, 'A' being 0x41 in each, so they
    // need no table row.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    for (const KeyRow& row : kKeyTable)
        if (row.virtualKey == virtualKey)
            return row.qtKey;
    return 0;
}

WORD VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    // The keypad flag separates two keys with one Qt code: 5 on the keypad gives VK_NUMPAD0 + 5, 5
    // on the main row gives '5'.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (event.modifiers() & Qt::KeypadModifier) ? static_cast<WORD>(VK_NUMPAD0 + key - Qt::Key_0)
                                                        : static_cast<WORD>(key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<WORD>(key);
    // Must come before the table search, which would take a keypad asterisk for the 8 key and a
    // keypad plus for 0xBB. Keypad keys not listed here, such as Enter, go on to the table.
    if (event.modifiers() & Qt::KeypadModifier) {
        switch (key) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        default: break;
        }
    }
    for (const KeyRow& row : kKeyTable)
        if (row.qtKey == key)
            return row.virtualKey;
    return 0;
}

LPARAM KeyMessageParam(const QKeyEvent& event, WORD virtualKey, bool release)
{
    LPARAM lParam = 1;
    if (IsExtended(event.key()))
        lParam |= kExtendedBit;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ControlModifier)
        lParam |= kControlBit;
    if (modifiers & Qt::ShiftModifier)
        lParam |= kShiftBit;
    if (modifiers & Qt::AltModifier)
        lParam |= kAltBit;
    if (event.isAutoRepeat())
        lParam |= kRepeatBit;
    // A release returns before any slot is used, so it carries no characters and does not push out
    // those of earlier presses.
    if (release)
        return lParam | kRepeatBit | kReleaseBit;
    // For Ctrl+C reported as "c", the code below makes "C", 0x43, and the mask 0x1F leaves 0x03.
    // Text that already is a control character is no letter and stays as it is.
    QString text = event.text();
    // Ctrl with a letter types its control character, whatever the Qt platform reports.
    if ((modifiers & Qt::ControlModifier) && text.size() == 1 && text[0].isLetter() &&
        text[0].unicode() < 0x80)
        text = QChar(text[0].toUpper().unicode() & 0x1F);
    if (!text.isEmpty() && virtualKey != 0) {
        // Runs from 1 to 255 and then starts again: 254 gives 255, and 255 gives 1. It never gives
        // 0, which stands for no text.
        nextTypedSlot = nextTypedSlot % 255 + 1;
        TypedKey& slot = typedKeys[nextTypedSlot];
        slot.virtualKey = virtualKey;
        // Text beyond the slot's four UTF-16 units is cut off.
        slot.length = std::min<std::size_t>(static_cast<std::size_t>(text.size()), slot.text.size());
        for (std::size_t i = 0; i < slot.length; ++i)
            slot.text[i] = text[static_cast<qsizetype>(i)].unicode();
        // Slot 3 adds 0x00030000. As the number is at most 255, it stays within bits 16 to 23 and
        // cannot reach the extended bit at 24.
        lParam |= static_cast<LPARAM>(nextTypedSlot) << 16;
    }
    return lParam;
}

std::u16string KeyMessageText(WORD virtualKey, LPARAM lParam)
{
    const unsigned slot = (static_cast<DWORD>(lParam) >> 16) & 0xFF;
    // The virtual key must match the stored one, so a message whose slot has since gone to a
    // different key gives no text instead of that key's characters.
    if (slot == 0 || typedKeys[slot].virtualKey != virtualKey || (lParam & kReleaseBit))
        return {};
    const TypedKey& typed = typedKeys[slot];
    return std::u16string(typed.text.data(), typed.length);
}

void NoteKeyMessageTaken(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Other messages leave the record alone, so the key state holds until the next key message is
    // taken.
    if (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_SYSKEYDOWN &&
        message != WM_SYSKEYUP)
        return;
    keyboard.lastKey = wParam;
    keyboard.lastDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    keyboard.lastParam = lParam;
}

short GetKeyState(int virtualKey)
{
    constexpr short kDown = static_cast<short>(0x8000);
    bool down = false;
    switch (virtualKey) {
    case VK_CONTROL: down = (keyboard.lastParam & kControlBit) != 0; break;
    case VK_SHIFT: down = (keyboard.lastParam & kShiftBit) != 0; break;
    case VK_MENU: down = (keyboard.lastParam & kAltBit) != 0; break;
    default: break;
    }
    // For the key of the last message, its own press or release overrides the modifier bits, which
    // may not yet show that key's change. After Shift+Left is pressed, VK_LEFT is down by this
    // rule and VK_SHIFT by its bit; a key that is neither a modifier nor the last one reads as up.
    if (virtualKey == keyboard.lastKey)
        down = keyboard.lastDown;
    // The high bit makes the short negative, so callers can test for a value below 0; the low
    // toggle bit is never set.
    return down ? kDown : 0;
}

WPARAM PointerKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM state = 0;
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}

void NotePointerPosition(QPoint screen)
{
    pointer = screen;
}

POINT PointerPosition()
{
    // Answers the last noted position, which is 0, 0 until one has been noted.
    return POINT{pointer.x(), pointer.y()};
}
