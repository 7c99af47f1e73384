/*
 * Converts dialog template units into pixels, using a font's average letter width and its height
 * as the bases: a horizontal unit is a quarter of the one, a vertical unit an eighth of the other.
 */
#include "ui/dialog_units.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

namespace ui {

namespace {

// value * numerator / denominator rounded half away from zero, as dialog templates round.
int ScaleRounded(int value, int numerator, int denominator) {
    // The product is 64 bits wide so that it cannot overflow. For 7 * 6 / 4, (42 + 2) / 4 gives
    // 11; -7 gives -11.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

}  // namespace

CDialogUnits::CDialogUnits(int baseWidth, int baseHeight)
    : m_baseWidth(std::max(1, baseWidth)), m_baseHeight(std::max(1, baseHeight)) {}

CDialogUnits CDialogUnits::ForFont(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The width of 26 letters, halved with rounding: the average over 52.
    return CDialogUnits((letters / 26 + 1) / 2, metrics.height());
}

int CDialogUnits::ToPixelsX(int units) const {
    return ScaleRounded(units, m_baseWidth, 4);
}

int CDialogUnits::ToPixelsY(int units) const {
    return ScaleRounded(units, m_baseHeight, 8);
}

// Edges are rounded, not sizes, so neighbours meet. With a base width of 6, x 1 and width 1 span
// pixels 2 to 3, and a control at x 2 starts at 3.
QRect CDialogUnits::ToPixels(int x, int y, int width, int height) const {
    const int left = ToPixelsX(x);
    const int top = ToPixelsY(y);
    return QRect(left, top, ToPixelsX(x + width) - left, ToPixelsY(y + height) - top);
}

}  // namespace ui
