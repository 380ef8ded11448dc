/*
 * Writes a Document as RTF: header, font table, colour table, then the paragraphs with their runs.
 * Formatting is written as differences from the format last written, which carries on across
 * paragraphs. The methods append to one string and share a flag telling whether it ends in a
 * control word, since text right after one needs a space; code that appends directly must keep
 * that flag right.
 */
#include "RtfWriter.h"

#include "core/text/Utf8.h"
#include "core/text/Cp1252.h"

#include <optional>

namespace selvio::document {

namespace {

// Refers to the document without copying it, so the document must outlive the writer. It serves
// one write(), which moves the output away.
class Writer {
public:
    explicit Writer(const Document& document) : m_doc(document) {}

    std::string write();

private:
    void word(std::string_view name, std::optional<long long> parameter = std::nullopt);
    void escapedText(std::string_view utf8);
    void hexByte(unsigned char byte);
    void plainByte(char c);
    void fontTable();
    void colourTable();
    void format(const CharFormat& wanted);

    const Document& m_doc;
    std::string m_out;
    bool m_afterWord = false;  // the last thing written is a control word that needs a delimiter
    // The format in effect at the end of the output. It starts with the defaults, so a plain first
    // run writes no \b0 or \cf0.
    CharFormat m_format;
    bool m_formatKnown = false;  // font and size are written before the first run
};

void Writer::word(std::string_view name, std::optional<long long> parameter)
{
    m_out += '\\';
    m_out += name;
    if (parameter)
        m_out += std::to_string(*parameter);
    m_afterWord = true;
}

void Writer::hexByte(unsigned char byte)
{
    static constexpr char kHex[] = "0123456789abcdef";
    m_out += "\\'";
    m_out += kHex[byte >> 4];
    m_out += kHex[byte & 0xF];
    m_afterWord = false;
}

void Writer::plainByte(char c)
{
    // Without the space, \b before the text 1 would read as \b1. A space from the text needs it
    // too, as the first one is taken as the delimiter.
    if (m_afterWord)
        m_out += ' ';
    m_out += c;
    m_afterWord = false;
}

void Writer::escapedText(std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        const char32_t cp = text::nextCodePoint(utf8, at);
        if (cp == '\\' || cp == '{' || cp == '}') {
            m_out += '\\';
            m_out += static_cast<char>(cp);
            m_afterWord = false;
        } else if (cp == '"') {
            hexByte('"');
        } else if (cp == '\t') {
            word("tab");
        } else if (cp == '\n' || cp == 0x2028) {
            word("line");
        } else if (cp < 0x20) {
            continue;  // other control characters have no place in the text
        } else if (cp < 0x80) {
            plainByte(static_cast<char>(cp));
        } else {
            const std::string byte = text::utf8ToCp1252(utf8.substr(start, at - start));
            // A question mark here stands for a character outside Windows-1252; a real one is
            // below 0x80 and was written above.
            if (byte != "?") {
                hexByte(static_cast<unsigned char>(byte[0]));
                continue;
            }
            // \uN takes a signed 16-bit number; beyond the first plane, a surrogate pair.
            auto unit = [&](char32_t u) {
                word("u", u > 0x7FFF ? static_cast<long long>(u) - 0x10000 : static_cast<long long>(u));
                m_out += '?';
                m_afterWord = false;
            };
            if (cp >= 0x10000) {
                unit(0xD800 + ((cp - 0x10000) >> 10));
                unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                unit(cp);
            }
        }
    }
}

void Writer::fontTable()
{
    m_out += "{\\fonttbl";
    const Font fallback{"Arial"};
    // Without fonts one entry is still written, so the \f0 that format() falls back to has a font
    // to name.
    const std::size_t count = m_doc.fonts.empty() ? 1 : m_doc.fonts.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Font& font = m_doc.fonts.empty() ? fallback : m_doc.fonts[i];
        m_out += '{';
        word("f", static_cast<long long>(i));
        word(font.family.empty() ? "fnil" : font.family);
        word("fcharset", font.charset);
        std::string name = font.name;
        std::erase(name, ';');  // the entry ends at a semicolon
        escapedText(name);
        m_out += ";}";
        m_afterWord = false;
    }
    m_out += "}";
}

void Writer::colourTable()
{
    if (m_doc.colours.empty())
        return;
    m_out += "{\\colortbl ";
    for (const Colour& colour : m_doc.colours) {
        // An automatic entry becomes a bare semicolon, which keeps the colour indexes of the runs
        // in step with the table.
        if (!colour.automatic) {
            word("red", colour.red);
            word("green", colour.green);
            word("blue", colour.blue);
        }
        m_out += ';';
    }
    m_out += "}\r\n";
    m_afterWord = false;
}

void Writer::format(const CharFormat& run)
{
    // Indexes outside the tables and sizes below 1 are replaced in a copy first, so the
    // comparisons and the remembered format use the values really written.
    CharFormat wanted = run;
    const auto fontCount = static_cast<int>(std::max<std::size_t>(m_doc.fonts.size(), 1));
    if (wanted.font < 0 || wanted.font >= fontCount)
        wanted.font = 0;
    if (wanted.colour < 0 || wanted.colour >= static_cast<int>(m_doc.colours.size()))
        wanted.colour = 0;
    if (wanted.halfPoints < 1)
        wanted.halfPoints = kDefaultHalfPoints;
    if (wanted.colour != m_format.colour)
        word("cf", wanted.colour);
    if (wanted.underline != m_format.underline)
        word(wanted.underline ? "ul" : "ulnone");
    if (wanted.bold != m_format.bold)
        word(wanted.bold ? "b" : "b0");
    if (wanted.italic != m_format.italic)
        word(wanted.italic ? "i" : "i0");
    if (wanted.strike != m_format.strike)
        word(wanted.strike ? "strike" : "strike0");
    if (!m_formatKnown || wanted.font != m_format.font)
        word("f", wanted.font);
    if (!m_formatKnown || wanted.halfPoints != m_format.halfPoints)
        word("fs", wanted.halfPoints);
    m_format = wanted;
    m_formatKnown = true;
}

std::string Writer::write()
{
    m_out = "{\\rtf1\\ansi\\ansicpg1252\\deff0";
    fontTable();
    m_out += "\r\n";
    colourTable();
    m_out += "\\viewkind4\\uc1\\pard\\lang1040";
    m_afterWord = true;
    for (const Paragraph& paragraph : m_doc.paragraphs) {
        for (const TextRun& run : paragraph.runs) {
            format(run.format);
            escapedText(run.text);
        }
        // Written after the last paragraph too; an empty paragraph is a \par alone, which the
        // reader turns back into a paragraph without runs.
        word("par");
        m_out += "\r\n";
        m_afterWord = false;
    }
    m_out += "}";
    return std::move(m_out);
}

}  // namespace

std::string writeRtf(const Document& document)
{
    return Writer(document).write();
}

}  // namespace selvio::document
