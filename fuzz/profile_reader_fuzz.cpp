// Fuzz target of the profile reader: the input as a private profile file, read section by
// section and key by key with full and short buffers, a key written into it, and read again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/scratch_folder.h"
#include "platform/profiles.h"

namespace {

std::string path;

constexpr int kListSize = 65536 + 2;   // the longest input, with the list's two zeros
constexpr int kShortSize = 5;          // cuts most names and values
// Every call reads the whole file again: a few sections and keys give the coverage.
constexpr std::size_t kMostSections = 8;
constexpr std::size_t kMostKeys = 8;

bool WriteInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// The zero-terminated names of a list as GetPrivateProfileString gives it, up to `most`.
std::vector<std::string> Names(const char* list, int length, std::size_t most)
{
    std::vector<std::string> names;
    for (int at = 0; at < length && names.size() < most;) {
        const std::string name(list + at);
        at += static_cast<int>(name.size()) + 1;
        names.push_back(name);
    }
    return names;
}

// An answer must fit its buffer with its terminating zero.
void CheckAnswer(int length, int size)
{
    if (length < 0 || length > size - 1)
        std::abort();
}

void ReadEverything()
{
    static char list[kListSize];
    static char value[kListSize];
    char cut[kShortSize];
    int length = GetPrivateProfileString(nullptr, nullptr, "", list, kListSize, path.c_str());
    CheckAnswer(length, kListSize);
    CheckAnswer(GetPrivateProfileString(nullptr, nullptr, "", cut, kShortSize, path.c_str()),
                kShortSize);
    for (const std::string& section : Names(list, length, kMostSections)) {
        static char keys[kListSize];
        const int keysLength =
            GetPrivateProfileString(section.c_str(), nullptr, "", keys, kListSize, path.c_str());
        CheckAnswer(keysLength, kListSize);
        for (const std::string& key : Names(keys, keysLength, kMostKeys)) {
            CheckAnswer(GetPrivateProfileString(section.c_str(), key.c_str(), "none", value,
                                                kListSize, path.c_str()),
                        kListSize);
            CheckAnswer(GetPrivateProfileString(section.c_str(), key.c_str(), "none", cut,
                                                kShortSize, path.c_str()),
                        kShortSize);
            GetPrivateProfileInt(section.c_str(), key.c_str(), -1, path.c_str());
        }
    }
}

// A key written into whatever the file holds must read back as written.
void WriteAndReadBack(std::size_t size)
{
    const std::string written = "v" + std::to_string(size);
    if (!WritePrivateProfileString("QmapFuzz", "Probe", written.c_str(), path.c_str()))
        return;
    char value[64];
    GetPrivateProfileString("QmapFuzz", "Probe", "", value, sizeof value, path.c_str());
    if (written != value)
        std::abort();
    if (GetPrivateProfileInt("QmapFuzz", "Probe", -1, path.c_str()) != 0)
        std::abort();   // the value starts with no digit
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const ScratchFolder scratch("qmap-profile-fuzz");
    path = scratch.Path() + "/fuzz.ini";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!WriteInput(data, size))
        return 0;
    ReadEverything();
    WriteAndReadBack(size);
    // A deleted section leaves the rest of the file readable.
    WritePrivateProfileString("QmapFuzz", nullptr, nullptr, path.c_str());
    ReadEverything();
    return 0;
}
