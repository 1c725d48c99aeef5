// What each field expects: its tooltip, and the same words for screen readers.
#pragma once

#include <string>
#include <string_view>

namespace vendrasil {

// The tooltip of the field with this unit name, as rich text (UTF-8); empty
// for none.
std::string FieldTipHtml(std::string_view fieldName);

// The same words as plain text, for screen readers: subscripts as plain
// letters, the σ table as one line per strength grade.
std::string FieldDescriptionText(std::string_view fieldName);

} // namespace vendrasil
