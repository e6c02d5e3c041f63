// The drawing database of one open drawing: figures, selection, record tables and edit groups.
#pragma once

#include <cstdint>
#include <vector>

#include "db/draw_mode.h"
#include "db/element_index.h"
#include "db/figure.h"
#include "db/figure_name_list.h"
#include "db/named_chain.h"
#include "db/value_cell.h"
#include "platform/types.h"

class ChangeRecord;
class Element;
struct Placement;

// The state of one element-snap search, shared by every search nested in it through inserts.
struct SnapState {
    std::int16_t found = 0;   // 1 once an element gave a snap point
    WorldPoint point;         // the centre of the search square, then the point found
    std::int16_t mode = 0;    // the snap mode: 102 end, 103 centre, 104 point
};

// Reserved figure and table names.
inline constexpr const char kMainFigure[] = "MAIN";
inline constexpr const char kSelectionFigure[] = "SELECT";
inline constexpr const char kEditGroupName[] = "EDIT";
inline constexpr const char kFontTable[] = "FONT";
inline constexpr const char kFontTableRebuilt[] = "FONT2";

// How the search over "MAIN" finds its elements: through the element index, or by walking the
// whole list (the reference the index is checked against).
enum class SearchMethod { Indexed, Linear };

// Lives on the general heap; its figures, tables and records live in the arena and go with it.
class FigureTable {
public:
    // Deepest nesting of inserts below the figure under test that CheckNesting lets through.
    static constexpr int kNestingLimit = 10;
    // Deepest nesting of DrawFigure calls. The nesting check and the file writer count each
    // figure at the depth where their walk first meets it, so a figure that an insert reaches
    // again further down nests deeper than the 11 levels they admit; 64 leaves room for that.
    // Deeper figures are not drawn: the stack stays bounded whatever a drawing holds. A figure
    // that is already being drawn further up (inserts that form a cycle) is not drawn again.
    static constexpr int kDrawNestingLimit = 64;
    // Most elements one draw places through inserts. A few kilobytes of nested inserts can
    // place billions; beyond this many the draw stops placing them, and a draw of "MAIN" says
    // so once. The elements of the figure drawn itself (MAIN when painting) always draw.
    static constexpr std::uint64_t kInsertPlacementBudget = 5'000'000;
    static constexpr DWORD kClipboardFigureHeader = 27;
    static constexpr std::int16_t kAperture = 10;

    FigureTable() = default;
    FigureTable(const FigureTable&) = delete;
    FigureTable& operator=(const FigureTable&) = delete;

    // ---- Figures ----
    int AddFigure(const char* name, double x, double y);
    int SelectFigure(const char* name);
    int HasFigure(const char* name) const;
    void DeleteCurrentFigure();
    void RenameCurrentFigure(const char* name);
    int GetFigureOrigin(const char* name, WorldPoint& origin) const;
    int SetFigureOrigin(const char* name, const WorldPoint& origin);   // also "SELECT"
    Figure* CurrentFigure() const { return figures_.current; }
    Figure* FirstFigure() const { return figures_.first; }   // then Figure::next
    Figure* LastFigure() const { return figures_.last; }
    Figure* FindFigure(const char* name) const { return figures_.Find(name); }

    // The selection figure "SELECT", kept outside the figure list; null while nothing is
    // selected.
    Figure* Selection() const { return selection_; }
    void SetSelection(Figure* selection) { selection_ = selection; }

    void GetViewWindow(double& left, double& bottom, double& right, double& top) const;
    void SetViewWindow(double left, double bottom, double right, double top);

    // ---- Record tables ----
    int AddTable(const char* name);
    int SelectTable(const char* name);
    int DeleteTable(const char* name);
    int RenameTable(const char* name, const char* newName);
    RecordTable* CurrentTable() const { return tables_.current; }
    RecordTable* FirstTable() const { return tables_.first; }   // then RecordTable::next
    RecordTable* FindTable(const char* name) const { return tables_.Find(name); }

    // ---- New elements in the current figure: built, appended, drawn, recorded for undo ----
    int AddLine(std::int16_t reserved, COLORREF color, double x, double y, std::int16_t lineType,
                double lineWidth, double endX, double endY);
    int AddArc(std::int16_t reserved, COLORREF color, double x, double y, std::int16_t lineType,
               double lineWidth, double startAngle, double endAngle, double radius);
    int AddCircle(std::int16_t reserved, COLORREF color, double x, double y,
                  std::int16_t lineType, double lineWidth, double radius);
    int AddPoint(std::int16_t reserved, COLORREF color, double x, double y,
                 std::int16_t pointType, double pointSize);
    int AddText(std::int16_t reserved, COLORREF color, double x, double y,
                std::int16_t fontNumber, double height, double angle, double orientation,
                std::int16_t justification, const char* characters);
    int AddInsert(std::int16_t reserved, COLORREF color, double x, double y,
                  const char* figureName, double angle, double scaleOffset);

    // ---- Walks over figures ----
    void DrawFigure(const char* name, const Placement& placement, DrawMode mode);
    DWORD ClipboardSize(const char* name) const;
    // Each figure reachable from root once, root first. On failure status is -2 (no memory),
    // -1 (the root inserts itself), depthLimit + 1 (too deep), or the depth at which a figure
    // was missing. The caller frees the list in every case.
    int CollectFigureNames(const char* root, int depthLimit, FigureNameList& list, int& status);
    int CheckNesting(const char* name);

    // ---- The FONT table (each makes it the current table) ----
    int FindFontByNumber(std::int16_t number, LOGFONT& font);
    int FindFontByLogFont(const LOGFONT& font, std::int16_t& number);
    int AddFont(std::int16_t& number, const LOGFONT& font);
    int ConsolidateFonts();

    // ---- Selection and element search ----
    // Selection mode while snapSearch is 0: for "MAIN" the elements in the window become the
    // new selection; for an inserted figure, 1 as soon as one of its elements is in the
    // window. Snap mode while snapSearch is 1: the first element in list order in the window
    // with a snap point for snap.mode wins, and the point is left in corner1.
    int SearchFigure(WorldPoint& corner1, WorldPoint& corner2, const char* name,
                     const Placement& placement);
    // Replaces the selection by the elements of "MAIN" in the window; 1 when any. Draws
    // nothing: the caller highlights the new selection.
    int SelectByWindow(WorldPoint corner1, WorldPoint corner2);
    // Normal mode redraws the former members in their own colours, erase mode removes them.
    void ClearSelection(DrawMode mode);
    int HasSelection() const { return selection_ ? 1 : 0; }

    // ---- Edits of the selection, each one undoable step ----
    void DeleteSelection();
    void RotateSelection(double cx, double cy, double degrees);
    void ScaleSelection(double cx, double cy, double factor);
    // The change ids pick the setter (ChangeId); with nothing selected each says so.
    void ChangeSelectionColor(int changeId, COLORREF color);
    void ChangeSelectionCode(int changeId, std::int16_t value);
    void ChangeSelectionReal(int changeId, double value);
    void ChangeSelectionTextAngle(double radians);
    void ChangeSelectionTextOrientation(double radians);
    void ChangeSelectionJustification(std::int16_t flags);
    // List on each member in selection order; 0 as soon as one listing was cancelled.
    int ListSelection();

    // Told by every change of an element's geometry or text (transforms, setters, undo): the
    // element index looks at it again before its next query.
    void NoteElementChanged(Element& element) { index_.NoteChanged(element); }
    // The elements of "MAIN" whose boxes meet the rectangle (texts by their boxes on the screen
    // grown by their height, inserts by generous boxes), in list order; every element that
    // leaves a mark inside the rectangle when drawn is among them.
    const std::vector<Element*>& ElementsMeeting(const Box& rectangle)
    {
        return index_.Candidates(*this, rectangle, ElementIndex::Purpose::Paint);
    }
    // Whether the element index of "MAIN" is built: the first search or culled paint builds it.
    bool MainIndexBuilt() const { return index_.IsBuilt(*this); }
    // At most how many elements ElementsMeeting would give for the rectangle, and how many
    // "MAIN" holds, both told by the index without looking at the elements.
    std::size_t MostElementsMeeting(const Box& rectangle)
    {
        return index_.MostCandidates(*this, rectangle);
    }
    std::size_t MainIndexedCount() const { return index_.Size(); }
    // How far pens and markers of "MAIN" may mark beyond the elements' geometry.
    double MainMarkReach() { return index_.MarkReach(*this); }
    // The elements of "MAIN" that may reach outside the box, in list order.
    const std::vector<Element*>& ElementsOutside(const Box& box) { return index_.Outside(*this, box); }
    // Draws these elements of "MAIN" in their order as drawing "MAIN" would draw them.
    void DrawMainElements(const std::vector<Element*>& elements, DrawMode mode);

    // ---- Edit groups and undo ----
    int PushEditGroup();
    int PopEditGroup();
    int HasUndo() const { return editGroups_.current ? 1 : 0; }
    EditGroup* CurrentEditGroup() const { return editGroups_.current; }
    // Records the creation of the element for undo, as a group of its own.
    void RecordCreation(Element& element);
    // The same in the current group (several creations undone as one step); nothing without one.
    void RecordCreationInCurrentGroup(Element& element);
    int UndoLastGroup();

    // Redo re-applies the newest undone group and puts that group back on the stack, so that
    // Undo afterwards does exactly what it did before. Any recorded change clears it.
    int HasRedo() const { return redo_.empty() ? 0 : 1; }
    int RedoLastGroup();
    // How many groups were pushed, undone or redone in this drawing: autosave counts edits by it.
    unsigned EditSteps() const { return editSteps_; }
    void ClearRedo() { redo_.clear(); }

    double reservedReals[4] = {0, 0, 0, 0};
    std::int16_t aperture = kAperture;
    std::int16_t snapSearch = 0;
    SnapState snap;
    SearchMethod searchMethod = SearchMethod::Indexed;

private:
    int AddElement(Element* element);
    // Each selected element in selection order; the walk does not use the list's cursor.
    template <typename Visit>
    void ForEachSelected(Visit visit);
    // Pushes a group, gives each member to the setter, pops the group if nothing was recorded.
    template <typename Setter>
    void ChangeSelection(Setter setter);
    // Pushes a group; each member is erased, transformed and drawn again.
    template <typename Transform>
    void TransformSelection(Transform transform);
    // Drops the current group when nothing was recorded in it.
    void PopIfEmpty();
    int SearchElements(Figure& figure, WorldPoint& corner1, WorldPoint& corner2, bool isMain,
                       const Placement& placement);
    // One element of a search: 1 when the search ends here with a hit.
    int SearchElement(Element& element, WorldPoint& corner1, WorldPoint& corner2, bool isMain,
                      const Placement& placement);
    void SelectElement(Element& element);
    Figure* FigureOrSelection(const char* name) const;
    int VisitFigureNames(const char* name, const char* root, int depthLimit, FigureNameList& list,
                         int& status);

    // The value a field held just before Undo put an older one back.
    struct UndoneField {
        Element* element;
        std::int16_t kind;
        ValueCell value;
    };
    // One undone group: its records, in their order, and the values they replaced.
    struct RedoStep {
        std::vector<ChangeRecord*> records;
        std::vector<UndoneField> replaced;
    };

    NamedChain<Figure> figures_;
    Figure* selection_ = nullptr;
    NamedChain<RecordTable> tables_;
    NamedChain<EditGroup> editGroups_;
    double viewWindow_[4] = {0, 0, 8.5, 11.0};
    double InsertPlacements(const Figure& root) const;

    int drawDepth_ = 0;
    Figure* drawPath_[kDrawNestingLimit] = {};   // the figures being drawn, outermost first
    std::uint64_t insertPlacementsLeft_ = 0;     // of the budget, in the draw under way
    ElementIndex index_;
    std::vector<RedoStep> redo_;   // newest undone group last
    unsigned editSteps_ = 0;
    int searchDepth_ = 0;
    Figure* searchPath_[kDrawNestingLimit] = {};   // the figures being searched, outermost first
};
