// The display beside the dialog: the digit count over a long text, its accessible text and
// value, and a dark palette.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QImage>
#include <QLineEdit>

#include "tests/ui/calculator_window.h"
#include "ui/display_accessible.h"

namespace ui {
namespace {

// Works on the display inside the calculator dialog, so text reaches it through the controller's
// paste and through keys.
class DisplayExtras : public CalculatorWindowTest {
protected:
    CDisplayWidget& Shown() { return dialog.Display(); }

    // Paints the viewport alone, without frame or scroll bar, so pixel coordinates count from the
    // corner where the widget draws its own content. RGB32 pixels read back as opaque, which lets
    // them be compared directly with QColor::rgb().
    QImage Render() {
        QImage image(Shown().viewport()->size(), QImage::Format_RGB32);
        Shown().viewport()->render(&image);
        return image;
    }

    // The overlay's box sits in the viewport's top right corner.
    static QRgb OverlayPixel(const QImage& image) { return image.pixel(image.width() - 6, 6); }
};

// The box has a strip of its own above the text, with room for both its lines: it covers no
// digit, also once the view has left the top.
TEST_F(DisplayExtras, OverlayCoversNoDigit) {
    const std::int64_t fullHeight = Shown().VisibleLineCount();
    dialog.Controller().Paste(std::string(100000, '5'));
    EXPECT_LT(Shown().VisibleLineCount(), fullHeight);
    EXPECT_FALSE(Shown().OverlayRect().isEmpty());
    EXPECT_LE(Shown().OverlayRect().bottom(), Shown().TextTop());
    const int top = Shown().TextTop();
    Key(Qt::Key_PageDown);
    ASSERT_EQ(Shown().OverlayLines().size(), 2u);
    EXPECT_LE(Shown().OverlayRect().bottom(), Shown().TextTop());
    EXPECT_EQ(Shown().TextTop(), top);
}

TEST_F(DisplayExtras, OverlayStepsAsideForThePointer) {
    dialog.Controller().Paste(std::string(100000, '5'));
    QWidget* viewport = Shown().viewport();
    EXPECT_TRUE(Shown().IsOverlayShown());
    // This point lies in the corner that the overlay covers; the later move to the bottom left
    // takes the pointer off it again.
    QTest::mouseMove(viewport, QPoint(viewport->width() - 8, 8));
    EXPECT_FALSE(Shown().IsOverlayShown());
    // The box is filled with the palette's Window colour, so another colour at this pixel shows
    // that the box is really not painted, whatever IsOverlayShown says.
    EXPECT_NE(OverlayPixel(Render()), Shown().palette().color(QPalette::Window).rgb());
    QTest::mouseMove(viewport, QPoint(8, viewport->height() - 8));
    EXPECT_TRUE(Shown().IsOverlayShown());
    EXPECT_TRUE(Display() == std::string(100000, '5') + ".");  // the mouse changed nothing
}

TEST_F(DisplayExtras, OverlayAndBusyReadoutFollowThePalette) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(10, 10, 10));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    dark.setColor(QPalette::Mid, QColor(90, 90, 90));
    dark.setColor(QPalette::Highlight, QColor(40, 120, 220));
    dialog.setPalette(dark);
    dialog.Controller().Paste(std::string(100000, '8'));
    QImage image = Render();
    EXPECT_EQ(OverlayPixel(image), dark.color(QPalette::Window).rgb());
    EXPECT_EQ(image.pixel(0, image.height() - 1), dark.color(QPalette::Base).rgb());
    // Digits are drawn in the text colour: light ink on the dark background.
    int light = 0;
    const int row = Shown().TextTop() + Shown().LineHeight() / 2;
    for (int x = 0; x < image.width() / 2; ++x) {
        light += qGray(image.pixel(x, row)) > 128 ? 1 : 0;
    }
    EXPECT_GT(light, 0);

    Shown().SetBusyReadout("1.0 s elapsed, 50% done", 0.5);
    image = Render();
    const int y = image.height() - 4 - 3 - 3;  // inside the bar, above the box's edge
    EXPECT_EQ(image.pixel(image.width() / 4, y), dark.color(QPalette::Highlight).rgb());
    EXPECT_EQ(image.pixel(image.width() * 3 / 4, y), dark.color(QPalette::Base).rgb());
    Shown().SetBusyReadout(std::nullopt, std::nullopt);
}

TEST_F(DisplayExtras, AccessibleTextAndValueReadTheCountFirst) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Shown());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Display");
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().readOnly);
    ASSERT_NE(accessible->textInterface(), nullptr);
    EXPECT_EQ(accessible->valueInterface(), nullptr);  // no number as a double, no stepping

    Type("42");  // the reading itself, as both windows give it, is in tests/window_contract/
    EXPECT_EQ(accessible->textInterface()->characterCount(), 3);
    EXPECT_EQ(accessible->text(QAccessible::Value), "42.");

    dialog.Controller().Paste(std::string(150000, '6'));
    const QString prefix = "150,000 digits: ";
    QAccessibleTextInterface& text = *accessible->textInterface();
    EXPECT_EQ(text.characterCount(), prefix.size() + 150001);
    EXPECT_EQ(text.text(0, prefix.size() + 3), prefix + "666");
    EXPECT_EQ(text.text(text.characterCount() - 2, text.characterCount()), "6.");
    EXPECT_EQ(accessible->text(QAccessible::Description), "150,000 digits");
    // Its attributes come as one run, not one per character.
    int runStart = -1;
    int runEnd = -1;
    EXPECT_EQ(text.attributes(5000, &runStart, &runEnd), QString());
    EXPECT_EQ(runStart, 0);
    EXPECT_EQ(runEnd, text.characterCount());
    const QString value = accessible->text(QAccessible::Value);
    EXPECT_TRUE(value.startsWith(prefix + "666"));
    EXPECT_EQ(value.size(), prefix.size() + kDisplayReadingChars + 1);
    EXPECT_TRUE(value.endsWith(QChar(0x2026)));
}

TEST_F(DisplayExtras, PrecisionFieldHasAnAccessibleName) {
    QAccessibleInterface* field =
        QAccessible::queryAccessibleInterface(dialog.Item(calc::IDC_PRECISION));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name), "Division precision");
    // 50 is the precision the window starts with; the field reports its content as its accessible
    // value.
    EXPECT_EQ(field->text(QAccessible::Value), "50");
}

}  // namespace
}  // namespace ui
