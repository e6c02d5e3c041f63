// A uniform grid of boxes with positions.
#include "db/box_grid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Rounded outwards to a float, without branches (placing an element rounds four of them): a
// step of 2^-23 of the value, at least a float's ulp there, is taken first, and the smallest
// subnormal steps cover values next to zero. For finite values below 1e38.
float Down(double value)
{
    return static_cast<float>(value - (std::fabs(value) * 0x1p-23 + 0x1p-148));
}

float Up(double value)
{
    return static_cast<float>(value + (std::fabs(value) * 0x1p-23 + 0x1p-148));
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

void BoxGrid::Reserve(std::size_t positions)
{
    // Room grows by at least half each time, so that reserving for a few more at a time stays
    // linear overall.
    if (positions > entries_.capacity()) {
        const std::size_t room = std::max(positions, entries_.capacity() + entries_.capacity() / 2);
        entries_.reserve(room);
        stale_.reserve(room);
    }
    if (positions > entryOf_.size())
        entryOf_.resize(positions, kNoEntry);
}

void BoxGrid::Place(std::uint32_t position, const Box& box)
{
    if (position >= entryOf_.size())
        entryOf_.resize(position + 1, kNoEntry);
    if (entryOf_[position] != kNoEntry) {
        stale_[entryOf_[position]] = 1;
        ++staleCount_;
    }
    const Box b = WithTolerance(box);
    const Entry entry{Down(b.minX), Down(b.minY), Up(b.maxX), Up(b.maxY), position};
    Widen(bounds_, entry.minX, entry.minY);
    Widen(bounds_, entry.maxX, entry.maxY);
    entryOf_[position] = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(entry);
    stale_.push_back(0);
}

namespace {

// Clamped as a real first: a value far outside the grid lands in its border cells.
inline std::size_t CellIndex(double value, double origin, double perCell, std::size_t count)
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
    // The live entries and the box that holds them.
    Box all = EmptyBox();
    std::size_t count = 0;
    for (std::size_t id = 0; id < entries_.size(); ++id) {
        if (stale_[id])
            continue;
        ++count;
        Widen(all, entries_[id].minX, entries_[id].minY);
        Widen(all, entries_[id].maxX, entries_[id].maxY);
    }
    columns_ = rows_ = 0;
    widest_ = tallest_ = 0.0;
    if (count > 0 && !IsEmpty(all)) {
        // The cell side: the size below which three quarters of the boxes lie (from a sample),
        // but no smaller than the side that puts one box in each cell on average.
        const double width = all.maxX - all.minX;
        const double height = all.maxY - all.minY;
        std::vector<double> sizes;
        const std::size_t step = std::max<std::size_t>(1, entries_.size() / 4096);
        for (std::size_t id = 0; id < entries_.size(); id += step)
            if (!stale_[id])
                sizes.push_back(std::max(static_cast<double>(entries_[id].maxX) - entries_[id].minX,
                                         static_cast<double>(entries_[id].maxY) - entries_[id].minY));
        double side = std::sqrt(width * height / static_cast<double>(count));
        if (!sizes.empty()) {
            std::nth_element(sizes.begin(), sizes.begin() + sizes.size() * 3 / 4, sizes.end());
            side = std::max(sizes[sizes.size() * 3 / 4], side);
        }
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
    }
    const std::size_t cells = columns_ * rows_;
    const std::size_t kLarge = cells;
    // The cell of an entry's lower-left corner, or kLarge.
    const auto cellOf = [&](const Entry& e) {
        if (cells == 0)
            return kLarge;
        const double w = static_cast<double>(e.maxX) - e.minX;
        const double h = static_cast<double>(e.maxY) - e.minY;
        if (w > kMaxSpan * cellSize_ || h > kMaxSpan * cellSize_)
            return kLarge;
        return CellIndex(e.minY, originY_, perCell_, rows_) * columns_
             + CellIndex(e.minX, originX_, perCell_, columns_);
    };

    // A counting sort of the live entries into cell order, the large ones after them.
    cellStart_.assign(cells + 1, 0);
    for (std::size_t id = 0; id < entries_.size(); ++id) {
        if (stale_[id])
            continue;
        const std::size_t cell = cellOf(entries_[id]);
        if (cell == kLarge)
            continue;
        ++cellStart_[cell];
        widest_ = std::max(widest_, static_cast<double>(entries_[id].maxX) - entries_[id].minX);
        tallest_ = std::max(tallest_, static_cast<double>(entries_[id].maxY) - entries_[id].minY);
    }
    std::uint32_t start = 0;
    for (std::uint32_t& c : cellStart_) {
        const std::uint32_t size = c;
        c = start;
        start += size;
    }
    // Each cell's start serves as its cursor, ending at the next cell's start.
    std::vector<Entry> sorted(count);
    std::size_t nextLarge = cellStart_[cells];
    for (std::size_t id = 0; id < entries_.size(); ++id) {
        if (stale_[id])
            continue;
        const std::size_t cell = cellOf(entries_[id]);
        const std::size_t to = cell == kLarge ? nextLarge++ : cellStart_[cell]++;
        sorted[to] = entries_[id];
        entryOf_[entries_[id].position] = static_cast<std::uint32_t>(to);
    }
    for (std::size_t c = cells; c > 0; --c)
        cellStart_[c] = cellStart_[c - 1];
    cellStart_[0] = 0;
    entries_.swap(sorted);
    stale_.assign(count, 0);
    staleCount_ = 0;
    builtEnd_ = count;
}

void BoxGrid::RebuildIfDue()
{
    // Rebuilt once the boxes placed since the last build are many enough to slow queries down;
    // the cost of a build is spread over at least as many placements.
    if (entries_.size() - builtEnd_ > std::max<std::size_t>(2048, builtEnd_ / 8))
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

void BoxGrid::QueryRange(std::size_t first, std::size_t last, const Box& w,
                         std::vector<std::uint32_t>& positions) const
{
    for (std::size_t id = first; id < last; ++id) {
        const Entry& e = entries_[id];
        if (e.minX <= w.maxX && w.minX <= e.maxX && e.minY <= w.maxY && w.minY <= e.maxY
            && (staleCount_ == 0 || !stale_[id]))
            positions.push_back(e.position);
    }
}

void BoxGrid::Query(const Box& window, std::vector<std::uint32_t>& positions)
{
    RebuildIfDue();
    const Box w = WithTolerance(window);
    CellRange cells;
    if (CellsFor(w, cells))
        for (std::size_t y = cells.y0; y <= cells.y1; ++y)
            QueryRange(cellStart_[y * columns_ + cells.x0], cellStart_[y * columns_ + cells.x1 + 1], w,
                       positions);
    // The large boxes and those placed since the build.
    QueryRange(cellStart_.back(), entries_.size(), w, positions);
}

std::size_t BoxGrid::CountAtMost(const Box& window)
{
    RebuildIfDue();
    std::size_t count = entries_.size() - cellStart_.back();
    CellRange cells;
    if (CellsFor(WithTolerance(window), cells))
        for (std::size_t y = cells.y0; y <= cells.y1; ++y)
            count += cellStart_[y * columns_ + cells.x1 + 1] - cellStart_[y * columns_ + cells.x0];
    return count;
}
