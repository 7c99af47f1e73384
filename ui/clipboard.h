#pragma once
// The system clipboard as plain text.

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// What to show in a warning box when the clipboard fails.
struct ClipboardError {
    std::string_view text;
    std::string_view caption;
};

// Puts exactly text on the clipboard and, where the system has one (X11), on the primary
// selection too, as bytes made before the clipboard takes them. Errors: no clipboard ("Error
// opening system clipboard."), no memory for the text ("Unable to perform clipboard copy", caption
// "Allocation Error").
std::optional<ClipboardError> CopyToClipboard(std::string_view text);

// The clipboard's plain text as its bytes (NUL bytes kept), up to the first byte that is not
// ASCII; empty when it holds no text. Errors: no clipboard, no
// memory for a copy of the text ("Unable to lock clipboard data").
struct ClipboardText {
    std::string text;
    std::optional<ClipboardError> error;
};
ClipboardText ReadClipboard();

}  // namespace ui
