// The Program Manager stand-in: a hidden window of its own task that serves DDE conversations
// on "PROGMAN" and carries out CreateGroup, ShowGroup, AddItem, DeleteItem and DeleteGroup.
#include "platform/program_manager.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include <QWidget>

#include "platform/atoms.h"
#include "platform/dde.h"
#include "platform/desktop_menu.h"
#include "platform/kernel.h"
#include "platform/other_task.h"
#include "platform/progman_command_text.h"
#include "platform/resource_names.h"
#include "platform/widget_window.h"
#include "platform/window.h"

namespace {

// Runs a DDE server in a window procedure. An initiate that fits the service name records the
// client and is acknowledged; an execute from a recorded client is copied out of its memory block,
// parsed into commands and carried out on the menu groups; a terminate ends the conversation. The
// clients and the current group live in one static state that outlasts the window.
// StartProgramManager has to make the window before a client can reach any of this.
constexpr const char* kServiceName = "PROGMAN";
constexpr const char* kClassName = "PROGMAN";
constexpr const char* kTitle = "Program Manager";

struct ServerState {
    // Windows whose initiate was acknowledged and whose conversation has not ended; only these may
    // execute commands.
    std::set<HWND> clients;
    std::string currentGroup;   // where AddItem puts its items: the group last created or shown
};

ServerState& State()
{
    static ServerState state;
    return state;
}

bool NamesService(ATOM atom)
{
    if (atom == 0)
        return true;   // a wildcard initiate reaches every server
    char name[256];
    // A failed name lookup counts as no match, and case makes no difference.
    return GlobalGetAtomName(atom, name, sizeof name) > 0 &&
           CaseFoldedName(name) == CaseFoldedName(kServiceName);
}

bool HasControlCharacters(const std::string& text)
{
    // Without the cast, characters from 0x80 up would be negative where char is signed, and
    // accented letters would count as control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

const std::string& Argument(const ProgmanCommand& command, std::size_t index)
{
    // Static, so that the reference stays valid after the return. An argument left out thus looks
    // the same as an empty one.
    static const std::string none;
    return index < command.arguments.size() ? command.arguments[index] : none;
}

// The item's title when the command gives none: the program's file name without extension.
std::string DefaultTitle(const std::string& commandLine)
{
    // "C:\APPS\EDIT.EXE A.TXT" is cut to "C:\APPS\EDIT.EXE", then "EDIT.EXE", then "EDIT". Without
    // a path, npos + 1 is 0 and the erase removes nothing.
    std::string program = commandLine.substr(0, commandLine.find_first_of(" \t"));
    program.erase(0, program.find_last_of("\\/:") + 1);
    return program.substr(0, program.find('.'));
}

// Commands share the current group through State(), so their order matters: AddItem and DeleteItem
// work on the group an earlier CreateGroup or ShowGroup chose. A command that fails leaves that
// choice as it was, and an unknown name is a failure.
bool CarryOut(const ProgmanCommand& command)
{
    for (const std::string& argument : command.arguments)
        if (HasControlCharacters(argument))
            return false;
    ServerState& state = State();
    const std::string name = CaseFoldedName(command.name.c_str());
    const std::string& first = Argument(command, 0);
    if (name == "CREATEGROUP") {
        if (first.empty() || !CreateMenuGroup(first))
            return false;
        state.currentGroup = first;
        return true;
    }
    if (name == "SHOWGROUP") {
        if (first.empty() || !MenuGroupExists(first))
            return false;
        state.currentGroup = first;
        return true;
    }
    if (name == "DELETEGROUP") {
        if (first.empty() || !DeleteMenuGroup(first))
            return false;
        // Once its group is deleted, AddItem and DeleteItem are refused until another group is
        // created or shown.
        if (CaseFoldedName(state.currentGroup.c_str()) == CaseFoldedName(first.c_str()))
            state.currentGroup.clear();
        return true;
    }
    if (name == "ADDITEM") {
        // Only the group's name is remembered, so its existence is checked again before an item is
        // added.
        if (first.empty() || state.currentGroup.empty() || !MenuGroupExists(state.currentGroup))
            return false;
        const std::string& title = Argument(command, 1);
        return AddMenuItem(state.currentGroup, first, title.empty() ? DefaultTitle(first) : title,
                           Argument(command, 2));
    }
    if (name == "DELETEITEM")
        return !first.empty() && !state.currentGroup.empty() &&
               DeleteMenuItem(state.currentGroup, first);
    return false;
}

// The commands of an execute, carried out in order up to the first that fails.
bool Execute(HGLOBAL block)
{
    const char* text = static_cast<const char*>(GlobalLock(block));
    if (!text)
        return false;
    const DWORD size = GlobalSize(block);
    // The search stays within the block's size, so a text without a closing zero is refused
    // instead of being read past its end.
    const void* end = std::memchr(text, '\0', size);
    // The text is copied so that the block can be unlocked before any command runs.
    const std::string commandText = end ? std::string(text) : std::string();
    GlobalUnlock(block);
    if (!end)
        return false;
    const auto commands = ReadProgmanCommands(commandText);
    bool done = commands.has_value() && !HasControlCharacters(commandText);
    // Nothing is undone on a failure: if the third of four commands fails, the first two stay in
    // effect, the fourth does not run and the client gets a negative answer.
    if (done)
        for (const ProgmanCommand& command : *commands)
            if (!(done = CarryOut(command)))
                break;
    LogProgmanCommand(commandText, done);
    return done;
}

LRESULT ServerProc(HWND self, UINT message, WPARAM wParam, LPARAM lParam)
{
    ServerState& state = State();
    const WORD selfNumber = WindowHandleNumber(self);
    HWND client = WindowFromHandleNumber(wParam);
    switch (message) {
    case WM_DDE_INITIATE:
        if (client && client != self && NamesService(LOWORD(lParam)) && NamesService(HIWORD(lParam))) {
            // Recorded before the answer, because SendMessage runs the client's procedure before
            // it returns.
            state.clients.insert(client);
            SendMessage(client, WM_DDE_ACK, selfNumber,
                        MAKELONG(GlobalAddAtom(kServiceName), GlobalAddAtom(kServiceName)));
        }
        return 0;
    case WM_DDE_EXECUTE: {
        const bool known = client && state.clients.count(client) != 0;
        const bool done = known && Execute(GlobalFromHandleNumber(HIWORD(lParam)));
        // A window without a conversation gets a negative answer and its block is not read. The
        // block's handle number goes back in the high word, so the client can tell which execute
        // was answered.
        if (client)
            PostMessage(client, WM_DDE_ACK, selfNumber,
                        MAKELONG(done ? DDE_FACK : 0, HIWORD(lParam)));
        return 0;
    }
    case WM_DDE_TERMINATE:
        // Only a recorded client gets a terminate back, and only once, so two windows cannot go on
        // answering each other.
        if (state.clients.erase(client) != 0)
            PostMessage(client, WM_DDE_TERMINATE, selfNumber, 0);
        return 0;
    case WM_DESTROY:
        // Posting does not run the clients' code here, so the set cannot change during the loop.
        for (HWND each : state.clients)
            PostMessage(each, WM_DDE_TERMINATE, selfNumber, 0);
        state.clients.clear();
        return 0;
    default:
        return DefWindowProc(self, message, wParam, lParam);
    }
}

// The stand-in has no picture of its own: its window takes part in everything windows do
// (it can be found, shown, disabled) but never appears on the screen.
QWidget* HiddenWidget(HWND, QWidget*, DWORD, const char* text)
{
    auto* widget = new QWidget;
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->setWindowTitle(QString::fromLatin1(text ? text : ""));
    return widget;
}

}  // namespace

bool StartProgramManager()
{
    // A second call keeps the existing window, its conversations and its current group.
    if (FindWindow(kClassName, nullptr))
        return true;
    // Static, so the class is registered at most once per process; a failure is remembered too,
    // and later calls do not try again.
    static const bool registered = RegisterWidgetClass(kClassName, ServerProc, HiddenWidget);
    if (!registered)
        return false;
    HWND window = CreateWindow(kClassName, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               nullptr);
    if (!window)
        return false;
    MarkAsOtherTask(window);
    // The state may still hold a group chosen through an earlier window; a new one starts with
    // none.
    State().currentGroup.clear();
    return true;
}
