#pragma once
// The X11 clipboard's text as the bytes its owner offers. Qt hands over the UTF8_STRING target,
// which most X11 programs offer their text as, only converted (a NUL at its end cut off, a byte
// order mark dropped), so a paste reads it here, over a connection of its own.

#include <QByteArray>
#include <chrono>
#include <optional>

namespace ui {

// The bytes of the CLIPBOARD selection's UTF8_STRING target, also when its owner sends them in
// parts (INCR); nullopt when there is no X display, no owner, no such target, or the owner does
// not answer within timeout (for the first answer and for each part). Must not be called while
// this process owns the clipboard: its own event loop, blocked here, would have to answer.
std::optional<QByteArray> ReadX11ClipboardText(std::chrono::milliseconds timeout);

}  // namespace ui
