// The yardstick for the renderer: the raster engine drawing the benchmark drawing's primitives
// directly with QPainter on a 1920 x 1080 image, with a new pen (and, for texts, a new font)
// per element.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>

#include "bench/mixed_drawing.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// 1080 / 1000 = 1.08, used for both axes, so the square drawing fills the left 1080 pixels of the
// image's width.
constexpr double kScale = kHeight / mixed_drawing::kSide;   // pixels per drawing unit

// Red is in the low byte: 0x0000FF gives (255, 0, 0).
QColor ColorOf(std::uint32_t rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

void DrawAll(QPainter& painter, const std::vector<mixed_drawing::Primitive>& drawing)
{
    using mixed_drawing::Kind;
    for (const auto& p : drawing) {
        QPen pen(ColorOf(p.color));
        // Width 0 is Qt's cosmetic pen, one pixel wide at any scale. Dashed lines use it whatever
        // their own width; a solid line of 1.5 units becomes 1.62 pixels.
        pen.setWidthF(p.lineType == 0 ? p.lineWidth * kScale : 0.0);
        pen.setStyle(p.lineType == 0 ? Qt::SolidLine : Qt::DashLine);
        painter.setPen(pen);
        const double x = p.x * kScale;
        // Drawing y grows upwards and image y downwards: 0 maps to 1080 and 1000 to 0.
        const double y = kHeight - p.y * kScale;
        switch (p.kind) {
        case Kind::Line:
            painter.drawLine(QPointF(x, y), QPointF(p.x2 * kScale, kHeight - p.y2 * kScale));
            break;
        case Kind::Arc: {
            const double r = p.radius * kScale;
            // The counter-clockwise sweep from start to end. The added 4 pi keeps the value
            // positive when end is below start: from 6.0 to 1.0 gives -5.0 + 12.566 = 7.566, which
            // fmod reduces to 1.283.
            double span = std::fmod(p.end - p.start + 4.0 * M_PI, 2.0 * M_PI);
            // drawArc takes sixteenths of a degree, so 90 degrees is 1440; positive values run
            // counter-clockwise on the image, as the drawing's angles do.
            painter.drawArc(QRectF(x - r, y - r, 2 * r, 2 * r),
                            static_cast<int>(p.start * 180.0 / M_PI * 16),
                            static_cast<int>(span * 180.0 / M_PI * 16));
            break;
        }
        case Kind::Circle: {
            const double r = p.radius * kScale;
            painter.drawEllipse(QRectF(x - r, y - r, 2 * r, 2 * r));
            break;
        }
        case Kind::Point: {
            // For points, radius holds the whole marker size, so each arm is half of it: size 4
            // gives 2.16 pixels.
            const double e = p.radius * kScale / 2.0;
            painter.drawLine(QPointF(x - e, y), QPointF(x + e, y));
            painter.drawLine(QPointF(x, y - e), QPointF(x, y + e));
            break;
        }
        case Kind::Text: {
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(12);
            painter.setFont(font);
            painter.drawText(QPointF(x, y), QString::fromLatin1(mixed_drawing::kText));
            break;
        }
        }
    }
}

// The drawing is made once outside the loop. Clearing the image and starting and ending the
// painter are part of each timed repaint.
void RasterEngineRepaint(benchmark::State& state)
{
    const auto drawing = mixed_drawing::Make(static_cast<int>(state.range(0)));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawAll(painter, drawing);
        // Ends painting before the pixels are handed to DoNotOptimize.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    // Reports the rate in primitives per second, so the three drawing sizes can be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RasterEngineRepaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which chooses its platform plugin as it is constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
