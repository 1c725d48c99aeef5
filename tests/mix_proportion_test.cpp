/*
 * Runs the calculation over field texts held in memory and compares the texts it leaves behind,
 * character for character. A test starts from a store filled with the worked example's inputs,
 * types texts over some fields, clicks by calling CalculateMixProportion, and checks the fields it
 * lists. The cases pin one central rule: trial strength, cement, admixture and sand are computed
 * when their field is empty and are kept and used as input otherwise, while the proportion and
 * amount rows are written anew at each click. Stores are not shared between tests, but within a
 * test the order of typing and clicking matters, since one click's output is the next one's input.
 */
#include "field_table.h"
#include "mix_proportion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace vendrasil {
namespace {

using FieldTextList = std::vector<std::pair<Field, std::string>>;

// Writes the pairs in list order, so a field named twice ends with its later text; fields not
// listed keep what they had. An empty string is a real value here: it clears the field, which
// makes a computed field due for computing again.
void SetTexts(FieldTexts& fields, const FieldTextList& texts)
{
    for (const auto& [field, text] : texts)
        fields.SetUnitText(field, text);
}

// Checks the listed fields and nothing else, so a change in an unlisted field goes unnoticed.
// EXPECT_EQ does not stop the loop: one run reports every wrong field, each with its name.
void ExpectTexts(const FieldTexts& fields, const FieldTextList& expected)
{
    for (const auto& [field, text] : expected)
        EXPECT_EQ(fields.GetUnitText(field), text) << UnitNameOf(field);
}

// The window as it starts: the inputs of the worked example, every other
// field empty.
const FieldTextList kStartTexts = {
    {Field::FmK, "7.5"},         {Field::标准差, "1.88"},    {Field::特征系数A, "3.03"},
    {Field::特征系数B, "15.09"}, {Field::富裕系数RC, "1.0"}, {Field::掺合料Q, "300"},
    {Field::砂子密度, "1450"},   {Field::用水量, "280"},     {Field::水泥强度MPa, "32.5"},
};

// Returns a new store by value, so what one test types or computes cannot reach another. The four
// computed fields are empty in it, which is what lets the first click fill them.
MemoryFieldTexts StartFields()
{
    MemoryFieldTexts fields;
    SetTexts(fields, kStartTexts);
    return fields;
}

// The worked example: the window's initial texts and one click.
const FieldTextList kWorkedExample = {
    {Field::Fm0, "8.71"},         {Field::FmK, "7.5"},         {Field::标准差, "1.88"},
    {Field::特征系数A, "3.03"},   {Field::特征系数B, "15.09"}, {Field::富裕系数RC, "1.0"},
    {Field::水泥强度MPa, "32.5"}, {Field::砂子用量S, "1450"},  {Field::掺合料Q, "300"},
    {Field::水泥用量C, "241.69"}, {Field::掺合料D, "58.31"},   {Field::砂子密度, "1450"},
    {Field::用水量, "280"},       {Field::水泥, "1"},          {Field::石灰膏, "0.24"},
    {Field::干砂, "6"},           {Field::水, "1.16"},         {Field::复泥, "241.69"},
    {Field::复石, "58.31"},       {Field::复砂, "1450"},       {Field::复水, "280"},
};

TEST(CalculateMixProportion, FillsEveryResultOfTheWorkedExample)
{
    MemoryFieldTexts fields = StartFields();
    CalculateMixProportion(fields);
    ExpectTexts(fields, kWorkedExample);
}

// The store as the page and the fuzzer hand it over: lines in the order of
// the window's fields (Fm0, FmK, 标准差, ...); the fields the lines do not
// reach keep the texts they are given.
TEST(MemoryFieldTexts, ReadsAndWritesTheFieldsAsLines)
{
    // Held as an array of its own, since the store it is taken from is a temporary that ends with
    // this statement.
    const FieldTextArray start = StartFields().Texts();
    // The third line has no newline after it and still counts as a line.
    MemoryFieldTexts fields = MemoryFieldTexts::FromLines("9\n10\n2.5", start);
    EXPECT_EQ(fields.GetUnitText(Field::Fm0), "9");
    EXPECT_EQ(fields.GetUnitText(Field::FmK), "10");
    EXPECT_EQ(fields.GetUnitText(Field::标准差), "2.5");
    EXPECT_EQ(fields.GetUnitText(Field::特征系数A), "3.03");
    EXPECT_EQ(fields.GetUnitText(Field::复水), "");
    // Fm0 already holds "9", so the click must leave it alone although the strength and deviation
    // beside it would give another value.
    CalculateMixProportion(fields);
    const std::string lines = fields.Lines();
    // The inner find locates the first newline and the outer one the second; adding 1 turns that
    // position into a length that takes in both lines with their newlines.
    EXPECT_EQ(lines.substr(0, lines.find("\n", lines.find("\n") + 1) + 1), "9\n10\n");
    // What Lines writes, FromLines must read back to the same texts, fields left empty included.
    EXPECT_EQ(MemoryFieldTexts::FromLines(lines, start).Texts(), fields.Texts());
    // One newline for each of the 21 fields, the last one included.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 21);
    FieldTextArray filled;
    filled.fill("1");
    // A lone newline is one empty line: it overwrites the first field's "1" with nothing, and the
    // second field, not reached, keeps its "1".
    EXPECT_EQ(MemoryFieldTexts::FromLines("\n", filled).GetUnitText(Field::Fm0), "");
    EXPECT_EQ(MemoryFieldTexts::FromLines("\n", filled).GetUnitText(Field::FmK), "1");
    // Empty input has no line at all that reaches FmK, so the given text stays.
    EXPECT_EQ(MemoryFieldTexts::FromLines("", start).GetUnitText(Field::FmK), "7.5");
    // Without a second argument the fields not reached are empty.
    EXPECT_EQ(MemoryFieldTexts::FromLines("7\n").GetUnitText(Field::Fm0), "7");
    EXPECT_EQ(MemoryFieldTexts::FromLines("7\n").GetUnitText(Field::FmK), "");
}

// One click as data: what is typed over the starting texts, and what must stand in the fields
// afterwards.
struct ClickCase {
    // Becomes part of the test's name, so GoogleTest needs it unique in the suite and made of
    // letters, digits and underscores.
    std::string name;
    FieldTextList typed;    // texts the user enters before the click
    // Fields left out of this list are not checked.
    FieldTextList expected; // texts after the click
};

// Empty because the cases need no common set-up; it carries the parameter type that GetParam
// returns.
class OneClick : public testing::TestWithParam<ClickCase> {};

// The typed texts go in before the click, over the starting ones, so a case names just the fields
// in which it differs from the worked example.
TEST_P(OneClick, WritesTheExpectedTexts)
{
    MemoryFieldTexts fields = StartFields();
    SetTexts(fields, GetParam().typed);
    CalculateMixProportion(fields);
    ExpectTexts(fields, GetParam().expected);
}

// Expected values follow from the rounded texts, not from unrounded intermediates. In the last
// case 15 + 0.645 * 3.75 = 17.41875 is written 17.42, then 1000 * (17.42 + 15.09) / 98.475 gives
// 330.13, and 300 - 330.13 gives -30.13. Non-finite results follow floating-point division: with
// cement 0, 0 / 0 is "非数字" and 300 / 0 is "∞"; with infinite cement, 1450 / ∞ is "0" and -∞ / ∞ is
// "非数字".
INSTANTIATE_TEST_SUITE_P(
    Cases, OneClick,
    testing::Values(
        // Step 2 reads the trial strength as written: 8.7126 unrounded gives 241.71.
        ClickCase{"TypedTrialStrengthIsUsedUnchanged",
                  {{Field::Fm0, "8.7126"}},
                  {{Field::Fm0, "8.7126"}, {Field::水泥用量C, "241.71"}, {Field::掺合料D, "58.29"}}},
        // Single precision: (8.77 + 15.09) * 1000 / 98.475 is 242.29499... in
        // double, 242.29500... with both operands narrowed to float.
        ClickCase{"CementQuotientHasSinglePrecisionOperands",
                  {{Field::Fm0, "8.77"}},
                  {{Field::水泥用量C, "242.3"}, {Field::复泥, "242.3"}}},
        // The numerator is narrowed after the multiplication by 1000: the
        // product 20766.9 lies between two floats, and the float it rounds to
        // gives 210.89. Kept in double, or narrowed before the
        // multiplication (20.7669f * 1000), the quotient is 210.88.
        ClickCase{"CementNumeratorIsNarrowedAfterScaling",
                  {{Field::Fm0, "5.6769"}},
                  {{Field::水泥用量C, "210.89"}, {Field::复泥, "210.89"}}},
        // The default example rounded as the standard asks: fm,0 to 0.1 MPa,
        // Qc and Qd to 1 kg, typed into the four computed fields.
        ClickCase{"StandardRoundingTypedIn",
                  {{Field::Fm0, "8.7"},
                   {Field::水泥用量C, "242"},
                   {Field::掺合料D, "58"},
                   {Field::砂子用量S, "1450"}},
                  {{Field::复泥, "242"},
                   {Field::复石, "58"},
                   {Field::水泥, "1"},
                   {Field::石灰膏, "0.24"},
                   {Field::干砂, "5.99"},
                   {Field::水, "1.16"}}},
        ClickCase{"TypedCementFeedsAdmixtureAndBothRows",
                  {{Field::水泥用量C, "250"}},
                  {{Field::Fm0, "8.71"},
                   {Field::水泥用量C, "250"},
                   {Field::掺合料D, "50"},
                   {Field::复泥, "250"},
                   {Field::复石, "50"},
                   {Field::水泥, "1"},
                   {Field::石灰膏, "0.2"},
                   {Field::干砂, "5.8"},
                   {Field::水, "1.12"}}},
        ClickCase{"AmountsAreCopiedTextExact",
                  {{Field::用水量, "280.000"}, {Field::砂子用量S, "1.45e3"}, {Field::水泥用量C, "+241.690"}},
                  {{Field::复水, "280.000"},
                   {Field::复砂, "1.45e3"},
                   {Field::复泥, "+241.690"},
                   {Field::干砂, "6"},
                   {Field::水, "1.16"}}},
        ClickCase{"SandIsWrittenAsTheProgramFormatsIt",
                  {{Field::砂子密度, "1450.004"}},
                  {{Field::砂子用量S, "1450"}, {Field::复砂, "1450"}}},
        ClickCase{"EmptyWaterEmptiesItsAmountAndSpoilsItsProportion",
                  {{Field::用水量, ""}},
                  {{Field::复水, ""}, {Field::水, "非数字"}, {Field::干砂, "6"}}},
        ClickCase{"ZeroCementMakesEveryProportionNonFinite",
                  {{Field::水泥用量C, "0"}},
                  {{Field::掺合料D, "300"},
                   {Field::水泥, "非数字"},
                   {Field::石灰膏, "∞"},
                   {Field::干砂, "∞"},
                   {Field::水, "∞"}}},
        ClickCase{"ZeroCementStrengthGivesInfiniteCement",
                  {{Field::水泥强度MPa, "0"}},
                  {{Field::水泥用量C, "∞"},
                   {Field::掺合料D, "-∞"},
                   {Field::复泥, "∞"},
                   {Field::复石, "-∞"},
                   {Field::水泥, "非数字"},
                   {Field::石灰膏, "非数字"},
                   {Field::干砂, "0"},
                   {Field::水, "0"}}},
        ClickCase{"EmptyCementStrengthSpoilsTheChain",
                  {{Field::水泥强度MPa, ""}},
                  {{Field::Fm0, "8.71"},
                   {Field::水泥用量C, "非数字"},
                   {Field::掺合料D, "非数字"},
                   {Field::砂子用量S, "1450"},
                   {Field::水泥, "非数字"},
                   {Field::石灰膏, "非数字"},
                   {Field::干砂, "非数字"},
                   {Field::水, "非数字"}}},
        ClickCase{"BlankFieldIsNotEmptyAndNotRecomputed",
                  {{Field::Fm0, "  "}},
                  {{Field::Fm0, "  "}, {Field::水泥用量C, "非数字"}, {Field::掺合料D, "非数字"}}},
        // 1000 * (8.71 + 15.09) / (3.03 * 1.1 * 32.5) = 23800 / 108.3225 = 219.714...
        ClickCase{"SurplusCoefficientMultipliesTheCementStrength",
                  {{Field::富裕系数RC, "1.1"}},
                  {{Field::水泥用量C, "219.71"}, {Field::掺合料D, "80.29"}, {Field::石灰膏, "0.37"}}},
        // 999 / 1000 = 0.999 rounds up into the integer part.
        ClickCase{"ProportionRoundsUpToOne",
                  {{Field::水泥用量C, "1000"}, {Field::掺合料D, "999"}},
                  {{Field::石灰膏, "1"}, {Field::干砂, "1.45"}, {Field::水, "0.28"}}},
        ClickCase{"NegativeAdmixtureWhenCementExceedsTheTotal",
                  {{Field::FmK, "15"}, {Field::标准差, "3.75"}},
                  {{Field::Fm0, "17.42"}, {Field::水泥用量C, "330.13"}, {Field::掺合料D, "-30.13"}}}),
    [](const testing::TestParamInfo<ClickCase>& caseInfo) { return caseInfo.param.name; });

// The new strength of 10 has no effect, because the trial strength from the first click still
// fills its field and is taken as input.
TEST(CalculateMixProportion, SecondClickRewritesOnlyTheTableRows)
{
    MemoryFieldTexts fields = StartFields();
    CalculateMixProportion(fields);
    // The user changes the strength and the water and spoils a table entry.
    SetTexts(fields, {{Field::FmK, "10"}, {Field::用水量, "300"}, {Field::水泥, "x"}, {Field::复砂, ""}});
    CalculateMixProportion(fields);
    // The table rows do follow the changes: the spoiled entries are restored from the kept
    // amounts, and the water proportion becomes 300 / 241.69 = 1.24.
    ExpectTexts(fields, {{Field::Fm0, "8.71"},
                         {Field::水泥用量C, "241.69"},
                         {Field::掺合料D, "58.31"},
                         {Field::砂子用量S, "1450"},
                         {Field::复水, "300"},
                         {Field::复砂, "1450"},
                         {Field::水泥, "1"},
                         {Field::干砂, "6"},
                         {Field::水, "1.24"}});
}

// Holds because the first click already calculates with the rounded texts it writes, so reading
// them back gives the same numbers.
TEST(CalculateMixProportion, SecondClickWithUnchangedFieldsChangesNothing)
{
    MemoryFieldTexts fields = StartFields();
    CalculateMixProportion(fields);
    CalculateMixProportion(fields);
    ExpectTexts(fields, kWorkedExample);
}

// The marks must parse as the values they stand for, or the second click would spoil the
// admixture.
TEST(CalculateMixProportion, NonFiniteMarksReadBackOnTheNextClick)
{
    MemoryFieldTexts fields = StartFields();
    fields.SetUnitText(Field::水泥强度MPa, "0");
    CalculateMixProportion(fields);
    // Clearing the admixture has it computed again from the "∞" in the cement field.
    fields.SetUnitText(Field::掺合料D, "");
    // -∞ - ∞ is -∞, so a mark with a sign has to be read as well.
    fields.SetUnitText(Field::掺合料Q, "-∞");
    CalculateMixProportion(fields);
    ExpectTexts(fields, {{Field::水泥用量C, "∞"}, {Field::掺合料D, "-∞"}, {Field::复泥, "∞"}});
    // Must be cleared once more, or the "-∞" just written would be kept as input.
    fields.SetUnitText(Field::掺合料D, "");
    // ∞ - ∞ has no value, hence "非数字" in the admixture and in the amount copied from it.
    fields.SetUnitText(Field::掺合料Q, "∞");
    CalculateMixProportion(fields);
    ExpectTexts(fields, {{Field::掺合料D, "非数字"}, {Field::复石, "非数字"}});
}

// Clearing all three lets the new strength run down the chain: 1000 * (11.21 + 15.09) / 98.475 =
// 267.07 and 300 - 267.07 = 32.93. A field left filled would stop it there.
TEST(CalculateMixProportion, ClearedFieldIsComputedAgain)
{
    MemoryFieldTexts fields = StartFields();
    CalculateMixProportion(fields);
    SetTexts(fields, {{Field::FmK, "10"}, {Field::Fm0, ""}, {Field::水泥用量C, ""}, {Field::掺合料D, ""}});
    CalculateMixProportion(fields);
    // 10 + 0.645 * 1.88 = 11.2126
    ExpectTexts(fields, {{Field::Fm0, "11.21"}, {Field::水泥用量C, "267.07"}, {Field::掺合料D, "32.93"}});
}

} // namespace
} // namespace vendrasil
