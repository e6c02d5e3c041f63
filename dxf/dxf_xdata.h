// Extended data: what this program adds to its entities and styles under its own application
// name, so that a drawing read back keeps what DXF has no field for (exact widths, point
// markers, character angles, whole fonts), and the font family other programs give a style.
#pragma once

#include <cstdint>
#include <string>

#include "dxf/dxf_content.h"
#include "platform/types.h"

namespace dxf {

inline constexpr char kProgramAppId[] = "QUILLMAP";

// Keys of this program's data: a 1000 string naming the value that follows.
namespace xdata_key {
inline constexpr char kWidth[] = "WIDTH";                  // 1040
inline constexpr char kPointType[] = "POINTTYPE";          // 1070
inline constexpr char kPointSize[] = "POINTSIZE";          // 1040
inline constexpr char kOrientation[] = "ORIENTATION";      // 1040, radians
inline constexpr char kJustification[] = "JUSTIFICATION";  // 1070
inline constexpr char kFont[] = "LOGFONT";                 // 1004, the 50 bytes
}  // namespace xdata_key

std::string HexBytes(const void* bytes, std::size_t size);

// The extended data of the entity or table entry being read.
class ExtendedData {
public:
    void App(const std::string& appId);
    void String(int code, const std::string& value);
    void Real(int code, double value);
    void Int(int code, int value);
    void Clear() { *this = ExtendedData(); }

    // This program's values onto a shape.
    void Apply(Shape& shape);
    bool HadOrientation() const { return hasOrientation_; }
    bool HadPointType() const { return hasPointType_; }
    bool HadPointSize() const { return hasPointSize_; }
    bool HadJustification() const { return hasJustification_; }
    // A whole font written by this program; false when there is none.
    bool ProgramFont(LOGFONT& font) const;
    // The family name and the bold and italic flags other programs add to a style.
    void FamilyFont(std::string& family, bool& bold, bool& italic) const;

private:
    enum class Owner { None, Program, Acad, Other };
    Owner app_ = Owner::None;
    std::string key_;
    bool hasWidth_ = false;
    double width_ = 0;
    bool hasPointType_ = false;
    std::int16_t pointType_ = 0;
    bool hasPointSize_ = false;
    double pointSize_ = 0;
    bool hasOrientation_ = false;
    double orientation_ = 0;
    bool hasJustification_ = false;
    std::int16_t justification_ = 0;
    bool hasFont_ = false;
    LOGFONT font_{};
    std::string family_;
    bool hasFlags_ = false;
    int flags_ = 0;
};

}  // namespace dxf
