/*
 * Pins down which texts count as numbers and how raw input is brought into the form in which they
 * are judged. The classifier accepts ASCII digits and signs and the program's own marks, and tells
 * a text that can still grow into a number from one that cannot. It refuses full-width digits and
 * outer blanks, so input has to pass through the entry form first: "７．５" is refused as it stands
 * but becomes "7.5", which is complete.
 */
#include "number_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace vendrasil {
namespace {

struct RuleCase {
    std::string text;
    NumberTextKind kind;
};

// A beginning is a text that more characters at its end can complete: "1e-" may become "1e-5".
// "1-" is refused because nothing appended to it helps.
TEST(ClassifyNumberText, TellsNumbersTheirBeginningsAndTheRest)
{
    using enum NumberTextKind;
    const RuleCase cases[] = {
        // Decimal numbers, as the calculation reads them.
        {"7.5", Complete},
        {"-3", Complete},
        {"+2", Complete},
        {".5", Complete},
        {"5.", Complete},
        {"-.5", Complete},
        {"2e3", Complete},
        {"2.5E-1", Complete},
        {"1.e5", Complete},
        {"1e+20", Complete},
        {"007.50", Complete},
        // The marks the program writes.
        {"∞", Complete},
        {"-∞", Complete},
        {"非数字", Complete},
        // What a user may have typed so far.
        {"", Beginning},
        {"-", Beginning},
        {"+", Beginning},
        {".", Beginning},
        {"-.", Beginning},
        {"1e", Beginning},
        {"1e-", Beginning},
        {"1.5E+", Beginning},
        {"非", Beginning},
        {"非数", Beginning},
        // Nothing typed after these makes a number.
        {"e", Neither},
        {"e5", Neither},
        {"..", Neither},
        {"1.2.3", Neither},
        {"--1", Neither},
        {"+-1", Neither},
        {"1e5.", Neither},
        {"1ee5", Neither},
        {"1-", Neither},
        {"1,5", Neither},
        {" 7.5", Neither},
        {"7.5 ", Neither},
        {"hello", Neither},
        {"∞5", Neither},
        {"+∞", Neither},
        {"数字", Neither},
        {"非数字abc", Neither},
        {"-非数字", Neither},
        {"inf", Neither},
        {"nan", Neither},
        {"0x10", Neither},
        {"１２", Neither},
        {"\xE9", Neither}, // the first byte of "非", not a whole character
    };
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(ClassifyNumberText(text), kind) << '"' << text << '"';
}

struct EntryCase {
    std::string inserted;
    std::string entered;
};

// Only blanks at the ends go; the one inside "1 000" stays, so the text is not silently joined
// into 1000. Letters pass through unchanged, since this step converts and does not refuse.
TEST(EntryForm, ConvertsFullWidthFormsAndDropsBlanksAround)
{
    const EntryCase cases[] = {
        {"７．５", "7.5"},
        {"１２３４５６７８９０", "1234567890"},
        {"３。１４", "3.14"},
        {"－２", "-2"},
        {"−15.09", "-15.09"},
        {"＋１ｅ３", "+1e3"},
        {"２Ｅ－１", "2E-1"},
        {" 7.5\t", "7.5"},
        {"\u3000８\u3000", "8"},
        {"1 000", "1 000"},
        {"非数字", "非数字"},
        {"abc", "abc"},
        {"　", ""},
        {"", ""},
    };
    for (const auto& [inserted, entered] : cases)
        EXPECT_EQ(EntryForm(inserted), entered) << '"' << inserted << '"';
}

} // namespace
} // namespace vendrasil
