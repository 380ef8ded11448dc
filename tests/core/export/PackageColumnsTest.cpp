#include "core/export/PackageColumns.h"
#include "core/text/DayNumber.h"

#include <gtest/gtest.h>

namespace selvio::packageexport {
namespace {

TEST(PackageColumnsTest, NamesAreMadeValidAndUniqueWhateverTheCase)
{
    struct Case {
        std::vector<std::string> given, expected;
    };
    const Case cases[] = {
        {{"ID", "ETA"}, {"ID", "ETA"}},
        {{"1ST", "_X", ""}, {"v1ST", "v_X", "v"}},                               // a letter first
        {{"A-B", "A B", "A.B"}, {"A_B", "A_B_2", "A_B_3"}},                       // equal once cleaned
        {{"CITT\xC0", "Et\xE0", "\x80UR"}, {"CITTA", "Eta", "v_UR"}},             // Windows-1252 letters
        {{"sesso", "SESSO", "Sesso_2"}, {"sesso", "SESSO_2", "Sesso_2_2"}},       // case does not tell apart
        {{"if", "BY", "str", "strada"}, {"if_", "BY_", "str_", "strada"}},       // reserved words
        {{"str12", "str5_", "str1abc", "STR12x", "str_5"}, {"str_12", "str_5_", "str_1abc", "STR_12x", "str_5"}},
                                                                                   // Stata's str# in any name
        {{std::string(40, 'N'), std::string(40, 'N')}, {std::string(32, 'N'), std::string(30, 'N').append("_2")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(packageNames(c.given), c.expected) << c.given.front();
}

TEST(PackageColumnsTest, TypeCodesGiveTheKindsROfForeignReads)
{
    struct Case {
        std::string code;
        long long width;
        // Empty when the code alone does not settle the kind, as with code 1, or when it is blank,
        // negative or no number. A date code counts as a date only at width 10: " 11" at width 8
        // is text.
        std::optional<Kind> kind;
        DateOrder order = DateOrder::dayMonthYear;
    };
    const Case cases[] = {
        {"  0", 3, Kind::number},   {"  6", 6, Kind::number},   {"1002", 8, Kind::number},
        {" 11", 10, Kind::date},    {" 16", 10, Kind::date},    {"  2", 10, Kind::date, DateOrder::monthDayYear},
        {" 10", 10, Kind::date, DateOrder::monthDayYear},       {" 19", 10, Kind::date, DateOrder::yearMonthDay},
        {" 11", 8, Kind::text},     {" 11", 5, Kind::text},     {"  3", 5, Kind::text},
        {"  5", 1, Kind::text},     {" 17", 5, Kind::text},     {" 18", 20, Kind::text},
        {"  1", 5, std::nullopt},   {"   ", 5, std::nullopt},   {" ab", 5, std::nullopt},
        {" -1", 5, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto kind = kindOfTypeCode(c.code, c.width);
        ASSERT_EQ(kind.has_value(), c.kind.has_value()) << "'" << c.code << "' width " << c.width;
        if (!kind)
            continue;
        EXPECT_EQ(kind->kind, *c.kind) << "'" << c.code << "' width " << c.width;
        // The order has a meaning for dates alone, so the default in the table is not compared for
        // other kinds.
        if (kind->kind == Kind::date) {
            EXPECT_EQ(kind->order, c.order) << c.code;
        }
    }
}

TEST(PackageColumnsTest, NumbersAreWhatAPackageReadsAsOne)
{
    struct Case {
        std::string text;
        // whole speaks of the value and decimals of the digits as written, so 3.00 is whole with
        // two decimals. A leading zero is one before another digit: 007 has it, 0 and 0.5 do not.
        // The flags are compared only when the text is a number.
        bool number, whole = false, leadingZero = false;
        int decimals = 0;
    };
    const Case cases[] = {
        {" 72 ", true, true},   {"-3", true, true},    {"+4", true, true},          {"72.50", true, false, false, 2},
        {"3.00", true, true, false, 2}, {".5", true, false, false, 1}, {"007", true, true, true},
        {"0", true, true},      {"0.5", true, false, false, 1},     {"12,5", false},   {"1e5", false},
        {"1 2", false},         {"abc", false},        {"", false},                 {".", false},
        {"--1", false},         {"1.2.3", false},
    };
    for (const Case& c : cases) {
        const NumberShape shape = numberShape(c.text);
        EXPECT_EQ(shape.number, c.number) << "'" << c.text << "'";
        if (!c.number)
            continue;
        EXPECT_EQ(shape.whole, c.whole) << c.text;
        EXPECT_EQ(shape.leadingZero, c.leadingZero) << c.text;
        EXPECT_EQ(shape.decimals, c.decimals) << c.text;
    }
}

TEST(PackageColumnsTest, DatesAreReadInTheirFieldsOrderAndWhole)
{
    // The expected days always come from day, month, year text, whatever order the tested function
    // is given.
    const auto day = [](const char* ddmmyyyy) { return text::dayNumber(ddmmyyyy); };
    EXPECT_EQ(dateInOrder("05/03/2024", DateOrder::dayMonthYear), day("05/03/2024"));
    EXPECT_EQ(dateInOrder("03/05/2024", DateOrder::monthDayYear), day("05/03/2024"));
    EXPECT_EQ(dateInOrder("2024/03/05", DateOrder::yearMonthDay), day("05/03/2024"));
    EXPECT_EQ(dateInOrder(" 5-3-2024 ", DateOrder::dayMonthYear), day("05/03/2024"));
    // A date needs exactly three parts, a four-digit year and a day that exists, so 31 February
    // fails like plain letters do.
    for (const char* notADate : {"31/02/2024", "13/13/2024", "05/03/24", "03/2024", "ab/cd/efgh", "05/03/2024/1", ""})
        EXPECT_FALSE(dateInOrder(notADate, DateOrder::dayMonthYear)) << notADate;
    EXPECT_FALSE(dateInOrder("13/05/2024", DateOrder::monthDayYear));
}

// Only the last extension of the file name counts, in either case of letters. A name without one
// fits, and the dot in the directory cartella.v2 is not taken for an extension.
TEST(PackageColumnsTest, AnOutputNameMustNotContradictItsFormat)
{
    EXPECT_TRUE(extensionFits("out/dati.dta", Format::dta));
    EXPECT_TRUE(extensionFits("DATI.SAV", Format::sav));
    EXPECT_TRUE(extensionFits("dati", Format::csv));
    EXPECT_TRUE(extensionFits("cartella.v2/dati", Format::csv));
    EXPECT_FALSE(extensionFits("dati.sav", Format::dta));
    EXPECT_FALSE(extensionFits("dati.csv.rec", Format::csv));
}

}  // namespace
}  // namespace selvio::packageexport
