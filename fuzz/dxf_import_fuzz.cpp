// Fuzz target of the DXF import: the input imported into a fresh drawing and into an open one,
// then saved and read back as the program would after the import.
#include <cstdint>
#include <memory>
#include <string>

#include "db/figure_table.h"
#include "db/storage_arena.h"
#include "db/text_string.h"
#include "dxf/dxf_file.h"
#include "file/drawing_file.h"
#include "fuzz/scratch_folder.h"
#include "geom/placement.h"
#include "platform/message_box_console.h"
#include "settings/current_settings.h"

namespace {

// Each input runs twice through the same cycle, which builds a small drawing, imports the bytes,
// draws, saves, reloads and exports, then tears everything down. The font count, text strings and
// storage arena are shared by the whole process, so each pass resets them itself.
std::string folder;

void Import(const std::string& bytes, dxf::ImportTarget target)
{
    if (!StorageArena::Instance().Initialise(StorageArena::kMaxBlockSize, 400))
        return;
    auto table = std::make_unique<FigureTable>();
    Settings().FontCount = 0;
    // Both targets start from this one-line drawing; if any of these steps fails, only the
    // teardown follows.
    if (table->AddTable(kFontTable) && table->AddFigure(kMainFigure, 0, 0) &&
        table->AddLine(0, 0, 0, 0, 0, 0, 1, 1) &&
        dxf::ImportDxfBytes(nullptr, "input.dxf", bytes, *table, target)) {
        table->DrawFigure(kMainFigure, Placement{}, DrawMode::Normal);
        const std::string saved = folder + "/output.qm1";
        if (SaveFigureTable(nullptr, saved.c_str(), *table)) {
            FigureTable again;
            Settings().FontCount = 0;
            LoadFigureTable(nullptr, saved.c_str(), again, LoadMode::Open);
        }
        dxf::DxfText(*table);
    }
    // The table goes first, so its destructor runs before the strings and arena blocks are
    // released.
    table.reset();
    TextString::DestroyAll();
    StorageArena::Instance().ReleaseAll();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Static, so the folder outlives this call and is removed at exit.
    static const ScratchFolder scratch("qmap-fuzz-dxf");
    folder = scratch.Path();
    SetMessageBoxConsole(TRUE);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built with an explicit size, so zero bytes in the input do not cut it short.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Import(bytes, dxf::ImportTarget::NewDrawing);
    Import(bytes, dxf::ImportTarget::CurrentDrawing);
    return 0;
}
