// The seeded benchmark mix; std::mt19937's sequence is fixed by the standard, and the reals are
// made from it here, so the drawing does not depend on the library's distributions.
#include "bench/gen/entity_mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace bench_gen {
namespace {

class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    double Uniform(double low, double high)
    {
        return low + (high - low) * (static_cast<double>(engine_()) / 4294967296.0);
    }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Uniform(0.0, static_cast<double>(n))); }

private:
    std::mt19937 engine_;
};

constexpr double kLongestLine = 50.0;   // each coordinate of a line moves at most this much
constexpr double kSmallestRadius = 2.0;
constexpr double kLargestRadius = 40.0;

std::vector<EntityKind> ShuffledKinds(long long count, Random& random)
{
    std::vector<EntityKind> kinds;
    kinds.reserve(static_cast<std::size_t>(count));
    for (const KindShare& share : kMix)
        if (share.kind != EntityKind::Line)
            kinds.insert(kinds.end(), static_cast<std::size_t>(count * share.twentieths / 20), share.kind);
    kinds.insert(kinds.end(), static_cast<std::size_t>(count) - kinds.size(), EntityKind::Line);
    for (std::size_t i = kinds.size(); i > 1; --i)
        std::swap(kinds[i - 1], kinds[random.Below(i)]);
    return kinds;
}

// Lengths to a thousandth of a unit, so that the DXF text (three decimals) holds them exactly.
double Quantise(double value)
{
    return std::round(value * 1000.0) / 1000.0;
}

Entity MakeEntity(EntityKind kind, long long number, Random& random)
{
    Entity e;
    e.kind = kind;
    e.color = static_cast<int>(random.Below(std::size(kColors)));
    // Round shapes keep inside the square: their centres stay a largest radius from its edge.
    const double margin = kind == EntityKind::Arc || kind == EntityKind::Circle ? kLargestRadius : 0.0;
    e.x = Quantise(random.Uniform(margin, kSide - margin));
    e.y = Quantise(random.Uniform(margin, kSide - margin));
    switch (kind) {
    case EntityKind::Line:
        e.x2 = Quantise(std::clamp(e.x + random.Uniform(-kLongestLine, kLongestLine), 0.0, kSide));
        e.y2 = Quantise(std::clamp(e.y + random.Uniform(-kLongestLine, kLongestLine), 0.0, kSide));
        break;
    case EntityKind::Arc:
        e.radius = Quantise(random.Uniform(kSmallestRadius, kLargestRadius));
        // Whole thousandths of a degree, which the DXF text holds exactly.
        e.start = Quantise(random.Uniform(0.0, 359.999)) * std::numbers::pi / 180.0;
        e.end = Quantise(random.Uniform(0.0, 359.999)) * std::numbers::pi / 180.0;
        break;
    case EntityKind::Circle:
        e.radius = Quantise(random.Uniform(kSmallestRadius, kLargestRadius));
        break;
    case EntityKind::Point:
        break;
    case EntityKind::Text:
        e.text = "Room " + std::to_string(number);
        break;
    }
    return e;
}

} // namespace

std::vector<Entity> MakeEntities(long long count, std::uint32_t seed)
{
    Random random(seed);
    const std::vector<EntityKind> kinds = ShuffledKinds(count, random);
    std::vector<Entity> entities;
    entities.reserve(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i)
        entities.push_back(MakeEntity(kinds[i], static_cast<long long>(i) + 1, random));
    return entities;
}

KindCounts CountKinds(const std::vector<Entity>& entities)
{
    KindCounts counts;
    for (const Entity& e : entities)
        for (std::size_t k = 0; k < std::size(kMix); ++k)
            if (kMix[k].kind == e.kind)
                ++counts.count[k];
    return counts;
}

} // namespace bench_gen
