/*
 * Moves values between numbers and the field texts that store them. Each read parses the current
 * text afresh, so a step sees only what an earlier one wrote, or what was typed over it.
 */
#include "fields.h"

#include "number_text.h"

namespace vendrasil {

// Written results keep two decimal places.
constexpr int kResultPlaces = 2;

MemoryFieldTexts::MemoryFieldTexts()
{
    for (const FieldDefinition& definition : kFieldDefinitions)
        texts_[static_cast<std::size_t>(definition.field)] = definition.initialText;
}

std::string MemoryFieldTexts::GetUnitText(Field field) const
{
    return texts_[static_cast<std::size_t>(field)];
}

void MemoryFieldTexts::SetUnitText(Field field, std::string_view text)
{
    texts_[static_cast<std::size_t>(field)] = text;
}

bool IsFieldEmpty(const FieldTexts& fields, Field field)
{
    return fields.GetUnitText(field).empty();
}

double ReadFieldNumber(const FieldTexts& fields, Field field)
{
    return TextToNumber(fields.GetUnitText(field));
}

void WriteFieldNumber(FieldTexts& fields, Field field, double value)
{
    // A value of 8.7126 is stored as 8.71; the dropped digits are gone for later reads.
    fields.SetUnitText(field, NumberToText(RoundToPlaces(value, kResultPlaces)));
}

void CopyFieldText(FieldTexts& fields, Field source, Field target)
{
    fields.SetUnitText(target, fields.GetUnitText(source));
}

void WriteFieldRatio(FieldTexts& fields, Field numerator, Field denominator, Field target)
{
    // A zero denominator is not refused: the quotient becomes infinite, or NaN for 0/0, and goes
    // on to be written.
    const double quotient = ReadFieldNumber(fields, numerator) / ReadFieldNumber(fields, denominator);
    WriteFieldNumber(fields, target, quotient);
}

} // namespace vendrasil
