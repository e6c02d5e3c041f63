// The program's own profile: the last folder of the file dialogs and the window's place.
#include "settings/program_profile.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/dos_paths.h"
#include "platform/profiles.h"

namespace {

// Stores two things in one INI file and reads them back: a folder and a window rectangle. The
// writing functions create the profile's folder first and write nothing if that fails. The reading
// functions check each value before handing it over, because the file may be old or edited by
// hand. Nothing is cached, so the path is worked out again on every call.
constexpr const char* kFolders = "Folders";
constexpr const char* kLastFolder = "LastFolder";
constexpr const char* kWindow = "Window";
// Larger than any screen, smaller than anything that overflows the window system's 16 bits.
constexpr int kMaxCoordinate = 16000;
constexpr int kMinWidth = 200;
constexpr int kMinHeight = 150;

bool Within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

std::string ProgramProfilePath() { return UserConfigFolder() + "/quillmap/qmap.ini"; }

std::string KeptFileFolder()
{
    char folder[1024] = {};
    GetPrivateProfileString(kFolders, kLastFolder, "", folder, sizeof folder,
                            ProgramProfilePath().c_str());
    // With an error_code, is_directory answers false on failure instead of throwing.
    std::error_code error;
    // Only host folders that still exist; a backslash would make it a DOS-style path.
    if (folder[0] != '/' || std::strchr(folder, '\\') ||
        !std::filesystem::is_directory(folder, error))
        return {};
    return folder;
}

void KeepFileFolder(const char* chosenPath)
{
    const char* slash = std::strrchr(chosenPath, '/');
    if (chosenPath[0] != '/' || slash == nullptr || std::strchr(chosenPath, '\\'))
        return;
    // The slash itself is dropped except at the root: "/maps/a.dwg" keeps "/maps", while "/a.dwg"
    // keeps "/" rather than an empty string.
    const std::string folder(chosenPath, slash == chosenPath ? 1 : slash - chosenPath);
    if (!CreateFolders(UserConfigFolder() + "/quillmap"))
        return;
    WritePrivateProfileString(kFolders, kLastFolder, folder.c_str(), ProgramProfilePath().c_str());
}

bool KeptWindowPlace(WindowPlace& place)
{
    const std::string file = ProgramProfilePath();
    // Lies outside every range tested below, so an absent key fails its check; 0 would not do,
    // being a valid X or Y.
    constexpr int kMissing = -1000000;
    const WindowPlace kept{GetPrivateProfileInt(kWindow, "X", kMissing, file.c_str()),
                           GetPrivateProfileInt(kWindow, "Y", kMissing, file.c_str()),
                           GetPrivateProfileInt(kWindow, "Width", kMissing, file.c_str()),
                           GetPrivateProfileInt(kWindow, "Height", kMissing, file.c_str())};
    if (!Within(kept.x, -kMaxCoordinate, kMaxCoordinate) ||
        !Within(kept.y, -kMaxCoordinate, kMaxCoordinate) ||
        !Within(kept.width, kMinWidth, kMaxCoordinate) ||
        !Within(kept.height, kMinHeight, kMaxCoordinate))
        return false;
    // Assigned only once all four values have passed, so on false the caller's own place is
    // untouched.
    place = kept;
    return true;
}

void KeepWindowPlace(const WindowPlace& place)
{
    if (!CreateFolders(UserConfigFolder() + "/quillmap"))
        return;
    const std::string file = ProgramProfilePath();
    const auto keep = [&](const char* key, int value) {
        WritePrivateProfileString(kWindow, key, std::to_string(value).c_str(), file.c_str());
    };
    keep("X", place.x);
    keep("Y", place.y);
    keep("Width", place.width);
    keep("Height", place.height);
}
