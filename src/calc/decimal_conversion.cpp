#include "decimal_conversion.h"

#include <charconv>
#include <cmath>

// VENDRASIL_PORTABLE_CONVERSIONS asks for the second way where the library
// has the first, so that it is tried natively too.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L && !defined(VENDRASIL_PORTABLE_CONVERSIONS)
#define VENDRASIL_LIBRARY_CONVERSIONS 1
#include <array>
#include <string_view>
#else
#define VENDRASIL_LIBRARY_CONVERSIONS 0
#include <dragonbox/dragonbox.h>
#include <fast_float/fast_float.h>
#endif

namespace vendrasil {

#if VENDRASIL_LIBRARY_CONVERSIONS

std::errc ReadDecimal(const char* first, const char* last, double& value)
{
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc{} && end != last) return std::errc::invalid_argument;
    return error;
}

DecimalDigits ShortestDecimal(double x)
{
    // Shortest round-trip text in scientific form: [-]d[.ddd]e[+-]xx.
    std::array<char, 64> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t exponentMark = text.find('e');
    DecimalDigits decimal;
    for (char c : text.substr(0, exponentMark))
        if (c >= '0' && c <= '9') decimal.digits.push_back(c);
    const std::string_view exponentText = text.substr(exponentMark + 1);
    int exponent = 0;
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    // d.ddd x 10^exponent: the point moves past the digits after the first.
    decimal.exponent = exponent - static_cast<int>(decimal.digits.size() - 1);
    return decimal;
}

#else

std::errc ReadDecimal(const char* first, const char* last, double& value)
{
    double read = 0.0;
    const auto [end, error] = fast_float::from_chars(first, last, read);
    if (error != std::errc{} || end != last) return std::errc::invalid_argument;
    // fast_float gives the infinity or zero that std::from_chars reports as
    // out of range, and leaves the value alone for.
    if (std::isinf(read)) return std::errc::result_out_of_range;
    if (read == 0.0)
        for (const char* c = first; c != last && *c != 'e' && *c != 'E'; ++c)
            if (*c >= '1' && *c <= '9') return std::errc::result_out_of_range;
    value = read;
    return std::errc{};
}

DecimalDigits ShortestDecimal(double x)
{
    // The compact cache: a few of the powers of ten kept, the rest made from
    // them exactly, the same digits from about a tenth of the table (the
    // page carries every byte of it, twice).
    const auto decimal = jkj::dragonbox::to_decimal(std::fabs(x), jkj::dragonbox::policy::cache::compact);
    return {std::to_string(decimal.significand), decimal.exponent};
}

#endif

} // namespace vendrasil
