// Any text, and any double, through the number conversions: a written text
// reads back as the value written, and rounding is idempotent.
#include "number_text.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition) __builtin_trap();
}

bool SameValue(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

void CheckValue(double x)
{
    using namespace vendrasil;
    Check(SameValue(TextToNumber(NumberToText(x)), x));
    for (int places : {0, 1, 2, 3}) {
        const double rounded = RoundToPlaces(x, places);
        Check(SameValue(RoundToPlaces(rounded, places), rounded));
        Check(SameValue(TextToNumber(NumberToText(rounded)), rounded));
        // Rounding moves a value by at most half a unit of the last place kept,
        // plus what reading the rounded decimal back as a double costs.
        if (std::isfinite(x)) {
            const double halfUnit = 0.5 * std::pow(10.0, -places);
            Check(std::fabs(rounded - x) <= halfUnit * (1 + 1e-9) + std::fabs(x) * DBL_EPSILON);
        }
    }
    const float narrowed = NarrowToFloat(x);
    if (std::isnan(x)) Check(std::isnan(narrowed));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckValue(vendrasil::TextToNumber(text));
    if (size >= sizeof(double)) {
        double bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        CheckValue(bits);
    }
    return 0;
}
