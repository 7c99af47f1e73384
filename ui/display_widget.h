#pragma once
// The calculator's display: a read-only view of one long text, fast for millions of characters.
//
// The state and the layout are the display model's (frontend/display_model.h); the widget
// measures its font and viewport for it, paints what it says, and keeps the scroll bar (always
// shown, by line) in step with it; the wheel scrolls too.
//
// The widget never takes the focus and shows no caret and no selection. It does nothing with
// mouse clicks and opens no context menu: clicks on the text reach viewport(), where the
// window's event filter sees them; clicks on the scroll bar scroll.
//
// Over the text, a long text shows its digit count and, once scrolled, the digits in view, out
// of the way while the pointer is on it; while the window is busy, the running time and the
// job's share done show at the bottom. Both follow the palette. Ctrl+wheel zooms the font for as
// long as the widget lives. Assistive technology reads the text through CDisplayAccessible.
//
// Painting, the overlay included, is linear in the visible lines.

#include <QAbstractScrollArea>
#include <QRect>
#include <QString>
#include <QStringList>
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

namespace ui {

class CDisplayWidget : public QAbstractScrollArea, private frontend::IDisplaySurface {
    Q_OBJECT
public:
    explicit CDisplayWidget(QWidget* parent = nullptr);

    frontend::CDisplayModel& Model() { return m_model; }
    const frontend::CDisplayModel& Model() const { return m_model; }

    // The model's, for the window and its tests (frontend/display_model.h says what they do).
    const std::string& Text() const { return m_model.Text(); }
    std::shared_ptr<const std::string> ShareText() const { return m_model.ShareText(); }
    void SetText(std::string text) { m_model.SetText(std::move(text)); }
    void SetText(std::shared_ptr<std::string> text) { m_model.SetText(std::move(text)); }
    void Select(std::int64_t start, std::int64_t end) { m_model.Select(start, end); }
    void ScrollCaret() { m_model.ScrollCaret(); }
    void ShowPosition(std::int64_t position) { m_model.ShowPosition(position); }
    void ReplaceSelection(std::string_view text) { m_model.ReplaceSelection(text); }
    std::int64_t SelectionStart() const { return m_model.Selection().start; }
    std::int64_t SelectionEnd() const { return m_model.Selection().end; }
    std::int64_t CharsPerLine() const { return m_model.CharsPerLine(); }
    std::int64_t LineCount() const { return m_model.LineCount(); }
    std::int64_t VisibleLineCount() const { return m_model.VisibleLineCount(); }
    std::int64_t FirstVisibleLine() const { return m_model.FirstVisibleLine(); }
    int TextTop() const { return m_model.TextTop(); }
    const calc::CDigitTally& Digits() const { return m_model.Digits(); }
    std::vector<std::string> OverlayLines() const { return m_model.OverlayLines(); }
    void Move(frontend::WindowShortcut move) { m_model.Move(move); }
    void SetBusyReadout(std::optional<std::string> text, std::optional<double> share) {
        m_model.SetBusyReadout(std::move(text), share);
    }
    const std::optional<std::string>& BusyText() const { return m_model.BusyText(); }
    const std::optional<double>& BusyShare() const { return m_model.BusyShare(); }

    // The font should be fixed-width; the cell is the widest of the digits, "." and "-".
    // (setFont works as well.)
    void SetDisplayFont(const QFont& font);
    qreal CellWidth() const { return m_model.Metrics().cellWidth; }
    int LineHeight() const { return m_model.Metrics().lineHeight; }

    // Whether the overlay is painted: it has lines, and the pointer is not on it.
    bool IsOverlayShown() const;
    // Its box in the viewport (empty while the text fits).
    QRect OverlayRect() const { return OverlayBox(OverlayTexts()); }
    // Zooms the font by steps of a pixel (negative: smaller), within the model's bounds, keeping
    // the first visible character in view.
    void Zoom(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void DisplayTextChanged(std::optional<std::int64_t> firstLine) override;
    void DisplayViewChanged() override;
    void DisplayBusyReadoutChanged() override;

    // Measures the font and the viewport for the model.
    void UpdateMetrics();
    // The scroll bar from the model, without echoing its change back.
    void UpdateScrollBar();
    QStringList OverlayTexts() const;
    QRect OverlayBox(const QStringList& texts) const;  // in the viewport; empty without texts
    void PaintOverlay(QPainter& painter) const;
    void PaintBusyReadout(QPainter& painter) const;
    void NotifyAccessibility();

    frontend::CDisplayModel m_model{*this};
    bool m_bPointerOnOverlay = false;
    QString m_announced;  // the reading last announced to assistive technology
};

}  // namespace ui
