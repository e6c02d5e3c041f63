// The EDIT class: a one-line field that tells its dialog about focus and every change typed
// (focus moves reach it as WM_SETFOCUS and WM_KILLFOCUS from the window family).
#include <QLineEdit>

#include "platform/dialog.h"
#include "platform/dialog_controls.h"
#include "platform/widget_window.h"
#include "platform/window.h"

namespace {

// Builds a Qt line edit from EDIT style bits and answers the window messages sent to it. Typing
// travels outwards from the widget's signal as EN_CHANGE, while focus and EM_ messages come in
// through the window procedure. Text messages get the first chance there, and what nobody handles
// goes to DefWindowProc.
constexpr int kDefaultLimit = 30000;

class EditWidget : public QLineEdit {
public:
    EditWidget(HWND self, QWidget* parent) : QLineEdit(parent), self_(self)
    {
        // textEdited fires for the user's edits but not for setText, so text set by the program
        // raises no EN_CHANGE here.
        connect(this, &QLineEdit::textEdited, this, [this] { PostNotification(self_, EN_CHANGE); });
    }

private:
    HWND self_;
};

}  // namespace

QWidget* CreateEditWidget(HWND self, QWidget* parent, DWORD style, const char* text)
{
    auto* edit = new EditWidget(self, parent);
    // The limit is set before the text, so longer initial text is cut to it.
    edit->setMaxLength(kDefaultLimit);
    edit->setText(QString::fromLatin1(text ? text : ""));
    edit->setFrame((style & WS_BORDER) != 0);
    edit->setReadOnly((style & ES_READONLY) != 0);
    if (style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    // Both alignment bits together match neither case and fall back to left.
    switch (style & (ES_CENTER | ES_RIGHT)) {
    case ES_CENTER: edit->setAlignment(Qt::AlignHCenter); break;
    case ES_RIGHT: edit->setAlignment(Qt::AlignRight); break;
    default: edit->setAlignment(Qt::AlignLeft); break;
    }
    // Without WS_TABSTOP the field still takes focus from a click, but Tab passes it by.
    edit->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return KeepStyle(edit, style);
}

LRESULT EditControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleTextMessage(window, message, wParam, lParam, result))
        return result;
    // This is null if the window has no line edit, so the EM_ cases test it.
    auto* edit = qobject_cast<QLineEdit*>(WindowWidget(window));
    switch (message) {
    case WM_SETFOCUS:
        SendNotification(window, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        SendNotification(window, EN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case EM_LIMITTEXT:
        if (edit)
            edit->setMaxLength(wParam == 0 ? kDefaultLimit : wParam);
        return 0;
    case EM_SETSEL:
        // The long parameter's words are the first and the one-past-last character (-1: end).
        if (edit) {
            const int from = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
            const int to = static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)));
            const int end = to < 0 ? edit->text().size() : to;
            // Qt wants a start and a length: 2 and 5 select three characters, and 0 and -1 select
            // the whole text.
            edit->setSelection(from, end - from);
        }
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}
