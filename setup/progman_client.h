// Registration with Program Manager: a DDE conversation that creates the script's group and
// adds its items.
#pragma once

#include <string>

#include "platform/types.h"

// True when the last item was acknowledged.
bool RegisterWithProgramManager(HINSTANCE instance, const std::string& destDir,
                                const std::string& scriptPath);
// 1 when the server acknowledged the command, else 0.
BOOL DdeExecute(HWND client, const std::string& command);
// The window procedure of class DDEClient.
LRESULT CLIENTWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

constexpr const char* kClientClass = "DDEClient";
// How long a command waits for Program Manager's answer before it counts as refused.
constexpr DWORD kAckWaitMs = 3000;
// How long the end of the conversation waits for Program Manager's goodbye.
constexpr DWORD kTerminateWaitMs = 3000;

// The command texts, with an argument in double quotes when it holds a character of the command
// syntax; empty when an argument holds a double quote, which no form can carry.
std::string CreateGroupCommand(const std::string& group, const std::string& groupFile);
std::string AddItemCommand(const std::string& commandLine, const std::string& description,
                           const std::string& iconPath);
