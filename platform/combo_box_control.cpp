// The COMBOBOX class: a field with a list that drops down under it. A CBS_DROPDOWNLIST field
// shows the selected item only; CBS_DROPDOWN and CBS_SIMPLE fields can be typed into. It tells
// its dialog of every selection the user makes (CBN_SELCHANGE), of typing (CBN_EDITCHANGE) and
// of focus (CBN_SETFOCUS, CBN_KILLFOCUS); the program's own selections are silent.
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

#include "platform/dialog.h"
#include "platform/dialog_controls.h"
#include "platform/list_items.h"
#include "platform/widget_window.h"
#include "platform/window.h"

namespace {

constexpr ItemMessages kComboBoxMessages = {
    CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_GETCOUNT, CB_GETCURSEL,
    CB_SETCURSEL, CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_FINDSTRING, CB_FINDSTRINGEXACT, CB_SELECTSTRING,
    CB_GETITEMDATA, CB_SETITEMDATA,
};

class ComboBoxWidget : public QComboBox {
public:
    ComboBoxWidget(HWND self, QWidget* parent, bool editable) : QComboBox(parent), self_(self)
    {
        setModel(&items_);
        setEditable(editable);
        setInsertPolicy(QComboBox::NoInsert);
        if (editable)
            connect(lineEdit(), &QLineEdit::textEdited, this,
                    [this] { PostNotification(self_, CBN_EDITCHANGE); });
        connect(this, &QComboBox::activated, this, [this] { PostNotification(self_, CBN_SELCHANGE); });
    }

    QStandardItemModel items_;

private:
    HWND self_;
};

ComboBoxWidget* ComboOf(HWND control)
{
    return dynamic_cast<ComboBoxWidget*>(WindowWidget(control));
}

int Selection(HWND control)
{
    ComboBoxWidget* combo = ComboOf(control);
    return combo ? combo->currentIndex() : -1;
}

void Select(HWND control, int row)
{
    if (ComboBoxWidget* combo = ComboOf(control))
        combo->setCurrentIndex(row);
}

}  // namespace

QWidget* CreateComboBoxWidget(HWND self, QWidget* parent, DWORD style, const char* text)
{
    const DWORD kind = style & 0x3;
    auto* combo = new ComboBoxWidget(self, parent, kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
    if (combo->isEditable())
        combo->setEditText(QString::fromLatin1(text ? text : ""));
    combo->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // A template's height for a combo box includes its dropped-down list; the field is one line.
    combo->setFixedHeight(combo->sizeHint().height());
    return KeepStyle(combo, style);
}

LRESULT ComboBoxControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboBoxWidget* combo = ComboOf(window);
    LRESULT result = 0;
    if (HandleTextMessage(window, message, wParam, lParam, result))
        return result;
    if (combo) {
        const ItemControl items{&combo->items_, (ControlStyle(window) & CBS_SORT) != 0, Selection, Select};
        if (HandleItemMessage(window, kComboBoxMessages, items, message, wParam, lParam, result))
            return result;
        switch (message) {
        case WM_GETDLGCODE:
            // The arrows move the selection; characters go to the field or pick an item.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
            // Typing into a field just reached replaces its text.
            if (QLineEdit* edit = combo->lineEdit())
                edit->selectAll();
            SendNotification(window, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            SendNotification(window, CBN_KILLFOCUS);
            return 0;
        case CB_LIMITTEXT:
            if (QLineEdit* edit = combo->lineEdit())
                edit->setMaxLength(wParam == 0 ? 30000 : wParam);
            return TRUE;
        case CB_SHOWDROPDOWN:
            if (wParam)
                combo->showPopup();
            else
                combo->hidePopup();
            return TRUE;
        default:
            break;
        }
    }
    return DefWindowProc(window, message, wParam, lParam);
}
