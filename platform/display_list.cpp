// Display lists: the drawing calls made on a raster context, kept in order with what each draws
// with, then drawn in horizontal bands of the image on all cores. Each band replays every call
// that may reach it through the same drawing code, clipped to the band, so the pixels are those
// of drawing each call at once. Workers touch only the finished list and their own band.
#include <algorithm>
#include <barrier>
#include <cstring>
#include <unordered_map>
#include <memory>
#include <vector>

#include "platform/gdi_state.h"
#include "platform/worker_pool.h"

namespace {

// What a recorded call draws with: the mapping, the pen, the brush, the raster operation, the
// background and the clip. Zeroed before it is filled, so two can be compared bytewise.
struct DrawState {
    int mapMode;
    POINT windowOrg;
    POINT windowExt;
    POINT viewportOrg;
    POINT viewportExt;
    LOGPEN pen;
    LOGBRUSH brush;
    int hasPen;
    int hasBrush;
    int rop2;
    int bkMode;
    COLORREF bkColor;
    int clipped;
    RECT clip;
};

struct DisplayItem {
    GdiOp op;
    int args[8];
    int top;        // device rows the call may touch, inclusive
    int bottom;
    int dashPhase;
    std::uint32_t state;
    std::uint32_t text;
};

struct TextItem {
    QString text;
    std::shared_ptr<const ResolvedFont> font;
    TextPlacement placed;
};

DrawState StateOf(const DeviceContext* dc)
{
    DrawState state;
    std::memset(static_cast<void*>(&state), 0, sizeof state);   // padding too, for memcmp
    state.mapMode = dc->s.mapMode;
    state.windowOrg = dc->s.windowOrg;
    state.windowExt = dc->s.windowExt;
    state.viewportOrg = dc->s.viewportOrg;
    state.viewportExt = dc->s.viewportExt;
    if (dc->s.pen) {
        state.hasPen = 1;
        state.pen.lopnStyle = dc->s.pen->description.lopnStyle;
        state.pen.lopnWidth = dc->s.pen->description.lopnWidth;
        state.pen.lopnColor = dc->s.pen->description.lopnColor;
    }
    if (dc->s.brush) {
        state.hasBrush = 1;
        state.brush.lbStyle = dc->s.brush->description.lbStyle;
        state.brush.lbColor = dc->s.brush->description.lbColor;
        state.brush.lbHatch = dc->s.brush->description.lbHatch;
    }
    state.rop2 = dc->s.rop2;
    state.bkMode = dc->s.bkMode;
    state.bkColor = dc->s.bkColor;
    state.clipped = dc->s.clipped ? 1 : 0;
    state.clip = dc->s.clip;
    return state;
}

// A worker's context over the shared image: its own pen, brush and painter, clipped to its band.
class Band {
public:
    Band(QImage& target, int top, int bottom) : top_(top), bottom_(bottom)
    {
        bitmap_.image = QImage(target.bits(), target.width(), target.height(), target.bytesPerLine(),
                               target.format());
        dc_.kind = TargetKind::Memory;
        dc_.band = true;
        dc_.s.bitmap = &bitmap_;
    }
    ~Band() { dc_.s = DcState{}; }   // nothing of ours is a selected object

    void Use(const DrawState& state)
    {
        DcState& s = dc_.s;
        s.mapMode = state.mapMode;
        s.windowOrg = state.windowOrg;
        s.windowExt = state.windowExt;
        s.viewportOrg = state.viewportOrg;
        s.viewportExt = state.viewportExt;
        pen_.description = state.pen;
        brush_.description = state.brush;
        s.pen = state.hasPen ? &pen_ : nullptr;
        s.brush = state.hasBrush ? &brush_ : nullptr;
        s.rop2 = state.rop2;
        s.bkMode = state.bkMode;
        s.bkColor = state.bkColor;
        RECT clip{0, top_, bitmap_.image.width(), bottom_};
        if (state.clipped)
            clip = RECT{std::max(clip.left, state.clip.left), std::max(clip.top, state.clip.top),
                        std::min(clip.right, state.clip.right), std::min(clip.bottom, state.clip.bottom)};
        s.clipped = true;
        s.clip = RECT{clip.left, clip.top, std::max(clip.left, clip.right), std::max(clip.top, clip.bottom)};
        UpdateMappingCache(&dc_);
    }

    void Replay(const DisplayItem& item, const TextItem* text)
    {
        const int* a = item.args;
        dc_.dashPhase = item.dashPhase;
        switch (item.op) {
        case GdiOp::LineTo:
            dc_.s.position = POINT{a[0], a[1]};
            LineTo(&dc_, a[2], a[3]);
            break;
        case GdiOp::Rectangle: Rectangle(&dc_, a[0], a[1], a[2], a[3]); break;
        case GdiOp::Ellipse: Ellipse(&dc_, a[0], a[1], a[2], a[3]); break;
        case GdiOp::Arc: Arc(&dc_, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]); break;
        case GdiOp::TextOut:
            if (QPainter* painter = DevicePainter(&dc_))
                PaintText(&dc_, painter, text->font, FontOfThisThread(text->font).font, text->text, text->placed);
            break;
        default:
            break;
        }
    }

    bool Meets(const DisplayItem& item) const { return item.bottom >= top_ && item.top < bottom_; }
    void Finish() { EndRaster(&dc_); }

private:
    int top_;
    int bottom_;
    DeviceContext dc_;
    BitmapData bitmap_;
    PenData pen_;
    BrushData brush_;
};

}   // namespace

struct DisplayList {
    std::vector<DisplayItem> items;
    std::vector<DrawState> states;
    std::vector<TextItem> texts;
    // The last state kept for each pen, brush and raster operation: a paint draws with a few
    // pens over and over, each state under the same mapping and clip as the one before.
    std::unordered_map<std::uint64_t, std::uint32_t> stateNumbers;
    std::uint32_t lastState = 0;

    std::uint32_t StateIndex(const DeviceContext* dc)
    {
        const DrawState state = StateOf(dc);
        if (!states.empty() && std::memcmp(&states[lastState], &state, sizeof state) == 0)
            return lastState;
        const std::uint64_t key = (std::uint64_t{state.pen.lopnColor} << 32 ^ std::uint64_t{state.brush.lbColor} << 8) ^
                                  static_cast<std::uint64_t>(state.pen.lopnStyle * 131 + state.pen.lopnWidth.x * 7919 +
                                                             state.brush.lbStyle * 31 + state.rop2 * 3 + state.hasPen +
                                                             state.hasBrush * 2) * 0x9E3779B97F4A7C15ull;
        std::uint32_t& number = stateNumbers[key];
        if (number < states.size() && std::memcmp(&states[number], &state, sizeof state) == 0)
            return lastState = number;
        states.push_back(state);
        number = lastState = static_cast<std::uint32_t>(states.size() - 1);
        return lastState;
    }

    // The bands the image is drawn in, and for each the items that may reach it, in order.
    int height = 0;
    int rows = 1;
    std::vector<std::vector<std::uint32_t>> bandItems;

    void SplitInto(int imageHeight)
    {
        height = imageHeight;
        const int bands = std::clamp(height / 16, 1, WorkerCount());
        rows = (height + bands - 1) / bands;
        for (std::vector<std::uint32_t>& band : bandItems)
            band.clear();
        bandItems.resize(static_cast<std::size_t>(bands));
        for (std::size_t i = 0; i < items.size(); ++i)
            FileInBands(static_cast<std::uint32_t>(i));
    }

    void Add(const DisplayItem& item)
    {
        items.push_back(item);
        FileInBands(static_cast<std::uint32_t>(items.size() - 1));
    }

    // Emptied for the next paint, keeping the room it had unless the last one used little of it.
    void Clear()
    {
        if (items.size() < items.capacity() / 4)
            items.shrink_to_fit();
        items.clear();
        for (std::vector<std::uint32_t>& band : bandItems)
            band.clear();
        states.clear();
        texts.clear();
        stateNumbers.clear();
        lastState = 0;
    }

private:
    // An item wholly above or below the image is in no band.
    void FileInBands(std::uint32_t index)
    {
        const DisplayItem& item = items[index];
        if (item.bottom < 0 || item.top >= height)
            return;
        const int first = std::max(item.top, 0) / rows;
        const int last = std::min(item.bottom, height - 1) / rows;
        for (int band = first; band <= last; ++band)
            bandItems[static_cast<std::size_t>(band)].push_back(index);
    }
};

void DisplayListDeleter::operator()(DisplayList* list) const
{
    delete list;
}

namespace {

// The rows a pen of this context may reach beyond a call's device box.
int PenReach(const DeviceContext* dc)
{
    return static_cast<int>(PenPixelWidth(dc) / 2) + 2;
}

void Replay(DeviceContext* dc, DisplayList& list)
{
    if (list.items.empty() || !BeginRaster(dc))
        return;
    EndRaster(dc);   // the workers' painters draw in the image now
    if (!BeginRaster(dc))
        return;
    QImage& target = *dc->image;
    const int height = target.height();
    if (height != list.height)
        list.SplitInto(height);   // the image changed since the list began
    const int rows = list.rows;
    const int bands = static_cast<int>(list.bandItems.size());
    std::vector<std::unique_ptr<Band>> workers;
    for (int k = 0; k < bands; ++k)
        workers.push_back(std::make_unique<Band>(target, k * rows, std::min(height, (k + 1) * rows)));
    // A turned text across a band's edge is drawn whole, between the bands' runs: the painter
    // fills its outline differently where a clip cuts it.
    std::vector<std::size_t> whole;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const DisplayItem& item = list.items[i];
        if (item.op == GdiOp::TextOut && list.texts[item.text].placed.turned && item.bottom >= 0 &&
            item.top < height && std::max(item.top, 0) / rows != std::min(item.bottom, height - 1) / rows)
            whole.push_back(i);
    }
    whole.push_back(list.items.size());
    Band all(target, 0, height);
    std::size_t segment = 0;
    std::barrier sync(bands, [&]() noexcept {
        const std::size_t at = whole[segment++];
        if (at < list.items.size()) {
            const DisplayItem& item = list.items[at];
            all.Use(list.states[item.state]);
            all.Replay(item, &list.texts[item.text]);
        }
    });
    auto run = [&](int k) {
        Band& band = *workers[static_cast<std::size_t>(k)];
        const std::vector<std::uint32_t>& mine = list.bandItems[static_cast<std::size_t>(k)];
        std::uint32_t state = 0xFFFFFFFFu;
        std::size_t next = 0;
        for (std::size_t to : whole) {
            for (; next < mine.size() && mine[next] < to; ++next) {
                const DisplayItem& item = list.items[mine[next]];
                if (item.state != state) {
                    state = item.state;
                    band.Use(list.states[state]);
                }
                band.Replay(item, item.op == GdiOp::TextOut ? &list.texts[item.text] : nullptr);
            }
            if (next < mine.size() && mine[next] == to)
                ++next;   // drawn whole between the runs
            sync.arrive_and_wait();
            state = 0xFFFFFFFFu;   // the whole-image context drew in between
        }
        band.Finish();
    };
    RunOnWorkers(bands, run);
    all.Finish();
    workers.clear();
    list.Clear();
}

}   // namespace

void RecordShape(DeviceContext* dc, GdiOp op, std::initializer_list<int> args, int top, int bottom)
{
    DisplayList& list = *dc->recording;
    DisplayItem item{};
    item.op = op;
    std::copy(args.begin(), args.end(), item.args);
    const int reach = PenReach(dc);
    item.top = std::min(top, bottom) - reach;
    item.bottom = std::max(top, bottom) + reach;
    item.dashPhase = dc->dashPhase;
    item.state = list.StateIndex(dc);
    list.Add(item);
}

void RecordText(DeviceContext* dc, const QString& text, const TextPlacement& placed)
{
    DisplayList& list = *dc->recording;
    const FontData* selected = dc->s.font ? dc->s.font : StockFont(SYSTEM_FONT);
    FontFor(dc);   // resolved here, on the context's thread
    DisplayItem item{};
    item.op = GdiOp::TextOut;
    const ResolvedFont& font = *selected->resolved;
    if (placed.turned) {
        // Turned about the reference point, the text stays within its length and height of it.
        const int reach = static_cast<int>(std::abs(placed.dx) + std::abs(placed.dy)) + placed.width +
                          font.ascent + font.descent + 2;
        item.top = static_cast<int>(placed.at.y()) - reach;
        item.bottom = static_cast<int>(placed.at.y()) + reach;
    } else {
        // Level, it lies between its ascent above the baseline and its descent below.
        const int baseline = static_cast<int>(std::floor(placed.at.y() + placed.dy));
        item.top = baseline - font.ascent - 2;
        item.bottom = baseline + font.descent + 2;
    }
    item.state = list.StateIndex(dc);
    item.text = static_cast<std::uint32_t>(list.texts.size());
    list.texts.push_back(TextItem{text, selected->resolved, placed});
    list.Add(item);
}

void FlushDisplayList(DeviceContext* dc)
{
    if (dc && dc->recording)
        Replay(dc, *dc->recording);
}

namespace {

// The list of the last paint, emptied, with its room: the next paint records into it.
std::unique_ptr<DisplayList, DisplayListDeleter> spareList;

}   // namespace

BOOL BeginDisplayList(HDC dc)
{
    if (!dc || dc->recording || (dc->kind != TargetKind::Window && dc->kind != TargetKind::Memory) ||
        Tracing(dc))
        return FALSE;
    if (!BeginRasterRead(dc))
        return FALSE;
    dc->recording = spareList ? std::move(spareList) : std::unique_ptr<DisplayList, DisplayListDeleter>(new DisplayList);
    dc->recording->SplitInto(dc->imageHeight);
    return TRUE;
}

BOOL EndDisplayList(HDC dc)
{
    if (!dc || !dc->recording)
        return FALSE;
    std::unique_ptr<DisplayList, DisplayListDeleter> list = std::move(dc->recording);
    Replay(dc, *list);
    spareList = std::move(list);
    return TRUE;
}
