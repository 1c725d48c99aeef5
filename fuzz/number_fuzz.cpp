// Any text, and any double, through the number rule and the conversions: a
// written text reads back as the value written and is complete by the rule,
// rounding is idempotent, every text the rule calls complete reads as a
// number or a mark, and no beginning of an admitted text is refused.
#include "number_rule.h"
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

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void CheckRule(std::string_view text)
{
    using namespace vendrasil;
    // TextToNumber reads exactly what the rule calls complete, blanks around it aside.
    const std::string_view trimmed = TrimBlanks(text);
    if (ClassifyNumberText(trimmed) == NumberTextKind::Complete)
        Check(!std::isnan(TextToNumber(text)) || trimmed == kNotANumberText);
    else
        Check(std::isnan(TextToNumber(text)));
    // What an edit box admits is closed under cutting off its end: every
    // beginning of an admitted text, cut between characters, is admitted too.
    if (ClassifyNumberText(text) != NumberTextKind::Neither) {
        for (std::size_t length = 0; length < text.size(); ++length)
            if (!IsContinuationByte(text[length]))
                Check(ClassifyNumberText(text.substr(0, length)) != NumberTextKind::Neither);
    }
    const std::string entered = EntryForm(text);
    Check(EntryForm(entered) == entered);
}

void CheckValue(double x)
{
    using namespace vendrasil;
    Check(ClassifyNumberText(NumberToText(x)) == NumberTextKind::Complete);
    Check(SameValue(TextToNumber(NumberToText(x)), x));
    for (int places : {0, 1, 2, 3}) {
        const double rounded = RoundToPlaces(x, places);
        Check(SameValue(RoundToPlaces(rounded, places), rounded));
        Check(ClassifyNumberText(NumberToText(rounded)) == NumberTextKind::Complete);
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
    CheckRule(text);
    CheckValue(vendrasil::TextToNumber(text));
    if (size >= sizeof(double)) {
        double bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        CheckValue(bits);
    }
    return 0;
}
