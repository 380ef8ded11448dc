#pragma once
// Read-only access to a .rec file by byte position.
//
// The file is opened read-only and read with pread into a reused window buffer; it is never
// memory-mapped, because EpiData may truncate or rewrite the file while it is open here.
// A read past the current end is an ordinary short read: lines and records come back short
// and nothing fails. Only a failing system call is an error. Move-only; closes on destruction.

#include "Result.h"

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
};

struct RecordRead {
    std::string text;      // the first 78 characters of each line, concatenated
    char status = '\0';    // last character of the last line read ('?' = deleted)
    long long bytes = 0;   // bytes consumed from the record's start
    long long lines = 0;   // lines actually read (fewer than asked when the file ends)
    long long lastLineEndBytes = 0;

    bool deleted() const { return status == '?'; }
};

class RecordFile {
public:
    static Result<RecordFile> open(const std::string& path);

    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    // The size now and whether the file ends with a line end.
    Result<FileExtent> extent();
    // The size now, without touching the read buffer.
    Result<long long> size() const;

    // Bytes read ahead by each system read; small for browsing, large for a search run.
    void setReadAhead(std::size_t bytes);

    // The line starting at `offset`. Its first `keep` characters go into `line` (the rest is
    // scanned for the line end but not kept). A line ends at LF, CR, or CR LF. Where the last
    // line read ends is kept: a line starting inside it ends there too and is not scanned
    // again, so reading on through a long stretch without line ends stays linear.
    Result<LineRead> readLine(long long offset, std::size_t keep, std::string& line);

    // The record of `lines` lines starting at `offset`, read as the format says: the first
    // 78 characters of each line, in capitals when asked, and the last line's last character
    // as status mark. `out` is reused to spare allocations in a search run.
    Status readRecord(long long offset, long long lines, bool capitals, RecordRead& out);

    // Up to `count` bytes from `offset`, valid until the next read; shorter at the end.
    Result<std::string_view> bytesAt(long long offset, std::size_t count);

    // How many system reads have filled the buffer, and the bytes they brought: a view from
    // bytesAt stays valid while refills() is unchanged.
    long long refills() const { return m_refills; }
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
    long long m_refills = 0;
    long long m_bytesRead = 0;
    // The last line scanned: from `from` to its line end at `end` (or the file's end).
    struct ScannedLine {
        long long from = -1;
        long long end = -1;
        char lastChar = '\0';
        bool terminated = false;
        long long lineEndBytes = 0;
    };
    ScannedLine m_lastLine;
};

}  // namespace selvio::recfile
