#pragma once
// Conversions between the program's UTF-8 texts and the UTF-16 texts of the wide Windows API.

#include <string>
#include <string_view>

namespace winui {

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace winui
