/*
 * Stores growing text in chunks and finds lines by number. append gets room from chunkFor and
 * records where lines begin; line searches m_firstLine for the chunk, then cuts between starts.
 * Line numbers run across chunks while offsets restart in each, so the vectors must change
 * together.
 */
#include "PrintLines.h"

#include <algorithm>
#include <cstring>

namespace selvio::print {

std::string& PrintLines::chunkFor(std::size_t bytes)
{
    if (!m_chunks.empty()) {
        std::string& last = m_chunks.back();
        const bool lineOpen = !last.empty() && last.back() != '\n';
        // With "ab\ncd" this is 3, and "cd" moves; without an open line nothing does.
        const std::size_t openStart = lineOpen ? m_starts.back() : last.size();
        // A chunk that holds only the open line grows with it.
        if (last.size() + bytes <= last.capacity() || (lineOpen && openStart == 0))
            return last;
        std::string next;
        next.reserve(std::max(m_chunkBytes, last.size() - openStart + bytes));
        next.append(last, openStart);
        last.resize(openStart);
        // May reallocate m_chunks, so last must not be used afterwards.
        m_chunks.push_back(std::move(next));
        // An open line keeps its number; otherwise the chunk starts with the line append records
        // next.
        m_firstLine.push_back(lineOpen ? m_starts.size() - 1 : m_starts.size());
        if (lineOpen)
            m_starts.back() = 0;
        return m_chunks.back();
    }
    m_chunks.emplace_back().reserve(std::max(m_chunkBytes, bytes));
    m_firstLine.push_back(0);
    return m_chunks.back();
}

void PrintLines::append(std::string_view text)
{
    if (text.empty())
        return;
    std::string& chunk = chunkFor(text.size());
    std::size_t at = chunk.size();
    if (at == 0 || chunk.back() == '\n')
        m_starts.push_back(at);
    chunk.append(text);
    m_size += text.size();
    const char* base = chunk.data();
    const std::size_t end = chunk.size();
    while (at < end) {
        const void* lf = std::memchr(base + at, '\n', end - at);
        if (!lf)
            break;
        at = static_cast<std::size_t>(static_cast<const char*>(lf) - base) + 1;
        // A final line feed starts no line yet; the next append does.
        if (at < end)
            m_starts.push_back(at);
    }
}

void PrintLines::clear()
{
    m_chunks.clear();
    m_firstLine.clear();
    m_starts.clear();
    m_size = 0;
}

std::string_view PrintLines::line(std::size_t i) const
{
    const auto c = static_cast<std::size_t>(std::upper_bound(m_firstLine.begin(), m_firstLine.end(), i) - m_firstLine.begin()) - 1;
    const std::string& chunk = m_chunks[c];
    // A start in the next chunk is no end for this line.
    const bool nextInChunk = i + 1 < m_starts.size() && (c + 1 == m_chunks.size() || i + 1 < m_firstLine[c + 1]);
    const std::size_t start = m_starts[i];
    std::size_t end = nextInChunk ? m_starts[i + 1] : chunk.size();
    if (end > start && chunk[end - 1] == '\n')
        --end;
    if (end > start && chunk[end - 1] == '\r')
        --end;
    return std::string_view(chunk).substr(start, end - start);
}

std::string PrintLines::text() const
{
    std::string all;
    all.reserve(m_size);
    for (const std::string& chunk : m_chunks)
        all += chunk;
    return all;
}

}  // namespace selvio::print
