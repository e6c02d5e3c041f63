// Accelerator tables: registered by resource name, matched against key messages. The menu gets
// WM_INITMENU first, so that a greyed item's key delivers nothing.
#include <vector>

#include "platform/handle_table.h"
#include "platform/input_mapping.h"
#include "platform/resource_names.h"
#include "platform/window.h"
#include "platform/window_menu.h"

// Turns key messages into menu commands. A table is registered under a name, LoadAccelerators
// gives out the registered object itself as the handle, and TranslateAccelerator tries its entries
// in order until one matches. The object holds only a span, so the entry array must outlive its
// use here. The first match ends the search, even when its command is greyed and nothing is
// delivered.
struct AcceleratorObject {
    std::span<const AcceleratorEntry> table;
};

namespace {

ResourceRegistry<AcceleratorObject>& Accelerators()
{
    static ResourceRegistry<AcceleratorObject> registry;
    return registry;
}

bool Held(int virtualKey)
{
    // The high bit of the state means the key is down and makes the signed result negative; the
    // low toggle bit does not affect the test.
    return GetKeyState(virtualKey) < 0;
}

bool Matches(const AcceleratorEntry& entry, const MSG& msg)
{
    if (entry.flags & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
            return false;
        // Modifiers must agree exactly both ways: an entry with FCONTROL alone does not match
        // while Shift is also held.
        return entry.key == msg.wParam && ((entry.flags & FCONTROL) != 0) == Held(VK_CONTROL) &&
               ((entry.flags & FSHIFT) != 0) == Held(VK_SHIFT) &&
               ((entry.flags & FALT) != 0) == Held(VK_MENU);
    }
    if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    // Shift and Control are not compared for character entries; Alt shows in the message kind,
    // WM_SYSCHAR instead of WM_CHAR.
    return entry.key == msg.wParam && ((entry.flags & FALT) != 0) == (msg.message == WM_SYSCHAR);
}

}  // namespace

bool RegisterAcceleratorResource(const char* name, std::span<const AcceleratorEntry> table)
{
    return Accelerators().Add(name, AcceleratorObject{table});
}

HACCEL LoadAccelerators(HINSTANCE, const char* name)
{
    // The registry keeps the object; loading twice gives the same handle, as resources do.
    return const_cast<HACCEL>(Accelerators().Find(name));
}

int TranslateAccelerator(HWND window, HACCEL accelerators, const MSG* msg)
{
    if (!window || !accelerators || !msg || !IsWindow(window))
        return FALSE;
    for (const AcceleratorEntry& entry : accelerators->table) {
        if (!Matches(entry, *msg))
            continue;
        if (HMENU menu = GetMenu(window)) {
            SendMessage(window, WM_INITMENU, MenuHandleNumber(menu), 0);
            // The menu is fetched again because the WM_INITMENU handler may have replaced it. A
            // state of -1 has all bits set and would pass for greyed, so it is excluded first and
            // the command is still sent.
            const int state = CommandState(GetMenu(window), entry.command);
            if (state != -1 && (state & (MF_GRAYED | MF_DISABLED)))
                return TRUE;
        }
        // The WM_INITMENU handler may also have destroyed the window. The 1 in the high word of
        // lParam marks the command as coming from an accelerator.
        if (IsWindow(window))
            SendMessage(window, WM_COMMAND, entry.command, MAKELONG(0, 1));
        return TRUE;
    }
    return FALSE;
}
