#include "ui/display_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "frontend/display_lines.h"
#include "frontend/display_overlay.h"
#include "ui/display_accessible.h"

namespace ui {
namespace {

// Blank pixels between the frame and the text, on every side.
constexpr int kTextMargin = 2;

// The characters a display text is made of; the widest of them is the cell.
constexpr char kDisplayCharacters[] = "0123456789.-";

std::int64_t CharsPerLineFor(int viewportWidth, qreal cellWidth) {
    return frontend::CharsPerLine(viewportWidth - 2 * kTextMargin, cellWidth);
}

// The overlay's box: its distance from the viewport's edges, and its text's from the box's.
constexpr int kOverlayMargin = 4;
constexpr int kOverlayPadding = 3;
constexpr int kBarHeight = 6;

// The zoom's limits, in pixels of font height.
constexpr int kSmallestFont = 6;
constexpr int kLargestFont = 72;

// Scroll positions are lines, which the scroll bar counts in int.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX));
}

}  // namespace

CDisplayWidget::CDisplayWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // Always shown, so that the line width never changes with the length of the text.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
    viewport()->setMouseTracking(true);
    // The overlay shows where the view is: it changes with the scroll position.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
            qOverload<>(&QWidget::update));
    InstallDisplayAccessibility();
    UpdateMetrics();
}

void CDisplayWidget::SetText(std::string text) {
    m_text.Set(std::move(text));
    TextSet();
}

void CDisplayWidget::SetText(std::shared_ptr<std::string> text) {
    m_text.Set(std::move(text));
    TextSet();
}

void CDisplayWidget::TextSet() {
    m_selStart = 0;
    m_selEnd = 0;
    UpdateScrollRange();
    ScrollToLine(0);
    viewport()->update();
    NotifyAccessibility();
}

void CDisplayWidget::Select(std::int64_t start, std::int64_t end) {
    const frontend::TextSelection selection = frontend::SelectRange(
        {m_selStart, m_selEnd}, start, end, static_cast<std::int64_t>(m_text.Text().size()));
    m_selStart = selection.start;
    m_selEnd = selection.end;
}

void CDisplayWidget::ShowPosition(std::int64_t position) {
    ScrollToLine(frontend::FirstLineShowingCaret(position, CharsPerLine(), LineCount(),
                                                 FirstVisibleLine(), VisibleLineCount()));
}

void CDisplayWidget::ReplaceSelection(std::string_view text) {
    const auto start = static_cast<std::size_t>(m_selStart);
    const auto removed = static_cast<std::size_t>(m_selEnd - m_selStart);
    m_text.Replace(start, removed, text);
    m_selStart += static_cast<std::int64_t>(text.size());
    m_selEnd = m_selStart;
    UpdateScrollRange();
    ScrollCaret();
    viewport()->update();
    NotifyAccessibility();
}

std::vector<std::string> CDisplayWidget::OverlayLines() const {
    return frontend::DisplayOverlayLines(
        m_text.Digits(), {static_cast<std::int64_t>(m_text.Text().size()), CharsPerLine(),
                          FirstVisibleLine(), VisibleLineCount()});
}

void CDisplayWidget::Move(frontend::WindowShortcut move) {
    ScrollToLine(
        frontend::FirstLineAfterMove(move, FirstVisibleLine(), VisibleLineCount(), LineCount()));
}

void CDisplayWidget::Zoom(int steps) {
    QFont zoomed = font();
    const int size = zoomed.pixelSize() > 0 ? zoomed.pixelSize() : QFontInfo(zoomed).pixelSize();
    const int target = std::clamp(size + steps, kSmallestFont, kLargestFont);
    if (target == size) {
        return;
    }
    const std::int64_t firstChar = FirstVisibleLine() * CharsPerLine();
    zoomed.setPixelSize(target);
    setFont(zoomed);  // the font change updates the metrics
    ScrollToLine(firstChar / CharsPerLine());
}

void CDisplayWidget::SetBusyReadout(std::optional<std::string> text, std::optional<double> share) {
    m_busyText = std::move(text);
    m_busyShare = m_busyText ? share : std::nullopt;
    viewport()->update();
}

void CDisplayWidget::wheelEvent(QWheelEvent* event) {
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // A notch is 120; finer wheels add up to whole steps.
        m_wheelZoom += event->angleDelta().y();
        const int steps = m_wheelZoom / 120;
        m_wheelZoom -= steps * 120;
        Zoom(steps);
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CDisplayWidget::NotifyAccessibility() {
    if (!QAccessible::isActive()) {
        m_announced.clear();
        return;
    }
    QString reading = DisplayReading(*this);
    QAccessibleTextUpdateEvent changed(this, 0, m_announced, reading);
    QAccessible::updateAccessibility(&changed);
    m_announced = std::move(reading);
}

void CDisplayWidget::SetDisplayFont(const QFont& font) {
    setFont(font);
}

std::int64_t CDisplayWidget::CharsPerLine() const {
    return CharsPerLineFor(viewport()->width(), m_cellWidth);
}

std::int64_t CDisplayWidget::LineCount() const {
    return frontend::WrappedLineCount(static_cast<std::int64_t>(m_text.Text().size()),
                                      CharsPerLine());
}

std::int64_t CDisplayWidget::VisibleLineCount() const {
    return frontend::FittingLineCount(viewport()->height() - 2 * kTextMargin - OverlayStrip(),
                                      m_lineHeight);
}

int CDisplayWidget::OverlayStrip() const {
    return frontend::OverlayStripHeight(
        static_cast<std::int64_t>(m_text.Text().size()), CharsPerLine(),
        frontend::FittingLineCount(viewport()->height() - 2 * kTextMargin, m_lineHeight),
        {QFontMetrics(QApplication::font()).height(), kOverlayPadding, kOverlayMargin});
}

int CDisplayWidget::TextTop() const {
    return kTextMargin + OverlayStrip();
}

std::int64_t CDisplayWidget::FirstVisibleLine() const {
    return verticalScrollBar()->value();
}

void CDisplayWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const qreal ascent = QFontMetricsF(font()).ascent();
    const std::int64_t perLine = CharsPerLine();
    const auto length = static_cast<std::int64_t>(m_text.Text().size());
    const QRect area = event->rect();
    // Below the overlay's strip.
    const int top = TextTop();
    const int firstRow = std::max(0, (area.top() - top) / m_lineHeight);
    const int lastRow = (area.bottom() - top) / m_lineHeight;
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::int64_t start = (FirstVisibleLine() + row) * perLine;
        if (start >= length) {
            break;
        }
        const std::int64_t count = std::min(perLine, length - start);
        const QString line =
            QString::fromLatin1(m_text.Text().data() + start, static_cast<qsizetype>(count));
        painter.drawText(QPointF(kTextMargin, top + row * m_lineHeight + ascent), line);
    }
    PaintOverlay(painter);
    PaintBusyReadout(painter);
}

QStringList CDisplayWidget::OverlayTexts() const {
    QStringList texts;
    for (const std::string& line : OverlayLines()) {
        texts.push_back(QString::fromStdString(line));
    }
    return texts;
}

QRect CDisplayWidget::OverlayBox(const QStringList& texts) const {
    if (texts.isEmpty()) {
        return {};
    }
    const QFontMetrics metrics(QApplication::font());
    int width = 0;
    for (const QString& text : texts) {
        width = std::max(width, metrics.horizontalAdvance(text));
    }
    const int height = metrics.height() * static_cast<int>(texts.size());
    return {viewport()->width() - kOverlayMargin - width - 2 * kOverlayPadding, kOverlayMargin,
            width + 2 * kOverlayPadding, height + 2 * kOverlayPadding};
}

bool CDisplayWidget::IsOverlayShown() const {
    return !m_bPointerOnOverlay && !OverlayLines().empty();
}

bool CDisplayWidget::viewportEvent(QEvent* event) {
    // The overlay steps aside while the pointer is on it, so that the digits under it can be read.
    bool onOverlay = m_bPointerOnOverlay;
    if (event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        onOverlay = OverlayBox(OverlayTexts()).contains(at);
    } else if (event->type() == QEvent::Leave) {
        onOverlay = false;
    }
    if (onOverlay != m_bPointerOnOverlay) {
        m_bPointerOnOverlay = onOverlay;
        viewport()->update();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CDisplayWidget::PaintOverlay(QPainter& painter) const {
    if (m_bPointerOnOverlay) {
        return;
    }
    const QStringList texts = OverlayTexts();
    if (texts.isEmpty()) {
        return;
    }
    const QFont overlayFont = QApplication::font();
    const QRect box = OverlayBox(texts);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(overlayFont);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect text = box.adjusted(kOverlayPadding, kOverlayPadding, -kOverlayPadding, 0);
    painter.drawText(text, Qt::AlignRight | Qt::AlignTop, texts.join(QLatin1Char('\n')));
}

void CDisplayWidget::PaintBusyReadout(QPainter& painter) const {
    if (!m_busyText) {
        return;
    }
    const QFont overlayFont = QApplication::font();
    const QFontMetrics metrics(overlayFont);
    const int barSpace = m_busyShare ? kBarHeight + kOverlayPadding : 0;
    const int height = metrics.height() + barSpace + 2 * kOverlayPadding;
    const QRect box(kOverlayMargin, viewport()->height() - kOverlayMargin - height,
                    viewport()->width() - 2 * kOverlayMargin, height);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(overlayFont);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect inner =
        box.adjusted(kOverlayPadding, kOverlayPadding, -kOverlayPadding, -kOverlayPadding);
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(*m_busyText));
    if (m_busyShare) {
        const QRect bar(inner.left(), inner.bottom() - kBarHeight + 1, inner.width(), kBarHeight);
        painter.setPen(palette().color(QPalette::Mid));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRect(bar.adjusted(0, 0, -1, -1));
        const int filled = static_cast<int>(std::clamp(*m_busyShare, 0.0, 1.0) * (bar.width() - 2));
        painter.fillRect(QRect(bar.left() + 1, bar.top() + 1, filled, bar.height() - 2),
                         palette().color(QPalette::Highlight));
    }
}

void CDisplayWidget::resizeEvent(QResizeEvent* event) {
    // Keep the first visible character in the first line while the line width changes.
    const int oldWidth = event->oldSize().width();
    const std::int64_t oldPerLine = oldWidth > 0 ? CharsPerLineFor(oldWidth, m_cellWidth) : 0;
    const std::int64_t first = FirstVisibleLine();
    UpdateScrollRange();
    ScrollToLine(frontend::FirstLineAfterRewrap(first, oldPerLine, CharsPerLine()));
}

void CDisplayWidget::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateMetrics();
    }
}

void CDisplayWidget::UpdateMetrics() {
    // Fractional advances: a font's cell is rarely a whole number of pixels, and rounding it
    // down would let the end of a full line run under the scroll bar.
    const QFontMetricsF metrics(font());
    qreal cell = 1;
    for (const char* c = kDisplayCharacters; *c != '\0'; ++c) {
        cell = std::max(cell, metrics.horizontalAdvance(QLatin1Char(*c)));
    }
    m_cellWidth = cell;
    m_lineHeight = std::max(1, static_cast<int>(std::ceil(metrics.lineSpacing())));
    UpdateScrollRange();
    viewport()->update();
}

void CDisplayWidget::UpdateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, ClampToInt(LineCount() - VisibleLineCount()));
    bar->setPageStep(ClampToInt(VisibleLineCount()));
}

void CDisplayWidget::ScrollToLine(std::int64_t line) {
    verticalScrollBar()->setValue(ClampToInt(line));
}

}  // namespace ui
