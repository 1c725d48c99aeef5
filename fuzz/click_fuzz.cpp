// A whole click over arbitrary field texts: no crash, no sanitizer report,
// every computed text is a rounded value that reads back as itself, and
// every copied text equals its source.
#include "field_table.h"
#include "mix_proportion.h"
#include "number_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace vendrasil;

void Check(bool condition)
{
    if (!condition) __builtin_trap();
}

void CheckWrittenNumber(const FieldTexts& fields, Field field)
{
    const std::string text = fields.GetUnitText(field);
    const double value = TextToNumber(text);
    Check(NumberToText(value) == text);
    Check(std::isnan(value) || RoundToPlaces(value, 2) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input is the fields' texts as lines, in their order; the fields
    // it does not reach hold their initial texts.
    MemoryFieldTexts fields = MemoryFieldTexts::FromLines(
        std::string_view(reinterpret_cast<const char*>(data), size), InitialTexts());

    const bool computed[] = {
        IsFieldEmpty(fields, Field::Fm0),
        IsFieldEmpty(fields, Field::水泥用量C),
        IsFieldEmpty(fields, Field::掺合料D),
        IsFieldEmpty(fields, Field::砂子用量S),
    };
    CalculateMixProportion(fields);

    const Field steps[] = {Field::Fm0, Field::水泥用量C, Field::掺合料D, Field::砂子用量S};
    for (std::size_t i = 0; i < std::size(steps); ++i)
        if (computed[i]) CheckWrittenNumber(fields, steps[i]);
    for (Field ratio : {Field::水泥, Field::石灰膏, Field::干砂, Field::水})
        CheckWrittenNumber(fields, ratio);

    Check(fields.GetUnitText(Field::复水) == fields.GetUnitText(Field::用水量));
    Check(fields.GetUnitText(Field::复砂) == fields.GetUnitText(Field::砂子用量S));
    Check(fields.GetUnitText(Field::复石) == fields.GetUnitText(Field::掺合料D));
    Check(fields.GetUnitText(Field::复泥) == fields.GetUnitText(Field::水泥用量C));
    return 0;
}
