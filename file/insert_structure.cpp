// Cycle and depth check over the insert graph, iterative so that no file can exhaust the stack.
#include "file/insert_structure.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/record_list.h"
#include "db/text_element.h"
#include "db/text_string.h"

namespace {

std::string_view NameOf(const char* name)
{
    return std::string_view(name, strnlen(name, kFigureNameLength));
}

struct InsertGraph {
    std::vector<Figure*> figures;
    std::vector<std::size_t> firstEdge;   // per figure, into targets; one more at the end
    std::vector<int> targets;             // figure indices, or ~k for the missing name k
    std::vector<std::string_view> missing;
};

constexpr int MissingTarget(std::size_t k) { return ~static_cast<int>(k); }

// The names the inserts of each figure give, in list order, figure by figure.
struct InsertsInOrder {
    std::vector<std::string_view> names;
    std::vector<std::size_t> first;   // per figure, into inserts; one more at the end
};

void IndexFigures(FigureTable& table, InsertGraph& graph,
                  std::unordered_map<std::string_view, int>& index)
{
    for (Figure* figure = table.FirstFigure(); figure; figure = figure->next) {
        index.emplace(NameOf(figure->name), static_cast<int>(graph.figures.size()));   // first wins
        graph.figures.push_back(figure);
    }
}

void WalkInserts(const InsertGraph& graph, InsertsInOrder& order)
{
    for (Figure* figure : graph.figures) {
        order.first.push_back(order.names.size());
        for (ListNode* node = figure->elements.FirstNode(); node; node = node->next)
            if (node->record && node->record->TypeCode() == TypeCode::kInsert)
                order.names.push_back(
                    NameOf(static_cast<const InsertElement*>(node->record)->figureName));
    }
    order.first.push_back(order.names.size());
}

// Groups the known inserts by figure (a stable counting sort), in the table's figure order.
void SortKnownInserts(const InsertGraph& graph, const KnownInserts& known, InsertsInOrder& order)
{
    std::unordered_map<const Figure*, std::size_t> position;
    for (std::size_t i = 0; i < graph.figures.size(); ++i)
        position.emplace(graph.figures[i], i);
    std::vector<std::size_t> figureOf(known.size());
    std::vector<std::size_t> counts(graph.figures.size() + 1, 0);
    const Figure* last = nullptr;
    std::size_t lastPosition = 0;
    for (std::size_t i = 0; i < known.size(); ++i) {
        if (known[i].figure != last) {   // runs of one figure are the usual case
            last = known[i].figure;
            lastPosition = position.at(last);
        }
        figureOf[i] = lastPosition;
        ++counts[lastPosition + 1];
    }
    order.first.assign(graph.figures.size() + 1, 0);
    for (std::size_t f = 0; f < graph.figures.size(); ++f)
        order.first[f + 1] = order.first[f] + counts[f + 1];
    order.names.resize(known.size());
    std::vector<std::size_t> next(order.first.begin(), order.first.end() - 1);
    for (std::size_t i = 0; i < known.size(); ++i)
        order.names[next[figureOf[i]]++] = NameOf(known[i].name);
}

void AddEdges(const InsertsInOrder& order, const std::unordered_map<std::string_view, int>& index,
              InsertGraph& graph)
{
    std::unordered_map<std::string_view, std::size_t> missing;
    // Inserts of one symbol tend to come in runs: the previous name's answer is kept.
    std::string_view previous;
    int previousTarget = 0;
    for (std::size_t f = 0; f < graph.figures.size(); ++f) {
        graph.firstEdge.push_back(graph.targets.size());
        for (std::size_t i = order.first[f]; i < order.first[f + 1]; ++i) {
            const std::string_view name = order.names[i];
            if (previous.data() == nullptr || name != previous) {
                const auto found = index.find(name);
                previous = name;
                if (found != index.end()) {
                    previousTarget = found->second;
                } else {
                    const auto [known, added] = missing.try_emplace(name, graph.missing.size());
                    if (added)
                        graph.missing.push_back(name);
                    previousTarget = MissingTarget(known->second);
                }
            }
            graph.targets.push_back(previousTarget);
        }
    }
    graph.firstEdge.push_back(graph.targets.size());
}

// What keeps a figure from being drawn and saved: an insert chain below it that comes back round,
// or one deeper than the program handles.
enum Fault : char { kSound = 0, kCycle = 1, kTooDeep = 2 };

// Per figure: the deepest chain of inserts below it (an insert of a missing name counted as one
// level when `countMissing`; meaningful for sound figures only) and its faults, those of every figure it reaches included.
struct WalkResult {
    std::vector<int> height;
    std::vector<char> fault;
};

void Walk(const InsertGraph& graph, int depthLimit, bool countMissing, WalkResult& result)
{
    enum : char { kNew, kOnPath, kDone };
    const std::size_t count = graph.figures.size();
    std::vector<char> state(count, kNew);
    result.height.assign(count, 0);
    result.fault.assign(count, kSound);
    auto& height = result.height;
    auto& fault = result.fault;
    std::vector<std::pair<int, std::size_t>> path;   // figure and its next edge
    for (std::size_t root = 0; root < count; ++root) {
        if (state[root] != kNew)
            continue;
        path.emplace_back(static_cast<int>(root), graph.firstEdge[root]);
        state[root] = kOnPath;
        while (!path.empty()) {
            auto& [figure, edge] = path.back();
            if (edge < graph.firstEdge[figure + 1]) {
                const int target = graph.targets[edge++];
                if (target < 0) {
                    // A missing figure: one level when an empty figure is made for it.
                    if (countMissing)
                        height[figure] = std::max(height[figure], 1);
                    continue;
                }
                if (state[target] == kOnPath) {
                    fault[figure] |= kCycle;   // every figure on the path down to here reaches it
                } else if (state[target] == kNew) {
                    state[target] = kOnPath;
                    path.emplace_back(target, graph.firstEdge[target]);
                } else {
                    fault[figure] |= fault[target];
                    height[figure] = std::max(height[figure], height[target] + 1);
                }
                continue;
            }
            state[figure] = kDone;
            if (height[figure] > depthLimit)
                fault[figure] |= kTooDeep;
            const int done = figure;
            path.pop_back();
            if (!path.empty()) {
                const int parent = path.back().first;
                fault[parent] |= fault[done];
                height[parent] = std::max(height[parent], height[done] + 1);
            }
        }
    }
}

// Takes out of the table a figure that nothing the drawing keeps reaches, with its texts' strings.
void DropFigure(FigureTable& table, Figure* figure)
{
    for (ListNode* node = figure->elements.FirstNode(); node; node = node->next) {
        if (node->record->TypeCode() != TypeCode::kText)
            continue;
        auto* text = static_cast<TextElement*>(node->record);
        TextString::Destroy(text->text);
        text->text = nullptr;
    }
    char name[kFigureNameLength + 1];
    std::memcpy(name, figure->name, sizeof(name));
    if (table.SelectFigure(name) && table.CurrentFigure() == figure)
        table.DeleteCurrentFigure();
}

// The walk over the graph; the figures the drawing reaches must be sound. A figure it does not
// reach is kept when sound, as the writer would leave it out anyway, and dropped when not, so
// that no later insert of it brings a fault into the drawing. Then the empty figures for the
// missing names that the kept figures insert.
InsertStructure Check(FigureTable& table, const InsertGraph& graph,
                      const std::vector<char>& reached, int depthLimit, MissingFigures missing,
                      std::vector<int>& height)
{
    WalkResult walk;
    Walk(graph, depthLimit, missing == MissingFigures::AddEmpty, walk);
    height = std::move(walk.height);
    const std::size_t count = graph.figures.size();
    for (std::size_t f = 0; f < count; ++f) {
        if (!reached[f] || walk.fault[f] == kSound)
            continue;
        return walk.fault[f] & kCycle ? InsertStructure::Cyclic : InsertStructure::TooDeep;
    }
    std::vector<char> needed(graph.missing.size(), 0);
    for (std::size_t f = 0; f < count; ++f) {
        if (walk.fault[f] != kSound) {
            DropFigure(table, graph.figures[f]);
            continue;
        }
        for (std::size_t e = graph.firstEdge[f]; e < graph.firstEdge[f + 1]; ++e)
            if (graph.targets[e] < 0)
                needed[static_cast<std::size_t>(~graph.targets[e])] = 1;
    }
    if (missing == MissingFigures::Leave)
        return InsertStructure::Sound;
    // A missing figure draws nothing; an empty one in its place keeps the drawing whole for
    // the walks that insist on every name (saving, the nesting check).
    for (std::size_t k = 0; k < graph.missing.size(); ++k) {
        if (!needed[k])
            continue;
        char copy[kFigureNameLength + 1] = {};
        graph.missing[k].copy(copy, kFigureNameLength);
        if (!table.AddFigure(copy, 0, 0))
            return InsertStructure::NoMemory;
    }
    return InsertStructure::Sound;
}

// Which figures the drawing reaches: the first "MAIN", every figure up to `lastOld`, and what
// their inserts lead to.
std::vector<char> Reached(const InsertGraph& graph, const std::unordered_map<std::string_view, int>& index,
                          const Figure* lastOld)
{
    std::vector<char> reached(graph.figures.size(), 0);
    std::vector<int> pending;
    auto reach = [&](int figure) {
        if (!reached[static_cast<std::size_t>(figure)]) {
            reached[static_cast<std::size_t>(figure)] = 1;
            pending.push_back(figure);
        }
    };
    if (const auto main = index.find(kMainFigure); main != index.end())
        reach(main->second);
    for (std::size_t f = 0; lastOld && f < graph.figures.size(); ++f) {
        reach(static_cast<int>(f));
        if (graph.figures[f] == lastOld)
            break;
    }
    while (!pending.empty()) {
        const auto figure = static_cast<std::size_t>(pending.back());
        pending.pop_back();
        for (std::size_t e = graph.firstEdge[figure]; e < graph.firstEdge[figure + 1]; ++e)
            if (graph.targets[e] >= 0)
                reach(graph.targets[e]);
    }
    return reached;
}

// `mainHeight` gets the height of the first figure named "MAIN" (INT_MAX without one) when
// the answer is Sound.
template <typename GatherInserts>
InsertStructure CheckWith(FigureTable& table, const Figure* lastOld, int depthLimit,
                          MissingFigures missing, int& mainHeight, GatherInserts gather)
{
    mainHeight = INT_MAX;
    try {
        InsertGraph graph;
        std::unordered_map<std::string_view, int> index;
        IndexFigures(table, graph, index);
        InsertsInOrder order;
        gather(graph, order);
        AddEdges(order, index, graph);
        std::vector<int> height;
        const std::vector<char> reached = Reached(graph, index, lastOld);
        const InsertStructure result = Check(table, graph, reached, depthLimit, missing, height);
        const auto main = index.find(kMainFigure);
        if (result == InsertStructure::Sound && main != index.end())
            mainHeight = height[static_cast<std::size_t>(main->second)];
        return result;
    } catch (const std::bad_alloc&) {
        return InsertStructure::NoMemory;
    }
}

}  // namespace

InsertStructure CheckInsertStructure(FigureTable& table, const Figure* lastOld, int depthLimit,
                                     MissingFigures missing)
{
    int mainHeight = 0;
    return CheckWith(table, lastOld, depthLimit, missing, mainHeight, WalkInserts);
}

InsertStructure CheckInsertStructure(FigureTable& table, const KnownInserts& inserts,
                                     int depthLimit, MissingFigures missing, int& mainHeight)
{
    if (inserts.empty()) {   // no insert, nothing to check: spares a drawing of many figures
        mainHeight = table.FindFigure(kMainFigure) ? 0 : INT_MAX;
        return InsertStructure::Sound;
    }
    return CheckWith(table, nullptr, depthLimit, missing, mainHeight,
                     [&inserts](const InsertGraph& graph, InsertsInOrder& order) {
                         SortKnownInserts(graph, inserts, order);
                     });
}
