// A tagged value that remembers a field's previous value of any of the database's scalar types.
#pragma once

#include <cstdint>

// Keeps one scalar as raw bytes beside a tag naming its type; the setters write both, and the
// numeric getters convert by the tag when another numeric type is asked for.
enum class CellTag : std::int16_t {
    Empty = 0,
    Char = 1,
    Float = 2,
    Double = 3,
    Pointer = 4,
    Short = 5,
    Long = 6,
};

class ValueCell {
public:
    ValueCell() = default;

    void SetChar(char value);
    void SetFloat(float value);
    void SetDouble(double value);
    void SetPointer(void* value);
    void SetShort(std::int16_t value);
    void SetLong(std::int32_t value);

    CellTag Tag() const { return tag_; }

    double GetDouble() const;
    float GetFloat() const;
    std::int16_t GetShort() const;
    std::int32_t GetLong() const;
    char GetChar() const;
    void* GetPointer() const;

private:
    template <typename T>
    void Store(CellTag tag, T value);
    template <typename T>
    T Leading() const;

    CellTag tag_ = CellTag::Empty;
    // Wide enough for a double; Store refuses larger types at compile time.
    unsigned char payload_[8] = {};
};
