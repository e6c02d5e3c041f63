// Display lists: the drawing calls made on a raster context, kept in order with what each draws
// with, and drawn in horizontal bands of the image on the other cores while the program goes on
// recording. Each band replays every call that may reach it through the same drawing code,
// clipped to the band, so the pixels are those of drawing each call at once. The recording is
// handed over in segments that never change once handed over: workers touch only those and
// their own band.
#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi_state.h"
#include "platform/testing_display_list.h"
#include "platform/window_cursor.h"
#include "platform/worker_pool.h"

namespace {

// What a recorded call draws with: the mapping, the pen, the brush, the raster operation, the
// background and the clip. Zeroed before it is filled, so two can be compared bytewise.
// What changes from call to call comes first, so that comparing two that differ ends soon.
struct DrawState {
    LOGPEN pen;
    LOGBRUSH brush;
    int hasPen;
    int hasBrush;
    int rop2;
    int mapMode;
    POINT windowOrg;
    POINT windowExt;
    POINT viewportOrg;
    POINT viewportExt;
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
                PaintText(&dc_, painter, text->font, &FontOfThisThread(text->font), text->text, text->placed);
            break;
        default:
            break;
        }
    }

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

namespace {

// Calls per segment: the first ones small, so that the bands start soon, later ones larger, so
// that handing one over (and waking the workers) costs nothing beside drawing it.
constexpr std::size_t kFirstSegmentCalls = 1024;
constexpr std::size_t kSegmentCalls = 32768;
// Segments one list can hand over; beyond, the list is drawn to the end and begins anew.
constexpr std::size_t kMaxSegments = 1 << 16;
constexpr int kMaxBands = 32;   // a band number fits a byte

int bandsForTests = 0;
constexpr int kWorkersThatPay = 3;

// A run of recorded calls, and for each band the calls that may reach it, in order. A fence is
// one turned text across a band's edge: it is drawn whole once every band has drawn what came
// before it, and before any band goes on (the painter fills a clipped outline differently).
struct Segment {
    std::vector<DisplayItem> items;
    std::vector<DrawState> states;
    std::vector<TextItem> texts;
    std::vector<std::vector<std::uint32_t>> bandItems;
    bool fence = false;
    // The last state kept for each pen, brush and raster operation, by a hash of them: a paint
    // draws with a few pens over and over, each under the same mapping and clip as before.
    static constexpr std::size_t kRecentStates = 256;
    std::uint32_t recent[kRecentStates];
    std::uint32_t lastState = 0;

    void Reset(int bands)
    {
        items.clear();
        states.clear();
        texts.clear();
        bandItems.resize(static_cast<std::size_t>(bands));
        for (std::vector<std::uint32_t>& band : bandItems)
            band.clear();
        fence = false;
        std::fill(std::begin(recent), std::end(recent), 0xFFFFFFFFu);
        lastState = 0;
    }

    std::uint32_t StateIndex(const DeviceContext* dc)
    {
        const DrawState state = StateOf(dc);
        if (!states.empty() && std::memcmp(&states[lastState], &state, sizeof state) == 0)
            return lastState;
        const std::uint64_t key = (std::uint64_t{state.pen.lopnColor} * 0x9E3779B1u) ^
                                  (std::uint64_t{state.brush.lbColor} * 0x85EBCA77u) ^
                                  static_cast<std::uint64_t>(state.pen.lopnStyle * 131 + state.pen.lopnWidth.x * 7919 +
                                                             state.brush.lbStyle * 31 + state.rop2 * 3 + state.hasPen +
                                                             state.hasBrush * 2);
        std::uint32_t& number = recent[(key ^ key >> 29) % kRecentStates];
        if (number < states.size() && std::memcmp(&states[number], &state, sizeof state) == 0)
            return lastState = number;
        states.push_back(state);
        number = lastState = static_cast<std::uint32_t>(states.size() - 1);
        return lastState;
    }
};

}   // namespace

struct DisplayList {
    DisplayList(DeviceContext* dc, int imageHeight) : dc_(dc), height_(imageHeight)
    {
        beside_ = WorkersBeside();
        // A band per worker (a band drawn by a part of its own costs no second walk over a
        // call that crosses it); a part draws every parts-th band when tests ask for more.
        const int cores = beside_ ? WorkerCount() - 1 : 1;
        bands_ = std::clamp(height_ / 16, 1, bandsForTests > 0 ? bandsForTests : cores);
        parts_ = std::min(bands_, cores);
        rows_ = (height_ + bands_ - 1) / bands_;
        bandOfRow_.resize(static_cast<std::size_t>(std::max(height_, 1)));
        for (int row = 0; row < height_; ++row)
            bandOfRow_[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(row / rows_);
        handed_.reset(new Segment*[kMaxSegments]);
        open_ = TakeSegment();
    }
    // A context deleted while recording: what was handed over is drawn, the rest dropped.
    ~DisplayList()
    {
        EndBands();
        Spare().emplace_back(open_);
    }

    // Keeps the call, drawn with the context's state now.
    void Add(const DeviceContext* dc, DisplayItem item, std::optional<TextItem> text)
    {
        const bool fence = item.op == GdiOp::TextOut && text->placed.turned && item.bottom >= 0 &&
                           item.top < height_ && std::max(item.top, 0) / rows_ != std::min(item.bottom, height_ - 1) / rows_;
        if (fence)
            HandOver();
        Segment& segment = *open_;
        segment.fence = fence;
        item.state = segment.StateIndex(dc);
        segment.items.push_back(item);
        if (text) {
            segment.items.back().text = static_cast<std::uint32_t>(segment.texts.size());
            segment.texts.push_back(std::move(*text));
        }
        const auto index = static_cast<std::uint32_t>(segment.items.size() - 1);
        if (!fence && item.bottom >= 0 && item.top < height_) {
            const int last = bandOfRow_[static_cast<std::size_t>(std::min(item.bottom, height_ - 1))];
            for (int band = bandOfRow_[static_cast<std::size_t>(std::max(item.top, 0))]; band <= last; ++band)
                segment.bandItems[static_cast<std::size_t>(band)].push_back(index);
        }
        if (fence || segment.items.size() >= segmentCalls_)
            HandOver();
    }

    // Draws everything recorded so far and waits for the bands to end: the image is the
    // context's own again. Recording may go on after it.
    void Finish()
    {
        HandOver();
        EndBands();
    }

private:
    // Segments of earlier lists, emptied, with their room: the next paint records into them.
    static std::vector<std::unique_ptr<Segment>>& Spare()
    {
        static std::vector<std::unique_ptr<Segment>> spare;
        return spare;
    }

    Segment* TakeSegment()
    {
        std::vector<std::unique_ptr<Segment>>& spare = Spare();
        Segment* segment = nullptr;
        if (spare.empty()) {
            segment = new Segment;
        } else {
            segment = spare.back().release();
            spare.pop_back();
        }
        segment->Reset(bands_);
        return segment;
    }

    // Tells the bands that nothing more comes, waits for them to draw what they have, and
    // keeps the segments for the next list.
    void EndBands()
    {
        if (running_) {
            progress_.store(handedCount_ * 2 + 1, std::memory_order_release);
            progress_.notify_all();
            if (beside_)
                WaitForWorkers(CursorBusyTick);
            else
                RunPart(0);
            all_->Finish();
            workers_.clear();
            all_.reset();
            fences_.reset();
            running_ = false;
        }
        for (std::size_t s = 0; s < handedCount_; ++s)
            Spare().emplace_back(handed_[s]);
        handedCount_ = 0;
        segmentCalls_ = kFirstSegmentCalls;
        progress_.store(0, std::memory_order_relaxed);
    }

    void HandOver()
    {
        if (open_->items.empty())
            return;
        if (handedCount_ == kMaxSegments)
            EndBands();
        if (!running_)
            Begin();
        handed_[handedCount_++] = open_;
        open_ = TakeSegment();
        CursorBusyTick();
        segmentCalls_ = std::min(2 * segmentCalls_, kSegmentCalls);
        if (beside_) {
            progress_.store(handedCount_ * 2, std::memory_order_release);
            progress_.notify_all();
        }
    }

    // The bands start on the image the context draws into now, its own painter ended.
    void Begin()
    {
        if (!BeginRaster(dc_))
            return;
        EndRaster(dc_);
        if (!BeginRaster(dc_))
            return;
        QImage& target = *dc_->image;
        EndRaster(dc_);
        for (int k = 0; k < bands_; ++k)
            workers_.push_back(std::make_unique<Band>(target, k * rows_, std::min(height_, (k + 1) * rows_)));
        all_ = std::make_unique<Band>(target, 0, height_);
        fences_ = std::make_unique<std::barrier<FenceDraw>>(parts_, FenceDraw{this});
        running_ = true;
        if (beside_)
            StartOnWorkers(parts_, [this](int part) { RunPart(part); });
    }

    // Part p draws the bands p, p + parts, ... of each segment handed over, in order, as soon as
    // it is there.
    void RunPart(int part)
    {
        std::uint64_t seen = progress_.load(std::memory_order_acquire);
        for (std::size_t next = 0;; ++next) {
            while (next >= seen / 2) {
                if (seen & 1) {
                    for (int k = part; k < bands_; k += parts_)
                        workers_[static_cast<std::size_t>(k)]->Finish();
                    return;
                }
                progress_.wait(seen, std::memory_order_acquire);
                seen = progress_.load(std::memory_order_acquire);
            }
            const Segment& segment = *handed_[next];
            if (segment.fence) {
                fence_.store(&segment, std::memory_order_relaxed);
                fences_->arrive_and_wait();
                continue;
            }
            for (int k = part; k < bands_; k += parts_) {
                Band& band = *workers_[static_cast<std::size_t>(k)];
                std::uint32_t state = 0xFFFFFFFFu;
                for (std::uint32_t index : segment.bandItems[static_cast<std::size_t>(k)]) {
                    const DisplayItem& item = segment.items[index];
                    if (item.state != state) {
                        state = item.state;
                        band.Use(segment.states[state]);
                    }
                    band.Replay(item, item.op == GdiOp::TextOut ? &segment.texts[item.text] : nullptr);
                }
            }
        }
    }

    // Run by the last part to reach a fence, while the others wait.
    struct FenceDraw {
        DisplayList* list;
        void operator()() noexcept
        {
            const Segment& segment = *list->fence_.load(std::memory_order_relaxed);
            const DisplayItem& item = segment.items.front();
            list->all_->Use(segment.states[item.state]);
            list->all_->Replay(item, &segment.texts[item.text]);
            list->all_->Finish();
        }
    };

    DeviceContext* dc_;
    int height_;
    int bands_ = 1;
    int parts_ = 1;
    int rows_ = 1;
    std::vector<std::uint8_t> bandOfRow_;   // the band of each row of the image
    bool beside_ = false;
    bool running_ = false;
    Segment* open_ = nullptr;
    std::unique_ptr<Segment*[]> handed_;
    std::size_t handedCount_ = 0;
    std::size_t segmentCalls_ = kFirstSegmentCalls;
    // Twice the segments handed over, plus one once the recording has ended.
    std::atomic<std::uint64_t> progress_{0};
    std::atomic<const Segment*> fence_{nullptr};
    std::vector<std::unique_ptr<Band>> workers_;
    std::unique_ptr<Band> all_;
    std::unique_ptr<std::barrier<FenceDraw>> fences_;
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
    list.Add(dc, item, std::nullopt);
}

void RecordText(DeviceContext* dc, const QString& text, const TextPlacement& placed)
{
    DisplayList& list = *dc->recording;
    const std::shared_ptr<const ResolvedFont> font = SharedFontFor(dc);   // resolved on the context's thread
    DisplayItem item{};
    item.op = GdiOp::TextOut;
    if (placed.turned) {
        // Turned about the reference point, the text stays within its length and height of it.
        const int reach = static_cast<int>(std::abs(placed.dx) + std::abs(placed.dy)) + placed.width +
                          font->ascent + font->descent + 2;
        item.top = static_cast<int>(placed.at.y()) - reach;
        item.bottom = static_cast<int>(placed.at.y()) + reach;
    } else {
        // Level, it lies between its ascent above the baseline and its descent below.
        const int baseline = static_cast<int>(std::floor(placed.at.y() + placed.dy));
        item.top = baseline - font->ascent - 2;
        item.bottom = baseline + font->descent + 2;
    }
    list.Add(dc, item, TextItem{text, font, placed});
}

void FlushDisplayList(DeviceContext* dc)
{
    if (dc && dc->recording)
        dc->recording->Finish();
}

void display_list_testing::SetBands(int bands)
{
    bandsForTests = std::clamp(bands, 0, kMaxBands);
}

BOOL BeginDisplayList(HDC dc)
{
    if (!dc || dc->recording || (dc->kind != TargetKind::Window && dc->kind != TargetKind::Memory) ||
        Tracing(dc))
        return FALSE;
    // Drawing a list costs more than drawing each call at once; with fewer than three workers
    // beside the program it does not pay (tests that ask for bands get a list anyway).
    if (bandsForTests == 0 && WorkerCount() - 1 < kWorkersThatPay)
        return FALSE;
    if (!BeginRasterRead(dc))
        return FALSE;
    dc->recording.reset(new DisplayList(dc, dc->imageHeight));
    return TRUE;
}

BOOL EndDisplayList(HDC dc)
{
    if (!dc || !dc->recording)
        return FALSE;
    dc->recording->Finish();
    dc->recording.reset();
    return TRUE;
}
