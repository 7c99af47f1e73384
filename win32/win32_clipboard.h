#pragma once
// The system clipboard's text, opened with the dialog as its owner and closed again before
// these return: a copy puts CF_TEXT (the system offers it as Unicode text too), a paste reads
// the Unicode text (CF_UNICODETEXT).

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace winui {

// What to show in a warning box when the clipboard fails.
struct ClipboardError {
    std::string text;
    std::string_view caption;

    friend bool operator==(const ClipboardError&, const ClipboardError&) = default;
};

// Puts exactly text and its terminating zero on the clipboard as CF_TEXT, and nothing else.
// Errors: the clipboard cannot be opened or emptied; no memory for the text (caption
// "Allocation Error"); the clipboard refuses the text ("Error code 0x%08X: <the system's
// description>", nothing at all when the system gives code 0). After an error the clipboard is
// left empty, except when it could not be opened.
std::optional<ClipboardError> CopyToClipboard(HWND owner, std::string_view text);

// The clipboard's Unicode text as the paste rules see it (calc::PasteTextFromUtf16): NUL
// characters inside it kept, and nothing after its first character that is not ASCII; empty
// when the clipboard holds no text. Errors: the clipboard cannot be opened; it offers text but
// does not give it, and the system gives a non-zero error code; the text cannot be locked or
// copied.
struct ClipboardText {
    std::string text;
    std::optional<ClipboardError> error;
};
ClipboardText ReadClipboard(HWND owner);

}  // namespace winui
