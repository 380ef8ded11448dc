// Inputs the fuzzers showed wrong, kept as cases so the faults stay fixed.

#include "core/text/NumericValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace selvio {
namespace {

// A number beyond the range of a double is infinite when its first digit stands at a high
// power of ten and 0 when at a low one, whatever the sign of its exponent.
TEST(FuzzRegression, OutOfRangeNumbersByTheirMagnitude)
{
    const double inf = std::numeric_limits<double>::infinity();
    const std::string zeros(400, '0');
    const struct {
        std::string text;
        double expected;
    } cases[] = {
        {"0." + zeros + "1", 0.0},
        {"0." + zeros + "5e+5", 0.0},
        {"-0." + zeros + "1", 0.0},
        {"1" + zeros, inf},
        {"1" + zeros + "e-5", inf},
        {"-1" + zeros + ".5", -inf},
        {"1e400", inf},
        {"1e-400", 0.0},
        {"0.1e99999999999999999999", inf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::numericValue(c.text), c.expected) << c.text.substr(0, 12) << "... (" << c.text.size() << " chars)";
}

}  // namespace
}  // namespace selvio
