#pragma once
// The document template as the rich text boxes hold it: paragraphs of runs of equally
// formatted text, with the font and colour tables the runs refer to. The model follows the
// RTF the template is stored in and maps one to one onto a rich text editor's document:
// a paragraph is a block, a run a fragment with its character format, a font index names a
// font of `fonts`, a colour index an entry of `colours`. Plain values, no failure states.
//
// Text is UTF-8. A tab is '\t'; a line break inside a paragraph (RTF \line) is
// kLineSeparator, the character rich text editors use for it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::document {

inline constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";  // U+2028
inline constexpr int kDefaultHalfPoints = 24;                        // 12 pt, the RTF default

struct Font {
    std::string name;
    std::string family = "fnil";  // the RTF family word: fnil, froman, fswiss, fmodern, ...
    int charset = 0;
    bool operator==(const Font&) const = default;
};

// An entry of the colour table. Rich text boxes start the table with an automatic entry
// (the text's default colour), so colour index 0 usually means "no colour set".
struct Colour {
    bool automatic = true;
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Colour&) const = default;
    static Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {false, r, g, b}; }
};

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = 0;                         // index into Document::fonts
    int halfPoints = kDefaultHalfPoints;  // size in half points (RTF \fs)
    int colour = 0;                       // index into Document::colours
    bool operator==(const CharFormat&) const = default;
};

struct TextRun {
    CharFormat format;
    std::string text;
    bool operator==(const TextRun&) const = default;
};

// Adjacent runs of a paragraph have different formats and no run is empty: the reader and
// the merge keep it so (see normaliseRuns); an empty paragraph has no runs.
struct Paragraph {
    std::vector<TextRun> runs;
    bool operator==(const Paragraph&) const = default;
};

struct Document {
    std::vector<Font> fonts;
    std::vector<Colour> colours;
    std::vector<Paragraph> paragraphs;
    bool operator==(const Document&) const = default;

    // The index of the font with this name, added (family fnil, charset 0) when missing.
    int fontIndex(std::string_view name);
    // The index of this colour, added when missing; an empty table gets the automatic
    // entry first, so the index of a real colour is never 0.
    int colourIndex(Colour colour);
};

// Joins adjacent runs of equal format and drops empty runs.
void normaliseRuns(std::vector<TextRun>& runs);

// The text of a paragraph, the runs joined.
std::string paragraphText(const Paragraph& paragraph);

// The plain text of the document: paragraphs separated by LF, line breaks as LF, UTF-8.
std::string plainText(const Document& document);

}  // namespace selvio::document
