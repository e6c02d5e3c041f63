// Thousands of malformed and hostile scripts through the script reader, the copy flow, the
// profile entries and the Program Manager step, answered by a user who clicks whatever comes:
// nothing crashes, and nothing changes outside the folders an installation may write.
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "setup/install_flow.h"
#include "setup/install_state.h"
#include "setup/profile_entries.h"
#include "setup/progman_client.h"
#include "tests/setup/setup_fixture.h"

namespace {

// Names that try to leave their folder, or to break what they are written into.
const std::vector<std::string> kHostileNames = {
    "..\\..\\..\\ESCAPE", "..", "\\ROOTED", "/etc/ESCAPE", "C:\\ESCAPE", "Z:ESCAPE", "A\\..\\..\\B",
    "SUB\\..\\..\\ESCAPE", "LINK\\X", "LINK", "LINKFILE", "~..\\ESCAPE", "#..\\..\\ESCAPE", "~\\ESCAPE",
    "~LINKINI", "#/ESCAPE", ".\\..\\ESCAPE", "A:..\\ESCAPE", "\\\\SERVER\\SHARE\\X", "X\tY", "X\rY",
    "SUB/../../ESCAPE", "...", "GOOD", "~GOOD.INI", "#GOOD.DLL", "GOOD\\", "", " ", "=", "[", "%s%n",
};

// Both bounds of the distribution are included, hence size() - 1. The list must not be empty, as
// that would wrap round to a huge index.
std::string Pick(std::mt19937& random, const std::vector<std::string>& from)
{
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

std::string HostileValue(std::mt19937& random)
{
    // Cases 4 and 5 share the default, so a third of the values come from the list of names and a
    // sixth each from the overlong, backslash, empty and dotted strings.
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
    case 0: return std::string(10000, 'A');
    case 1: return std::string(100, '\\') + "X";
    case 2: return "";
    case 3: return std::string(80, '.') + "\\X";
    default: return Pick(random, kHostileNames);
    }
}

// Builds one setup.inf with the sections the installer reads, each value drawn from hostile or
// borderline choices. The argument outside is the absolute path of a folder no installation may
// touch, offered as a place for a profile file.
std::string Script(std::mt19937& random, const std::string& outside)
{
    std::string script;
    // Keeps a section about two times in three, so scripts with missing sections turn up as well.
    // The text is put together before the call, so random numbers are used up even when it is
    // dropped.
    const auto maybe = [&](const std::string& text) {
        if (random() % 3 != 0)
            script += text;
    };
    maybe("[Title]\nname=" + HostileValue(random) + "\nnDisks=" + Pick(random, {"", "0", "-5", "99999999999", "2"}) + "\n");
    maybe("[destination]\nsize=" + Pick(random, {"", "-1", "0", "4294967296", "x"}) + "\n");
    maybe("[unpack]\nunpack=" + HostileValue(random) + "\ncmd=" + HostileValue(random) + "\n");
    for (const char* section : {"[unpacked]\n", "[packed]\n"}) {
        script += section;
        // Now and then 50 entries (or more) of one file; else a few of anything.
        const bool sameFile = random() % 40 == 0;
        // 55 goes past the 50 entries of one file mentioned above, and every entry names GOOD,
        // which exists on the source disk.
        const int count = sameFile ? 55 : std::uniform_int_distribution<int>(0, 6)(random);
        for (int n = 1; n <= count; ++n)
            script += "file" + std::to_string(n) + "=" + (sameFile ? std::string("GOOD") : HostileValue(random)) + "\n";
    }
    script += "[ini]\n";
    // Application, key, value and file are drawn separately, so an empty or broken name can meet a
    // valid file and the other way round.
    for (int n = 1; n <= 6; ++n) {
        script += "app" + std::to_string(n) + "=" + Pick(random, {"qmap", "", "a]b", "x=y"}) + "\n";
        script += "var" + std::to_string(n) + "=" + Pick(random, {"key", "", "k=v", "k\rv"}) + "\n";
        script += "set" + std::to_string(n) + "=" + HostileValue(random) + "\n";
        script += "file" + std::to_string(n) + "=" +
                  Pick(random, {"WIN.INI", "win.ini", "QMAP.INI", "..\\ESCAPE.INI", outside + "/ESCAPE.INI",
                                "C:\\ESCAPE.INI", "LINKINI", "", "/ESCAPE.INI"}) + "\n";
    }
    maybe("[progman]\ngroup=" + Pick(random, {"", "Q", "a,b)]", "x\"y", std::string(300, 'g')}) + "\n");
    // One script in twenty has 22 items; the others have 0 to 3.
    const int items = random() % 20 == 0 ? 22 : std::uniform_int_distribution<int>(0, 3)(random);
    for (int n = 1; n <= items; ++n)
        script += "exec" + std::to_string(n) + "=" + HostileValue(random) + "\nicon" + std::to_string(n) + "=" +
                  HostileValue(random) + "\n";
    return script;
}

using Tree = std::map<std::string, std::string>;   // path -> what it is and holds

// Records every path below root together with its kind and, for a file, its contents, so that two
// listings show what was added, changed or removed. The iterator does not follow links to folders,
// so what LINK points to is listed only under its real path.
Tree ListTree(const std::string& root)
{
    Tree tree;
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != decltype(it)(); ++it) {
        const auto& entry = *it;
        std::string what;
        // Asked before is_regular_file, which follows links and would report LINKFILE as an
        // ordinary file.
        if (entry.is_symlink())
            what = "link to " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            what = "file " + SetupRun::ReadHostFileAt(entry.path().string());
        else
            what = "folder";
        tree[entry.path().string()] = what;
    }
    return tree;
}

}  // namespace

// Each run lists the whole tree, takes one random script through the complete installation and
// lists the tree again. Any path that is new or differs must lie in an allowed folder, and no path
// may have disappeared. The folders are not emptied between runs, so later scripts also meet the
// files earlier ones left; the fresh listing for each run ties a change to the script that made
// it.
TEST_F(SetupRun, HostileScriptsWriteNothingOutsideTheInstallationFolders)
{
    const std::string dest = Path("dest"), outside = Path("outside");
    std::filesystem::create_directories(dest);
    std::filesystem::create_directories(outside);
    std::filesystem::create_directories(WindowsDir() + "/system");
    Write("outside/victim", "untouched");
    // The links sit inside folders the installation may write but lead out of them, so a check of
    // the path text alone would pass: LINK\X looks like a file in dest and would end up in
    // outside.
    std::filesystem::create_directory_symlink(outside, dest + "/LINK");
    std::filesystem::create_symlink(outside + "/victim", dest + "/LINKFILE");
    std::filesystem::create_symlink(outside + "/victim", WindowsDir() + "/LINKINI");
    // The names exist on the source disk so that a copy can get as far as writing; with no source,
    // a bad destination would never be put to the test.
    for (const char* name : {"GOOD", "GOOD.INI", "GOOD.DLL", "ESCAPE", "LINKFILE", "LINKINI", "A"})
        Write(std::string("disk1/") + name, "source");
    std::filesystem::create_directories(Path("disk1/SUB"));
    // Folders end in a slash because the check compares prefixes; without it, a sibling whose name
    // merely begins like dest would pass. setup.inf is listed because the test itself rewrites it
    // after the first listing.
    const std::vector<std::string> allowed = {dest + "/", WindowsDir() + "/", root + "/home/data/",
                                              root + "/home/config/menus/", Path("disk1/setup.inf")};

    // The fixed seed repeats the same sequence of numbers, so a failing run number can be found
    // again with the same build. Scripts and button presses draw from this one generator, so a
    // change to either shifts everything after it.
    std::mt19937 random(20261220);
    // The user presses any button the box has.
    user.AnswerOtherMessageBoxes([&](const SeenModal& box) {
        // The answer has to be a button the box really has, so the button set is taken from the
        // style first. Boxes with any other set get OK.
        switch (box.style & MB_TYPEMASK) {
        case MB_OKCANCEL: return random() % 2 ? IDOK : IDCANCEL;
        case MB_YESNO: return random() % 2 ? IDYES : IDNO;
        case MB_RETRYCANCEL: return random() % 2 ? IDRETRY : IDCANCEL;
        default: return IDOK;
        }
    });
    constexpr int kScripts = 1000;
    for (int run = 0; run < kScripts; ++run) {
        const Tree before = ListTree(root);
        Write("disk1/setup.inf", Script(random, outside));
        // The state is one record for the program; without a fresh one, a run would carry on with
        // the file list or choices of the run before.
        Install() = InstallState{};
        Install().SourceDir = Path("disk1") + "\\";
        Install().DestDir = dest + "\\";
        Install().ScriptPath = ScriptPathFor(Install().SourceDir);
        BuildFileList(nullptr);
        // BuildFileList decides whether there is anything to copy. The limit keeps a script from
        // holding the test forever, for example when the random user keeps choosing Retry.
        for (int step = 0; Install().CopyActive && step < 100000; ++step)
            CopyStep(nullptr);
        // Called however the loop ended, so it must cope with a copy that has already finished as
        // well as with one cut off halfway.
        AbandonCopy();
        WriteProfileEntries(Install().ScriptPath);
        // Runs 0, 10, 20 and so on, 100 of the 1000, also go through the Program Manager step.
        if (run % 10 == 0)
            RegisterWithProgramManager(ProgramInstance(), Install().DestDir, Install().ScriptPath);
        MSG msg;
        // Emptied on each run so that commands posted by one script do not pile up for the next.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            ;   // the flow's posted commands have no window to go to here
        const Tree after = ListTree(root);
        for (const auto& [path, what] : after) {
            const auto old = before.find(path);
            // Unchanged means the same kind and the same contents, so a file rewritten with
            // identical bytes is not counted as a change.
            if (old != before.end() && old->second == what)
                continue;
            const bool inside = std::any_of(allowed.begin(), allowed.end(), [&](const std::string& folder) {
                // True when the path begins with the allowed entry.
                return path.compare(0, folder.size(), folder) == 0;
            });
            ASSERT_TRUE(inside) << "run " << run << " wrote " << path;
        }
        // Removal is forbidden everywhere, the installation folders included: a script may replace
        // a file there but not leave it missing.
        for (const auto& [path, what] : before)
            ASSERT_TRUE(after.count(path)) << "run " << run << " removed " << path;
        // Reads the target of LINKFILE and LINKINI directly, so writing through either link ends
        // the test at the run that did it.
        ASSERT_EQ(Read("outside/victim"), "untouched");
    }
}
