// Fuzz target of the installer's script reader: the input as setup.inf, read as the installer
// reads it (titles, the file lists, the profile entries, the Program Manager items), each name
// checked as the flow checks it and each command made as it is sent. Every text must fit the
// buffer it was read into, and no accepted name may leave its folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/scratch_folder.h"
#include "setup/install_state.h"
#include "setup/progman_client.h"
#include "setup/safe_paths.h"
#include "setup/setup_script.h"

namespace {

bool WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

void CheckFits(const std::string& text, std::size_t size)
{
    if (text.size() > size - 1)
        std::abort();
}

// An accepted name never holds a ".." part, a drive or a rooted start.
void CheckContained(const std::string& name)
{
    if (!IsContainedName(name))
        return;
    if (name.find(':') != std::string::npos || name.front() == '\\' || name.front() == '/' ||
        name == ".." || name.find("\\..\\") != std::string::npos || name.find("/../") != std::string::npos ||
        name.rfind("..\\", 0) == 0 || name.rfind("../", 0) == 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const ScratchFolder scratch("qmap-setup-script-fuzz");
    Install().ScriptPath = scratch.Path() + "/setup.inf";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!WriteInput(Install().ScriptPath, data, size))
        return 0;
    CheckFits(ScriptText("Title", "name", "Setup", 79), 79);
    CheckFits(ScriptText("destination", "destination", "c:\\program", 84), 84);
    ScriptInt("Title", "nDisks", 1);
    ScriptInt("destination", "size", 0);
    CheckContained(ScriptText("unpack", "unpack", "", 85));
    for (const char* section : {"packed", "unpacked"}) {
        const auto entries = ReadFileEntries(section);
        if (entries.size() > 50)
            std::abort();
        for (const FileEntry& entry : entries) {
            CheckFits(entry.text, 85);
            CheckContained(NameOf(entry.text));
        }
    }
    for (const ProfileEntry& entry : ReadProfileEntries()) {
        CheckFits(entry.value, 256);
        HasControlCharacters(entry.value);
    }
    const std::string group = ScriptText("progman", "group", "Windows Applications", 128);
    CreateGroupCommand(group, ScriptText("progman", "groupfile", "windowsa.grp", 128));
    const auto items = ReadProgmanItems();
    if (items.size() > 19)
        std::abort();
    for (const ProgmanItem& item : items) {
        const std::string line = Bounded("C:\\QMAP\\" + item.exec, 128);
        CheckFits(line, 128);
        CheckContained(item.icon);
        const std::string command = AddItemCommand(line, item.description, item.icon);
        if (!command.empty() && command.find('"') != std::string::npos && line.find('"') != std::string::npos)
            std::abort();   // a quote inside an argument can never be carried
    }
    return 0;
}
