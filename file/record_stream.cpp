// Buffered writing and reading of the open drawing file.
#include "file/record_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel.h"

namespace drawing_file {

namespace {

// One file is open at a time, so its buffers are the module's own.
BYTE writeBuffer[RecordWriter::kBufferSize];

}  // namespace

// With an unread tail shorter than one record moved to the front, a whole chunk still fits behind
// it.
BYTE RecordReader::buffer_[RecordReader::kChunkSize + kLargestRecord];

// `size` must not exceed `kBufferSize`. The caller has to fill all the bytes before the next call,
// since a flush writes them as they stand and reuses the space.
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
    // A failure is final: later calls write nothing more, so no record can follow a gap in the
    // file.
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
        // The two ranges can overlap, which memcpy does not allow.
        std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    while (end_ < count && left_ > 0 && !readFailed_) {
        const std::size_t room = sizeof(buffer_) - end_;
        // Bounded by the bytes left, the room in the buffer and one chunk, which keeps the count
        // within 16 bits.
        const auto want = static_cast<UINT>(std::min<long>(left_, std::min(room, kChunkSize)));
        UINT got = want;
        if (memory_) {
            std::memcpy(buffer_ + end_, memory_, want);
            memory_ += want;
        } else {
            got = _lread(file_, buffer_ + end_, want);
        }
        if (got != want)
            readFailed_ = true;
        end_ += std::min<UINT>(got, want);
        left_ -= std::min<UINT>(got, want);
    }
    return end_ >= count;
}

bool RecordReader::Skip(std::size_t count)
{
    while (count > 0) {
        // `Take` needs its bytes contiguous in the buffer, so a long skip goes in steps: 100000
        // bytes as 61440 and 38560.
        const std::size_t step = std::min(count, kChunkSize);
        if (!Take(step))
            return false;
        count -= step;
    }
    return true;
}

OpenFileScope::OpenFileScope(RecordWriter& writer) { open_file::writer = &writer; }
OpenFileScope::OpenFileScope(RecordReader& reader) { open_file::reader = &reader; }

// Clears both pointers instead of restoring earlier ones, so scopes must not be nested.
OpenFileScope::~OpenFileScope()
{
    open_file::writer = nullptr;
    open_file::reader = nullptr;
}

int WriteRecordValues(const RecordValues& values)
{
    RecordWriter* writer = OpenRecordWriter();
    if (!writer)
        return 0;
    // The size depends on the values: a text of 5 characters takes 54 + 6 = 60 bytes.
    BYTE* at = writer->Reserve(EncodedRecordSize(values));
    if (!at)
        return 0;
    EncodeRecord(values, at);
    return 1;
}

bool SkipBytes(std::size_t count)
{
    RecordReader* reader = OpenRecordReader();
    return reader && reader->Skip(count);
}

}  // namespace drawing_file
