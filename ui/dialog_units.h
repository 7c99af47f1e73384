#pragma once
// Dialog units: positions that scale with the dialog font.
//
// A horizontal unit is a quarter of the font's average character width, a vertical unit an
// eighth of its height. Edges are converted one by one (not position and size), so controls
// that touch in dialog units touch in pixels too.

#include <QRect>

class QFont;

namespace ui {

class CDialogUnits {
public:
    // baseWidth: the average character width in pixels; baseHeight: the character height.
    // Both at least 1 (smaller values are raised to 1).
    CDialogUnits(int baseWidth, int baseHeight);
    // The base units of font: the average width of the 52 Latin letters, rounded, and the height.
    static CDialogUnits ForFont(const QFont& font);

    int BaseWidth() const { return m_baseWidth; }
    int BaseHeight() const { return m_baseHeight; }

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    // The pixel rectangle of x, y, width, height in dialog units.
    QRect ToPixels(int x, int y, int width, int height) const;

private:
    int m_baseWidth;
    int m_baseHeight;
};

}  // namespace ui
