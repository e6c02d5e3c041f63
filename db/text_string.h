// The characters of a text element: a movable system block of its own, pinned only while copied.
#pragma once

#include <cstddef>
#include <new>

#include "platform/types.h"

class TextString {
public:
    static constexpr std::size_t kMaxCharacters = 128;
    static constexpr std::size_t kBufferSize = kMaxCharacters + 1;   // with the terminating zero

    // A new holder on the general heap with these characters (none, or more than 128, leave it
    // empty); null when the holder itself cannot be had.
    static TextString* Create(const char* characters);
    // Releases the block and the holder.
    static void Destroy(TextString* text);
    // Destroys every holder: the drawing whose text elements owned them is being discarded.
    static void DestroyAll();

    // 1, or 0 when refused (more than 128 characters, no memory); the old characters go either way.
    int Set(const char* characters);
    // The same for the first `length` characters at `characters`, which hold no zero byte and
    // need no terminating one.
    int Set(const char* characters, std::size_t length);
    // 1 and the characters (cut to bufferSize - 1), or 0 when the holder is empty.
    int Get(char* buffer, std::size_t bufferSize) const;
    // Number of characters, 0 when empty.
    std::size_t Length() const;
    bool IsEmpty() const { return block_ == nullptr; }

    TextString(const TextString&) = delete;
    TextString& operator=(const TextString&) = delete;

    // Holders come from slabs on the general heap with a free list, so that a drawing of many
    // texts makes no heap call per holder (db/text_holder_pool.cpp).
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* holder) noexcept;

private:
    TextString() = default;
    ~TextString();
    void Clear();

    HGLOBAL block_ = nullptr;
    std::size_t length_ = 0;
    // Every live holder, so that discarding a drawing can release them all.
    TextString* previous_ = nullptr;
    TextString* next_ = nullptr;
};
