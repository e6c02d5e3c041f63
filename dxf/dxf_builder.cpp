// Building figures and elements from a read DXF.
#include "dxf/dxf_builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "db/arc_element.h"
#include "db/circle_element.h"
#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/line_element.h"
#include "db/point_element.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "dxf/dxf_properties.h"
#include "file/drawing_file.h"
#include "geom/plane_geometry.h"
#include "render/plot_scale.h"
#include "settings/current_settings.h"

namespace dxf {
namespace {

// Turns the content of a read DXF into figures and elements of a FigureTable. The blocks that
// model space reaches are collected and their nesting is checked before a figure or element is
// added. Names, fonts, block figures and model space then follow in this order, because inserts
// need the figure names and texts need the font numbers. The stages share vectors indexed like the
// content's blocks or fonts. A stage that fails ends the build, and RollBack goes through the
// additions noted so far.
constexpr std::size_t kNameLength = 8;
constexpr const char* kReservedNames[] = {kMainFigure, kSelectionFigure, kEditGroupName,
                                          kFontTable, kFontTableRebuilt};

// Block names are matched without regard to case, so both the index and Resolve pass names through
// here. The cast to unsigned char is needed because toupper is undefined for negative values other
// than EOF.
std::string Upper(const std::string& text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

void AddCounts(DroppedCounts& to, const DroppedCounts& from)
{
    for (std::size_t i = 0; i < to.size(); ++i)
        to[i] += from[i];
}

// Tests values after unit conversion as well, where a large number from the file may have
// overflowed to infinity.
bool Finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Serves a single build: reached_, report_ and the lists of additions start empty and are not
// reset. The content and the table are held by reference and must outlive the object.
class Builder {
public:
    Builder(const Content& content, FigureTable& table, ImportTarget target)
        : content_(content), table_(table), target_(target)
    {
        // emplace keeps an entry that is already there, so of two blocks whose names differ only
        // in case the first one is used.
        for (std::size_t i = 0; i < content.blocks.size(); ++i)
            blockIndex_.emplace(Upper(content.blocks[i].name), i);
    }

    BuildReport Build()
    {
        if (target_ == ImportTarget::NewDrawing)
            TakeHeader();
        units_ = content_.unitsToInches;
        // Read after TakeHeader, which may just have set it. The fallback to 1 matters because
        // AddShape divides text heights by this value.
        plotScale_ = PlotScale() > 0 ? PlotScale() : 1.0;
        FindReachedBlocks();
        if (!CheckNesting())
            return report_;
        // Blocks that model space does not reach are not built, so what was dropped from them is
        // left out of the report.
        AddCounts(report_.dropped, content_.model.dropped);
        for (std::size_t block : reached_)
            AddCounts(report_.dropped, content_.blocks[block].dropped);
        NameFigures();
        if (!AddFonts() || !AddFigures() || !AddModelSpace()) {
            RollBack();
            report_.status = BuildStatus::NoMemory;
        }
        // Adding and deleting figures changes the current figure, so the main one is selected
        // again after success and failure alike.
        table_.SelectFigure(kMainFigure);
        return report_;
    }

private:
    void TakeHeader()
    {
        if (content_.hasDimScale)
            SetPlotScale(content_.dimScale);
        if (content_.hasView) {
            // The view's height and the drawing's page proportions give its window.
            const double u = content_.unitsToInches;
            const double height = content_.viewHeight * u;
            double left = 0, bottom = 0, right = 0, top = 0;
            table_.GetViewWindow(left, bottom, right, top);
            // A window 10 wide and 5 high has aspect 2, so a view of height 4 gets a window 8 by 4
            // around its centre. A window without height counts as square.
            const double aspect = top - bottom > 0 ? (right - left) / (top - bottom) : 1.0;
            const double cx = content_.viewCentreX * u;
            const double cy = content_.viewCentreY * u;
            if (Finite({height, cx, cy}))
                table_.SetViewWindow(cx - height * aspect / 2, cy - height / 2,
                                     cx + height * aspect / 2, cy + height / 2);
        }
    }

    // The block an insert names; -1 for a missing one.
    long Resolve(const std::string& name) const
    {
        const auto found = blockIndex_.find(Upper(name));
        return found == blockIndex_.end() ? -1 : static_cast<long>(found->second);
    }

    // The blocks model space reaches through inserts, each once, in the order first met.
    void FindReachedBlocks()
    {
        std::vector<bool> seen(content_.blocks.size(), false);
        auto visitShapes = [&](const Block& block) {
            for (const Shape& shape : block.shapes) {
                if (shape.kind != ShapeKind::Insert)
                    continue;
                const long index = Resolve(shape.blockName);
                if (index >= 0 && !seen[static_cast<std::size_t>(index)]) {
                    seen[static_cast<std::size_t>(index)] = true;
                    reached_.push_back(static_cast<std::size_t>(index));
                }
            }
        };
        visitShapes(content_.model);
        // reached_ grows while this loop runs and so doubles as the work queue: inserts inside
        // newly found blocks are followed too. It is indexed because push_back may move its
        // storage. The seen flags end the loop even when blocks insert each other.
        for (std::size_t i = 0; i < reached_.size(); ++i)
            visitShapes(content_.blocks[reached_[i]]);
    }

    // No block may insert itself, and no chain of inserts from model space may be deeper than
    // the file writer follows.
    bool CheckNesting()
    {
        height_.assign(content_.blocks.size(), kUnknown);
        for (const Shape& shape : content_.model.shapes) {
            if (shape.kind != ShapeKind::Insert)
                continue;
            const long index = Resolve(shape.blockName);
            if (index >= 0 && !Height(static_cast<std::size_t>(index), 1))
                return false;
        }
        return true;
    }

    // Both marks are negative, so they cannot be confused with a finished height, which is at
    // least 1.
    static constexpr int kUnknown = -1;
    static constexpr int kInProgress = -2;

    // The longest chain of inserts from a block at `depth` below "MAIN", the block counted.
    bool Height(std::size_t block, int depth)
    {
        // Meeting a block that is still being measured means the chain has come back to it. If A
        // inserts B and B inserts A, measuring A leads through B to A again, and A is named in the
        // report.
        if (height_[block] == kInProgress) {
            report_.status = BuildStatus::Cyclic;
            report_.block = content_.blocks[block].name;
            return false;
        }
        // A measured block is not walked again; its known height is only checked at the new depth.
        // Height 2 at depth 3 reaches level 3 + 2 - 1 = 4, which must not exceed the limit.
        if (height_[block] != kUnknown) {
            if (depth + height_[block] - 1 > kFileNestingLimit) {
                report_.status = BuildStatus::TooDeep;
                return false;
            }
            return true;
        }
        // This also bounds the recursion, which goes no more than one call past the limit.
        if (depth > kFileNestingLimit) {
            report_.status = BuildStatus::TooDeep;
            return false;
        }
        height_[block] = kInProgress;
        int height = 1;
        for (const Shape& shape : content_.blocks[block].shapes) {
            if (shape.kind != ShapeKind::Insert)
                continue;
            const long child = Resolve(shape.blockName);
            // A missing block adds no height; AddShape later counts the insert as dropped.
            if (child < 0)
                continue;
            if (!Height(static_cast<std::size_t>(child), depth + 1))
                return false;
            // A block whose inserts have heights 1 and 2 gets height 3.
            height = std::max(height, height_[static_cast<std::size_t>(child)] + 1);
        }
        height_[block] = height;
        return true;
    }

    // Reserved names count as taken even when the table has no such figure. Entries of blocks not
    // yet named are empty and match nothing, because the names tried here are not empty.
    bool NameTaken(const std::string& name) const
    {
        for (const char* reserved : kReservedNames)
            if (name == reserved)
                return true;
        return table_.HasFigure(name.c_str()) ||
               std::find(figureNames_.begin(), figureNames_.end(), name) != figureNames_.end();
    }

    // Each reached block's figure name: its name cut to 8 characters, with "~n" at the end
    // where another figure has that name already.
    void NameFigures()
    {
        figureNames_.assign(content_.blocks.size(), std::string());
        for (std::size_t block : reached_) {
            std::string base = content_.blocks[block].name.substr(0, kNameLength);
            // The name is later passed on as a C string, which a zero byte inside it would cut
            // short.
            std::replace(base.begin(), base.end(), '\0', '_');
            if (base.empty())
                base = "BLOCK";
            std::string name = base;
            // The suffix replaces the end of the name, so the length stays within 8: if WINDOWS1
            // is taken, WINDOW~1 is tried, and from n = 10 on WINDO~10.
            for (long n = 1; NameTaken(name); ++n) {
                const std::string suffix = "~" + std::to_string(n);
                name = base.substr(0, kNameLength - suffix.size()) + suffix;
            }
            figureNames_[block] = name;
        }
    }

    // Looks only at model space and the reached blocks, so a font used solely by an unreached
    // block is not added to the table.
    bool UsesFont(int index) const
    {
        auto uses = [index](const Block& block) {
            return std::any_of(block.shapes.begin(), block.shapes.end(), [index](const Shape& s) {
                return s.kind == ShapeKind::Text && s.font == index;
            });
        };
        if (uses(content_.model))
            return true;
        return std::any_of(reached_.begin(), reached_.end(),
                           [&](std::size_t block) { return uses(content_.blocks[block]); });
    }

    // The styles' fonts join the FONT table (an equal font already there is used instead).
    bool AddFonts()
    {
        if (!table_.FindTable(kFontTable) && !table_.AddTable(kFontTable))
            return false;
        fontNumbers_.assign(content_.fonts.size(), -1);
        for (std::size_t i = 0; i < content_.fonts.size(); ++i) {
            if (!UsesFont(static_cast<int>(i)))
                continue;
            // The next unused number is proposed. FontCount grows only if the font was really
            // added; a refusal with a number that is not negative still gives a usable font, while
            // a negative one ends the build.
            std::int16_t number = Settings().FontCount;
            if (table_.AddFont(number, content_.fonts[i]))
                ++Settings().FontCount;
            else if (number < 0)
                return false;
            fontNumbers_[i] = number;
        }
        return true;
    }

    bool AddFigures()
    {
        for (std::size_t block : reached_) {
            const Block& source = content_.blocks[block];
            const double x = source.baseX * units_;
            const double y = source.baseY * units_;
            // If either coordinate is not finite, both become 0, so a base point is never half
            // taken over.
            if (!table_.AddFigure(figureNames_[block].c_str(), Finite({x, y}) ? x : 0,
                                  Finite({x, y}) ? y : 0))
                return false;
            Figure* figure = table_.CurrentFigure();
            // Noted before its shapes are added, so that RollBack also finds a figure left half
            // filled.
            addedFigures_.push_back(figure);
            for (const Shape& shape : source.shapes)
                if (!AddShape(shape, *figure, false))
                    return false;
        }
        return true;
    }

    bool AddModelSpace()
    {
        if (!table_.SelectFigure(kMainFigure) && !table_.AddFigure(kMainFigure, 0, 0))
            return false;
        Figure* main = table_.CurrentFigure();
        // Only an import into the current drawing gets an edit group and creation records; the
        // figures made from blocks get none.
        const bool undoable = target_ == ImportTarget::CurrentDrawing;
        if (undoable) {
            if (!table_.PushEditGroup())
                return false;
            // Set only after the push succeeded, so RollBack cannot pop a group that this import
            // did not open.
            groupPushed_ = true;
        }
        for (const Shape& shape : content_.model.shapes)
            if (!AddShape(shape, *main, undoable))
                return false;
        return true;
    }

    // An exact width is taken as it stands, without the unit factor; otherwise the lineweight is
    // converted with the plot scale.
    double Width(const Shape& shape) const
    {
        return shape.widthExact ? shape.width : WidthFromLineweight(shape.lineweight, plotScale_);
    }

    void CountEmpty() { ++report_.dropped[static_cast<std::size_t>(Dropped::Empty)]; }

    // The shape as an element of `figure`; false only when memory ran out. Shapes that the
    // program could not keep (no length, no radius, no characters, numbers out of range) are
    // counted instead.
    bool AddShape(const Shape& shape, Figure& figure, bool undoable)
    {
        const double u = units_;
        const double x = shape.x * u;
        const double y = shape.y * u;
        Element* element = nullptr;
        switch (shape.kind) {
        case ShapeKind::Line: {
            const double x2 = shape.x2 * u;
            const double y2 = shape.y2 * u;
            // The end points are compared after conversion, and a line is dropped only when both
            // coordinates nearly agree. A horizontal or vertical line therefore stays.
            if (!Finite({x, y, x2, y2, Width(shape)}) || (NearlyEqual(x, x2) && NearlyEqual(y, y2))) {
                CountEmpty();
                return true;
            }
            element = new LineElement(TypeCode::kLine, 0, shape.color, x, y, shape.lineType,
                                      Width(shape), x2, y2);
            break;
        }
        case ShapeKind::Arc:
        case ShapeKind::Circle: {
            const double radius = shape.radius * u;
            if (!Finite({x, y, radius, shape.start, shape.end, Width(shape)}) || !(radius > 0) ||
                NearlyEqual(radius, 0)) {
                CountEmpty();
                return true;
            }
            if (shape.kind == ShapeKind::Arc)
                element = new ArcElement(TypeCode::kArc, 0, shape.color, x, y, shape.lineType,
                                         Width(shape), shape.start, shape.end, radius);
            else
                element = new CircleElement(TypeCode::kCircle, 0, shape.color, x, y,
                                            shape.lineType, Width(shape), radius);
            break;
        }
        case ShapeKind::Point: {
            // The unit factor applies only to a size given in file units; other sizes are kept
            // unchanged.
            const double size = shape.pointSizeInFileUnits ? shape.pointSize * u : shape.pointSize;
            if (!Finite({x, y, size})) {
                CountEmpty();
                return true;
            }
            element = new PointElement(TypeCode::kPoint, 0, shape.color, x, y, shape.pointType, size);
            break;
        }
        case ShapeKind::Text: {
            // The height is kept relative to the plot scale: a height of 10 with unit factor 1 and
            // plot scale 50 is stored as 0.2.
            const double height = shape.height * u / plotScale_;
            if (!Finite({x, y, height, shape.angle, shape.orientation}) || shape.characters.empty()) {
                CountEmpty();
                return true;
            }
            // A font index of 0 or more already has its number, since UsesFont covers each block
            // whose shapes come through here. A text without a font gets -1.
            const std::int16_t font =
                shape.font >= 0 ? fontNumbers_[static_cast<std::size_t>(shape.font)] : std::int16_t{-1};
            auto* text = new TextElement(TypeCode::kText, 0, shape.color, x, y, font, height,
                                         shape.angle, shape.orientation, shape.justification,
                                         shape.characters.c_str());
            if (text && !text->text)
                return false;   // no holder for the characters
            element = text;
            break;
        }
        case ShapeKind::Insert: {
            const long block = Resolve(shape.blockName);
            if (block < 0) {
                ++report_.dropped[static_cast<std::size_t>(Dropped::MissingBlock)];
                return true;
            }
            if (!Finite({x, y, shape.angle, shape.scale})) {
                CountEmpty();
                return true;
            }
            // The block has its figure name by now, because FindReachedBlocks followed this same
            // insert. The element takes the scale as an offset from 1: 1 becomes 0 and 2.5 becomes
            // 1.5.
            element = new InsertElement(TypeCode::kInsert, 0, shape.color, x, y,
                                        figureNames_[static_cast<std::size_t>(block)].c_str(),
                                        shape.angle, shape.scale - 1);
            break;
        }
        }
        // A text that did not get into the figure has no owner to release its holder, so the
        // holder is destroyed here. Otherwise it would stay in the list of live holders until
        // DestroyAll.
        if (!element || !figure.elements.Append(element)) {
            if (element && shape.kind == ShapeKind::Text)
                TextString::Destroy(static_cast<TextElement*>(element)->text);
            return false;
        }
        ++report_.elements;
        // Reached only after Append succeeded, so the undo group and addedToMain_ name only
        // elements that are in the figure.
        if (undoable) {
            table_.RecordCreationInCurrentGroup(*element);
            addedToMain_.push_back(element);
        }
        return true;
    }

    void RollBack()
    {
        // Elements of the main figure are marked erased, not taken out of its list.
        for (Element* element : addedToMain_)
            element->SetErased();
        if (groupPushed_)
            table_.PopEditGroup();
        for (auto figure = addedFigures_.rbegin(); figure != addedFigures_.rend(); ++figure) {
            char name[kFigureNameLength + 1];
            std::memcpy(name, (*figure)->name, sizeof(name));
            // Deletion acts on the current figure, so the figure is first selected by name.
            // Comparing the pointers makes sure that it is the one added here and not another
            // found under that name.
            if (table_.SelectFigure(name) && table_.CurrentFigure() == *figure)
                table_.DeleteCurrentFigure();
        }
        // Only the element count is reset; the dropped counts stay in the report.
        report_.elements = 0;
    }

    const Content& content_;
    FigureTable& table_;
    ImportTarget target_;
    BuildReport report_;
    double units_ = 1;
    double plotScale_ = 1;
    std::map<std::string, std::size_t> blockIndex_;
    std::vector<std::size_t> reached_;
    std::vector<int> height_;
    // Indexed like content_.blocks; empty for a block that is not reached.
    std::vector<std::string> figureNames_;
    // Indexed like content_.fonts; -1 where no text to be built uses the font.
    std::vector<std::int16_t> fontNumbers_;
    std::vector<Figure*> addedFigures_;
    std::vector<Element*> addedToMain_;
    bool groupPushed_ = false;
};

}  // namespace

BuildReport BuildDrawing(const Content& content, FigureTable& table, ImportTarget target)
{
    return Builder(content, table, target).Build();
}

}  // namespace dxf
