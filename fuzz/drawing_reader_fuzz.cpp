// Fuzz target of the drawing reader: the input as a file, loaded in open and in merge mode, then
// saved and walked as the program walks a drawing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "db/figure_table.h"
#include "db/storage_arena.h"
#include "db/text_string.h"
#include "file/drawing_file.h"
#include "fuzz/scratch_folder.h"
#include "geom/placement.h"
#include "platform/message_box_console.h"
#include "settings/current_settings.h"

namespace {

std::string folder;

std::string InputPath() { return folder + "/input.qm1"; }
std::string OutputPath() { return folder + "/output.qm1"; }

bool WriteInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// What the program does with an open drawing: draw it, size it for the clipboard, check and
// save it, and read the saved file back.
void Walk(FigureTable& table)
{
    table.DrawFigure(kMainFigure, Placement{}, DrawMode::Normal);
    table.ClipboardSize(kMainFigure);
    for (Figure* figure = table.FirstFigure(); figure; figure = figure->next) {
        char name[kFigureNameLength + 1];
        std::memcpy(name, figure->name, sizeof(name));
        table.CheckNesting(name);
    }
    table.SelectFigure(kMainFigure);
    if (!SaveFigureTable(nullptr, OutputPath().c_str(), table))
        return;
    FigureTable again;
    Settings().FontCount = 0;
    LoadFigureTable(nullptr, OutputPath().c_str(), again, LoadMode::Open);
}

void Discard(std::unique_ptr<FigureTable>& table)
{
    table.reset();
    TextString::DestroyAll();
    StorageArena::Instance().ReleaseAll();
}

void LoadOpen()
{
    if (!StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, 400))
        return;
    auto table = std::make_unique<FigureTable>();
    Settings().FontCount = 0;
    if (LoadFigureTable(nullptr, InputPath().c_str(), *table, LoadMode::Open))
        Walk(*table);
    Discard(table);
}

void LoadMerge()
{
    if (!StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, 400))
        return;
    auto table = std::make_unique<FigureTable>();
    Settings().FontCount = 0;
    if (table->AddTable(kFontTable) && table->AddFigure(kMainFigure, 0, 0) &&
        table->AddFigure("SYM", 0, 0) &&
        LoadFigureTable(nullptr, InputPath().c_str(), *table, LoadMode::Merge) &&
        table->CheckNesting("SYM"))
        Walk(*table);
    Discard(table);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const ScratchFolder scratch("qmap-fuzz");
    folder = scratch.Path();
    SetMessageBoxConsole(TRUE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!WriteInput(data, size))
        return 0;
    LoadOpen();
    LoadMerge();
    return 0;
}
