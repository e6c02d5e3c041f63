// Writing the script's `ini` entries into WIN.INI and private profile files.
#pragma once

#include <string>

void WriteProfileEntries(const std::string& scriptPath);
