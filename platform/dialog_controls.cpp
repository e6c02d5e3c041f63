// What the control classes share: their registration, notifications to the parent, and text.
#include "platform/dialog_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>
#include <cstring>

#include "platform/dialog.h"
#include "platform/widget_window.h"
#include "platform/window.h"

namespace {

// Ties the system's window class names to a window procedure and a Qt widget factory, and gives
// the control procedures their common services. EnsureSystemClasses registers the table.
// HandleTextMessage answers the text messages through ControlText and SetControlText, which pick
// the Qt accessor by the widget's actual type. The style and a label's raw text are kept as
// dynamic properties on the widget, so they live as long as it does. Notifications reach the
// parent as WM_COMMAND, either posted or sent.
struct WidgetClassRow {
    const char* name;
    WNDPROC proc;
    WidgetFactory factory;
};

constexpr WidgetClassRow kClasses[] = {
    {kDialogClassName, DefDlgProc,        CreateDialogWidget},
    {"STATIC",         StaticControlProc, CreateStaticWidget},
    {"EDIT",           EditControlProc,   CreateEditWidget},
    {"BUTTON",         ButtonControlProc, CreateButtonWidget},
    {"LISTBOX",        ListBoxControlProc, CreateListBoxWidget},
    {"COMBOBOX",       ComboBoxControlProc, CreateComboBoxWidget},
    {kSwatchClassName, SwatchControlProc, CreateSwatchWidget},
};

// Packs the control's handle number into the low word and the notification code into the high
// word.
LPARAM NotificationParam(HWND control, UINT code)
{
    return MAKELONG(WindowHandleNumber(control), code);
}

}  // namespace

bool EnsureSystemClasses()
{
    // The initialiser runs on the first call alone, so a failed registration is remembered and not
    // tried again.
    static const bool registered = [] {
        bool all = true;
        // RegisterWidgetClass stands before && so that a failed row does not keep the later rows
        // from being registered.
        for (const WidgetClassRow& row : kClasses)
            all = RegisterWidgetClass(row.name, row.proc, row.factory) && all;
        return all;
    }();
    return registered;
}

// Queues the notification: the parent handles it after the control's current work. Without a
// parent nothing happens.
void PostNotification(HWND control, UINT code)
{
    if (HWND parent = GetParent(control))
        PostMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                    NotificationParam(control, code));
}

// Returns only after the parent has handled the notification, so its handler may already have
// changed the control.
void SendNotification(HWND control, UINT code)
{
    if (HWND parent = GetParent(control))
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                    NotificationParam(control, code));
}

// False leaves the message to the caller, with result untouched.
bool HandleTextMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_SETTEXT: {
        const char* text = MessageText(lParam);
        if (text == nullptr)
            return false;
        DefWindowProc(control, message, wParam, lParam);
        SetControlText(control, QString::fromLatin1(text));
        result = TRUE;
        return true;
    }
    case WM_GETTEXT: {
        char* buffer = MessageText(lParam);
        result = 0;
        if (buffer && wParam > 0) {
            const QByteArray text = ControlText(control).toLatin1();
            // wParam counts the terminator: with wParam 5, "Options" is cut to "Opti" and the
            // result is 4. The test for wParam > 0 keeps the unsigned subtraction from wrapping.
            const int count = std::min<int>(text.size(), wParam - 1);
            std::memcpy(buffer, text.constData(), count);
            buffer[count] = '\0';
            result = count;
        }
        return true;
    }
    case WM_GETTEXTLENGTH:
        result = ControlText(control).toLatin1().size();
        return true;
    default:
        return false;
    }
}

QWidget* KeepStyle(QWidget* widget, DWORD style)
{
    widget->setProperty("qmapStyle", static_cast<qulonglong>(style));
    return widget;
}

// Answers 0 for a control without a widget or without a kept style.
DWORD ControlStyle(HWND control)
{
    const QWidget* widget = WindowWidget(control);
    return widget ? static_cast<DWORD>(widget->property("qmapStyle").toULongLong()) : 0;
}

QString ControlText(HWND control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(WindowWidget(control)))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(WindowWidget(control)))
        return combo->currentText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(WindowWidget(control)))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(WindowWidget(control)))
        return group->title();
    // A label's displayed text has lost its mnemonic marks, so the text is read from the property.
    if (const auto* label = qobject_cast<const QLabel*>(WindowWidget(control)))
        return label->property(kWindowTextProperty).toString();
    return {};
}

void SetControlText(HWND control, const QString& text)
{
    QWidget* widget = WindowWidget(control);
    ShowControlText(widget, text);
    if (qobject_cast<QLineEdit*>(widget))
        SendNotification(control, EN_CHANGE);   // the program's own change notifies too
}

void ShowControlText(QWidget* widget, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text.left(edit->maxLength()));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // An editable field shows the text; a drop-down list selects the item it names.
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setProperty(kWindowTextProperty, text);
        // A single '&' marks a mnemonic and is not shown; "&&" shows one '&'.
        QString shown;
        for (int i = 0; i < text.size(); ++i) {
            // "&Save && Exit" becomes "Save & Exit"; a lone '&' at the end is dropped. With
            // kNoPrefixProperty set, the test stops before ++i and each '&' is kept.
            if (text[i] == '&' && !(label->property(kNoPrefixProperty).toBool()) && ++i >= text.size())
                break;
            shown += text[i];
        }
        label->setText(shown);
    }
}

