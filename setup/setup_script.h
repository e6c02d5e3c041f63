// Reading setup.inf, the script of the disk in hand (InstallState::ScriptPath). Every value is
// read into a buffer of its stated size, so a script can make no text longer than that.
#pragma once

#include <string>
#include <vector>

std::string ScriptText(const char* section, const char* key, const char* defaultValue, int size);
int ScriptInt(const char* section, const char* key, int defaultValue);
// A numbered key: "file" and 3 give "file3".
std::string NumberedKey(const char* base, int n);

// "key=value", as messages name an entry.
std::string EntryLabel(const std::string& key, const std::string& value);

// The file list of a disk: `file`1, `file`2, ... up to the first empty entry, at most 50.
struct FileEntry {
    std::string key;    // "file3"
    std::string text;   // as written, mark included
};
std::vector<FileEntry> ReadFileEntries(const char* section);

// The mark of a file entry: where the file goes.
enum class FileHome { Destination, Windows, System };
FileHome HomeOf(const std::string& entry);
std::string NameOf(const std::string& entry);   // the entry without its mark

// The `ini` entries: up to the first with an empty app or var, at most 499.
struct ProfileEntry {
    int n = 0;
    std::string app, var, value, file;   // file upper-cased
};
std::vector<ProfileEntry> ReadProfileEntries();

// The Program Manager items: up to the first empty exec, at most 19.
struct ProgmanItem {
    int n = 0;
    std::string exec, description, icon;
};
std::vector<ProgmanItem> ReadProgmanItems();
