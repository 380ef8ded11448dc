// What the grid takes for a number, which it never cuts, and the room it gives one.

#include "widgets/GridCellText.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace selvio::test {
namespace {

TEST(GridCellText, NumbersAreWholeNumericTextsWithBlanksAround)
{
    struct Case {
        const char* text;
        bool number;
    };
    // The whole text must be a number. One sign, one point or comma and outer blanks are accepted,
    // so "045 " passes, while "1.2.3" has a point too many, "-" has no digit and "12abc" goes on
    // after the digits.
    for (const Case& c : {Case{"1130", true}, Case{" 34", true}, Case{"045 ", true}, Case{"-1.5", true},
                          Case{"12,5", true}, Case{"+7", true}, Case{"", false}, Case{"   ", false}, Case{"-", false},
                          Case{"1/2", false}, Case{"1.2.3", false}, Case{"ZX TOT.", false}, Case{"12abc", false},
                          Case{"15/03/2003", false}})
        EXPECT_EQ(app::readsAsNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(GridCellText, ANumberGetsItsDrawnWidthAndThePaddingOnBothSides)
{
    const QFontMetrics metrics(QGuiApplication::font());
    const app::NumberWidth width(metrics);
    // The drawn width includes the leading blank of " 34", and the padding counts twice, once for
    // each side.
    for (const char* text : {"1130", " 34", "-1.5", "1000000"})
        EXPECT_GE(width.of(text), metrics.horizontalAdvance(QString::fromLatin1(text)) + 2 * app::kGridTextPadding)
            << text;
    EXPECT_LT(width.of("9"), width.of("10"));
}

}  // namespace
}  // namespace selvio::test
