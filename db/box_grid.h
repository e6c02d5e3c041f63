// A uniform grid of boxes with positions, for finding the boxes that meet a rectangle without
// looking at the others. Each box is kept in the cell of its lower-left corner, so a query also
// looks at the cells up to the largest box below and to the left of the rectangle. Built in one
// pass over what it holds, a counting sort of the boxes into cell order; boxes added or moved
// later wait at the end until the next rebuild.
#pragma once

#include <cstdint>
#include <vector>

#include "geom/box.h"

class BoxGrid {
public:
    void Clear();
    // Room for this many positions and boxes in all, so that placing them allocates nothing.
    void Reserve(std::size_t positions);
    // A box for the element at this position; a moved element gets its new box here, and
    // whatever the grid held for it before is forgotten.
    void Place(std::uint32_t position, const Box& box);
    // Appends the position of every box that meets the window (some may come twice).
    void Query(const Box& window, std::vector<std::uint32_t>& positions);
    // At most how many positions Query would give for the window, told from the cells'
    // sizes without looking at the boxes.
    std::size_t CountAtMost(const Box& window);
    std::size_t Size() const { return entries_.size(); }
    // A box holding every box ever placed since the last Clear (moved ones at both places).
    const Box& Bounds() const { return bounds_; }

private:
    // Boxes are kept in floats rounded outwards, which only ever adds candidates.
    struct Entry {
        float minX, minY, maxX, maxY;
        std::uint32_t position;
    };
    // The cells a query of the window reads: rows y0 to y1, in each columns x0 to x1.
    struct CellRange {
        std::size_t x0, x1, y0, y1;
    };
    static constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;
    // A box wider or taller than this many cells is kept apart from the cells.
    static constexpr double kMaxSpan = 2.0;

    void Rebuild();
    void RebuildIfDue();
    std::size_t Column(double x) const;
    std::size_t Row(double y) const;
    // False when the window misses every cell.
    bool CellsFor(const Box& window, CellRange& range) const;
    void QueryRange(std::size_t first, std::size_t last, const Box& window,
                    std::vector<std::uint32_t>& positions) const;

    // Every box placed, by entry id: as last built, those in cells cell by cell, then the
    // large ones; then those placed since.
    std::vector<Entry> entries_;
    std::vector<std::uint8_t> stale_;          // 1 for an entry replaced by a later one
    std::vector<std::uint32_t> entryOf_;       // the live entry of each position, or kNoEntry
    std::size_t staleCount_ = 0;
    Box bounds_ = EmptyBox();

    // The grid as last built: cells of side cellSize_ from (originX_, originY_).
    double originX_ = 0.0;
    double originY_ = 0.0;
    double cellSize_ = 1.0;
    double perCell_ = 1.0;
    double widest_ = 0.0;                      // the largest box in the cells, each way
    double tallest_ = 0.0;
    std::size_t columns_ = 0;
    std::size_t rows_ = 0;
    // columns_ * rows_ + 1 entry ids: where each cell's entries start, then the large ones
    std::vector<std::uint32_t> cellStart_ = std::vector<std::uint32_t>(1, 0);
    std::size_t builtEnd_ = 0;                 // the entries placed since the build start here
};

// Whether two boxes share a point; edges count.
inline bool BoxesMeet(const Box& a, const Box& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// The box grown by a hair more than the tolerance of the window tests, which accept points a
// relative 1e-13 beyond a segment or off a circle.
Box WithTolerance(const Box& box);
