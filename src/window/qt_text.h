// The program's texts are UTF-8; Qt's are QString.
#pragma once

#include "qt_versions.h"

#include <QString>

#include <string_view>

namespace vendrasil {

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qt::TextSize>(text.size()));
}

} // namespace vendrasil
