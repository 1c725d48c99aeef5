// What each field expects, shown as its tooltip.
#pragma once

#include <QString>

#include <string_view>

namespace vendrasil {

// The tooltip of the field with this unit name, as rich text; empty for none.
QString FieldTip(std::string_view fieldName);

// The same words as plain text, for screen readers: subscripts as plain
// letters, the σ table as one line per strength grade.
QString FieldDescription(std::string_view fieldName);

} // namespace vendrasil
