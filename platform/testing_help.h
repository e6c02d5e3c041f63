// Test harness, help family: what the help window shows.
#pragma once

#include <string>

// Whether the help window is open, and its text (plain, without markup); empty when closed.
bool HelpWindowShown();
std::string HelpWindowText();
