// bench-gen: writes the same seeded mix of entities as NAME.qm1 (the program's drawing) and as
// NAME.dxf (for other drafting programs), and prints how many of each kind it wrote.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "bench/gen/dxf_file.h"
#include "bench/gen/entity_mix.h"
#include "bench/gen/qm1_drawing.h"
#include "db/storage_arena.h"
#include "platform/message_box_console.h"

namespace {

constexpr const char kUsage[] = "usage: bench-gen [--seed N] [--arena SIZE COUNT] COUNT NAME\n";
constexpr std::uint32_t kDefaultSeed = 1;
// At this limit the arena estimate is 10,000,000 * 128 = 1,280,000,000 bytes, well inside the
// 64-bit arithmetic of DefaultBlockCount.
constexpr long long kMaxEntities = 10'000'000;
// Arena room per element: the largest record (a text, 54 bytes plus its fields) with its list
// node, rounded up; the default arena (51200 x 100) holds only a few ten thousand elements.
constexpr unsigned long long kArenaBytesPerEntity = 128;
// Added to the quotient in DefaultBlockCount, which rounds down and would give 0 blocks for a
// small drawing.
constexpr unsigned kSpareBlocks = 4;

struct Options {
    std::uint32_t seed = kDefaultSeed;
    bool arenaGiven = false;
    unsigned blockSize = StorageArena::kMaxBlockSize;
    unsigned blockCount = 0;
    long long count = 0;
    const char* name = nullptr;
};

// Takes a whole decimal number up to limit. An empty text leaves end at text, "12x" stops before
// the x, and overflow shows only in errno, which is why errno is cleared first. strtoull turns
// "-1" into a huge value instead of failing, hence the test for a leading minus. value is
// overwritten even when the result is false.
bool ParseNumber(const char* text, unsigned long long limit, unsigned long long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && value <= limit && text[0] != '-';
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    int i = 1;
    unsigned long long value = 0;
    // Options come before COUNT and NAME: the first argument without two dashes ends the loop.
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        const std::string_view option(argv[i]);
        if (option == "--seed" && i + 1 < argc && ParseNumber(argv[i + 1], 0xFFFFFFFFull, value)) {
            options.seed = static_cast<std::uint32_t>(value);
            // Steps over the option's value; the loop's own increment steps over the option.
            i += 1;
        } else if (option == "--arena" && i + 2 < argc
                   && ParseNumber(argv[i + 1], 0xFFFFFFFFull, value)) {
            // Stored before the second number is parsed, because both go through the same
            // variable.
            options.blockSize = static_cast<unsigned>(value);
            if (!ParseNumber(argv[i + 2], 0xFFFFFFFFull, value))
                return false;
            options.blockCount = static_cast<unsigned>(value);
            options.arenaGiven = true;
            i += 2;
        } else {
            return false;
        }
    }
    // Exactly COUNT and NAME must remain, and a COUNT of 0 is refused.
    if (argc - i != 2 || !ParseNumber(argv[i], kMaxEntities, value) || value == 0)
        return false;
    options.count = static_cast<long long>(value);
    options.name = argv[i + 1];
    return true;
}

// Expects a positive count, which ParseOptions ensures, since the product is unsigned. For 1000
// entities it reckons 128,000 bytes, divides by the block size and adds the spare blocks. Once the
// result reaches kMaxBlockCount, a larger count gets no more room.
unsigned DefaultBlockCount(long long count)
{
    const unsigned long long blocks =
        count * kArenaBytesPerEntity / StorageArena::kMaxBlockSize + kSpareBlocks;
    return blocks > StorageArena::kMaxBlockCount ? StorageArena::kMaxBlockCount
                                                 : static_cast<unsigned>(blocks);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!options.arenaGiven)
        options.blockCount = DefaultBlockCount(options.count);
    SetMessageBoxConsole(TRUE);   // no window: the program's messages go to standard error

    const std::vector<bench_gen::Entity> entities = bench_gen::MakeEntities(options.count, options.seed);
    const std::string qm1 = std::string(options.name) + ".qm1";
    const std::string dxf = std::string(options.name) + ".dxf";
    // Nothing is printed here because WriteQm1File reports its own failures; WriteDxfFile only
    // leaves errno.
    if (!bench_gen::WriteQm1File(qm1.c_str(), entities, options.blockSize, options.blockCount))
        return 1;
    if (!bench_gen::WriteDxfFile(dxf.c_str(), entities)) {
        std::fprintf(stderr, "bench-gen: cannot write %s: %s\n", dxf.c_str(), std::strerror(errno));
        return 1;
    }
    // Counted from the entities themselves, so the rounding shows: 30 entities give 4 arcs, 3
    // circles, 3 points and 1 text, and the other 19 are lines.
    const bench_gen::KindCounts counts = bench_gen::CountKinds(entities);
    std::printf("%s %s: %lld entities, seed %u:", qm1.c_str(), dxf.c_str(), options.count, options.seed);
    // CountKinds fills count in the order of kMix, so one index serves both the number and its
    // name.
    for (std::size_t k = 0; k < std::size(bench_gen::kMix); ++k)
        std::printf(" %lld %s", counts.count[k], bench_gen::kMix[k].name);
    std::printf("\n");
    return 0;
}
