// A uniform grid of boxes with positions.
#include "db/box_grid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

float Down(double value)
{
    const auto f = static_cast<float>(value);
    return static_cast<double>(f) > value ? std::nextafter(f, -HUGE_VALF) : f;
}

float Up(double value)
{
    const auto f = static_cast<float>(value);
    return static_cast<double>(f) < value ? std::nextafter(f, HUGE_VALF) : f;
}

} // namespace

Box WithTolerance(const Box& box)
{
    // From the finite parts only: an unbounded side (a strip to infinity) stays where it is and
    // does not make the margin of the others infinite.
    const auto finite = [](double v) { return std::isfinite(v) ? std::fabs(v) : 0.0; };
    const double magnitude =
        std::max({finite(box.minX), finite(box.maxX), finite(box.minY), finite(box.maxY)});
    const double margin =
        1e-9 * (magnitude + finite(box.maxX - box.minX) + finite(box.maxY - box.minY)) + DBL_MIN;
    return Box{box.minX - margin, box.minY - margin, box.maxX + margin, box.maxY + margin};
}

void BoxGrid::Clear()
{
    *this = BoxGrid();
}

void BoxGrid::Place(std::uint32_t position, const Box& box)
{
    if (position >= entryOf_.size())
        entryOf_.resize(position + 1, kNoEntry);
    if (entryOf_[position] != kNoEntry) {
        stale_[entryOf_[position]] = 1;
        ++staleCount_;
    }
    const auto id = static_cast<std::uint32_t>(entries_.size());
    const Box b = WithTolerance(box);
    entries_.push_back(Entry{Down(b.minX), Down(b.minY), Up(b.maxX), Up(b.maxY), position});
    Widen(bounds_, entries_.back().minX, entries_.back().minY);
    Widen(bounds_, entries_.back().maxX, entries_.back().maxY);
    stale_.push_back(0);
    entryOf_[position] = id;
    recent_.push_back(id);
}

namespace {

// Clamped as a real first: a value far outside the grid lands in its border cells.
std::size_t CellIndex(double value, double origin, double perCell, std::size_t count)
{
    const double c = std::floor((value - origin) * perCell);
    if (!(c > 0.0))
        return 0;
    return c >= static_cast<double>(count - 1) ? count - 1 : static_cast<std::size_t>(c);
}

} // namespace

std::size_t BoxGrid::Column(double x) const
{
    return CellIndex(x, originX_, perCell_, columns_);
}

std::size_t BoxGrid::Row(double y) const
{
    return CellIndex(y, originY_, perCell_, rows_);
}

void BoxGrid::Rebuild()
{
    // Stale entries go; the live ones are renumbered.
    if (staleCount_ > 0) {
        std::vector<Entry> live;
        live.reserve(entries_.size() - staleCount_);
        for (std::size_t id = 0; id < entries_.size(); ++id)
            if (!stale_[id])
                live.push_back(entries_[id]);
        entries_ = std::move(live);
        stale_.assign(entries_.size(), 0);
        staleCount_ = 0;
        std::fill(entryOf_.begin(), entryOf_.end(), kNoEntry);
        for (std::size_t id = 0; id < entries_.size(); ++id)
            entryOf_[entries_[id].position] = static_cast<std::uint32_t>(id);
    }
    recent_.clear();
    large_.clear();
    cellItems_.clear();

    Box all = EmptyBox();
    for (const Entry& e : entries_) {
        Widen(all, e.minX, e.minY);
        Widen(all, e.maxX, e.maxY);
    }
    const std::size_t count = entries_.size();
    if (count == 0 || IsEmpty(all)) {
        columns_ = rows_ = 0;
        cellStart_.assign(1, 0);
        return;
    }
    // The cell side: the size below which three quarters of the boxes lie (from a sample), but
    // no smaller than the side that puts one box in each cell on average.
    const double width = all.maxX - all.minX;
    const double height = all.maxY - all.minY;
    std::vector<double> sizes;
    const std::size_t step = std::max<std::size_t>(1, count / 4096);
    for (std::size_t id = 0; id < count; id += step)
        sizes.push_back(std::max(static_cast<double>(entries_[id].maxX) - entries_[id].minX,
                                 static_cast<double>(entries_[id].maxY) - entries_[id].minY));
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() * 3 / 4, sizes.end());
    double side = std::max(sizes[sizes.size() * 3 / 4], std::sqrt(width * height / count));
    if (!(side > 0.0))
        side = std::max({width, height, 1.0});
    // At most about two cells per box, whatever the spread of the drawing.
    const double maxCells = 2.0 * static_cast<double>(count) + 16.0;
    while ((width / side + 1.0) * (height / side + 1.0) > maxCells)
        side *= 2.0;
    cellSize_ = side;
    perCell_ = 1.0 / side;
    originX_ = all.minX;
    originY_ = all.minY;
    columns_ = static_cast<std::size_t>(width / side) + 1;
    rows_ = static_cast<std::size_t>(height / side) + 1;

    // Counting sort of the entries into the cells of their lower-left corners.
    cellStart_.assign(columns_ * rows_ + 1, 0);
    std::vector<std::uint32_t> cellOf(count, kNoEntry);
    widest_ = tallest_ = 0.0;
    for (std::size_t id = 0; id < count; ++id) {
        const Box b = entries_[id].Bounds();
        const double w = b.maxX - b.minX;
        const double h = b.maxY - b.minY;
        if (w > kMaxSpan * side || h > kMaxSpan * side) {
            large_.push_back(static_cast<std::uint32_t>(id));
            continue;
        }
        widest_ = std::max(widest_, w);
        tallest_ = std::max(tallest_, h);
        cellOf[id] = static_cast<std::uint32_t>(Row(b.minY) * columns_ + Column(b.minX));
        ++cellStart_[cellOf[id] + 1];
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    cellItems_.resize(cellStart_.back());
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t id = 0; id < count; ++id) {
        if (cellOf[id] == kNoEntry)
            continue;
        cellItems_[fill[cellOf[id]]++] = CellItem{entries_[id], static_cast<std::uint32_t>(id)};
    }
}

void BoxGrid::QueryList(const std::vector<std::uint32_t>& ids, const Box& window,
                        std::vector<std::uint32_t>& positions) const
{
    for (std::uint32_t id : ids)
        if (!stale_[id] && BoxesMeet(entries_[id].Bounds(), window))
            positions.push_back(entries_[id].position);
}

void BoxGrid::RebuildIfDue()
{
    // Rebuilt once the boxes placed since the last build are many enough to slow queries down;
    // the cost of a build is spread over at least as many placements.
    if (recent_.size() > std::max<std::size_t>(2048, (entries_.size() - recent_.size()) / 8))
        Rebuild();
}

bool BoxGrid::CellsFor(const Box& window, CellRange& range) const
{
    // A box meeting the window has its lower-left corner at most the largest box's size below
    // and to the left of the window.
    if (columns_ == 0 || !(window.maxX >= originX_ && window.maxY >= originY_))
        return false;
    range = CellRange{Column(window.minX - widest_), Column(window.maxX), Row(window.minY - tallest_),
                      Row(window.maxY)};
    return true;
}

void BoxGrid::Query(const Box& window, std::vector<std::uint32_t>& positions)
{
    RebuildIfDue();
    const Box w = WithTolerance(window);
    CellRange cells;
    if (CellsFor(w, cells)) {
        for (std::size_t y = cells.y0; y <= cells.y1; ++y) {
            const std::size_t first = cellStart_[y * columns_ + cells.x0];
            const std::size_t last = cellStart_[y * columns_ + cells.x1 + 1];
            for (std::size_t i = first; i < last; ++i) {
                const CellItem& item = cellItems_[i];
                const Entry& e = item.entry;
                if (e.minX <= w.maxX && w.minX <= e.maxX && e.minY <= w.maxY && w.minY <= e.maxY
                    && (staleCount_ == 0 || !stale_[item.id]))
                    positions.push_back(e.position);
            }
        }
    }
    QueryList(large_, w, positions);
    QueryList(recent_, w, positions);
}

std::size_t BoxGrid::CountAtMost(const Box& window)
{
    RebuildIfDue();
    std::size_t count = large_.size() + recent_.size();
    CellRange cells;
    if (CellsFor(WithTolerance(window), cells))
        for (std::size_t y = cells.y0; y <= cells.y1; ++y)
            count += cellStart_[y * columns_ + cells.x1 + 1] - cellStart_[y * columns_ + cells.x0];
    return count;
}
