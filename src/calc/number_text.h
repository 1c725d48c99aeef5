// Conversions between field texts and numbers.
//
// Every value of the calculator lives as the text of an edit box, so these
// conversions decide what the user sees. They never depend on the process
// locale: the point is always '.', whatever the desktop's language.
#pragma once

#include "number_rule.h"

#include <string>
#include <string_view>

namespace vendrasil {

// Reads a text the number rule calls complete, ignoring blanks (space, tab,
// U+3000) around it: a decimal number ("7.5", "-3", ".5", "5.", "2e3") or one
// of the three marks. Any other text,
// the empty text included, reads as NaN, so that a missing or broken input
// shows up in every result computed from it.
double TextToNumber(std::string_view text);

// Rounds x to `places` decimal places the way a person rounds its decimal
// text: the shortest text that reads back as x is rounded half away from
// zero (1.005 -> 1.01, 2.675 -> 2.68). Non-finite values pass unchanged.
double RoundToPlaces(double x, int places);

// The shortest decimal text that TextToNumber reads back as x; exponent
// form only from 1e15 on. Never "-0"; the marks for non-finite values.
std::string NumberToText(double x);

// IEEE round-to-nearest narrowing: out-of-range values become +-infinity
// (a plain static_cast would be undefined there), NaN stays NaN.
float NarrowToFloat(double x);

} // namespace vendrasil
