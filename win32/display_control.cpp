#include "win32/display_control.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "frontend/display_lines.h"
#include "frontend/display_overlay.h"
#include "win32/wide_string.h"

namespace winui {

namespace {

// Blank pixels between the frame and the text, on every side.
constexpr int kTextMargin = 2;

// The boxes over the text: their distance to the edges, and to their texts; the bar's height.
constexpr int kOverlayMargin = 4;
constexpr int kOverlayPadding = 3;
constexpr int kBarHeight = 6;

// The zoom's bounds, in pixels of the font's cell height.
constexpr int kSmallestFont = 6;
constexpr int kLargestFont = 72;

// The characters a display text is made of; the widest of them is the cell.
constexpr char kDisplayCharacters[] = "0123456789.-";

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX));
}

}  // namespace

bool CDisplayControl::Register(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = DISPLAY_CLASS_NAME;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

CDisplayControl* CDisplayControl::FromWindow(HWND window) {
    return window == nullptr
               ? nullptr
               : reinterpret_cast<CDisplayControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK CDisplayControl::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(new CDisplayControl(window)));
    }
    CDisplayControl* display = FromWindow(window);
    if (display == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (display->m_hZoomFont != nullptr) {
            DeleteObject(display->m_hZoomFont);
        }
        delete display;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return display->Handle(message, wParam, lParam);
}

LRESULT CDisplayControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            UpdateMetrics();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(m_hWnd, &paint);
            Paint(dc, paint.rcPaint);
            EndPaint(m_hWnd, &paint);
            return 0;
        }
        case WM_PRINTCLIENT: {
            RECT client{};
            GetClientRect(m_hWnd, &client);
            Paint(reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // Paint fills the background
        case WM_VSCROLL:
            OnScroll(LOWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL:
            OnWheel(GET_WHEEL_DELTA_WPARAM(wParam),
                    (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) != 0);
            return 0;
        case WM_SIZE:
            OnSize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_SETFONT:
            if (m_hZoomFont != nullptr) {
                DeleteObject(std::exchange(m_hZoomFont, nullptr));
            }
            SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(m_hFont);
        case WM_SYSCOLORCHANGE:
            InvalidateRect(m_hWnd, nullptr, FALSE);
            return 0;
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(ReadingPrefix().size() + m_text.Text().size());
        case WM_GETTEXT:
            return CopyReading(reinterpret_cast<wchar_t*>(lParam), wParam);
        default:
            return DefWindowProcW(m_hWnd, message, wParam, lParam);
    }
}

void CDisplayControl::SetText(std::string text) {
    m_text.Set(std::move(text));
    TextSet();
}

void CDisplayControl::SetText(std::shared_ptr<std::string> text) {
    m_text.Set(std::move(text));
    TextSet();
}

void CDisplayControl::TextSet() {
    m_selStart = 0;
    m_selEnd = 0;
    m_firstLine = 0;
    UpdateScrollBar();
    InvalidateRect(m_hWnd, nullptr, FALSE);
    AnnounceChange();
}

void CDisplayControl::AnnounceChange() const {
    // The system's proxy for a window of its own class reads the window text as both the name
    // and the value: a screen reader re-reads it on either event.
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

void CDisplayControl::Select(std::int64_t start, std::int64_t end) {
    const frontend::TextSelection selection = frontend::SelectRange(
        {m_selStart, m_selEnd}, start, end, static_cast<std::int64_t>(m_text.Text().size()));
    m_selStart = selection.start;
    m_selEnd = selection.end;
}

void CDisplayControl::ScrollCaret() {
    ScrollToLine(frontend::FirstLineShowingCaret(m_selEnd, CharsPerLine(), LineCount(), m_firstLine,
                                                 VisibleLineCount()));
}

void CDisplayControl::ReplaceSelection(std::string_view text) {
    // Only the lines from the edit on change.
    const std::int64_t editLine = m_selStart / CharsPerLine();
    const auto start = static_cast<std::size_t>(m_selStart);
    const auto removed = static_cast<std::size_t>(m_selEnd - m_selStart);
    m_text.Replace(start, removed, text);
    m_selStart += static_cast<std::int64_t>(text.size());
    m_selEnd = m_selStart;
    UpdateScrollBar();
    const std::int64_t firstLine = m_firstLine;
    ScrollCaret();
    // The overlay's counts change with every edit, and the text moves when its strip comes or
    // goes.
    if (m_firstLine == firstLine && editLine >= m_firstLine && OverlayLines().empty() &&
        m_overlayStrip == 0 && !m_bStripChanged) {
        RECT changed{0, 0, m_clientWidth, m_clientHeight};
        changed.top = ClampToInt(TextTop() + (editLine - m_firstLine) * m_lineHeight);
        InvalidateRect(m_hWnd, &changed, FALSE);
    } else {
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    AnnounceChange();
}

std::int64_t CDisplayControl::CharsPerLine() const {
    return frontend::CharsPerLine(m_clientWidth - 2 * kTextMargin, m_cellWidth);
}

std::int64_t CDisplayControl::LineCount() const {
    return frontend::WrappedLineCount(static_cast<std::int64_t>(m_text.Text().size()),
                                      CharsPerLine());
}

std::int64_t CDisplayControl::VisibleLineCount() const {
    return frontend::FittingLineCount(m_clientHeight - 2 * kTextMargin - m_overlayStrip,
                                      m_lineHeight);
}

int CDisplayControl::TextTop() const {
    return kTextMargin + m_overlayStrip;
}

void CDisplayControl::UpdateOverlayStrip() {
    const int strip = frontend::OverlayStripHeight(
        static_cast<std::int64_t>(m_text.Text().size()), CharsPerLine(),
        frontend::FittingLineCount(m_clientHeight - 2 * kTextMargin, m_lineHeight),
        {m_overlayLineHeight, kOverlayPadding, kOverlayMargin});
    m_bStripChanged = strip != m_overlayStrip;
    m_overlayStrip = strip;
}

void CDisplayControl::ScrollToLine(std::int64_t line) {
    const std::int64_t last = std::max<std::int64_t>(0, LineCount() - VisibleLineCount());
    line = std::clamp<std::int64_t>(line, 0, last);
    if (line == m_firstLine) {
        return;
    }
    m_firstLine = line;
    SetScrollPos(m_hWnd, SB_VERT, ClampToInt(line), TRUE);
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CDisplayControl::Move(frontend::WindowShortcut move) {
    ScrollToLine(frontend::FirstLineAfterMove(move, m_firstLine, VisibleLineCount(), LineCount()));
}

std::string CDisplayControl::ReadingPrefix() const {
    return LineCount() > VisibleLineCount() ? calc::DigitCountText(m_text.Digits().Count()) + ": "
                                            : std::string();
}

LRESULT CDisplayControl::CopyReading(wchar_t* buffer, std::size_t capacity) const {
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    // Both parts are ASCII: one character each.
    const std::string prefix = ReadingPrefix();
    const std::string& text = m_text.Text();
    const std::size_t total = std::min(prefix.size() + text.size(), capacity - 1);
    const std::size_t fromPrefix = std::min(prefix.size(), total);
    std::copy_n(prefix.begin(), fromPrefix, buffer);
    std::copy_n(text.begin(), total - fromPrefix, buffer + fromPrefix);
    buffer[total] = L'\0';
    return static_cast<LRESULT>(total);
}

std::vector<std::string> CDisplayControl::OverlayLines() const {
    return frontend::DisplayOverlayLines(
        m_text.Digits(), {static_cast<std::int64_t>(m_text.Text().size()), CharsPerLine(),
                          m_firstLine, VisibleLineCount()});
}

void CDisplayControl::SetBusyReadout(std::optional<std::string> text, std::optional<double> share) {
    m_busyText = std::move(text);
    m_busyShare = share;
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CDisplayControl::Paint(HDC dc, const RECT& area) {
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    const HGDIOBJ oldFont =
        SelectObject(dc, m_hFont != nullptr ? m_hFont : GetStockObject(SYSTEM_FIXED_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::int64_t perLine = CharsPerLine();
    const auto length = static_cast<std::int64_t>(m_text.Text().size());
    const int top = TextTop();
    const int firstRow = std::max(0, static_cast<int>(area.top - top) / m_lineHeight);
    // Whole lines only: a line cut by the bottom edge is left for the scroll to show.
    const int lastRow = std::min(static_cast<int>(area.bottom - top) / m_lineHeight,
                                 ClampToInt(VisibleLineCount() - 1));
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::int64_t start = (m_firstLine + row) * perLine;
        if (start >= length) {
            break;
        }
        const auto count = static_cast<int>(std::min(perLine, length - start));
        TextOutA(dc, kTextMargin, top + row * m_lineHeight, m_text.Text().data() + start, count);
    }
    // The boxes in the dialog's own font.
    SelectObject(dc, BoxFont());
    PaintOverlay(dc);
    PaintBusyReadout(dc);
    SelectObject(dc, oldFont);
}

std::wstring CDisplayControl::OverlayText() const {
    std::wstring text;
    for (const std::string& line : OverlayLines()) {
        text += (text.empty() ? L"" : L"\n") + Widen(line);
    }
    return text;
}

RECT CDisplayControl::OverlayBox(HDC dc, const std::wstring& text) const {
    RECT box{};
    DrawTextW(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_NOPREFIX);
    const int width = box.right + 2 * kOverlayPadding;
    const int height = box.bottom + 2 * kOverlayPadding;
    return {m_clientWidth - kOverlayMargin - width, kOverlayMargin, m_clientWidth - kOverlayMargin,
            kOverlayMargin + height};
}

RECT CDisplayControl::OverlayBox() const {
    const std::wstring text = OverlayText();
    if (text.empty()) {
        return {};
    }
    HDC dc = GetDC(m_hWnd);
    const HGDIOBJ old = SelectObject(dc, BoxFont());
    const RECT box = OverlayBox(dc, text);
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);
    return box;
}

HFONT CDisplayControl::BoxFont() const {
    return reinterpret_cast<HFONT>(SendMessageW(GetParent(m_hWnd), WM_GETFONT, 0, 0));
}

void CDisplayControl::PaintOverlay(HDC dc) const {
    const std::wstring text = OverlayText();
    if (text.empty()) {
        return;
    }
    RECT box = OverlayBox(dc, text);
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    InflateRect(&box, -kOverlayPadding, -kOverlayPadding);
    DrawTextW(dc, text.c_str(), -1, &box, DT_RIGHT | DT_TOP | DT_NOPREFIX);
}

void CDisplayControl::PaintBusyReadout(HDC dc) const {
    if (!m_busyText) {
        return;
    }
    const std::wstring text = Widen(*m_busyText);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int barSpace = m_busyShare ? kBarHeight + kOverlayPadding : 0;
    const int height = metrics.tmHeight + barSpace + 2 * kOverlayPadding;
    RECT box{kOverlayMargin, m_clientHeight - kOverlayMargin - height,
             m_clientWidth - kOverlayMargin, m_clientHeight - kOverlayMargin};
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    InflateRect(&box, -kOverlayPadding, -kOverlayPadding);
    DrawTextW(dc, text.c_str(), -1, &box, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_SINGLELINE);
    if (m_busyShare) {
        RECT bar{box.left, box.bottom - kBarHeight, box.right, box.bottom};
        FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOW));
        FrameRect(dc, &bar, GetSysColorBrush(COLOR_BTNSHADOW));
        const double share = std::clamp(*m_busyShare, 0.0, 1.0);
        RECT filled{bar.left + 1, bar.top + 1,
                    bar.left + 1 + static_cast<int>(share * (bar.right - bar.left - 2)),
                    bar.bottom - 1};
        FillRect(dc, &filled, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
}

void CDisplayControl::OnScroll(int request) {
    const std::int64_t page = VisibleLineCount();
    switch (request) {
        case SB_LINEUP:
            ScrollToLine(m_firstLine - 1);
            break;
        case SB_LINEDOWN:
            ScrollToLine(m_firstLine + 1);
            break;
        case SB_PAGEUP:
            ScrollToLine(m_firstLine - page);
            break;
        case SB_PAGEDOWN:
            ScrollToLine(m_firstLine + page);
            break;
        case SB_TOP:
            ScrollToLine(0);
            break;
        case SB_BOTTOM:
            ScrollToLine(LineCount());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The 32-bit track position: the message's own is only 16 bits.
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(m_hWnd, SB_VERT, &info);
            ScrollToLine(info.nTrackPos);
            break;
        }
        default:
            break;
    }
}

int CDisplayControl::FontPixels() const {
    LOGFONTW font{};
    if (m_hFont == nullptr || GetObjectW(m_hFont, sizeof font, &font) == 0) {
        return 0;
    }
    return std::abs(font.lfHeight);
}

void CDisplayControl::Zoom(int steps) {
    LOGFONTW font{};
    if (m_hFont == nullptr || GetObjectW(m_hFont, sizeof font, &font) == 0) {
        return;
    }
    const int size = std::abs(font.lfHeight);
    const int target = std::clamp(size + steps, kSmallestFont, kLargestFont);
    if (target == size) {
        return;
    }
    font.lfHeight = font.lfHeight < 0 ? -target : target;
    HFONT zoomed = CreateFontIndirectW(&font);
    if (zoomed == nullptr) {
        return;
    }
    const std::int64_t first = m_firstLine;
    const std::int64_t oldPerLine = CharsPerLine();
    if (m_hZoomFont != nullptr) {
        DeleteObject(m_hZoomFont);
    }
    m_hZoomFont = zoomed;
    SetFont(zoomed, true);
    m_firstLine = frontend::FirstLineAfterRewrap(first, oldPerLine, CharsPerLine());
    UpdateScrollBar();
}

void CDisplayControl::OnWheel(int delta, bool ctrl) {
    if (ctrl) {
        m_zoomRest += delta;
        const int steps = m_zoomRest / WHEEL_DELTA;
        m_zoomRest -= steps * WHEEL_DELTA;
        Zoom(steps);
        return;
    }
    UINT linesPerNotch = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
    if (linesPerNotch == WHEEL_PAGESCROLL) {
        linesPerNotch = static_cast<UINT>(VisibleLineCount());
    }
    m_wheelRest += delta * static_cast<int>(linesPerNotch);
    const int lines = m_wheelRest / WHEEL_DELTA;
    m_wheelRest -= lines * WHEEL_DELTA;
    ScrollToLine(m_firstLine - lines);
}

void CDisplayControl::OnSize(int width, int height) {
    const std::int64_t oldPerLine = CharsPerLine();
    m_clientWidth = width;
    m_clientHeight = height;
    m_firstLine = frontend::FirstLineAfterRewrap(m_firstLine, oldPerLine, CharsPerLine());
    UpdateScrollBar();
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CDisplayControl::SetFont(HFONT font, bool redraw) {
    m_hFont = font;
    UpdateMetrics();
    if (redraw) {
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

void CDisplayControl::UpdateMetrics() {
    HDC dc = GetDC(m_hWnd);
    const HGDIOBJ oldFont =
        SelectObject(dc, m_hFont != nullptr ? m_hFont : GetStockObject(SYSTEM_FIXED_FONT));
    int cell = 1;
    for (const char* c = kDisplayCharacters; *c != '\0'; ++c) {
        SIZE size{};
        GetTextExtentPoint32A(dc, c, 1, &size);
        cell = std::max<int>(cell, size.cx);
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, BoxFont());
    TEXTMETRICW boxMetrics{};
    GetTextMetricsW(dc, &boxMetrics);
    m_overlayLineHeight = boxMetrics.tmHeight;
    SelectObject(dc, oldFont);
    ReleaseDC(m_hWnd, dc);
    m_cellWidth = cell;
    m_lineHeight = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    m_clientWidth = client.right;
    m_clientHeight = client.bottom;
    UpdateScrollBar();
}

void CDisplayControl::UpdateScrollBar() {
    UpdateOverlayStrip();
    if (m_bStripChanged) {
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    const std::int64_t last = std::max<std::int64_t>(0, LineCount() - VisibleLineCount());
    m_firstLine = std::min(m_firstLine, last);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMax = ClampToInt(LineCount() - 1);
    info.nPage = static_cast<UINT>(ClampToInt(VisibleLineCount()));
    info.nPos = ClampToInt(m_firstLine);
    SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

}  // namespace winui
