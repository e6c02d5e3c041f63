// The Program Manager stand-in's groups and items as freedesktop menu files and desktop entries.
#include "platform/desktop_menu.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <QString>

#include "platform/dos_paths.h"
#include "platform/file_replace.h"
#include "platform/kernel.h"

namespace {

// Bounds the file names, which join up to three slugs: an item's name has at most 180 slug
// characters plus 18 fixed ones, within the 255 bytes that common Linux file systems allow.
constexpr std::size_t kLongestSlug = 60;

// Bytes from 0x80 up become two bytes each, so a text must pass through here exactly once; a
// second pass would garble its accented letters.
std::string Utf8(const std::string& latin1)
{
    return QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())).toStdString();
}

// The name in lower-case letters, digits and single dashes, for file names.
std::string Slug(std::string_view name, const char* fallback)
{
    std::string slug;
    for (char c : name) {
        // Anything but an ASCII letter or digit counts as a separator, and a run of separators
        // gives one dash: "Main & Tools 2" becomes "main-tools-2". Different names can share a
        // slug ("A+B" and "A B" both give "a-b") and then share their files too.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (letter)
            slug += c;
        else if (c >= 'A' && c <= 'Z')
            slug += static_cast<char>(c - 'A' + 'a');
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
        if (slug.size() >= kLongestSlug)
            break;
    }
    // Removes the dash left by a trailing separator or by the cut at the length limit. A name
    // without a usable character ends up empty and takes the fallback.
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug.empty() ? fallback : slug;
}

std::string MenuFile(const std::string& group)
{
    return UserConfigFolder() + "/menus/applications-merged/progman-" + Slug(group, "group") + ".menu";
}

std::string DirectoryFile(const std::string& group)
{
    return UserDataFolder() + "/desktop-directories/progman-" + Slug(group, "group") + ".directory";
}

std::string ItemFolder() { return UserDataFolder() + "/applications"; }

// A slug holds no underscore, so the underscores mark where each name ends: the prefix for group
// "main" does not match the files of group "main-tools".
std::string ItemPrefix(const std::string& group, const std::string& title)
{
    return "progman-" + Slug(group, "group") + "_" + Slug(title, "item") + "_";
}

// Links items to their group: the group's menu file includes this category and each item's entry
// carries it, so both sides must build it here.
std::string Category(const std::string& group) { return "X-Progman-" + Slug(group, "group"); }

bool WriteWholeFile(const std::string& path, const std::string& contents)
{
    if (!CreateFolders(std::filesystem::path(path).parent_path().string()))
        return false;
    const HFILE file = BeginFileReplacement(path.c_str());
    if (file == HFILE_ERROR)
        return false;
    // A short count is handled like an error: the replacement is abandoned rather than committed
    // with part of the contents.
    if (_lwrite(file, contents.data(), static_cast<UINT>(contents.size())) != contents.size()) {
        AbandonFileReplacement(file);
        return false;
    }
    return CommitFileReplacement(file) == TRUE;
}

// A value of a desktop entry (UTF-8): backslashes and line breaks escaped.
std::string EntryValue(const std::string& text)
{
    std::string value;
    for (char c : text) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\r')
            value += "\\r";
        else
            value += c;
    }
    return value;
}

std::string XmlText(const std::string& utf8)
{
    std::string xml;
    for (char c : utf8) {
        switch (c) {
        case '&': xml += "&amp;"; break;
        case '<': xml += "&lt;"; break;
        case '>': xml += "&gt;"; break;
        case '"': xml += "&quot;"; break;
        default: xml += c;
        }
    }
    return xml;
}

// One argument of an Exec line, quoted when it holds a character the line reserves; a percent
// sign is doubled, as field codes use it.
std::string ExecArgument(const std::string& argument)
{
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string quoted;
    // An empty argument needs its quotes too, or it would vanish from the line. With quoting, a b
    // becomes "a b"; 50% needs none and becomes 50%%.
    const bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string::npos;
    for (char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    return quote ? "\"" + quoted + "\"" : quoted;
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    // The added blank ends the last word, so the loop needs no extra step after it. Runs of blanks
    // and tabs produce no empty words, and quotation marks are ordinary characters.
    for (char c : line + ' ') {
        if (c == ' ' || c == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

void RemoveItems(const std::string& prefix)
{
    std::error_code error;
    // With the error code overload, a folder that cannot be opened gives an empty range, so having
    // no items yet is not a failure.
    for (const auto& entry : std::filesystem::directory_iterator(ItemFolder(), error)) {
        const std::string name = entry.path().filename().string();
        // The length test comes before the subtraction, which would wrap round for a name shorter
        // than the eight characters of ".desktop".
        if (name.compare(0, prefix.size(), prefix) == 0 && name.size() > 8 &&
            name.compare(name.size() - 8, 8, ".desktop") == 0)
            std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace

// The .directory file alone decides whether a group exists; the menu file is not consulted.
bool MenuGroupExists(const std::string& group)
{
    std::error_code error;
    return std::filesystem::is_regular_file(DirectoryFile(group), error);
}

bool CreateMenuGroup(const std::string& group)
{
    const std::string directory = "[Desktop Entry]\nVersion=1.0\nType=Directory\nName=" +
                                  EntryValue(Utf8(group)) + "\n";
    const std::string slug = Slug(group, "group");
    // The menu names no items, only the category they carry, so items can be added and removed
    // without rewriting it. The group's name needs XML escaping, but the slug and category go in
    // as they are because they hold only letters, digits and dashes.
    const std::string menu =
        "<!DOCTYPE Menu>\n"
        "<Menu>\n"
        "  <Name>Applications</Name>\n"
        "  <Menu>\n"
        "    <Name>" + XmlText(Utf8(group)) + "</Name>\n"
        "    <Directory>progman-" + slug + ".directory</Directory>\n"
        "    <Include>\n"
        "      <Category>" + Category(group) + "</Category>\n"
        "    </Include>\n"
        "  </Menu>\n"
        "</Menu>\n";
    return WriteWholeFile(DirectoryFile(group), directory) && WriteWholeFile(MenuFile(group), menu);
}

bool DeleteMenuGroup(const std::string& group)
{
    if (!MenuGroupExists(group))
        return false;
    // The items go first, and the .directory file last, so the group still counts as existing
    // until its other files have been dealt with. The final underscore keeps the items of groups
    // whose slug merely starts the same way.
    RemoveItems("progman-" + Slug(group, "group") + "_");
    std::error_code error;
    std::filesystem::remove(MenuFile(group), error);
    return std::filesystem::remove(DirectoryFile(group), error);
}

bool AddMenuItem(const std::string& group, const std::string& commandLine, const std::string& title,
                 const std::string& iconPath)
{
    const std::vector<std::string> words = Words(commandLine);
    if (words.empty())
        return false;
    // The program word is replaced by its host path, and a path that cannot be mapped refuses the
    // whole item. The words after it are passed on as arguments, converted to UTF-8 but not mapped
    // to host paths.
    const std::string program = HostPathFromDos(words.front().c_str());
    if (program.empty())
        return false;
    const std::filesystem::path programPath(program);
    std::string exec = ExecArgument(program);
    for (std::size_t i = 1; i < words.size(); ++i)
        exec += " " + ExecArgument(Utf8(words[i]));
    // Exec is escaped twice, first by ExecArgument for the command line and then by EntryValue for
    // the file, and a reader undoes this in reverse. One backslash in an argument therefore ends
    // up as four in the file.
    std::string entry = "[Desktop Entry]\nVersion=1.0\nType=Application\nName=" + EntryValue(Utf8(title)) +
                        "\nExec=" + EntryValue(exec) + "\nPath=" +
                        EntryValue(programPath.parent_path().string()) + "\n";
    if (!iconPath.empty()) {
        // The icon is optional: if its path has no host equivalent, the item is still written,
        // without an Icon line.
        const std::string icon = HostPathFromDos(iconPath.c_str());
        if (!icon.empty())
            entry += "Icon=" + EntryValue(icon) + "\n";
    }
    entry += "Terminal=false\nCategories=" + Category(group) + ";\n";
    // Adding the same group, title and program again replaces the file. The same title with
    // another program gets a second file, and DeleteMenuItem removes both, as its prefix stops
    // before the program.
    const std::string file = ItemFolder() + "/" + ItemPrefix(group, title) +
                             Slug(programPath.stem().string(), "program") + ".desktop";
    return WriteWholeFile(file, entry);
}

// Succeeds even when no file matched, so deleting an item that is not there is no error.
bool DeleteMenuItem(const std::string& group, const std::string& title)
{
    RemoveItems(ItemPrefix(group, title));
    return true;
}

// Logging is best effort: if the folder or the file cannot be opened, the command goes unrecorded
// and the caller is not told.
void LogProgmanCommand(const std::string& text, bool carriedOut)
{
    const std::string folder = UserDataFolder() + "/quillmap";
    if (!CreateFolders(folder))
        return;
    std::FILE* log = std::fopen((folder + "/progman.log").c_str(), "a");
    if (!log)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::string line = Utf8(text);
    // The cast matters where char is signed: the UTF-8 bytes of accented letters would be negative
    // there, compare below 0x20 and be blanked.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';   // one line per command, whatever the text held
    std::fprintf(log, "%s %s %s\n", stamp, carriedOut ? "done" : "refused", line.c_str());
    std::fclose(log);
}
