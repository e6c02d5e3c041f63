// Buffered writing and reading of the open drawing file.
#include "file/record_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel.h"

namespace drawing_file {

namespace {

// One file is open at a time, so its buffers are the module's own.
BYTE writeBuffer[RecordWriter::kBufferSize];
BYTE readBuffer[RecordReader::kChunkSize + kLargestRecord];

RecordWriter* openWriter = nullptr;
RecordReader* openReader = nullptr;

}  // namespace

BYTE* RecordWriter::Reserve(std::size_t size)
{
    if (used_ + size > kBufferSize && !Flush())
        return nullptr;
    if (failed_)
        return nullptr;
    BYTE* at = writeBuffer + used_;
    used_ += size;
    return at;
}

bool RecordWriter::Flush()
{
    if (failed_)
        return false;
    if (used_ > 0) {
        const UINT count = static_cast<UINT>(used_);
        if (_lwrite(file_, writeBuffer, count) != count)
            failed_ = true;
        used_ = 0;
    }
    return !failed_;
}

bool RecordReader::Fill(std::size_t count)
{
    // Keep the unread tail at the front, then top up from the file in whole chunks.
    if (begin_ > 0) {
        std::memmove(readBuffer, readBuffer + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    while (end_ < count && left_ > 0 && !readFailed_) {
        const std::size_t room = sizeof(readBuffer) - end_;
        const auto want = static_cast<UINT>(std::min<long>(left_, std::min(room, kChunkSize)));
        const UINT got = _lread(file_, readBuffer + end_, want);
        if (got != want)
            readFailed_ = true;
        end_ += std::min<UINT>(got, want);
        left_ -= std::min<UINT>(got, want);
    }
    return end_ >= count;
}

const BYTE* RecordReader::Take(std::size_t count)
{
    if (end_ - begin_ < count && !Fill(count))
        return nullptr;
    const BYTE* at = readBuffer + begin_;
    begin_ += count;
    return at;
}

bool RecordReader::Skip(std::size_t count)
{
    while (count > 0) {
        const std::size_t step = std::min(count, kChunkSize);
        if (!Take(step))
            return false;
        count -= step;
    }
    return true;
}

RecordWriter* OpenRecordWriter() { return openWriter; }
RecordReader* OpenRecordReader() { return openReader; }

OpenFileScope::OpenFileScope(RecordWriter& writer) { openWriter = &writer; }
OpenFileScope::OpenFileScope(RecordReader& reader) { openReader = &reader; }

OpenFileScope::~OpenFileScope()
{
    openWriter = nullptr;
    openReader = nullptr;
}

int WriteRecordValues(const RecordValues& values)
{
    RecordWriter* writer = OpenRecordWriter();
    if (!writer)
        return 0;
    BYTE* at = writer->Reserve(EncodedRecordSize(values));
    if (!at)
        return 0;
    EncodeRecord(values, at);
    return 1;
}

int ReadRecordValues(const RecordKind& kind, RecordValues& values)
{
    RecordReader* reader = OpenRecordReader();
    if (!reader)
        return 0;
    const BYTE* fixed = reader->Take(kind.size - 2);
    if (!fixed)
        return 0;
    DecodeRecordFields(kind, fixed, values);
    const std::size_t text = TextFieldIndex(kind);
    if (text == kNoTextField)
        return 1;
    // n bytes follow; only the first 129 can hold a text the element keeps.
    const std::int32_t n = values.fields[text].integer;
    if (n <= 0)
        return 1;
    const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(n), kMaxTextBytes);
    const BYTE* characters = reader->Take(kept);
    if (!characters)
        return 0;
    SetTextCharacters(values, characters, kept);
    return reader->Skip(static_cast<std::size_t>(n) - kept) ? 1 : 0;
}

}  // namespace drawing_file
