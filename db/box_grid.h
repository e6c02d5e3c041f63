// A uniform grid of boxes with positions, for finding the boxes that meet a rectangle without
// looking at the others. Each box is kept in the cell of its lower-left corner, so a query also
// looks at the cells up to the largest box below and to the left of the rectangle. Built in one
// pass over what it holds; boxes added or moved later wait in a short list until the next
// rebuild.
#pragma once

#include <cstdint>
#include <vector>

#include "geom/box.h"

class BoxGrid {
public:
    void Clear();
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
        Box Bounds() const { return Box{minX, minY, maxX, maxY}; }
    };
    // A cell's copy of an entry, so that a query reads its cells front to back.
    struct CellItem {
        Entry entry;
        std::uint32_t id;
    };
    static constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;
    // A box wider or taller than this many cells waits in the list of large ones.
    static constexpr double kMaxSpan = 2.0;

    // The cells a query of the window reads: rows y0 to y1, in each columns x0 to x1.
    struct CellRange {
        std::size_t x0, x1, y0, y1;
    };

    void Rebuild();
    void RebuildIfDue();
    // False when the window misses every cell.
    bool CellsFor(const Box& window, CellRange& range) const;
    std::size_t Column(double x) const;
    std::size_t Row(double y) const;
    void QueryList(const std::vector<std::uint32_t>& ids, const Box& window,
                   std::vector<std::uint32_t>& positions) const;

    std::vector<Entry> entries_;               // every box placed, by entry id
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
    std::vector<std::uint32_t> cellStart_;     // columns_ * rows_ + 1 offsets into cellItems_
    std::vector<CellItem> cellItems_;          // cell by cell
    std::vector<std::uint32_t> large_;         // entries too large for the cells
    std::vector<std::uint32_t> recent_;        // entries placed since the last build
};

// Whether two boxes share a point; edges count.
inline bool BoxesMeet(const Box& a, const Box& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

// The box grown by a hair more than the tolerance of the window tests, which accept points a
// relative 1e-13 beyond a segment or off a circle.
Box WithTolerance(const Box& box);
