// Windows: creation and destruction, the tree, the handle numbers, the default procedure,
// SendMessage and the widget lookups shared with the other families.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <QCoreApplication>
#include <QWidget>

#include "platform/border_widget.h"
#include "platform/frame_widget.h"
#include "platform/handle_table.h"
#include "platform/window.h"
#include "platform/window_class.h"
#include "platform/window_cursor.h"
#include "platform/window_menu.h"
#include "platform/window_object.h"
#include "platform/window_surface.h"

namespace {

// Keeps the windows alive and routes messages to them. A handle is the WindowObject pointer
// itself, so the handle table is asked whether it is still live before a caller's handle is
// followed. CreateAnyWindow enters the object in the table, builds its widgets, links it to its
// parent or owner and sends WM_CREATE; DestroyWindow sends the farewell messages, undoes the links
// and frees widgets before objects. SendMessage calls the window's procedure directly, and
// handlers may destroy windows, so a handle is looked up again after one has run.
HandleTable<WindowObject>& Windows()
{
    static HandleTable<WindowObject> table;
    return table;
}

// A window's outer widget and its client both lead to its handle. Entries must go before the
// widgets are deleted, or a new widget at the same address would be taken for the dead window's.
std::unordered_map<const QWidget*, HWND>& WidgetOwners()
{
    static std::unordered_map<const QWidget*, HWND> owners;
    return owners;
}

std::vector<WindowGoneHandler>& GoneHandlers()
{
    static std::vector<WindowGoneHandler> handlers;
    return handlers;
}

// Where CW_USEDEFAULT puts and sizes a top-level window.
constexpr int kDefaultLeft = 40;
constexpr int kDefaultTop = 30;
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

int OrDefault(int value, int fallback)
{
    return value == CW_USEDEFAULT ? fallback : value;
}

QString Latin1(const char* text)
{
    return QString::fromLatin1(text ? text : "");
}

void ForgetWidget(const QWidget* widget)
{
    if (widget)
        WidgetOwners().erase(widget);
}

// Builds the window's widgets: the class factory's, or a surface (inside a frame when top-level).
// A top-level window's owner is kept here, not as a Qt parent: Qt would disable an owned window
// with its owner, and a modal one runs over an owner disabled for the time it runs.
bool BuildWidgets(WindowObject& window, HWND self, const char* text)
{
    WindowObject* parent = FindWindowObject(window.parent);
    const bool child = (window.style & WS_CHILD) != 0;
    // Children live inside the parent's client widget, so their positions count from the client
    // area's corner.
    QWidget* parentWidget = parent && child ? parent->client : nullptr;
    if (window.windowClass->factory) {
        window.widget = window.windowClass->factory(self, parentWidget, window.style, text);
        window.client = window.widget;
    } else if (child && (window.style & WS_BORDER)) {
        auto* frame = new BorderWidget(parentWidget);
        window.widget = frame;
        window.client = CreateSurfaceWidget(self, frame);
        frame->SetClient(window.client);
    } else if (child) {
        window.widget = CreateSurfaceWidget(self, parentWidget);
    } else {
        auto* frame = new FrameWidget(self);
        window.widget = frame;
        window.client = CreateSurfaceWidget(self, frame);
    }
    // A factory may return null; CreateAnyWindow then takes the handle back out of the table.
    if (!window.widget)
        return false;
    // A plain child has a single widget, which serves as both the outer one and the client.
    if (!window.client)
        window.client = window.widget;
    WidgetOwners()[window.widget] = self;
    WidgetOwners()[window.client] = self;
    return true;
}

void PlaceNewWindow(WindowObject& window, int x, int y, int width, int height)
{
    // Each default is replaced separately: a top-level window with CW_USEDEFAULT for x and 100 for
    // y lands at 40, 100. A child falls back to 0 and may be empty, while a top-level window is at
    // least 1 by 1.
    if (window.style & WS_CHILD) {
        window.widget->setGeometry(OrDefault(x, 0), OrDefault(y, 0), std::max(0, OrDefault(width, 0)),
                                   std::max(0, OrDefault(height, 0)));
        return;
    }
    window.widget->setWindowTitle(Latin1(window.text.c_str()));
    window.widget->setGeometry(OrDefault(x, kDefaultLeft), OrDefault(y, kDefaultTop),
                               std::max(1, OrDefault(width, kDefaultWidth)),
                               std::max(1, OrDefault(height, kDefaultHeight)));
    // Qt holds back the resize event of a hidden widget until it is shown, so the frame is laid
    // out by hand.
    if (auto* frame = dynamic_cast<FrameWidget*>(window.widget))
        frame->LayOut();
}

// As a task's windows go when it ends, the windows still open when the application is torn
// down are destroyed first, while Qt and the other families can still let go of them.
void DestroyRemainingWindows()
{
    // Picks windows without a living parent or owner, as DestroyWindow takes children and owned
    // windows along. Those already going are skipped: DestroyWindow refuses them, and the loop
    // would find them forever.
    while (HWND window = Windows().FindIf(
               [](const WindowObject& w) { return !FindWindowObject(w.parent) && !w.destroying; }))
        DestroyWindow(window);
}

void DestroyWindowsAtExit()
{
    static bool registered = false;
    // Without an application object the flag stays false, so the next window created tries again.
    if (!registered && QCoreApplication::instance()) {
        registered = true;
        qAddPostRoutine(DestroyRemainingWindows);
    }
}

// Gives null for an unknown class, a dead parent, no free number, widgets that could not be built,
// or a WM_CREATE that answers -1 or destroys the window.
HWND CreateAnyWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, int controlId,
                     HINSTANCE instance, void* param)
{
    WindowClass* windowClass = FindWindowClass(className);
    if (!windowClass)
        return nullptr;
    DestroyWindowsAtExit();
    // A child must have a living parent. A top-level window may have no owner at all, but not a
    // dead one.
    if ((style & WS_CHILD) && !FindWindowObject(parent))
        return nullptr;
    if (parent && !FindWindowObject(parent))
        return nullptr;

    auto* window = new WindowObject;
    // The object enters the table before its widgets are built, so the handle passed to the
    // factory can already be looked up.
    window->number = Windows().Add(window);
    if (window->number == 0) {
        delete window;
        return nullptr;
    }
    HWND self = window;
    window->windowClass = windowClass;
    window->proc = windowClass->proc;
    window->style = style;
    window->parent = parent;
    window->controlId = (style & WS_CHILD) ? controlId : 0;
    window->instance = instance;
    window->text = windowName ? windowName : "";
    // The extra bytes start as zeros and stop at 256: a class asking for 1000 gets 256.
    window->words.assign(static_cast<std::size_t>(std::min(windowClass->extraBytes, 256)), 0);
    if (!BuildWidgets(*window, self, window->text.c_str())) {
        Windows().Remove(window->number, window);
        delete window;
        return nullptr;
    }
    // Linking waits until the widgets exist, so the failure path above has no parent list to clean
    // up.
    if (style & WS_CHILD)
        FindWindowObject(parent)->children.push_back(self);
    else if (parent)
        FindWindowObject(parent)->owned.push_back(self);
    PlaceNewWindow(*window, x, y, width, height);
    if (!(style & WS_CHILD)) {
        // The caller's menu wins over the class's own.
        if (!menu && !windowClass->menuName.empty())
            menu = LoadMenu(windowClass->instance, windowClass->menuName.c_str());
        if (menu)
            SetMenu(self, menu);
        ApplyClassIcon(*window);
    }
    // Set directly on the widget, so no WM_ENABLE reaches the window ahead of WM_CREATE.
    if (style & WS_DISABLED)
        window->widget->setEnabled(false);
    // Qt would show a child with its parent; a window without WS_VISIBLE stays hidden.
    window->widget->setVisible(false);

    CREATESTRUCT create;
    create.lpCreateParams = param;
    create.hInstance = instance;
    create.hMenu = menu;
    create.hwndParent = parent;
    // Size and position are passed on as the caller gave them, CW_USEDEFAULT included, not as
    // placed.
    create.cx = width;
    create.cy = height;
    create.x = x;
    create.y = y;
    create.style = style;
    create.lpszName = window->text.c_str();
    create.lpszClass = className;
    if (SendMessage(self, WM_CREATE, 0, static_cast<const void*>(&create)) == -1) {
        DestroyWindow(self);
        return nullptr;
    }
    // A WM_CREATE handler may have destroyed the window, and its object is then freed.
    if (!FindWindowObject(self))
        return nullptr;
    // Child windows learn their size at creation; top-level ones when first shown.
    if (style & WS_CHILD)
        ClientSizeChanged(*window, SizeReport::Send);
    if (style & WS_VISIBLE)
        ShowWindow(self, SW_SHOW);
    return self;
}

}  // namespace

WindowObject* FindWindowObject(HWND window)
{
    return Windows().Contains(window) ? window : nullptr;
}

// Lists the window first and parents ahead of their children, which DestroyWindow relies on in
// both directions. Owned windows are left out.
std::vector<HWND> WindowTree(HWND window)
{
    std::vector<HWND> tree;
    if (!FindWindowObject(window))
        return tree;
    tree.push_back(window);
    // The list grows while it is walked, so it is indexed: push_back could invalidate an iterator.
    for (std::size_t next = 0; next < tree.size(); ++next)
        for (HWND child : tree[next]->children)
            tree.push_back(child);
    return tree;
}

bool IsSelfOrDescendant(HWND window, HWND ancestor)
{
    for (WindowObject* w = FindWindowObject(window); w; w = FindWindowObject(w->parent)) {
        if (w == ancestor)
            return true;
        // Above a top-level window comes its owner, which does not count as an ancestor.
        if (!(w->style & WS_CHILD))
            return false;
    }
    return false;
}

HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    return CreateAnyWindow(className, windowName, style, x, y, width, height, parent, menu, 0,
                           instance, param);
}

// The number in the menu's place is the control id, kept for WS_CHILD windows and stored as 0 for
// others.
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, int controlId, HINSTANCE instance, void* param)
{
    return CreateAnyWindow(className, windowName, style, x, y, width, height, parent, nullptr,
                           controlId, instance, param);
}

BOOL DestroyWindow(HWND window)
{
    WindowObject* target = FindWindowObject(window);
    // A WM_DESTROY handler that calls DestroyWindow on the same window gets FALSE instead of
    // starting over.
    if (!target || target->destroying)
        return FALSE;
    // Owned windows go first, as they do when their owner goes.
    for (HWND w : WindowTree(window))
        while (!w->owned.empty())
            DestroyWindow(w->owned.back());
    // Taken afresh, since handlers run while the owned windows went may have changed the children.
    const std::vector<HWND> tree = WindowTree(window);
    // A top-level window that goes with the keyboard hands it to its owner, if that takes input.
    HWND focus = GetFocus();
    // Chosen now, while the focus can still be compared with the tree; the cleanup below makes the
    // windows forget it.
    HWND heir = !(target->style & WS_CHILD) && focus && std::ranges::find(tree, focus) != tree.end()
        ? FindWindowObject(target->parent) : nullptr;
    // The whole tree is marked before the first message, so handlers cannot destroy part of it
    // separately and TopLevelWindows no longer lists it.
    for (HWND w : tree)
        w->destroying = true;
    target->widget->hide();
    // WM_DESTROY goes to the window before its children; the last rites go children first.
    for (HWND w : tree)
        SendMessage(w, WM_DESTROY, 0, 0);
    // Walking backwards reaches children first: for A, its child B and B's child C, the order is
    // C, B, A.
    for (auto w = tree.rbegin(); w != tree.rend(); ++w) {
        SendMessage(*w, WM_NCDESTROY, 0, 0);
        // The object is still in the table here, so a handler can look the handle up.
        for (WindowGoneHandler handler : GoneHandlers())
            handler(*w);
        RemoveQueuedMessages(*w);
        KillWindowTimers(*w);
        ForgetPaint(*w);
        ForgetWindowFocus(*w);
        ForgetCursorWindow(*w);
        DetachWindowMenu(**w);
        ForgetWidget((*w)->widget);
        ForgetWidget((*w)->client);
        if (auto* frame = dynamic_cast<FrameWidget*>((*w)->widget))
            frame->Forget();
        ForgetSurfaceWidget(**w);
    }
    // Only the root needs unlinking, as the other windows' parents go with them.
    if (WindowObject* parent = FindWindowObject(target->parent)) {
        std::erase(parent->children, window);
        std::erase(parent->owned, window);
    }
    // Qt deletes the child widgets along with the root's, so they are not deleted one by one.
    delete target->widget;
    // Objects outlive the widgets, so a lookup made while Qt tears those down still finds them.
    for (HWND w : tree) {
        Windows().Remove(w->number, w);
        delete w;
    }
    // Both checks look the handle up again, which covers an owner destroyed by one of the
    // handlers.
    if (heir && IsWindowEnabled(heir) && IsWindowVisible(heir)) {
        heir->widget->window()->activateWindow();
        SetFocus(heir);
    }
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    return FindWindowObject(window) ? TRUE : FALSE;
}

HWND GetParent(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    // For a top-level window this is its owner, as both kinds of link share one field.
    return w ? FindWindowObject(w->parent) : nullptr;
}

int GetDlgCtrlID(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    return w ? w->controlId : 0;
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> windows;
    // The result is a copy, so windows may come and go while a caller walks it.
    for (WindowObject* w : Windows().All())
        if (!(w->style & WS_CHILD) && !w->destroying)
            windows.push_back(w);
    return windows;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The broadcast value stands for no window, so it is tested before the lookup. A window
    // destroyed partway through is skipped, as each send looks its handle up anew.
    if (window == HWND_BROADCAST) {
        for (HWND each : TopLevelWindows())
            SendMessage(each, message, wParam, lParam);
        return 0;
    }
    WindowObject* w = FindWindowObject(window);
    if (!w || !w->proc)
        return 0;
    if (message == WM_PAINT) {
        // The hold must last until the procedure has returned, when its destructor ends it.
        const PaintCursorHold hold;
        return w->proc(window, message, wParam, lParam);
    }
    return w->proc(window, message, wParam, lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowObject* w = FindWindowObject(window);
    if (!w)
        return 0;
    switch (message) {
    case WM_SETTEXT: {
        // A long parameter that is no live text pointer (a posted WM_SETTEXT) changes nothing.
        const char* text = MessageText(lParam);
        if (!text)
            return FALSE;
        w->text = text;
        if (!(w->style & WS_CHILD))
            w->widget->setWindowTitle(Latin1(w->text.c_str()));
        return TRUE;
    }
    case WM_GETTEXT: {
        char* buffer = MessageText(lParam);
        // A size of 0 leaves no room even for the terminator, and subtracting 1 from it below
        // would wrap round.
        if (!buffer || wParam == 0)
            return 0;
        // The size includes the terminator: "Hello" with a size of 3 copies "He" and returns 2.
        const std::size_t count = std::min<std::size_t>(w->text.size(), wParam - 1u);
        std::memcpy(buffer, w->text.data(), count);
        buffer[count] = '\0';
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        // The object behind w is gone after this call.
        DestroyWindow(window);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return EraseWithClassBrush(*w) ? 1 : 0;
    default:
        return 0;
    }
}

BOOL SetWindowText(HWND window, const char* text)
{
    if (!FindWindowObject(window))
        return FALSE;
    // Sent as a message so that the window's procedure can handle the text itself; null is passed
    // as an empty text.
    return SendMessage(window, WM_SETTEXT, 0, static_cast<const void*>(text ? text : "")) ? TRUE
                                                                                          : FALSE;
}

int GetWindowText(HWND window, char* buffer, int bufferSize)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    // Emptied first, so the caller has a valid string even when the window is dead or its
    // procedure ignores the message.
    buffer[0] = '\0';
    if (!FindWindowObject(window))
        return 0;
    return SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(std::min(bufferSize, 0xFFFF)),
                       static_cast<const void*>(buffer));
}

int GetWindowTextLength(HWND window)
{
    return SendMessage(window, WM_GETTEXTLENGTH, 0, 0);
}

void AddWindowGoneHandler(WindowGoneHandler handler)
{
    // A handler added twice still runs once per window.
    if (handler && std::find(GoneHandlers().begin(), GoneHandlers().end(), handler) ==
                       GoneHandlers().end())
        GoneHandlers().push_back(handler);
}

QWidget* WindowWidget(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    return w ? w->widget : nullptr;
}

HWND WindowFromWidget(const QWidget* widget)
{
    // Just a window's outer widget and client are known here; a widget nested inside them gives
    // null, as parents are not searched.
    const auto found = WidgetOwners().find(widget);
    return found == WidgetOwners().end() ? nullptr : found->second;
}

WORD WindowHandleNumber(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    return w ? w->number : 0;
}

HWND WindowFromHandleNumber(WORD number)
{
    return Windows().Find(number);
}

void SetWindowExtra(HWND window, void* extra)
{
    if (WindowObject* w = FindWindowObject(window))
        w->extra = extra;
}

void* WindowExtra(HWND window)
{
    WindowObject* w = FindWindowObject(window);
    return w ? w->extra : nullptr;
}

const std::vector<HWND>& ChildWindows(HWND window)
{
    // Gives the reference something lasting to point at when the handle is dead.
    static const std::vector<HWND> none;
    WindowObject* w = FindWindowObject(window);
    // This is the live list, which changes as children are created or destroyed, so a loop that
    // may do either needs its own copy.
    return w ? w->children : none;
}
