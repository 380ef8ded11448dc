#pragma once
// The text of the print window, kept whole however long it grows: the bytes with CR LF line
// ends in chunks of a few MiB, and the offset of every line start in its chunk, so that a
// print of a million records costs its bytes plus one offset per line, a view can fetch any
// line directly, and growing never copies what is already held (one buffer doubling at
// hundreds of MiB would stop the window while it copies).
//
// Appended text may end inside a line; the next append continues it. A line lies whole in
// one chunk: a line still open when its chunk fills moves to the next one. A line end is LF,
// with the CR before it, if any, left out of line(i). The owner (the print window) is the
// only user; line views stay valid until the next append or clear.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::print {

class PrintLines {
public:
    static constexpr std::size_t kChunkBytes = std::size_t{4} << 20;

    explicit PrintLines(std::size_t chunkBytes = kChunkBytes) : m_chunkBytes(chunkBytes) {}

    void append(std::string_view text);
    void clear();

    // Lines begun so far: a text ending with a line end has no empty line after it.
    std::size_t lineCount() const { return m_starts.size(); }
    // Line i (0-based, below lineCount()) without its line end.
    std::string_view line(std::size_t i) const;
    // Everything appended, line ends included, in one piece.
    std::string text() const;
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    bool endsWithLineEnd() const { return !m_chunks.empty() && !m_chunks.back().empty() && m_chunks.back().back() == '\n'; }

private:
    // The chunk to append `bytes` to: the last one, or a new one when they would not fit,
    // with the open line moved into it.
    std::string& chunkFor(std::size_t bytes);

    std::size_t m_chunkBytes;
    std::vector<std::string> m_chunks;
    std::vector<std::size_t> m_firstLine;  // of each chunk
    std::vector<std::size_t> m_starts;     // of each line, in its chunk
    std::size_t m_size = 0;
};

}  // namespace selvio::print
