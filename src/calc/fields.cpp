/*
 * Keeps the calculator's field texts in an array and supplies the operations the calculation is
 * written in. Numbers are parsed from text at each read and formatted back at each write, so a
 * later step sees the rounded value, not the full double. The operations take the FieldTexts
 * interface, so they work on any store.
 */
#include "fields.h"

#include "number_text.h"

#include <utility>

namespace vendrasil {

// Written results keep two decimal places.

// Field texts hold no line ends (the number rule admits none), so a line end
// separates them.
constexpr char kLineEnd = '\n';

MemoryFieldTexts::MemoryFieldTexts(FieldTextArray texts) : texts_(std::move(texts)) {}

MemoryFieldTexts MemoryFieldTexts::FromLines(std::string_view lines, FieldTextArray unreached)
{
    MemoryFieldTexts fields(std::move(unreached));
    fields.ReadLines(lines);
    return fields;
}

MemoryFieldTexts MemoryFieldTexts::FromLines(std::string_view lines)
{
    MemoryFieldTexts fields;
    fields.ReadLines(lines);
    return fields;
}

void MemoryFieldTexts::ReadLines(std::string_view lines)
{
    // An empty line sets its field to empty, while running out of input leaves the remaining
    // fields untouched: "5\n\n7" sets three fields, the second to "". The last line may lack its
    // line end.
    for (std::size_t index = 0; index < kFieldCount; ++index) {
        if (lines.empty()) break;
        const std::size_t end = lines.find(kLineEnd);
        texts_[index] = lines.substr(0, end);
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    }
}

std::string MemoryFieldTexts::Lines() const
{
    std::string lines;
    // Ending even the last text with a line end lets an empty last field be read back as empty
    // rather than as not reached.
    for (const std::string& text : texts_)
        lines.append(text).push_back(kLineEnd);
    return lines;
}

std::string MemoryFieldTexts::GetUnitText(Field field) const
{
    return texts_[static_cast<std::size_t>(field)];
}

void MemoryFieldTexts::SetUnitText(Field field, std::string_view text)
{
    texts_[static_cast<std::size_t>(field)] = text;
}

// Tests the text, not the value: "0" counts as filled.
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
    fields.SetUnitText(field, NumberToText(RoundToPlaces(value, kResultPlaces)));
}

void CopyFieldText(FieldTexts& fields, Field source, Field target)
{
    fields.SetUnitText(target, fields.GetUnitText(source));
}

void WriteFieldRatio(FieldTexts& fields, Field numerator, Field denominator, Field target)
{
    const double quotient = ReadFieldNumber(fields, numerator) / ReadFieldNumber(fields, denominator);
    WriteFieldNumber(fields, target, quotient);
}

} // namespace vendrasil
