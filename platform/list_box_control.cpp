// The LISTBOX class: a column of texts of which the user selects one with the pointer or the
// arrow keys. With LBS_NOTIFY it tells its dialog of every selection the user makes
// (LBN_SELCHANGE) and of double clicks (LBN_DBLCLK); the program's own selections are silent.
#include <QListView>
#include <QStandardItemModel>

#include "platform/dialog.h"
#include "platform/dialog_controls.h"
#include "platform/list_items.h"
#include "platform/widget_window.h"
#include "platform/window.h"

namespace {

// Filled by position: the order must match the fields of ItemMessages, or a message would run
// another one's operation.
constexpr ItemMessages kListBoxMessages = {
    LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT, LB_GETCURSEL,
    LB_SETCURSEL, LB_GETTEXT, LB_GETTEXTLEN, LB_FINDSTRING, LB_FINDSTRINGEXACT, LB_SELECTSTRING,
    LB_GETITEMDATA, LB_SETITEMDATA,
};

// The view and its item model in one object. HandleItemMessage edits items_ directly and reaches
// the selection through the free functions Selection and Select.
class ListBoxWidget : public QListView {
public:
    ListBoxWidget(HWND self, QWidget* parent, bool notify) : QListView(parent), self_(self), notify_(notify)
    {
        // Has to come before the connection below, because setModel creates the selection model
        // whose signal is used.
        setModel(&items_);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setUniformItemSizes(true);
        // Fires for changes by the user and by code alike; silent_ filters out those made through
        // SelectSilently.
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            if (!silent_ && notify_)
                PostNotification(self_, LBN_SELCHANGE);
        });
        connect(this, &QListView::doubleClicked, this, [this] {
            if (notify_)
                PostNotification(self_, LBN_DBLCLK);
        });
    }

    QStandardItemModel items_;

    int Selection() const
    {
        const QModelIndex current = currentIndex();
        // Qt can have a current item that is not selected; that counts as no selection.
        return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
    }

    void SelectSilently(int row)
    {
        // The signal arrives while the selection is being changed, so the flag must cover both
        // branches and drop only after them.
        silent_ = true;
        if (row < 0) {
            // Clears the current index as well as the selection.
            selectionModel()->clear();
        } else {
            const QModelIndex index = items_.index(row, 0);
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
            scrollTo(index);
        }
        silent_ = false;
    }

private:
    HWND self_;
    bool notify_;
    bool silent_ = false;
};

// Null when the window's widget is not a list box, which the callers below check.
ListBoxWidget* ListOf(HWND control)
{
    return dynamic_cast<ListBoxWidget*>(WindowWidget(control));
}

// ItemControl takes plain function pointers, so the list is looked up again from its handle.
int Selection(HWND control)
{
    ListBoxWidget* list = ListOf(control);
    return list ? list->Selection() : -1;
}

void Select(HWND control, int row)
{
    if (ListBoxWidget* list = ListOf(control))
        list->SelectSilently(row);
}

}  // namespace

QWidget* CreateListBoxWidget(HWND self, QWidget* parent, DWORD style, const char*)
{
    auto* list = new ListBoxWidget(self, parent, (style & LBS_NOTIFY) != 0);
    list->setFrameShape((style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    // Without WS_TABSTOP the list takes the focus by click only, not by the Tab key.
    list->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return KeepStyle(list, style);
}

LRESULT ListBoxControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_WANTARROWS | DLGC_WANTCHARS;   // the list moves its selection with them
    ListBoxWidget* list = ListOf(window);
    LRESULT result = 0;
    if (list) {
        // Built anew for each message, with the sort flag read from the control's style.
        const ItemControl items{&list->items_, (ControlStyle(window) & LBS_SORT) != 0, Selection, Select};
        // False means the message is not in the table, and it goes on to the default handling.
        if (HandleItemMessage(window, kListBoxMessages, items, message, wParam, lParam, result))
            return result;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
