// The dialog manager's keyboard interface: Tab between tab stops, the arrow keys within a group,
// mnemonics, Enter and Esc. Qt's own focus moves and shortcuts are kept out of dialogs: the keys
// the dialog manager takes become key messages for the focused control, which IsDialogMessage
// then handles in the dialog's loop.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QVariant>
#include <QWidget>

#include "platform/dialog.h"
#include "platform/dialog_controls.h"
#include "platform/dialog_manager.h"
#include "platform/input_mapping.h"
#include "platform/widget_window.h"
#include "platform/window.h"

namespace {

UINT DialogCode(HWND control, WPARAM key = 0)
{
    return control ? static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, key, 0)) : 0;
}

bool Usable(HWND control)
{
    const QWidget* widget = WindowWidget(control);
    return widget && !widget->isHidden() && IsWindowEnabled(control);
}

// A control the focus can stand on: usable and not a label or a frame.
bool Focusable(HWND control)
{
    return Usable(control) && !(DialogCode(control) & DLGC_STATIC);
}

int IndexOf(const DialogState& state, HWND control)
{
    for (std::size_t i = 0; i < state.items.size(); ++i)
        if (state.items[i] == control)
            return static_cast<int>(i);
    return -1;
}

bool IsArrow(WORD key)
{
    return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

// The letter after a single '&' of the text, lower case; 0 when it has none.
char16_t MnemonicOf(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1].toLower().unicode();
        ++i;
    }
    return 0;
}

// The control whose text marks this letter, searched from the one after the focus round the end.
// Edit fields show their content, not a label, and have none.
HWND MnemonicControl(HWND dialog, HWND focus, char16_t letter)
{
    const DialogState* state = DialogStateOf(dialog);
    if (state == nullptr || letter == 0)
        return nullptr;
    const int count = static_cast<int>(state->items.size());
    const int start = IndexOf(*state, focus);
    for (int step = 1; step <= count; ++step) {
        HWND control = state->items[static_cast<std::size_t>((start + step + count) % count)];
        const UINT code = DialogCode(control);
        if (!Usable(control) || (code & DLGC_WANTCHARS))
            continue;
        if (WindowWidget(control)->property(kNoPrefixProperty).toBool())
            continue;
        if (MnemonicOf(ControlText(control)) == QChar(letter).toLower().unicode())
            return control;
    }
    return nullptr;
}

// The focus moved by a key: the dialog shows it as keyboard focus (a frame round the control's
// text), as a Tab in Qt would.
void SetKeyboardFocus(HWND control)
{
    SetFocus(control);
    if (QWidget* widget = WindowWidget(control)) {
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        widget->update();
    }
}

// What a key press on a button does: the auto styles move their check, the dialog hears a click.
void PressButton(HWND button)
{
    ApplyAutoCheck(button);
    SendNotification(button, BN_CLICKED);
}

// Where the keyboard's focus lands on the way to a control: a radio group's checked button.
HWND LandingOf(HWND control)
{
    if (DialogCode(control) & DLGC_RADIOBUTTON)
        for (HWND member : DialogGroupOf(control))
            if ((DialogCode(member) & DLGC_RADIOBUTTON) && Focusable(member)
                && SendMessage(member, BM_GETCHECK, 0, 0) == BST_CHECKED)
                return member;
    return control;
}

// A tab stop that would land back on the focus (its own group's, going back) is passed over.
void MoveToTabStop(HWND dialog, HWND focus, bool previous)
{
    const DialogState* state = DialogStateOf(dialog);
    HWND next = focus;
    for (std::size_t i = 0; i < state->items.size(); ++i) {
        next = GetNextDlgTabItem(dialog, next, previous);
        if (next == nullptr || next == focus || LandingOf(next) != focus)
            break;
    }
    if (next)
        FocusByKeyboard(next);
}

// Up and Left go back, Down and Right on; a radio button reached is clicked as the user would.
void MoveInGroup(HWND dialog, HWND focus, bool previous)
{
    if (focus == nullptr) {
        MoveToTabStop(dialog, nullptr, false);
        return;
    }
    HWND next = focus;
    const std::size_t members = DialogGroupOf(focus).size();
    for (std::size_t i = 0; i < members; ++i) {
        next = GetNextDlgGroupItem(dialog, next, previous);
        if (next == nullptr || next == focus || Focusable(next))
            break;
    }
    if (next == nullptr || next == focus || !Focusable(next))
        return;
    SetKeyboardFocus(next);
    if ((DialogCode(next) & DLGC_RADIOBUTTON) && SendMessage(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
        PressButton(next);
}

// A label's or a group box's mnemonic moves to the control after it; a button's presses it.
void ChooseMnemonic(HWND dialog, HWND control)
{
    if (DialogCode(control) & DLGC_STATIC) {
        const DialogState* state = DialogStateOf(dialog);
        for (std::size_t i = static_cast<std::size_t>(IndexOf(*state, control)) + 1; i < state->items.size(); ++i)
            if (Focusable(state->items[i])) {
                FocusByKeyboard(state->items[i]);
                return;
            }
        return;
    }
    SetKeyboardFocus(control);
    PressButton(control);
}

void PressEnterOrEscape(HWND dialog, WPARAM key)
{
    int id = IDCANCEL;
    if (key == VK_RETURN) {
        // A push button with the focus is the one Enter presses; else the default button.
        HWND focus = WindowFromWidget(QApplication::focusWidget());
        const bool focusIsPush = focus && DialogOfControl(focus) == dialog
            && qobject_cast<QPushButton*>(WindowWidget(focus)) != nullptr;
        const DWORD defId = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
        id = focusIsPush ? GetDlgCtrlID(focus) : HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
    }
    HWND button = GetDlgItem(dialog, id);
    if (button == nullptr || IsWindowEnabled(button))
        SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(WindowHandleNumber(button), BN_CLICKED));
}

// Whether the dialog manager takes this key from the focused control (null: the dialog itself).
bool DialogTakesKey(HWND dialog, HWND focus, const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const WORD key = VirtualKeyOf(event);
    const UINT code = DialogCode(focus, key);
    if (code & DLGC_WANTALLKEYS)
        return false;
    if (key == VK_TAB)
        return !(modifiers & Qt::AltModifier) && !(code & DLGC_WANTTAB);
    if (IsArrow(key))
        return !(modifiers & Qt::AltModifier) && !(code & DLGC_WANTARROWS);
    const QString text = event.text();
    if (text.size() != 1 || !text[0].isLetterOrNumber())
        return false;
    if (!(modifiers & Qt::AltModifier) && (code & DLGC_WANTCHARS))
        return false;
    return MnemonicControl(dialog, focus, text[0].unicode()) != nullptr;
}

// Takes the dialog manager's keys out of Qt's hands. A shortcut override is accepted so that Qt
// delivers the key instead of firing a shortcut of its own (a button's "&" mnemonic); the key
// press then becomes the control's key message.
class DialogKeyFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
            return false;
        // Only the first delivery, to the focus, counts; not the copy a parent gets after it.
        const QWidget* focusWidget = QApplication::focusWidget();
        if (focusWidget && watched != focusWidget)
            return false;
        HWND window = WindowOfWidget(static_cast<QWidget*>(watched));
        HWND dialog = DialogStateOf(window) ? window : DialogOfControl(window);
        if (dialog == nullptr)
            return false;
        HWND focus = window == dialog ? nullptr : window;
        auto& keyEvent = *static_cast<QKeyEvent*>(event);
        if (!DialogTakesKey(dialog, focus, keyEvent))
            return false;
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        const WORD key = VirtualKeyOf(keyEvent);
        const UINT message = (keyEvent.modifiers() & Qt::AltModifier) ? WM_SYSKEYDOWN : WM_KEYDOWN;
        PostMessage(focus ? focus : dialog, message, key, KeyMessageParam(keyEvent, key, false));
        return true;
    }
};

}  // namespace

void FocusByKeyboard(HWND control)
{
    control = LandingOf(control);
    SetKeyboardFocus(control);
    if (DialogCode(control) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
}

void WatchDialogKeys()
{
    static DialogKeyFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new DialogKeyFilter;
        qApp->installEventFilter(filter);
    }
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    const DialogState* state = DialogStateOf(dialog);
    if (state == nullptr || state->items.empty())
        return nullptr;
    const int count = static_cast<int>(state->items.size());
    int at = IndexOf(*state, control);
    if (at < 0)
        at = previous ? 0 : count - 1;
    for (int step = 1; step <= count; ++step) {
        const int i = ((previous ? at - step : at + step) % count + count) % count;
        if ((state->styles[static_cast<std::size_t>(i)] & WS_TABSTOP) && Usable(state->items[static_cast<std::size_t>(i)]))
            return state->items[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (DialogOfControl(control) != dialog)
        return nullptr;
    const std::vector<HWND> group = DialogGroupOf(control);
    const int count = static_cast<int>(group.size());
    int at = 0;
    while (group[static_cast<std::size_t>(at)] != control)
        ++at;
    for (int step = 1; step < count; ++step) {
        HWND next = group[static_cast<std::size_t>(((previous ? at - step : at + step) % count + count) % count)];
        if (Usable(next))
            return next;
    }
    return control;
}

BOOL IsDialogMessage(HWND dialog, MSG* message)
{
    if (DialogStateOf(dialog) == nullptr || message == nullptr
        || (message->hwnd != dialog && DialogOfControl(message->hwnd) != dialog))
        return FALSE;
    HWND focus = message->hwnd == dialog ? nullptr : message->hwnd;
    const WPARAM key = message->wParam;
    const UINT code = DialogCode(focus, key);
    switch (message->message) {
    case WM_KEYDOWN:
        if (key == VK_RETURN || key == VK_ESCAPE) {
            PressEnterOrEscape(dialog, key);
            return TRUE;
        }
        if (key == VK_TAB && !(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
            MoveToTabStop(dialog, focus, GetKeyState(VK_SHIFT) < 0);
            return TRUE;
        }
        if (IsArrow(key) && !(code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS))) {
            MoveInGroup(dialog, focus, key == VK_LEFT || key == VK_UP);
            return TRUE;
        }
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (message->message == WM_SYSCHAR || !(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))
            if (HWND chosen = MnemonicControl(dialog, focus, static_cast<char16_t>(key & 0xFF))) {
                ChooseMnemonic(dialog, chosen);
                return TRUE;
            }
        break;
    default:
        break;
    }
    TranslateMessage(message);
    DispatchMessage(message);
    return TRUE;
}
