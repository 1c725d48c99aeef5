// What each field expects: its tooltip, and the same words for screen readers.
#pragma once

#include "fields.h"

#include <string>

namespace vendrasil {

// The field's tooltip, as rich text (UTF-8): its tip, with the table of
// values or the note on computed fields that goes with it.
std::string FieldTipHtml(Field field);

// The same words as plain text, for screen readers: subscripts as plain
// letters, the σ table as one line per strength grade.
std::string FieldDescriptionText(Field field);

} // namespace vendrasil
