// What each field expects, shown as its tooltip.
#pragma once

#include <QString>

#include <string_view>

namespace vendrasil {

// The tooltip of the field with this unit name; empty for none.
QString FieldTip(std::string_view fieldName);

} // namespace vendrasil
