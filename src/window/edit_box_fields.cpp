#include "edit_box_fields.h"

#include "decimal_line_edit.h"
#include "qt_text.h"

namespace vendrasil {

void EditBoxFields::attach(Field field, DecimalLineEdit* box)
{
    boxes_[static_cast<std::size_t>(field)] = box;
}

std::string EditBoxFields::GetUnitText(Field field) const
{
    return boxes_[static_cast<std::size_t>(field)]->text().toStdString();
}

FieldTextArray EditBoxFields::Texts() const
{
    FieldTextArray texts;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        texts[i] = GetUnitText(static_cast<Field>(i));
    return texts;
}

void EditBoxFields::SetUnitText(Field field, std::string_view text)
{
    boxes_[static_cast<std::size_t>(field)]->setProgramText(ToQString(text));
}

} // namespace vendrasil
