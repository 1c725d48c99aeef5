// The calculation's view of the window: each field is an edit box.
#pragma once

#include "fields.h"

#include <array>
#include <string>
#include <string_view>

namespace vendrasil {

class DecimalLineEdit;

class EditBoxFields final : public FieldTexts {
public:
    void attach(Field field, DecimalLineEdit* box);
    std::string GetUnitText(Field field) const override;
    void SetUnitText(Field field, std::string_view text) override;
    // Every field's text as the boxes show it.
    FieldTextArray Texts() const;

private:
    std::array<DecimalLineEdit*, kFieldCount> boxes_{};
};

} // namespace vendrasil
