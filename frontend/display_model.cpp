/*
 * Keeps the selection, the first visible line and the overlay's strip in step while the text, the
 * metrics and the scroll position change, then tells the surface what to repaint. VisibleLineCount
 * depends on m_overlayStrip, so the strip is updated before the first line is clamped. The surface
 * is notified last, when it can read the finished state back. Scroll requests end in ScrollToLine,
 * while ReplaceSelection sets the line itself, so that one notification covers both the edit and
 * the scroll.
 */
#include "frontend/display_model.h"

#include <algorithm>
#include <utility>

#include "frontend/display_overlay.h"

namespace frontend {

int ZoomedFontPixels(int pixels, int steps) {
    return std::clamp(pixels + steps, SMALLEST_DISPLAY_FONT, LARGEST_DISPLAY_FONT);
}

void CDisplayModel::SetText(std::string text) {
    m_text.Set(std::move(text));
    TextSet();
}

void CDisplayModel::SetText(std::shared_ptr<std::string> text) {
    m_text.Set(std::move(text));
    TextSet();
}

void CDisplayModel::TextSet() {
    m_selection = {0, 0};
    m_firstLine = 0;
    UpdateOverlayStrip();
    m_surface.DisplayTextChanged(std::nullopt);
}

void CDisplayModel::Select(std::int64_t start, std::int64_t end) {
    m_selection = SelectRange(m_selection, start, end, Length());
}

void CDisplayModel::ReplaceSelection(std::string_view text) {
    // Taken before the edit, because the first changed line and the old view decide below how much
    // is repainted.
    const std::int64_t editLine = m_selection.start / CharsPerLine();
    const std::int64_t firstLine = m_firstLine;
    // Runs before any member is changed, so an exception from it leaves the selection and the view
    // as they were.
    m_text.Replace(static_cast<std::size_t>(m_selection.start),
                   static_cast<std::size_t>(m_selection.end - m_selection.start), text);
    m_selection.start += static_cast<std::int64_t>(text.size());
    m_selection.end = m_selection.start;
    const bool stripChanged = UpdateOverlayStrip();
    // An edit that shortens the text can leave the view beyond its last lines.
    ClampFirstLine();
    m_firstLine =
        std::clamp<std::int64_t>(FirstLineShowingCaret(m_selection.end, CharsPerLine(), LineCount(),
                                                       m_firstLine, VisibleLineCount()),
                                 0, LastFirstLine());
    // The overlay's counts change with every edit, and the text moves when its strip comes or
    // goes: then everything is new.
    const bool onlyFromEdit = m_firstLine == firstLine && editLine >= m_firstLine &&
                              m_overlayStrip == 0 && !stripChanged && OverlayLines().empty();
    m_surface.DisplayTextChanged(onlyFromEdit ? std::optional(editLine) : std::nullopt);
}

void CDisplayModel::SetMetrics(const DisplayMetrics& metrics) {
    // Must be read before m_metrics is overwritten, as CharsPerLine() computes from it.
    const std::int64_t oldPerLine = CharsPerLine();
    m_metrics = metrics;
    m_firstLine = FirstLineAfterRewrap(m_firstLine, oldPerLine, CharsPerLine());
    UpdateOverlayStrip();
    ClampFirstLine();
    m_surface.DisplayViewChanged();
}

std::int64_t CDisplayModel::CharsPerLine() const {
    // Before the first SetMetrics the width is negative and the result is 1, so dividing by it is
    // possible at any time.
    return frontend::CharsPerLine(m_metrics.clientWidth - 2 * DISPLAY_TEXT_MARGIN,
                                  m_metrics.cellWidth);
}

std::int64_t CDisplayModel::LineCount() const {
    return WrappedLineCount(Length(), CharsPerLine());
}

std::int64_t CDisplayModel::VisibleLineCount() const {
    return FittingLineCount(m_metrics.clientHeight - 2 * DISPLAY_TEXT_MARGIN - m_overlayStrip,
                            m_metrics.lineHeight);
}

std::int64_t CDisplayModel::LastFirstLine() const {
    return std::max<std::int64_t>(0, LineCount() - VisibleLineCount());
}

// Decides by the height without the strip, or the strip could keep itself alive: with 10 full
// lines and 8 below the strip, a text of 9 lines fits once the strip is gone.
bool CDisplayModel::UpdateOverlayStrip() {
    const int strip = OverlayStripHeight(
        Length(), CharsPerLine(),
        FittingLineCount(m_metrics.clientHeight - 2 * DISPLAY_TEXT_MARGIN, m_metrics.lineHeight),
        {m_metrics.boxLineHeight, OVERLAY_PADDING, OVERLAY_MARGIN});
    return std::exchange(m_overlayStrip, strip) != strip;
}

void CDisplayModel::ClampFirstLine() {
    m_firstLine = std::clamp<std::int64_t>(m_firstLine, 0, LastFirstLine());
}

void CDisplayModel::ScrollToLine(std::int64_t line) {
    line = std::clamp<std::int64_t>(line, 0, LastFirstLine());
    // Scrolling against either end of the text changes nothing and causes no repaint.
    if (line != m_firstLine) {
        m_firstLine = line;
        m_surface.DisplayViewChanged();
    }
}

void CDisplayModel::ShowPosition(std::int64_t position) {
    ScrollToLine(FirstLineShowingCaret(position, CharsPerLine(), LineCount(), m_firstLine,
                                       VisibleLineCount()));
}

void CDisplayModel::Move(WindowShortcut move) {
    ScrollToLine(FirstLineAfterMove(move, m_firstLine, VisibleLineCount(), LineCount()));
}

int CDisplayModel::TakeWheelZoomSteps(int delta) {
    m_wheelZoomRest += delta;
    // Parts of a notch add up: three turns of 50 make 150, which gives one step and leaves 30.
    // Division truncates towards zero, so -150 gives -1 and leaves -30.
    const int steps = m_wheelZoomRest / WHEEL_NOTCH;
    m_wheelZoomRest -= steps * WHEEL_NOTCH;
    return steps;
}

std::vector<std::string> CDisplayModel::OverlayLines() const {
    return DisplayOverlayLines(m_text.Digits(),
                               {Length(), CharsPerLine(), m_firstLine, VisibleLineCount()});
}

std::string CDisplayModel::ReadingPrefix() const {
    return LineCount() > VisibleLineCount() ? calc::DigitCountText(m_text.Digits().Count()) + ": "
                                            : std::string();
}

void CDisplayModel::SetBusyReadout(std::optional<std::string> text, std::optional<double> share) {
    m_busyText = std::move(text);
    // A share without a text is dropped, so a bar never remains alone.
    m_busyShare = m_busyText ? share : std::nullopt;
    m_surface.DisplayBusyReadoutChanged();
}

}  // namespace frontend
