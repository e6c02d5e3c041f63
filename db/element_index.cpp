// The element index of "MAIN".
#include "db/element_index.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "db/element.h"
#include "db/figure_table.h"
#include "db/text_element.h"
#include "db/text_string.h"
#include "geom/element_extents.h"
#include "geom/placement.h"
#include "geom/view.h"
#include "geom/world_point.h"

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// How much a text's box on the device drawn on may differ from its box on the screen, in
// logical units (both measure with the same fonts at the same scale).
constexpr double kTextSlackLogical = 4.0;

// Coordinates beyond this are not put in cells (the grid keeps boxes in floats); such elements
// are looked at by every query, as an index-less search would.
constexpr double kMeasurable = 1e30;

bool Measurable(const Box& box)
{
    return std::fabs(box.minX) < kMeasurable && std::fabs(box.maxX) < kMeasurable
        && std::fabs(box.minY) < kMeasurable && std::fabs(box.maxY) < kMeasurable;
}

std::size_t HashOf(const Element* element, std::size_t mask)
{
    auto key = reinterpret_cast<std::uintptr_t>(element);
    key ^= key >> 29;
    key *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(key >> 20) & mask;
}

} // namespace

void ElementIndex::Reset(Figure* main)
{
    *this = ElementIndex();
    main_ = main;
}

void ElementIndex::CatchUp(FigureTable& table)
{
    Figure* main = table.FindFigure(kMainFigure);
    if (main != main_)
        Reset(main);
    if (!main_)
        return;
    // The new elements first, so that everything kept for them is made at its size at once.
    const std::size_t first = order_.size();
    for (ListNode* node = lastNode_ ? lastNode_->next : main_->elements.FirstNode(); node;
         node = node->next) {
        lastNode_ = node;
        order_.push_back(static_cast<Element*>(node->record));
    }
    if (order_.size() == first)
        return;
    slots_.resize(order_.size(), Slot::Shape);
    entryOf_.resize(order_.size(), kNone);
    textLengthOf_.resize(order_.size(), 0);
    shapes_.Reserve(order_.size());
    for (std::size_t position = first; position < order_.size(); ++position)
        Place(table, static_cast<std::uint32_t>(position));
}

void ElementIndex::Place(FigureTable& table, std::uint32_t position)
{
    ++placed_;
    Element& element = *order_[position];
    ElementExtents extents;
    WidenByElement(table, element, Placement{}, extents);
    if (!(extents.reach <= markReach_))
        markReach_ = extents.reach;
    if (element.TypeCode() == TypeCode::kInsert) {
        if (entryOf_[position] == kNone) {
            entryOf_[position] = static_cast<std::uint32_t>(inserts_.size());
            inserts_.push_back(InsertEntry{extents.box, position, extents.holdsText});
        } else {
            inserts_[entryOf_[position]] = InsertEntry{extents.box, position, extents.holdsText};
        }
        slots_[position] = Slot::Insert;
        if (Measurable(extents.box) || IsEmpty(extents.box))
            return;
    } else if (!IsEmpty(extents.box) && Measurable(extents.box)) {
        if (element.TypeCode() == TypeCode::kText) {
            const auto& text = static_cast<const TextElement&>(element);
            texts_.Place(position, extents.box);
            if (entryOf_[position] == kNone) {
                entryOf_[position] = static_cast<std::uint32_t>(measures_.size());
                measures_.emplace_back();
            }
            measures_[entryOf_[position]].generation = 0;
            textHeight_ = std::max(textHeight_, std::fabs(text.height));
            char characters[TextString::kBufferSize];
            if (text.text && text.text->Get(characters, sizeof characters)) {
                std::size_t length = 0;
                for (; characters[length]; ++length)
                    textCharacters_.set(static_cast<unsigned char>(characters[length]));
                textLength_ = std::max(textLength_, length);
                textLengthOf_[position] = static_cast<std::uint8_t>(std::min<std::size_t>(length, 255));
            }
            NoteTextFont(text.fontNumber);
            slots_[position] = Slot::Text;
        } else {
            shapes_.Place(position, extents.box);
            slots_[position] = Slot::Shape;
        }
        return;
    }
    if (slots_[position] != Slot::Always)
        always_.push_back(position);
    slots_[position] = Slot::Always;
}

std::uint32_t ElementIndex::PositionOf(Element& element)
{
    if (hashKeys_.size() < 2 * order_.size() + 2) {
        std::size_t size = 1024;
        while (size < 2 * order_.size() + 2)
            size *= 2;
        hashKeys_.assign(size * 2, nullptr);   // room to grow before the next rehash
        hashPositions_.assign(hashKeys_.size(), kNone);
        hashed_ = 0;
    }
    const std::size_t mask = hashKeys_.size() - 1;
    for (; hashed_ < order_.size(); ++hashed_) {
        std::size_t slot = HashOf(order_[hashed_], mask);
        while (hashKeys_[slot])
            slot = (slot + 1) & mask;
        hashKeys_[slot] = order_[hashed_];
        hashPositions_[slot] = static_cast<std::uint32_t>(hashed_);
    }
    for (std::size_t slot = HashOf(&element, mask); hashKeys_[slot]; slot = (slot + 1) & mask)
        if (hashKeys_[slot] == &element)
            return hashPositions_[slot];
    return kNone;
}

void ElementIndex::PlaceChanged(FigureTable& table)
{
    if (changed_.empty())
        return;
    for (Element* element : changed_) {
        const std::uint32_t position = PositionOf(*element);
        if (position == kNone)
            insertsStale_ = true;   // an element of another figure, which inserts may place
        else
            Place(table, position);
    }
    changed_.clear();
}

void ElementIndex::RefreshInserts(FigureTable& table)
{
    if (!insertsStale_)
        return;
    insertsStale_ = false;
    for (const InsertEntry& entry : std::vector<InsertEntry>(inserts_))
        Place(table, entry.position);
}

void ElementIndex::Update(FigureTable& table)
{
    CatchUp(table);
    PlaceChanged(table);
    RefreshInserts(table);
}

void ElementIndex::RefreshMeasureState(FigureTable& table)
{
    const ScreenMeasureState state = CurrentScreenMeasureState(table);
    if (!(state == measureState_)) {
        measureState_ = state;
        ++measureGeneration_;
    }
    RefreshTextFonts(state);
}

TextReach ElementIndex::ReachOfTexts(FigureTable& table)
{
    RefreshTextFonts(CurrentScreenMeasureState(table));
    return TextReachOnScreen(table, textHeight_, textCharacters_, textFonts_);
}

namespace {

// The distance a text of this length may reach from its anchor; infinite when unknown.
double ReachFor(const TextReach& reach, double length)
{
    const double r = reach.perCharacter * length + reach.fixed;
    return std::isfinite(r) ? r : HUGE_VAL;
}

Box Grown(const Box& box, double r)
{
    return r == HUGE_VAL ? Box{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL}
                         : Box{box.minX - r, box.minY - r, box.maxX + r, box.maxY + r};
}

bool Inside(const Box& box, const Box& window)
{
    return IsEmpty(box) || (box.minX >= window.minX && box.maxX <= window.maxX &&
                            box.minY >= window.minY && box.maxY <= window.maxY);
}

} // namespace

const ElementIndex::KeptMeasure& ElementIndex::MeasureOf(FigureTable& table, std::uint32_t position)
{
    const auto& text = static_cast<const TextElement&>(*order_[position]);
    KeptMeasure& kept = measures_[entryOf_[position]];
    if (kept.generation != measureGeneration_ || kept.fontNumber != text.fontNumber
        || kept.height != text.height || kept.angle != text.angle
        || kept.orientation != text.orientation) {
        kept.hasText = MeasureTextOnScreen(table, text, Placement{}, kept.measure);
        if (kept.hasText) {
            // The same at any place in the view, the scale being the same; placed where the
            // view's logical coordinates are small, so that rounding them takes nothing off.
            double x = 0.0;
            double y = 0.0;
            LogicalToWorld(x, y);
            WorldPoint corners[4];
            PlaceTextBox(kept.measure, x, y, text.angle, text.justification, corners);
            kept.offsets = EmptyBox();
            for (const WorldPoint& corner : corners)
                Widen(kept.offsets, corner.GetX() - x, corner.GetY() - y);
        }
        kept.generation = measureGeneration_;
        kept.fontNumber = text.fontNumber;
        kept.height = text.height;
        kept.angle = text.angle;
        kept.orientation = text.orientation;
    }
    return kept;
}

int ElementIndex::TextInWindow(FigureTable& table, std::uint32_t position,
                               const WorldPoint& corner1, const WorldPoint& corner2)
{
    const auto& text = static_cast<const TextElement&>(*order_[position]);
    if (text.IsErased())
        return 0;
    const KeptMeasure& kept = MeasureOf(table, position);
    return kept.hasText ? TextInWindowMeasured(text, kept.measure, corner1, corner2, Placement{}) : 0;
}

Box ElementIndex::ShownTextBox(FigureTable& table, std::uint32_t position, double heights)
{
    const auto& text = static_cast<const TextElement&>(*order_[position]);
    const KeptMeasure& kept = MeasureOf(table, position);
    if (!kept.hasText)   // without characters nothing shows; else the screen could not tell
        return textLengthOf_[position] == 0 ? EmptyBox() : Box{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
    // The slack also covers the rounding of placing the box at another place in the view.
    const double x = text.origin.GetX();
    const double y = text.origin.GetY();
    const Box box{x + kept.offsets.minX, y + kept.offsets.minY, x + kept.offsets.maxX, y + kept.offsets.maxY};
    return WithTolerance(Grown(box, LogicalLengthToWorld(heights * kept.measure.height + kTextSlackLogical)));
}

template <typename Test>
void ElementIndex::KeepTexts(FigureTable& table, std::size_t first, double heights, Test test)
{
    std::size_t kept = first;
    for (std::size_t i = first; i < found_.size(); ++i) {
        const std::uint32_t position = found_[i];
        // An erased text draws nothing in a paint, and widens no extents.
        if (slots_[position] != Slot::Text
            || (!order_[position]->IsErased() && test(ShownTextBox(table, position, heights))))
            found_[kept++] = position;
    }
    found_.resize(kept);
}

void ElementIndex::PutInListOrder()
{
    // A few positions sort faster than a pass over the bitmap; many go through it, in time
    // linear in their number and a 64th of the list's length.
    if (found_.size() * std::bit_width(found_.size()) < order_.size() / 32) {
        std::sort(found_.begin(), found_.end());
        found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
        return;
    }
    marks_.resize((order_.size() + 63) / 64);
    std::size_t low = marks_.size();
    std::size_t high = 0;
    for (std::uint32_t position : found_) {
        const std::size_t word = position >> 6;
        marks_[word] |= std::uint64_t{1} << (position & 63);
        low = std::min(low, word);
        high = std::max(high, word);
    }
    found_.clear();
    for (std::size_t word = low; word <= high && word < marks_.size(); ++word) {
        if (marks_[word] == 0)
            continue;
        for (std::uint64_t bits = marks_[word]; bits != 0; bits &= bits - 1)
            found_.push_back(static_cast<std::uint32_t>(word * 64 + std::countr_zero(bits)));
        marks_[word] = 0;
    }
}

const std::vector<Element*>& ElementIndex::Found()
{
    found_.insert(found_.end(), always_.begin(), always_.end());
    PutInListOrder();
    candidates_.clear();
    candidates_.reserve(found_.size());
    for (std::uint32_t position : found_)
        candidates_.push_back(order_[position]);
    return candidates_;
}

bool ElementIndex::IsBuilt(const FigureTable& table) const
{
    return lastNode_ != nullptr && main_ == table.FindFigure(kMainFigure);
}

std::size_t ElementIndex::MostCandidates(FigureTable& table, const Box& window)
{
    Update(table);
    std::size_t count = shapes_.CountAtMost(window) + always_.size();
    const Box w = WithTolerance(window);
    for (const InsertEntry& entry : inserts_)
        count += entry.holdsText || BoxesMeet(WithTolerance(entry.box), w) ? 1 : 0;
    if (texts_.Size() > 0)
        count += texts_.CountAtMost(
            Grown(window, ReachFor(ReachOfTexts(table), static_cast<double>(textLength_))));
    return count;
}

double ElementIndex::MarkReach(FigureTable& table)
{
    Update(table);
    return markReach_;
}

const std::vector<Element*>& ElementIndex::Outside(FigureTable& table, const Box& inner)
{
    Update(table);
    RefreshMeasureState(table);
    // Panning, or painting the same view again, asks again with the same box; an element
    // erased since is no matter (it widens nothing), and one drawn again is placed again.
    if (inner == lastOutside_.inner && measureGeneration_ == lastOutside_.measureGeneration
        && placed_ == lastOutside_.placed) {
        found_ = lastOutside_.positions;
        return Found();
    }
    found_.clear();
    // Four strips around the box, out to the grid's bounds: a box reaching outside meets one.
    // (Finite, as the query's tolerance grows with the window's coordinates.)
    const auto strips = [&](const Box& b, BoxGrid& grid) {
        const Box all = grid.Bounds();
        for (const Box& strip : {Box{all.minX, all.minY, b.minX, all.maxY}, Box{b.maxX, all.minY, all.maxX, all.maxY},
                                 Box{all.minX, all.minY, all.maxX, b.minY}, Box{all.minX, b.maxY, all.maxX, all.maxY}})
            if (!IsEmpty(strip))
                grid.Query(strip, found_);
    };
    strips(inner, shapes_);
    // Of those, the ones whose own boxes reach outside: a shape's drawing widens the extents
    // by the box of its geometry exactly (an erased one by nothing), so the many that only
    // touch the border are left out.
    std::size_t reaching = 0;
    for (const std::uint32_t position : found_) {
        const Element& element = *order_[position];
        ElementExtents extents;
        if (!element.IsErased())
            WidenByElement(table, element, Placement{}, extents);
        if (!Inside(extents.box, inner))
            found_[reaching++] = position;
    }
    found_.resize(reaching);
    if (texts_.Size() > 0) {
        // Anchors near enough to the border for the longest text's box to cross it, then
        // those whose own boxes on the screen do.
        const double r = ReachFor(ReachOfTexts(table), static_cast<double>(textLength_));
        const Box shrunk{inner.minX + r, inner.minY + r, inner.maxX - r, inner.maxY - r};
        const std::size_t first = found_.size();
        if (r == HUGE_VAL || IsEmpty(shrunk))
            texts_.Query(texts_.Bounds(), found_);
        else
            strips(shrunk, texts_);
        KeepTexts(table, first, 0.0, [&](const Box& shown) { return !Inside(shown, inner); });
    }
    for (const InsertEntry& entry : inserts_)
        if (entry.holdsText || !Inside(WithTolerance(entry.box), inner))
            found_.push_back(entry.position);
    lastOutside_ = OutsideAnswer{inner, measureGeneration_, placed_, found_};
    return Found();
}

const std::vector<Element*>& ElementIndex::Candidates(FigureTable& table, const Box& window,
                                                      Purpose purpose)
{
    Update(table);
    found_.clear();
    shapes_.Query(window, found_);
    const bool withTexts = purpose != Purpose::Snap;
    if (withTexts && texts_.Size() > 0) {
        RefreshMeasureState(table);
        // The texts whose anchors lie within the reach of the longest text, then each within
        // the reach of its own length.
        const TextReach reach = ReachOfTexts(table);
        const std::size_t first = found_.size();
        texts_.Query(Grown(window, ReachFor(reach, static_cast<double>(textLength_))), found_);
        std::size_t kept = first;
        for (std::size_t i = first; i < found_.size(); ++i) {
            const std::uint32_t position = found_[i];
            const WorldPoint& anchor = order_[position]->origin;
            const Box near = WithTolerance(Grown(window, ReachFor(reach, textLengthOf_[position])));
            if (slots_[position] != Slot::Text
                || BoxesMeet(near, Box{anchor.GetX(), anchor.GetY(), anchor.GetX(), anchor.GetY()}))
                found_[kept++] = position;
        }
        found_.resize(kept);
        if (purpose == Purpose::Paint)
            KeepTexts(table, first, 1.0, [&](const Box& shown) { return BoxesMeet(shown, window); });
    }
    const Box w = WithTolerance(window);
    for (const InsertEntry& entry : inserts_)
        if ((withTexts && entry.holdsText) || BoxesMeet(WithTolerance(entry.box), w))
            found_.push_back(entry.position);
    return Found();
}

void ElementIndex::NoteTextFont(std::int16_t number)
{
    const auto font = std::lower_bound(textFonts_.begin(), textFonts_.end(), number);
    if (font == textFonts_.end() || *font != number)
        textFonts_.insert(font, number);
}

void ElementIndex::RefreshTextFonts(const ScreenMeasureState& state)
{
    if (state.fonts == fontsOfTextFonts_ && state.fontCount == fontCountOfTextFonts_)
        return;
    fontsOfTextFonts_ = state.fonts;
    fontCountOfTextFonts_ = state.fontCount;
    textFonts_.clear();
    for (std::uint32_t position = 0; position < order_.size(); ++position)
        if (slots_[position] == Slot::Text)
            NoteTextFont(static_cast<const TextElement*>(order_[position])->fontNumber);
}
