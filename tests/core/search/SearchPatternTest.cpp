/*
 * Checks how a typed search text is tested against a field value, and how day/month/year dates
 * become day numbers. A pattern is built from a match kind and a text and then asked about values;
 * the table feeds it both sides after text::prepared, which trims them and puts them in capitals.
 * The word kinds go with splitWords, the range kind compares numbers or dates, and punctuation
 * removal has to be applied to both sides before they are compared.
 */
#include "core/search/SearchPattern.h"
#include "core/text/DayNumber.h"
#include "core/text/PreparedText.h"

#include <gtest/gtest.h>

#include <string>

namespace selvio::search {
namespace {

struct MatchCase {
    // Cast to MatchKind, so the rows depend on the numeric values of that enum. Going by the rows,
    // 1 to 4 are equals, starts, ends and contains, 5 is differs, 6 and 7 are all and any of the
    // words, and 8 is a range.
    int kind;
    const char* value;  // as stored in the field; prepared before the test
    const char* text;   // as typed; prepared before the test
    bool found;
};

class MatchKinds : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchKinds, PreparedValueAgainstPreparedText)
{
    const MatchCase& c = GetParam();
    const SearchPattern pattern(static_cast<MatchKind>(c.kind), text::prepared(c.text));
    EXPECT_EQ(pattern.matches(text::prepared(c.value)), c.found)
        << "kind " << c.kind << " value \"" << c.value << "\" text \"" << c.text << "\"";
}

// The rows with a blank text fix the edge cases: prepared, it is empty, which equals an empty
// value and starts and ends both values tried, but is not contained in an empty one.
INSTANTIATE_TEST_SUITE_P(
    Table, MatchKinds,
    ::testing::Values(
        // Plain kinds; both sides in capitals and trimmed.
        MatchCase{1, " Rossi ", "rossi", true}, MatchCase{1, "ROSSI MARIO", "rossi", false},
        MatchCase{2, "ROSSI", "ROS", true}, MatchCase{2, "ROSSI", "OSS", false},
        MatchCase{3, "ROSSI", "SSI", true}, MatchCase{3, "ROSSI", "ROS", false},
        MatchCase{4, "ROSSI", "OSS", true}, MatchCase{4, "BIANCHI", "OSS", false},
        MatchCase{5, "BIANCHI", "ROSSI", true}, MatchCase{5, "", "ROSSI", true},
        MatchCase{5, "rossi", "ROSSI", false},
        MatchCase{4, "citt\xE0", "CITT\xC0", true},  // accented capitals
        // A blank search text.
        MatchCase{1, "", " ", true}, MatchCase{1, "X", " ", false},
        MatchCase{2, "", " ", true}, MatchCase{2, "X", " ", true},
        MatchCase{3, "", " ", true}, MatchCase{3, "X", " ", true},
        MatchCase{4, "", " ", false}, MatchCase{4, "X", " ", true},
        MatchCase{5, "", " ", false}, MatchCase{5, "X", " ", true},
        MatchCase{6, "", " ", false}, MatchCase{6, "X", " ", true},
        MatchCase{7, "", " ", false}, MatchCase{7, "X", " ", true},
        MatchCase{8, "", " ", false}, MatchCase{8, "X", " ", true},
        // Word kinds: "+" joins a phrase, several blanks are one separator.
        MatchCase{6, "ROSSI MARIO", "MARIO ROSSI", true}, MatchCase{6, "MARIO DE ROSSI", "mario   rossi", true},
        MatchCase{6, "MARIO ROSSI", "MARIO+ROSSI", true}, MatchCase{6, "ROSSI MARIO", "MARIO+ROSSI", false},
        MatchCase{6, "VIA ROMA 12", "VIA+ROMA 12", true}, MatchCase{6, "VIA ROMA", "VIA+ROMA 12", false},
        MatchCase{6, "ROMA", "ROMA MILANO", false},
        MatchCase{7, "VIA MILANO", "ROMA MILANO", true}, MatchCase{7, "TORINO", "ROMA MILANO", false},
        // Range kind.
        MatchCase{8, "19", ">18", true}, MatchCase{8, "18.5", ">18", true}, MatchCase{8, "18", ">18", false},
        MatchCase{8, "64", "<65", true}, MatchCase{8, "65", "<65", false},
        MatchCase{8, "30", ">18 <65", true}, MatchCase{8, "70", ">18 <65", false},
        MatchCase{8, "7", ">5 <10", true}, MatchCase{8, "4", ">5 <10", false},
        MatchCase{8, "3", ">10 <5", false},  // the lower bound text reads 10 only
        MatchCase{8, "VIA ROMA", "ROMA", true}, MatchCase{8, "MILANO", "ROMA", false},
        MatchCase{8, "A>18", ">18", true},  // not in range, but the text occurs
        MatchCase{8, "abc", ">", false},    // a sign with no bound text: containment only
        // Range kind, date mode: both sides hold "/".
        MatchCase{8, "15/03/2001", ">01/01/2000", true}, MatchCase{8, "20/12/1999", ">01/01/2000", false},
        MatchCase{8, "2001", ">01/01/2000", true},  // no "/" in the value: 2001 > 1
        MatchCase{8, "15/06/2000", ">01/01/2000 <31/12/2000", true},
        MatchCase{8, "15/06/2001", ">01/01/2000 <31/12/2000", false},
        MatchCase{8, "31/01/2000", "<01/02/2000", true}, MatchCase{8, "01/02/2000", "<01/02/2000", false},
        MatchCase{8, "99/99/9999", ">01/01/2000", false}));  // not a date: numeric value 99 < day number

TEST(SearchPattern, RangeBoundsComeFromTheFieldsOwnText)
{
    // Two fields, the first "<10", the second ">5": the second is tested against 5 only.
    const SearchPattern first(MatchKind::range, "<10");
    // The value 3 passes the first pattern (3 < 10) and fails this one (3 is not above 5), so the
    // two must not share their bounds.
    const SearchPattern second(MatchKind::range, ">5");
    EXPECT_TRUE(first.matches("3"));
    EXPECT_TRUE(second.matches("30"));
    EXPECT_FALSE(second.matches("3"));
}

TEST(SearchPattern, SplitsAtMostFiftyWords)
{
    std::string fifty;
    for (int i = 1; i <= 50; ++i)
        fifty += "W" + std::to_string(i) + "  ";
    // The text ends in two blanks, which must not count as a fifty-first word.
    const WordList exact = splitWords(fifty);
    EXPECT_FALSE(exact.overflow);
    ASSERT_EQ(exact.words.size(), 50u);
    EXPECT_EQ(exact.words.back(), "W50");
    EXPECT_TRUE(SearchPattern(MatchKind::allWords, text::prepared(fifty)).matches(text::prepared(fifty)));

    // The extra word sets the flag and is dropped, so a caller has to look at overflow before
    // relying on the words.
    const WordList over = splitWords(fifty + "W51");
    EXPECT_TRUE(over.overflow);
    EXPECT_EQ(over.words.size(), 50u);

    // An empty text gives one empty word, not an empty list; a plus becomes a blank inside its
    // phrase.
    EXPECT_EQ(splitWords("").words, std::vector<std::string>{""});
    EXPECT_EQ(splitWords("A+B  C").words, (std::vector<std::string>{"A B", "C"}));
}

TEST(SearchPattern, PunctuationRemovalKeepsSlashAndLetters)
{
    std::string value = "ROSSI, MARIO.-;:_'/X";
    // Works in place and takes out blanks too, so the two words run together. The slash stays; the
    // range kind needs it to recognise dates.
    toglipunti(value);
    EXPECT_EQ(value, "ROSSIMARIO/X");

    std::string typed = "A.B-C";
    toglipunti(typed);
    // A fresh string for each pass, because toglipunti changes its argument. Both stored forms
    // come to ABC, as does the typed A.B-C.
    for (std::string stored : {"ABC", "A B C"}) {
        toglipunti(stored);
        EXPECT_TRUE(matchesPlain(MatchKind::equals, stored, typed)) << stored;
    }
}

TEST(SearchPattern, SumsTestOnePairWithTheSameKinds)
{
    EXPECT_TRUE(matchesText(MatchKind::equals, "J18", "J18"));
    EXPECT_TRUE(matchesText(MatchKind::differs, "A", "Z"));
    EXPECT_TRUE(matchesText(MatchKind::range, "3", ">0"));
    // The minus sign is read as part of the number, so -3 is below 0. The value is passed before
    // the search text.
    EXPECT_FALSE(matchesText(MatchKind::range, "-3", ">0"));
    EXPECT_TRUE(matchesText(MatchKind::anyWord, "J18", "I10 J18"));
}

TEST(DayNumber, ReadsDayMonthYear)
{
    const auto y2000 = text::dayNumber("01/01/2000");
    ASSERT_TRUE(y2000);
    EXPECT_EQ(*y2000, 36526);  // the day number of 1 January 2000 counted from 30/12/1899
    // The day comes first: 2/1 is one day after 1/1, while 1/2 is 1 February, 31 days after.
    EXPECT_EQ(text::dayNumber("2/1/2000"), *y2000 + 1);
    EXPECT_EQ(text::dayNumber("1/2/2000"), *y2000 + 31);
    EXPECT_EQ(text::dayNumber(" 1-1-2000 "), y2000);
    EXPECT_EQ(text::dayNumber("1.1.00"), y2000);
    // Two-digit years fall on both sides of the century: 00 above is 2000, and 99 is 1999, a year
    // of 365 days.
    EXPECT_EQ(text::dayNumber("01/01/99"), *y2000 - 365);
    // A month with a four-digit year stands for the first of that month; 12/03 in the list below
    // is refused.
    EXPECT_EQ(text::dayNumber("12/2003"), text::dayNumber("01/12/2003"));
    EXPECT_EQ(text::dayNumber("29/02/2004").has_value(), true);
    // A refusal is an empty optional, not a day number. It covers impossible days and months,
    // missing parts, a five-digit year and trailing characters.
    for (const char* bad : {"", "29/02/2003", "32/01/2000", "01/13/2000", "1/1", "12/03", "1/1/2000 <",
                            "a/1/2000", "01/01/20001", "1//2000", "1/1/2000/"})
        EXPECT_FALSE(text::dayNumber(bad)) << bad;
}

}  // namespace
}  // namespace selvio::search
