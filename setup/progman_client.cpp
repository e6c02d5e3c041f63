// The DDE client of the installer and the Program Manager step.
#include "setup/progman_client.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/dde.h"
#include "platform/kernel.h"
#include "platform/window.h"
#include "setup/install_flow.h"
#include "setup/install_state.h"
#include "setup/safe_paths.h"
#include "setup/setup_script.h"
#include "setup/setup_texts.h"

namespace {

// RegisterWithProgramManager creates a client window whose WM_CREATE opens a DDE conversation,
// then sends it one command for the group and one for each item. DdeExecute packs a command into
// global memory and sends it to the client, which posts it to the server and waits in AwaitAck.
// The server's handle sits in the client's window word, where 0 means no conversation; the message
// handlers and the wait loop all go by it. Destroying the client ends the conversation.
constexpr int kServerWord = 0;
constexpr UINT kAckTimer = 1;
constexpr std::size_t kCommandLineSize = 128;

HWND Server(HWND client) { return WindowFromHandleNumber(GetWindowWord(client, kServerWord)); }

// Commas, parentheses and brackets are command syntax, so a text holding one is put in quotes:
// Tools, etc becomes "Tools, etc". A text with a quote of its own cannot be written this way and
// gives no value.
std::optional<std::string> Argument(const std::string& text)
{
    if (text.find('"') != std::string::npos)
        return std::nullopt;
    if (text.find_first_of(",()[]") != std::string::npos)
        return "\"" + text + "\"";
    return text;
}

// Sent, not posted: a server answers with WM_DDE_ACK during the broadcast, so the caller can test
// Server() as soon as this returns.
void Initiate(HWND client, LPARAM atoms)
{
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, WindowHandleNumber(client), atoms);
}

// Waits for the server's answer to an execute, for at most kAckWaitMs.
BOOL AwaitAck(HWND client)
{
    SetTimer(client, kAckTimer, static_cast<UINT>(kAckWaitMs));
    BOOL result = 0;
    MSG msg;
    // The filter takes only the client's messages from WM_TIMER to WM_DDE_ACK. WM_DDE_TERMINATE
    // lies between them, so a server that quits during the wait is still noticed: dispatching the
    // message clears the window word, and the test below ends the loop.
    while (GetMessage(&msg, client, WM_TIMER, WM_DDE_ACK) > 0) {
        const HWND server = Server(client);
        if (msg.message == WM_DDE_ACK && server && msg.wParam == WindowHandleNumber(server)) {
            // The low word carries the status, where DDE_FACK marks a command carried out. A
            // timeout leaves the result at 0.
            result = (LOWORD(static_cast<DWORD>(msg.lParam)) & DDE_FACK) != 0;
            break;
        }
        if (msg.message == WM_TIMER && msg.wParam == kAckTimer)
            break;
        DispatchMessage(&msg);
        if (!Server(client))
            break;   // the server ended the conversation
    }
    KillTimer(client, kAckTimer);
    return result;
}

void AwaitTerminate(HWND client)
{
    const DWORD start = GetTickCount();
    MSG msg;
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps to 0. A
    // server that stays silent costs kTerminateWaitMs and no more.
    while (GetTickCount() - start < kTerminateWaitMs)
        if (PeekMessage(&msg, client, WM_DDE_TERMINATE, WM_DDE_TERMINATE, PM_REMOVE))
            return;
}

}  // namespace

// An empty result means that an argument could not be written. Tools and TOOLS.GRP give
// [CreateGroup(Tools,TOOLS.GRP)].
std::string CreateGroupCommand(const std::string& group, const std::string& groupFile)
{
    const auto name = Argument(group), file = Argument(groupFile);
    if (!name || !file)
        return {};
    return groupFile.empty() ? "[CreateGroup(" + *name + ")]"
                             : "[CreateGroup(" + *name + "," + *file + ")]";
}

// An empty icon path still keeps its place between the commas, as the arguments are told apart by
// position. An empty result means the same as in CreateGroupCommand.
std::string AddItemCommand(const std::string& commandLine, const std::string& description,
                           const std::string& iconPath)
{
    const auto line = Argument(commandLine), title = Argument(description), icon = Argument(iconPath);
    if (!line || !title || !icon)
        return {};
    return "[AddItem(" + *line + "," + *title + "," + *icon + ",0)]";
}

BOOL DdeExecute(HWND client, const std::string& command)
{
    HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, static_cast<DWORD>(command.size() + 1));
    if (!block)
        return 0;
    char* text = static_cast<char*>(GlobalLock(block));
    if (!text) {
        GlobalFree(block);
        return 0;
    }
    std::memcpy(text, command.c_str(), command.size() + 1);
    GlobalUnlock(block);
    // The block stays this function's own: SendMessage returns only when the client's wait is
    // over, and the block is freed after that.
    const BOOL result = SendMessage(client, WM_DDE_EXECUTE, 0, MAKELONG(0, GlobalHandleNumber(block)));
    GlobalFree(block);
    return result;
}

LRESULT CLIENTWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WORD self = WindowHandleNumber(window);
    switch (message) {
    case WM_CREATE: {
        const auto* create = static_cast<const CREATESTRUCT*>(MessagePointer(lParam));
        const auto atoms = create ? static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(create->lpCreateParams)) : 0;
        Initiate(window, atoms);
        // Nobody answered, so the application name in the low atom is also tried as a program to
        // start, followed by one more initiate. If that fails too, the window exists without a
        // server and each execute returns 0.
        if (!Server(window)) {
            char name[256] = {};
            if (GlobalGetAtomName(LOWORD(static_cast<DWORD>(atoms)), name, sizeof name) > 0) {
                WinExec(name, SW_RESTORE);
                Initiate(window, atoms);
            }
        }
        return 0;
    }
    case WM_DDE_ACK:
        // What an acknowledgement means depends on the window word. With no server yet, the sender
        // becomes the server; a different sender is a second one answering the broadcast, and is
        // told to terminate.
        if (!Server(window)) {
            // The answer to the initiate: its atoms are the client's to delete.
            SetWindowWord(window, kServerWord, wParam);
            GlobalDeleteAtom(LOWORD(static_cast<DWORD>(lParam)));
            GlobalDeleteAtom(HIWORD(static_cast<DWORD>(lParam)));
        } else if (wParam != GetWindowWord(window, kServerWord)) {
            GlobalDeleteAtom(LOWORD(static_cast<DWORD>(lParam)));
            GlobalDeleteAtom(HIWORD(static_cast<DWORD>(lParam)));
            PostMessage(WindowFromHandleNumber(wParam), WM_DDE_TERMINATE, self, 0);
        }
        // A late answer of the server to a command whose wait ended is dropped.
        return 0;
    case WM_DDE_EXECUTE: {
        HWND server = Server(window);
        if (!server)
            return 0;
        PostMessage(server, WM_DDE_EXECUTE, self, lParam);
        return AwaitAck(window);
    }
    case WM_DDE_TERMINATE:
        // The end is confirmed only to the current server, and clearing the word makes later
        // executes return 0 at once.
        if (HWND server = Server(window); server && wParam == WindowHandleNumber(server)) {
            PostMessage(server, WM_DDE_TERMINATE, self, 0);
            SetWindowWord(window, kServerWord, 0);
        }
        return 0;
    case WM_DDE_DATA:
        if (wParam != GetWindowWord(window, kServerWord)) {
            GlobalFree(GlobalFromHandleNumber(LOWORD(static_cast<DWORD>(lParam))));
            GlobalDeleteAtom(HIWORD(static_cast<DWORD>(lParam)));
        }
        return 0;
    case WM_DESTROY:
        // If the server ended the conversation first, the word is already 0 and there is nothing
        // to send or wait for.
        if (HWND server = Server(window)) {
            PostMessage(server, WM_DDE_TERMINATE, self, 0);
            SetWindowWord(window, kServerWord, 0);
            AwaitTerminate(window);
        }
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

bool RegisterWithProgramManager(HINSTANCE instance, const std::string& destDir,
                                const std::string& scriptPath)
{
    const ATOM application = GlobalAddAtom("PROGMAN");
    const ATOM topic = GlobalAddAtom("PROGMAN");
    HWND client = CreateWindow(kClientClass, "", 0, 0, 0, 0, 0, nullptr, nullptr, instance,
                               reinterpret_cast<void*>(static_cast<std::uintptr_t>(
                                   static_cast<DWORD>(MAKELONG(application, topic)))));
    // CreateWindow has run WM_CREATE by now, so the initiate no longer needs the atoms. The same
    // name was added twice, which counts two uses and takes two deletions.
    GlobalDeleteAtom(application);
    GlobalDeleteAtom(topic);
    if (!client)
        return false;
    HWND programManager = FindWindow("PROGMAN", nullptr);
    if (programManager) {
        ShowWindow(programManager, SW_RESTORE);
        // Keeps the user out of the Program Manager while commands run. Every path from here must
        // reach the EnableWindow at the end, which is why the loop leaves by break or continue and
        // not by return.
        EnableWindow(programManager, FALSE);
    }
    const std::string previous = Install().ScriptPath;
    // The script readers take their file from ScriptPath, so it is switched for these reads and
    // then put back.
    Install().ScriptPath = scriptPath;
    const std::string group = ScriptText("progman", "group", "Windows Applications", 128);
    const std::string groupFile = ScriptText("progman", "groupfile", "windowsa.grp", 128);
    const std::vector<ProgmanItem> items = ReadProgmanItems();
    Install().ScriptPath = previous;

    const std::string createGroup = CreateGroupCommand(group, groupFile);
    if (createGroup.empty())
        RefuseEntry(kCommandRefused, EntryLabel("group", group));
    else
        DdeExecute(client, createGroup);
    bool acknowledged = true;
    for (const ProgmanItem& item : items) {
        // The first command that is not acknowledged stops the rest, whereas a refused item is
        // only skipped. The group's own result is not looked at.
        if (!acknowledged)
            break;
        // The names are checked as the buffers cut them, since a cut can make a new name.
        const std::string commandLine = Bounded(destDir + item.exec, kCommandLineSize);
        const std::string iconPath = item.icon.empty() ? "" : Bounded(destDir + item.icon, kCommandLineSize);
        const std::string program = commandLine.substr(std::min(destDir.size(), commandLine.size()));
        if (!IsContainedName(program.substr(0, program.find_first_of(" \t")))) {
            RefuseEntry(kEntryRefused, EntryLabel(NumberedKey("exec", item.n), item.exec));
            continue;
        }
        if (!iconPath.empty() && !IsContainedName(iconPath.substr(std::min(destDir.size(), iconPath.size())))) {
            RefuseEntry(kEntryRefused, EntryLabel(NumberedKey("icon", item.n), item.icon));
            continue;
        }
        const std::string command = AddItemCommand(commandLine, item.description, iconPath);
        if (command.empty() || HasControlCharacters(command)) {
            RefuseEntry(kCommandRefused, EntryLabel(NumberedKey("exec", item.n), item.exec));
            continue;
        }
        acknowledged = DdeExecute(client, command) != 0;
    }
    // Ends the conversation before the Program Manager is enabled again; it may have closed
    // meanwhile, hence the IsWindow test.
    DestroyWindow(client);
    if (programManager && IsWindow(programManager))
        EnableWindow(programManager, TRUE);
    return acknowledged;
}
