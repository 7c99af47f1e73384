#pragma once
// The program's texts (UTF-8 in std::string_view) as Qt strings.

#include <QString>
#include <string_view>

namespace ui {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ui
