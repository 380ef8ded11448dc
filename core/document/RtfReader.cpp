#include "RtfReader.h"

#include "core/text/Utf8.h"
#include "core/text/Cp1252.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace selvio::document {

namespace {

constexpr std::size_t kMaxDepth = 256;       // deeper groups share the state of this level
constexpr long long kMaxParameter = 1 << 30;  // numeric parameters saturate here
constexpr int kMaxHalfPoints = 3276;          // 1638 pt, the largest size word processors take
constexpr int kMaxUnicodeSkip = 16;

enum class Destination { text, fontTable, colourTable, skip };

// Copied whole when a group opens and dropped when it closes, so a change made inside braces ends
// with them.
struct GroupState {
    CharFormat format;  // font: the RTF font number until the end of the read
    Destination destination = Destination::text;
    int unicodeSkip = 1;  // \ucN: fallback characters after each \uN
};

// Groups whose content is no body text.
constexpr std::string_view kSkippedDestinations[] = {
    "stylesheet", "info",      "pict",       "object",    "header",   "headerl",   "headerr",
    "headerf",    "footer",    "footerl",    "footerr",   "footerf",  "footnote",  "filetbl",
    "revtbl",     "listtable", "listoverridetable", "rsidtbl", "xmlnstbl", "themedata",
    "colorschememapping", "datastore", "latentstyles", "pgdsctbl", "fldinst", "nonshppict",
    "generator",
};

constexpr std::string_view kFontFamilies[] = {
    "fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech", "fbidi",
};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int clampInt(long long value, int lo, int hi)
{
    return static_cast<int>(std::clamp<long long>(value, lo, hi));
}

// One reader serves one input, since finish() moves the document out. The stack holds at least one
// state at all times, which state() relies on: the constructor pushes it and closeGroup() leaves
// it in place.
class Reader {
public:
    explicit Reader(std::string_view rtf) : m_in(rtf) { m_stack.push_back(GroupState{}); }

    Document read();

private:
    // A word without a number has parameter 0, so a bare \f or \cf selects number 0, while words
    // such as \b look at hasParameter.
    struct ControlWord {
        std::string_view name;
        bool hasParameter = false;
        long long parameter = 0;
    };

    GroupState& state() { return m_stack.back(); }
    void openGroup();
    void closeGroup();
    void control(bool atGroupStart);
    void controlSymbol(char symbol, bool atGroupStart);
    void controlWord(const ControlWord& word);
    void fontTableWord(const ControlWord& word);    // inside the font table
    void colourTableWord(const ControlWord& word);  // inside the colour table
    void formatWord(const ControlWord& word);
    bool specialCharacter(std::string_view name);
    void unicodeCharacter(long long parameter);
    void byteCharacter(unsigned char byte);
    void character(char32_t cp);
    void text(std::string_view utf8);
    void endParagraph();
    void finishFont();
    void finishColour();
    Document finish();

    std::string_view m_in;
    std::size_t m_at = 0;
    std::vector<GroupState> m_stack;
    // Groups opened beyond kMaxDepth; that many closing braces are used up before the stack is
    // popped again.
    std::size_t m_excessDepth = 0;
    bool m_groupStart = false;      // nothing has come since the last '{'
    int m_pendingSkip = 0;          // fallback characters of the last \u still to skip
    char32_t m_highSurrogate = 0;   // first half of a \u pair

    Document m_doc;
    Paragraph m_paragraph;
    long long m_defaultFont = 0;
    // finishFont() appends here and to m_doc.fonts together, so a position in this list is a font
    // index.
    std::vector<long long> m_fontNumbers;  // RTF number of each entry of m_doc.fonts

    bool m_fontOpen = false;  // a font table entry is being read
    long long m_fontNumber = 0;
    Font m_font;
    bool m_colourSet = false;  // the colour entry being read has a component
    Colour m_colour;
};

void Reader::openGroup()
{
    m_pendingSkip = 0;
    if (m_stack.size() >= kMaxDepth) {
        ++m_excessDepth;
        return;
    }
    m_stack.push_back(m_stack.back());
}

void Reader::closeGroup()
{
    m_pendingSkip = 0;
    // Done before the pop, so an entry whose group closes without a semicolon is still stored. In
    // {\f0 Arial;} the semicolon has finished it already and this call does nothing.
    if (state().destination == Destination::fontTable)
        finishFont();
    if (m_excessDepth > 0) {
        --m_excessDepth;
        return;
    }
    if (m_stack.size() > 1)  // an extra closing brace at the outer level is ignored
        m_stack.pop_back();
}

void Reader::controlSymbol(char symbol, bool atGroupStart)
{
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        byteCharacter(static_cast<unsigned char>(symbol));
        break;
    case '~':
        character(0xA0);
        break;
    case '_':
        character('-');
        break;
    case '*':  // marks a destination to skip when it opens a group; elsewhere it means nothing
        if (atGroupStart)
            state().destination = Destination::skip;
        break;
    case '\r':
    case '\n':
        // A backslash before a line end acts as \par. With CR LF the CR ends the paragraph, and
        // the LF is then read as a bare line end, which read() ignores.
        endParagraph();
        break;
    default:  // \- optional hyphen, \| \: index marks and unknown symbols
        break;
    }
}

// Reports whether the name was in the table, so the caller tries formatting words only for the
// rest. \cell gives a tab, which keeps the cells of a table row apart within one paragraph.
bool Reader::specialCharacter(std::string_view name)
{
    static constexpr struct {
        std::string_view name;
        char32_t cp;
    } kSpecials[] = {
        {"tab", '\t'},      {"cell", '\t'},      {"emdash", 0x2014},    {"endash", 0x2013},
        {"lquote", 0x2018}, {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"bullet", 0x2022}, {"emspace", 0x2003}, {"enspace", 0x2002},   {"qmspace", 0x2005},
    };
    for (const auto& special : kSpecials) {
        if (special.name == name) {
            character(special.cp);
            return true;
        }
    }
    return false;
}

void Reader::controlWord(const ControlWord& word)
{
    const std::string_view name = word.name;
    if (name == "fonttbl") {
        state().destination = Destination::fontTable;
        return;
    }
    if (name == "colortbl") {
        state().destination = Destination::colourTable;
        return;
    }
    if (std::ranges::find(kSkippedDestinations, name) != std::end(kSkippedDestinations)) {
        state().destination = Destination::skip;
        return;
    }
    if (name == "uc") {
        state().unicodeSkip = word.hasParameter ? clampInt(word.parameter, 0, kMaxUnicodeSkip) : 1;
        return;
    }
    // Kept as an RTF font number, as the table that defines it may come later.
    if (name == "deff") {
        m_defaultFont = word.parameter;
        return;
    }
    if (name == "u") {
        unicodeCharacter(word.parameter);
        return;
    }

    switch (state().destination) {
    case Destination::skip:
        return;
    case Destination::fontTable:
        fontTableWord(word);
        return;
    case Destination::colourTable:
        colourTableWord(word);
        return;
    case Destination::text:
        break;
    }

    if (name == "par" || name == "row" || name == "page" || name == "sect") {
        endParagraph();
        return;
    }
    if (name == "line") {
        text(kLineSeparator);
        return;
    }
    if (!specialCharacter(name))
        formatWord(word);
}

void Reader::fontTableWord(const ControlWord& word)
{
    const std::string_view name = word.name;
    if (name == "f") {
        // Closes an entry left without a semicolon, so \f0 Arial\f1 Times gives two fonts.
        finishFont();
        m_fontOpen = true;
        m_fontNumber = word.parameter;
        m_font = Font{};
    } else if (name == "fcharset") {
        m_font.charset = clampInt(word.parameter, 0, 255);
    } else if (std::ranges::find(kFontFamilies, name) != std::end(kFontFamilies)) {
        m_font.family = std::string(name);
    }
}

void Reader::colourTableWord(const ControlWord& word)
{
    // Components saturate: \red300 gives 255 and \red-5 gives 0.
    const int component = clampInt(word.parameter, 0, 255);
    if (word.name == "red")
        m_colour.red = static_cast<std::uint8_t>(component);
    else if (word.name == "green")
        m_colour.green = static_cast<std::uint8_t>(component);
    else if (word.name == "blue")
        m_colour.blue = static_cast<std::uint8_t>(component);
    else
        return;
    // Set for \red0 as well, so black written as three zeros is a real colour, while an entry with
    // no components stays automatic.
    m_colourSet = true;
}

void Reader::formatWord(const ControlWord& word)
{
    CharFormat& format = state().format;
    const std::string_view name = word.name;
    // \b and \b1 switch on, \b0 switches off.
    const bool on = !word.hasParameter || word.parameter != 0;
    if (name == "plain") {
        format = CharFormat{};
        // \plain returns to the font of \deff, bounded so that the number fits the int field.
        format.font = static_cast<int>(std::clamp<long long>(m_defaultFont, 0, kMaxParameter));
    } else if (name == "b") {
        format.bold = on;
    } else if (name == "i") {
        format.italic = on;
    } else if (name == "strike" || name == "striked") {
        format.strike = on;
    } else if (name == "ulnone") {
        format.underline = false;
    } else if (name.starts_with("ul") && name != "ulc") {  // \ul and its kinds: \uld, \ulw, ...
        format.underline = on;
    } else if (name == "fs") {
        // A zero, negative or missing size leaves the current one in force.
        if (word.parameter > 0)
            format.halfPoints = clampInt(word.parameter, 1, kMaxHalfPoints);
    } else if (name == "cf") {
        format.colour = clampInt(word.parameter, 0, static_cast<int>(kMaxParameter));
    } else if (name == "f") {
        format.font = clampInt(word.parameter, 0, static_cast<int>(kMaxParameter));
    }
}

void Reader::unicodeCharacter(long long parameter)
{
    m_pendingSkip = 0;
    if (parameter < 0 && parameter >= -32768)
        parameter += 65536;
    char32_t cp = parameter >= 0 && parameter <= 0x10FFFF ? static_cast<char32_t>(parameter) : 0xFFFD;
    // A first half is held back until its partner comes. 0xD83D followed by 0xDE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600; a second half alone becomes 0xFFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        m_highSurrogate = cp;
    } else {
        if (cp >= 0xDC00 && cp <= 0xDFFF)
            cp = m_highSurrogate ? 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (cp - 0xDC00) : 0xFFFD;
        m_highSurrogate = 0;
        character(cp);
    }
    m_pendingSkip = state().unicodeSkip;
}

void Reader::byteCharacter(unsigned char byte)
{
    if (byte < 0x80) {
        character(byte);
        return;
    }
    const char c = static_cast<char>(byte);
    // ASCII leaves the skip count to character(); higher bytes go straight to text() after
    // conversion, so they are counted here.
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    text(text::cp1252ToUtf8(std::string_view(&c, 1)));
}

void Reader::character(char32_t cp)
{
    // Tested before the surrogate, so the fallback character between the two halves of a pair is
    // dropped without breaking the pair.
    if (m_pendingSkip > 0) {
        --m_pendingSkip;
        return;
    }
    if (m_highSurrogate) {  // a first half with no second: it stands for an unknown character
        // Cleared before the recursive call, which would otherwise find it still set and never
        // end.
        m_highSurrogate = 0;
        character(0xFFFD);
    }
    if (cp < 0x20 && cp != '\t')
        return;
    std::string utf8;
    text::appendUtf8(utf8, cp);
    text(utf8);
}

// The format is compared with that of the last run only when a character arrives, so \b\b0 between
// two letters does not split the run.
void Reader::text(std::string_view utf8)
{
    switch (state().destination) {
    case Destination::text:
        if (m_paragraph.runs.empty() || m_paragraph.runs.back().format != state().format)
            m_paragraph.runs.push_back(TextRun{state().format, {}});
        m_paragraph.runs.back().text += utf8;
        return;
    case Destination::fontTable:
        // Characters arrive one at a time, so comparing the whole string is enough to find the end
        // of an entry.
        if (utf8 == ";")
            finishFont();
        else if (m_fontOpen && utf8 != "\t" && utf8 != kLineSeparator)
            m_font.name += utf8;
        return;
    case Destination::colourTable:
        if (utf8 == ";")
            finishColour();
        return;
    case Destination::skip:
        return;
    }
}

void Reader::endParagraph()
{
    if (state().destination != Destination::text)
        return;
    // With no runs collected this stores an empty paragraph, so two \par in a row keep the blank
    // line.
    m_doc.paragraphs.push_back(std::move(m_paragraph));
    m_paragraph = Paragraph{};
}

void Reader::finishFont()
{
    if (!m_fontOpen)
        return;
    m_fontOpen = false;
    // For a name of blanks only, the search gives npos and std::min turns that into erasing the
    // whole name; the second search then gives npos, and npos + 1 wraps to 0.
    const std::size_t first = m_font.name.find_first_not_of(' ');
    m_font.name.erase(0, std::min(first, m_font.name.size()));
    m_font.name.erase(m_font.name.find_last_not_of(' ') + 1);
    if (std::find(m_fontNumbers.begin(), m_fontNumbers.end(), m_fontNumber) != m_fontNumbers.end())
        return;  // a number given twice keeps its first font
    m_fontNumbers.push_back(m_fontNumber);
    m_doc.fonts.push_back(std::move(m_font));
}

// Called at each semicolon, so position in the table follows the semicolons: {\colortbl
// ;\red255\green0\blue0;} gives an automatic entry 0 and red as entry 1. The reset keeps
// components from leaking into the next entry.
void Reader::finishColour()
{
    m_colour.automatic = !m_colourSet;
    m_doc.colours.push_back(m_colour);
    m_colour = Colour{};
    m_colourSet = false;
}

// Font numbers become table indexes (an unknown number takes the default font), colour
// indexes outside the table become 0, and runs made equal by that are joined.
Document Reader::finish()
{
    // Stores an entry still open because the input was cut off.
    finishFont();
    // Trailing text without \par still becomes a paragraph, while a final \par adds no empty one.
    if (!m_paragraph.runs.empty())
        m_doc.paragraphs.push_back(std::move(m_paragraph));
    auto indexOf = [&](long long number) -> int {
        const auto at = std::find(m_fontNumbers.begin(), m_fontNumbers.end(), number);
        return at == m_fontNumbers.end() ? -1 : static_cast<int>(at - m_fontNumbers.begin());
    };
    const int defaultIndex = std::max(indexOf(m_defaultFont), 0);
    const auto colourCount = static_cast<int>(m_doc.colours.size());
    for (Paragraph& paragraph : m_doc.paragraphs) {
        for (TextRun& run : paragraph.runs) {
            // With fonts numbered 0 and 7 as entries 0 and 1, \f7 becomes 1 and \f3 takes the
            // default.
            const int index = indexOf(run.format.font);
            run.format.font = index < 0 ? defaultIndex : index;
            if (run.format.colour >= colourCount)
                run.format.colour = 0;
        }
        normaliseRuns(paragraph.runs);
    }
    return std::move(m_doc);
}

// What follows a backslash: an escaped byte, a control symbol or a control word.
void Reader::control(bool atGroupStart)
{
    if (m_at >= m_in.size())
        return;  // a backslash that ends the input stands for nothing
    if (!isLetter(m_in[m_at])) {
        const char symbol = m_in[m_at++];
        if (symbol == '\'') {
            const int high = m_at < m_in.size() ? hexValue(m_in[m_at]) : -1;
            const int low = m_at + 1 < m_in.size() ? hexValue(m_in[m_at + 1]) : -1;
            if (high < 0 || low < 0)
                return;  // a broken escape is dropped; what follows is read as usual
            m_at += 2;
            byteCharacter(static_cast<unsigned char>(high * 16 + low));
        } else if (m_pendingSkip > 0) {
            // A control symbol or control word counts as one fallback character, as a hex escape
            // or a plain byte does.
            --m_pendingSkip;
        } else {
            controlSymbol(symbol, atGroupStart);
        }
        return;
    }
    ControlWord word;
    const std::size_t start = m_at;
    while (m_at < m_in.size() && isLetter(m_in[m_at]))
        ++m_at;
    word.name = m_in.substr(start, m_at - start);
    // A minus counts only with a digit behind it; in \b-x it is text after the word.
    const bool negative = m_at + 1 < m_in.size() && m_in[m_at] == '-' && isDigit(m_in[m_at + 1]);
    m_at += negative;
    while (m_at < m_in.size() && isDigit(m_in[m_at])) {
        word.hasParameter = true;
        // Bounded at each digit, so the product stays within long long however many digits follow.
        word.parameter = std::min(word.parameter * 10 + (m_in[m_at++] - '0'), kMaxParameter);
    }
    if (negative)
        word.parameter = -word.parameter;
    // Just one space is consumed; a second one is text.
    if (m_at < m_in.size() && m_in[m_at] == ' ')
        ++m_at;  // the delimiter belongs to the word
    if (word.name == "bin") {  // raw bytes follow, whatever they hold
        // Bounded by what is left of the input. This comes before the skip test because the bytes
        // must be jumped even where a word would be skipped.
        m_at += static_cast<std::size_t>(std::clamp<long long>(word.parameter, 0, static_cast<long long>(m_in.size() - m_at)));
        return;
    }
    if (m_pendingSkip > 0 && word.name != "u") {
        --m_pendingSkip;
        return;
    }
    controlWord(word);
}

Document Reader::read()
{
    while (m_at < m_in.size()) {
        const char c = m_in[m_at++];
        // Taken and cleared for each byte, so \* marks a group only directly after its brace, line
        // ends aside.
        const bool atGroupStart = std::exchange(m_groupStart, false);
        if (c == '{') {
            openGroup();
            m_groupStart = true;
        } else if (c == '}') {
            closeGroup();
        } else if (c == '\\') {
            control(atGroupStart);
        } else if (c == '\r' || c == '\n') {
            m_groupStart = atGroupStart;  // line ends are no content
        } else {
            byteCharacter(static_cast<unsigned char>(c));
        }
    }
    return finish();
}

// Text that is no RTF: Windows-1252 lines, each a paragraph of one run; control
// characters other than the tab are dropped, as in RTF text.
Document readPlainText(std::string_view text)
{
    Document doc;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string line = text::cp1252ToUtf8(text.substr(0, end));
        // In UTF-8 the bytes of a non-ASCII character are 0x80 or higher, so dropping single bytes
        // below 0x20 cannot cut one; the cast keeps them from comparing as negative.
        std::erase_if(line, [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
        Paragraph paragraph;
        paragraph.runs.push_back(TextRun{CharFormat{}, std::move(line)});
        // For an empty line this removes the empty run and leaves a paragraph without runs.
        normaliseRuns(paragraph.runs);
        doc.paragraphs.push_back(std::move(paragraph));
        if (end == std::string_view::npos)
            break;
        // CR LF counts as one line end. A line end at the very end adds no paragraph, as the loop
        // stops on empty text.
        const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
    return doc;
}

}  // namespace

Document readRtf(std::string_view rtf)
{
    const std::size_t start = rtf.find_first_not_of(" \t\r\n");
    // Input of white space only gives a document without paragraphs.
    if (start == std::string_view::npos)
        return Document{};
    if (rtf.compare(start, 5, "{\\rtf") != 0)
        return readPlainText(rtf);
    return Reader(rtf).read();
}

}  // namespace selvio::document
