// The element index of "MAIN": the boxes of its elements in a grid, so that window selection,
// element snap and repainting look only at the elements near a rectangle. It follows "MAIN"
// by itself (the list only grows at its end) and is told of every change to an element's
// geometry; it answers positions in list order, so callers see the elements in the order a
// walk over the list would.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/box_grid.h"
#include "geom/box.h"
#include "geom/text_box.h"

class Element;
class FigureTable;
class TextElement;
struct TextMeasure;
struct Figure;
struct ListNode;
struct Placement;
struct WorldPoint;

// What measuring a text on the screen depends on besides the text itself; a measurement kept
// from an equal state is the one the screen would give now.
struct ScreenMeasureState {
    double unitsPerLogical = 0.0;
    double plotScale = 0.0;
    double areaWidth = 0.0;
    double areaHeight = 0.0;
    const void* window = nullptr;
    const void* fonts = nullptr;
    std::uint32_t fontCount = 0;
    friend bool operator==(const ScreenMeasureState&, const ScreenMeasureState&) = default;
};

// How far the box of a text may reach from its anchor, in drawing units, on the screen as the
// view now maps it: perCharacter times its length plus fixed.
struct TextReach {
    double perCharacter = 0.0;
    double fixed = 0.0;
};

class ElementIndex {
public:
    // A snap looks past texts, which offer no snap point. A selection takes every text near
    // enough for its box to meet the window and tests each itself; a paint takes those whose
    // boxes as measured on the screen, grown by their height, meet it (glyphs stray no further).
    enum class Purpose { Select, Snap, Paint };

    // The elements of "MAIN" whose boxes may meet the window, in list order. Each element in
    // the window is among them; so may be others near it.
    const std::vector<Element*>& Candidates(FigureTable& table, const Box& window,
                                            Purpose purpose);

    // The positions in "MAIN" of the last candidates, one for each.
    const std::vector<std::uint32_t>& CandidatePositions() const { return found_; }
    bool IsText(std::uint32_t position) const { return slots_[position] == Slot::Text; }
    // The window test of the text at that position among the last candidates of a selection,
    // from its measurement on the screen, kept while nothing it depends on changes.
    int TextInWindow(FigureTable& table, std::uint32_t position, const WorldPoint& corner1,
                     const WorldPoint& corner2);
    // Whether the index holds the elements of this table's "MAIN": a query has built it.
    bool IsBuilt(const FigureTable& table) const;
    // At most how many elements Candidates would give for the window when selecting, told
    // from the sizes of the grid's cells without looking at the elements.
    std::size_t MostCandidates(FigureTable& table, const Box& window);
    // How many elements "MAIN" held at the last query.
    std::size_t Size() const { return order_.size(); }
    // How far beyond their boxes the elements' pens and markers may mark, in drawing units.
    double MarkReach(FigureTable& table);
    // The elements of "MAIN" that may reach outside the box (texts by their boxes as measured
    // on the screen, with a few logical units to spare), in list order; the elements of every
    // other box lie inside it.
    const std::vector<Element*>& Outside(FigureTable& table, const Box& inner);

    void NoteChanged(Element& element) { changed_.push_back(&element); }
    // Figures came or went: inserts may place other figures now.
    void NoteFiguresChanged() { insertsStale_ = true; }

private:
    enum class Slot : std::uint8_t { Shape, Text, Insert, Always };
    struct KeptMeasure {
        TextMeasure measure;
        Box offsets;                    // its box on the screen less its anchor, drawing units
        bool hasText = false;
        std::uint32_t generation = 0;   // 0: not measured
        std::int16_t fontNumber = 0;
        double height = 0.0;
        double angle = 0.0;
        double orientation = 0.0;
    };
    struct InsertEntry {
        Box box;
        std::uint32_t position;
        bool holdsText;
    };

    void Reset(Figure* main);
    void CatchUp(FigureTable& table);
    void Place(FigureTable& table, std::uint32_t position);
    void PlaceChanged(FigureTable& table);
    void RefreshInserts(FigureTable& table);
    void NoteTextFont(std::int16_t number);
    // After the FONT table was replaced (fonts renumbered), the numbers the texts use now.
    void RefreshTextFonts(const ScreenMeasureState& state);
    void Update(FigureTable& table);
    TextReach ReachOfTexts(FigureTable& table);
    // Kept measurements are of the screen as it is now.
    void RefreshMeasureState(FigureTable& table);
    const KeptMeasure& MeasureOf(FigureTable& table, std::uint32_t position);
    // The box of the text at this position as the screen shows it, grown by heights times its
    // height and a few logical units: empty when it shows nothing, everything when its
    // measurement failed.
    Box ShownTextBox(FigureTable& table, std::uint32_t position, double heights);
    // Keeps the texts among found_ from first on whose shown boxes grown by heights the test
    // accepts; the other positions stay.
    template <typename Test>
    void KeepTexts(FigureTable& table, std::size_t first, double heights, Test test);
    // Puts found_ in list order, each position once.
    void PutInListOrder();
    const std::vector<Element*>& Found();
    std::uint32_t PositionOf(Element& element);

    Figure* main_ = nullptr;
    ListNode* lastNode_ = nullptr;            // the last node of "MAIN" indexed
    std::vector<Element*> order_;             // the elements by position in "MAIN"
    std::vector<Slot> slots_;                 // where each position is kept
    BoxGrid shapes_;                          // lines, arcs, circles, points
    BoxGrid texts_;                           // texts by their anchors
    std::vector<InsertEntry> inserts_;        // few enough to look at one by one
    std::vector<KeptMeasure> measures_;       // one for each text
    std::vector<std::uint32_t> entryOf_;      // by position: the entry in inserts_ or measures_
    ScreenMeasureState measureState_;         // what the kept measurements were made in
    std::uint32_t measureGeneration_ = 1;
    std::vector<std::uint32_t> always_;       // boxes beyond measure: always candidates
    bool insertsStale_ = false;
    double markReach_ = 0.0;                  // the largest ElementExtents::reach so far
    double textHeight_ = 0.0;                 // the largest text height and length so far
    std::size_t textLength_ = 0;
    std::bitset<256> textCharacters_;         // every character of a text so far
    std::vector<std::int16_t> textFonts_;     // every font number of a text so far, sorted
    const void* fontsOfTextFonts_ = nullptr;  // the FONT table those numbers refer to
    std::uint32_t fontCountOfTextFonts_ = 0;
    std::vector<std::uint8_t> textLengthOf_;  // the length of each text, by position
    std::vector<Element*> changed_;
    // Positions by element, made when the first change arrives (open addressing).
    std::vector<Element*> hashKeys_;
    std::vector<std::uint32_t> hashPositions_;
    std::size_t hashed_ = 0;                  // positions below this are in the hash
    std::vector<std::uint32_t> found_;
    // The last answer of Outside, and what it depended on: the box, the measurements of the
    // texts (the same wherever the view lies at one scale), and the elements as placed.
    struct OutsideAnswer {
        Box inner = EmptyBox();
        std::uint32_t measureGeneration = 0;
        std::uint64_t placed = 0;
        std::vector<std::uint32_t> positions;
    };
    OutsideAnswer lastOutside_;
    std::uint64_t placed_ = 0;                // Place calls so far: any change to an element
    std::vector<std::uint64_t> marks_;        // a bit for each position, all clear between queries
    std::vector<Element*> candidates_;
};

// Defined with the text window test (render/text_window.cpp).
ScreenMeasureState CurrentScreenMeasureState(FigureTable& table);
// The text measured on the screen in the font it is drawn with; false without characters.
bool MeasureTextOnScreen(FigureTable& table, const TextElement& text, const Placement& placement,
                         TextMeasure& measure);
// The window test of a text that is not erased, from its measurement.
int TextInWindowMeasured(const TextElement& text, const TextMeasure& measure,
                         const WorldPoint& corner1, const WorldPoint& corner2,
                         const Placement& placement);

// The reach of texts of at most this height (inches of paper) made of these characters, in the
// fonts of these numbers (the system font for a number the FONT table lacks). Measured with the
// text window test (render/text_window.cpp).
TextReach TextReachOnScreen(FigureTable& table, double height, const std::bitset<256>& characters,
                            const std::vector<std::int16_t>& fontNumbers);
