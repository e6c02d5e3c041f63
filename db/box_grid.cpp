// A uniform grid of boxes with positions.
#include "db/box_grid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

Box WithTolerance(const Box& box)
{
    const double magnitude = std::max({std::fabs(box.minX), std::fabs(box.maxX),
                                       std::fabs(box.minY), std::fabs(box.maxY)});
    const double margin =
        1e-9 * (magnitude + (box.maxX - box.minX) + (box.maxY - box.minY)) + DBL_MIN;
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
    entries_.push_back(Entry{WithTolerance(box), position});
    stale_.push_back(0);
    entryOf_[position] = id;
    recent_.push_back(id);
}

void BoxGrid::CellRange(const Box& box, std::size_t& x0, std::size_t& y0, std::size_t& x1,
                        std::size_t& y1) const
{
    // Clamped as reals first: a box far outside the grid lands in its border cells.
    const auto cell = [&](double value, double origin, std::size_t count) {
        const double c = std::floor((value - origin) / cellSize_);
        if (!(c > 0.0))
            return std::size_t{0};
        return c >= static_cast<double>(count - 1) ? count - 1 : static_cast<std::size_t>(c);
    };
    x0 = cell(box.minX, originX_, columns_);
    x1 = cell(box.maxX, originX_, columns_);
    y0 = cell(box.minY, originY_, rows_);
    y1 = cell(box.maxY, originY_, rows_);
}

void BoxGrid::Rebuild()
{
    // Stale entries go; the live ones are renumbered.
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
    recent_.clear();
    large_.clear();
    cellItems_.clear();

    Box all = EmptyBox();
    for (const Entry& e : entries_) {
        Widen(all, e.box.minX, e.box.minY);
        Widen(all, e.box.maxX, e.box.maxY);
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
        sizes.push_back(std::max(entries_[id].box.maxX - entries_[id].box.minX,
                                 entries_[id].box.maxY - entries_[id].box.minY));
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() * 3 / 4, sizes.end());
    double side = std::max(sizes[sizes.size() * 3 / 4], std::sqrt(width * height / count));
    if (!(side > 0.0))
        side = std::max({width, height, 1.0});
    // At most about two cells per box, whatever the spread of the drawing.
    const double maxCells = 2.0 * static_cast<double>(count) + 16.0;
    while ((width / side + 1.0) * (height / side + 1.0) > maxCells)
        side *= 2.0;
    cellSize_ = side;
    originX_ = all.minX;
    originY_ = all.minY;
    columns_ = static_cast<std::size_t>(width / side) + 1;
    rows_ = static_cast<std::size_t>(height / side) + 1;

    // Counting sort of the entries into their cells.
    cellStart_.assign(columns_ * rows_ + 1, 0);
    std::vector<std::uint8_t> isLarge(count, 0);
    for (std::size_t id = 0; id < count; ++id) {
        const Box& b = entries_[id].box;
        if ((b.maxX - b.minX) > kMaxSpan * side || (b.maxY - b.minY) > kMaxSpan * side) {
            isLarge[id] = 1;
            large_.push_back(static_cast<std::uint32_t>(id));
            continue;
        }
        std::size_t x0, y0, x1, y1;
        CellRange(b, x0, y0, x1, y1);
        for (std::size_t y = y0; y <= y1; ++y)
            for (std::size_t x = x0; x <= x1; ++x)
                ++cellStart_[y * columns_ + x + 1];
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    cellItems_.resize(cellStart_.back());
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t id = 0; id < count; ++id) {
        if (isLarge[id])
            continue;
        std::size_t x0, y0, x1, y1;
        CellRange(entries_[id].box, x0, y0, x1, y1);
        for (std::size_t y = y0; y <= y1; ++y)
            for (std::size_t x = x0; x <= x1; ++x)
                cellItems_[fill[y * columns_ + x]++] = static_cast<std::uint32_t>(id);
    }
}

void BoxGrid::QueryList(const std::vector<std::uint32_t>& ids, const Box& window,
                        std::vector<std::uint32_t>& positions) const
{
    for (std::uint32_t id : ids)
        if (!stale_[id] && BoxesMeet(entries_[id].box, window))
            positions.push_back(entries_[id].position);
}

void BoxGrid::Query(const Box& window, std::vector<std::uint32_t>& positions)
{
    // Rebuilt once the boxes placed since the last build are many enough to slow queries down;
    // the cost of a build is spread over at least as many placements.
    if (recent_.size() > std::max<std::size_t>(2048, (entries_.size() - recent_.size()) / 8))
        Rebuild();
    const Box w = WithTolerance(window);
    if (columns_ > 0 && w.maxX >= originX_ && w.maxY >= originY_
        && w.minX <= originX_ + cellSize_ * static_cast<double>(columns_)
        && w.minY <= originY_ + cellSize_ * static_cast<double>(rows_)) {
        std::size_t x0, y0, x1, y1;
        CellRange(w, x0, y0, x1, y1);
        for (std::size_t y = y0; y <= y1; ++y)
            for (std::size_t x = x0; x <= x1; ++x) {
                const std::size_t cell = y * columns_ + x;
                for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                    const std::uint32_t id = cellItems_[i];
                    if (!stale_[id] && BoxesMeet(entries_[id].box, w))
                        positions.push_back(entries_[id].position);
                }
            }
    }
    QueryList(large_, w, positions);
    QueryList(recent_, w, positions);
}
