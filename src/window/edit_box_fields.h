// The calculation's view of the window: each field is an edit box.
#pragma once

#include "fields.h"

#include <QString>

#include <array>
#include <string_view>

namespace vendrasil {

class DecimalLineEdit;

QString ToQString(std::string_view text);

class EditBoxFields final : public FieldTexts {
public:
    void attach(Field field, DecimalLineEdit* box);
    std::string GetUnitText(Field field) const override;
    void SetUnitText(Field field, std::string_view text) override;

private:
    std::array<DecimalLineEdit*, kFieldCount> boxes_{};
};

} // namespace vendrasil
