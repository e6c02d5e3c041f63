// Fuzz target of the clipboard reader: the input as a clipboard block pasted into a drawing that
// has fonts and a figure of its own, then drawn and sized as the program would.
#include <cstdint>
#include <cstring>
#include <memory>

#include "db/figure_table.h"
#include "db/storage_arena.h"
#include "db/text_string.h"
#include "file/clipboard_block.h"
#include "geom/placement.h"
#include "platform/message_box_console.h"
#include "settings/current_settings.h"

namespace {

LOGFONT Face(const char* name)
{
    LOGFONT font{};
    font.lfWeight = 400;
    std::strncpy(font.lfFaceName, name, sizeof(font.lfFaceName) - 1);
    return font;
}

bool NewDrawing(FigureTable& table)
{
    Settings().FontCount = 0;
    if (!table.AddTable(kFontTable) || !table.AddFigure("DOOR24", 0, 0) ||
        !table.AddLine(0, 0, 0, 0, 0, 0, 24, 0) || !table.AddFigure(kMainFigure, 0, 0))
        return false;
    for (const char* face : {"Arial", "Courier New"}) {
        std::int16_t number = Settings().FontCount;
        if (table.AddFont(number, Face(face)))
            ++Settings().FontCount;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetMessageBoxConsole(TRUE);
    if (!StorageArena::Instance().Initialise(51200, 200))
        return 0;
    {
        auto table = std::make_unique<FigureTable>();
        if (NewDrawing(*table) && ReadClipboardBlock(*table, data, size, 3, 4)) {
            table->DrawFigure(kMainFigure, Placement{}, DrawMode::Normal);
            table->ClipboardSize(kMainFigure);
            while (table->UndoLastGroup()) {
            }
        }
    }
    TextString::DestroyAll();
    StorageArena::Instance().ReleaseAll();
    return 0;
}
