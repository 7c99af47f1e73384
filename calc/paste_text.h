#pragma once
// What a pasted text becomes in the display, or whether it is refused.
//
// White space is space, tab, line feed, vertical tab, form feed and carriage return. The text
// is accepted when, after its leading and trailing white space, it is an optional "-" followed
// by at least one digit with at most one "." among or after them; anything else (white space
// inside, a second point, a "-" anywhere but first, no digit, any other character, nothing at
// all) is refused. Of an accepted text the
// display gets the part after the leading white space, with trailing zeros of a fraction
// removed (the point stays: "5.00" gives "5.") or, without a point, with a trailing "." so that
// the integer keeps its zeros ("120" gives "120."). Time is linear in the text.

#include <optional>
#include <string>
#include <string_view>

namespace calc {

struct PastedEntry {
    std::string display;
    bool pointEntered;  // the text held a point of its own
};

std::optional<PastedEntry> ParsePastedText(std::string_view text);

// The accepted number of text without its surrounding white space, or nothing when text is
// refused; copies nothing.
std::optional<std::string_view> PastedNumber(std::string_view text);

// What the rules above see of a clipboard's text. A paste takes ASCII only, so nothing after the
// first other character can change its verdict: the rules see the text up to and including that
// character, which keeps a refused 100 MB text cheap. Every NUL of the text stays, and is
// refused like any other character.
//
// From UTF-8 bytes (the X11 and Wayland clipboards, which have no terminator): the bytes as
// they are, up to and including the first one that is not ASCII. A byte order mark is not ASCII.
std::string_view PasteTextFromUtf8(std::string_view bytes);
// From UTF-16 units (the Windows clipboard's Unicode text): the units before the terminating
// NUL units at the end of the block, as ASCII; the first unit that is not ASCII becomes its
// UTF-8 bytes (U+FFFD for a lone surrogate) and ends the text. So U+2212 MINUS SIGN and
// fullwidth digits are refused, never mapped to their ASCII look-alikes.
std::string PasteTextFromUtf16(std::u16string_view units);

}  // namespace calc
