// qmap-tool run as the user runs it: its JSON, its resave, its messages and exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string kTool = std::string(QMAP_BINARY_DIR) + "/tools/qmap-tool";
const std::string kData = QMAP_TEST_DATA;

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qmap-tool-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    ToolRun Tool(const std::string& arguments)
    {
        const std::string out = folder_ + "/stdout";
        const std::string err = folder_ + "/stderr";
        const std::string command = kTool + " " + arguments + " >" + out + " 2>" + err;
        ToolRun run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Slurp(out);
        run.err = Slurp(err);
        return run;
    }

    std::string folder_;
};

TEST_F(ToolTest, DumpPrintsTheDrawingAsJson)
{
    const ToolRun run = Tool("dump " + kData + "/each.qm1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Slurp(kData + "/each.json"));
    EXPECT_EQ(run.err, "");
}

TEST_F(ToolTest, ResaveWritesTheProgramsBytes)
{
    const ToolRun run = Tool("resave --arena 51200 100 " + kData + "/each.qm1 " + folder_ + "/out.qm1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Slurp(folder_ + "/out.qm1"), Slurp(kData + "/each.qm1"));
}

TEST_F(ToolTest, UnreadableFilesGiveTheProgramsMessageAndStatusOne)
{
    std::ofstream(folder_ + "/bad.qm1", std::ios::binary) << "quillmap    1.10c";
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"dump " + folder_ + "/none.qm1", "Quillmap: Cannot open file " + folder_ + "/none.qm1\n"},
        {"dump " + folder_ + "/bad.qm1", "Quillmap: Cannot read file " + folder_ + "/bad.qm1 from disk\n"},
        {"resave " + kData + "/each.qm1 " + folder_ + "/no/such/folder.qm1",
         "Quillmap: Cannot create file " + folder_ + "/no/such/folder.qm1\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.arguments);
        const ToolRun run = Tool(row.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, row.message);
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(ToolTest, WrongArgumentsShowTheUsage)
{
    for (const char* arguments : {"", "frobnicate", "dump", "resave onlyone"}) {
        SCOPED_TRACE(arguments);
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage"), std::string::npos);
    }
}

}  // namespace
