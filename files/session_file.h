#pragma once
// The session the user asked to keep ("Remember Session"): what comes back at the next start, in
// one file of the per-user data folder. Nothing here runs unless the user has switched it on.
//
// The file: "QUILLARO-SESSION\n", the format's version (4 bytes), the payload's length (8 bytes)
// and its FNV-1a checksum (8 bytes), all little-endian, then the payload. A file that is not
// whole, does not match its checksum, comes from a newer version or is larger than any session
// can be is never trusted: the loader sets it aside (renamed to the same name with ".bad") and
// says so in one line. It is written atomically (files/atomic_file.h), so that of two windows
// closing the last one's session is the file, whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/history.h"

namespace files {

inline constexpr std::uint32_t kSessionVersion = 1;
// The History's bound and a display of 10^8 digits, with room for the texts' framing.
inline constexpr std::uint64_t kMaxSessionBytes = std::uint64_t{256} << 20;

// A number of the History: whole, or only what its preview is made of.
struct SessionNumber {
    std::string text;                            // the whole number, when kept whole
    std::optional<calc::NumberPreview> preview;  // otherwise
    bool operator==(const SessionNumber&) const = default;
};

struct SessionEntry {
    SessionNumber left;
    std::string operatorText;
    SessionNumber right, result;
    bool operator==(const SessionEntry&) const = default;
};

struct SessionState {
    std::int32_t precision = 50;
    std::vector<SessionEntry> history;  // oldest first
    std::string display;                // comes back as a new entry
    bool alwaysOnTop = false;
    std::int32_t fontPixels = 0;  // the display's zoomed font; 0 for the window's own
    bool hasPlace = false;        // the window's place and size on the screen
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SessionState&) const = default;
};

std::string EncodeSession(const SessionState& state);
// Empty with problem set ("corrupt", "truncated", "from a newer version") when bytes is no
// session this version can trust.
std::optional<SessionState> DecodeSession(std::string_view bytes, std::string* problem);

// The session file: under XDG_DATA_HOME (when it is an absolute path) or ~/.local/share on
// POSIX systems, under %LOCALAPPDATA% on Windows, in a folder "quillaro"; empty when there is no
// such folder. Nothing is created.
std::string SessionFilePath();

struct LoadedSession {
    std::optional<SessionState> state;  // empty when there was no usable file
    std::string notice;                 // one line when a file was set aside; empty otherwise
};

// Reads path (no file: no state, no notice). May throw std::bad_alloc and engine::Cancelled.
LoadedSession LoadSession(const std::string& path);
// Writes state to path atomically, creating its folder; throws FileError.
void SaveSession(const std::string& path, const SessionState& state);
// Removes path; a file that is not there is no failure. Returns the system's reason, or empty.
std::string DeleteSession(const std::string& path);

}  // namespace files
