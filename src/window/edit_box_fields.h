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

private:
    std::array<DecimalLineEdit*, kFieldCount> boxes_{};
};

} // namespace vendrasil
