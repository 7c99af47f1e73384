/*
 * Paints the lines of a display model into a scroll area's viewport and feeds the model what only
 * the widget knows: font measures, viewport size and scroll bar movements. Changes come back
 * through the three Display...Changed callbacks, which request a repaint and, where the layout may
 * have moved, set the scroll bar again. Painting only reads the model, so new state must reach the
 * model first. The widget's own state is just whether the pointer is on the overlay and which
 * reading was last announced.
 */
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
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "ui/display_accessible.h"

namespace ui {
namespace {

using frontend::BUSY_BAR_HEIGHT;
using frontend::DISPLAY_TEXT_MARGIN;
using frontend::OVERLAY_MARGIN;
using frontend::OVERLAY_PADDING;

// Scroll positions are lines, which the scroll bar counts in int.
int ClampToInt(std::int64_t value) {
    // A line number beyond INT_MAX is capped instead of wrapping to a negative position.
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, INT_MAX));
}

}  // namespace

CDisplayWidget::CDisplayWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    // The viewport and the scroll bar are widgets with focus policies of their own, so each has to
    // be told.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // Always shown, so that the line width never changes with the length of the text.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
    // Without tracking, Qt reports moves only while a button is held, and viewportEvent would not
    // notice a pointer resting on the overlay.
    viewport()->setMouseTracking(true);
    // The user's scrolling moves the model, which the model's change then repaints.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int line) { m_model.ScrollToLine(line); });
    InstallDisplayAccessibility();
    // Gives the model its first measures; later ones come from resize and font change events.
    UpdateMetrics();
}

// The only one of the three callbacks that announces anything: the other two leave the text as it
// was.
void CDisplayWidget::DisplayTextChanged(std::optional<std::int64_t> /*firstLine*/) {
    UpdateScrollBar();
    viewport()->update();
    NotifyAccessibility();
}

void CDisplayWidget::DisplayViewChanged() {
    UpdateScrollBar();
    viewport()->update();
}

void CDisplayWidget::DisplayBusyReadoutChanged() {
    viewport()->update();
}

void CDisplayWidget::Zoom(int steps) {
    QFont zoomed = font();
    // A font set in points reports a pixel size of -1, so the size actually in use comes from
    // QFontInfo.
    const int size = zoomed.pixelSize() > 0 ? zoomed.pixelSize() : QFontInfo(zoomed).pixelSize();
    const int target = frontend::ZoomedFontPixels(size, steps);
    if (target == size) {
        return;
    }
    zoomed.setPixelSize(target);
    // The font change updates the metrics; the model keeps the first visible character.
    setFont(zoomed);
}

void CDisplayWidget::wheelEvent(QWheelEvent* event) {
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        // The event is accepted even when it yields no zoom step, and it never reaches the base
        // class, which would scroll the text.
        Zoom(m_model.TakeWheelZoomSteps(event->angleDelta().y()));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CDisplayWidget::NotifyAccessibility() {
    if (!QAccessible::isActive()) {
        // While no assistive technology is active the reading is not built. Forgetting the old one
        // makes the next announcement start from an empty text instead of an outdated one.
        m_announced.clear();
        return;
    }
    QString reading = DisplayReading(*this);
    // Announced as a replacement at offset 0 of the whole old reading by the new one. The event
    // needs the old reading, so m_announced is overwritten only afterwards.
    QAccessibleTextUpdateEvent changed(this, 0, m_announced, reading);
    QAccessible::updateAccessibility(&changed);
    m_announced = std::move(reading);
}

void CDisplayWidget::SetDisplayFont(const QFont& font) {
    setFont(font);
}

void CDisplayWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const qreal ascent = QFontMetricsF(font()).ascent();
    const std::int64_t perLine = m_model.CharsPerLine();
    const std::int64_t length = m_model.Length();
    const std::string& text = m_model.Text();
    const QRect area = event->rect();
    // Below the overlay's strip.
    const int top = m_model.TextTop();
    const int lineHeight = m_model.Metrics().lineHeight;
    // Only rows touching the area to repaint are drawn: with top 0 and lines of 20 pixels, an area
    // from 45 to 99 needs rows 2 to 4. UpdateMetrics keeps the line height at 1 or more, so the
    // division is defined.
    const int firstRow = std::max(0, (area.top() - top) / lineHeight);
    const int lastRow = (area.bottom() - top) / lineHeight;
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::int64_t start = (m_model.FirstVisibleLine() + row) * perLine;
        if (start >= length) {
            break;
        }
        const std::int64_t count = std::min(perLine, length - start);
        const QString line =
            QString::fromLatin1(text.data() + start, static_cast<qsizetype>(count));
        // The ascent is added because drawText takes the baseline, not the top of the line.
        painter.drawText(QPointF(DISPLAY_TEXT_MARGIN, top + row * lineHeight + ascent), line);
    }
    // Painted last, so that the boxes cover the text. Both change the painter's font, pen and
    // brush without restoring them.
    PaintOverlay(painter);
    PaintBusyReadout(painter);
}

QStringList CDisplayWidget::OverlayTexts() const {
    QStringList texts;
    for (const std::string& line : m_model.OverlayLines()) {
        texts.push_back(QString::fromStdString(line));
    }
    return texts;
}

QRect CDisplayWidget::OverlayBox(const QStringList& texts) const {
    if (texts.isEmpty()) {
        return {};
    }
    // Must be the font PaintOverlay draws with, or the text would not fit the box measured here.
    const QFontMetrics metrics(QApplication::font());
    int width = 0;
    for (const QString& text : texts) {
        width = std::max(width, metrics.horizontalAdvance(text));
    }
    const int height = metrics.height() * static_cast<int>(texts.size());
    return {viewport()->width() - OVERLAY_MARGIN - width - 2 * OVERLAY_PADDING, OVERLAY_MARGIN,
            width + 2 * OVERLAY_PADDING, height + 2 * OVERLAY_PADDING};
}

bool CDisplayWidget::IsOverlayShown() const {
    return !m_bPointerOnOverlay && !m_model.OverlayLines().empty();
}

bool CDisplayWidget::viewportEvent(QEvent* event) {
    // The overlay steps aside while the pointer is on it, so that the digits under it can be read.
    bool onOverlay = m_bPointerOnOverlay;
    if (event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The box comes from the texts, not from whether it is painted. Otherwise hiding the
        // overlay would make the pointer count as off it, and it would flicker.
        onOverlay = OverlayBox(OverlayTexts()).contains(at);
    } else if (event->type() == QEvent::Leave) {
        // No further move arrives once the pointer has left, so the flag has to be cleared here.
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
    // An outline drawn with a one pixel pen reaches one pixel beyond the rectangle's width and
    // height, hence the smaller rectangle.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(overlayFont);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect text = box.adjusted(OVERLAY_PADDING, OVERLAY_PADDING, -OVERLAY_PADDING, 0);
    painter.drawText(text, Qt::AlignRight | Qt::AlignTop, texts.join(QLatin1Char('\n')));
}

void CDisplayWidget::PaintBusyReadout(QPainter& painter) const {
    if (!m_model.BusyText()) {
        return;
    }
    const QFont overlayFont = QApplication::font();
    const QFontMetrics metrics(overlayFont);
    // Room for the bar is reserved only when a share is known; otherwise the box holds the text
    // alone.
    const int barSpace = m_model.BusyShare() ? BUSY_BAR_HEIGHT + OVERLAY_PADDING : 0;
    const int height = metrics.height() + barSpace + 2 * OVERLAY_PADDING;
    const QRect box(OVERLAY_MARGIN, viewport()->height() - OVERLAY_MARGIN - height,
                    viewport()->width() - 2 * OVERLAY_MARGIN, height);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setFont(overlayFont);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect inner =
        box.adjusted(OVERLAY_PADDING, OVERLAY_PADDING, -OVERLAY_PADDING, -OVERLAY_PADDING);
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(*m_model.BusyText()));
    if (m_model.BusyShare()) {
        // QRect::bottom() is the last row inside the rectangle, hence the 1: with inner ending at
        // row 99, a bar of 6 pixels starts at 94 and fills 94 to 99.
        const QRect bar(inner.left(), inner.bottom() - BUSY_BAR_HEIGHT + 1, inner.width(),
                        BUSY_BAR_HEIGHT);
        painter.setPen(palette().color(QPalette::Mid));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRect(bar.adjusted(0, 0, -1, -1));
        // The frame takes a pixel on each side: a share of 0.5 in a bar 202 pixels wide fills 100.
        // The clamp keeps a share outside 0 to 1 within the frame.
        const int filled =
            static_cast<int>(std::clamp(*m_model.BusyShare(), 0.0, 1.0) * (bar.width() - 2));
        painter.fillRect(QRect(bar.left() + 1, bar.top() + 1, filled, bar.height() - 2),
                         palette().color(QPalette::Highlight));
    }
}

void CDisplayWidget::resizeEvent(QResizeEvent* /*event*/) {
    // The font's measures stay.
    frontend::DisplayMetrics metrics = m_model.Metrics();
    metrics.clientWidth = viewport()->width();
    metrics.clientHeight = viewport()->height();
    m_model.SetMetrics(metrics);
}

void CDisplayWidget::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // The boxes' font is the application's.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        UpdateMetrics();
    }
}

void CDisplayWidget::UpdateMetrics() {
    // Fractional advances: a font's cell is rarely a whole number of pixels, and rounding it
    // down would let the end of a full line run under the scroll bar.
    const QFontMetricsF metrics(font());
    // Starts at 1, so that a font without usable advances cannot give a cell of no width. The
    // widest character sets the cell for all of them.
    qreal cell = 1;
    for (const char* c = frontend::DISPLAY_CHARACTERS; *c != '\0'; ++c) {
        cell = std::max(cell, metrics.horizontalAdvance(QLatin1Char(*c)));
    }
    // The line spacing is rounded up, 17.2 to 18, so that rows do not overlap.
    m_model.SetMetrics({viewport()->width(), viewport()->height(), cell,
                        std::max(1, static_cast<int>(std::ceil(metrics.lineSpacing()))),
                        QFontMetrics(QApplication::font()).height()});
}

void CDisplayWidget::UpdateScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    // Setting the range can move the bar's value before setValue runs. Unblocked, that passing
    // value would reach ScrollToLine and move the model.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, ClampToInt(m_model.LastFirstLine()));
    bar->setPageStep(ClampToInt(m_model.VisibleLineCount()));
    bar->setValue(ClampToInt(m_model.FirstVisibleLine()));
}

}  // namespace ui
