/*
 * Merges small templates through elabcom and compares each returned document with the one
 * expected. plainDocument builds both sides of most comparisons, so text and runs have the same
 * form on each. recordValues supplies the numbered boxes, and kNumCampi says how many of them
 * count as fields.
 */
#include "core/document/DocumentMerge.h"

#include "PrintDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio::document {
namespace {

Document plainDocument(const std::vector<std::string>& paragraphs)
{
    Document doc;
    for (const std::string& text : paragraphs)
        doc.paragraphs.push_back(Paragraph{{TextRun{{}, text}}});
    // Normalised paragraph by paragraph, so that the comparison does not hinge on how the text was
    // put into runs.
    normaliseRuns(doc.paragraphs.back().runs);
    return doc;
}

std::vector<std::string> recordValues()
{
    // Boxes 0 to 200, the index being the number in the placeholder. Box 7 holds text but lies
    // above kNumCampi, so *(7)* must still come out empty.
    std::vector<std::string> values(201);
    values[1] = "Nicol\xF2";  // Windows-1252
    values[2] = "";
    values[3] = " ROSSI ";
    values[4] = "*(3)*";
    values[5] = "12/03/1950";
    values[6] = "ABCDEFGHIJKL";
    values[7] = "beyond numCampi";
    return values;
}

constexpr int kNumCampi = 6;
const std::string kBlanks(10, ' ');

// Each character of the value takes one blank after the placeholder, up to ten: ROSSI before ten
// blanks leaves five, and the twelve letters of field 6 before twelve blanks leave two. The value
// is trimmed first, and an empty one takes none.
TEST(DocumentMerge, ValuesReplacePlaceholdersAndTheBlanksTheyTake)
{
    const struct {
        const char* name;
        std::vector<std::string> templ;
        std::vector<std::string> merged;
    } cases[] = {
        {"fields 3 and 5", {"Gentile *(3)*" + kBlanks + "nato il *(5)*" + kBlanks + "."},
         {"Gentile ROSSI     nato il 12/03/1950."}},
        {"fewer blanks than the value", {"*(5)*   dopo"}, {"12/03/1950dopo"}},
        {"more than ten blanks", {"*(6)*" + kBlanks + "  x", "*(3)*" + kBlanks + "  y"},
         {"ABCDEFGHIJKL  x", "ROSSI       y"}},
        {"no blanks", {"*(3)*, *(5)*"}, {"ROSSI, 12/03/1950"}},
        {"empty value", {"*(2)*     x"}, {"     x"}},
        {"accented value", {"*(1)* "}, {"Nicol\xC3\xB2"}},
        {"unclosed", {"fine *(3", "*(5)*"}, {"fine *(3", "12/03/1950"}},
        {"unclosed before a placeholder", {"*(3 e *(5)*"}, {"*(3 e 12/03/1950"}},
        // Box 0 and the boxes above numCampi are empty; no box is above 200.
        {"fields without a value", {"*(7)*  a *(0)*b *(200)*c *(3)*"}, {"  a b c ROSSI"}},
        {"no field number", {"*(201)* *(1000)* *()* *(x)* *(-1)* *(3)*"}, {"*(201)* *(1000)* *()* *(x)* *(-1)* ROSSI"}},
        // The number is read as the program reads numbers: blanks anywhere, a leading "+".
        {"a number written by hand", {"*( 3)*, *( 5 )*, *(+3)*, *(0 0 3)*, *(\t3)*"},
         {"ROSSI, 12/03/1950, ROSSI, ROSSI, ROSSI"}},
        {"a text that is no number stays", {"*(3x)* *(2.5)* *( )* *(+)* *(++3)* *(3)*"},
         {"*(3x)* *(2.5)* *( )* *(+)* *(++3)* ROSSI"}},
        {"value holding a placeholder", {"*(4)*     *(3)*"}, {"*(3)*ROSSI"}},
        {"no placeholders", {"Caro signore", ""}, {"Caro signore", ""}},
    };
    const std::vector<std::string> values = recordValues();
    for (const auto& c : cases)
        EXPECT_EQ(elabcom(plainDocument(c.templ), values, kNumCampi), plainDocument(c.merged)) << c.name;
}

TEST(DocumentMerge, ValueTakesTheFormatOfThePlaceholdersFirstCharacter)
{
    const CharFormat bold{.bold = true};
    const CharFormat italic{.italic = true};
    Document templ;
    // The placeholder starts in bold and ends in italic. ROSSI takes five blanks, two from the
    // italic run and three from the plain one, so nothing italic is left.
    templ.paragraphs.push_back(Paragraph{{TextRun{bold, "Sig. *("}, TextRun{italic, "3)*  "}, TextRun{{}, "   fine"}}});
    const Document merged = elabcom(templ, recordValues(), kNumCampi);
    ASSERT_EQ(merged.paragraphs.size(), 1u);
    EXPECT_EQ(merged.paragraphs[0].runs, (std::vector<TextRun>{TextRun{bold, "Sig. ROSSI"}, TextRun{{}, "fine"}}));
}

TEST(DocumentMerge, WithoutFieldsEveryPlaceholderIsEmpty)
{
    const Document templ = plainDocument({"*(3)*" + kBlanks + "x"});
    EXPECT_EQ(elabcom(templ, recordValues(), 0), plainDocument({kBlanks + "x"}));
    // Three boxes end at number 2, so field 3 is within kNumCampi but has no box, and counts as
    // empty.
    EXPECT_EQ(elabcom(templ, std::vector<std::string>(3), kNumCampi), plainDocument({kBlanks + "x"}));
}

}  // namespace
}  // namespace selvio::document
