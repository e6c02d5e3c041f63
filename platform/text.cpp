// Text output: alignment at the reference point, escapement, opaque backgrounds, justification,
// extents, and one-line DrawText.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi_state.h"

namespace {

// Places and draws runs of Latin-1 text on a device context. TextOut works out width and
// justification in device pixels, turns the alignment flags into offsets from the reference point,
// and then records the run or passes it to PaintText, which sets up the painter and draws.
// GetTextExtent uses the same width helpers and converts the result to logical units. DrawText
// measures with GetTextExtent and makes one TextOut at the computed corner, switching alignment
// and tracing for that call and restoring both.
QString ToText(const char* text, int count) { return QString::fromLatin1(text, count); }

// Splits the extra space, scaled to device pixels, over the breaks. Ten pixels over three breaks
// give 3 each and a remainder of 1, so the first break gets 4 and the others 3.
Justification JustificationFor(const DeviceContext* dc, const QString& text)
{
    Justification j;
    if (dc->s.justifyExtra == 0 || dc->s.justifyBreaks <= 0)
        return j;
    const int extra = static_cast<int>(std::lround(dc->s.justifyExtra * DeviceScaleX(dc)));
    j.perBreak = extra / dc->s.justifyBreaks;
    j.remainder = extra % dc->s.justifyBreaks;
    // Text with fewer spaces than announced breaks widens only the spaces it has; in the example
    // above, two spaces add 4 + 3 = 7 pixels.
    j.breaks = std::min<int>(dc->s.justifyBreaks, static_cast<int>(text.count(QLatin1Char(' '))));
    return j;
}

// Must hand out the remainder exactly as DrawTextRun does, or backgrounds and alignment would not
// fit the drawn text.
int JustifiedWidth(const ResolvedFont& font, const QString& text, const Justification& j)
{
    int width = TextWidthPixels(font, text);
    for (int i = 0; i < j.breaks; ++i)
        width += j.perBreak + (i < j.remainder ? 1 : 0);
    return width;
}

// `own`: the metrics of a worker's copy of the font, which measures pieces there; null on the
// context's thread, which measures them through the font's kept widths.
void DrawTextRun(QPainter* painter, const ResolvedFont& font, const QFontMetrics* own, QPointF at,
                 const QString& text, const Justification& j)
{
    if (font.wholePixelAdvances) {
        // Character by character at whole-pixel positions.
        int breakIndex = 0;
        for (QChar c : text) {
            painter->drawText(at, QString(c));
            // The mask keeps the index within 0 to 255, the range of Latin-1 characters.
            at.rx() += font.advances[c.unicode() & 0xFF];
            if (c == QLatin1Char(' ') && breakIndex < j.breaks)
                at.rx() += j.perBreak + (breakIndex++ < j.remainder ? 1 : 0);
        }
        return;
    }
    if (j.breaks == 0) {
        painter->drawText(at, text);
        return;
    }
    // Word by word, each break character widened.
    int breakIndex = 0;
    qsizetype start = 0;
    // Start may equal the length when the text ends in a widened space; that round draws an empty
    // piece and leaves the loop.
    while (start <= text.size()) {
        qsizetype space = text.indexOf(QLatin1Char(' '), start);
        const bool last = space < 0 || breakIndex >= j.breaks;
        // The piece includes its space, so the measured width already covers the normal gap and
        // only the extra is added. With one break, "a b c" is drawn as "a " and "b c".
        const QString piece = last ? text.mid(start) : text.mid(start, space - start + 1);
        painter->drawText(at, piece);
        if (last)
            break;
        const int width = own ? own->horizontalAdvance(piece) : TextWidthPixels(font, piece);
        at.rx() += width + j.perBreak + (breakIndex < j.remainder ? 1 : 0);
        ++breakIndex;
        start = space + 1;
    }
}

}   // namespace

void PaintText(DeviceContext* dc, QPainter* painter, const std::shared_ptr<const ResolvedFont>& resolved,
               const ThreadFont* own, const QString& text, const TextPlacement& placed)
{
    const ResolvedFont& font = *resolved;
    const QFont& qtFont = own ? own->font : font.font;
    // Unturned text is placed without a painter transform: a PDF page then needs no graphics
    // state of its own for it.
    QPointF origin(placed.dx, placed.dy);
    // Turned text makes the reference point the origin, so the alignment offsets and the
    // background rotate with it.
    if (placed.turned) {
        QTransform placement;
        placement.translate(placed.at.x(), placed.at.y());
        placement.rotate(placed.degrees);
        painter->setTransform(placement);
    } else {
        origin += placed.at;
    }
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (placed.opaque)
        painter->fillRect(QRectF(origin.x(), origin.y() - font.ascent, placed.width, font.ascent + font.descent),
                          placed.background);
    // painterFont describes the context's own painter only. Any other painter gets its font set
    // each time and leaves that record alone.
    if (painter != &dc->painter || dc->painterFont != resolved) {
        painter->setFont(qtFont);
        if (painter == &dc->painter)
            dc->painterFont = resolved;
    }
    // The pen of a thin line in the text colour: a line of that colour drawn next needs no
    // other pen.
    painter->setPen(ThinQtPen(dc, placed.color));
    DrawTextRun(painter, font, own ? &own->metrics : nullptr, origin, text, placed.justification);
    if (placed.turned)
        painter->setTransform(QTransform());
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int count)
{
    if (!dc || count < 0 || (count > 0 && !text))
        return FALSE;
    // Wrapped before recording, so the trace shows the coordinates actually used.
    x = Logical16(x);
    y = Logical16(y);
    if (Tracing(dc)) [[unlikely]]
        RecordCall(dc, GdiOp::TextOut, {x, y, count}, 0, text, count);
    if (count == 0)
        return TRUE;
    const UINT align = dc->s.textAlign;
    // A copy, taken before the position moves below, so this run still starts at the old position.
    const POINT at = (align & TA_UPDATECP) ? dc->s.position : POINT{x, y};
    const ResolvedFont& font = FontFor(dc);
    const QString string = ToText(text, count);
    const Justification justification = JustificationFor(dc, string);
    const int width = JustifiedWidth(font, string, justification);

    if (align & TA_UPDATECP) {
        const int logicalWidth = LengthToLogicalX(dc, width);
        // TA_CENTER contains the TA_RIGHT bit, so the whole mask is compared; testing TA_RIGHT
        // alone would take centred text for right-aligned. Centred text leaves the position where
        // it was.
        if ((align & TA_CENTER) == TA_LEFT)
            dc->s.position.x += logicalWidth;
        else if ((align & TA_CENTER) == TA_RIGHT)
            dc->s.position.x -= logicalWidth;
    }

    // Checked after the position has moved, so a context with nothing to paint on still advances
    // it.
    if (!dc->recording && !DevicePainter(dc))
        return TRUE;
    const POINT p = ToDevice(dc, at.x, at.y);
    TextPlacement placed;
    placed.at = QPointF(p.x, p.y);
    placed.dx = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        placed.dx = -width / 2;
    else if ((align & TA_CENTER) == TA_RIGHT)
        placed.dx = -width;
    placed.dy = font.ascent;
    if ((align & TA_BASELINE) == TA_BASELINE)
        placed.dy = 0;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        placed.dy = -font.descent;
    const FontData* selected = dc->s.font ? dc->s.font : StockFont(SYSTEM_FONT);
    // Raster fonts do not rotate.
    placed.turned = !selected->rasterStandIn && selected->description.lfEscapement != 0;
    // Escapement counts tenths of a degree counter-clockwise, while Qt turns clockwise for
    // positive angles: 900 becomes -90.
    placed.degrees = -selected->description.lfEscapement / 10.0;
    placed.width = width;
    placed.opaque = dc->s.bkMode == OPAQUE;
    placed.background = ToQColor(dc->s.bkColor);
    placed.color = ToQColor(dc->s.textColor);
    placed.justification = justification;
    if (dc->recording) {
        RecordText(dc, string, placed);
        return TRUE;
    }
    PaintText(dc, DevicePainter(dc), selected->resolved, nullptr, string, placed);
    return TRUE;
}

// Packs the width into the low word and the height into the high word, each cut to 16 bits. Empty
// text has width 0 but keeps the font's height; bad arguments give 0.
DWORD GetTextExtent(HDC dc, const char* text, int count)
{
    if (!dc || count < 0 || (count > 0 && !text))
        return 0;
    const ResolvedFont& font = FontFor(dc);
    const QString string = ToText(text, count);
    const int width = count ? JustifiedWidth(font, string, JustificationFor(dc, string)) : 0;
    const int logicalWidth = LengthToLogicalX(dc, width);
    const int logicalHeight = LengthToLogicalY(dc, font.ascent) + LengthToLogicalY(dc, font.descent);
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(logicalWidth), static_cast<WORD>(logicalHeight)));
}

int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format)
{
    FlushDisplayList(dc);
    if (!dc || !text || !rect)
        return 0;
    if (count < 0)
        count = static_cast<int>(std::strlen(text));
    const DWORD extent = GetTextExtent(dc, text, count);
    const int width = LOWORD(extent);
    const int height = HIWORD(extent);
    // Measuring only: the rectangle is resized from its top left corner, and nothing is drawn or
    // traced.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
        return height;
    }
    if (Tracing(dc)) [[unlikely]]
        RecordCall(dc, GdiOp::DrawText, {rect->left, rect->top, rect->right, rect->bottom, static_cast<int>(format)},
                   0, text, count);
    int x = rect->left;
    // For a rectangle from 10 to 110 and a width of 40, centring gives x = 40 and right alignment
    // x = 70.
    if (format & DT_CENTER)
        x = (rect->left + rect->right - width) / 2;
    else if (format & DT_RIGHT)
        x = rect->right - width;
    int y = rect->top;
    // Vertical centring and bottom alignment take effect only together with DT_SINGLELINE;
    // otherwise the text stays at the top.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = (rect->top + rect->bottom - height) / 2;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM))
        y = rect->bottom - height;
    // One output at the computed corner; the trace shows the DrawText call itself.
    std::vector<GdiCall>* trace = dc->trace;
    const UINT align = dc->s.textAlign;
    dc->trace = nullptr;
    // The corner is already computed, so the caller's alignment must not shift it again. This also
    // clears TA_UPDATECP, which would make TextOut ignore x and y.
    dc->s.textAlign = TA_LEFT | TA_TOP;
    TextOut(dc, x, y, text, count);
    dc->s.textAlign = align;
    dc->trace = trace;
    return height;
}
