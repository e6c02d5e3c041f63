// The script reader: values of setup.inf in their buffer sizes, and its numbered lists.
#include "setup/setup_script.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/kernel.h"
#include "setup/install_state.h"

namespace {

// Reads the script through the profile functions and turns its numbered keys into lists. Each list
// reader counts from 1 and stops at the first missing entry or at its limit, so a gap hides what
// follows: file1, file2, file4 gives two entries. All values come from the file named by
// Install().ScriptPath, which must be set before a read.
constexpr int kMaxFileEntries = 50;
constexpr int kMaxProfileEntries = 499;
constexpr int kMaxProgmanItems = 19;
constexpr int kFileEntrySize = 85;

std::string Upper(std::string text)
{
    // toupper is undefined for most negative values, which a plain char above 0x7F can be.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string ScriptText(const char* section, const char* key, const char* defaultValue, int size)
{
    // The size includes the terminator, so 85 leaves room for 84 characters; longer values are
    // cut.
    std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
    GetPrivateProfileString(section, key, defaultValue, buffer.data(), size,
                            Install().ScriptPath.c_str());
    return buffer.data();
}

int ScriptInt(const char* section, const char* key, int defaultValue)
{
    return GetPrivateProfileInt(section, key, defaultValue, Install().ScriptPath.c_str());
}

std::string NumberedKey(const char* base, int n)
{
    // The longest base used here, description, fits with its number.
    char key[32];
    std::snprintf(key, sizeof key, "%s%d", base, n);
    return key;
}

std::string EntryLabel(const std::string& key, const std::string& value)
{
    return key + "=" + value;
}

std::vector<FileEntry> ReadFileEntries(const char* section)
{
    std::vector<FileEntry> entries;
    for (int n = 1; n <= kMaxFileEntries; ++n) {
        FileEntry entry{NumberedKey("file", n), {}};
        entry.text = ScriptText(section, entry.key.c_str(), "", kFileEntrySize);
        if (entry.text.empty())
            break;
        entries.push_back(std::move(entry));
    }
    return entries;
}

FileHome HomeOf(const std::string& entry)
{
    if (!entry.empty() && entry.front() == '~')
        return FileHome::Windows;
    if (!entry.empty() && entry.front() == '#')
        return FileHome::System;
    return FileHome::Destination;
}

std::string NameOf(const std::string& entry)
{
    // An empty entry counts as Destination, so substr(1) runs only when there is a mark to drop:
    // #a.dll gives a.dll.
    return HomeOf(entry) == FileHome::Destination ? entry : entry.substr(1);
}

std::vector<ProfileEntry> ReadProfileEntries()
{
    std::vector<ProfileEntry> entries;
    for (int n = 1; n <= kMaxProfileEntries; ++n) {
        ProfileEntry entry;
        entry.n = n;
        entry.app = ScriptText("ini", NumberedKey("app", n).c_str(), "", 40);
        entry.var = ScriptText("ini", NumberedKey("var", n).c_str(), "", 40);
        // Only app and var end the list; an entry with an empty value is kept, and a missing file
        // name means WIN.INI.
        if (entry.app.empty() || entry.var.empty())
            break;
        entry.value = ScriptText("ini", NumberedKey("set", n).c_str(), "", 256);
        entry.file = Upper(ScriptText("ini", NumberedKey("file", n).c_str(), "WIN.INI", 120));
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<ProgmanItem> ReadProgmanItems()
{
    std::vector<ProgmanItem> items;
    for (int n = 1; n <= kMaxProgmanItems; ++n) {
        ProgmanItem item;
        item.n = n;
        item.exec = ScriptText("progman", NumberedKey("exec", n).c_str(), "", 128);
        if (item.exec.empty())
            break;
        item.description = ScriptText("progman", NumberedKey("description", n).c_str(), "Program", 128);
        // An empty icon is kept; only an empty exec ends the list.
        item.icon = ScriptText("progman", NumberedKey("icon", n).c_str(), "", 128);
        items.push_back(std::move(item));
    }
    return items;
}
