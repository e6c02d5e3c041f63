// Menus: built from resource tables or item by item, shown as a Qt menu bar with pop-ups.
// Opening a pop-up sends WM_INITMENU first; choosing an item posts WM_COMMAND.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/frame_widget.h"
#include "platform/handle_table.h"
#include "platform/resource_names.h"
#include "platform/window.h"
#include "platform/window_menu.h"

// Keeps menus as objects in a handle table, each wrapping a QMenu, and translates between Windows
// item flags and Qt actions. Resource tables and the append calls both end in AddItem, which makes
// the Qt action and records the item beside it; later state changes edit the recorded flags and
// copy them to the action. A window is recorded on the menu set as its bar, so an opened pop-up or
// a chosen item climbs the parent links to the root to find whom to tell. Destroying a menu
// destroys its pop-ups too.
struct MenuItem {
    UINT flags = 0;
    // Stays 0 for pop-ups and separators, so it identifies plain items only.
    WORD id = 0;
    HMENU popup = nullptr;
    // Held by Qt, not by the item: a pop-up's action belongs to the pop-up's own QMenu.
    QAction* action = nullptr;
};

struct MenuObject {
    WORD number = 0;
    HMENU parent = nullptr;   // the menu this pop-up hangs in
    HWND owner = nullptr;     // the window of a menu bar
    std::vector<MenuItem> items;
    std::unique_ptr<QMenu> qmenu;
};

namespace {

constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED;

HandleTable<MenuObject>& Menus()
{
    static HandleTable<MenuObject> table;
    return table;
}

ResourceRegistry<MenuTemplate>& MenuResources()
{
    static ResourceRegistry<MenuTemplate> registry;
    return registry;
}

// A handle is the object's own address, so it is checked against the table before it is
// dereferenced.
MenuObject* FindMenu(HMENU menu)
{
    return Menus().Contains(menu) ? menu : nullptr;
}

MenuObject* RootOf(MenuObject* menu)
{
    // The climb stops at a menu whose parent is null or no longer registered.
    while (menu && FindMenu(menu->parent))
        menu = menu->parent;
    return menu;
}

HMENU NewMenu()
{
    auto* menu = new MenuObject;
    menu->number = Menus().Add(menu);
    // Number 0 means the table took no entry, which leaves 0 free to mean "no menu" elsewhere.
    if (menu->number == 0) {
        delete menu;
        return nullptr;
    }
    menu->qmenu = std::make_unique<QMenu>();
    // The raw pointer in the handler stays valid, as the menu owns the QMenu and the connection
    // ends with it.
    QObject::connect(menu->qmenu.get(), &QMenu::aboutToShow, [menu] {
        // Sent, not posted: the program sets the items' states before the pop-up shows.
        MenuObject* root = RootOf(menu);
        if (root && root->owner)
            SendMessage(root->owner, WM_INITMENU, root->number, 0);
    });
    return menu;
}

void ApplyState(const MenuItem& item)
{
    item.action->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
    // Made checkable before the mark is set, since only a checkable action shows one; it stays
    // checkable after the mark is removed.
    if (item.flags & MF_CHECKED)
        item.action->setCheckable(true);
    item.action->setChecked((item.flags & MF_CHECKED) != 0);
}

BOOL AddItem(HMENU menu, UINT flags, WORD id, HMENU popup, const char* text)
{
    MenuObject* m = FindMenu(menu);
    // A pop-up must be registered, differ from the menu itself and have no parent yet, as it has
    // room for a single parent link. The checks come before any change, so a refused call leaves
    // both menus as they were.
    if (!m || ((flags & MF_POPUP) && (!FindMenu(popup) || popup == menu || popup->parent)))
        return FALSE;
    MenuItem item;
    item.flags = flags;
    const QString label = QString::fromLatin1(text ? text : "");
    if (flags & MF_SEPARATOR) {
        item.action = m->qmenu->addSeparator();
    } else if (flags & MF_POPUP) {
        popup->parent = menu;
        item.popup = popup;
        popup->qmenu->setTitle(label);
        item.action = m->qmenu->addMenu(popup->qmenu.get());
    } else {
        item.id = id;
        item.action = m->qmenu->addAction(label);
        // The handler keeps an index rather than a reference, because push_back may move the
        // items. The size before the push is the new item's position, and it stays right as items
        // are only appended. Reading the item at click time also picks up later flag changes.
        const std::size_t index = m->items.size();
        QObject::connect(item.action, &QAction::triggered, [m, index] {
            const MenuItem& chosen = m->items[index];
            // Qt flips a checkable action itself; the program owns the check mark.
            chosen.action->setChecked((chosen.flags & MF_CHECKED) != 0);
            MenuObject* root = RootOf(m);
            if (root && root->owner)
                PostMessage(root->owner, WM_COMMAND, chosen.id, 0);
        });
    }
    if (!(flags & MF_SEPARATOR))
        ApplyState(item);
    m->items.push_back(item);
    return TRUE;
}

bool Build(HMENU menu, MenuTemplate table)
{
    for (std::size_t i = 0; i < table.count; ++i) {
        const MenuItemTemplate& row = table.items[i];
        if (row.flags & MF_POPUP) {
            HMENU popup = NewMenu();
            if (!popup || !Build(popup, row.popup) || !AddItem(menu, row.flags, 0, popup, row.text))
                return false;
        } else if (!AddItem(menu, row.flags, row.id, nullptr, row.text)) {
            return false;
        }
    }
    return true;
}

// The item by command (searched depth first through the pop-ups) or by position.
MenuItem* FindItem(MenuObject* menu, UINT item, UINT flags)
{
    if (!menu)
        return nullptr;
    // Positions cover this menu only and count separators: after Open and a separator, Exit is at
    // position 2.
    if (flags & MF_BYPOSITION)
        return item < menu->items.size() ? &menu->items[item] : nullptr;
    for (MenuItem& candidate : menu->items) {
        // A pop-up is searched, not matched itself. Separators are passed over because their id of
        // 0 would answer a search for command 0. With duplicate ids the first one met wins.
        if (candidate.popup) {
            if (MenuItem* found = FindItem(FindMenu(candidate.popup), item, flags))
                return found;
        } else if (!(candidate.flags & MF_SEPARATOR) && candidate.id == item) {
            return &candidate;
        }
    }
    return nullptr;
}

int ChangeState(HMENU menu, UINT item, UINT flags, UINT affected)
{
    MenuItem* found = FindItem(FindMenu(menu), item, flags);
    if (!found)
        return -1;
    // Only the affected bits are returned and replaced. Graying a checked item through
    // EnableMenuItem returns 0 and leaves MF_CHECKED | MF_GRAYED, and a MF_BYPOSITION in the
    // argument is masked away.
    const int previous = static_cast<int>(found->flags & affected);
    found->flags = (found->flags & ~affected) | (flags & affected);
    ApplyState(*found);
    return previous;
}

void ShowBar(WindowObject& window)
{
    auto* frame = dynamic_cast<FrameWidget*>(window.widget);
    if (!frame)
        return;
    delete window.menuBar;
    window.menuBar = nullptr;
    if (MenuObject* menu = FindMenu(window.menu)) {
        window.menuBar = new QMenuBar(frame);
        window.menuBar->setNativeMenuBar(false);
        // The bar borrows the actions of the menu's QMenu, so deleting the bar leaves the menu's
        // items intact.
        window.menuBar->addActions(menu->qmenu->actions());
        window.menuBar->show();
    }
    frame->LayOut();
    if (window.reportedSize.cx >= 0)
        ClientSizeChanged(window, SizeReport::Send);
}

}  // namespace

bool RegisterMenuResource(const char* name, MenuTemplate menu)
{
    return MenuResources().Add(name, menu);
}

HMENU LoadMenu(HINSTANCE, const char* name)
{
    const MenuTemplate* table = MenuResources().Find(name);
    if (!table)
        return nullptr;
    HMENU menu = NewMenu();
    // The caller gets a complete menu or null, never a partly filled one.
    if (menu && !Build(menu, *table)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

// Bars and pop-ups start out as the same object; SetMenu or a parent menu gives each its role.
HMENU CreateMenu()
{
    return NewMenu();
}

HMENU CreatePopupMenu()
{
    return NewMenu();
}

BOOL AppendMenu(HMENU menu, UINT flags, WORD id, const char* text)
{
    // MF_POPUP is refused here because this overload has no pop-up handle to hang in.
    return (flags & MF_POPUP) ? FALSE : AddItem(menu, flags, id, nullptr, text);
}

BOOL AppendMenu(HMENU menu, UINT flags, HMENU popup, const char* text)
{
    return AddItem(menu, flags | MF_POPUP, 0, popup, text);
}

BOOL DestroyMenu(HMENU menu)
{
    MenuObject* m = FindMenu(menu);
    if (!m)
        return FALSE;
    // The window lets go of the menu first, so that ShowBar removes the bar while the actions it
    // shows still exist.
    if (WindowObject* owner = FindWindowObject(m->owner); owner && owner->menu == menu) {
        owner->menu = nullptr;
        ShowBar(*owner);
    }
    for (MenuItem& item : m->items)
        if (item.popup) {
            item.popup->parent = nullptr;
            DestroyMenu(item.popup);
        }
    Menus().Remove(m->number, m);
    delete m;
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    MenuObject* m = FindMenu(menu);
    // The negative test must precede the cast, which would turn -1 into a huge index. A plain item
    // gives null as well.
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size())
        return nullptr;
    return m->items[static_cast<std::size_t>(position)].popup;
}

int GetMenuItemCount(HMENU menu)
{
    MenuObject* m = FindMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

HMENU GetMenu(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    return w ? FindMenu(w->menu) : nullptr;
}

BOOL SetMenu(HWND window, HMENU menu)
{
    WindowObject* w = FindWindowObject(window);
    if (!w || (menu && !FindMenu(menu)) || !dynamic_cast<FrameWidget*>(w->widget))
        return FALSE;
    // The old menu is released, not destroyed. Clearing its owner before setting the new one lets
    // the same menu be set again without losing its window.
    if (MenuObject* old = FindMenu(w->menu))
        old->owner = nullptr;
    w->menu = menu;
    if (menu)
        menu->owner = window;
    ShowBar(*w);
    return TRUE;
}

void DrawMenuBar(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    if (w && w->menuBar && FindMenu(w->menu)) {
        // The bar holds its own list of actions, so top-level items appended after SetMenu appear
        // only once it is refilled here.
        w->menuBar->clear();
        w->menuBar->addActions(w->menu->qmenu->actions());
    }
}

int EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    return ChangeState(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

int CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    return ChangeState(menu, item, flags, MF_CHECKED);
}

int GetMenuState(HMENU menu, UINT item, UINT flags)
{
    const MenuItem* found = FindItem(FindMenu(menu), item, flags);
    return found ? static_cast<int>(found->flags & (kStateBits | MF_SEPARATOR | MF_POPUP)) : -1;
}

int CommandState(HMENU menu, WORD command)
{
    const MenuItem* found = FindItem(FindMenu(menu), command, MF_BYCOMMAND);
    return found ? static_cast<int>(found->flags & kStateBits) : -1;
}

WORD MenuHandleNumber(HMENU menu)
{
    MenuObject* m = FindMenu(menu);
    return m ? m->number : 0;
}

HMENU MenuFromHandleNumber(WORD number)
{
    return Menus().Find(number);
}

HMENU GetSystemMenu(HWND window, BOOL revert)
{
    WindowObject* w = FindWindowObject(window);
    if (!w)
        return nullptr;
    // Reverting throws the program's changes away; the next call without revert builds a fresh
    // menu.
    if (revert) {
        if (FindMenu(w->systemMenu))
            DestroyMenu(w->systemMenu);
        w->systemMenu = nullptr;
        return nullptr;
    }
    if (!FindMenu(w->systemMenu)) {
        w->systemMenu = NewMenu();
        AddItem(w->systemMenu, MF_STRING, SC_CLOSE, nullptr, "&Close\tAlt+F4");
    }
    return w->systemMenu;
}

bool CloseAllowed(HWND window)
{
    const WindowObject* w = FindWindowObject(window);
    // Closing is allowed when no system menu exists, as the Close item can be grayed only after
    // GetSystemMenu has made one.
    return !w || !FindMenu(w->systemMenu)
        || !(GetMenuState(w->systemMenu, SC_CLOSE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
}

void DetachWindowMenu(WindowObject& window)
{
    if (HMENU system = FindMenu(window.systemMenu)) {
        window.systemMenu = nullptr;
        DestroyMenu(system);
    }
    if (HMENU menu = FindMenu(window.menu)) {
        // Both links are cut before the destruction, so DestroyMenu does not rebuild the bar of a
        // window being detached.
        menu->owner = nullptr;
        window.menu = nullptr;
        DestroyMenu(menu);
    }
}

QAction* CommandAction(HMENU menu, WORD command, QMenu** topPopup)
{
    MenuObject* root = FindMenu(menu);
    if (!root)
        return nullptr;
    // Only items inside pop-ups are found, at any depth. The reported pop-up is the one hanging
    // directly in the root, even when the item sits deeper, and it is left unset when nothing
    // matches.
    for (MenuItem& item : root->items) {
        MenuObject* popup = FindMenu(item.popup);
        if (MenuItem* found = FindItem(popup, command, MF_BYCOMMAND)) {
            *topPopup = popup->qmenu.get();
            return found->action;
        }
    }
    return nullptr;
}
