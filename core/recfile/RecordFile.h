#pragma once
// Read-only access to a .rec file by byte position.
//
// The file is opened read-only and read with pread into a reused window buffer; it is never
// memory-mapped, because EpiData may truncate or rewrite the file while it is open here.
// A read past the current end is an ordinary short read: lines and records come back short
// and nothing fails. Only a failing system call is an error. Every line and record read is
// given the most bytes it may scan, so that a stretch without line ends (a tail of NUL bytes
// left by a crash) is never followed past the record it lies in. Only regular files are
// opened: a pipe or a device could block the open or never end. Move-only; closes on
// destruction.

#include "core/Result.h"

#include <limits>
#include <string>
#include <string_view>

namespace selvio::recfile {

struct FileExtent {
    long long size = 0;
    bool endsWithLineEnd = true;  // last byte is CR or LF (true for an empty file)
};

struct LineRead {
    long long bytes = 0;      // consumed, line end included; 0 at the end of the file
    char lastChar = '\0';     // last character before the line end; '\0' for an empty line
    bool terminated = false;  // a line end was found (false for a last line cut by the end)
    long long lineEndBytes = 0;
    bool cut = false;         // stopped by the scan limit, with more of the file after it
};

// A scan limit that never stops a read: for the one measure of record 1.
inline constexpr long long kNoScanLimit = std::numeric_limits<long long>::max();

struct RecordRead {
    std::string text;      // the first 78 characters of each line, concatenated
    char status = '\0';    // last character of the last line read ('?' = deleted)
    long long bytes = 0;   // bytes consumed from the record's start
    long long lines = 0;   // lines actually read (fewer than asked when the file ends)
    long long lastLineEndBytes = 0;
    bool cut = false;      // the last line read was stopped by the scan limit

    bool deleted() const { return status == '?'; }
};

class RecordFile {
public:
    // Opens without blocking and refuses what is not a regular file (a folder, a pipe, a
    // device), with a message that says what it is.
    static Result<RecordFile> open(const std::string& path);

    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    // The size now and whether the file ends with a line end.
    Result<FileExtent> extent();

    // Bytes read ahead by each system read (the first reads of a file read less, growing up to
    // it); small for browsing, large for a search run.
    void setReadAhead(std::size_t bytes);

    // The line starting at `offset`. Its first `keep` characters go into `line` (the rest is
    // scanned for the line end but not kept). A line ends at LF, CR, or CR LF. No byte at or
    // after offset + `limit` is looked at: a line still open there comes back `cut`.
    Result<LineRead> readLine(long long offset, std::size_t keep, std::string& line, long long limit);

    // The record of `lines` lines starting at `offset`, read as the format says: the first
    // 78 characters of each line, in capitals when asked, and the last line's last character
    // as status mark, within the `limit` bytes from `offset` (the record's own bytes).
    // `out` is reused to spare allocations in a search run.
    Status readRecord(long long offset, long long lines, bool capitals, RecordRead& out, long long limit);

    // Up to `count` bytes from `offset`, valid until the next read; shorter at the end.
    Result<std::string_view> bytesAt(long long offset, std::size_t count);

    // Up to `count` bytes from `offset` read straight from the file, without touching the
    // read buffer; shorter at the end.
    Result<std::string> readUnbuffered(long long offset, std::size_t count) const;

    // The size now, without touching the read buffer.
    Result<long long> size() const;

    // The bytes that system reads have brought into the buffer so far.
    long long bytesRead() const { return m_bytesRead; }

private:
    explicit RecordFile(int fd);
    void close();

    int m_fd = -1;
    std::string m_buffer;
    long long m_bufferStart = 0;
    std::size_t m_bufferLength = 0;
    bool m_bufferReachesEnd = false;  // the read that filled the buffer came up short
    std::size_t m_readAhead = 64 * 1024;
    long long m_bytesRead = 0;
};

}  // namespace selvio::recfile
