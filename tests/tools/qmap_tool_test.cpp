// qmap-tool run as the user runs it: its JSON, its resave, its messages and exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Each test starts qmap-tool through the shell in a fresh temporary folder and compares its exit
// status, output and written files with literal text or with the stored sample drawing. The
// fixture's Tool method is the single way in: it redirects both streams to files, waits, and hands
// back their contents. Status 1 stands for a file that cannot be used, status 2 for wrong
// arguments. FileBytes puts together drawing files byte by byte where a test needs one too large,
// or of too old a version, to take from the samples.
const std::string kTool = std::string(QMAP_BINARY_DIR) + "/tools/qmap-tool";
// The samples are only read; what the tests write goes into their own folder.
const std::string kData = QMAP_TEST_DATA;

// A status of -1 means that the command did not end by a normal exit.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps each byte as stored. A file that cannot be opened reads as an empty string.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so the pattern has to be a buffer that can
        // be changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "qmap-tool-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Runs in the test's folder; a tool that hangs is stopped after a minute (status 124).
    ToolRun Tool(const std::string& arguments)
    {
        const std::string out = folder_ + "/stdout";
        const std::string err = folder_ + "/stderr";
        // The cd lets tests name files relative to their folder. The arguments go through the
        // shell as they are, so a test has to quote names that hold spaces or backslashes.
        const std::string command =
            "cd '" + folder_ + "' && timeout 60 " + kTool + " " + arguments + " >" + out + " 2>" + err;
        ToolRun run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The next run overwrites both files, so their text is copied into the result now.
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
    // The match is byte for byte: a change in the layout of the JSON needs a new each.json too.
    EXPECT_EQ(run.out, Slurp(kData + "/each.json"));
    EXPECT_EQ(run.err, "");
}

TEST_F(ToolTest, ResaveWritesTheProgramsBytes)
{
    // The arena is given by hand here; the large drawings further down leave its size to the tool.
    const ToolRun run = Tool("resave --arena 51200 100 " + kData + "/each.qm1 " + folder_ + "/out.qm1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Slurp(folder_ + "/out.qm1"), Slurp(kData + "/each.qm1"));
}

// A drawing through DXF and back is the same drawing again: a second trip writes the bytes of
// the first.
TEST_F(ToolTest, ConvertGoesToDxfAndBackBothWaysThroughTheSameCode)
{
    // Each step reads what the step before it wrote, so the order is fixed and a failed step ends
    // the test.
    const std::string steps[][2] = {{kData + "/each.qm1", "each.dxf"}, {"each.dxf", "back.qm1"},
                                    {"back.qm1", "again.dxf"}, {"again.dxf", "again.qm1"}};
    for (const auto& step : steps) {
        const ToolRun run = Tool("convert " + step[0] + " " + step[1]);
        ASSERT_EQ(run.status, 0) << step[0] << ": " << run.err;
    }
    // AcDbText is the DXF subclass marker of a text entity, so the sample's text must have been
    // exported as text.
    EXPECT_NE(Slurp(folder_ + "/each.dxf").find("AcDbText"), std::string::npos);
    EXPECT_EQ(Slurp(folder_ + "/again.qm1"), Slurp(folder_ + "/back.qm1"));
    ToolRun run;

    // Neither name ends in .dxf, which counts as a wrong command line: status 2. The cut-off DXF
    // below is a file fault: status 1.
    run = Tool("convert " + kData + "/each.qm1 " + folder_ + "/out.qm1");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "qmap-tool convert: one of the two files must be a .dxf file\n");
    std::ofstream(folder_ + "/short.dxf") << "  0\nSECTION\n";
    run = Tool("convert " + folder_ + "/short.dxf " + folder_ + "/out.qm1");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Quillmap: Cannot import " + folder_ + "/short.dxf: the file is cut short.\n");
}

TEST_F(ToolTest, UnreadableFilesGiveTheProgramsMessageAndStatusOne)
{
    // These 17 bytes are fewer than the 30 that the signature alone takes, so the file opens but
    // cannot be read.
    std::ofstream(folder_ + "/bad.qm1", std::ios::binary) << "quillmap    1.10c";
    struct Case {
        std::string arguments;
        std::string message;
    };
    // The rows fail at three different stages, opening, reading and creating, and each stage has
    // its own message.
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
        // Standard output stays empty on failure, so a script that reads the JSON gets nothing
        // rather than a part of it.
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(ToolTest, CommandLinePathsAreTheHostFilesNamed)
{
    // A folder holding only keep.qm1 and big.qm1: names that differ by case or look like DOS
    // paths are other files, and names keep every byte.
    std::filesystem::create_directories(folder_ + "/ci");
    const std::string each = Slurp(kData + "/each.qm1");
    std::ofstream(folder_ + "/ci/keep.qm1", std::ios::binary) << each;
    std::ofstream(folder_ + "/big.qm1", std::ios::binary) << each;

    // The last name mixes a lone E9 byte, which is not valid UTF-8, with a valid two-byte letter
    // and a backslash. It must reach the disk unchanged.
    for (const char* name : {"ci/KEEP.QM1", "c:y.qm1", "C:\\Y.QM1", "caf\xE9 \xCE\xB1\\.qm1"}) {
        SCOPED_TRACE(name);
        const ToolRun run = Tool("resave big.qm1 '" + std::string(name) + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Slurp(folder_ + "/" + name), each);
    }
    EXPECT_EQ(Slurp(folder_ + "/ci/keep.qm1"), each);
    // Two entries mean that KEEP.QM1 was made beside keep.qm1, so the test needs a file system
    // that tells case apart.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ + "/ci"), {}), 2);

    const ToolRun upper = Tool("dump BIG.QM1");
    EXPECT_EQ(upper.status, 1);
    EXPECT_EQ(upper.err, "Quillmap: Cannot open file " + folder_ + "/BIG.QM1\n");
    // Reads back the file that the last round of the loop wrote.
    EXPECT_EQ(Tool("dump 'caf\xE9 \xCE\xB1\\.qm1'").status, 0);
    // Messages name the file as the host does.
    const ToolRun accented = Tool("dump 'caf\xC3\xA9 \xCE\xB1.qm1'");
    EXPECT_EQ(accented.err, "Quillmap: Cannot open file " + folder_ + "/caf\xC3\xA9 \xCE\xB1.qm1\n");
}

TEST_F(ToolTest, APipeOrDeviceAsInputIsRefusedAtOnce)
{
    // Opening a pipe that nobody writes to normally blocks, and /dev/zero never ends. A tool that
    // tried to read either would be stopped with status 124 and fail the check for 1.
    ASSERT_EQ(mkfifo((folder_ + "/pipe.qm1").c_str(), 0666), 0);
    for (const std::string& path : {folder_ + "/pipe.qm1", std::string("/dev/zero")}) {
        const ToolRun run = Tool("dump " + path);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "Quillmap: Cannot open file " + path + "\n");
    }
}

// Little-endian bytes of a drawing file, in the writer's own layout.
class FileBytes {
public:
    // The cast keeps the low 16 bits, so -1 is stored as FF FF.
    void Int16(int value) { Raw(static_cast<std::uint16_t>(value), 2); }
    void UInt32(std::uint32_t value) { Raw(value, 4); }
    void Real(double value) { Raw(std::bit_cast<std::uint64_t>(value), 8); }
    // The text must not be longer than the field: the subtraction is unsigned and would wrap
    // round. "MAIN" in 9 bytes gets five zeros.
    void Text(const std::string& text, std::size_t size) { bytes_ += text; bytes_.append(size - text.size(), '\0'); }
    void Header(const char* signature)
    {
        // 30 bytes of signature and nine reals make a header of 102 bytes.
        Text(signature, 30);
        for (const double real : {1.0, 0.0, 0.0, 8.5, 11.0, 0.0, 0.0, 0.0, 0.0})
            Real(real);
    }
    // The part that the elements share takes 24 bytes: two 16-bit numbers, one 32-bit number and
    // two reals.
    void Common(int type, double x, double y)
    {
        Int16(type);
        Int16(0);
        UInt32(0x00102030);
        Real(x);
        Real(y);
    }
    void WriteTo(const std::string& path) const { std::ofstream(path, std::ios::binary) << bytes_; }

private:
    void Raw(std::uint64_t value, int size)
    {
        // Shifting puts the lowest byte first whatever the host's own byte order: 0x00102030
        // becomes 30 20 10 00.
        for (int i = 0; i < size; ++i)
            bytes_ += static_cast<char>(value >> (8 * i));
    }
    std::string bytes_;
};

TEST_F(ToolTest, ArenaIsSizedForAMillionElementDrawing)
{
    FileBytes file;
    file.Header("Quillmap    1.10c             ");
    // A figure header of this version takes 27 bytes: the type, a 9-byte name and two reals.
    file.Int16(4);
    file.Text("MAIN", 9);
    file.Real(0);
    file.Real(0);
    for (int i = 0; i < 1000000; ++i) {
        const double at = i % 1000;
        // Six kinds take turns, with records of 34 to 58 bytes, so the number of elements does not
        // follow from the file's length by one fixed size.
        switch (i % 6) {
        case 0: file.Common(1, at, 1); file.Int16(0); file.Real(0.5); file.Real(at + 1); file.Real(2); break;
        case 1: file.Common(2, at, 1); file.Int16(1); file.Real(0); file.Real(0.5); file.Real(2); file.Real(3); break;
        case 2: file.Common(6, at, 1); file.Int16(2); file.Real(0); file.Real(4); break;
        case 3: file.Common(7, at, 1); file.Int16(3); file.Real(2); break;
        case 4:
            file.Common(8, at, 1); file.Int16(-1); file.Real(0.2); file.Real(0); file.Real(0); file.Int16(0);
            // The length of 3 counts the closing zero after "ab".
            file.Int16(3); file.Text("ab", 3);
            break;
        // The insert names "SYM", whose header comes only after the million elements.
        case 5: file.Common(3, at, 1); file.Text("SYM", 9); file.Real(0.25); file.Real(0); break;
        }
    }
    file.Int16(4);
    file.Text("SYM", 9);
    file.Real(0);
    file.Real(0);
    file.Common(7, 0, 0);
    file.Int16(1);
    file.Real(2);
    file.Int16(5);
    file.Text("FONT", 9);
    file.WriteTo(folder_ + "/million.qm1");

    const ToolRun run = Tool("resave " + folder_ + "/million.qm1 " + folder_ + "/out.qm1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of some 48 million
    // bytes.
    EXPECT_TRUE(Slurp(folder_ + "/out.qm1") == Slurp(folder_ + "/million.qm1"));
}

TEST_F(ToolTest, ArenaIsSizedForAFileOfManyOldFigureHeaders)
{
    // Version 1.00 figure headers are 9 bytes each, and each becomes a whole figure.
    FileBytes file;
    file.Header("Quillmap    1.00c             ");
    for (int i = 0; i < 20000; ++i) {
        file.Int16(4);
        // Counting from 10000 gives each name six characters, F10000 to F29999, which leaves one
        // zero in the 7-byte field.
        file.Text("F" + std::to_string(10000 + i), 7);
    }
    file.WriteTo(folder_ + "/figures.qm1");
    const ToolRun run = Tool("resave " + folder_ + "/figures.qm1 " + folder_ + "/out.qm1");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST_F(ToolTest, WrongArgumentsShowTheUsage)
{
    const std::string each = kData + "/each.qm1";
    // In the fifth case from the end, the arena's count is missing and the file name stands in its
    // place. "1e2" is refused although it could be read as 100.
    const std::string cases[] = {"", "frobnicate", "dump", "resave onlyone",
                                 "dump --arena abc x " + each, "dump --arena 51200 " + each,
                                 "resave --arena 51200 1e2 " + each + " out.qm1",
                                 "render " + each + " out.png --size big", "render " + each + " out.gif"};
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        const ToolRun run = Tool(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage"), std::string::npos);
    }
}

}  // namespace
