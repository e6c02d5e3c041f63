// The BUTTON class: push and default push buttons, check boxes (two- and three-state), radio
// buttons and group boxes. Only the auto styles change their own check when clicked; the others
// change only when the program sets them.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/dialog.h"
#include "platform/dialog_controls.h"
#include "platform/dialog_manager.h"
#include "platform/widget_window.h"
#include "platform/window.h"

namespace {

// The type is a number held in the masked bits, not a set of flags, so callers compare the result
// whole instead of testing single bits.
DWORD ButtonType(DWORD style)
{
    return style & BS_TYPEMASK;
}

template <class Base>
class Button : public Base {
public:
    Button(HWND self, QWidget* parent) : Base(parent), self_(self)
    {
        // Qt emits clicked after nextCheckState, so the check has already changed when the
        // notification is posted. Setting a check from code emits no clicked, so BM_SETCHECK stays
        // silent.
        QObject::connect(this, &QAbstractButton::clicked, this,
                         [this] { PostNotification(self_, BN_CLICKED); });
    }

protected:
    // Qt calls this on a click in place of its own toggling, which leaves the non-auto styles as
    // they were.
    void nextCheckState() override { ApplyAutoCheck(self_); }

private:
    HWND self_;
};

Qt::CheckState ToQt(UINT check)
{
    return check == BST_CHECKED ? Qt::Checked : check == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked;
}

UINT FromQt(Qt::CheckState state)
{
    return state == Qt::Checked ? BST_CHECKED : state == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
}

UINT GetCheck(HWND button)
{
    QWidget* widget = WindowWidget(button);
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return FromQt(box->checkState());
    if (auto* radio = qobject_cast<QRadioButton*>(widget))
        return radio->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    // Push buttons and group boxes have no check and answer unchecked.
    return BST_UNCHECKED;
}

void SetCheck(HWND button, UINT check)
{
    QWidget* widget = WindowWidget(button);
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        const DWORD type = ButtonType(ControlStyle(button));
        const bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
        // A two-state box takes indeterminate as checked. Handing Qt the partial state would also
        // switch the box to three states.
        box->setCheckState(ToQt(!threeState && check == BST_INDETERMINATE ? BST_CHECKED : check));
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        // A radio button has no third state, so indeterminate checks it too.
        radio->setChecked(check != BST_UNCHECKED);
    }
}

UINT DialogCode(DWORD style)
{
    switch (ButtonType(style)) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    // A group box answers as static text, since it is a frame that takes no focus and cannot be
    // pressed.
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

}  // namespace

// Runs on a click through nextCheckState and can also be called from outside. It reads the type
// from the control's current style, and types without an auto style fall through unchanged.
void ApplyAutoCheck(HWND button)
{
    const DWORD type = ButtonType(ControlStyle(button));
    switch (type) {
    case BS_AUTOCHECKBOX:
        SetCheck(button, GetCheck(button) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // The check values run in a cycle: unchecked 0 to checked 1, to indeterminate 2, then (2 +
        // 1) % 3 = 0 again.
        SetCheck(button, (GetCheck(button) + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        // The other auto radio buttons of its group lose their check.
        for (HWND other : DialogGroupOf(button))
            if (other != button && ButtonType(ControlStyle(other)) == BS_AUTORADIOBUTTON)
                SetCheck(other, BST_UNCHECKED);
        // Set even when it was checked before, so that clicking a checked radio button never
        // clears it.
        SetCheck(button, BST_CHECKED);
        break;
    default:
        break;
    }
}

QWidget* CreateButtonWidget(HWND self, QWidget* parent, DWORD style, const char* text)
{
    const QString label = QString::fromLatin1(text ? text : "");
    QWidget* widget = nullptr;
    switch (ButtonType(style)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto* box = new Button<QCheckBox>(self, parent);
        box->setTristate(ButtonType(style) == BS_3STATE || ButtonType(style) == BS_AUTO3STATE);
        box->setText(label);
        widget = box;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* radio = new Button<QRadioButton>(self, parent);
        radio->setAutoExclusive(false);   // groups follow WS_GROUP, not the Qt parent
        radio->setText(label);
        widget = radio;
        break;
    }
    case BS_GROUPBOX: {
        auto* group = new QGroupBox(label, parent);
        group->setFocusPolicy(Qt::NoFocus);
        // Returns before the focus policy below, so a group box stays out of the tab order even
        // with WS_TABSTOP.
        return KeepStyle(group, style);
    }
    default: {
        auto* push = new Button<QPushButton>(self, parent);
        // Qt would otherwise let a focused button in a dialog become the default by itself; here
        // the default follows the style and BM_SETSTYLE only.
        push->setAutoDefault(false);
        push->setDefault(ButtonType(style) == BS_DEFPUSHBUTTON);
        push->setText(label);
        widget = push;
        break;
    }
    }
    // Without WS_TABSTOP the button still takes focus from a click, but Tab passes it by.
    widget->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return KeepStyle(widget, style);
}

LRESULT ButtonControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleTextMessage(window, message, wParam, lParam, result))
        return result;
    switch (message) {
    case BM_GETCHECK:
        return GetCheck(window);
    case BM_SETCHECK:
        SetCheck(window, wParam);
        return 0;
    case WM_GETDLGCODE:
        return DialogCode(ControlStyle(window));
    case BM_SETSTYLE:
        if (auto* push = qobject_cast<QPushButton*>(WindowWidget(window))) {
            push->setDefault(ButtonType(wParam) == BS_DEFPUSHBUTTON);
            // Only the type bits are replaced; the other style bits stay. The new style must be
            // kept as well as shown, because WM_GETDLGCODE answers from ControlStyle and not from
            // the Qt button.
            KeepStyle(push, (ControlStyle(window) & ~BS_TYPEMASK) | ButtonType(wParam));
        }
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}
