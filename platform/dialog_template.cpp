// Reader of Windows 3.x binary dialog templates (DialogBoxIndirect); every read is bounds-checked,
// so a damaged block fails the dialog instead of reading past it.
#include "platform/dialog_template.h"

#include <cstring>

namespace {

// Predefined control classes, coded as one byte with the top bit set.
struct PredefinedClass {
    BYTE code;
    const char* name;
};
constexpr PredefinedClass kPredefinedClasses[] = {
    {0x80, "BUTTON"}, {0x81, "EDIT"}, {0x82, "STATIC"},
    {0x83, "LISTBOX"}, {0x84, "SCROLLBAR"}, {0x85, "COMBOBOX"},
};

// A cursor over the block that moves only forward. at_ never passes size_, so size_ - at_ cannot
// wrap around. A failed read may already have consumed bytes, so after a false the reader is no
// longer usable for that template.
class TemplateReader {
public:
    TemplateReader(const std::byte* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    bool Byte(BYTE& out)
    {
        if (at_ + 1 > size_)
            return false;
        out = static_cast<BYTE>(bytes_[at_++]);
        return true;
    }
    bool Word(int& out)
    {
        BYTE low = 0, high = 0;
        if (!Byte(low) || !Byte(high))
            return false;
        // Low byte first, then sign-extended, so coordinates may be negative: FF FF gives 65535,
        // which becomes -1.
        out = static_cast<std::int16_t>(low | (high << 8));
        return true;
    }
    bool DoubleWord(DWORD& out)
    {
        int low = 0, high = 0;
        if (!Word(low) || !Word(high))
            return false;
        // Word sign-extends, so each half is cut back to 16 bits first. Otherwise a low half of
        // 0x8000 would widen to 0xFFFF8000 and set every bit of the high half.
        out = static_cast<DWORD>(static_cast<WORD>(low)) | (static_cast<DWORD>(static_cast<WORD>(high)) << 16);
        return true;
    }
    // A zero-terminated string that must end inside the block.
    bool String(std::string& out)
    {
        // The search covers only the bytes left; at the end of the block that is none, and the
        // read fails.
        const void* end = std::memchr(bytes_ + at_, 0, size_ - at_);
        if (end == nullptr)
            return false;
        const std::size_t length = static_cast<const std::byte*>(end) - (bytes_ + at_);
        out.assign(reinterpret_cast<const char*>(bytes_ + at_), length);
        at_ += length + 1;
        return true;
    }
    // A name or, after 0xFF, a resource number (kept as "#number").
    bool NameOrOrdinal(std::string& out)
    {
        if (at_ < size_ && static_cast<BYTE>(bytes_[at_]) == 0xFF) {
            ++at_;
            int ordinal = 0;
            if (!Word(ordinal))
                return false;
            // Ordinals are unsigned, hence the cast: FF 05 00 gives "#5", and FF FF FF gives
            // "#65535" rather than "#-1".
            out = "#" + std::to_string(static_cast<WORD>(ordinal));
            return true;
        }
        return String(out);
    }
    bool ClassName(std::string& out)
    {
        // A top bit marks a code, not text, so a code outside the table, such as 0x86, fails the
        // read.
        if (at_ < size_ && (static_cast<BYTE>(bytes_[at_]) & 0x80)) {
            const BYTE code = static_cast<BYTE>(bytes_[at_++]);
            for (const PredefinedClass& row : kPredefinedClasses)
                if (row.code == code) {
                    out = row.name;
                    return true;
                }
            return false;
        }
        return String(out);
    }
    bool Skip(std::size_t count)
    {
        // Compared with what is left, because at_ + count could overflow.
        if (count > size_ - at_)
            return false;
        at_ += count;
        return true;
    }

private:
    const std::byte* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The && chain reads the fields in their stored order and stops at the first failure. Each item
// ends with a length byte and that many extra bytes, which are stepped over so that the next item
// starts in the right place.
bool ReadItem(TemplateReader& reader, DialogTemplateItem& item)
{
    BYTE extra = 0;
    return reader.Word(item.x) && reader.Word(item.y) && reader.Word(item.cx) && reader.Word(item.cy)
        && reader.Word(item.id) && reader.DoubleWord(item.style) && reader.ClassName(item.className)
        && reader.NameOrOrdinal(item.text) && reader.Byte(extra) && reader.Skip(extra);
}

}  // namespace

std::optional<DialogTemplate> ReadDialogTemplate(const std::byte* bytes, std::size_t size)
{
    if (bytes == nullptr)
        return std::nullopt;
    TemplateReader reader(bytes, size);
    DialogTemplate dialog;
    BYTE count = 0;
    if (!reader.DoubleWord(dialog.style) || !reader.Byte(count) || !reader.Word(dialog.x)
        || !reader.Word(dialog.y) || !reader.Word(dialog.cx) || !reader.Word(dialog.cy)
        || !reader.NameOrOrdinal(dialog.menu) || !reader.NameOrOrdinal(dialog.className)
        || !reader.String(dialog.caption))
        return std::nullopt;
    // The font fields are present only with this style bit; reading them without it would swallow
    // the start of the first item.
    if (dialog.style & DS_SETFONT) {
        if (!reader.Word(dialog.pointSize) || !reader.String(dialog.fontFace))
            return std::nullopt;
    }
    // Zero items is valid. One bad item discards the whole template, while bytes after the last
    // item are ignored.
    dialog.items.resize(count);
    for (DialogTemplateItem& item : dialog.items)
        if (!ReadItem(reader, item))
            return std::nullopt;
    return dialog;
}
