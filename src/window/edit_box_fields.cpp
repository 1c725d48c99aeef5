/*
 * Holds borrowed pointers to the edit boxes, indexed by field value, to read their texts and show
 * a click's answer.
 */
#include "edit_box_fields.h"

#include "decimal_line_edit.h"
#include "qt_text.h"

namespace vendrasil {

void EditBoxFields::attach(Field field, DecimalLineEdit* box)
{
    boxes_[static_cast<std::size_t>(field)] = box;
}

FieldTextArray EditBoxFields::Texts() const
{
    FieldTextArray texts;
    // Needs every field attached first: a slot is null until then.
    for (std::size_t i = 0; i < kFieldCount; ++i)
        texts[i] = boxes_[i]->text().toStdString();
    return texts;
}

void EditBoxFields::Show(const ClickAnswer& answer)
{
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (answer.written[i]) boxes_[i]->setProgramText(ToQString(answer.texts[i]));
}

} // namespace vendrasil
