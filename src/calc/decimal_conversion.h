// The two steps between binary doubles and decimal digits that every number
// text goes through, and the one place that chooses how they are done: with
// the C++ library's own floating-point std::from_chars and std::to_chars
// where it has them (GCC's, MinGW-w64's), else with fast_float and Dragonbox
// (the WebAssembly build, whose C++ library has neither). Both read and
// write the same digits; the stored table of clicks holds every build to it.
#pragma once

#include <string>
#include <system_error>

namespace vendrasil {

// Reads [first, last), an unsigned decimal number ("7.5", ".5", "5.",
// "2e3"), as the nearest double, as std::from_chars does: errc{} with the
// value, or result_out_of_range when the nearest is infinite or a nonzero
// text comes out as zero, or invalid_argument when the text is not wholly
// such a number.
std::errc ReadDecimal(const char* first, const char* last, double& value);

// |x| = digits x 10^exponent, with the fewest digits that read back as x
// (the nearest of them where several do): no leading or trailing zeros.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// For a finite, nonzero x.
DecimalDigits ShortestDecimal(double x);

} // namespace vendrasil
