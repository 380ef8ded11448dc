#include "core/document/RtfReader.h"
#include "core/document/RtfWriter.h"

#include "PrintDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace selvio::document {
namespace {

// As a rich text box writes a template with two placeholders.
constexpr std::string_view kRichTextBoxSample =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\lang1040\\f0\\fs20 Gentile *(3)*   \\par\r\n"
    "nato il \\b *(5)*\\b0           \\par\r\n"
    "}";

TEST(Rtf, ReadsWhatRichTextBoxesWriteAndWritesItBackAlike)
{
    // The blank that ends a control word is not text. After \b0 stand eleven blanks, of which the
    // first is the delimiter and ten remain, the room a merged value may take up.
    const Document doc = readRtf(kRichTextBoxSample);
    const CharFormat normal{.halfPoints = 20};
    CharFormat bold = normal;
    bold.bold = true;
    const Document expected{
        {Font{"Arial", "fnil", 0}},
        {},
        {Paragraph{{TextRun{normal, "Gentile *(3)*   "}}},
         Paragraph{{TextRun{normal, "nato il "}, TextRun{bold, "*(5)*"}, TextRun{normal, std::string(10, ' ')}}}},
    };
    EXPECT_EQ(doc, expected);
    EXPECT_EQ(plainText(doc), "Gentile *(3)*   \nnato il *(5)*" + std::string(10, ' '));
    // Here the comparison is byte for byte, so header words, line ends and the place of each
    // format switch in the writer are all pinned by the sample.
    EXPECT_EQ(writeRtf(doc), kRichTextBoxSample);
}

// A template a word processor could have written: two fonts, a colour table, bold, italic,
// underline, strike-through, sizes, accented letters, a quote, tabs and a line break.
TEST(Rtf, FormattedTemplateReadWrittenAndReadAgainIsEqual)
{
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman\\fprq2\\fcharset0{\\*\\panose 02020603050405020304}Times New Roman;}}\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\n"
        "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\lang1040\\f0\\fs20 "
        "Egregio \\b Sig.\\b0  {\\i\\cf1 Nicol\\'f2} \\ul citt\\'e0\\ulnone\\tab \\strike 5\\'80\\strike0\\par\n"
        "\\f1\\fs28\\cf2 \"Caf\\u233?\" \\u937?\\line fine\\par\n"
        "\\pard\\par\n}";
    const Document first = readRtf(rtf);
    ASSERT_EQ(first.fonts.size(), 2u);
    // The pitch word and the starred panose group inside the font entry are dropped, and neither
    // may leak into the name.
    EXPECT_EQ(first.fonts[1], (Font{"Times New Roman", "froman", 0}));
    // The colour table opens with an empty entry, the automatic colour. It takes index 0, which
    // makes \cf1 red and \cf2 dark blue.
    EXPECT_EQ(first.colours, (std::vector<Colour>{Colour{}, Colour::rgb(255, 0, 0), Colour::rgb(0, 0, 128)}));
    ASSERT_EQ(first.paragraphs.size(), 3u);
    const auto& runs = first.paragraphs[0].runs;
    // A run ends where the format changes: "Egregio ", "Sig.", a blank, the name, a blank, the
    // underlined word, the tab, and the struck-out price. Leaving the braces also drops italic and
    // colour.
    ASSERT_EQ(runs.size(), 8u);
    EXPECT_EQ(runs[1].text, "Sig.");
    EXPECT_TRUE(runs[1].format.bold);
    EXPECT_EQ(runs[3].text, "Nicol\xC3\xB2");
    EXPECT_TRUE(runs[3].format.italic);
    EXPECT_EQ(runs[3].format.colour, 1);
    EXPECT_EQ(runs[5].text, "citt\xC3\xA0");
    EXPECT_TRUE(runs[5].format.underline);
    EXPECT_EQ(runs[7].text, "5\xE2\x82\xAC");
    EXPECT_TRUE(runs[7].format.strike);
    const TextRun& second = first.paragraphs[1].runs.at(0);
    EXPECT_EQ(second.format, (CharFormat{.font = 1, .halfPoints = 28, .colour = 2}));
    EXPECT_EQ(second.text, "\"Caf\xC3\xA9\" \xCE\xA9" + std::string(kLineSeparator) + "fine");
    // A \par with nothing before it still makes a paragraph, one without runs. The closing brace
    // after it adds no fourth.
    EXPECT_TRUE(first.paragraphs[2].runs.empty());
    EXPECT_EQ(plainText(first), "Egregio Sig. Nicol\xC3\xB2 citt\xC3\xA0\t5\xE2\x82\xAC\n\"Caf\xC3\xA9\" \xCE\xA9\nfine\n");

    const std::string written = writeRtf(first);
    EXPECT_EQ(written.find('"'), std::string::npos) << written;
    // The second reading is compared with the first, not with the source text, because the writer
    // may spell the same content differently.
    EXPECT_EQ(readRtf(written), first) << written;
}

TEST(Rtf, WriterEscapesEachCharacterTheWayRtfWants)
{
    const struct {
        const char* text;  // UTF-8
        const char* rtf;
    } cases[] = {
        {"citt\xC3\xA0", "citt\\'e0"},
        {"\xE2\x82\xAC", "\\'80"},                   // euro sign, in Windows-1252 at 0x80
        {"\xCE\xA9", "\\u937?"},                      // beyond Windows-1252
        {"\xEF\xBF\xBD", "\\u-3?"},                   // above 0x7FFF: a negative number
        {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},  // beyond the first plane: a pair
        {"a\"b", "a\\'22b"},
        {"{\\}", "\\{\\\\\\}"},
        {"a\tb", "a\\tab b"},
    };
    for (const auto& c : cases) {
        const Document doc{{}, {}, {Paragraph{{TextRun{{}, c.text}}}}};
        const std::string rtf = writeRtf(doc);
        // Adding \par to the search text makes sure nothing else is written between the escaped
        // text and the end of the paragraph.
        EXPECT_NE(rtf.find(std::string(c.rtf) + "\\par"), std::string::npos) << c.text << "\n" << rtf;
        // Only paragraphs are compared, since the model given here has no fonts and the written
        // file gets a default one.
        EXPECT_EQ(readRtf(rtf).paragraphs, doc.paragraphs) << c.text;
    }
}

TEST(Rtf, MalformedInputGivesTheTextItCanRecover)
{
    // One hundred thousand open groups: a reader that used a stack frame for each brace could run
    // out of stack here.
    const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "fondo" + std::string(100000, '}') + "}";
    const struct {
        const char* name;
        std::string rtf;
        std::string text;
    } cases[] = {
        {"cut file", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Buon", "Buon"},
        {"cut inside a table", "{\\rtf1{\\fonttbl{\\f0 Ari", ""},
        {"cut after a backslash", "{\\rtf1 fine\\", "fine"},
        {"cut escape", "{\\rtf1 a\\'e", "ae"},
        {"broken escape", "{\\rtf1 a\\'zzb}", "azzb"},
        {"extra closing braces", "{\\rtf1 uno}} due}", "uno due"},
        {"missing closing braces", "{\\rtf1 {\\b uno {\\i due", "uno due"},
        {"deep nesting", deep, "fondo"},
        {"star inside a group", "{\\rtf1 {uno \\*due}}", "uno due"},
        {"unknown words and starred groups", "{\\rtf1 uno \\foo123 due{\\*\\bar nascosto}tre{\\stylesheet{\\s0 Normal;}}}", "uno duetre"},
        {"field result kept, instruction skipped", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt sito}}}", "sito"},
        {"binary data skipped", "{\\rtf1 a{\\pict\\bin4 {}{}b}c}", "ac"},
        {"binary data cut", "{\\rtf1 a\\bin99999999999 xyz", "a"},
        {"huge numbers", "{\\rtf1\\fs99999999999999999999\\cf99999999999\\f-99999999999\\uc999999 grande}", "grande"},
        {"fallback skip", "{\\rtf1\\uc2 \\u937\\'3f\\'3fx\\u937 {y}}", "\xCE\xA9x\xCE\xA9y"},
        {"lone surrogate", "{\\rtf1 \\u-10179?x}", "\xEF\xBF\xBDx"},
        {"plain text", "Caro\r\nsignore \xE8\r\n", "Caro\nsignore \xC3\xA8"},
        {"empty", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainText(readRtf(c.rtf)), c.text) << c.name;
}

// Inputs the fuzzer found not to come back alike once written.
TEST(Rtf, WrittenAgainReadsTheSame)
{
    const struct {
        const char* name;
        std::string rtf;
    } cases[] = {
        {"control character in plain text", "Car\n*( \x1c 3)*\r\n"},
        {"tab in a font name", "{\\rtf1{\\fonttbl{\\f0\\fswiss Nor\tma\\tab l;}}\\f0 x}"},
    };
    for (const auto& c : cases) {
        const Document doc = readRtf(c.rtf);
        // What counts is that the model is stable: whatever the first reading made of the odd
        // character, writing and reading must give it back unchanged.
        const Document again = readRtf(writeRtf(doc));
        EXPECT_EQ(again.paragraphs, doc.paragraphs) << c.name;
        if (!doc.fonts.empty()) {  // an empty table is written with one default font
            EXPECT_EQ(again.fonts, doc.fonts) << c.name;
        }
    }
    // A font name the window gives, beyond Windows-1252.
    const Document doc{{Font{"\xCE\xA9mega"}}, {}, {Paragraph{{TextRun{{}, "x"}}}}};
    // This model is built by hand and has a font, so the whole document can be compared, name
    // included.
    EXPECT_EQ(readRtf(writeRtf(doc)), doc);
}

TEST(Rtf, OutOfRangeFormatsAreLimited)
{
    // Font numbers in a file are labels, while the model holds positions in its table: \f3 becomes
    // 0 and \f7 becomes 1. \deff7 therefore makes position 1 the default that unknown \f9 falls
    // back to.
    const Document doc = readRtf("{\\rtf1{\\fonttbl{\\f3 Arial;}{\\f7 Courier;}}\\deff7\\f9\\fs99999999 a\\f3\\cf4\\fs0 b}");
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const auto& runs = doc.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].format, (CharFormat{.font = 1, .halfPoints = 3276}));  // unknown font: the default
    EXPECT_EQ(runs[1].format, (CharFormat{.font = 0, .halfPoints = 3276}));  // \fs0 ignored, no colour table
}

}  // namespace
}  // namespace selvio::document
