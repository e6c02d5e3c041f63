// The script's profile entries, written unchanged. An entry whose file lies outside the
// installation's folders, or whose text holds a line break, is refused with a message naming it;
// the others are written all the same.
#include "setup/profile_entries.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/kernel.h"
#include "setup/install_flow.h"
#include "setup/install_state.h"
#include "setup/safe_paths.h"
#include "setup/setup_script.h"
#include "setup/setup_texts.h"

namespace {

// A bare name is a file of the Windows directory, as the profile calls take it.
std::string ProfilePath(const std::string& file)
{
    if (file.find_first_of("\\/:") == std::string::npos)
        return WindowsDirectoryPath() + "/" + file;
    return file;
}

bool TextsAreClean(const ProfileEntry& entry)
{
    const std::pair<const char*, const std::string*> texts[] = {
        {"app", &entry.app}, {"var", &entry.var}, {"set", &entry.value}};
    for (const auto& [key, text] : texts)
        if (HasControlCharacters(*text)) {
            RefuseEntry(kValueRefused, EntryLabel(NumberedKey(key, entry.n), *text));
            return false;
        }
    return true;
}

}  // namespace

void WriteProfileEntries(const std::string& scriptPath)
{
    const std::string previous = Install().ScriptPath;
    Install().ScriptPath = scriptPath;
    const std::vector<ProfileEntry> entries = ReadProfileEntries();
    Install().ScriptPath = previous;
    for (const ProfileEntry& entry : entries) {
        if (!TextsAreClean(entry))
            continue;
        if (entry.file == "WIN.INI") {
            WriteProfileString(entry.app.c_str(), entry.var.c_str(), entry.value.c_str());
            continue;
        }
        if (!IsInInstallFolders(ProfilePath(entry.file), Install().DestDir)) {
            RefuseEntry(kEntryRefused, EntryLabel(NumberedKey("file", entry.n), entry.file));
            continue;
        }
        WritePrivateProfileString(entry.app.c_str(), entry.var.c_str(), entry.value.c_str(),
                                  entry.file.c_str());
    }
}
