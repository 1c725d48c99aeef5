/*
 * Runs one click of the calculation: four steps fill the design fields, then the table's amounts
 * row is copied from them and the proportion row is derived from the amounts. The steps pass
 * values to each other only through the field texts, so each works from rounded results and their
 * order matters.
 */
#include "mix_proportion.h"

#include "number_text.h"

namespace vendrasil {

namespace {
// fm,0 = f2 + 0.645 sigma
constexpr double kStandardDeviationFactor = 0.645;
// Qc = 1000 (fm,0 - beta) / (alpha fce), per cubic metre
constexpr double kScale = 1000.0;
} // namespace

void ComputeTrialStrength(FieldTexts& fields)
{
    const double specified = ReadFieldNumber(fields, Field::FmK);
    const double deviation = ReadFieldNumber(fields, Field::标准差);
    const double margin = deviation * kStandardDeviationFactor;
    // With 10 and a deviation of 1.25: 10 + 0.80625, written as 10.81.
    WriteFieldNumber(fields, Field::Fm0, specified + margin);
}

// 特征系数B is added, so the field holds beta with its sign reversed.
CementTerms CementTermsOf(const FieldTexts& fields)
{
    // Numerator and denominator are single precision by design; the results
    // the program has always shown depend on it.
    const float numerator = NarrowToFloat(
        (ReadFieldNumber(fields, Field::Fm0) + ReadFieldNumber(fields, Field::特征系数B)) * kScale);
    const float denominator =
        NarrowToFloat(ReadFieldNumber(fields, Field::特征系数A) * ReadFieldNumber(fields, Field::富裕系数RC) *
                      ReadFieldNumber(fields, Field::水泥强度MPa));
    return {numerator, denominator};
}

void ComputeCementContent(FieldTexts& fields)
{
    const CementTerms terms = CementTermsOf(fields);
    const double cement = static_cast<double>(terms.numerator) / static_cast<double>(terms.denominator);
    // With Fm0 10.81, B 15.09, A 3.03, RC 1 and 32.5 MPa: 25900 / 98.475 gives 263.01.
    WriteFieldNumber(fields, Field::水泥用量C, cement);
}

void ComputeAdmixtureContent(FieldTexts& fields)
{
    // Not clamped: the result is negative when the cement exceeds 掺合料Q.
    const double admixture =
        ReadFieldNumber(fields, Field::掺合料Q) - ReadFieldNumber(fields, Field::水泥用量C);
    WriteFieldNumber(fields, Field::掺合料D, admixture);
}

void ComputeSandContent(FieldTexts& fields)
{
    // One cubic metre of sand at its dry bulk density.
    WriteFieldNumber(fields, Field::砂子用量S, ReadFieldNumber(fields, Field::砂子密度));
}

void CalculateMixProportion(FieldTexts& fields)
{
    // A filled field, typed or left by an earlier click, is kept and feeds the later steps: cement
    // reads Fm0, and admixture reads cement.
    if (IsFieldEmpty(fields, Field::Fm0)) ComputeTrialStrength(fields);
    if (IsFieldEmpty(fields, Field::水泥用量C)) ComputeCementContent(fields);
    if (IsFieldEmpty(fields, Field::掺合料D)) ComputeAdmixtureContent(fields);
    if (IsFieldEmpty(fields, Field::砂子用量S)) ComputeSandContent(fields);

    CopyFieldText(fields, Field::用水量, Field::复水);
    CopyFieldText(fields, Field::砂子用量S, Field::复砂);
    CopyFieldText(fields, Field::掺合料D, Field::复石);
    CopyFieldText(fields, Field::水泥用量C, Field::复泥);

    // The ratios read the amounts just copied, so the copies come first. Cement over itself gives
    // 1, but not a number when the cement is zero.
    WriteFieldRatio(fields, Field::复泥, Field::复泥, Field::水泥);
    WriteFieldRatio(fields, Field::复砂, Field::复泥, Field::干砂);
    WriteFieldRatio(fields, Field::复石, Field::复泥, Field::石灰膏);
    WriteFieldRatio(fields, Field::复水, Field::复泥, Field::水);
}

} // namespace vendrasil
