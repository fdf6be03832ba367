// Report numbers: shortest round-trip text, always with a point for whole numbers.
#include "model/text/DecimalText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct DecimalCase
{
    double value;
    const char *text;
};

TEST(DecimalText, shortestRoundTripWithAPointAfterWholeNumbers)
{
    // Zero keeps its sign. The point is added only to plain whole numbers: "1e+20" and "inf" stay
    // as they are. 0.1 + 0.2 needs all 17 digits, since fewer would read back as another double.
    const DecimalCase cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {10.0, "10.0"},
        {12.5, "12.5"},
        {4.0, "4.0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-2.25, "-2.25"},
        {123456789012.0, "123456789012.0"},
        {1e20, "1e+20"},
        {1e-7, "1e-07"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const DecimalCase &row : cases)
        EXPECT_EQ(DecimalText::shortest(row.value).toStdString(), row.text) << row.value;
}

} // namespace
