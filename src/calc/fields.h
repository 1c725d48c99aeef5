// The fields of the calculator: the texts of its edit boxes. What a field
// is in the window (its box, label, initial text and tip) is the form's.
//
// A field's text is the only store of its value. The calculation reaches the
// fields through FieldTexts, which the main window implements with its edit
// boxes and the tests with MemoryFieldTexts.
#pragma once

#include <array>
#include <cstddef>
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

// The window's side of the fields. An empty text stands for "no text".
class FieldTexts {
public:
    virtual ~FieldTexts() = default;
    virtual std::string GetUnitText(Field field) const = 0;
    virtual void SetUnitText(Field field, std::string_view text) = 0;
};

// Every field's text, indexed by the field.
using FieldTextArray = std::array<std::string, kFieldCount>;

// Fields held in memory: the one store of texts for a click outside the
// window (the page's entry, the tests, the fuzzer, the benchmark).
class MemoryFieldTexts final : public FieldTexts {
public:
    // Every field empty.
    MemoryFieldTexts() = default;
    explicit MemoryFieldTexts(FieldTextArray texts);
    // From texts as lines in the order of the enumeration, each ended by a
    // line end (a field's text holds none); a field the lines do not reach
    // keeps its text in `unreached`, or is empty.
    static MemoryFieldTexts FromLines(std::string_view lines, FieldTextArray unreached);
    static MemoryFieldTexts FromLines(std::string_view lines);

    std::string GetUnitText(Field field) const override;
    void SetUnitText(Field field, std::string_view text) override;
    const FieldTextArray& Texts() const { return texts_; }
    // The texts as FromLines reads them.
    std::string Lines() const;

private:
    void ReadLines(std::string_view lines);

    FieldTextArray texts_;
};

// Decimal places of every number the calculation writes.
inline constexpr int kResultPlaces = 2;

// Field operations the calculation is written in.
bool IsFieldEmpty(const FieldTexts& fields, Field field);
double ReadFieldNumber(const FieldTexts& fields, Field field);
void WriteFieldNumber(FieldTexts& fields, Field field, double value);
void CopyFieldText(FieldTexts& fields, Field source, Field target);
void WriteFieldRatio(FieldTexts& fields, Field numerator, Field denominator, Field target);

} // namespace vendrasil
