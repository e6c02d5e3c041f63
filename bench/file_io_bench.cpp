// Saving and loading drawings of mixed elements, against a plain sequential read of the same
// file from the page cache as the yardstick.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/gen/entity_mix.h"
#include "bench/gen/qm1_drawing.h"
#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/storage_arena.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "file/drawing_file.h"
#include "file/file_header.h"
#include "file/little_endian.h"
#include "file/record_stream.h"
#include "platform/message_box_console.h"
#include "settings/current_settings.h"

namespace {

// The drawings: every kind in turn, the generated benchmark drawing (the realistic mix that the
// rendering comparison uses), and files of many names: uniquely named figure headers, table
// headers, or a "MAIN" of inserts that each name a missing figure. Names are looked up as such
// files load; they should load in about the time of as many elements.
enum class Mix { EveryKind, Generated, FigureHeaders, TableHeaders, MissingInserts };

std::string BenchPath(Mix mix, long elements)
{
    constexpr const char* kPrefixes[] = {"qmap-bench-", "qmap-bench-gen-", "qmap-bench-figures-",
                                         "qmap-bench-tables-", "qmap-bench-missing-"};
    const char* prefix = kPrefixes[static_cast<int>(mix)];
    return (std::filesystem::temp_directory_path() / (prefix + std::to_string(elements) + ".qm1")).string();
}

// A file of `count` named records after the header and "MAIN", written byte by byte.
void WriteNamesFile(Mix mix, long count, const std::string& path)
{
    using namespace drawing_file;
    std::vector<BYTE> bytes(kHeaderSize);
    EncodeHeader(FileHeader{}, bytes.data());
    auto name = [&bytes](const std::string& text) {
        for (std::size_t i = 0; i < kNameSize; ++i)
            bytes.push_back(i < text.size() ? static_cast<BYTE>(text[i]) : 0);
    };
    auto code = [&bytes](std::int16_t value) {
        bytes.resize(bytes.size() + 2);
        PutInt16(bytes.data() + bytes.size() - 2, value);
    };
    auto zeros = [&bytes](std::size_t n) { bytes.resize(bytes.size() + n, 0); };
    code(kFigureHeaderCode);
    name(kMainFigure);
    zeros(16);
    for (long i = 0; i < count; ++i) {
        const std::string unique = "N" + std::to_string(i);
        if (mix == Mix::FigureHeaders) {
            code(kFigureHeaderCode);
            name(unique);
            zeros(16);
        } else if (mix == Mix::TableHeaders) {
            code(kTableHeaderCode);
            name(unique);
        } else {
            code(TypeCode::kInsert);
            zeros(22);   // reserved, colour, origin
            name(unique);
            zeros(16);   // angle, scale
        }
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Enough 64511-byte blocks for the largest drawing of the benchmark.
void FreshArena()
{
    TextString::DestroyAll();
    StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, 4000);
}

// Lines, arcs, circles, points, texts and inserts in turn, inserting one small symbol.
std::unique_ptr<FigureTable> MixedDrawing(long elements)
{
    FreshArena();
    auto table = std::make_unique<FigureTable>();
    table->AddTable(kFontTable);
    table->AddFigure("SYM", 0, 0);
    table->CurrentFigure()->elements.Append(new CircleElement(6, 0, 0, 0, 0, 0, 0, 1));
    table->AddFigure(kMainFigure, 0, 0);
    RecordList& list = table->CurrentFigure()->elements;
    for (long i = 0; i < elements; ++i) {
        const double x = static_cast<double>(i);
        Element* element = nullptr;
        switch (i % 6) {
        case 0: element = new LineElement(1, 0, 0, x, 0, 0, 0, x + 1, 1); break;
        case 1: element = new ArcElement(2, 0, 0, x, 0, 0, 0, 0, 1, 2); break;
        case 2: element = new CircleElement(6, 0, 0, x, 0, 0, 0, 2); break;
        case 3: element = new PointElement(7, 0, 0, x, 0, 1, 1); break;
        case 4: element = new TextElement(8, 0, 0, x, 0, 0, 0.2, 0, 0, 0, "Label 42"); break;
        default: element = new InsertElement(3, 0, 0, x, 0, "SYM", 0, 0); break;
        }
        list.Append(element);
    }
    return table;
}

long FileSize(const std::string& path) { return static_cast<long>(std::filesystem::file_size(path)); }

// Writes the drawing's file unless it is there already.
void EnsureFile(Mix mix, long elements, const std::string& path)
{
    if (std::filesystem::exists(path))
        return;
    SetMessageBoxConsole(TRUE);
    if (mix == Mix::EveryKind) {
        auto table = MixedDrawing(elements);
        SaveFigureTable(nullptr, path.c_str(), *table);
    } else if (mix == Mix::Generated) {
        bench_gen::WriteQm1File(path.c_str(), bench_gen::MakeEntities(elements, 1),
                                StorageArena::kMaxBlockSize, 4000);
    } else {
        WriteNamesFile(mix, elements, path);
    }
}

void BM_SaveDrawing(benchmark::State& state)
{
    SetMessageBoxConsole(TRUE);
    const std::string path = BenchPath(Mix::EveryKind, state.range(0));
    auto table = MixedDrawing(state.range(0));
    for (auto _ : state)
        if (!SaveFigureTable(nullptr, path.c_str(), *table))
            state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Load(benchmark::State& state, Mix mix)
{
    SetMessageBoxConsole(TRUE);
    const std::string path = BenchPath(mix, state.range(0));
    std::filesystem::remove(path);   // written afresh by this build's writer
    EnsureFile(mix, state.range(0), path);
    for (auto _ : state) {
        state.PauseTiming();
        FreshArena();
        auto table = std::make_unique<FigureTable>();
        Settings().FontCount = 0;
        state.ResumeTiming();
        if (!LoadFigureTable(nullptr, path.c_str(), *table, LoadMode::Open))
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The yardstick: the same file read front to back through the system calls the reader makes
// (open, a seek to the end and back, reads of the reader's chunk size), from the page cache.
void SequentialRead(benchmark::State& state, Mix mix)
{
    const std::string path = BenchPath(mix, state.range(0));
    EnsureFile(mix, state.range(0), path);
    static char buffer[drawing_file::RecordReader::kChunkSize];
    for (auto _ : state) {
        const int file = open(path.c_str(), O_RDONLY);
        long total = lseek(file, 0, SEEK_END) - lseek(file, 0, SEEK_SET);
        for (ssize_t got; (got = read(file, buffer, sizeof(buffer))) > 0;)
            total += got;
        close(file);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void BM_LoadDrawing(benchmark::State& state) { Load(state, Mix::EveryKind); }
void BM_SequentialRead(benchmark::State& state) { SequentialRead(state, Mix::EveryKind); }
void BM_LoadGenerated(benchmark::State& state) { Load(state, Mix::Generated); }
void BM_SequentialReadGenerated(benchmark::State& state) { SequentialRead(state, Mix::Generated); }
void BM_LoadFigureHeaders(benchmark::State& state) { Load(state, Mix::FigureHeaders); }
void BM_LoadTableHeaders(benchmark::State& state) { Load(state, Mix::TableHeaders); }
void BM_LoadMissingInserts(benchmark::State& state) { Load(state, Mix::MissingInserts); }

// 1,000,000 elements make a 47 MB file, beyond the L3 cache: there the yardstick is the page
// cache and not the CPU cache.
void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SaveDrawing)->Apply(Sizes);
BENCHMARK(BM_LoadDrawing)->Apply(Sizes);
BENCHMARK(BM_SequentialRead)->Apply(Sizes);
BENCHMARK(BM_LoadGenerated)->Apply(Sizes);
BENCHMARK(BM_SequentialReadGenerated)->Apply(Sizes);
BENCHMARK(BM_LoadFigureHeaders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTableHeaders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMissingInserts)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
