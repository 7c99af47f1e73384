/*
 * Turns the window's messages into calls on the display model and paints what the model then
 * reports. One object belongs to each window: WindowProc creates it at WM_NCCREATE, finds it
 * through the window's user data and deletes it at WM_NCDESTROY. Scrolling, wheel, size and font
 * messages change the model, whose Display...Changed callbacks set the scroll bar and invalidate;
 * the drawing waits for the next WM_PAINT. The layout rests on measured metrics, so a change of
 * font has to be followed by UpdateMetrics.
 */
#include "win32/display_control.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "win32/wide_string.h"

namespace winui {

namespace {

using frontend::BUSY_BAR_HEIGHT;
using frontend::DISPLAY_TEXT_MARGIN;
using frontend::OVERLAY_MARGIN;
using frontend::OVERLAY_PADDING;

// The model counts in 64 bits where Win32 takes an int. Negative values become 0, so the last
// index of an empty range (0 - 1) comes out as 0, and values past INT_MAX stop there.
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
    // A repeated call fails with ERROR_CLASS_ALREADY_EXISTS, which counts as success because the
    // class is there to use.
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The user data is 0 before WM_NCCREATE and after WM_NCDESTROY, and the result is then null. The
// cast is unchecked: window must be of the display's class, as another class may keep something
// else there.
CDisplayControl* CDisplayControl::FromWindow(HWND window) {
    return window == nullptr
               ? nullptr
               : reinterpret_cast<CDisplayControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK CDisplayControl::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    // WM_NCCREATE comes before WM_CREATE, so the object exists when Handle takes its first
    // measures. A message sent earlier finds no object and gets the default handling.
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(new CDisplayControl(window)));
    }
    CDisplayControl* display = FromWindow(window);
    if (display == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        // The pointer is cleared before the delete, so a message sent during the default handling
        // below finds no object instead of a dead one.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // Only the zoom font is the control's to delete. m_hFont is either this same handle or a
        // font that belongs to the sender of WM_SETFONT.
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
            // The caller supplies the device context and there is no update region, so the whole
            // client area is painted.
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
            // A font from outside replaces the zoomed one. The member becomes null along with the
            // deletion, or the next Zoom or WM_NCDESTROY would delete the same handle again.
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
            // Has to count the same two parts that CopyReading joins, since callers size their
            // buffer by it.
            return static_cast<LRESULT>(m_model.ReadingPrefix().size() + m_model.Text().size());
        case WM_GETTEXT:
            return CopyReading(reinterpret_cast<wchar_t*>(lParam), wParam);
        default:
            return DefWindowProcW(m_hWnd, message, wParam, lParam);
    }
}

void CDisplayControl::DisplayTextChanged(std::optional<std::int64_t> firstLine) {
    UpdateScrollBar();
    if (firstLine) {
        // Only the lines from the edit on changed.
        RECT changed{0, 0, m_model.Metrics().clientWidth, m_model.Metrics().clientHeight};
        changed.top = ClampToInt(m_model.TextTop() + (*firstLine - m_model.FirstVisibleLine()) *
                                                         m_model.Metrics().lineHeight);
        InvalidateRect(m_hWnd, &changed, FALSE);
    } else {
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    AnnounceChange();
}

// Raises no accessibility events, unlike DisplayTextChanged, so scrolling does not make a screen
// reader read the text again.
void CDisplayControl::DisplayViewChanged() {
    UpdateScrollBar();
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CDisplayControl::DisplayBusyReadoutChanged() {
    // The readout is drawn over the text, so the lines beneath must be painted again when it
    // shrinks or goes.
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CDisplayControl::AnnounceChange() const {
    // The system's proxy for a window of its own class reads the window text as both the name
    // and the value: a screen reader re-reads it on either event.
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

LRESULT CDisplayControl::CopyReading(wchar_t* buffer, std::size_t capacity) const {
    // Without room for the terminating zero nothing is written; a capacity of 0 would also wrap
    // around in capacity - 1 below.
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    // Both parts are ASCII: one character each.
    const std::string prefix = m_model.ReadingPrefix();
    const std::string& text = m_model.Text();
    // The prefix has precedence. With a prefix of 18 characters, a text of 100 and a capacity of
    // 51, total is 50: 18 from the prefix and 32 from the text. With a capacity of 11 only 10
    // characters of the prefix fit.
    const std::size_t total = std::min(prefix.size() + text.size(), capacity - 1);
    const std::size_t fromPrefix = std::min(prefix.size(), total);
    std::copy_n(prefix.begin(), fromPrefix, buffer);
    std::copy_n(text.begin(), total - fromPrefix, buffer + fromPrefix);
    buffer[total] = L'\0';
    return static_cast<LRESULT>(total);
}

// The order matters: background, lines, then the boxes, which cover the lines under them. The
// device context may be a caller's, so its former font is put back at the end.
void CDisplayControl::Paint(HDC dc, const RECT& area) {
    FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
    const HGDIOBJ oldFont =
        SelectObject(dc, m_hFont != nullptr ? m_hFont : GetStockObject(SYSTEM_FIXED_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const std::int64_t perLine = m_model.CharsPerLine();
    const std::int64_t length = m_model.Length();
    const std::string& text = m_model.Text();
    const int lineHeight = m_model.Metrics().lineHeight;
    const int top = m_model.TextTop();
    // Rows count from the first visible line. With a text top of 4 and a line height of 16, an
    // area from 40 to 90 meets rows 36 / 16 = 2 to 86 / 16 = 5. The divisions rely on the line
    // height of at least 1 that UpdateMetrics sets.
    const int firstRow = std::max(0, static_cast<int>(area.top - top) / lineHeight);
    // Whole lines only: a line cut by the bottom edge is left for the scroll to show.
    const int lastRow = std::min(static_cast<int>(area.bottom - top) / lineHeight,
                                 ClampToInt(m_model.VisibleLineCount() - 1));
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::int64_t start = (m_model.FirstVisibleLine() + row) * perLine;
        if (start >= length) {
            break;
        }
        const auto count = static_cast<int>(std::min(perLine, length - start));
        TextOutA(dc, DISPLAY_TEXT_MARGIN, top + row * lineHeight, text.data() + start, count);
    }
    // The boxes in the dialog's own font.
    SelectObject(dc, BoxFont());
    PaintOverlay(dc);
    PaintBusyReadout(dc);
    SelectObject(dc, oldFont);
}

std::wstring CDisplayControl::OverlayText() const {
    std::wstring text;
    for (const std::string& line : m_model.OverlayLines()) {
        text += (text.empty() ? L"" : L"\n") + Widen(line);
    }
    return text;
}

// DT_CALCRECT draws nothing and only extends the rectangle from 0,0 to the text's size, in the
// font selected in dc. Were the margin 8 and the padding 4, a text 100 wide in a client area of
// 400 would give a box from 284 to 392.
RECT CDisplayControl::OverlayBox(HDC dc, const std::wstring& text) const {
    RECT box{};
    DrawTextW(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_NOPREFIX);
    const int width = box.right + 2 * OVERLAY_PADDING;
    const int height = box.bottom + 2 * OVERLAY_PADDING;
    const int clientWidth = m_model.Metrics().clientWidth;
    return {clientWidth - OVERLAY_MARGIN - width, OVERLAY_MARGIN, clientWidth - OVERLAY_MARGIN,
            OVERLAY_MARGIN + height};
}

RECT CDisplayControl::OverlayBox() const {
    const std::wstring text = OverlayText();
    if (text.empty()) {
        return {};
    }
    HDC dc = GetDC(m_hWnd);
    // Selects the same font as Paint does, or the box returned would differ from the one drawn.
    const HGDIOBJ old = SelectObject(dc, BoxFont());
    const RECT box = OverlayBox(dc, text);
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);
    return box;
}

// Asked of the parent on each use, so a changed dialog font counts from the next paint on. The
// font stays the dialog's and must not be deleted here.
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
    // Takes off the padding that OverlayBox added, which leaves exactly the measured text size.
    // DT_NOPREFIX must be in both calls, or an ampersand would be measured and drawn differently.
    InflateRect(&box, -OVERLAY_PADDING, -OVERLAY_PADDING);
    DrawTextW(dc, text.c_str(), -1, &box, DT_RIGHT | DT_TOP | DT_NOPREFIX);
}

void CDisplayControl::PaintBusyReadout(HDC dc) const {
    const std::optional<std::string>& busyText = m_model.BusyText();
    const std::optional<double>& busyShare = m_model.BusyShare();
    if (!busyText) {
        return;
    }
    const int clientWidth = m_model.Metrics().clientWidth;
    const int clientHeight = m_model.Metrics().clientHeight;
    const std::wstring text = Widen(*busyText);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The bar needs its own height and one padding between it and the text. With a text height of
    // 16, a bar of 6 and a padding of 4, the box is 16 + 10 + 8 = 34 high, and 24 without a bar.
    const int barSpace = busyShare ? BUSY_BAR_HEIGHT + OVERLAY_PADDING : 0;
    const int height = metrics.tmHeight + barSpace + 2 * OVERLAY_PADDING;
    RECT box{OVERLAY_MARGIN, clientHeight - OVERLAY_MARGIN - height, clientWidth - OVERLAY_MARGIN,
             clientHeight - OVERLAY_MARGIN};
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    InflateRect(&box, -OVERLAY_PADDING, -OVERLAY_PADDING);
    DrawTextW(dc, text.c_str(), -1, &box, DT_LEFT | DT_TOP | DT_NOPREFIX | DT_SINGLELINE);
    if (busyShare) {
        RECT bar{box.left, box.bottom - BUSY_BAR_HEIGHT, box.right, box.bottom};
        FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOW));
        FrameRect(dc, &bar, GetSysColorBrush(COLOR_BTNSHADOW));
        const double share = std::clamp(*busyShare, 0.0, 1.0);
        // The fill stays one pixel inside the frame on each side. A bar 202 wide has 200 pixels to
        // fill, so a share of 0.25 fills 50.
        RECT filled{bar.left + 1, bar.top + 1,
                    bar.left + 1 + static_cast<int>(share * (bar.right - bar.left - 2)),
                    bar.bottom - 1};
        FillRect(dc, &filled, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
}

// Only asks the model to move, which keeps the position within its bounds; the thumb is set in
// UpdateScrollBar from the line the model settles on.
void CDisplayControl::OnScroll(int request) {
    const std::int64_t page = m_model.VisibleLineCount();
    switch (request) {
        case SB_LINEUP:
            m_model.ScrollByLines(-1);
            break;
        case SB_LINEDOWN:
            m_model.ScrollByLines(1);
            break;
        case SB_PAGEUP:
            m_model.ScrollByLines(-page);
            break;
        case SB_PAGEDOWN:
            m_model.ScrollByLines(page);
            break;
        case SB_TOP:
            m_model.ScrollToLine(0);
            break;
        case SB_BOTTOM:
            m_model.ScrollToLine(m_model.LastFirstLine());
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The 32-bit track position: the message's own is only 16 bits.
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(m_hWnd, SB_VERT, &info);
            // The bar's range starts at 0 and counts lines, so the track position is a line number
            // as it stands.
            m_model.ScrollToLine(info.nTrackPos);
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
    // lfHeight is negative when it gives the character height and positive when it gives the cell
    // height; the size is the same number either way.
    return std::abs(font.lfHeight);
}

void CDisplayControl::Zoom(int steps) {
    LOGFONTW font{};
    if (m_hFont == nullptr || GetObjectW(m_hFont, sizeof font, &font) == 0) {
        return;
    }
    const int size = std::abs(font.lfHeight);
    const int target = frontend::ZoomedFontPixels(size, steps);
    if (target == size) {
        return;
    }
    // The sign is kept so that the new height means the same as the old: -16 zoomed by one step
    // becomes -17, not 17.
    font.lfHeight = font.lfHeight < 0 ? -target : target;
    HFONT zoomed = CreateFontIndirectW(&font);
    if (zoomed == nullptr) {
        return;
    }
    // The former zoom font goes only once its successor exists, so a failed creation leaves the
    // display as it was.
    if (m_hZoomFont != nullptr) {
        DeleteObject(m_hZoomFont);
    }
    m_hZoomFont = zoomed;
    SetFont(zoomed, true);  // the model keeps the first visible character in view
}

void CDisplayControl::OnWheel(int delta, bool ctrl) {
    if (ctrl) {
        Zoom(m_model.TakeWheelZoomSteps(delta));
        return;
    }
    // Stays at 3 if the system setting cannot be read. WHEEL_PAGESCROLL is a marker for a page per
    // notch, not a count, so it must be replaced before the multiplication.
    UINT linesPerNotch = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
    if (linesPerNotch == WHEEL_PAGESCROLL) {
        linesPerNotch = static_cast<UINT>(m_model.VisibleLineCount());
    }
    // Fine wheels send parts of a notch. At 3 lines a notch, a delta of 30 adds 90, which is no
    // whole line of 120; the next 30 makes 180, which scrolls one line and leaves 60. A positive
    // delta turns away from the user and scrolls up, hence the minus.
    m_wheelRest += delta * static_cast<int>(linesPerNotch);
    const int lines = m_wheelRest / WHEEL_DELTA;
    m_wheelRest -= lines * WHEEL_DELTA;
    m_model.ScrollByLines(-lines);
}

void CDisplayControl::SetFont(HFONT font, bool redraw) {
    // Must be set before UpdateMetrics, which measures with this font.
    m_hFont = font;
    UpdateMetrics();
    if (redraw) {
        InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

void CDisplayControl::OnSize(int width, int height) {
    // The font's measures stay.
    frontend::DisplayMetrics metrics = m_model.Metrics();
    metrics.clientWidth = width;
    metrics.clientHeight = height;
    m_model.SetMetrics(metrics);
}

void CDisplayControl::UpdateMetrics() {
    HDC dc = GetDC(m_hWnd);
    const HGDIOBJ oldFont =
        SelectObject(dc, m_hFont != nullptr ? m_hFont : GetStockObject(SYSTEM_FIXED_FONT));
    // The widest of the display's characters sets the cell, so a full line fits even where widths
    // differ. Starting at 1 keeps the width from being 0.
    int cell = 1;
    for (const char* c = frontend::DISPLAY_CHARACTERS; *c != '\0'; ++c) {
        SIZE size{};
        GetTextExtentPoint32A(dc, c, 1, &size);
        cell = std::max<int>(cell, size.cx);
    }
    // Has to be read while the display font is still selected; the boxes' font replaces it next.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, BoxFont());
    TEXTMETRICW boxMetrics{};
    GetTextMetricsW(dc, &boxMetrics);
    SelectObject(dc, oldFont);
    ReleaseDC(m_hWnd, dc);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    m_model.SetMetrics({client.right, client.bottom, static_cast<double>(cell),
                        std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading),
                        boxMetrics.tmHeight});
}

void CDisplayControl::UpdateScrollBar() {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // SIF_DISABLENOSCROLL greys the bar instead of hiding it. A bar that came and went would
    // change the client width, and with it the wrapping.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    // The maximum is inclusive: 100 lines give 0 to 99. With a page of 20 the system stops the
    // thumb at 99 - 20 + 1 = 80, where the last line is in view.
    info.nMax = ClampToInt(m_model.LineCount() - 1);
    info.nPage = static_cast<UINT>(ClampToInt(m_model.VisibleLineCount()));
    info.nPos = ClampToInt(m_model.FirstVisibleLine());
    SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

}  // namespace winui
