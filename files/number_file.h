#pragma once
// Reads a number from a file by the paste rules (calc/paste_text.h): the file's text is what a
// paste of it would be, surrounding white space and all, and a text the paste would refuse is
// refused here. Every refusal says which: a directory, a file that cannot be read, an empty file
// (nothing but white space), a binary one (a NUL or another control byte), one over the size a
// number can have, or a text that is not a number. Memory: the file's text, at most maxBytes, in
// one string; a file too large for the memory at hand throws std::bad_alloc before it is read.

#include <cstdint>
#include <string>

namespace files {

enum class NumberFileRefusal { None, Directory, Unreadable, Empty, Binary, TooLarge, NotANumber };

struct NumberFile {
    NumberFileRefusal refusal = NumberFileRefusal::None;
    // None: the file's whole text, ready for a paste. Unreadable: the system's reason.
    std::string text;
};

// The most digits a number holds, with room for a sign, a point and a line end or two.
extern const std::uint64_t kMaxNumberFileBytes;

NumberFile ReadNumberFile(const std::string& path, std::uint64_t maxBytes = kMaxNumberFileBytes);

// What is wrong with the file, as the end of a sentence that begins with its name:
// "is a directory", "cannot be read: <reason>", ...; empty for None.
std::string RefusalText(const NumberFile& file);

}  // namespace files
