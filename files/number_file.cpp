/*
 * Loads a file's text into one string under a byte limit and checks it with the paste rules.
 * ReadNumberFile turns down directories, unreadable files and oversized ones before any parsing;
 * only when PastedNumber refuses the text does Classify look for the cause. The outcome travels as
 * a NumberFile, whose text is the number, the system's reason or nothing, and RefusalText turns a
 * refusal into words.
 */
#include "files/number_file.h"

#include <algorithm>
#include <new>

#include "calc/paste_text.h"
#include "engine/number_chars.h"
#include "engine/size_guard.h"
#include "files/system_file.h"

namespace files {

const std::uint64_t kMaxNumberFileBytes =
    static_cast<std::uint64_t>(engine::MAX_STORED_DIGITS) + 64;

namespace {

constexpr std::size_t kReadBlock = std::size_t{1} << 20;

NumberFile Refused(NumberFileRefusal refusal, std::string reason = {}) {
    return NumberFile{refusal, std::move(reason)};
}

// Why the paste rules refuse text.
NumberFileRefusal Classify(const std::string& text) {
    // Blank text is settled first, so a string of no characters, for which all_of is true, comes
    // out as Empty. After that, "12" followed by a NUL byte is Binary, while "12a" is NotANumber.
    if (std::all_of(text.begin(), text.end(), engine::IsNumberSpace)) {
        return NumberFileRefusal::Empty;
    }
    const bool binary = std::any_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // pass for control bytes.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 || byte == 0x7F) && !engine::IsNumberSpace(c);
    });
    return binary ? NumberFileRefusal::Binary : NumberFileRefusal::NotANumber;
}

// Closes the handle however the read ends.
struct OpenFile {
    system::Handle handle = system::kNoHandle;
    ~OpenFile() {
        if (handle != system::kNoHandle) {
            system::Close(handle);
        }
    }
};

}  // namespace

NumberFile ReadNumberFile(const std::string& path, std::uint64_t maxBytes) {
    OpenFile file;
    std::int64_t size = -1;
    bool isDirectory = false;
    const std::string reason = system::OpenForReading(path, file.handle, size, isDirectory);
    if (isDirectory) {
        return Refused(NumberFileRefusal::Directory);
    }
    if (!reason.empty()) {
        return Refused(NumberFileRefusal::Unreadable, reason);
    }
    if (size >= 0 && static_cast<std::uint64_t>(size) > maxBytes) {
        return Refused(NumberFileRefusal::TooLarge);
    }
    if (size > 0 && !engine::HasRoomForDigits(static_cast<double>(size))) {
        throw std::bad_alloc();
    }

    // A file of known size is read into its own size at once; one without (a pipe) grows by
    // blocks. Either way no more than one byte past maxBytes is ever held.
    std::string text;
    // The spare byte lets a file of unchanged size reach its end, a read of 0 bytes, without the
    // buffer growing.
    text.resize(size > 0 ? static_cast<std::size_t>(size) + 1 : kReadBlock);
    std::size_t held = 0;
    for (;;) {
        if (held == text.size()) {
            if (held > maxBytes) {
                return Refused(NumberFileRefusal::TooLarge);
            }
            // Here held is at most maxBytes, so the new size is larger than the old one and the
            // next read has room.
            text.resize(std::min<std::uint64_t>(held * 2, maxBytes + 1));
        }
        std::size_t got = 0;
        const std::string error =
            system::Read(file.handle, text.data() + held, text.size() - held, got);
        if (!error.empty()) {
            return Refused(NumberFileRefusal::Unreadable, error);
        }
        if (got == 0) {
            break;
        }
        held += got;
    }
    // Needed besides the check in the loop: with a maxBytes below the first block, the excess can
    // arrive without filling the buffer.
    if (held > maxBytes) {
        return Refused(NumberFileRefusal::TooLarge);
    }
    text.resize(held);
    if (!calc::PastedNumber(text)) {
        return Refused(Classify(text));
    }
    return NumberFile{NumberFileRefusal::None, std::move(text)};
}

std::string RefusalText(const NumberFile& file) {
    switch (file.refusal) {
        case NumberFileRefusal::None:
            return {};
        case NumberFileRefusal::Directory:
            return "is a directory";
        case NumberFileRefusal::Unreadable:
            return "cannot be read: " + file.text;
        case NumberFileRefusal::Empty:
            return "is empty";
        case NumberFileRefusal::Binary:
            return "is not a text file";
        case NumberFileRefusal::TooLarge:
            return "is larger than any number can be";
        case NumberFileRefusal::NotANumber:
            return "is not a number";
    }
    return {};
}

}  // namespace files
