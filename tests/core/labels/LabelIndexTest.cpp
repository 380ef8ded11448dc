// The index of a field's pairs answers as a scan of them in order would.

#include "core/labels/LabelIndex.h"
#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace selvio::labels {
namespace {

// The scans the index stands for: the first pair of the same value, and the first equal in
// any case.
const std::string* scannedSameValue(const std::vector<ValueLabel>& labels, std::string_view content)
{
    for (const ValueLabel& label : labels)
        if (sameValue(content, label.value))
            return &label.text;
    return nullptr;
}

const std::string* scannedInAnyCase(const std::vector<ValueLabel>& labels, std::string_view content)
{
    const std::string wanted = text::toUpper(text::trimBlanks(content));
    for (const ValueLabel& label : labels)
        if (text::toUpper(text::trimBlanks(label.value)) == wanted)
            return &label.text;
    return nullptr;
}

std::string shownLabel(const std::string* label)
{
    return label ? *label : "(none)";
}

TEST(LabelIndex, FindsTheLabelAScanInOrderFinds)
{
    // Codes repeated in other spellings of one value: the first in order wins.
    const std::vector<ValueLabel> labels = {
        {"01", "first one"}, {"1", "second one"}, {"s", "small s"}, {"S", "capital S"}, {"-0", "zero"},
        {"-5", "minus five"}, {"+7", "seven"}, {" x ", "x with blanks"}, {"", "empty"}, {"\xE0", "a grave"},
        {"007", "bond"}, {"1.0", "one point o"}, {"-", "dash"},
    };
    const LabelIndex index(labels);
    const char* const contents[] = {
        "1", " 1 ", "001", "+1", "-1", "s", "S", " s", "0", "-0", "000", "-5", "5", "7", "+007", "x", "X",
        "", "  ", "\xE0", "\xC0", "1.0", "1.00", "-", "+", "no such", "07",
    };
    for (const char* content : contents) {
        EXPECT_EQ(shownLabel(index.sameValue(content)), shownLabel(scannedSameValue(labels, content)))
            << '"' << content << '"';
        EXPECT_EQ(shownLabel(index.inAnyCase(content)), shownLabel(scannedInAnyCase(labels, content)))
            << '"' << content << '"';
    }
    EXPECT_EQ(LabelIndex().sameValue("1"), nullptr);
    EXPECT_EQ(LabelIndex().inAnyCase("1"), nullptr);
}

}  // namespace
}  // namespace selvio::labels
