#include "win32/win32_clipboard.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "calc/messages.h"
#include "calc/paste_text.h"

namespace winui {

namespace {

// The clipboard open for the lifetime of the object.
class CClipboardLock {
public:
    // A failed open is remembered, so Close never closes a clipboard this object did not open.
    explicit CClipboardLock(HWND owner) : m_bOpen(OpenClipboard(owner) != FALSE) {}
    ~CClipboardLock() { Close(); }
    CClipboardLock(const CClipboardLock&) = delete;
    CClipboardLock& operator=(const CClipboardLock&) = delete;

    bool IsOpen() const { return m_bOpen; }
    // Closes early, so that a box shown for a failure finds the clipboard free.
    void Close() {
        if (m_bOpen) {
            CloseClipboard();
            m_bOpen = false;
        }
    }

private:
    bool m_bOpen;
};

ClipboardError Failure(std::string_view text) {
    return {std::string(text), calc::CLIPBOARD_ERROR_CAPTION};
}

// "Error code 0x%08X: " and the system's description of code; nothing for code 0.
std::optional<ClipboardError> SystemFailure(DWORD code) {
    if (code == 0) {
        return std::nullopt;
    }
    // At most 511 characters of description and 23 of prefix come to 534, which fits message with
    // its terminating zero. If the system has no description, length is 0 and only the prefix
    // remains.
    char description[512] = "";
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, description, sizeof description, nullptr);
    std::string_view text(description, length);
    // The system ends its texts with a line break.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    char message[600];
    // Trimming moved only the end of the view, not the terminating zero in description, so the
    // length must be passed along.
    std::snprintf(message, sizeof message, "Error code 0x%08lX: %.*s",
                  static_cast<unsigned long>(code), static_cast<int>(text.size()), text.data());
    return Failure(message);
}

}  // namespace

std::optional<ClipboardError> CopyToClipboard(HWND owner, std::string_view text) {
    CClipboardLock clipboard(owner);
    if (!clipboard.IsOpen()) {
        return Failure(calc::CLIPBOARD_OPEN_TEXT);
    }
    if (!EmptyClipboard()) {
        clipboard.Close();
        return Failure(calc::CLIPBOARD_EMPTY_TEXT);
    }
    // The clipboard takes only movable global memory for this format; the extra byte holds the
    // terminating zero.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    void* data = block != nullptr ? GlobalLock(block) : nullptr;
    if (data == nullptr) {
        if (block != nullptr) {
            GlobalFree(block);
        }
        clipboard.Close();
        return ClipboardError{std::string(calc::CLIPBOARD_COPY_MEMORY_TEXT),
                              calc::OUT_OF_MEMORY_CAPTION};
    }
    std::memcpy(data, text.data(), text.size());
    static_cast<char*>(data)[text.size()] = '\0';
    GlobalUnlock(block);
    // On success the system owns the block, and it must be neither freed nor written here any
    // more.
    if (SetClipboardData(CF_TEXT, block) == nullptr) {
        // Read the code before closing, since later system calls may overwrite it.
        const DWORD code = GetLastError();
        clipboard.Close();
        // Refused, so the block is still ours.
        GlobalFree(block);
        return SystemFailure(code);
    }
    return std::nullopt;
}

ClipboardText ReadClipboard(HWND owner) {
    CClipboardLock clipboard(owner);
    if (!clipboard.IsOpen()) {
        return {{}, Failure(calc::CLIPBOARD_OPEN_TEXT)};
    }
    // The Unicode text: the system's CF_TEXT is made from it by a best-fit mapping (U+2212 becomes
    // "-", fullwidth digits plain ones) and ends at its first NUL.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        return {};
    }
    HANDLE block = GetClipboardData(CF_UNICODETEXT);
    if (block == nullptr) {
        const DWORD code = GetLastError();
        clipboard.Close();
        return {{}, SystemFailure(code)};
    }
    const auto* data = static_cast<const char16_t*>(GlobalLock(block));
    if (data == nullptr) {
        clipboard.Close();
        return {{}, Failure(calc::CLIPBOARD_LOCK_TEXT)};
    }
    ClipboardText result;
    try {
        result.text = calc::PasteTextFromUtf16({data, GlobalSize(block) / sizeof(char16_t)});
    } catch (const std::bad_alloc&) {
        result.error = Failure(calc::CLIPBOARD_LOCK_TEXT);
    }
    GlobalUnlock(block);
    return result;
}

}  // namespace winui
