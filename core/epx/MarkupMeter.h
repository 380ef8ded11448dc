#pragma once
// How many bytes of the project's XML one piece of markup holds, measured on the raw bytes
// before expat sees them: expat keeps a whole tag, comment, processing instruction or CDATA
// section in memory until its end, so none may grow without bound. A "<" inside a comment,
// a processing instruction or a CDATA section starts nothing: the piece goes on to its own
// end ("-->", "?>", "]]>"), whatever chunks the bytes come in.

#include <cstddef>
#include <string>

namespace selvio::epx {

class MarkupMeter {
public:
    // Reads the next bytes of the XML; returns the most bytes one piece has held so far
    // (text between two tags counts as a piece too).
    long long feed(const char* bytes, std::size_t size);

private:
    enum class In { text, opening, comment, instruction, cdata };
    void open(char c);

    In m_in = In::text;
    long long m_since = 0;  // bytes of the piece being read
    long long m_most = 0;
    std::string m_head;     // the bytes after "<" while they may still start a comment or CDATA
    char m_last[2] = {0, 0};  // the two bytes before the current one, for an end split between chunks
};

}  // namespace selvio::epx
