/*
 * Reads field texts as doubles, rounds doubles by their decimal digits, writes them as text and
 * narrows them to float. TextToNumber lets the number rule judge and split the text, passes the
 * unsigned part to ReadDecimal and applies the sign itself. RoundToPlaces and NumberToText both
 * start from ShortestDecimal, whose digits times ten to its exponent give the magnitude, and they
 * too handle the sign apart. No state is kept between calls.
 */
#include "number_text.h"

#include "decimal_conversion.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace vendrasil {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// For a number too large or too small for a double: whether its magnitude is
// at least one, i.e. whether it overflows rather than underflows.
bool IsAtLeastOne(const NumberTextParts& number)
{
    // Finds where the first nonzero digit stands relative to the point; leadingZeros also counts
    // zeros after the point.
    long long integerDigits = 0;
    long long leadingZeros = 0;
    bool seenPoint = false;
    bool seenNonZero = false;
    for (char c : number.mantissa) {
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (!seenPoint) ++integerDigits;
        if (!seenNonZero) {
            if (c == '0')
                ++leadingZeros;
            else
                seenNonZero = true;
        }
    }
    // For "0.01e400" this is 1 - 2 + 400 = 399, an overflow; for "1e-400" it is 1 - 0 - 400 =
    // -399, an underflow. A mantissa of zeros alone is never at least one.
    return seenNonZero && integerDigits - leadingZeros + number.exponent > 0;
}

} // namespace

double TextToNumber(std::string_view text)
{
    NumberTextParts number;
    // Beginnings such as "-" or "1e", which an edit box accepts, read as NaN here.
    if (ScanNumberText(TrimBlanks(text), number) != NumberTextKind::Complete) return kNaN;
    switch (number.mark) {
    case NumberTextParts::Mark::PositiveInfinity: return kInfinity;
    case NumberTextParts::Mark::NegativeInfinity: return -kInfinity;
    case NumberTextParts::Mark::NotANumber: return kNaN;
    case NumberTextParts::Mark::None: break;
    }

    double magnitude = 0.0;
    const char* first = number.unsignedText.data();
    const char* last = first + number.unsignedText.size();
    const std::errc error = ReadDecimal(first, last, magnitude);
    // The error code covers both ends of the range without telling which, so the parts decide
    // between infinity and zero.
    if (error == std::errc::result_out_of_range)
        magnitude = IsAtLeastOne(number) ? kInfinity : 0.0;
    else if (error != std::errc{})
        return kNaN;
    return number.negative ? -magnitude : magnitude;
}

double RoundToPlaces(double x, int places)
{
    if (!std::isfinite(x) || x == 0.0) return x;

    const bool negative = x < 0;
    DecimalDigits shortest = ShortestDecimal(x);
    std::string& digits = shortest.digits;

    // The value is 0.<digits> x 10^scale; keep the digits down to 10^-places.
    int scale = shortest.exponent + static_cast<int>(digits.size());
    // The number of leading digits that survive. For 2.675 at 2 places the digits are "2675",
    // scale is 1 and keep is 3: the dropped '5' rounds "267" up to "268", read back as 0.268e1.
    // The sum is done in long long so that a large `places` cannot overflow.
    const long long keep = static_cast<long long>(scale) + places;
    if (keep >= static_cast<long long>(digits.size())) return x;
    // The first digit lies at least one place below the rounding digit, so the value is under half
    // a unit: 0.0009 at 2 places gives 0.
    if (keep < 0) return 0.0;

    const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        std::size_t i = digits.size();
        // Carries through trailing nines. 9.996 at 2 places keeps "999", which turns into "000";
        // the inserted '1' and the raised scale make it 0.1000e2, that is 10. With keep at 0, as
        // for 0.006, the inserted '1' is the whole result, 0.01.
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i > 0) {
            ++digits[i - 1];
        } else {
            digits.insert(digits.begin(), '1');
            ++scale;
        }
    }
    if (digits.empty()) return 0.0;

    const std::string rounded = "0." + digits + "e" + std::to_string(scale);
    double magnitude = 0.0;
    ReadDecimal(rounded.data(), rounded.data() + rounded.size(), magnitude);
    if (magnitude == 0.0) return 0.0;
    return negative ? -magnitude : magnitude;
}

std::string NumberToText(double x)
{
    if (std::isnan(x)) return std::string(kNotANumberText);
    if (std::isinf(x)) return std::string(x > 0 ? kPositiveInfinityText : kNegativeInfinityText);
    // Negative zero also compares equal to 0.0, so it loses its sign here.
    if (x == 0.0) return "0";

    // Plain decimal notation below 1e15, d.ddde+xx from there on, as
    // std::to_chars writes them.
    const DecimalDigits shortest = ShortestDecimal(x);
    const std::string& digits = shortest.digits;
    const int count = static_cast<int>(digits.size());
    std::string text = x < 0 ? "-" : "";
    if (std::fabs(x) >= 1e15) {
        // The power of ten of the first digit: 1.5e15 has digits "15" and exponent 14, giving 14 +
        // 2 - 1 = 15 and the text "1.5e+15".
        const int exponent = shortest.exponent + count - 1;
        text += digits.front();
        if (count > 1) text += "." + digits.substr(1);
        text += exponent < 0 ? "e-" : "e+";
        if (std::abs(exponent) < 10) text += '0';
        return text + std::to_string(std::abs(exponent));
    }
    // How many digits stand before the point. 12.5 is "125" with exponent -1, giving 2; 0.00125 is
    // "125" with exponent -5, giving -2, hence two zeros after "0.".
    const int integerDigits = count + shortest.exponent;
    if (shortest.exponent >= 0)
        return text + digits + std::string(static_cast<std::size_t>(shortest.exponent), '0');
    if (integerDigits > 0)
        return text + digits.substr(0, static_cast<std::size_t>(integerDigits)) + "." +
               digits.substr(static_cast<std::size_t>(integerDigits));
    return text + "0." + std::string(static_cast<std::size_t>(-integerDigits), '0') + digits;
}

float NarrowToFloat(double x)
{
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // Halfway between FLT_MAX and the next power of two: from here on,
    // round-to-nearest (ties to even) gives infinity.
    constexpr double kOverflowThreshold = kFloatMax + 0x1p103;
    constexpr float kFloatInfinity = std::numeric_limits<float>::infinity();
    if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
    if (std::fabs(x) >= kOverflowThreshold) return x > 0 ? kFloatInfinity : -kFloatInfinity;
    // Between the largest float and the threshold the nearest float is still the largest one, so
    // the value is clamped with its sign before the cast.
    if (std::fabs(x) > kFloatMax) return static_cast<float>(std::copysign(kFloatMax, x));
    return static_cast<float>(x);
}

} // namespace vendrasil
