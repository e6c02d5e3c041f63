// Cycle and depth check over the insert graph, iterative so that no file can exhaust the stack.
#include "file/insert_structure.h"

#include <algorithm>
#include <climits>
#include <new>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "db/figure_table.h"
#include "db/insert_element.h"
#include "db/record_list.h"

namespace {

std::string_view NameOf(const char* name)
{
    return std::string_view(name, strnlen(name, kFigureNameLength));
}

struct InsertGraph {
    std::vector<Figure*> figures;
    std::vector<std::size_t> firstEdge;   // per figure, into targets; one more at the end
    std::vector<int> targets;             // figure indices
    std::vector<std::string_view> missing;
};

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
    std::unordered_set<std::string_view> missing;
    // Inserts of one symbol tend to come in runs: the previous name's answer is kept.
    std::string_view previous;
    int previousTarget = -1;   // -1: a missing name, already noted
    for (std::size_t f = 0; f < graph.figures.size(); ++f) {
        graph.firstEdge.push_back(graph.targets.size());
        for (std::size_t i = order.first[f]; i < order.first[f + 1]; ++i) {
            const std::string_view name = order.names[i];
            if (previous.data() == nullptr || name != previous) {
                const auto found = index.find(name);
                previous = name;
                previousTarget = found != index.end() ? found->second : -1;
                if (previousTarget < 0 && missing.insert(name).second)
                    graph.missing.push_back(name);
            }
            if (previousTarget >= 0)
                graph.targets.push_back(previousTarget);
        }
    }
    graph.firstEdge.push_back(graph.targets.size());
}

// `height` gets the deepest chain of inserts below each figure (inserts of missing names not
// counted); complete when the answer is Sound.
InsertStructure Walk(const InsertGraph& graph, int depthLimit, std::vector<int>& height)
{
    enum : char { kNew, kOnPath, kDone };
    const std::size_t count = graph.figures.size();
    std::vector<char> state(count, kNew);
    height.assign(count, 0);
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
                if (state[target] == kOnPath)
                    return InsertStructure::Cyclic;
                if (state[target] == kNew) {
                    state[target] = kOnPath;
                    path.emplace_back(target, graph.firstEdge[target]);
                } else {
                    height[figure] = std::max(height[figure], height[target] + 1);
                }
                continue;
            }
            state[figure] = kDone;
            if (height[figure] > depthLimit)
                return InsertStructure::TooDeep;
            const int done = figure;
            path.pop_back();
            if (!path.empty())
                height[path.back().first] = std::max(height[path.back().first], height[done] + 1);
        }
    }
    return InsertStructure::Sound;
}

// The walk over the graph, then the empty figures for missing names.
InsertStructure Check(FigureTable& table, const InsertGraph& graph, int depthLimit,
                      MissingFigures missing, std::vector<int>& height)
{
    const InsertStructure result = Walk(graph, depthLimit, height);
    if (result != InsertStructure::Sound || missing == MissingFigures::Leave)
        return result;
    // A missing figure draws nothing; an empty one in its place keeps the drawing whole for
    // the walks that insist on every name (saving, the nesting check).
    for (std::string_view name : graph.missing) {
        char copy[kFigureNameLength + 1] = {};
        name.copy(copy, kFigureNameLength);
        if (!table.AddFigure(copy, 0, 0))
            return InsertStructure::NoMemory;
    }
    return InsertStructure::Sound;
}

// `mainHeight` gets the height of the first figure named "MAIN" (INT_MAX without one) when
// the answer is Sound.
template <typename GatherInserts>
InsertStructure CheckWith(FigureTable& table, int depthLimit, MissingFigures missing,
                          int& mainHeight, GatherInserts gather)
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
        const InsertStructure result = Check(table, graph, depthLimit, missing, height);
        const auto main = index.find(kMainFigure);
        if (result == InsertStructure::Sound && main != index.end())
            mainHeight = height[static_cast<std::size_t>(main->second)];
        return result;
    } catch (const std::bad_alloc&) {
        return InsertStructure::NoMemory;
    }
}

}  // namespace

InsertStructure CheckInsertStructure(FigureTable& table, int depthLimit, MissingFigures missing)
{
    int mainHeight = 0;
    return CheckWith(table, depthLimit, missing, mainHeight, WalkInserts);
}

InsertStructure CheckInsertStructure(FigureTable& table, const KnownInserts& inserts,
                                     int depthLimit, MissingFigures missing, int& mainHeight)
{
    return CheckWith(table, depthLimit, missing, mainHeight,
                     [&inserts](const InsertGraph& graph, InsertsInOrder& order) {
                         SortKnownInserts(graph, inserts, order);
                     });
}
