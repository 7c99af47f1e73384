#pragma once
// The display as assistive technology sees it: a read-only, multi-line text named "Display",
// with a text interface over the whole text. A long text (one that does not fit in view) reads
// with its digit count first: "5,565,709 digits: 1234...". It offers no value interface: a
// number of any length is no value a screen reader could step or show as a double.
//
// Each change of the text is announced as a text update from the reading before to the reading
// after (DisplayReading), cut after kDisplayReadingChars characters and ended with "…", because
// an announcement travels whole; the text interface reads any range of the whole.

#include <QAccessibleWidget>
#include <QString>

namespace ui {

class CDisplayWidget;

inline constexpr int kDisplayReadingChars = 100'000;

// Makes Qt use CDisplayAccessible for every display; idempotent.
void InstallDisplayAccessibility();

// What the display reads as now, for its announcements and its accessible value text, cut
// after maxChars characters of the text.
QString DisplayReading(const CDisplayWidget& display, int maxChars = kDisplayReadingChars);

class CDisplayAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CDisplayAccessible(CDisplayWidget* display);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    // Text: the digit count's prefix (for a long text), then the display text.
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int startIndex, int endIndex) override;
    // No attributes, in one run over the whole text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    const CDisplayWidget& Display() const;
    QString Prefix() const;
};

}  // namespace ui
