// The window contract's cases on the Win32 window, under Wine.

#include "tests/win32/win32_window.h"

namespace window_contract {
namespace {

const WindowKind kWin32Window{"Win32",
                              [] { return std::make_unique<winui::Win32ContractWindow>(); },
                              [](const std::filesystem::path& data) {
                                  return std::make_unique<winui::Win32ContractWindow>(data);
                              }};

INSTANTIATE_WINDOW_CONTRACT(Window, kWin32Window);

}  // namespace
}  // namespace window_contract
