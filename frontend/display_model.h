#pragma once
// The calculator's display without a toolkit: the text, the selection, the first visible line,
// the layout, the moves, the zoom steps, the overlay's figures and the busy readout, one model
// for every window.
//
// A window's display measures its font and its client area and hands them over (SetMetrics),
// paints what the model says, feeds it its toolkit's scroll and wheel events, and is told of
// every change through IDisplaySurface, where it repaints and sets its scroll bar. It keeps no
// selection and no scroll position of its own.
//
// The text is one paragraph wrapped anywhere (frontend/display_lines.h): every line holds
// CharsPerLine() characters, so the layout is arithmetic. While the text is longer than the
// view, a strip above the text holds the overlay's box (frontend/display_overlay.h), so that it
// covers no digit. When the line width changes, the first visible character stays in the first
// visible line. The selection is only the target of ReplaceSelection, as in an edit control
// that does not have the focus: nothing shows it.
//
// Costs: SetText takes the text over; Select, ScrollCaret and ReplaceSelection are linear in
// the edit (plus moving the tail of the text for an edit before its end, or the whole text while
// a job shares it); everything else is constant time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/digit_count.h"
#include "frontend/display_lines.h"
#include "frontend/shared_display_text.h"
#include "frontend/window_shortcuts.h"

namespace frontend {

// Blank pixels between the display's frame and its text, on every side.
inline constexpr int DISPLAY_TEXT_MARGIN = 2;
// The boxes over the text: their distance to the display's edges and to their own texts, and
// the height of the busy readout's bar.
inline constexpr int OVERLAY_MARGIN = 4;
inline constexpr int OVERLAY_PADDING = 3;
inline constexpr int BUSY_BAR_HEIGHT = 6;
// The characters a display text is made of: the widest of them is the cell.
inline constexpr char DISPLAY_CHARACTERS[] = "0123456789.-";
// The zoom's bounds, in pixels of font height.
inline constexpr int SMALLEST_DISPLAY_FONT = 6;
inline constexpr int LARGEST_DISPLAY_FONT = 72;
// A wheel's notch; finer wheels report parts of it.
inline constexpr int WHEEL_NOTCH = 120;

// What a display measures in its toolkit, in pixels.
struct DisplayMetrics {
    int clientWidth = 0;
    int clientHeight = 0;
    double cellWidth = 1;   // the widest of DISPLAY_CHARACTERS in the display's font
    int lineHeight = 1;     // of the display's font
    int boxLineHeight = 0;  // of the boxes' font
};

// The window's display, told what to repaint.
class IDisplaySurface {
public:
    // The text changed, and with it the lines and maybe the view. When only the lines from
    // firstLine on changed (the view, the overlay and its strip stay as they were), firstLine
    // says so; else everything is to be repainted.
    virtual void DisplayTextChanged(std::optional<std::int64_t> firstLine) = 0;
    // The first visible line, the line count or the lines in view changed.
    virtual void DisplayViewChanged() = 0;
    // The busy readout changed.
    virtual void DisplayBusyReadoutChanged() = 0;

protected:
    ~IDisplaySurface() = default;
};

// The font height after steps of a pixel (negative: smaller) from pixels, within the zoom's
// bounds.
int ZoomedFontPixels(int pixels, int steps);

class CDisplayModel {
public:
    explicit CDisplayModel(IDisplaySurface& surface) : m_surface(surface) {}
    CDisplayModel(const CDisplayModel&) = delete;
    CDisplayModel& operator=(const CDisplayModel&) = delete;

    const std::string& Text() const { return m_text.Text(); }
    std::int64_t Length() const { return static_cast<std::int64_t>(m_text.Text().size()); }
    // The text as it is now, whatever the display does afterwards; no characters are copied
    // (an edit while it is still held copies the text instead).
    std::shared_ptr<const std::string> ShareText() const { return m_text.Share(); }
    // The text's digits, counted as it changes.
    const calc::CDigitTally& Digits() const { return m_text.Digits(); }
    // Replaces the whole text; the caret goes to 0, the view to the first line.
    void SetText(std::string text);
    void SetText(std::shared_ptr<std::string> text);

    // Selects [start, end) as frontend::SelectRange does: clamped to the text, the caret at the
    // range's end; (n, n) puts the caret at n, a negative start removes the selection and keeps
    // the caret, a negative end means the end of the text, start > end selects the same range.
    void Select(std::int64_t start, std::int64_t end);
    TextSelection Selection() const { return m_selection; }
    // Replaces the selection by text, or inserts text at the caret; the caret follows the
    // inserted text, nothing stays selected, and the view scrolls to show the caret, so that
    // digits typed onto a new line come into sight. Throws std::bad_alloc, with nothing
    // changed, when the text cannot grow.
    void ReplaceSelection(std::string_view text);

    // Takes the display's new measures; the first visible character stays in the first line.
    void SetMetrics(const DisplayMetrics& metrics);
    const DisplayMetrics& Metrics() const { return m_metrics; }

    // The layout: characters per line (at least 1), wrapped lines (at least 1, also for an
    // empty text), whole lines in view below the overlay's strip (at least 1), the first
    // visible line, and the last line that can be the first.
    std::int64_t CharsPerLine() const;
    std::int64_t LineCount() const;
    std::int64_t VisibleLineCount() const;
    std::int64_t FirstVisibleLine() const { return m_firstLine; }
    std::int64_t LastFirstLine() const;
    // The top of the first line in view, below the overlay's strip.
    int TextTop() const { return DISPLAY_TEXT_MARGIN + m_overlayStrip; }

    // Scrolls so that line is the first visible one, as far as the text reaches.
    void ScrollToLine(std::int64_t line);
    void ScrollByLines(std::int64_t lines) { ScrollToLine(m_firstLine + lines); }
    // Scrolls the least that brings the line of the character position into view.
    void ShowPosition(std::int64_t position);
    // Scrolls the least that brings the caret's line into view.
    void ScrollCaret() { ShowPosition(m_selection.end); }
    // Page Up, Page Down, the start or the end of the text (frontend/window_shortcuts.h).
    void Move(WindowShortcut move);
    // The whole zoom steps that a wheel turn of delta with Ctrl held adds up to; the rest is
    // kept for the next turn.
    int TakeWheelZoomSteps(int delta);

    // The lines shown over the text (empty while the text fits in view).
    std::vector<std::string> OverlayLines() const;
    // "5,565,709 digits: " while the text is longer than the view, else nothing: what a
    // reading of the display starts with.
    std::string ReadingPrefix() const;

    // Shows text and, when there is one, a bar of share (0 to 1); an empty text removes both.
    void SetBusyReadout(std::optional<std::string> text, std::optional<double> share);
    const std::optional<std::string>& BusyText() const { return m_busyText; }
    const std::optional<double>& BusyShare() const { return m_busyShare; }

private:
    // After the whole text was replaced.
    void TextSet();
    // The overlay's strip for the text and the layout now; whether it changed.
    bool UpdateOverlayStrip();
    // Keeps the first line within the text after the lines or the view changed.
    void ClampFirstLine();

    IDisplaySurface& m_surface;
    CSharedDisplayText m_text;
    TextSelection m_selection{0, 0};
    DisplayMetrics m_metrics;
    std::int64_t m_firstLine = 0;
    int m_overlayStrip = 0;  // pixels above the text, for the overlay
    int m_wheelZoomRest = 0;
    std::optional<std::string> m_busyText;
    std::optional<double> m_busyShare;
};

}  // namespace frontend
