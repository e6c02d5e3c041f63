// Byte-stream files: create, open, transfers, seeking, closing and the transfer fault knobs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/kernel.h"
#include "platform/testing_kernel.h"
#include "tests/platform/kernel_test_folder.h"

using namespace kernel_testing;

using Files = KernelTest;

TEST_F(Files, WrittenBytesReadBack)
{
    const std::string path = folder / "a.qm1";
    HFILE file = _lcreat(path.c_str(), 0);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "hello world", 11), 11u);
    // A write of no bytes answers 0, which is no error here, and leaves the contents as they were.
    EXPECT_EQ(_lwrite(file, "x", 0), 0u);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(ReadHostFile(path), "hello world");

    file = _lopen(path.c_str(), OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char buffer[32] = {};
    EXPECT_EQ(_lread(file, buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(_lread(file, buffer, 32), 6u);   // the end of the file: fewer than asked
    EXPECT_EQ(_lread(file, buffer, 2), 0u);
    // The reads above left the position at 11. Seeking to 6 skips "hello " and the next five bytes
    // are "world".
    EXPECT_EQ(_llseek(file, 6, FILE_BEGIN), 6);
    EXPECT_EQ(_lread(file, buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(_llseek(file, 0, FILE_END), 11);
    // The seek to the end answered the size, 11, and three bytes back from there is 8.
    EXPECT_EQ(_llseek(file, -3, FILE_CURRENT), 8);
    // The origins are 0, 1 and 2, so 3 is refused.
    EXPECT_EQ(_llseek(file, 0, 3), HFILE_ERROR);
    EXPECT_EQ(_lclose(file), 0);
}

TEST_F(Files, CreateTruncatesAndLargeTransfersComplete)
{
    const std::string path = folder / "big";
    // The old file is longer than the new data. Without truncation the size at the end would still
    // be 100000 and not 65535.
    WriteHostFile(path, std::string(100000, 'o'));
    HFILE file = _lcreat(path.c_str(), 0);
    const std::string bytes(65535, 'n');
    EXPECT_EQ(_lwrite(file, bytes.data(), 65535), 65535u);
    // The handle from _lcreat can read as well as write, so the data is checked through it before
    // it is closed.
    EXPECT_EQ(_llseek(file, 0, FILE_BEGIN), 0);
    std::string back(65535, '\0');
    EXPECT_EQ(_lread(file, back.data(), 65535), 65535u);
    EXPECT_EQ(back, bytes);
    _lclose(file);
    EXPECT_EQ(ReadHostFile(path).size(), 65535u);
}

TEST_F(Files, ReadOnlyAttributeAndAccessModes)
{
    const std::string path = folder / "ro";
    HFILE file = _lcreat(path.c_str(), ATTRIBUTE_READONLY);
    ASSERT_NE(file, HFILE_ERROR);
    _lclose(file);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The attribute becomes a host file without write permission for owner, group or others.
    EXPECT_EQ(info.st_mode & 0222, 0u);

    const std::string plain = folder / "plain";
    WriteHostFile(plain, "abc");
    file = _lopen(plain.c_str(), OF_READ);
    EXPECT_EQ(_lwrite(file, "z", 1), 0u);   // opened for reading only
    _lclose(file);
    file = _lopen(plain.c_str(), OF_WRITE);
    char c;
    EXPECT_EQ(_lread(file, &c, 1), 0u);
    // The refused read did not move the position, so the byte lands at offset 0 and "abc" becomes
    // "zbc".
    EXPECT_EQ(_lwrite(file, "z", 1), 1u);
    _lclose(file);
    EXPECT_EQ(ReadHostFile(plain), "zbc");   // opening for writing does not truncate
}

TEST_F(Files, FailuresAnswerTheErrorValue)
{
    EXPECT_EQ(_lopen((folder / "missing").c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen(folder.Path().c_str(), OF_READ), HFILE_ERROR);   // a folder is no file
    EXPECT_EQ(_lcreat((folder / "no/such/dir/f").c_str(), 0), HFILE_ERROR);
    EXPECT_EQ(_lopen("", OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
    char c;
    EXPECT_EQ(_lread(HFILE_ERROR, &c, 1), 0u);
    // A number that was never handed out as a handle is answered like a failed transfer and not
    // passed on to the host.
    EXPECT_EQ(_lwrite(12345, &c, 1), 0u);
    EXPECT_EQ(_lclose(12345), HFILE_ERROR);
    HFILE file = _lcreat((folder / "f").c_str(), 0);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);   // already closed
}

TEST_F(Files, TransferKnobsShortenOrStopTheChosenCall)
{
    struct Case {
        const char* name;
        void (*arm)();
        UINT writes[3];   // bytes that three writes of 10 transfer
    };
    // A short transfer moves half of the 10 bytes. The first two faults hit a single call and
    // later writes recover, while a full disk lasts until the reset. The files end up with 25, 20
    // and 10 bytes.
    const Case cases[] = {
        {"short second write", [] { FaultWriteAt(2, TransferFault::Short); }, {10, 5, 10}},
        {"failing first write", [] { FaultWriteAt(1, TransferFault::Nothing); }, {0, 10, 10}},
        {"disk full from the second", [] { DiskFullFromWrite(2); }, {10, 0, 0}},
    };
    for (const Case& c : cases) {
        HFILE file = _lcreat((folder / "w").c_str(), 0);
        // Calls are counted from the moment a knob is armed, so it is set just before the writes
        // it numbers.
        c.arm();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(_lwrite(file, "0123456789", 10), c.writes[i]) << c.name << " write " << i + 1;
        ResetKernelFaults();
        _lclose(file);
        const UINT total = c.writes[0] + c.writes[1] + c.writes[2];
        EXPECT_EQ(ReadHostFile(folder / "w").size(), total) << c.name;
    }
}

TEST_F(Files, ReadKnobsAndCloseKnob)
{
    WriteHostFile(folder / "r", std::string(100, 'r'));
    HFILE file = _lopen((folder / "r").c_str(), OF_READ);
    char buffer[100];
    FaultReadAt(2, TransferFault::Short);
    EXPECT_EQ(_lread(file, buffer, 10), 10u);
    EXPECT_EQ(_lread(file, buffer, 10), 5u);
    EXPECT_EQ(_lread(file, buffer, 10), 10u);
    // Three reads have already been made, yet 1 means the next one, as arming starts a new count.
    // Only 25 of the 100 bytes are used up, so the 0 comes from the fault and not from the end of
    // the file.
    FaultReadAt(1, TransferFault::Nothing);
    EXPECT_EQ(_lread(file, buffer, 10), 0u);
    FailCloseAt(1);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);   // the failed close still released the handle
}

TEST_F(Files, OnlyRegularFilesOpenAndNothingWaitsForAWriter)
{
    const std::string fifo = folder / "pipe.qm1";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    const std::string socketPath = folder / "socket.qm1";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // copy adds no terminator. The zeroed structure and the byte held back supply it, and a path
    // too long for the field would be cut.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding creates the socket's entry in the folder, which is what the opens below run into.
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Should an open wait for the other end after all, this ends each wait after a while, and the
    // test fails instead of hanging (opened for both reading and writing, a FIFO never waits).
    std::atomic<bool> done = false;
    // The thread uses fifo and done by reference and must be joined before they go. An early
    // return while it runs would destroy a joinable thread and end the program, so the checks up
    // to the join are EXPECT and not ASSERT.
    std::thread rescue([&fifo, &done] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const int partner = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
            if (partner >= 0)
                close(partner);
        }
    });
    // A FIFO, a socket and a character device are each tried in three modes, nine opens in all,
    // and each must fail at once.
    for (const std::string& path : {fifo, socketPath, std::string("/dev/zero")}) {
        for (const int mode : {OF_READ, OF_WRITE, OF_READWRITE}) {
            const HFILE file = _lopen(path.c_str(), mode);
            EXPECT_EQ(file, HFILE_ERROR) << path << " mode " << mode;
            if (file != HFILE_ERROR)
                _lclose(file);
        }
    }
    // Creating over a FIFO must fail too, neither waiting for a reader nor putting a regular file
    // in its place, as the last check confirms.
    const HFILE created = _lcreat(fifo.c_str(), 0);
    EXPECT_EQ(created, HFILE_ERROR);
    if (created != HFILE_ERROR)
        _lclose(created);
    done = true;
    // The thread looks at done only between sleeps, so this can take about half a second.
    rescue.join();
    close(listener);
    struct stat info {};
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
