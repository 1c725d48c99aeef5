// The window's fields as edit boxes: what they show, for a click, and the
// texts a click wrote, shown.
#pragma once

#include "click.h"
#include "fields.h"

#include <array>

namespace vendrasil {

class DecimalLineEdit;

class EditBoxFields final {
public:
    void attach(Field field, DecimalLineEdit* box);
    // Every field's text as the boxes show it.
    FieldTextArray Texts() const;
    // Each box the click wrote shows its text as the program wrote it.
    void Show(const ClickAnswer& answer);

private:
    std::array<DecimalLineEdit*, kFieldCount> boxes_{};
};

} // namespace vendrasil
