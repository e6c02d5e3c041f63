// This program's extended data, written and read back.
#include "dxf/dxf_xdata.h"

#include <cmath>
#include <cstring>

namespace dxf {
namespace {

// Collects extended data group by group and hands it out once the entity or style is known. App
// sets whose data follows, a 1000 string in this program's section sets the key, and the next
// String, Real or Int call stores its value under that key, so calls must arrive in file order.
// Each stored value has a flag, or for the family name a non-empty string, so that Apply,
// ProgramFont and FamilyFont change just what the data supplied.
constexpr int kAcadBoldFlag = 0x2000000;
constexpr int kAcadItalicFlag = 0x1000000;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::int16_t ToInt16(int value)
{
    // Clamps instead of wrapping: 40000 becomes 32767, not a negative number.
    return static_cast<std::int16_t>(value < INT16_MIN ? INT16_MIN : value > INT16_MAX ? INT16_MAX : value);
}

}  // namespace

std::string HexBytes(const void* bytes, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    const auto* at = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        // High digit first, the order String expects when it reads a font back: byte 0x2F becomes
        // "2F".
        hex += kDigits[at[i] >> 4];
        hex += kDigits[at[i] & 15];
    }
    return hex;
}

void ExtendedData::App(const std::string& appId)
{
    app_ = appId == kProgramAppId ? Owner::Program : appId == "ACAD" ? Owner::Acad : Owner::Other;
    // A key holds within one application's section; values in the next need a key of their own.
    key_.clear();
}

void ExtendedData::String(int code, const std::string& value)
{
    // The first non-empty string under ACAD is kept as the family; later ones are ignored.
    if (app_ == Owner::Acad && code == 1000 && family_.empty()) {
        family_ = value;
        return;
    }
    if (app_ != Owner::Program)
        return;
    if (code == 1000) {
        key_ = value;
        return;
    }
    // The length must match exactly, two digits per byte, as the loop below fills the whole
    // structure without further bounds checks.
    if (code == 1004 && key_ == xdata_key::kFont && value.size() == 2 * sizeof(LOGFONT)) {
        auto* bytes = reinterpret_cast<unsigned char*>(&font_);
        for (std::size_t i = 0; i < sizeof(LOGFONT); ++i) {
            const int high = HexDigit(value[2 * i]);
            const int low = HexDigit(value[2 * i + 1]);
            if (high < 0 || low < 0)
                return;
            bytes[i] = static_cast<unsigned char>(high * 16 + low);
        }
        // The bytes come from the file, so the face name is terminated here before anything reads
        // it as a string.
        font_.lfFaceName[sizeof(font_.lfFaceName) - 1] = '\0';
        hasFont_ = true;
    }
}

void ExtendedData::Real(int code, double value)
{
    // Infinities and NaN are dropped before they can reach a shape's geometry.
    if (app_ != Owner::Program || code != 1040 || !std::isfinite(value))
        return;
    if (key_ == xdata_key::kWidth) {
        hasWidth_ = true;
        width_ = value;
    } else if (key_ == xdata_key::kPointSize) {
        hasPointSize_ = true;
        pointSize_ = value;
    } else if (key_ == xdata_key::kOrientation) {
        hasOrientation_ = true;
        orientation_ = value;
    }
}

void ExtendedData::Int(int code, int value)
{
    if (app_ == Owner::Acad && code == 1071) {
        hasFlags_ = true;
        flags_ = value;
        return;
    }
    if (app_ != Owner::Program || code != 1070)
        return;
    if (key_ == xdata_key::kPointType) {
        hasPointType_ = true;
        pointType_ = ToInt16(value);
    } else if (key_ == xdata_key::kJustification) {
        hasJustification_ = true;
        justification_ = ToInt16(value);
    }
}

void ExtendedData::Apply(Shape& shape)
{
    if (hasWidth_) {
        shape.widthExact = true;
        shape.width = width_;
    }
    if (hasPointType_)
        shape.pointType = pointType_;
    if (hasPointSize_) {
        shape.pointSize = pointSize_;
        // The stored size replaces the shape's own, so the file-units mark has to go with it.
        shape.pointSizeInFileUnits = false;
    }
    if (hasOrientation_)
        shape.orientation = orientation_;
    if (hasJustification_)
        shape.justification = justification_;
}

bool ExtendedData::ProgramFont(LOGFONT& font) const
{
    if (hasFont_)
        font = font_;
    return hasFont_;
}

void ExtendedData::FamilyFont(std::string& family, bool& bold, bool& italic) const
{
    if (!family_.empty())
        family = family_;
    // Flags with neither bit set clear both bold and italic, whereas absent flags leave the
    // caller's values alone.
    if (hasFlags_) {
        bold = (flags_ & kAcadBoldFlag) != 0;
        italic = (flags_ & kAcadItalicFlag) != 0;
    }
}

}  // namespace dxf
