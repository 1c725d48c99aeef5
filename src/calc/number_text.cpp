#include "number_text.h"

#include <array>
#include <charconv>
#include <cmath>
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
    return seenNonZero && integerDigits - leadingZeros + number.exponent > 0;
}

} // namespace

double TextToNumber(std::string_view text)
{
    NumberTextParts number;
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
    const auto [end, error] = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        magnitude = IsAtLeastOne(number) ? kInfinity : 0.0;
    else if (error != std::errc{} || end != last)
        return kNaN;
    return number.negative ? -magnitude : magnitude;
}

double RoundToPlaces(double x, int places)
{
    if (!std::isfinite(x) || x == 0.0) return x;

    // Shortest round-trip text in scientific form: [-]d[.ddd]e[+-]xx.
    std::array<char, 64> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));

    const bool negative = text.front() == '-';
    const std::size_t exponentMark = text.find('e');
    std::string digits;
    for (char c : text.substr(0, exponentMark))
        if (IsAsciiDigit(c)) digits.push_back(c);
    int exponent = 0;
    const std::string_view exponentText = text.substr(exponentMark + 1);
    const char* exponentFirst = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(exponentFirst, exponentText.data() + exponentText.size(), exponent);

    // The value is 0.<digits> x 10^scale; keep the digits down to 10^-places.
    int scale = exponent + 1;
    const long long keep = static_cast<long long>(scale) + places;
    if (keep >= static_cast<long long>(digits.size())) return x;
    if (keep < 0) return 0.0;

    const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        std::size_t i = digits.size();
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
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), magnitude);
    if (magnitude == 0.0) return 0.0;
    return negative ? -magnitude : magnitude;
}

std::string NumberToText(double x)
{
    if (std::isnan(x)) return std::string(kNotANumberText);
    if (std::isinf(x)) return std::string(x > 0 ? kPositiveInfinityText : kNegativeInfinityText);
    if (x == 0.0) return "0";

    // Fixed notation of the smallest subnormal takes 327 characters.
    std::array<char, 512> buffer{};
    const auto format = std::fabs(x) >= 1e15 ? std::chars_format::scientific : std::chars_format::fixed;
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, format);
    return std::string(buffer.data(), written.ptr);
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
    if (std::fabs(x) > kFloatMax) return static_cast<float>(std::copysign(kFloatMax, x));
    return static_cast<float>(x);
}

} // namespace vendrasil
