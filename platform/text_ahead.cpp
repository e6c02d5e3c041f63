// Measuring texts ahead on all cores: a paint notes the texts it will measure, the workers
// measure them in copies of their fonts, and the widths are kept with each font.
#include <algorithm>

#include "platform/gdi_state.h"
#include "platform/worker_pool.h"

namespace {

// Fewer than this are measured where they are asked for: waking the workers would cost more.
constexpr std::size_t kWorthSharing = 256;

}   // namespace

void NoteTextToMeasure(HDC dc, const char* text, int count)
{
    if (!dc || !text || count <= 0)
        return;
    std::shared_ptr<const ResolvedFont> font = SharedFontFor(dc);
    if (font->wholePixelAdvances)
        return;
    QString string = QString::fromLatin1(text, count);
    if (font->widths.contains(string))
        return;
    dc->textsToMeasure.emplace_back(std::move(font), std::move(string));
}

int MeasureNotedTexts(HDC dc)
{
    if (!dc)
        return 0;
    auto noted = std::move(dc->textsToMeasure);
    dc->textsToMeasure.clear();
    const int unknown = static_cast<int>(noted.size());
    if (noted.size() < kWorthSharing)
        return unknown;
    std::vector<int> widths(noted.size());
    const int parts = WorkerCount();
    RunOnWorkers(parts, [&](int part) {
        for (std::size_t i = static_cast<std::size_t>(part); i < noted.size(); i += static_cast<std::size_t>(parts))
            widths[i] = FontOfThisThread(noted[i].first).metrics.horizontalAdvance(noted[i].second);
    });
    for (std::size_t i = 0; i < noted.size(); ++i)
        KeepTextWidth(*noted[i].first, noted[i].second, widths[i]);
    return unknown;
}
