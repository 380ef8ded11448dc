/*
 * Feeds check files as byte strings to readCheckFile, asks the resulting labels about fields and
 * codes, and writes them out again with checkFileBytes to see that they survive a second reading.
 * A reading carries either labels or the line and text of a problem, so the tests look at
 * understood() before they trust its labels. One sample text, kCheckFile, serves the tests of
 * labels, of entry rules and of writing; a change to it shifts the expectations of all three. The
 * last test builds much larger texts and compares the reading times of two sizes.
 */
#include "core/labels/CheckFileReader.h"
#include "core/labels/CheckFileWriter.h"

#include "GrowthRatio.h"

#include <gtest/gtest.h>

#include <string>

namespace selvio::labels {
namespace {

// Every form the reader takes, in one file: named sets (the block form and the one-line
// form), a field's own pairs, USE of a set and of another field, quoted and unquoted texts,
// an accented Windows-1252 text, comments, keywords in any case, commands it skips with
// blocks nested in them, and CR LF, LF and lone CR line ends mixed.
const std::string kCheckFile =
    "* made by hand\r\n"
    "LABELBLOCK\r\n"
    "  LABEL yesno\r\n"
    "    0  No\r\n"
    "    1  Yes\r\n"
    "  END\r\n"
    "  label distance\n"
    "    1  \"0-25 km\"\n"
    "    2  \"26-62 km\"\n"
    "  end\n"
    "  LABEL l_sex 1 man 2 woman END\r"
    "END\r\n"
    "\r\n"
    "BEFORE FILE\r\n"
    "  IF sex = 1 THEN\r\n"
    "    HELP \"END of it\"\r\n"
    "  ENDIF\r\n"
    "END\r\n"
    "SEX\r\n"
    "  COMMENT LEGAL   \r\n"
    "    1 \"Female\"\r\n"
    "    2 \"Male\"\r\n"
    "  END\r\n"
    "  MISSINGVALUE 9\r\n"
    "  RANGE 1 2\r\n"
    "  JUMPS\r\n"
    "    1 age\r\n"
    "  END\r\n"
    "  AFTER ENTRY\r\n"
    "    IF sex = 2 THEN\r\n"
    "      IF age > 40 THEN BEEP ENDIF\r\n"
    "      LEGAL\r\n"
    "        3\r\n"
    "      END\r\n"
    "    ENDIF\r\n"
    "  END\r\n"
    "end\r\n"
    "runok\n"
    "  comment legal use YESNO\n"
    "  MUSTENTER\n"
    "END\n"
    "kmgrp\r\n"
    "  COMMENT LEGAL USE distance\r\n"
    "END\r\n"
    "sex2\r\n"
    "  COMMENT LEGAL USE sex\r\n"
    "END\r\n"
    "citt\xE0\r\n"
    "  COMMENT LEGAL\r\n"
    "    RM \"Citt\xE0 di Roma\"\r\n"
    "    3 Molto buono\r\n"
    "  END\r\n"
    "END\r\n";

TEST(CheckFile, ReadsEveryFormOfLabels)
{
    const CheckFileReading reading = readCheckFile(kCheckFile);
    ASSERT_TRUE(reading.understood()) << reading.problemLine << ": " << reading.problem;
    const ValueLabels& labels = reading.labels;
    ASSERT_EQ(labels.sets.size(), 3u);
    // Sets keep the order of the file. This one stands on a single line that ends in a lone CR, so
    // the line end has to be recognised for the block's own END to be found.
    EXPECT_EQ(labels.sets[2], (LabelSet{"l_sex", {{"1", "man"}, {"2", "woman"}}}));

    struct Case {
        const char* field;
        const char* content;
        const char* label;  // nullptr: none
    };
    // Field names match in any case, accented letters included: C0 finds the field written with
    // E0. Codes match after trimming and as whole numbers, so " 2" finds 2 and "01" finds 1. Code
    // 3 of sex has no label because it occurs only in a skipped block, and age is named only
    // inside other fields' commands.
    const Case cases[] = {
        {"sex", "1", "Female"},          {"sex", " 2", "Male"},       {"sex", "3", nullptr},
        {"SEX", "01", "Female"},         {"runok", "0", "No"},        {"RUNOK", "1", "Yes"},
        {"kmgrp", "2", "26-62 km"},      {"sex2", "2", "Male"},       {"citt\xE0", "RM", "Citt\xE0 di Roma"},
        {"CITT\xC0", "3", "Molto buono"}, {"age", "1", nullptr},
    };
    for (const Case& c : cases) {
        // The result is a pointer, null when there is no label. Both sides are turned into text so
        // that a mismatch prints readably.
        const std::string* label = labels.labelOf(c.field, c.content);
        EXPECT_EQ(label ? *label : std::string("(none)"), c.label ? c.label : "(none)")
            << c.field << " " << c.content;
    }
    const FieldLabels* sex = labels.field("sex");
    ASSERT_NE(sex, nullptr);
    EXPECT_EQ(sex->missingValues, std::vector<std::string>{"9"});
    // Missing values follow the same number rule as codes: 09 is the 9 of MISSINGVALUE.
    EXPECT_TRUE(labels.isMissing(*sex, "09"));
    EXPECT_FALSE(labels.isMissing(*sex, "1"));
}

TEST(CheckFile, KeepsTheRulesOfDataEntryAndSkipsTheRest)
{
    // kCheckFile: SEX has RANGE 1 2 beside its pairs (the LEGAL inside AFTER ENTRY is skipped
    // with its block), runok MUSTENTER beside its set.
    const ValueLabels labels = readCheckFile(kCheckFile).labels;
    const FieldLabels* sex = labels.field("sex");
    ASSERT_NE(sex, nullptr);
    EXPECT_TRUE(sex->hasRange);
    // The bounds are kept as the text of the file and not as numbers, which lets INFINITY stand as
    // a bound further down.
    EXPECT_EQ(sex->rangeLow + " " + sex->rangeHigh, "1 2");
    EXPECT_TRUE(sex->legal.empty());
    EXPECT_FALSE(sex->mustEnter);
    EXPECT_TRUE(labels.field("runok")->mustEnter);

    // Fields with rules alone are kept; LEGAL on one line, over lines, with END on a code's line.
    const CheckFileReading reading = readCheckFile("eta\r\n  RANGE 18 INFINITY\r\n  MUSTENTER\r\nEND\r\n"
                                                   "peso\r\n  range -INFINITY 150.5\r\nEND\r\n"
                                                   "gruppo\r\n  LEGAL\r\n    A\r\n    \"B C\"\r\n  END\r\nEND\r\n"
                                                   "sigla\r\n  LEGAL 1 2 END\r\n  LEGAL\r\n  3 END\r\nEND\r\n"
                                                   "altro\r\n  LEGAL USE gruppo\r\n  TYPE STATUSBAR\r\nEND\r\n");
    ASSERT_TRUE(reading.understood()) << reading.problemLine << ": " << reading.problem;
    struct Case {
        const char* field;
        bool kept, hasRange;
        std::string low, high;
        std::vector<std::string> legal;
        bool mustEnter;
    };
    // The two LEGAL lists of sigla add up to 1, 2, 3 instead of the second replacing the first.
    // The LEGAL USE and TYPE lines of altro leave no rule behind, and a field without rules or
    // labels is not kept at all.
    const Case cases[] = {
        {"eta", true, true, "18", "INFINITY", {}, true},
        {"peso", true, true, "-INFINITY", "150.5", {}, false},
        {"gruppo", true, false, "", "", {"A", "B C"}, false},
        {"sigla", true, false, "", "", {"1", "2", "3"}, false},
        {"altro", false, false, "", "", {}, false},
    };
    for (const Case& c : cases) {
        const FieldLabels* field = reading.labels.field(c.field);
        ASSERT_EQ(field != nullptr, c.kept) << c.field;
        if (!field)
            continue;
        EXPECT_EQ(field->hasRange, c.hasRange) << c.field;
        EXPECT_EQ(field->rangeLow, c.low) << c.field;
        EXPECT_EQ(field->rangeHigh, c.high) << c.field;
        EXPECT_EQ(field->legal, c.legal) << c.field;
        EXPECT_EQ(field->mustEnter, c.mustEnter) << c.field;
        // Codes from a plain LEGAL limit the entry but have no texts, so they never turn into
        // labels. Only COMMENT LEGAL brings those.
        EXPECT_TRUE(reading.labels.labelsOf(*field).empty()) << c.field;
    }
    EXPECT_FALSE(reading.labels.hasLabels());
    // The line reported is the one where the unfinished list starts, not the end of the file where
    // its absence is noticed.
    EXPECT_EQ(readCheckFile("eta\r\n  LEGAL\r\n    1\r\n").problemLine, 2);  // LEGAL without END
}

TEST(CheckFile, AFileThatIsNotLabelsGivesNoneAndTheLineNotUnderstood)
{
    struct Case {
        const char* name;
        std::string bytes;
        int line;
    } const cases[] = {
        {"field block without END", "sex\r\n  COMMENT LEGAL\r\n    1 F\r\n  END\r\n", 1},
        {"pairs without END", "LABELBLOCK\r\n  LABEL x\r\n    1 a\r\n", 2},
        {"open quote", "LABELBLOCK\r\n  LABEL x\r\n    1 \"a\r\n  END\r\nEND\r\n", 3},
        {"END with no block", "sex\r\nEND\r\nEND\r\n", 3},
        {"code without label", "LABELBLOCK\r\n  LABEL x\r\n    1\r\n  END\r\nEND\r\n", 3},
        {"USE of nothing", "sex\r\n  COMMENT LEGAL USE nosuch\r\nEND\r\n", 2},
        {"fields using each other", "a\r\n COMMENT LEGAL USE b\r\nEND\r\nb\r\n COMMENT LEGAL USE a\r\nEND\r\n", 2},
        {"a chain into fields using each other",
         "a\r\n COMMENT LEGAL USE b\r\nEND\r\nb\r\n COMMENT LEGAL USE c\r\nEND\r\nc\r\n COMMENT LEGAL USE B\r\nEND\r\n"
         "d\r\n COMMENT LEGAL 1 x END\r\nEND\r\n", 2},
        {"IF without ENDIF", "sex\r\n  IF a THEN\r\nEND\r\n", 2},
        {"words at the top", "this is not a field\r\n", 1},
    };
    for (const Case& c : cases) {
        const CheckFileReading reading = readCheckFile(c.bytes);
        EXPECT_EQ(reading.problemLine, c.line) << c.name << ": " << reading.problem;
        EXPECT_FALSE(reading.problem.empty()) << c.name;
        // One problem empties the whole result. The field d of the chain has valid pairs of its
        // own and is dropped with the rest.
        EXPECT_TRUE(reading.labels.empty()) << c.name;
    }
    // An empty file is understood and simply has no labels, which differs from a file that could
    // not be read.
    EXPECT_TRUE(readCheckFile("").understood());
    EXPECT_TRUE(readCheckFile("* only a comment\r\n").labels.empty());
    // After a tab or a vertical tab, * still starts a comment: no field is named *ENDIF,
    // which the writer would write at the start of a line and read back as a comment.
    const CheckFileReading indented = readCheckFile("\v *ENDIF\r\n\t* note\r\nsex\r\n  COMMENT LEGAL\r\n    1 M\r\n  END\r\nEND\r\n");
    ASSERT_TRUE(indented.understood()) << indented.problem;
    ASSERT_EQ(indented.labels.fields.size(), 1u);
    EXPECT_EQ(indented.labels.fields[0].field, "sex");
}

TEST(CheckFile, ValuesMatchAfterTrimmingAndAsWholeNumbers)
{
    struct Case {
        const char* content;
        const char* code;
        // Whole numbers compare by value, so "1 " equals "001" and "-0" equals "0". Anything else
        // compares as trimmed text: "1.0" is not 1, and "m" is not "M", although field names
        // ignore case. Two empty values are the same.
        bool same;
    } const cases[] = {
        {"1", "1", true},    {" 1", "1", true},  {"01", "1", true},  {"1 ", "001", true},
        {"-0", "0", true},   {"-1", "1", false}, {"1.0", "1", false}, {"m", "M", false},
        {" ab ", "ab", true}, {"", "", true},    {"10", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sameValue(c.content, c.code), c.same) << '"' << c.content << "\" \"" << c.code << '"';
}

TEST(CheckFile, WritesTheLabelsOfTheFieldsItHoldsAndReadsThemBack)
{
    const ValueLabels source = readCheckFile(kCheckFile).labels;
    // The names stand for the fields of the data file being written. id has no labels in the
    // source, and kmgrp is left out on purpose, so its set distance must not appear in the output.
    const std::vector<std::string> written = {"id", "SEX", "runok", "sex2", "citt\xE0"};
    // Sets come first, then the fields in the order of the list. The entry rules are not written:
    // the RANGE of SEX and the MUSTENTER of runok are absent below, while MISSINGVALUE stays. The
    // set is named as it was defined, yesno, although runok asked for YESNO.
    const std::string bytes = checkFileBytes(source, written);
    // Only the set a written field uses; a field that used another's pairs has them itself.
    EXPECT_EQ(bytes,
              "LABELBLOCK\r\n  LABEL yesno\r\n    0  \"No\"\r\n    1  \"Yes\"\r\n  END\r\nEND\r\n"
              "\r\nSEX\r\n  COMMENT LEGAL\r\n    1  \"Female\"\r\n    2  \"Male\"\r\n  END\r\n  MISSINGVALUE 9\r\nEND\r\n"
              "\r\nrunok\r\n  COMMENT LEGAL USE yesno\r\nEND\r\n"
              "\r\nsex2\r\n  COMMENT LEGAL\r\n    1  \"Female\"\r\n    2  \"Male\"\r\n  END\r\nEND\r\n"
              "\r\ncitt\xE0\r\n  COMMENT LEGAL\r\n    RM  \"Citt\xE0 di Roma\"\r\n    3  \"Molto buono\"\r\n  END\r\nEND\r\n");

    const CheckFileReading back = readCheckFile(bytes);
    ASSERT_TRUE(back.understood()) << back.problem;
    // Five names were asked for and four come back, since id gets no block at all.
    EXPECT_EQ(back.labels.fields.size(), 4u);
    for (const std::string& name : written) {
        const FieldLabels* before = source.field(name);
        const FieldLabels* after = back.labels.field(name);
        ASSERT_EQ(before == nullptr, after == nullptr) << name;
        if (!before)
            continue;
        // The pairs are compared after USE is resolved. sex2 borrows them from sex in the source
        // and has its own copy in the written text, and both must give the same list.
        EXPECT_EQ(source.labelsOf(*before), back.labels.labelsOf(*after)) << name;
        EXPECT_EQ(before->missingValues, after->missingValues) << name;
    }
    // With nothing to write the result is empty, without even the frame of a LABELBLOCK.
    EXPECT_EQ(checkFileBytes(source, {"id", "age"}), "");
}

// `count` label sets, the first defined again at the end in other capitals, and a field
// that uses it.
std::string manyLabelSets(std::size_t count)
{
    std::string bytes = "LABELBLOCK\r\n";
    for (std::size_t i = 0; i < count; ++i)
        bytes += "  LABEL s" + std::to_string(i) + "\r\n    1 \"one\"\r\n  END\r\n";
    // S0 and s0 are the same name and the later definition wins, so code 1 of sex reads "again".
    // To notice the repeat, each new set has to be looked up among those before it; a plain search
    // through them would make the time grow with the square of the count.
    bytes += "  LABEL S0 1 \"again\" END\r\nEND\r\nsex\r\n  COMMENT LEGAL USE s0\r\nEND\r\n";
    return bytes;
}

// A chain of `count` fields, each using the pairs of the next, the last with pairs of its own.
std::string chainOfUses(std::size_t count)
{
    std::string bytes;
    // Each field refers to one that comes later in the text, so a USE can be resolved only once
    // the following fields are known. The pairs of f0 lie `count` steps away, and walking the rest
    // of the chain again for each field would be quadratic.
    for (std::size_t i = 0; i < count; ++i)
        bytes += "f" + std::to_string(i) + "\r\n  COMMENT LEGAL USE f" + std::to_string(i + 1) + "\r\nEND\r\n";
    bytes += "f" + std::to_string(count) + "\r\n  COMMENT LEGAL 1 \"end\" END\r\nEND\r\n";
    return bytes;
}

// A field of `count` pairs, and `count` fields that use them.
std::string manyUsesOfOneField(std::size_t count)
{
    std::string bytes = "f0\r\n  COMMENT LEGAL\r\n";
    for (std::size_t i = 0; i < count; ++i)
        bytes += "    " + std::to_string(i + 1) + " \"code " + std::to_string(i + 1) + "\"\r\n";
    bytes += "  END\r\nEND\r\n";
    // Copying the pairs into each field that uses them would cost count times count: at the large
    // size of 4000 that is 16 million pairs.
    for (std::size_t i = 1; i <= count; ++i)
        bytes += "f" + std::to_string(i) + "\r\n  COMMENT LEGAL USE f0\r\nEND\r\n";
    return bytes;
}

TEST(CheckFile, ManyLabelSetsAndUsesReadInLinearTime)
{
    // Input 16 times as large should take about 16 times as long when the work is linear, and
    // about 256 times when it is quadratic. The gap is wide enough to tell the two apart despite
    // uneven timings.
    constexpr std::size_t kFactor = 16;
    struct Case {
        const char* name;
        std::string (*make)(std::size_t);
        std::size_t small;
        const char* field;
        const char* label;
    } const cases[] = {
        {"label sets", manyLabelSets, 1000, "sex", "again"},
        {"chain of COMMENT LEGAL USE", chainOfUses, 250, "f0", "end"},
        {"fields using one field's many pairs", manyUsesOfOneField, 250, "f250", "code 1"},
    };
    for (const Case& c : cases) {
        const std::string small = c.make(c.small);
        const std::string large = c.make(c.small * kFactor);
        // The large text is checked for its result before it is timed, so a reader that gives up
        // early cannot pass for a fast one. Code 1 is asked for each time: it is found through the
        // repeated set, at the end of the chain and in the shared field.
        const CheckFileReading reading = readCheckFile(large);
        ASSERT_TRUE(reading.understood()) << c.name << ": " << reading.problem;
        const std::string* label = reading.labels.labelOf(c.field, "1");
        EXPECT_EQ(label ? *label : "(none)", c.label) << c.name;
        // Both texts are built beforehand, so the timed calls contain only the reading.
        const double ratio = test::growthRatio([&] { readCheckFile(small); }, [&] { readCheckFile(large); }, kFactor);
        EXPECT_LT(ratio, test::linearBound(kFactor)) << c.name;
    }
}

}  // namespace
}  // namespace selvio::labels
