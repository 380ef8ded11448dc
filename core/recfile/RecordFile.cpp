/*
 * Reads lines and records from a file descriptor through one buffer that holds a stretch of the
 * file. readRecord calls readLine for each line, and readLine asks bytesAt for growing chunks,
 * which come from the buffer or from a refill at the requested offset. Views returned by bytesAt
 * point into that buffer, so the next call may invalidate them. The buffer is trusted until a
 * refill replaces it or extent() drops it, so a caller who expects the file to have changed calls
 * extent() first.
 */
#include "RecordFile.h"

#include "RecordLayout.h"
#include "core/files/RegularFile.h"
#include "core/text/Cp1252.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace selvio::recfile {

namespace {
constexpr std::size_t kFirstReadAhead = 4096;
}  // namespace

Result<RecordFile> RecordFile::open(const std::string& path)
{
    auto fd = files::openRegularFile(path);
    if (!fd)
        return fd.error();
    return RecordFile(*fd);
}

RecordFile::RecordFile(int fd) : m_fd(fd) {}

// The source gives up its descriptor, so its destructor closes nothing, and its buffer length
// becomes 0, so it no longer counts the moved-out bytes as valid.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_buffer(std::move(other.m_buffer)),
      m_bufferStart(other.m_bufferStart),
      m_bufferLength(std::exchange(other.m_bufferLength, 0)),
      m_bufferReachesEnd(other.m_bufferReachesEnd),
      m_readAhead(other.m_readAhead),
      m_bytesRead(other.m_bytesRead)
{
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept
{
    // Without this test a self-assignment would close the descriptor and lose it.
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_buffer = std::move(other.m_buffer);
        m_bufferStart = other.m_bufferStart;
        m_bufferLength = std::exchange(other.m_bufferLength, 0);
        m_bufferReachesEnd = other.m_bufferReachesEnd;
        m_readAhead = other.m_readAhead;
        m_bytesRead = other.m_bytesRead;
    }
    return *this;
}

RecordFile::~RecordFile()
{
    close();
}

void RecordFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Marks the descriptor as gone, so a second call does not close a number the system may have
    // reused.
    m_fd = -1;
}

void RecordFile::setReadAhead(std::size_t bytes)
{
    m_readAhead = std::max<std::size_t>(bytes, 512);
}

Result<FileExtent> RecordFile::extent()
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return Error::fromErrno(errno);
    FileExtent extent;
    extent.size = st.st_size;
    m_bufferLength = 0;  // the file may have changed since the last read
    if (extent.size > 0) {
        char last = 0;
        const ssize_t n = ::pread(m_fd, &last, 1, extent.size - 1);
        if (n < 0)
            return Error::fromErrno(errno);
        // n is 0 when the file shrank between fstat and this read; it then counts as ending with a
        // line end.
        extent.endsWithLineEnd = n == 0 || last == '\n' || last == '\r';
    }
    return extent;
}

Result<std::string> RecordFile::readUnbuffered(long long offset, std::size_t count) const
{
    return files::readAt(m_fd, offset, count);
}

Result<long long> RecordFile::size() const
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return Error::fromErrno(errno);
    return static_cast<long long>(st.st_size);
}

Result<std::string_view> RecordFile::bytesAt(long long offset, std::size_t count)
{
    if (offset < 0)
        return std::string_view{};
    const long long bufferEnd = m_bufferStart + static_cast<long long>(m_bufferLength);
    // An offset exactly at the buffer's end counts as inside, so a read at the known end of the
    // file returns an empty view without a system call. If the end was not reached, the next test
    // fails and the buffer is refilled.
    const bool inside = m_bufferLength > 0 && offset >= m_bufferStart && offset <= bufferEnd;
    if (inside && (offset + static_cast<long long>(count) <= bufferEnd || m_bufferReachesEnd)) {
        const auto from = static_cast<std::size_t>(offset - m_bufferStart);
        return std::string_view(m_buffer).substr(from, std::min(count, m_bufferLength - from));
    }
    // A fresh buffer starts small and doubles with each refill up to the read-ahead: opening a
    // file reads its header and one record, and should not fill (and zero) 64 KB for that.
    const std::size_t want = std::max(count, std::min(m_readAhead, std::max(kFirstReadAhead, 2 * m_buffer.size())));
    // The buffer does not shrink, so bytes of an earlier fill may follow the current ones;
    // m_bufferLength, not the string's size, says how many are valid.
    if (m_buffer.size() < want)
        m_buffer.resize(want);
    std::size_t got = 0;
    // pread may return less than asked before the end of the file, so reading goes on until the
    // buffer is full or a read returns 0.
    while (got < want) {
        const ssize_t n = ::pread(m_fd, m_buffer.data() + got, want - got, offset + static_cast<long long>(got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Part of the old content may already be overwritten, so none of it may be served
            // again.
            m_bufferLength = 0;
            return Error::fromErrno(errno);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    m_bytesRead += static_cast<long long>(got);
    m_bufferStart = offset;
    m_bufferLength = got;
    m_bufferReachesEnd = got < want;
    return std::string_view(m_buffer.data(), std::min(count, got));
}

Result<LineRead> RecordFile::readLine(long long offset, std::size_t keep, std::string& line, long long limit)
{
    line.clear();
    LineRead result;
    // Compares by subtraction because offset + limit would overflow with kNoScanLimit.
    const long long end = limit >= kNoScanLimit - offset ? kNoScanLimit : offset + limit;
    long long pos = offset;
    std::size_t chunk = 256;
    for (;;) {
        if (pos >= end) {
            result.cut = true;
            break;
        }
        auto view = bytesAt(pos, static_cast<std::size_t>(std::min<long long>(static_cast<long long>(chunk), end - pos)));
        if (!view)
            return view.error();
        const std::string_view bytes = *view;
        if (bytes.empty())
            break;  // the file ends inside the line
        const auto lineEnd = std::find_if(bytes.begin(), bytes.end(),
                                          [](char c) { return c == '\n' || c == '\r'; });
        const auto length = static_cast<std::size_t>(lineEnd - bytes.begin());
        // Once `keep` characters are stored, the scan still goes on to find the line end and the
        // last character.
        if (line.size() < keep)
            line.append(bytes.substr(0, std::min(length, keep - line.size())));
        // A chunk that begins with the line end has length 0 and must keep the character found
        // before: in a 256-character line the first chunk supplies lastChar and the second starts
        // at the CR.
        if (length > 0)
            result.lastChar = bytes[length - 1];
        pos += static_cast<long long>(length);
        if (lineEnd == bytes.end()) {
            // Chunks grow from 256 to 1024, 4096 and so on up to 1 MiB, so ordinary lines ask for
            // little and long ones need few rounds.
            chunk = std::min<std::size_t>(chunk * 4, 1 << 20);
            continue;
        }
        result.terminated = true;
        result.lineEndBytes = 1;
        // A CR on the last byte within the limit counts as a one-byte line end. The lookahead may
        // refill the buffer, so `bytes` and `lineEnd` must not be used after it.
        if (*lineEnd == '\r' && pos + 1 < end) {
            auto next = bytesAt(pos + 1, 1);
            if (!next)
                return next.error();
            if (!next->empty() && (*next)[0] == '\n')
                result.lineEndBytes = 2;
        }
        break;
    }
    // pos stands on the line end here: "ABC" with CR LF at offset 10 has pos 13, moves to 15 and
    // gives 5 bytes.
    pos += result.lineEndBytes;
    result.bytes = pos - offset;
    return result;
}

Status RecordFile::readRecord(long long offset, long long lines, bool capitals, RecordRead& out, long long limit)
{
    out.text.clear();
    out.status = '\0';
    out.bytes = 0;
    out.lines = 0;
    out.lastLineEndBytes = 0;
    out.cut = false;
    std::string line;
    // Each line may scan just what earlier lines left of the limit, so the record as a whole stays
    // within it.
    for (long long i = 0; i < lines && out.bytes < limit; ++i) {
        auto read = readLine(offset + out.bytes, kCharsPerLine, line, limit - out.bytes);
        if (!read)
            return read.error();
        // The file ends here without an error; out.lines below `lines` is how callers such as
        // measureFirstRecord notice it.
        if (read->bytes == 0)
            break;
        if (capitals)
            text::toUpperInPlace(line);
        out.text += line;
        // Overwritten by each line, so the last one decides. The mark comes from the whole line,
        // so it is found even when it lies beyond the characters kept in the text.
        out.status = read->lastChar;
        out.bytes += read->bytes;
        out.lastLineEndBytes = read->lineEndBytes;
        out.cut = read->cut;
        ++out.lines;
    }
    return Done{};
}

}  // namespace selvio::recfile
