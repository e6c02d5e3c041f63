// A whole installer run in a folder of its own: a source disk, a destination, the user's
// configuration and data folders, and helpers to write scripts and run the installer with a
// scripted user.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/dialog.h"
#include "platform/program.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "setup/install_state.h"
#include "setup/setup_window.h"

// Gives each test a fresh folder tree and points the home, configuration, data and drive C
// settings into it, so that a run stays off the user's own files. Tests write disks with Write,
// queue answers on the scripted user, call RunSetup and look at the result with Read and Exists.
// SetUp changes the environment and current folder of the whole process, so tests of this class
// cannot share a process in parallel.
class SetupRun : public ::testing::Test {
public:
    static std::string ReadHostFileAt(const std::string& path)
    {
        // A file that cannot be opened reads as an empty string; Exists tells the two cases apart.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qmap-setup-XXXXXX").string();
        // mkdtemp fills in the X's in place, so it needs a writable buffer.
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root + "/disk1");
        std::filesystem::create_directories(root + "/home");
        setenv("HOME", (root + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/home/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/home/data").c_str(), 1);
        setenv("QMAP_DRIVE_C", (root + "/home").c_str(), 1);
        // Values inherited from the caller's environment would send files elsewhere than
        // WindowsDir expects.
        unsetenv("QMAP_WINDOWS_DIR");
        unsetenv("QMAP_SYSTEM_DIR");
        unsetenv("QMAP_DRIVE_A");
        std::filesystem::current_path(root + "/disk1");
    }
    void TearDown() override
    {
        kernel_testing::ResetKernelFaults();
        // Leaves the tree before it is removed.
        std::filesystem::current_path("/");
        // With an error code a failed removal does not throw out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::string Path(const std::string& name) const { return root + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
        // The stream is a temporary, so the file is flushed and closed when this statement ends.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const { return ReadHostFileAt(Path(name)); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
    std::string WindowsDir() const { return root + "/home/config/quillmap/windows"; }

    int RunSetup() { return SetupMain(ProgramInstance(), nullptr, "", SW_SHOWNORMAL); }

    // The start dialog filled in and confirmed.
    ScriptedUser::DialogScript& Start(const std::string& source, const std::string& destination)
    {
        return user.ExpectDialog("StartDlg").Type(108, source).Type(110, destination).Click(IDOK);
    }
    void ExpectEnd(int programManagerAnswer = IDNO)
    {
        // Must be queued before the final message, since the question comes first.
        user.ExpectMessageBox("Add programs to Windows Program Manager?", caption, MB_YESNO | MB_ICONQUESTION,
                              programManagerAnswer);
        user.ExpectMessageBox("Installation Complete!", caption, MB_OK | MB_ICONINFORMATION, IDOK);
    }
    void ExpectIncomplete()
    {
        user.ExpectMessageBox("Warning - Installation is incomplete!", caption, MB_OK | MB_ICONEXCLAMATION, IDOK);
    }

    std::string root;
    std::string caption = "Setup";
    ScriptedUser user;
};
