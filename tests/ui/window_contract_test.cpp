// The window contract's cases on the Qt window, offscreen.

#include "tests/ui/calculator_window.h"

namespace window_contract {
namespace {

const WindowKind kQtWindow{
    "Qt", [] { return std::make_unique<ui::QtContractWindow>(); },
    [](const std::filesystem::path& data) { return std::make_unique<ui::QtContractWindow>(data); }};

INSTANTIATE_WINDOW_CONTRACT(Window, kQtWindow);

}  // namespace
}  // namespace window_contract
