/*
 * Checks the text helpers: reading a number from the start of loose text, writing numbers,
 * converting between Windows-1252 and UTF-8, and trimming and capitalising. Number reading does
 * not fail on bad text but falls back to 0. Conversion to Windows-1252 comes in two forms:
 * utf8ToCp1252 puts a question mark for what it cannot convert, while utf8ToCp1252Exact returns an
 * error with a message.
 */
#include "core/text/Cp1252.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "core/text/PreparedText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace selvio::text {
namespace {

struct NumericCase {
    const char* text;
    double value;
};

class NumericValueTest : public ::testing::TestWithParam<NumericCase> {};

TEST_P(NumericValueTest, ReadsTheNumberAtTheStart)
{
    // The quotes in the failure text make leading and trailing blanks visible.
    EXPECT_DOUBLE_EQ(numericValue(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// Blanks, tabs and line breaks are skipped even between digits, so "1 2" is 12. Reading stops at
// the first character that cannot continue the number: a comma, a slash or a second point. 'd'
// marks an exponent like 'e', and an exponent without digits is ignored.
INSTANTIATE_TEST_SUITE_P(Cases, NumericValueTest,
                         ::testing::Values(NumericCase{" 12abc", 12}, NumericCase{"1 2", 12},
                                           NumericCase{"12,5", 12}, NumericCase{"abc", 0},
                                           NumericCase{"", 0}, NumericCase{"   ", 0},
                                           NumericCase{" 90", 90}, NumericCase{"-3.5x", -3.5},
                                           NumericCase{"+7", 7}, NumericCase{"- 4", -4},
                                           NumericCase{"\t1\n0", 10}, NumericCase{".5", 0.5},
                                           NumericCase{"5.", 5}, NumericCase{"1e3", 1000},
                                           NumericCase{"1E-2", 0.01}, NumericCase{"2e", 2},
                                           NumericCase{"2e+", 2}, NumericCase{"3d2", 300},
                                           NumericCase{"-", 0}, NumericCase{".", 0},
                                           NumericCase{"1.2.3", 1.2}, NumericCase{"01/02/2003", 1},
                                           NumericCase{"1e-999", 0}));

TEST(NumericValue, HugeExponentIsInfiniteAndWholeValueClampsIt)
{
    EXPECT_TRUE(std::isinf(numericValue("1e999")));
    // Infinity is held to the upper bound, and a fraction is dropped, not rounded: 12.9 gives 12.
    EXPECT_EQ(wholeValue("1e999", 0, 999), 999);
    EXPECT_EQ(wholeValue("-5", 0, 999), 0);
    EXPECT_EQ(wholeValue(" 12.9", 0, 999), 12);
}

TEST(NumberText, DecimalAndSignedForms)
{
    EXPECT_EQ(decimalText(12LL), "12");
    EXPECT_EQ(decimalText(12.0), "12");
    // Negative zero must not show its sign.
    EXPECT_EQ(decimalText(-0.0), "0");
    EXPECT_EQ(decimalText(2.5), "2.5");
    EXPECT_EQ(decimalText(0.1), "0.1");
    // Zero and positive numbers get a blank where the minus would stand.
    EXPECT_EQ(signedNumberText(12LL), " 12");
    EXPECT_EQ(signedNumberText(0.0), " 0");
    EXPECT_EQ(signedNumberText(-12LL), "-12");
    EXPECT_EQ(" " + signedNumberText(0LL), "  0");  // the record count label of an empty file
}

// Subtracting 0x20 from every byte would not do: \xFF becomes \x9F, \x9A becomes \x8A, and \xF7
// must not turn into the multiplication sign \xD7.
TEST(Cp1252, UpperCaseCoversAccentedLetters)
{
    // àèéìòù ç ñ ÿ š œ ž, and the division sign and ß which have no capital.
    EXPECT_EQ(toUpper("rossi \xE0\xE8\xE9\xEC\xF2\xF9 \xE7\xF1\xFF\x9A\x9C\x9E \xF7\xDF"),
              "ROSSI \xC0\xC8\xC9\xCC\xD2\xD9 \xC7\xD1\x9F\x8A\x8C\x8E \xF7\xDF");
}

TEST(Cp1252, Utf8RoundTripKeepsEveryByte)
{
    std::string all;
    // The counter is an int because an 8-bit one would never reach 256.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    EXPECT_EQ(cp1252ToUtf8("citt\xE0 \x80"), "citt\xC3\xA0 \xE2\x82\xAC");
}

TEST(Cp1252, UnrepresentableAndBrokenUtf8BecomeQuestionMarks)
{
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");          // a Chinese character
    EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");                 // cut sequence
    // The literal is split because 'b' is a hex digit and would be read as part of the escape.
    EXPECT_EQ(utf8ToCp1252("\xFF" "b"), "?b");              // invalid lead byte
    // Only the broken lead byte is replaced; the '(' after it is read again as a character of its
    // own.
    EXPECT_EQ(utf8ToCp1252("\xC3(x"), "?(x");               // bad continuation
}

TEST(Cp1252, ExactConversionRefusesWhatWindows1252Lacks)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const auto every = utf8ToCp1252Exact(cp1252ToUtf8(all));
    ASSERT_TRUE(every);
    EXPECT_EQ(*every, all);

    const struct {
        std::string utf8;
        std::string refusal;
    } refused[] = {
        {"\xC4\x81", "il carattere \xC4\x81 non esiste"},              // a with macron
        {"via \xE4\xB8\xAD", "il carattere \xE4\xB8\xAD non esiste"},  // a Chinese character
        {"\xF0\x9F\x98\x80", "il carattere \xF0\x9F\x98\x80 non esiste"},
        {"a\xC3", "non \xC3\xA8 UTF-8 valido"},
        {"\xC1\x81", "non \xC3\xA8 UTF-8 valido"},  // overlong A
        {"\xFF", "non \xC3\xA8 UTF-8 valido"},
    };
    for (const auto& c : refused) {
        const auto converted = utf8ToCp1252Exact(c.utf8);
        ASSERT_FALSE(converted) << c.utf8;
        // A valid character with no Windows-1252 code is quoted in the message, while malformed
        // bytes are only reported as invalid UTF-8.
        EXPECT_NE(converted.error().message.find(c.refusal), std::string::npos) << converted.error().message;
    }
    // The lenient form replaces both bytes of the overlong sequence with a single mark.
    EXPECT_EQ(utf8ToCp1252("\xC1\x81"), "?");
}

TEST(PreparedText, CapitalsWithoutOuterBlanks)
{
    EXPECT_EQ(prepared("  rossi mario  "), "ROSSI MARIO");
    EXPECT_EQ(prepared("   "), "");
    // The tab also stops the trimming, so blanks behind it would stay.
    EXPECT_EQ(prepared("\tx "), "\tX");  // only blanks are trimmed
    EXPECT_EQ(trimRightBlanks("ab  "), "ab");
    EXPECT_EQ(trimLeftBlanks("  ab "), "ab ");
}

}  // namespace
}  // namespace selvio::text
