/*
 * Gives each child control that has a tip a tool in one tooltip window, without storing the text
 * there. When a tip is about to show, the tooltip window notifies the dialog, whose handler has to
 * pass the notification to AnswerTooltipRequest. The tool's id is the child's window handle, which
 * leads back through its control id to the tip.
 */
#include "win32/tooltips_control.h"

#include <commctrl.h>

#include <algorithm>
#include <string_view>

#include "frontend/tooltips.h"

namespace winui {

namespace {

// The tip of the control that window is, or empty.
std::string_view TipOf(HWND window) {
    return frontend::TooltipText(GetDlgCtrlID(window));
}

template <typename Request>
std::string_view RequestedTip(const Request& request) {
    // Only with this flag is idFrom a window handle; otherwise it is a plain number and must not
    // be cast.
    if ((request.uFlags & TTF_IDISHWND) == 0) {
        return {};
    }
    return TipOf(reinterpret_cast<HWND>(request.hdr.idFrom));
}

}  // namespace

HWND CreateTooltips(HWND dialog) {
    HWND tooltips = CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE)), nullptr);
    if (tooltips == nullptr) {
        return nullptr;
    }
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (TipOf(child).empty()) {
            continue;
        }
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // TTF_SUBCLASS lets the tooltip window watch the child's mouse messages itself, so the
        // message loop need not relay them.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = dialog;
        tool.uId = reinterpret_cast<UINT_PTR>(child);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return tooltips;
}

bool AnswerTooltipRequest(LPARAM notification) {
    const auto* header = reinterpret_cast<const NMHDR*>(notification);
    if (header->code == TTN_GETDISPINFOA) {
        auto& request = *reinterpret_cast<NMTTDISPINFOA*>(notification);
        const std::string_view tip = RequestedTip(request);
        if (tip.empty()) {
            return false;
        }
        // Cuts a long tip so that its terminating zero still fits: a buffer of 80 takes at most 79
        // characters.
        const std::size_t length = std::min(tip.size(), std::size(request.szText) - 1);
        std::copy_n(tip.data(), length, request.szText);
        request.szText[length] = '\0';
        request.lpszText = request.szText;
        request.hinst = nullptr;
        return true;
    }
    if (header->code == TTN_GETDISPINFOW) {
        auto& request = *reinterpret_cast<NMTTDISPINFOW*>(notification);
        const std::string_view tip = RequestedTip(request);
        if (tip.empty()) {
            return false;
        }
        // Given an explicit source length, the conversion neither writes nor counts a terminating
        // zero, so one element is held back for the zero added below.
        const int length =
            MultiByteToWideChar(CP_ACP, 0, tip.data(), static_cast<int>(tip.size()), request.szText,
                                static_cast<int>(std::size(request.szText)) - 1);
        request.szText[length] = L'\0';
        request.lpszText = request.szText;
        request.hinst = nullptr;
        return true;
    }
    return false;
}

}  // namespace winui
