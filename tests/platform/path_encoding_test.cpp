// The program's 8-bit paths for host names: every host name makes the round trip, Latin-1
// letters stay one byte, and what the program writes itself reads as before.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/path_encoding.h"

TEST(PathEncoding, HostNamesMakeTheRoundTrip)
{
    struct Case {
        const char* what;
        std::string host;
        std::string program;   // empty: only the round trip is checked
    };
    const Case cases[] = {
        {"ASCII", "/home/ann/plan.QM1", "/home/ann/plan.QM1"},
        {"Latin-1 letters", "/M\xC3\xBCller/caf\xC3\xA9.qm1", "/M\xFCller/caf\xE9.qm1"},
        {"Greek", "/\xCE\xB1\xCE\xB2\xCE\xB3/\xCF\x87.qm1", "/\xCE\xB1\xCE\xB2\xCE\xB3/\xCF\x87.qm1"},
        {"CJK", "/\xE5\x9B\xB3\xE9\x9D\xA2.qm1", "/\xE5\x9B\xB3\xE9\x9D\xA2.qm1"},
        {"emoji", "/\xF0\x9F\x93\x90.qm1", "/\xF0\x9F\x93\x90.qm1"},
        // "Ã©" as two Latin-1 bytes would read back as "é": it keeps its UTF-8 form.
        {"Latin-1 pair that looks like UTF-8", "/\xC3\x83\xC2\xA9", "/\xC3\x83\xA9"},
        {"lead letter before a sign", "/\xC3\xAD\xC2\xB1", ""},
        {"backslash in a name", "/a\\b.qm1", "/a\xED\xB1\x9C" "b.qm1"},
        {"bytes that are no UTF-8", "/caf\xE9/\xFF\x80.qm1", ""},
        {"a surrogate's bytes", "/\xED\xB2\x80", ""},
        {"an overlong form", "/\xC0\xAF\xE0\x80\xAF", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string program = ProgramPathFromHost(c.host);
        if (!c.program.empty()) {
            EXPECT_EQ(program, c.program);
        }
        EXPECT_EQ(program.find('\\'), std::string::npos);
        EXPECT_EQ(HostBytesOfProgramPath(program), c.host);
    }
}

TEST(PathEncoding, AnyBytesMakeTheRoundTrip)
{
    // Short strings over the bytes where the cases meet: ASCII, the backslash, continuation
    // bytes, lead bytes and the escape's lead.
    const unsigned char alphabet[] = {'a', '\\', 0x80, 0x9C, 0xA9, 0xB1, 0xB3, 0xBF,
                                      0xC2, 0xC3, 0xCE, 0xE0, 0xED, 0xF0, 0xF4, 0xFF};
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        std::string host;
        const int length = static_cast<int>(random() % 7);
        for (int i = 0; i < length; ++i)
            host += static_cast<char>(alphabet[random() % sizeof alphabet]);
        ASSERT_EQ(HostBytesOfProgramPath(ProgramPathFromHost(host)), host) << testing::PrintToString(host);
    }
}

TEST(PathEncoding, ProgramTextsReadAsLatin1OrAsTheUtf8TheyHold)
{
    EXPECT_EQ(HostBytesOfProgramPath("C:\\QMAP\\Caf\xE9.QM1"), "C:\\QMAP\\Caf\xC3\xA9.QM1");
    EXPECT_EQ(HostBytesOfProgramPath("/home/\xC3\xA9t\xC3\xA9"), "/home/\xC3\xA9t\xC3\xA9");
    // Escapes of bytes the encoding never escapes (a zero byte here) are plain Latin-1.
    EXPECT_EQ(HostBytesOfProgramPath("\xED\xB0\x80"), "\xC3\xAD\xC2\xB0\xC2\x80");
}
