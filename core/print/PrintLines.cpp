#include "PrintLines.h"

#include <cstring>

namespace selvio::print {

void PrintLines::append(std::string_view text)
{
    if (text.empty())
        return;
    std::size_t at = m_text.size();
    if (at == 0 || m_text.back() == '\n')
        m_starts.push_back(at);
    m_text.append(text);
    const char* base = m_text.data();
    const std::size_t end = m_text.size();
    while (at < end) {
        const void* lf = std::memchr(base + at, '\n', end - at);
        if (!lf)
            break;
        at = static_cast<std::size_t>(static_cast<const char*>(lf) - base) + 1;
        if (at < end)
            m_starts.push_back(at);
    }
}

void PrintLines::clear()
{
    m_text.clear();
    m_starts.clear();
}

std::string_view PrintLines::line(std::size_t i) const
{
    const std::size_t start = m_starts[i];
    std::size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_text.size();
    if (end > start && m_text[end - 1] == '\n')
        --end;
    if (end > start && m_text[end - 1] == '\r')
        --end;
    return std::string_view(m_text).substr(start, end - start);
}

}  // namespace selvio::print
