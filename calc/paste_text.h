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

}  // namespace calc
