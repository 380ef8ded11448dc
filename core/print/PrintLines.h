#pragma once
// The text of the print window, kept whole however long it grows: one buffer of bytes with
// CR LF line ends and the offset of every line start, so that a print of a million records
// costs its bytes plus one offset per line, and a view can fetch any line directly.
//
// Appended text may end inside a line; the next append continues it. A line end is LF, with
// the CR before it, if any, left out of line(i). The owner (the print window) is the only
// user; line views stay valid until the next append or clear.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::print {

class PrintLines {
public:
    void append(std::string_view text);
    void clear();

    // Lines begun so far: a text ending with a line end has no empty line after it.
    std::size_t lineCount() const { return m_starts.size(); }
    // Line i (0-based, below lineCount()) without its line end.
    std::string_view line(std::size_t i) const;
    // Everything appended, line ends included.
    std::string_view text() const { return m_text; }
    std::size_t size() const { return m_text.size(); }
    bool empty() const { return m_text.empty(); }

private:
    std::string m_text;
    std::vector<std::size_t> m_starts;
};

}  // namespace selvio::print
