// The one drawing file that the reader or the writer holds open, buffered in memory: records
// are encoded into a 60 KiB buffer flushed with _lwrite, and decoded from large chunks read
// with _lread, with every length checked against what is there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "file/record_values.h"
#include "platform/types.h"

namespace drawing_file {

// Room for the largest record (a text with 129 bytes), so that a record is always contiguous.
inline constexpr std::size_t kLargestRecord = 54 + kMaxTextBytes;

class RecordWriter {
public:
    // One _lwrite per flush: the count of a transfer is 16-bit.
    static constexpr std::size_t kBufferSize = 0xF000;

    explicit RecordWriter(HFILE file) : file_(file) {}

    // `size` bytes to fill at the end of the buffer, or null once a write has failed.
    BYTE* Reserve(std::size_t size);
    // Writes what is buffered; false when the system took fewer bytes (now or before).
    bool Flush();
    bool Failed() const { return failed_; }

private:
    HFILE file_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

class RecordReader {
public:
    static constexpr std::size_t kChunkSize = 0xF000;

    // `size` is the file's length, learnt before reading; the reader stops there.
    RecordReader(HFILE file, long size) : file_(file), left_(size) {}
    // Reads the `size` bytes at `memory` instead of a file (a clipboard block), never past them.
    RecordReader(const BYTE* memory, long size) : file_(HFILE_ERROR), memory_(memory), left_(size) {}

    // The next `count` bytes, contiguous, or null when the file ends (or a read fails) first.
    // Inline: the reader asks for every type code and every record.
    const BYTE* Take(std::size_t count)
    {
        if (end_ - begin_ < count && !Fill(count))
            return nullptr;
        const BYTE* at = buffer_ + begin_;
        begin_ += count;
        return at;
    }
    // Passes over `count` bytes; false when the file ends first.
    bool Skip(std::size_t count);
    // True when every byte of the file was read and none is left in the buffer.
    bool AtEnd() const { return left_ == 0 && begin_ == end_; }
    // True when a read brought fewer bytes than the file still holds.
    bool ReadFailed() const { return readFailed_; }

private:
    bool Fill(std::size_t count);

    static BYTE buffer_[];      // one file is open at a time
    HFILE file_;
    const BYTE* memory_ = nullptr;   // the rest of the memory read instead of a file
    long left_;                 // bytes of the file not yet read
    std::size_t begin_ = 0;     // next byte of the buffer
    std::size_t end_ = 0;       // end of the bytes in the buffer
    bool readFailed_ = false;
};

// The writer or reader of the file open now, or null; the records' WriteRecord and ReadRecord
// act on it. Set for the span of one SaveFigureTable or LoadFigureTable.
namespace open_file {
inline RecordWriter* writer = nullptr;
inline RecordReader* reader = nullptr;
}  // namespace open_file

inline RecordWriter* OpenRecordWriter() { return open_file::writer; }
inline RecordReader* OpenRecordReader() { return open_file::reader; }

class OpenFileScope {
public:
    explicit OpenFileScope(RecordWriter& writer);
    explicit OpenFileScope(RecordReader& reader);
    ~OpenFileScope();
    OpenFileScope(const OpenFileScope&) = delete;
    OpenFileScope& operator=(const OpenFileScope&) = delete;
};

// What the record slots call. Encodes the values into the open file: 1, or 0 when a write
// failed or no file is open.
int WriteRecordValues(const RecordValues& values);
// The next `count` bytes of the open file, valid until the next read; null when it ends first
// or no file is open.
inline const BYTE* ReadBytes(std::size_t count)
{
    RecordReader* reader = OpenRecordReader();
    return reader ? reader->Take(count) : nullptr;
}
// Passes over `count` bytes of the open file; false when it ends first.
bool SkipBytes(std::size_t count);

}  // namespace drawing_file
