/*
 * Checks the text store behind a printout, which takes pieces cut anywhere and gives back whole
 * lines by index. The text is held in chunks, whose size the constructor can set, and a line may
 * begin in one piece and end in another. Each test appends text and then compares the lines, the
 * joined text or the sizes with what was put in.
 */
#include "core/print/PrintLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio::print {
namespace {

std::vector<std::string> allLines(const PrintLines& lines)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.lineCount(); ++i)
        out.emplace_back(lines.line(i));
    return out;
}

TEST(PrintLines, PiecesJoinIntoLinesWhereverTheyAreCut)
{
    const std::string text = "  Elenco\r\n   3.ROSSI  \r\n\r\n  Cognome Rossi\r\n  <<<\r\nultima";
    const std::vector<std::string> expected = {"  Elenco", "   3.ROSSI  ", "", "  Cognome Rossi", "  <<<", "ultima"};
    // The cuts include the one between \r and \n, where the line end is complete just when the
    // second piece arrives. At both extremes one of the two pieces is empty.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        PrintLines lines;
        lines.append(text.substr(0, cut));
        lines.append(text.substr(cut));
        EXPECT_EQ(allLines(lines), expected) << "cut at " << cut;
        EXPECT_EQ(lines.text(), text);
    }
}

TEST(PrintLines, ALineOpenWhenItsChunkFillsMovesWholeToTheNext)
{
    // Chunks far smaller than the lines and pieces cut anywhere: every line is read whole,
    // whichever chunk it was begun in.
    const std::string text = "  Elenco\r\n   3.ROSSI  \r\n\r\n  Cognome Rossi\r\n  <<<\r\nultima";
    const std::vector<std::string> expected = {"  Elenco", "   3.ROSSI  ", "", "  Cognome Rossi", "  <<<", "ultima"};
    // A chunk of 1 byte is smaller than each line that has text, so a chunk must be able to hold a
    // line longer than its nominal size.
    for (std::size_t chunk : {1, 4, 10, 24})
        for (std::size_t piece = 1; piece <= 7; ++piece) {
            PrintLines lines(chunk);
            for (std::size_t at = 0; at < text.size(); at += piece)
                lines.append(text.substr(at, piece));
            EXPECT_EQ(allLines(lines), expected) << "chunk " << chunk << ", pieces of " << piece;
            EXPECT_EQ(lines.text(), text);
            EXPECT_EQ(lines.size(), text.size());
        }
}

TEST(PrintLines, LineEndsAndClear)
{
    PrintLines lines;
    EXPECT_EQ(lines.lineCount(), 0u);
    lines.append("a\r\n");
    EXPECT_EQ(allLines(lines), std::vector<std::string>{"a"});  // no empty line after the end
    lines.append("b\nc\rd\r\n");
    // A lone \n ends a line, while a lone \r stays in it as an ordinary character.
    EXPECT_EQ(allLines(lines), (std::vector<std::string>{"a", "b", "c\rd"}));
    lines.clear();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.lineCount(), 0u);
    lines.append("x");
    EXPECT_EQ(allLines(lines), std::vector<std::string>{"x"});
}

TEST(PrintLines, KeepsFarMoreThan32K)
{
    PrintLines lines;
    // One record is two lines and 99 bytes, 17 + 82, so 20000 of them make 1,980,000 bytes.
    const std::string record = "  Cognome Rossi\r\n  " + std::string(78, '<') + "\r\n";
    for (int r = 0; r < 20000; ++r)
        lines.append(record);
    EXPECT_EQ(lines.size(), record.size() * 20000);
    EXPECT_EQ(lines.lineCount(), 40000u);
    EXPECT_EQ(lines.line(39999), "  " + std::string(78, '<'));
}

}  // namespace
}  // namespace selvio::print
