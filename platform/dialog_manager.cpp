// The dialog manager: builds a dialog and its controls from a template, runs it modal or
// modeless and hands its messages to the dialog procedure (its keys: dialog_keys.cpp).
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/dialog.h"
#include "platform/dialog_controls.h"
#include "platform/dialog_manager.h"
#include "platform/dialog_template.h"
#include "platform/gdi_state.h"
#include "platform/kernel.h"
#include "platform/widget_window.h"
#include "platform/window.h"
#include "platform/window_menu.h"
#include "platform/window_surface.h"

namespace {

// Shared, so that a modal dialog's loop keeps its state when the dialog is destroyed under it.
std::map<HWND, std::shared_ptr<DialogState>>& Dialogs()
{
    static std::map<HWND, std::shared_ptr<DialogState>> dialogs;
    return dialogs;
}

// A dialog destroyed while it runs modal (with its owner, say) ends its loop. It is destroyed
// from inside that loop, which looks at the flag next: no wake-up message is needed.
void ForgetDialog(HWND window)
{
    const auto found = Dialogs().find(window);
    if (found == Dialogs().end())
        return;
    found->second->run.finished = true;
    Dialogs().erase(found);
}

// The system dialog class's widget: a top-level dialog window whose keys and close box become
// the messages the dialog manager translates.
class DialogWidget : public QWidget {
public:
    DialogWidget(HWND self, QWidget* parent) : QWidget(parent, Qt::Dialog), self_(self) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: PostMessage(self_, WM_KEYDOWN, VK_RETURN, 0); break;
        case Qt::Key_Escape: PostMessage(self_, WM_KEYDOWN, VK_ESCAPE, 0); break;
        default: QWidget::keyPressEvent(event); return;
        }
        event->accept();
    }
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        if (CloseAllowed(self_))
            PostMessage(self_, WM_CLOSE, 0, 0);
    }

private:
    HWND self_;
};

// The dialog font: the template's face and size with DS_SETFONT, else the system font's stand-in.
QFont DialogFont(const DialogTemplate& dialog)
{
    QFont font(InstalledFace("", VARIABLE_PITCH | FF_SWISS));
    if ((dialog.style & DS_SETFONT) && !dialog.fontFace.empty() && dialog.pointSize > 0) {
        font = QFont(InstalledFace(dialog.fontFace, VARIABLE_PITCH | FF_SWISS));
        font.setPixelSize((dialog.pointSize * 96 + 36) / 72);
    } else {
        font.setPixelSize(13);
    }
    return font;
}

// Base units: the average width of the letters (rounded) and the font's height.
void SetBaseUnits(DialogState& state, const QFont& font)
{
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    state.baseWidth = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    state.baseHeight = metrics.height();
}

int MulDivRounded(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    return static_cast<int>((product + (product < 0 ? -denominator : denominator) / 2) / denominator);
}

// Position and size are each converted on their own, so a size does not depend on its place.
RECT ToPixels(const DialogState& state, int x, int y, int cx, int cy)
{
    const int left = DialogUnitsX(state, x), top = DialogUnitsY(state, y);
    return {left, top, left + DialogUnitsX(state, cx), top + DialogUnitsY(state, cy)};
}

HWND FirstTabStop(const DialogState& state)
{
    for (std::size_t i = 0; i < state.items.size(); ++i)
        if ((state.styles[i] & WS_TABSTOP) && IsWindowEnabled(state.items[i]))
            return state.items[i];
    return nullptr;
}

// Makes the dialog window and its controls and sends WM_INITDIALOG. Null when a control or the
// window cannot be made; nothing is left behind then.
HWND BuildDialog(const DialogTemplate& dialog, HINSTANCE instance, HWND owner, DLGPROC proc,
                 LPARAM initParam, bool modal)
{
    if (!EnsureSystemClasses())
        return nullptr;
    static const bool forgetting = [] {
        AddWindowGoneHandler(ForgetDialog);
        return true;
    }();
    (void)forgetting;
    auto state = std::make_shared<DialogState>();
    state->proc = proc;
    state->templateName = dialog.name;
    state->modal = modal;
    const QFont font = DialogFont(dialog);
    SetBaseUnits(*state, font);

    // The position counts from the owner's client area unless the template says the screen.
    RECT frame = ToPixels(*state, dialog.x, dialog.y, dialog.cx, dialog.cy);
    POINT origin;
    if (owner && !(dialog.style & DS_ABSALIGN) && ClientToScreen(owner, &origin)) {
        frame.left += origin.x;
        frame.right += origin.x;
        frame.top += origin.y;
        frame.bottom += origin.y;
    }
    const char* className = dialog.className.empty() ? kDialogClassName : dialog.className.c_str();
    const DWORD style = (dialog.style & ~(WS_VISIBLE | WS_CHILD)) | WS_POPUP;
    HWND window = CreateWindow(className, dialog.caption.c_str(), style, frame.left, frame.top,
                               frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                               instance);
    if (window == nullptr)
        return nullptr;
    DialogState& record = *state;
    Dialogs()[window] = std::move(state);
    if (QWidget* widget = WindowWidget(window)) {
        widget->setFont(font);
        // The window's text: a program class may have set its own caption in WM_CREATE.
        char caption[256] = {};
        GetWindowText(window, caption, sizeof caption);
        widget->setWindowTitle(QString::fromLatin1(caption));
        widget->resize(frame.right - frame.left, frame.bottom - frame.top);
    }
    for (const DialogTemplateItem& item : dialog.items) {
        const RECT box = ToPixels(record, item.x, item.y, item.cx, item.cy);
        HWND control = CreateWindow(item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                                    box.left, box.top, box.right - box.left, box.bottom - box.top,
                                    window, item.id, instance);
        if (control == nullptr) {
            DestroyWindow(window);
            return nullptr;
        }
        record.items.push_back(control);
        record.styles.push_back(item.style);
        if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && item.className == "BUTTON"
            && record.defaultId == 0)
            record.defaultId = item.id;
    }
    WatchDialogKeys();
    HWND first = FirstTabStop(record);
    if (SendMessage(window, WM_INITDIALOG, WindowHandleNumber(first), initParam) && first)
        FocusByKeyboard(first);
    return window;
}

int RunModalDialog(const DialogTemplate& dialog, HINSTANCE instance, HWND owner, DLGPROC proc,
                   LPARAM initParam)
{
    HWND window = BuildDialog(dialog, instance, owner, proc, initParam, true);
    if (window == nullptr)
        return -1;
    const auto found = Dialogs().find(window);
    if (found == Dialogs().end())
        return -1;   // destroyed during WM_INITDIALOG
    const std::shared_ptr<DialogState> state = found->second;
    const ModalOwner savedOwner = DisableOwnerForModal(owner);
    // The procedure may have ended the dialog during WM_INITDIALOG already.
    if (!state->run.finished) {
        ShowWindow(window, SW_SHOW);
        ModalDescription modal;
        modal.kind = ModalKind::Dialog;
        modal.widget = WindowWidget(window);
        modal.dialog = window;
        modal.caption = dialog.caption;
        modal.templateName = dialog.name;
        if (!RunModalLoop(state->run, modal))
            state->result = 0;
    }
    const int result = state->result;
    DestroyWindow(window);
    ReturnToOwner(savedOwner);
    return result;
}

std::optional<DialogTemplate> TemplateFromBlock(HGLOBAL block)
{
    if (block == nullptr)
        return std::nullopt;
    const void* bytes = GlobalLock(block);
    if (bytes == nullptr)
        return std::nullopt;
    auto dialog = ReadDialogTemplate(static_cast<const std::byte*>(bytes), GlobalSize(block));
    GlobalUnlock(block);
    return dialog;
}

}  // namespace

int DialogUnitsX(const DialogState& state, int x)
{
    return MulDivRounded(x, state.baseWidth, 4);
}

int DialogUnitsY(const DialogState& state, int y)
{
    return MulDivRounded(y, state.baseHeight, 8);
}

DialogState* DialogStateOf(HWND dialog)
{
    auto found = Dialogs().find(dialog);
    return found == Dialogs().end() ? nullptr : found->second.get();
}

HWND DialogOfControl(HWND control)
{
    HWND parent = GetParent(control);
    return DialogStateOf(parent) ? parent : nullptr;
}

std::vector<HWND> DialogGroupOf(HWND control)
{
    const DialogState* state = DialogStateOf(DialogOfControl(control));
    if (state == nullptr)
        return {control};
    std::size_t at = 0;
    while (state->items[at] != control)
        ++at;
    std::size_t first = at;
    while (first > 0 && !(state->styles[first] & WS_GROUP))
        --first;
    std::vector<HWND> group{state->items[first]};
    for (std::size_t i = first + 1; i < state->items.size() && !(state->styles[i] & WS_GROUP); ++i)
        group.push_back(state->items[i]);
    return group;
}

QWidget* CreateDialogWidget(HWND self, QWidget* parent, DWORD style, const char* text)
{
    // The owner is kept by the window family; as a Qt parent it would disable the dialog with it.
    auto* widget = new DialogWidget(self, nullptr);
    widget->setWindowTitle(QString::fromLatin1(text ? text : ""));
    return widget;
}

// The window procedure of every dialog, the system's class and program classes alike: the
// dialog procedure first, then the default handling of what it leaves.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState* state = DialogStateOf(dialog);
    if (state && state->proc) {
        const BOOL handled = state->proc(dialog, message, wParam, lParam);
        if (handled || message == WM_INITDIALOG)
            return handled;
    }
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        // The close box is Cancel; the procedure decides whether that ends the dialog.
        PostMessage(dialog, WM_COMMAND, IDCANCEL,
                    MAKELONG(WindowHandleNumber(GetDlgItem(dialog, IDCANCEL)), BN_CLICKED));
        return 0;
    case DM_GETDEFID:
        return state && state->defaultId ? MAKELONG(static_cast<WORD>(state->defaultId), DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (state)
            state->defaultId = wParam;
        return TRUE;
    default:
        return DefWindowProc(dialog, message, wParam, lParam);
    }
}

int DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC dialogProc,
                   LPARAM initParam)
{
    const DialogResource* resource = FindDialogResource(templateName);
    if (resource == nullptr)
        return -1;
    return RunModalDialog(TemplateFromResource(*resource), instance, owner, dialogProc, initParam);
}

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC dialogProc)
{
    return DialogBoxParam(instance, templateName, owner, dialogProc, 0);
}

int DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL templateBlock, HWND owner,
                           DLGPROC dialogProc, LPARAM initParam)
{
    const auto dialog = TemplateFromBlock(templateBlock);
    if (!dialog)
        return -1;
    return RunModalDialog(*dialog, instance, owner, dialogProc, initParam);
}

int DialogBoxIndirect(HINSTANCE instance, HGLOBAL templateBlock, HWND owner, DLGPROC dialogProc)
{
    return DialogBoxIndirectParam(instance, templateBlock, owner, dialogProc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner,
                       DLGPROC dialogProc, LPARAM initParam)
{
    const DialogResource* resource = FindDialogResource(templateName);
    if (resource == nullptr)
        return nullptr;
    const DialogTemplate dialog = TemplateFromResource(*resource);
    HWND window = BuildDialog(dialog, instance, owner, dialogProc, initParam, false);
    if (window && (dialog.style & WS_VISIBLE))
        ShowWindow(window, SW_SHOW);
    return window;
}

HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC dialogProc)
{
    return CreateDialogParam(instance, templateName, owner, dialogProc, 0);
}

BOOL EndDialog(HWND dialog, int result)
{
    DialogState* state = DialogStateOf(dialog);
    if (state == nullptr)
        return FALSE;
    state->result = result;
    ShowWindow(dialog, SW_HIDE);
    if (state->modal)
        FinishModal(state->run);
    return TRUE;
}
