/*
 * Keeps the font and colour tables, the runs and the plain text of the document model in order.
 * Lookups return positions in the tables and entries are only appended here, so indexes already
 * stored in runs stay valid. Flattening goes in two steps: runs are joined to paragraph text, then
 * separators inside it become line feeds.
 */
#include "Document.h"

namespace selvio::document {

int Document::fontIndex(std::string_view name)
{
    for (std::size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i].name == name)
            return static_cast<int>(i);
    fonts.push_back(Font{std::string(name)});
    return static_cast<int>(fonts.size() - 1);
}

int Document::colourIndex(Colour colour)
{
    if (colours.empty())
        colours.push_back(Colour{});
    for (std::size_t i = 0; i < colours.size(); ++i)
        if (colours[i] == colour)
            return static_cast<int>(i);
    colours.push_back(colour);
    return static_cast<int>(colours.size() - 1);
}

void normaliseRuns(std::vector<TextRun>& runs)
{
    // Runs before `kept` are finished; a later one is moved down or joined to the last finished
    // one, so the texts A, empty, B of one format end as the single run AB.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].text.empty())
            continue;
        if (kept > 0 && runs[kept - 1].format == runs[i].format)
            runs[kept - 1].text += runs[i].text;
        else if (kept != i)
            runs[kept++] = std::move(runs[i]);
        else
            ++kept;
    }
    runs.resize(kept);
}

std::string paragraphText(const Paragraph& paragraph)
{
    std::string text;
    for (const TextRun& run : paragraph.runs)
        text += run.text;
    return text;
}

std::string plainText(const Document& document)
{
    std::string out;
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
        if (i > 0)
            out += '\n';
        const std::string text = paragraphText(document.paragraphs[i]);
        for (std::size_t at = 0; at < text.size();) {
            if (text.compare(at, kLineSeparator.size(), kLineSeparator) == 0) {
                out += '\n';
                at += kLineSeparator.size();
            } else {
                out += text[at++];
            }
        }
    }
    return out;
}

}  // namespace selvio::document
