// Only the platform layer sees the toolkit: no source outside platform/ includes a Qt header
// (the benchmarks' yardsticks against Qt's raster engine excepted).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// True for a directive that includes a Qt header, such as <QWidget> or "QtCore/QFile", with or
// without blanks after the '#'.
bool IncludesQt(std::string_view line)
{
    auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipBlanks();
    if (line.empty() || line.front() != '#')
        return false;
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include"))
        return false;
    line.remove_prefix(7);
    skipBlanks();
    if (line.size() < 3 || (line[0] != '<' && line[0] != '"') || line[1] != 'Q')
        return false;
    return (line[2] >= 'A' && line[2] <= 'Z') || line[2] == 't';
}

bool IsSource(const fs::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".cpp" || extension == ".h" || extension == ".hpp" || extension == ".cc";
}

}  // namespace

TEST(Layering, NoSourceOutsideThePlatformIncludesAQtHeader)
{
    const fs::path root = fs::path(QMAP_TEST_DATA).parent_path().parent_path().parent_path();
    ASSERT_TRUE(fs::exists(root / "platform" / "window.h")) << root;
    const fs::path binary = fs::weakly_canonical(QMAP_BINARY_DIR);
    std::vector<std::string> offenders;
    int files = 0;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator();
         ++entry) {
        const fs::path& path = entry->path();
        if (entry->is_directory()) {
            const std::string name = path.filename().string();
            const bool top = path.parent_path() == root;
            if (name.starts_with(".") || fs::weakly_canonical(path) == binary ||
                (top && (name == "platform" || name == "bench" || name.starts_with("build"))))
                entry.disable_recursion_pending();
            continue;
        }
        if (!IsSource(path))
            continue;
        ++files;
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (IncludesQt(line))
                offenders.push_back(fs::relative(path, root).string() + ":" + std::to_string(number));
    }
    EXPECT_GT(files, 50);
    EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

TEST(Layering, TheIncludeCheckRecognisesQtHeaders)
{
    // The directives are spelt in pieces so that this file itself includes nothing of Qt's.
    EXPECT_TRUE(IncludesQt("#" "include <" "QWidget>"));
    EXPECT_TRUE(IncludesQt("  #  include \"" "QtCore/QFile\""));
    EXPECT_TRUE(IncludesQt("#" "include <" "QtGlobal>"));
    EXPECT_FALSE(IncludesQt("#include \"platform/window.h\""));
    EXPECT_FALSE(IncludesQt("#include <queue>"));
    EXPECT_FALSE(IncludesQt("// #" "include <" "QWidget>"));
}
