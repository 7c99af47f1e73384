#pragma once
// The calculator's display: a read-only view of one long text, fast for millions of characters.
//
// The text is one paragraph wrapped anywhere: with a fixed-width font every line holds
// CharsPerLine() characters (from the viewport width), so the layout is arithmetic and costs
// nothing to recompute. Line breaks in the text are not interpreted. Only the visible lines are
// painted; the vertical scroll bar (always shown) scrolls by line, the wheel scrolls too. When
// the width changes, the first visible character stays in the first visible line.
//
// The widget never takes the focus and shows no caret and no selection (a selection is only
// the target of ReplaceSelection, as in an edit control that does not have the focus). It does
// nothing with mouse clicks and opens no context menu: clicks on the text reach viewport(),
// where the window's event filter sees them; clicks on the scroll bar scroll.
//
// Over the text, a long text shows its digit count and, once scrolled, the digits in view
// (frontend/display_overlay.h), out of the way while the pointer is on it; while the window is
// busy, the running time and the job's share done show at the bottom. Both follow the palette.
// Ctrl+wheel zooms the font for as long as the widget lives. Assistive technology reads the text
// through CDisplayAccessible.
//
// Costs: SetText copies the text and looks for its point once; Select, ScrollCaret and
// ReplaceSelection are linear in the edit (plus moving the tail of the text for an edit before
// its end); painting, the overlay included, is linear in the visible lines.

#include <QAbstractScrollArea>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/digit_count.h"
#include "frontend/shared_display_text.h"
#include "frontend/window_shortcuts.h"

namespace ui {

class CDisplayWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CDisplayWidget(QWidget* parent = nullptr);

    const std::string& Text() const { return m_text.Text(); }
    // The text as it is now, whatever the widget does afterwards; no characters are copied (an
    // edit while it is still held copies the text instead).
    std::shared_ptr<const std::string> ShareText() const { return m_text.Share(); }
    // Replaces the whole text; the caret goes to 0, the view to the first line.
    void SetText(std::string text);
    void SetText(std::shared_ptr<std::string> text);

    // Selects [start, end), both clamped to the text; the caret is at the range's end. (n, n)
    // puts the caret at n; a negative start, as in (-1, -1), removes the selection and keeps
    // the caret; a negative end means the end of the text; start > end selects the same range.
    void Select(std::int64_t start, std::int64_t end);
    // Scrolls the least that brings the caret's line into view.
    void ScrollCaret() { ShowPosition(m_selEnd); }
    // Scrolls the least that brings the line of the character position into view.
    void ShowPosition(std::int64_t position);
    // Replaces the selection by text, or inserts text at the caret; the caret follows the
    // inserted text, nothing stays selected, and the view scrolls to show the caret, so that
    // digits typed onto a new line come into sight.
    void ReplaceSelection(std::string_view text);

    std::int64_t SelectionStart() const { return m_selStart; }
    std::int64_t SelectionEnd() const { return m_selEnd; }

    // The font should be fixed-width; the cell is the widest of the digits, "." and "-".
    // (setFont works as well.)
    void SetDisplayFont(const QFont& font);

    // The layout, for the window and for tests: characters per line (at least 1), wrapped
    // lines (at least 1, also for an empty text), whole lines that fit the viewport (at least
    // 1), the first visible line, and the character cell.
    std::int64_t CharsPerLine() const;
    std::int64_t LineCount() const;
    std::int64_t VisibleLineCount() const;
    std::int64_t FirstVisibleLine() const;
    qreal CellWidth() const { return m_cellWidth; }
    int LineHeight() const { return m_lineHeight; }

    // The text's digits, counted as it changes.
    const calc::CDigitTally& Digits() const { return m_text.Digits(); }
    // The lines shown over the text now (empty while the text fits).
    std::vector<std::string> OverlayLines() const;
    // Whether the overlay is painted: it has lines, and the pointer is not on it.
    bool IsOverlayShown() const;
    // Its box in the viewport (empty while the text fits), and the top of the first line in
    // view, below the box's strip.
    QRect OverlayRect() const { return OverlayBox(OverlayTexts()); }
    int TextTop() const;
    // Moves the view as an edit control's Page Up, Page Down, Ctrl+Home and Ctrl+End do.
    void Move(frontend::WindowShortcut move);
    // Zooms the font by steps of a pixel (negative: smaller), from 6 to 72 pixels, keeping the
    // first visible character in view.
    void Zoom(int steps);

    // Shows text and, when there is one, a bar of share (0 to 1) at the bottom; an empty
    // optional text removes both.
    void SetBusyReadout(std::optional<std::string> text, std::optional<double> share);
    const std::optional<std::string>& BusyText() const { return m_busyText; }
    const std::optional<double>& BusyShare() const { return m_busyShare; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // After the whole text was replaced.
    void TextSet();
    void UpdateMetrics();
    void UpdateScrollRange();
    void ScrollToLine(std::int64_t line);
    QStringList OverlayTexts() const;
    QRect OverlayBox(const QStringList& texts) const;  // in the viewport; empty without texts
    // The overlay's strip above the text (frontend/display_overlay.h), so that the box covers no
    // digit; the top of the first line in view, below it.
    int OverlayStrip() const;
    void PaintOverlay(QPainter& painter) const;
    void PaintBusyReadout(QPainter& painter) const;
    void NotifyAccessibility();

    frontend::CSharedDisplayText m_text;
    std::int64_t m_selStart = 0;
    std::int64_t m_selEnd = 0;
    qreal m_cellWidth = 1;
    int m_lineHeight = 1;
    std::optional<std::string> m_busyText;
    std::optional<double> m_busyShare;
    bool m_bPointerOnOverlay = false;
    int m_wheelZoom = 0;  // wheel turns with Ctrl short of a whole step
    QString m_announced;  // the reading last announced to assistive technology
};

}  // namespace ui
