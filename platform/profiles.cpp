// Our own reader and writer of profile files, with the Windows profile semantics.
#include "platform/profiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/dos_paths.h"
#include "platform/file_replace.h"
#include "platform/kernel.h"

namespace {

// Answers profile queries and makes profile edits on a list of text lines that is read from disk
// afresh for each call, with nothing cached in between. A call turns the file name into a host
// path, loads the lines, finds the section and then the key in it, and either copies text out to
// the caller's buffer or changes the lines and saves them all. The string views that the searches
// hand out point into those lines, so they hold only while the Profile lives and its lines stay
// unchanged. The integer reader works on top of the string reader, and the WIN.INI functions only
// supply the file name.
constexpr const char* kWindowsProfile = "WIN.INI";

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One profile file as its lines, so that a rewrite keeps everything it does not change.
struct Profile {
    // Held without their line ends; Save puts the newline after each of them.
    std::vector<std::string> lines;
    std::string newline = "\n";

    // A section header's name, if the line is one.
    static std::optional<std::string_view> SectionOf(std::string_view line)
    {
        line = Trimmed(line);
        if (line.empty() || line.front() != '[')
            return std::nullopt;
        line.remove_prefix(1);
        // A missing ']' is tolerated, since substr then takes the rest: "[Fonts" names Fonts, as
        // do "[ Fonts ]" and "[Fonts] x".
        return Trimmed(line.substr(0, line.find(']')));
    }

    // A key line's key and value (both trimmed), if the line is one.
    static bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value)
    {
        line = Trimmed(line);
        // The first '=' splits the line, so "a = b=c" gives the key "a" and the value "b=c".
        const auto equals = line.find('=');
        if (line.empty() || line.front() == ';' || line.front() == '[' || equals == std::string_view::npos)
            return false;
        key = Trimmed(line.substr(0, equals));
        value = Trimmed(line.substr(equals + 1));
        return true;
    }

    // The lines [first, end) of the first section of that name, header included; npos if none.
    std::size_t FindSection(std::string_view name, std::size_t& end) const
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto section = SectionOf(lines[i]);
            if (!section || !SameDosName(*section, name))
                continue;
            // The section runs to the next header or the end of the file, so trailing blank lines
            // and comments count as part of it. With "[a]", "x=1", "", "[b]", a search for a
            // answers 0 and sets end to 3.
            end = i + 1;
            while (end < lines.size() && !SectionOf(lines[end]))
                ++end;
            return i;
        }
        return std::string::npos;
    }

    // Takes the range FindSection gave and skips its header. Key lines passed on the way also set
    // value, so it means something only when the answer is not npos.
    std::size_t FindKey(std::size_t first, std::size_t end, std::string_view name,
                        std::string_view& value) const
    {
        for (std::size_t i = first + 1; i < end; ++i) {
            std::string_view key;
            if (KeyOf(lines[i], key, value) && SameDosName(key, name))
                return i;
        }
        return std::string::npos;
    }
};

// A drive colon counts too, so "C:A.INI" is not looked for in the Windows directory. The name must
// not be null.
bool IsBareName(const char* file) { return std::strpbrk(file, "\\/:") == nullptr; }

std::string ProfilePath(const char* file)
{
    if (file == nullptr || *file == '\0')
        return {};
    if (IsBareName(file))
        return HostPathFromDos((WindowsDirectoryPath() + "\\" + file).c_str());
    return HostPathFromDos(file);
}

// A file that cannot be opened gives an empty profile: reads then fall back to the default, and a
// first write starts from no lines.
Profile Load(const std::string& path)
{
    Profile profile;
    std::string text;
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) {
        char chunk[8192];
        for (;;) {
            const ssize_t got = read(descriptor, chunk, sizeof chunk);
            // A signal can interrupt a read before any byte arrives; taking that for the end of
            // the file would cut the profile short.
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            text.append(chunk, static_cast<std::size_t>(got));
        }
        close(descriptor);
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            // One line with CR LF is enough to make Save end all lines that way.
            profile.newline = "\r\n";
        }
        profile.lines.push_back(std::move(line));
        // For a last line without a newline this steps past the end and stops the loop, so "a\nb"
        // and "a\nb\n" both load as two lines.
        start = end + 1;
    }
    return profile;
}

bool Save(const std::string& path, const Profile& profile)
{
    std::string text;
    for (const std::string& line : profile.lines)
        text += line + profile.newline;
    const HFILE file = BeginFileReplacement(path.c_str());
    if (file == HFILE_ERROR)
        return false;
    constexpr std::size_t kChunk = 32768;
    // 70000 bytes go out as 32768, 32768 and 4464. A short write abandons the replacement, so a
    // text cut off in the middle is not committed.
    for (std::size_t done = 0; done < text.size(); done += kChunk) {
        const UINT count = static_cast<UINT>(std::min(kChunk, text.size() - done));
        if (_lwrite(file, text.data() + done, count) != count) {
            AbandonFileReplacement(file);
            return false;
        }
    }
    return CommitFileReplacement(file) == TRUE;
}

// Needs a size of at least 1, which GetPrivateProfileString has checked. With size 5, "Courier"
// becomes "Cour" and the answer is 4.
int CopyOut(std::string_view text, char* buffer, int size)
{
    const auto room = static_cast<std::size_t>(size - 1);
    const int count = static_cast<int>(std::min(text.size(), room));
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return count;
}

// A list of zero-terminated names with one more zero; cut short, it still ends in two zeros and
// the answer is size - 2, as Windows answers.
int CopyList(const std::vector<std::string_view>& names, char* buffer, int size)
{
    std::string list;
    for (std::string_view name : names) {
        list.append(name);
        list.push_back('\0');
    }
    // There is no room for two zeros here, so the buffer gets just one.
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    // The names "ab" and "cd" make 6 bytes with their zeros, plus the final one. Size 7 holds them
    // and answers 6; size 6 keeps "ab", a zero and "c", adds two zeros and answers 4.
    if (list.size() + 1 > static_cast<std::size_t>(size)) {
        std::memcpy(buffer, list.data(), static_cast<std::size_t>(size - 2));
        buffer[size - 2] = '\0';
        buffer[size - 1] = '\0';
        return size - 2;
    }
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    // An empty list must end in two zeros as well; the size check above guarantees room for the
    // second.
    if (list.empty())
        buffer[1] = '\0';
    return static_cast<int>(list.size());
}

// Null passes, because a null key or value asks for a deletion.
bool Breaks(const char* text, const char* forbidden)
{
    return text != nullptr && std::strpbrk(text, forbidden) != nullptr;
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* file)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    const std::string path = ProfilePath(file);
    const Profile profile = path.empty() ? Profile{} : Load(path);
    // Handled before the section is trimmed, since a string view cannot be made from null. A
    // section that occurs twice in the file is listed twice.
    if (section == nullptr) {
        std::vector<std::string_view> names;
        for (const std::string& line : profile.lines)
            if (const auto name = Profile::SectionOf(line))
                names.push_back(*name);
        return CopyList(names, buffer, size);
    }
    std::size_t end = 0;
    const std::size_t first = profile.FindSection(Trimmed(section), end);
    if (key == nullptr) {
        std::vector<std::string_view> names;
        // For a missing section first is npos and first + 1 wraps round to 0; without the npos
        // test in the condition the loop would start at the top of the file.
        for (std::size_t i = first + 1; first != std::string::npos && i < end; ++i) {
            std::string_view name, value;
            if (Profile::KeyOf(profile.lines[i], name, value))
                names.push_back(name);
        }
        return CopyList(names, buffer, size);
    }
    std::string_view value;
    if (first != std::string::npos && profile.FindKey(first, end, Trimmed(key), value) != std::string::npos)
        return CopyOut(value, buffer, size);
    // Windows drops the default's trailing blanks too.
    std::string_view fallback = defaultValue != nullptr ? defaultValue : "";
    // Only spaces at the end go; leading blanks and tabs in the default stay.
    while (!fallback.empty() && fallback.back() == ' ')
        fallback.remove_suffix(1);
    return CopyOut(fallback, buffer, size);
}

int GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* file)
{
    if (section == nullptr || key == nullptr)
        return defaultValue;
    char text[64];
    // With an empty default, a missing key and an empty value both copy 0 characters, so one test
    // covers both.
    if (GetPrivateProfileString(section, key, "", text, sizeof text, file) == 0)
        return defaultValue;
    const char* digit = text;
    const bool negative = *digit == '-';
    if (*digit == '-' || *digit == '+')
        ++digit;
    long long value = 0;
    // The cap at INT_MAX + 1 is applied at each digit, so a long run of digits cannot overflow. It
    // leaves room for the lowest int: "-3000000000" gives -2147483648, while "3000000000" is cut
    // once more below to 2147483647.
    for (; *digit >= '0' && *digit <= '9'; ++digit)
        value = std::min<long long>(value * 10 + (*digit - '0'), static_cast<long long>(INT_MAX) + 1);
    value = negative ? -value : std::min<long long>(value, INT_MAX);
    return static_cast<int>(value);
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file)
{
    if (section == nullptr || Breaks(section, "]\r\n") || Breaks(key, "=\r\n") || Breaks(value, "\r\n"))
        return FALSE;
    const std::string_view sectionName = Trimmed(section);
    const std::string_view keyName = key != nullptr ? Trimmed(key) : std::string_view();
    // A line starting with ';' or '[' would read back as a comment or a header, and the key could
    // not be found again.
    if (key != nullptr && (keyName.empty() || keyName.front() == ';' || keyName.front() == '['))
        return FALSE;
    const std::string path = ProfilePath(file);
    // The empty path is tested first because it also covers a null file, which IsBareName cannot
    // take.
    if (path.empty() || (IsBareName(file) && !CreateFolders(WindowsDirectoryPath())))
        return FALSE;
    Profile profile = Load(path);
    std::size_t end = 0;
    const std::size_t first = profile.FindSection(sectionName, end);
    auto& lines = profile.lines;
    // A null key wins over value, which is ignored. Deleting a section or key that is not there
    // succeeds without touching the file.
    if (key == nullptr) {
        if (first == std::string::npos)
            return TRUE;
        // Takes the header and all lines up to the next one, comments included. Only the first
        // section of that name goes.
        lines.erase(lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(end));
        return Save(path, profile) ? TRUE : FALSE;
    }
    std::string_view old;
    const std::size_t found =
        first == std::string::npos ? std::string::npos : profile.FindKey(first, end, keyName, old);
    if (value == nullptr) {
        if (found == std::string::npos)
            return TRUE;
        lines.erase(lines.begin() + static_cast<long>(found));
        return Save(path, profile) ? TRUE : FALSE;
    }
    std::string line = std::string(keyName) + "=" + value;
    if (found != std::string::npos) {
        // The whole line is replaced, with the caller's spelling of the key: writing B to "font"
        // turns "Font = A" into "font=B".
        lines[found] = std::move(line);
    } else if (first != std::string::npos) {
        // After the section's last key, so blank lines and comments before the next section stay.
        std::size_t at = first + 1;
        // With "[a]", "x=1", "", "[b]" the new line goes in at index 2, right after x=1. A section
        // without keys gets it directly below the header.
        for (std::size_t i = first + 1; i < end; ++i) {
            std::string_view k, v;
            if (Profile::KeyOf(lines[i], k, v))
                at = i + 1;
        }
        lines.insert(lines.begin() + static_cast<long>(at), std::move(line));
    } else {
        // Sets the new section off with a blank line, unless the file is empty or already ends in
        // one.
        if (!lines.empty() && !Trimmed(lines.back()).empty())
            lines.emplace_back();
        lines.push_back("[" + std::string(sectionName) + "]");
        lines.push_back(std::move(line));
    }
    return Save(path, profile) ? TRUE : FALSE;
}

int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size)
{
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, kWindowsProfile);
}

int GetProfileInt(const char* section, const char* key, int defaultValue)
{
    return GetPrivateProfileInt(section, key, defaultValue, kWindowsProfile);
}

BOOL WriteProfileString(const char* section, const char* key, const char* value)
{
    return WritePrivateProfileString(section, key, value, kWindowsProfile);
}
