#pragma once
// The calculator's display on Windows: a window class of our own that shows one long text, fast
// for millions of characters (the system's multi-line edit control needs seconds for 10^4
// wrapped digits).
//
// The state and the layout are the display model's (frontend/display_model.h): the control
// measures its font and client area for it, paints what it says, feeds it the scroll bar's and
// the wheel's requests, and keeps the vertical scroll bar (always shown, disabled when everything
// fits) in step with it. Only the lines in the update region are painted. While the text is
// longer than the view, a box in the top right corner shows its digit count and, once scrolled,
// the digits in view; while a job runs, a box along the bottom can show its running time and a
// bar of its share done.
//
// It shows no caret and no selection and never takes the focus itself. It does nothing with
// mouse clicks; the window's message filter decides about them. The wheel with Ctrl held zooms
// the font, for the session, a pixel a notch.
//
// Assistive technology reads it through WM_GETTEXT and WM_GETTEXTLENGTH: the text, and for a
// text longer than the view its digit count first ("5,565,709 digits: 1234..."). A read copies
// only the characters asked for. Every change of the text raises the system's value and name
// change events for the display, so that a screen reader reads it again.
//
// Painting is linear in the visible lines.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/digit_count.h"
#include "frontend/display_model.h"
#include "frontend/window_shortcuts.h"

namespace winui {

inline constexpr wchar_t DISPLAY_CLASS_NAME[] = L"QuillaroDisplay";

class CDisplayControl final : private frontend::IDisplaySurface {
public:
    // Registers the window class with the module instance; call before creating a dialog that
    // holds a display. Returns false when the class could not be registered.
    static bool Register(HINSTANCE instance);
    // The display of window, or nullptr when window is none.
    static CDisplayControl* FromWindow(HWND window);

    HWND Window() const { return m_hWnd; }

    frontend::CDisplayModel& Model() { return m_model; }
    const frontend::CDisplayModel& Model() const { return m_model; }

    // The model's, for the window and its tests (frontend/display_model.h says what they do).
    const std::string& Text() const { return m_model.Text(); }
    std::shared_ptr<const std::string> ShareText() const { return m_model.ShareText(); }
    void SetText(std::string text) { m_model.SetText(std::move(text)); }
    void SetText(std::shared_ptr<std::string> text) { m_model.SetText(std::move(text)); }
    void Select(std::int64_t start, std::int64_t end) { m_model.Select(start, end); }
    void ScrollCaret() { m_model.ScrollCaret(); }
    void ReplaceSelection(std::string_view text) { m_model.ReplaceSelection(text); }
    std::int64_t SelectionStart() const { return m_model.Selection().start; }
    std::int64_t SelectionEnd() const { return m_model.Selection().end; }
    std::int64_t CharsPerLine() const { return m_model.CharsPerLine(); }
    std::int64_t LineCount() const { return m_model.LineCount(); }
    std::int64_t VisibleLineCount() const { return m_model.VisibleLineCount(); }
    std::int64_t FirstVisibleLine() const { return m_model.FirstVisibleLine(); }
    void ScrollToLine(std::int64_t line) { m_model.ScrollToLine(line); }
    void Move(frontend::WindowShortcut move) { m_model.Move(move); }
    int TextTop() const { return m_model.TextTop(); }
    std::string ReadingPrefix() const { return m_model.ReadingPrefix(); }
    std::vector<std::string> OverlayLines() const { return m_model.OverlayLines(); }
    void SetBusyReadout(std::optional<std::string> text, std::optional<double> share) {
        m_model.SetBusyReadout(std::move(text), share);
    }
    const std::optional<std::string>& BusyText() const { return m_model.BusyText(); }

    int CellWidth() const { return static_cast<int>(m_model.Metrics().cellWidth); }
    int LineHeight() const { return m_model.Metrics().lineHeight; }
    // Zooms the font by steps of a pixel (negative: smaller), within the model's bounds, keeping
    // the first visible character in view. A font set afterwards (WM_SETFONT) ends the zoom.
    void Zoom(int steps);
    // The font's height in pixels; 0 before a font is set.
    int FontPixels() const;

    // The overlay's box in client coordinates, empty when there is none.
    RECT OverlayBox() const;

private:
    explicit CDisplayControl(HWND window) : m_hWnd(window) {}
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void DisplayTextChanged(std::optional<std::int64_t> firstLine) override;
    void DisplayViewChanged() override;
    void DisplayBusyReadoutChanged() override;
    // Tells assistive technology that the reading changed (the value and name change events).
    void AnnounceChange() const;

    // Paints the lines that meet area of the client area, then the boxes over them.
    void Paint(HDC dc, const RECT& area);
    void PaintOverlay(HDC dc) const;
    std::wstring OverlayText() const;
    RECT OverlayBox(HDC dc, const std::wstring& text) const;
    // The dialog's font, which the boxes use.
    HFONT BoxFont() const;
    void PaintBusyReadout(HDC dc) const;
    // WM_GETTEXT: at most capacity - 1 characters of the reading and a zero; returns how many.
    LRESULT CopyReading(wchar_t* buffer, std::size_t capacity) const;
    void OnScroll(int request);
    void OnWheel(int delta, bool ctrl);
    void SetFont(HFONT font, bool redraw);
    // Measures the font and the client area for the model.
    void UpdateMetrics();
    void OnSize(int width, int height);
    void UpdateScrollBar();

    HWND m_hWnd;
    HFONT m_hFont = nullptr;      // the zoomed font, or one set from outside and not owned
    HFONT m_hZoomFont = nullptr;  // owned
    frontend::CDisplayModel m_model{*this};
    int m_wheelRest = 0;  // wheel movement below one line, kept for the next notch
};

}  // namespace winui
