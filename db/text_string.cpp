// Text strings in system blocks, and the list of live holders that a discarded drawing releases.
#include "db/text_string.h"

#include <cstring>
#include <new>

#include "platform/kernel.h"

namespace {
// Each live holder is a node of a doubly linked list headed by firstString and owns at most one
// movable block. Create links a new holder in at the front and Destroy unlinks it, so DestroyAll
// just destroys the head until none is left. Set empties the holder first and adopts a new block
// only once the copy is complete.
TextString* firstString = nullptr;
}

TextString* TextString::Create(const char* characters)
{
    auto* text = new (std::nothrow) TextString;
    if (!text)
        return nullptr;
    text->next_ = firstString;
    if (firstString)
        firstString->previous_ = text;
    firstString = text;
    if (characters && *characters)
        text->Set(characters);
    return text;
}

void TextString::Destroy(TextString* text)
{
    if (!text)
        return;
    // A holder without a predecessor is the head, so the head moves on; otherwise DestroyAll would
    // start from a deleted holder.
    if (text->previous_)
        text->previous_->next_ = text->next_;
    else
        firstString = text->next_;
    if (text->next_)
        text->next_->previous_ = text->previous_;
    delete text;
}

void TextString::DestroyAll()
{
    while (firstString)
        Destroy(firstString);
}

TextString::~TextString()
{
    Clear();
}

void TextString::Clear()
{
    if (block_)
        GlobalFree(block_);
    block_ = nullptr;
    length_ = 0;
}

int TextString::Set(const char* characters)
{
    if (!characters) {
        Clear();
        return 0;
    }
    // Look no further than one character past the limit.
    return Set(characters, strnlen(characters, kMaxCharacters + 1));
}

int TextString::Set(const char* characters, std::size_t length)
{
    Clear();
    if (length > kMaxCharacters)
        return 0;
    if (length == 0)
        return 1;   // no characters: the holder stays empty
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(length + 1));
    if (!block)
        return 0;
    auto* target = static_cast<char*>(GlobalLock(block));
    if (!target) {
        // block_ does not know this block yet, so Clear could not free it later.
        GlobalFree(block);
        return 0;
    }
    std::memcpy(target, characters, length);
    target[length] = '\0';
    GlobalUnlock(block);
    block_ = block;
    length_ = length;
    return 1;
}

int TextString::Get(char* buffer, std::size_t bufferSize) const
{
    if (!block_ || !buffer || bufferSize == 0)
        return 0;
    const auto* source = static_cast<const char*>(GlobalLock(block_));
    if (!source)
        return 0;
    // With 5 characters stored, a buffer of 4 gets 3 and the zero, a buffer of 6 gets all 5.
    std::size_t count = length_ < bufferSize ? length_ : bufferSize - 1;
    std::memcpy(buffer, source, count);
    buffer[count] = '\0';
    GlobalUnlock(block_);
    return 1;
}

std::size_t TextString::Length() const
{
    return length_;
}
