// What counts as a number in a field.
//
// One rule serves both the calculation, which reads field texts, and the edit
// boxes, which let only numbers and their beginnings in: what a user can type
// is exactly what the calculation can read.
#pragma once

#include <string>
#include <string_view>

namespace vendrasil {

// Texts written for values that are not finite numbers.
inline constexpr std::string_view kPositiveInfinityText = "∞";
inline constexpr std::string_view kNegativeInfinityText = "-∞";
inline constexpr std::string_view kNotANumberText = "非数字";

enum class NumberTextKind {
    Complete,  // a decimal number ("7.5", "-3", ".5", "5.", "2e3") or one of the three marks
    Beginning, // what may become one by typing on: "", "-", ".", "1e", "1e-", "非数"
    Neither,   // nothing typed after it makes a number
};

constexpr bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Classifies a text without blanks around it.
NumberTextKind ClassifyNumberText(std::string_view text);

// The parts of a complete text, as TextToNumber needs them.
struct NumberTextParts {
    enum class Mark { None, PositiveInfinity, NegativeInfinity, NotANumber };
    Mark mark = Mark::None;
    bool negative = false;
    std::string_view unsignedText; // what follows the sign, exponent included
    std::string_view mantissa;     // digits with an optional point
    long long exponent = 0;        // saturated far beyond any double's range
};

// Classifies `text` like ClassifyNumberText and, for a complete text, fills `parts`.
NumberTextKind ScanNumberText(std::string_view text, NumberTextParts& parts);

// `text` without the blanks around it: space, tab and U+3000, the blank a
// Chinese input method types in full-width mode.
std::string_view TrimBlanks(std::string_view text);

// What a text brought into a field by typing, pasting or dropping becomes
// before the rule judges it: full-width digits, points, signs and exponent
// letters (what an input method commits in full-width mode, "。" included)
// turn into their ASCII forms, and blanks around it are dropped.
std::string EntryForm(std::string_view inserted);

} // namespace vendrasil
