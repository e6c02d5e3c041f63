// Elements go straight into "MAIN", as the reader puts them there: no undo records, no drawing.
#include "bench/gen/qm1_drawing.h"

#include <cstring>
#include <memory>
#include <new>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/storage_arena.h"
#include "db/stored_record.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "file/drawing_file.h"
#include "render/plot_scale.h"
#include "settings/current_settings.h"

namespace bench_gen {
namespace {

// The texts refer to their font by this number, so AddTextFont must register Arial under the same
// one.
constexpr std::int16_t kFontNumber = 0;
constexpr std::int16_t kNoReserved = 0;
constexpr double kThinLine = 0.0;

// Turns one entity into the matching database element, with solid thin lines and plus markers
// throughout. Arc angles stay in radians here, unlike in the DXF. A kind outside the enum gives
// null, which WriteQm1File treats as a failure.
Element* MakeElement(const Entity& e)
{
    const COLORREF color = kColors[e.color].rgb;
    switch (e.kind) {
    case EntityKind::Line:
        return new LineElement(TypeCode::kLine, kNoReserved, color, e.x, e.y, LineTypeCode::kSolid,
                               kThinLine, e.x2, e.y2);
    case EntityKind::Arc:
        return new ArcElement(TypeCode::kArc, kNoReserved, color, e.x, e.y, LineTypeCode::kSolid,
                              kThinLine, e.start, e.end, e.radius);
    case EntityKind::Circle:
        return new CircleElement(TypeCode::kCircle, kNoReserved, color, e.x, e.y,
                                 LineTypeCode::kSolid, kThinLine, e.radius);
    case EntityKind::Point:
        return new PointElement(TypeCode::kPoint, kNoReserved, color, e.x, e.y,
                                PointTypeCode::kPlus, kPointSize);
    case EntityKind::Text:
        // Text heights are stored in inches of plotted paper: 6 units / 100 units per inch = 0.06.
        // WriteQm1File sets the same scale before saving, so that the text is 6 units high again.
        return new TextElement(TypeCode::kText, kNoReserved, color, e.x, e.y, kFontNumber,
                               kTextHeight / kPlotScale, 0.0, 0.0,
                               JustificationFlag::kLeft | JustificationFlag::kBaseline,
                               e.text.c_str());
    }
    return nullptr;
}

// The font table has to exist before the font is put into it. The font count in the settings is
// raised to 1 only when both steps succeed.
int AddTextFont(FigureTable& table)
{
    LOGFONT font;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "Arial");
    std::int16_t number = kFontNumber;
    if (!table.AddTable(kFontTable) || !table.AddFont(number, font))
        return 0;
    Settings().FontCount = 1;
    return 1;
}

} // namespace

int WriteQm1File(const char* path, const std::vector<Entity>& entities, unsigned blockSize,
                 unsigned blockCount)
{
    // The arena comes first because the drawing is built inside it.
    if (!StorageArena::Instance().Initialise(blockSize, blockCount))
        return 0;
    std::unique_ptr<FigureTable> table(new (std::nothrow) FigureTable);
    // Evaluated left to right: the table must exist before it takes the font, and "MAIN" is added
    // last. A failure at any step returns 0, and the unique_ptr releases the table.
    if (!table || !AddTextFont(*table) || !table->AddFigure(kMainFigure, 0, 0))
        return 0;
    Figure* main = table->FindFigure(kMainFigure);
    for (const Entity& e : entities) {
        Element* element = MakeElement(e);
        if (!element || !main->elements.Append(element))
            return 0;   // the arena has shown its message
    }
    // The view covers the whole square in which the entities are placed.
    table->SetViewWindow(0.0, 0.0, kSide, kSide);
    SetPlotScale(kPlotScale);
    return SaveFigureTable(nullptr, path, *table);
}

// The order matters: the earlier drawing's texts are released before the arena is set up anew, and
// the table is created only after that. When loading fails, the partly filled table is released
// with its unique_ptr.
std::unique_ptr<FigureTable> ReadQm1File(const char* path, unsigned blockSize, unsigned blockCount)
{
    TextString::DestroyAll();
    if (!StorageArena::Instance().Initialise(blockSize, blockCount))
        return nullptr;
    // Clears the count left by an earlier drawing, such as the 1 set in AddTextFont, before the
    // file is loaded.
    Settings().FontCount = 0;
    auto table = std::make_unique<FigureTable>();
    if (!LoadFigureTable(nullptr, path, *table, LoadMode::Open))
        return nullptr;
    return table;
}

} // namespace bench_gen
