// Drawing cost of the graphics family against Qt's raster engine drawing the same primitives
// directly (the yardstick): a repaint draws every element with a pen of its own.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/gdi.h"
#include "platform/program.h"
#include "platform/window.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kElements = 100000;

// One random stroke that serves several benchmarks: the lines use both ends, the circles take the
// first end as centre and a radius from the x distance, and the texts use the first end and the
// colour.
struct Segment {
    int x0, y0, x1, y1;
    COLORREF color;
};

// Built once, on the first call, and shared from then on by the platform and the Qt benchmarks, so
// both sides draw the same list. The fixed seed repeats it from run to run with the same C
// library.
const std::vector<Segment>& Segments()
{
    static const std::vector<Segment> segments = [] {
        std::vector<Segment> s;
        std::srand(7);
        for (int i = 0; i < kElements; ++i) {
            const int x = std::rand() % kWidth;
            const int y = std::rand() % kHeight;
            // The far end lies -60 to 59 units from the near one on each axis, so it can fall
            // outside the surface: a start at x = 10 may end at x = -50. Clipping is therefore
            // part of the work.
            s.push_back({x, y, x + std::rand() % 120 - 60, y + std::rand() % 120 - 60,
                         RGB(std::rand() % 256, std::rand() % 256, std::rand() % 256)});
        }
        return s;
    }();
    return segments;
}

// The memory context every platform benchmark draws into.
class Target {
public:
    Target()
    {
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(dc_, kWidth, kHeight);
        old_ = SelectObject(dc_, bitmap_);
    }
    // The first bitmap goes back into the context before the deletes, because GDI does not delete
    // a bitmap properly while it is selected.
    ~Target()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HBITMAP old_;
};

// The argument is the pen width: 0 for the one-pixel line, 3 for a wide pen.
void PlatformLines(benchmark::State& state)
{
    Target target;
    HDC dc = target.dc();
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (const Segment& s : Segments()) {
            // Pen creation and deletion stay inside the timed loop on purpose of the comparison:
            // each element pays for its own pen. The old pen is selected again before the delete,
            // so the context never holds a deleted one.
            HPEN pen = CreatePen(PS_SOLID, width, s.color);
            HPEN old = SelectObject(dc, pen);
            MoveTo(dc, s.x0, s.y0);
            LineTo(dc, s.x1, s.y1);
            SelectObject(dc, old);
            DeleteObject(pen);
        }
        benchmark::DoNotOptimize(GetPixel(dc, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(PlatformLines)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// The same lines on a window's own context, as a repaint draws them.
void PlatformLinesOnWindow(benchmark::State& state)
{
    WNDCLASS windowClass;
    // With CS_OWNDC the window keeps one context for its lifetime, so GetDC does not fetch a
    // different one for each pass.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "BenchWindow";
    // The class must be registered before CreateWindow can find it by name. The benchmark library
    // may call this function several times while it settles the iteration count, so the
    // registration is repeated, with a new window for each call.
    RegisterClass(&windowClass);
    HWND window = CreateWindow("BenchWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, kWidth, kHeight, nullptr,
                               nullptr, ProgramInstance());
    ShowWindow(window, SW_SHOW);
    for (auto _ : state) {
        HDC dc = GetDC(window);
        for (const Segment& s : Segments()) {
            HPEN pen = CreatePen(PS_SOLID, 0, s.color);
            HPEN old = SelectObject(dc, pen);
            MoveTo(dc, s.x0, s.y0);
            LineTo(dc, s.x1, s.y1);
            SelectObject(dc, old);
            DeleteObject(pen);
        }
        ReleaseDC(window, dc);
    }
    DestroyWindow(window);
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(PlatformLinesOnWindow)->Unit(benchmark::kMillisecond);

void QtLines(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (const Segment& s : Segments()) {
            // Width 0 is Qt's cosmetic one-pixel pen. The wide pen gets round caps and joins
            // because those are what a solid GDI pen draws.
            painter.setPen(QPen(QColor(GetRValue(s.color), GetGValue(s.color), GetBValue(s.color)), width,
                                Qt::SolidLine, width ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin));
            painter.drawLine(s.x0, s.y0, s.x1, s.y1);
        }
        // constBits gives the pixels without detaching the image; bits could copy it.
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(QtLines)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void PlatformCircles(benchmark::State& state)
{
    Target target;
    HDC dc = target.dc();
    // The null brush leaves the circles hollow; otherwise Ellipse would also fill them, which
    // QtCircles does not do.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (auto _ : state) {
        for (const Segment& s : Segments()) {
            HPEN pen = CreatePen(PS_SOLID, 0, s.color);
            HPEN old = SelectObject(dc, pen);
            // The x distance is at most 60 either way, so the radius runs from 1 to 16; the added
            // 1 rules out an empty circle. A distance of -50 gives 50 / 4 + 1 = 13.
            const int r = std::abs(s.x1 - s.x0) / 4 + 1;
            Ellipse(dc, s.x0 - r, s.y0 - r, s.x0 + r, s.y0 + r);
            SelectObject(dc, old);
            DeleteObject(pen);
        }
        benchmark::DoNotOptimize(GetPixel(dc, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(PlatformCircles)->Unit(benchmark::kMillisecond);

void QtCircles(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setBrush(Qt::NoBrush);
    for (auto _ : state) {
        for (const Segment& s : Segments()) {
            painter.setPen(QPen(QColor(GetRValue(s.color), GetGValue(s.color), GetBValue(s.color)), 0));
            const int r = std::abs(s.x1 - s.x0) / 4 + 1;
            // Ellipse leaves out the right and bottom edges of its box, while Qt's outline lies on
            // the rectangle's edge. Hence 2r - 1: with r = 13 both outlines run from x0 - 13 to x0
            // + 12.
            painter.drawEllipse(QRectF(s.x0 - r, s.y0 - r, 2 * r - 1, 2 * r - 1));
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(QtCircles)->Unit(benchmark::kMillisecond);

// Clearing the whole device as a repaint starts: 0 whiteness, 1 the white rectangle with a thin
// black outline, 2 an inversion of every pixel.
void PlatformClear(benchmark::State& state)
{
    Target target;
    HDC dc = target.dc();
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS); break;
        // The fill is the white brush selected above and the outline is the context's default pen.
        case 1: Rectangle(dc, 0, 0, kWidth, kHeight); break;
        default: PatBlt(dc, 0, 0, kWidth, kHeight, DSTINVERT); break;
        }
        benchmark::DoNotOptimize(GetPixel(dc, 0, 0));
    }
}
BENCHMARK(PlatformClear)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void QtClear(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(QtClear)->Unit(benchmark::kMicrosecond);

// Draws a tenth of the segments' number, 10,000 texts per pass, each with a font created for its
// own angle, so font creation is part of the measured cost.
void PlatformTexts(benchmark::State& state)
{
    Target target;
    HDC dc = target.dc();
    SetBkMode(dc, TRANSPARENT);
    LOGFONT description;
    // A negative height asks for the character height and not the cell height, which corresponds
    // to setPixelSize(14) in QtTexts.
    description.lfHeight = -14;
    std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "Arial");
    for (auto _ : state) {
        for (int i = 0; i < kElements / 10; ++i) {
            const Segment& s = Segments()[i];
            // Tenths of a degree, counter-clockwise: i = 900 stands upright at 90 degrees. The
            // angles start again after 3600 texts, and the largest, 3599, fits the 16-bit field.
            description.lfEscapement = static_cast<std::int16_t>(i % 3600);
            HFONT font = CreateFontIndirect(&description);
            HFONT old = SelectObject(dc, font);
            SetTextColor(dc, s.color);
            // 13 is the character count of the string and must change with it.
            TextOut(dc, s.x0, s.y0, "Quillmap text", 13);
            SelectObject(dc, old);
            DeleteObject(font);
        }
        benchmark::DoNotOptimize(GetPixel(dc, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * kElements / 10);
}
BENCHMARK(PlatformTexts)->Unit(benchmark::kMillisecond);

void QtTexts(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    const QString text = QStringLiteral("Quillmap text");
    for (auto _ : state) {
        for (int i = 0; i < kElements / 10; ++i) {
            const Segment& s = Segments()[i];
            painter.setPen(QColor(GetRValue(s.color), GetGValue(s.color), GetBValue(s.color)));
            // Qt turns clockwise in degrees, so the sign flips and the tenths are divided: i = 450
            // gives -45. Translating first makes the text turn about its own start point, and a
            // new transform each time keeps the angles from adding up.
            painter.setTransform(QTransform().translate(s.x0, s.y0).rotate(-(i % 3600) / 10.0));
            // drawText places the baseline, whereas TextOut by default places the top of the text;
            // the 12 pixels down make up for about that difference.
            painter.drawText(QPointF(0, 12), text);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kElements / 10);
}
BENCHMARK(QtTexts)->Unit(benchmark::kMillisecond);

}   // namespace

int main(int argc, char** argv)
{
    // Has to be set before the QApplication is constructed, which picks its platform plugin then.
    // The offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Both QApplication and Initialize take the options they know out of argc and argv, so the
    // library sees what Qt has left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
