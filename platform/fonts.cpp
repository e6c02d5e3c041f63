// Fonts: LOGFONT descriptions resolved to Qt fonts in the installed faces, the stock fonts as
// raster stand-ins of fixed pixel size, and the metrics the text calls report.
#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "platform/gdi_devices.h"
#include "platform/gdi_state.h"

namespace {

// The height of a font whose LOGFONT asks for none, in device pixels at 96 dots per inch.
constexpr int kDefaultCellHeight = 16;
// Qt's font metrics overflow a little above 18000 pixels; taller fonts are made this tall.
constexpr int kMaxFontPixels = 16000;

struct StockFontRow {
    int index;
    const char* face;
    int cellHeight;
    int weight;
    BYTE pitchAndFamily;
};
constexpr StockFontRow kStockFonts[] = {
    {SYSTEM_FONT,         "System",   16, FW_BOLD,   VARIABLE_PITCH | FF_SWISS},
    {DEVICE_DEFAULT_FONT, "System",   16, FW_BOLD,   VARIABLE_PITCH | FF_SWISS},
    {SYSTEM_FIXED_FONT,   "Fixedsys", 16, FW_NORMAL, FIXED_PITCH | FF_MODERN},
    {OEM_FIXED_FONT,      "Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN},
    {ANSI_FIXED_FONT,     "Courier",  13, FW_NORMAL, FIXED_PITCH | FF_MODERN},
    {ANSI_VAR_FONT,       "Helv",     13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS},
};

// The name may fill the whole field without a terminator, so the length is bounded by the field.
std::string FaceOf(const LOGFONT& font)
{
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
}

// The faces the program installs (fonts-liberation2) have the metrics of the well-known faces
// and stand in for them by name. fontconfig's own choice for a generic family or a missing face
// depends on the machine (a damaged font cache makes "serif" a fixed-pitch face), so no font is
// left to it.
constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";
constexpr const char* kMono = "Liberation Mono";

// Maps a requested face to the installed one that replaces it. InstalledFace compares whole names
// without regard to case, and does so before it asks whether the machine has the face.
struct FaceRow {
    const char* face;
    const char* standIn;
};
constexpr FaceRow kFaces[] = {
    {"Arial",           kSans},  {"Arial Narrow",   kSans},  {"Helvetica",      kSans},
    {"Helv",            kSans},  {"MS Sans Serif",  kSans},  {"System",         kSans},
    {"Swiss",           kSans},  {"Sans Serif",     kSans},
    {"Times New Roman", kSerif}, {"Times",          kSerif}, {"Tms Rmn",        kSerif},
    {"MS Serif",        kSerif}, {"Roman",          kSerif}, {"Serif",          kSerif},
    {"Courier New",     kMono},  {"Courier",        kMono},  {"Fixedsys",       kMono},
    {"Terminal",        kMono},  {"Modern",         kMono},  {"Lucida Console", kMono},
    {"Monospace",       kMono},
};

// The stand-in for a font's family bits: fixed pitch or modern, roman, else swiss.
const char* FamilyStandIn(BYTE pitchAndFamily)
{
    // The low two bits hold the pitch and the high four the family. Fixed pitch is tested first
    // and wins: FIXED_PITCH with FF_ROMAN gives the monospaced face, not the serif one.
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
        return kMono;
    if ((pitchAndFamily & 0xF0) == FF_ROMAN)
        return kSerif;
    return kSans;
}

}   // namespace

// Tries the table first, then the machine's own faces, then the family bits. QFontInfo tells which
// family was really matched, so a different name there means the face is not installed. An empty
// name goes straight to the family bits.
QString InstalledFace(const std::string& face, BYTE pitchAndFamily)
{
    const QString name = QString::fromLatin1(face.c_str());
    for (const FaceRow& row : kFaces)
        if (name.compare(QLatin1String(row.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(row.standIn);
    // Another face is used where the machine has it, and only then.
    if (!name.isEmpty() && QFontInfo(QFont(name)).family().compare(name, Qt::CaseInsensitive) == 0)
        return name;
    return QString::fromLatin1(FamilyStandIn(pitchAndFamily));
}

namespace {

// The largest pixel size whose ascent + descent fits in `cell` pixels.
int PixelSizeForCell(QFont font, int cell)
{
    // Measuring at a large size gives the ratio of cell to pixel size with little rounding error.
    // If ascent plus descent is 1150 at 1000 pixels, a cell of 16 gives 13, and one more makes the
    // first try 14.
    constexpr int kProbe = 1000;
    font.setPixelSize(kProbe);
    const QFontMetrics probe(font);
    const int probeCell = std::max(1, probe.ascent() + probe.descent());
    int size = std::max(1, cell * kProbe / probeCell + 1);
    // The estimate is deliberately high, and the loop steps down until the real metrics fit. It
    // stops at size 1 even if that does not fit, because a pixel size must be positive.
    for (; size > 1; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if (metrics.ascent() + metrics.descent() <= cell)
            break;
    }
    return size;
}

// Turns a description into a Qt font in device pixels together with its metrics; the scales are
// device pixels per unit of the description. It asks the font system several times, so callers go
// through CachedResolve. Escapement and orientation are not looked at here, which is what allows
// the cache to ignore them.
std::shared_ptr<const ResolvedFont> Resolve(const LOGFONT& description, bool standIn, double scaleX,
                                            double scaleY)
{
    QFont font;
    // A raster stand-in is drawn in the face of its family, whatever its name.
    font.setFamily(InstalledFace(standIn ? std::string() : FaceOf(description), description.lfPitchAndFamily));
    // A weight of 0 means no preference and becomes normal; the clamp keeps other values in the
    // range Qt accepts, 1 to 1000.
    font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(description.lfWeight ? description.lfWeight : FW_NORMAL, 1, 1000)));
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    font.setStyleStrategy(QFont::NoAntialias);

    const int height = description.lfHeight;
    const int devicePixels =
        std::clamp(static_cast<int>(std::lround(std::abs(height) * scaleY)), 1, kMaxFontPixels);
    // The sign selects the meaning. At scale 1, a height of -16 sets the pixel size to 16, while
    // +16 looks for a smaller font whose ascent plus descent fits in 16 pixels. Zero takes the
    // default cell height.
    if (height < 0)
        font.setPixelSize(devicePixels);
    else
        font.setPixelSize(PixelSizeForCell(font, height == 0 ? static_cast<int>(std::lround(kDefaultCellHeight * scaleY))
                                                             : devicePixels));
    // Must follow the choice of the pixel size, since the natural average width is measured at
    // that size. The stretch is a percentage: with an average of 8 pixels and 12 wanted it is 150.
    if (description.lfWidth != 0) {
        const int average = std::max(1, QFontMetrics(font).averageCharWidth());
        const double wanted = std::abs(description.lfWidth) * scaleX;
        font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * wanted / average)), 1, 4000));
    }

    auto resolved = std::make_shared<ResolvedFont>();
    resolved->font = font;
    resolved->metrics = QFontMetrics(font);
    const QFontMetrics& m = resolved->metrics;
    resolved->ascent = m.ascent();
    resolved->descent = m.descent();
    // The part of the cell that exceeds the pixel size; it is kept from going negative for faces
    // whose ascent and descent add up to less.
    resolved->internalLeading = std::max(0, m.ascent() + m.descent() - font.pixelSize());
    resolved->externalLeading = std::max(0, m.leading());
    resolved->fixedPitch = QFontInfo(font).fixedPitch();
    resolved->scalable = !standIn;
    if (standIn) {
        // A raster font's widths are whole pixels, those of its character set.
        resolved->wholePixelAdvances = true;
        int widest = 0;
        for (int c = 0; c < 256; ++c) {
            // Control characters take no room. The other codes are measured as Latin-1, matching
            // the one-byte index TextWidthPixels uses.
            resolved->advances[c] = c < 32 ? 0 : m.horizontalAdvance(QChar(c));
            widest = std::max(widest, resolved->advances[c]);
        }
        // In a fixed-pitch font the printable codes all take the width of '0', so columns line up
        // even if a glyph measured differently.
        if (resolved->fixedPitch) {
            std::fill(std::begin(resolved->advances) + 32, std::end(resolved->advances), resolved->advances['0']);
            widest = resolved->advances['0'];
        }
        resolved->maxWidth = widest;
        resolved->averageWidth = resolved->fixedPitch ? widest : m.averageCharWidth();
    } else {
        resolved->averageWidth = m.averageCharWidth();
        resolved->maxWidth = m.maxWidth();
    }
    return resolved;
}

// Fonts are made for every text drawn; resolving one through fontconfig is the expensive part.
std::shared_ptr<const ResolvedFont> CachedResolve(const LOGFONT& description, bool standIn, double scaleX,
                                                  double scaleY)
{
    static std::map<std::string, std::shared_ptr<const ResolvedFont>> cache;
    constexpr std::size_t kCacheLimit = 512;
    LOGFONT key = description;
    key.lfEscapement = 0;   // rotation is applied when drawing
    key.lfOrientation = 0;
    std::array<char, sizeof key + 2 * sizeof(double) + 1> bytes;
    std::memcpy(bytes.data(), &key, sizeof key);
    std::memcpy(bytes.data() + sizeof key, &scaleX, sizeof scaleX);
    std::memcpy(bytes.data() + sizeof key + sizeof scaleX, &scaleY, sizeof scaleY);
    bytes.back() = standIn ? 1 : 0;
    // Texts one after the other mostly share their font: the last one is looked at first.
    static std::array<char, bytes.size()> lastBytes{};
    static std::shared_ptr<const ResolvedFont> last;
    if (last && bytes == lastBytes)
        return last;
    std::string name(bytes.data(), bytes.size());
    auto found = cache.find(name);
    if (found == cache.end()) {
        // Dropping everything at the limit does not pull fonts from under their users: the entries
        // are shared pointers, and each FontData holds its own.
        if (cache.size() >= kCacheLimit)
            cache.clear();
        found = cache.emplace(std::move(name), Resolve(description, standIn, scaleX, scaleY)).first;
    }
    lastBytes = bytes;
    last = found->second;
    return last;
}

// The height is positive and therefore a cell height. The raster flag makes FontFor scale the font
// by the device's resolution instead of the logical units.
FontData* MakeStockFont(const StockFontRow& row)
{
    auto* font = new FontData;
    font->description.lfHeight = static_cast<std::int16_t>(row.cellHeight);
    font->description.lfWeight = static_cast<std::int16_t>(row.weight);
    font->description.lfPitchAndFamily = row.pitchAndFamily;
    std::strncpy(font->description.lfFaceName, row.face, sizeof font->description.lfFaceName - 1);
    font->rasterStandIn = true;
    font->life.stock = true;
    return font;
}

}   // namespace

FontData::FontData() = default;
FontData::~FontData() = default;

// The fonts are built together on the first call and kept until the program ends, so repeated
// calls give the same object. A new row in kStockFonts needs a matching entry in this array,
// because the loop uses the row number for both. An index not in the table gives null.
FontData* StockFont(int index)
{
    static FontData* const fonts[] = {MakeStockFont(kStockFonts[0]), MakeStockFont(kStockFonts[1]),
                                      MakeStockFont(kStockFonts[2]), MakeStockFont(kStockFonts[3]),
                                      MakeStockFont(kStockFonts[4]), MakeStockFont(kStockFonts[5])};
    for (std::size_t i = 0; i < std::size(kStockFonts); ++i)
        if (kStockFonts[i].index == index)
            return fonts[i];
    return nullptr;
}

// Answers the font selected in the device context, or the system font when there is none, resolved
// for that device. The result is stored in the font itself, so a later call with another scale
// replaces it; code that must hold on to a resolved font uses SharedFontFor.
const ResolvedFont& FontFor(const DeviceContext* dc)
{
    const FontData* font = dc->s.font ? dc->s.font : StockFont(SYSTEM_FONT);
    // Raster stand-ins keep their size in device pixels (scaled to the device's resolution);
    // other fonts are sized in logical units.
    const double scaleX = font->rasterStandIn ? dc->dpiX / 96.0 : DeviceScaleX(dc);
    const double scaleY = font->rasterStandIn ? dc->dpiY / 96.0 : DeviceScaleY(dc);
    // One font can be drawn on devices of different resolution or mapping, so the stored result
    // counts only for the scales it was made with.
    if (!font->resolved || font->resolvedScaleX != scaleX || font->resolvedScaleY != scaleY) {
        font->resolved = CachedResolve(font->description, font->rasterStandIn, scaleX, scaleY);
        font->resolvedScaleX = scaleX;
        font->resolvedScaleY = scaleY;
    }
    return *font->resolved;
}

std::shared_ptr<const ResolvedFont> SharedFontFor(const DeviceContext* dc)
{
    // Called for its effect: it brings the font's resolved pointer up to date before that is
    // copied. The copy keeps the metrics alive even after the font is resolved again.
    FontFor(dc);
    return (dc->s.font ? dc->s.font : StockFont(SYSTEM_FONT))->resolved;
}

int TextWidthPixels(const ResolvedFont& font, const QString& text)
{
    if (!font.wholePixelAdvances) {
        const auto cached = font.widths.constFind(text);
        if (cached != font.widths.constEnd())
            return *cached;
        const int width = font.metrics.horizontalAdvance(text);
        KeepTextWidth(font, text, width);
        return width;
    }
    int width = 0;
    for (QChar c : text)
        width += font.advances[c.unicode() & 0xFF];
    return width;
}

void KeepTextWidth(const ResolvedFont& font, const QString& text, int width)
{
    // The cache is emptied when full, which bounds its memory without tracking which texts are
    // still in use.
    if (font.widths.size() >= ResolvedFont::kMaxCachedWidths)
        font.widths.clear();
    font.widths.insert(text, width);
}

// Gives the calling thread its own QFont and metrics for a resolved font, made once and then
// reused. The shared pointer as key keeps the original alive, so its address cannot come to mean
// another font. Reaching the limit clears the map and ends references returned earlier, so use a
// result before asking for the next font.
const ThreadFont& FontOfThisThread(const std::shared_ptr<const ResolvedFont>& font)
{
    constexpr std::size_t kKept = 512;
    thread_local std::map<std::shared_ptr<const ResolvedFont>, ThreadFont> fonts;
    auto found = fonts.find(font);
    if (found == fonts.end()) {
        if (fonts.size() >= kKept)
            fonts.clear();
        QFont copy;
        // Going through the text form builds a separate font; a plain copy of a QFont would share
        // its data with the original. The strategy and hinting are set explicitly so that both
        // draw alike.
        copy.fromString(font->font.toString());
        copy.setStyleStrategy(font->font.styleStrategy());
        copy.setHintingPreference(font->font.hintingPreference());
        found = fonts.emplace(font, ThreadFont{copy, QFontMetrics(copy)}).first;
    }
    return found->second;
}

QFont FontForLogFont(const LOGFONT& font)
{
    return CachedResolve(font, false, 1.0, 1.0)->font;
}

// Only copies the description. The Qt font is made when a device context first needs it, because
// the scale is not known before then.
HFONT CreateFontIndirect(const LOGFONT* description)
{
    if (!description)
        return nullptr;
    auto* font = new FontData;
    font->description = *description;
    return font;
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                 BYTE quality, BYTE pitchAndFamily, const char* face)
{
    LOGFONT description;
    description.lfHeight = static_cast<std::int16_t>(height);
    description.lfWidth = static_cast<std::int16_t>(width);
    description.lfEscapement = static_cast<std::int16_t>(escapement);
    description.lfOrientation = static_cast<std::int16_t>(orientation);
    description.lfWeight = static_cast<std::int16_t>(weight);
    description.lfItalic = italic;
    description.lfUnderline = underline;
    description.lfStrikeOut = strikeOut;
    description.lfCharSet = charSet;
    description.lfOutPrecision = outPrecision;
    description.lfClipPrecision = clipPrecision;
    description.lfQuality = quality;
    description.lfPitchAndFamily = pitchAndFamily;
    if (face)
        std::strncpy(description.lfFaceName, face, sizeof description.lfFaceName - 1);
    return CreateFontIndirect(&description);
}

// Reports the resolved font's measurements converted from device pixels to the context's logical
// units, while weight and effects come from the description. The structure is filled locally and
// copied at the end.
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics)
{
    if (!dc || !metrics)
        return FALSE;
    const ResolvedFont& f = FontFor(dc);
    const FontData* font = dc->s.font ? dc->s.font : StockFont(SYSTEM_FONT);
    const LOGFONT& d = font->description;
    TEXTMETRIC tm;
    tm.tmAscent = LengthToLogicalY(dc, f.ascent);
    tm.tmDescent = LengthToLogicalY(dc, f.descent);
    // Adding the converted parts, instead of converting their sum, keeps the height equal to
    // ascent plus descent whatever the rounding.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = LengthToLogicalY(dc, f.internalLeading);
    tm.tmExternalLeading = LengthToLogicalY(dc, f.externalLeading);
    tm.tmAveCharWidth = LengthToLogicalX(dc, f.averageWidth);
    tm.tmMaxCharWidth = LengthToLogicalX(dc, f.maxWidth);
    tm.tmWeight = d.lfWeight ? d.lfWeight : FW_NORMAL;
    tm.tmItalic = d.lfItalic ? 1 : 0;
    tm.tmUnderlined = d.lfUnderline ? 1 : 0;
    tm.tmStruckOut = d.lfStrikeOut ? 1 : 0;
    tm.tmFirstChar = 32;
    tm.tmLastChar = 255;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    BYTE family = d.lfPitchAndFamily & 0xF0;
    // A description that names no family gets one from the pitch of the font really used.
    if (family == FF_DONTCARE)
        family = f.fixedPitch ? FF_MODERN : FF_SWISS;
    // Despite its name, TMPF_FIXED_PITCH is set for variable-pitch fonts, so the fixed ones leave
    // it out.
    tm.tmPitchAndFamily = static_cast<BYTE>(family | (f.fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                                            (f.scalable ? TMPF_VECTOR | TMPF_TRUETYPE : 0));
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = dc->dpiX;
    tm.tmDigitizedAspectY = dc->dpiY;
    *metrics = tm;
    return TRUE;
}

// Reports the face the program asked for, not its replacement: "Arial" stays "Arial" although it
// is drawn in Liberation Sans. Only an unnamed font gives the resolved family. The count leaves
// out the terminator: with a size of 4, "Arial" is cut to "Ari" and the answer is 3.
int GetTextFace(HDC dc, int size, char* face)
{
    if (!dc || !face || size <= 0)
        return 0;
    const FontData* font = dc->s.font ? dc->s.font : StockFont(SYSTEM_FONT);
    std::string name = FaceOf(font->description);
    if (name.empty())
        name = QFontInfo(FontFor(dc).font).family().toStdString();
    const int copied = std::min<int>(size - 1, static_cast<int>(name.size()));
    std::memcpy(face, name.data(), static_cast<std::size_t>(copied));
    face[copied] = '\0';
    return copied;
}
