#pragma once
// The system clipboard as plain text.

#include <QByteArray>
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

// The clipboard's plain text as its bytes (NUL bytes and a byte order mark kept), as the paste
// rules see them (calc::PasteTextFromUtf8); empty when it holds no text. On X11 another
// program's UTF8_STRING is read directly (ui/x11_selection.h), since Qt would convert it; else
// the bytes of Qt's text/plain, which are the clipboard's own, not copied. Errors: no clipboard, no
// memory for the text ("Unable to lock clipboard data").
struct ClipboardText {
    QByteArray bytes;
    qsizetype length = 0;
    std::optional<ClipboardError> error;

    std::string_view Text() const { return {bytes.constData(), static_cast<std::size_t>(length)}; }
};
ClipboardText ReadClipboard();

}  // namespace ui
