/*
 * Turns a SessionState into one block of bytes and back, and keeps that block in a file. Saving
 * runs from Payload through EncodeSession, which puts a header in front, to CAtomicFile; loading
 * runs from ReadSessionBytes through DecodeSession, which checks the header before ReadPayload
 * takes the fields apart. The payload carries no field names, so Payload and ReadPayload must keep
 * the same order and widths. Reasons for a refusal travel back through the problem string, and
 * LoadSession puts them into its notice.
 */
#include "files/session_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/atomic_file.h"
#include "files/file_error.h"
#include "files/system_file.h"

namespace files {

namespace {

constexpr std::string_view kMagic = "QUILLARO-SESSION\n";
// 17 bytes of magic, 4 of version, 8 of length and 8 of checksum: 37 in all.
constexpr std::size_t kHeaderBytes = kMagic.size() + 4 + 8 + 8;

std::uint64_t Checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char byte : bytes) {
        // The cast keeps a byte such as 0xFF at 255; sign-extended, it would change the high bits
        // of the hash as well, and the result would depend on whether char is signed.
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ull;
    }
    return hash;
}

// Lowest byte first, whatever the machine's own order: 300 in 4 bytes is 2C 01 00 00.
void PutInteger(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void PutText(std::string& out, std::string_view text) {
    PutInteger(out, text.size(), 8);
    out += text;
}

void PutNumber(std::string& out, const SessionNumber& number) {
    // The leading byte tells CReader::Number which form follows: 1 for a whole text, 0 for a
    // preview.
    PutInteger(out, number.preview ? 0 : 1, 1);
    if (!number.preview) {
        PutText(out, number.text);
        return;
    }
    PutText(out, number.preview->head);
    PutText(out, number.preview->tail);
    for (const std::int64_t value :
         {number.preview->length, number.preview->count.integer, number.preview->count.fraction}) {
        PutInteger(out, static_cast<std::uint64_t>(value), 8);
    }
}

// Reads the payload front to back; any read past its end marks it truncated.
class CReader {
public:
    explicit CReader(std::string_view bytes) : m_bytes(bytes) {}
    bool Failed() const { return m_bFailed; }
    bool AtEnd() const { return m_bytes.empty(); }

    std::uint64_t Integer(int bytes) {
        if (m_bytes.size() < static_cast<std::size_t>(bytes)) {
            m_bFailed = true;
            // Dropping the rest makes later reads fail as well, so callers may read on and ask
            // Failed once at the end.
            m_bytes = {};
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value |= std::uint64_t{static_cast<unsigned char>(m_bytes[i])} << (8 * i);
        }
        m_bytes.remove_prefix(bytes);
        return value;
    }
    std::int32_t Int32() {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Integer(4)));
    }
    bool Flag() { return Integer(1) != 0; }
    SessionNumber Number() {
        SessionNumber number;
        if (Flag()) {
            number.text = Text();
            return number;
        }
        calc::NumberPreview preview;
        preview.head = Text();
        preview.tail = Text();
        for (std::int64_t* value :
             {&preview.length, &preview.count.integer, &preview.count.fraction}) {
            *value = static_cast<std::int64_t>(Integer(8));
            m_bFailed = m_bFailed || *value < 0;
        }
        number.preview = std::move(preview);
        return number;
    }
    std::string Text() {
        const std::uint64_t size = Integer(8);
        // The length is compared with what is left before anything is copied, so a damaged one
        // cannot ask for a huge string.
        if (size > m_bytes.size()) {
            m_bFailed = true;
            m_bytes = {};
            return {};
        }
        std::string text(m_bytes.substr(0, size));
        m_bytes.remove_prefix(size);
        return text;
    }

private:
    std::string_view m_bytes;
    bool m_bFailed = false;
};

std::string Payload(const SessionState& state) {
    std::string out;
    PutInteger(out, static_cast<std::uint32_t>(state.precision), 4);
    PutInteger(out, state.alwaysOnTop ? 1 : 0, 1);
    PutInteger(out, static_cast<std::uint32_t>(state.fontPixels), 4);
    PutInteger(out, state.hasPlace ? 1 : 0, 1);
    // Signed values pass through uint32_t: a window at x = -8 is stored as F8 FF FF FF, and Int32
    // reads -8 again.
    for (const std::int32_t value : {state.x, state.y, state.width, state.height}) {
        PutInteger(out, static_cast<std::uint32_t>(value), 4);
    }
    PutText(out, state.display);
    PutInteger(out, state.history.size(), 8);
    for (const SessionEntry& entry : state.history) {
        PutNumber(out, entry.left);
        PutText(out, entry.operatorText);
        PutNumber(out, entry.right);
        PutNumber(out, entry.result);
    }
    return out;
}

std::optional<SessionState> ReadPayload(std::string_view payload) {
    CReader in(payload);
    SessionState state;
    state.precision = in.Int32();
    state.alwaysOnTop = in.Flag();
    state.fontPixels = in.Int32();
    state.hasPlace = in.Flag();
    for (std::int32_t* value : {&state.x, &state.y, &state.width, &state.height}) {
        *value = in.Int32();
    }
    state.display = in.Text();
    const std::uint64_t count = in.Integer(8);
    // Each entry takes at least three flags and four lengths: a count beyond that is no count.
    if (count > payload.size() / 35) {
        return std::nullopt;
    }
    // The check above bounds this reservation: a payload of 350 bytes admits at most 10 entries.
    state.history.reserve(count);
    for (std::uint64_t i = 0; i < count && !in.Failed(); ++i) {
        SessionEntry entry;
        entry.left = in.Number();
        entry.operatorText = in.Text();
        entry.right = in.Number();
        entry.result = in.Number();
        state.history.push_back(std::move(entry));
    }
    // A failed reader is also at its end, so both tests are needed; bytes left over mean the
    // fields did not line up.
    if (in.Failed() || !in.AtEnd()) {
        return std::nullopt;
    }
    return state;
}

// The char8_t string makes path read the bytes as UTF-8; a plain string would be taken in the
// system's code page on Windows.
std::filesystem::path FsPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The file's bytes; a problem ("unreadable", "too large") instead when they cannot be had.
std::optional<std::string> ReadSessionBytes(const std::string& path, std::string* problem) {
    system::Handle handle = system::kNoHandle;
    std::int64_t size = -1;
    bool isDirectory = false;
    if (!system::OpenForReading(path, handle, size, isDirectory).empty() || isDirectory) {
        *problem = "unreadable";
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxSessionBytes) {
        *problem = size < 0 ? "unreadable" : "too large";
    } else {
        // One byte more than the size: a file that grew meanwhile is no session.
        std::string text(static_cast<std::size_t>(size) + 1, '\0');
        std::size_t length = 0;
        // got starts at 1 only to enter the loop. A file of 100 bytes that yields 101 is refused;
        // one that now yields 90 is passed on for DecodeSession to judge.
        for (std::size_t got = 1; got > 0 && length < text.size(); length += got) {
            if (!system::Read(handle, text.data() + length, text.size() - length, got).empty()) {
                *problem = "unreadable";
                length = text.size() + 1;
                break;
            }
        }
        if (length <= static_cast<std::size_t>(size)) {
            text.resize(length);
            bytes = std::move(text);
        } else if (problem->empty()) {
            *problem = "too large";
        }
    }
    system::Close(handle);
    return bytes;
}

}  // namespace

std::string EncodeSession(const SessionState& state) {
    const std::string payload = Payload(state);
    std::string out(kMagic);
    PutInteger(out, kSessionVersion, 4);
    PutInteger(out, payload.size(), 8);
    PutInteger(out, Checksum(payload), 8);
    return out + payload;
}

std::optional<SessionState> DecodeSession(std::string_view bytes, std::string* problem) {
    const auto refuse = [problem](const char* why) -> std::optional<SessionState> {
        *problem = why;
        return std::nullopt;
    };
    if (bytes.size() < kHeaderBytes) {
        // A short input that agrees with the magic as far as it goes counts as cut off; anything
        // else was no session.
        return refuse(bytes.substr(0, std::min(bytes.size(), kMagic.size())) ==
                              kMagic.substr(0, std::min(bytes.size(), kMagic.size()))
                          ? "truncated"
                          : "corrupt");
    }
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        return refuse("corrupt");
    }
    CReader header(bytes.substr(kMagic.size(), kHeaderBytes - kMagic.size()));
    const std::uint64_t version = header.Integer(4);
    const std::uint64_t length = header.Integer(8);
    const std::uint64_t checksum = header.Integer(8);
    // Comes before the length and checksum tests, so a newer file is named as such even if those
    // would fail.
    if (version > kSessionVersion) {
        return refuse("from a newer version");
    }
    const std::string_view payload = bytes.substr(kHeaderBytes);
    if (payload.size() < length) {
        return refuse("truncated");
    }
    // With a stored length of 100, a payload of 60 bytes was truncated above, while one of 120 is
    // corrupt.
    if (version == 0 || payload.size() != length || Checksum(payload) != checksum) {
        return refuse("corrupt");
    }
    std::optional<SessionState> state = ReadPayload(payload);
    if (!state) {
        return refuse("corrupt");
    }
    return state;
}

LoadedSession LoadSession(const std::string& path) {
    std::error_code error;
    // If exists cannot tell, it returns false and the path counts as no file.
    if (path.empty() || !std::filesystem::exists(FsPath(path), error)) {
        return {};
    }
    std::string problem;
    std::optional<SessionState> state;
    if (const std::optional<std::string> bytes = ReadSessionBytes(path, &problem)) {
        state = DecodeSession(*bytes, &problem);
    }
    if (state) {
        return {std::move(state), {}};
    }
    const std::string aside = path + ".bad";
    std::filesystem::rename(FsPath(path), FsPath(aside), error);
    return {std::nullopt, "The kept session was " + problem + " and was set aside" +
                              (error ? "" : " as " + aside) + "."};
}

void SaveSession(const std::string& path, const SessionState& state) {
    std::error_code error;
    // The error is ignored here: if the folder is missing, creating the temporary file fails and
    // CAtomicFile throws.
    std::filesystem::create_directories(FsPath(path).parent_path(), error);
    CAtomicFile file(path);
    file.Write(EncodeSession(state));
    file.Commit();
}

std::string DeleteSession(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(FsPath(path), error);
    return error ? error.message() : std::string();
}

}  // namespace files
