/*
 * Checks the path of a value between text and number: reading, rounding to decimal places, writing
 * and narrowing to float. Reading never fails outright but gives not-a-number for what it cannot
 * read and infinity or zero for what is out of range. Writing has a mark for each non-finite
 * value, and whatever it writes must read back as the same value. Comparisons are exact, without a
 * tolerance, and not-a-number is tested apart because it equals nothing, itself included.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace vendrasil {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct ReadCase {
    std::string text;
    double value;
};

// Range is judged on the whole number and not on its exponent or length alone. A point, 400 zeros
// and a 1 stand for 1e-401, and with the exponent 401 the result is exactly 1. Likewise 400
// leading zeros before "7.5" change nothing.
TEST(TextToNumber, ReadsDecimalNumbersAndMarks)
{
    const ReadCase cases[] = {
        {"7.5", 7.5},
        {"-3", -3.0},
        {"+2", 2.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"0", 0.0},
        {"1450", 1450.0},
        {"2e3", 2000.0},
        {"2.5E-1", 0.25},
        {"-1.5e+2", -150.0},
        {"007.50", 7.5},
        {" 7.5\t", 7.5},
        {"\u30007.5\u3000", 7.5},
        {"0.1", 0.1},
        {"8.7126", 8.7126},
        {"1e999", kInf},
        {"-1e999", -kInf},
        {"123456789e310", kInf},
        {"0.000001e-400", 0.0},
        {"1e-999", 0.0},
        {"1e-400", 0.0},
        {"1e+400", kInf},
        {"1" + std::string(400, '0'), kInf},
        {"-1" + std::string(400, '0') + ".5", -kInf},
        {"0." + std::string(400, '0') + "1", 0.0},
        {"1" + std::string(300, '0'), 1e300},
        {"0." + std::string(300, '0') + "1", 1e-301},
        {std::string(400, '0') + "7.5", 7.5},
        {"7.5" + std::string(400, '0'), 7.5},
        {"0." + std::string(400, '0') + "1e401", 1.0},
        {"1e" + std::string(40, '9'), kInf},
        {"-1e" + std::string(40, '9'), -kInf},
        {"1e-" + std::string(40, '9'), 0.0},
        {"∞", kInf},
        {"-∞", -kInf},
        {" ∞ ", kInf},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(TextToNumber(text), value) << '"' << text << '"';
}

// Words such as "inf", "nan" and the hexadecimal "0x10", which the C library's strtod would
// accept, must not be read as values here.
TEST(TextToNumber, ReadsEverythingElseAsNotANumber)
{
    const std::string cases[] = {
        "",    " ",  "\t\u3000", "-",   "+",   ".",   "-.",  "abc",      "1.2.3", "12abc", "abc12", "1e",
        "1e+", "e5", "--1",      "+-1", "1 2", "inf", "nan", "infinity", "0x10",  "1,5",   "１２",  "非数字",
    };
    for (const auto& text : cases)
        EXPECT_TRUE(std::isnan(TextToNumber(text))) << '"' << text << '"';
}

struct RoundCase {
    double value;
    double rounded;
};

// Rounding goes by the decimal digits of the value's text. The double nearest to 1.005 lies
// slightly below it, so rounding the binary value would give 1.0, while the text "1.005" is a tie
// and goes up to 1.01.
TEST(RoundToPlaces, RoundsTheDecimalTextHalfAwayFromZero)
{
    const RoundCase cases[] = {
        {1.005, 1.01},
        {2.675, 2.68},
        {-2.675, -2.68},
        {8.145, 8.15},
        {8.7126, 8.71},
        {5.9994, 6.0},
        {0.24125, 0.24},
        {1.158, 1.16},
        {0.005, 0.01},
        {0.999, 1.0},
        {-0.999, -1.0},
        {0.995, 1.0},
        {999.995, 1000.0},
        {-0.005, -0.01},
        {0.0049999, 0.0},
        {9.995, 10.0},
        {99.999, 100.0},
        {1450.0, 1450.0},
        {241.6853, 241.69},
        {0.1 + 0.2, 0.3},
        {1e300, 1e300},
        {1e-300, 0.0},
        {123456789012345.67, 123456789012345.67},
        {kInf, kInf},
        {-kInf, -kInf},
    };
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(RoundToPlaces(value, 2), rounded) << value;

    EXPECT_TRUE(std::isnan(RoundToPlaces(std::nan(""), 2)));
    // The sign has to be asked for separately, because -0.0 == 0.0 and an equality check would
    // pass either way.
    EXPECT_FALSE(std::signbit(RoundToPlaces(-0.004, 2))) << "a rounded zero has no sign";
    // Rounding a tie to even would give 2 here.
    EXPECT_EQ(RoundToPlaces(2.5, 0), 3.0);
    // Negative places count to the left of the point: -2 rounds to whole hundreds.
    EXPECT_EQ(RoundToPlaces(1234.5, -2), 1200.0);
}

struct TextCase {
    double value;
    std::string text;
};

// Exponent form begins at 1e15; just below it, 999999999999999.9 is still written out. Negative
// zero loses its sign.
TEST(NumberToText, WritesTheShortestTextThatReadsBack)
{
    const TextCase cases[] = {
        {8.71, "8.71"},
        {1450.0, "1450"},
        {1.0, "1"},
        {0.24, "0.24"},
        {6.0, "6"},
        {-58.31, "-58.31"},
        {0.0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {999999999999999.9, "999999999999999.9"},
        {1e15, "1e+15"},
        {-2.5e20, "-2.5e+20"},
        {kInf, "∞"},
        {-kInf, "-∞"},
        {std::nan(""), "非数字"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberToText(value), text) << value;
}

// The values include both ends of the double range and subnormals. The last literal is 2^53 + 1,
// which no double holds, so the value tested is its neighbour 9007199254740992.
TEST(NumberToText, EveryTextReadsBackAsItsValue)
{
    const double values[] = {
        8.71,
        -58.31,
        0.1,
        1.0 / 3.0,
        2.0 / 3.0 * 1e14,
        1e15,
        1e-7,
        DBL_MAX,
        -DBL_MAX,
        DBL_MIN,
        DBL_TRUE_MIN,
        5e-324,
        1e308,
        123456.789e-5,
        4.35e-10,
        9007199254740993.0,
    };
    for (double value : values)
        EXPECT_EQ(TextToNumber(NumberToText(value)), value) << value;
    EXPECT_TRUE(std::isnan(TextToNumber(NumberToText(std::nan("")))));
}

TEST(NarrowToFloat, RoundsToNearestAndOverflowsToInfinity)
{
    constexpr double kFloatMax = FLT_MAX;
    const float kFloatInf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(NarrowToFloat(1.0), 1.0F);
    EXPECT_EQ(NarrowToFloat(0.1), 0.1F);
    EXPECT_EQ(NarrowToFloat(98.475), 98.475F);
    EXPECT_EQ(NarrowToFloat(kFloatMax), FLT_MAX);
    // Floats just below FLT_MAX lie 2^104 apart, so adding 2^102 goes a quarter of a step and
    // falls back, while 2^103 is exactly half a step.
    EXPECT_EQ(NarrowToFloat(kFloatMax + 0x1p102), FLT_MAX) << "below half an ulp rounds down";
    EXPECT_EQ(NarrowToFloat(-(kFloatMax + 0x1p102)), -FLT_MAX);
    EXPECT_EQ(NarrowToFloat(kFloatMax + 0x1p103), kFloatInf) << "the tie rounds to even: infinity";
    EXPECT_EQ(NarrowToFloat(1e39), kFloatInf);
    EXPECT_EQ(NarrowToFloat(-1e300), -kFloatInf);
    EXPECT_EQ(NarrowToFloat(kInf), kFloatInf);
    EXPECT_TRUE(std::isnan(NarrowToFloat(std::nan(""))));
}

} // namespace
} // namespace vendrasil
