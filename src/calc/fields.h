// The fields of the calculator: its edit boxes, named by their unit names.
//
// A field's text is the only store of its value. The calculation reaches the
// fields through FieldTexts, which the main window implements with its edit
// boxes and the tests with MemoryFieldTexts.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vendrasil {

enum class Field {
    // Design requirements.
    Fm0,
    FmK,
    标准差,
    // Calculation parameters.
    特征系数A,
    特征系数B,
    富裕系数RC,
    水泥强度MPa,
    砂子用量S,
    掺合料Q,
    水泥用量C,
    掺合料D,
    砂子密度,
    用水量,
    // Result table: proportion row, then amounts row.
    水泥,
    石灰膏,
    干砂,
    水,
    复泥,
    复石,
    复砂,
    复水,
};

inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::复水) + 1;

struct FieldDefinition {
    Field field;
    std::string_view unitName;    // the edit box's name in the window
    std::string_view initialText; // what the box holds when the program starts
};

// Every field in the order of the enumeration.
inline constexpr std::array<FieldDefinition, kFieldCount> kFieldDefinitions{{
    {Field::Fm0, "Fm0", ""},
    {Field::FmK, "FmK", "7.5"},
    {Field::标准差, "标准差", "1.88"},
    {Field::特征系数A, "特征系数A", "3.03"},
    {Field::特征系数B, "特征系数B", "15.09"},
    {Field::富裕系数RC, "富裕系数RC", "1.0"},
    {Field::水泥强度MPa, "水泥强度MPa", "32.5"},
    {Field::砂子用量S, "砂子用量S", ""},
    {Field::掺合料Q, "掺合料Q", "300"},
    {Field::水泥用量C, "水泥用量C", ""},
    {Field::掺合料D, "掺合料D", ""},
    {Field::砂子密度, "砂子密度", "1450"},
    {Field::用水量, "用水量", "280"},
    {Field::水泥, "水泥", ""},
    {Field::石灰膏, "石灰膏", ""},
    {Field::干砂, "干砂", ""},
    {Field::水, "水", ""},
    {Field::复泥, "复泥", ""},
    {Field::复石, "复石", ""},
    {Field::复砂, "复砂", ""},
    {Field::复水, "复水", ""},
}};

constexpr const FieldDefinition& DefinitionOf(Field field)
{
    return kFieldDefinitions[static_cast<std::size_t>(field)];
}

// The field the edit box with this unit name holds, if any.
constexpr std::optional<Field> FieldByUnitName(std::string_view unitName)
{
    for (const FieldDefinition& definition : kFieldDefinitions)
        if (definition.unitName == unitName) return definition.field;
    return std::nullopt;
}

// The window's side of the fields. An empty text stands for "no text".
class FieldTexts {
public:
    virtual ~FieldTexts() = default;
    virtual std::string GetUnitText(Field field) const = 0;
    virtual void SetUnitText(Field field, std::string_view text) = 0;
};

// Every field's text, indexed by the field.
using FieldTextArray = std::array<std::string, kFieldCount>;

// Fields held in memory, starting with the window's initial texts: the one
// store of texts for a click outside the window (the page's entry, the
// tests, the fuzzer, the benchmark).
class MemoryFieldTexts final : public FieldTexts {
public:
    MemoryFieldTexts();
    explicit MemoryFieldTexts(FieldTextArray texts);
    // From texts as lines in the order of the field definitions, each ended
    // by a line end (a field's text holds none); a field the lines do not
    // reach keeps its initial text.
    static MemoryFieldTexts FromLines(std::string_view lines);

    std::string GetUnitText(Field field) const override;
    void SetUnitText(Field field, std::string_view text) override;
    const FieldTextArray& Texts() const { return texts_; }
    // The texts as FromLines reads them.
    std::string Lines() const;

private:
    FieldTextArray texts_;
};

// Field operations the calculation is written in.
bool IsFieldEmpty(const FieldTexts& fields, Field field);
double ReadFieldNumber(const FieldTexts& fields, Field field);
void WriteFieldNumber(FieldTexts& fields, Field field, double value);
void CopyFieldText(FieldTexts& fields, Field source, Field target);
void WriteFieldRatio(FieldTexts& fields, Field numerator, Field denominator, Field target);

} // namespace vendrasil
