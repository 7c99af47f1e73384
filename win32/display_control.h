#pragma once
// The calculator's display on Windows: a window class of our own that shows one long text, fast
// for millions of characters (the system's multi-line edit control needs seconds for 10^4
// wrapped digits).
//
// The text is one paragraph wrapped anywhere: with a fixed-width font every line holds
// CharsPerLine() characters (from the client width), so the layout is arithmetic. Line breaks in
// the text are not interpreted. Only the lines in the update region are painted; the vertical
// scroll bar (always shown, disabled when everything fits) scrolls by line, and so does the
// wheel. When the width changes, the first visible character stays in the first visible line.
//
// While the text is longer than the view, a box in the top right corner shows its digit count and,
// once scrolled, the digits in view (frontend/display_overlay.h), in a strip of its own above the
// text, so that it covers no digit; while a job runs, a box along the bottom can show its running
// time and a bar of its share done.
//
// It shows no caret and no selection (a selection is only the target of ReplaceSelection, as
// in an edit control that does not have the focus) and never takes the focus itself. It does
// nothing with mouse clicks; the window's message filter decides about them. The wheel with Ctrl
// held zooms the font, for the session, a pixel a notch.
//
// Assistive technology reads it through WM_GETTEXT and WM_GETTEXTLENGTH: the text, and for a
// text longer than the view its digit count first ("5,565,709 digits: 1234..."). A read copies
// only the characters asked for. Every change of the text raises the system's value and name
// change events for the display, so that a screen reader reads it again.
//
// Costs: SetText moves the text in and nothing more; Select, ScrollCaret and ReplaceSelection
// are linear in the edit (plus moving the tail of the text for an edit before its end, or the
// whole text while a job shares it); painting is linear in the visible lines.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/digit_count.h"
#include "frontend/shared_display_text.h"
#include "frontend/window_shortcuts.h"

namespace winui {

inline constexpr wchar_t DISPLAY_CLASS_NAME[] = L"QuillaroDisplay";

class CDisplayControl {
public:
    // Registers the window class with the module instance; call before creating a dialog that
    // holds a display. Returns false when the class could not be registered.
    static bool Register(HINSTANCE instance);
    // The display of window, or nullptr when window is none.
    static CDisplayControl* FromWindow(HWND window);

    HWND Window() const { return m_hWnd; }

    const std::string& Text() const { return m_text.Text(); }
    // The text as it is now, for a job to read on another thread while the display goes on:
    // edits after this go into a copy.
    std::shared_ptr<const std::string> ShareText() const { return m_text.Share(); }
    // Takes text over as the whole text; the caret goes to 0, the view to the first line.
    void SetText(std::string text);
    void SetText(std::shared_ptr<std::string> text);

    // Selects [start, end), both clamped to the text; the caret is at the range's end. (n, n)
    // puts the caret at n; a negative start, as in (-1, -1), removes the selection and keeps the
    // caret; a negative end means the end of the text; start > end selects the same range.
    void Select(std::int64_t start, std::int64_t end);
    // Scrolls the least that brings the caret's line into view.
    void ScrollCaret();
    // Replaces the selection by text, or inserts text at the caret; the caret follows the
    // inserted text, nothing stays selected, and the view scrolls to show the caret.
    void ReplaceSelection(std::string_view text);

    std::int64_t SelectionStart() const { return m_selStart; }
    std::int64_t SelectionEnd() const { return m_selEnd; }

    // The layout: characters per line (at least 1), wrapped lines (at least 1, also for an
    // empty text), whole lines that fit (at least 1), the first visible line, the cell.
    std::int64_t CharsPerLine() const;
    std::int64_t LineCount() const;
    std::int64_t VisibleLineCount() const;
    std::int64_t FirstVisibleLine() const { return m_firstLine; }
    int CellWidth() const { return m_cellWidth; }
    int LineHeight() const { return m_lineHeight; }
    // Scrolls so that line is the first visible one, as far as the text reaches.
    void ScrollToLine(std::int64_t line);
    // Page Up, Page Down, the start or the end of the text (frontend/window_shortcuts.h).
    void Move(frontend::WindowShortcut move);

    // Zooms the font by steps of a pixel (negative: smaller), from 6 to 72 pixels, keeping the
    // first visible character in view. A font set afterwards (WM_SETFONT) ends the zoom.
    void Zoom(int steps);
    // The font's height in pixels; 0 before a font is set.
    int FontPixels() const;

    // "5,565,709 digits: " while the text is longer than the view, else nothing: what a reading
    // of the window's text starts with.
    std::string ReadingPrefix() const;

    // The texts of the top right box; none while the whole text is in view.
    std::vector<std::string> OverlayLines() const;
    // That box in client coordinates, empty when there is none; the top of the first line in
    // view, below the box's strip.
    RECT OverlayBox() const;
    int TextTop() const;
    // The bottom box while busy: text, and a bar when share (0 to 1) is known; no text, no box.
    void SetBusyReadout(std::optional<std::string> text, std::optional<double> share);
    const std::optional<std::string>& BusyText() const { return m_busyText; }

private:
    // After the whole text was replaced.
    void TextSet();
    // Tells assistive technology that the reading changed (the value and name change events).
    void AnnounceChange() const;
    explicit CDisplayControl(HWND window) : m_hWnd(window) {}
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // Paints the lines that meet area of the client area, then the boxes over them.
    void Paint(HDC dc, const RECT& area);
    void PaintOverlay(HDC dc) const;
    std::wstring OverlayText() const;
    RECT OverlayBox(HDC dc, const std::wstring& text) const;
    // The dialog's font, which the boxes use.
    HFONT BoxFont() const;
    // The strip for the overlay, after a change of the text or the layout.
    void UpdateOverlayStrip();
    void PaintBusyReadout(HDC dc) const;
    // WM_GETTEXT: at most capacity - 1 characters of the reading and a zero; returns how many.
    LRESULT CopyReading(wchar_t* buffer, std::size_t capacity) const;
    void OnScroll(int request);
    void OnWheel(int delta, bool ctrl);
    void OnSize(int width, int height);
    void SetFont(HFONT font, bool redraw);
    void UpdateMetrics();
    void UpdateScrollBar();

    HWND m_hWnd;
    HFONT m_hFont = nullptr;      // the zoomed font, or one set from outside and not owned
    HFONT m_hZoomFont = nullptr;  // owned
    frontend::CSharedDisplayText m_text;
    std::optional<std::string> m_busyText;
    std::optional<double> m_busyShare;
    std::int64_t m_selStart = 0;
    std::int64_t m_selEnd = 0;
    std::int64_t m_firstLine = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_overlayStrip = 0;        // pixels above the text, for the overlay
    bool m_bStripChanged = false;  // by the last UpdateOverlayStrip
    int m_overlayLineHeight = 0;   // of the boxes' font
    int m_cellWidth = 1;
    int m_lineHeight = 1;
    int m_wheelRest = 0;  // wheel movement below one line, kept for the next notch
    int m_zoomRest = 0;   // the same with Ctrl, below one step of the zoom
};

}  // namespace winui
