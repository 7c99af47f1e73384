/*
 * Presents a display widget to Qt's accessibility layer as one run of text, made of the model's
 * reading prefix followed by the display text. The factory wraps a display in an adapter, whose
 * answers are computed from the widget at each call, so no copy can go stale. Offsets from a
 * client count the prefix too and are shifted by its length before they index the display text.
 * DisplayReading builds a cut form of the same text for announcements and the accessible value.
 */
#include "ui/display_accessible.h"

#include <QAccessible>
#include <algorithm>
#include <climits>

#include "ui/display_widget.h"

namespace ui {
namespace {

// A null result tells Qt that the object is not a display, so that it can look further. Qt takes
// ownership of a returned adapter.
QAccessibleInterface* DisplayFactory(const QString& /*className*/, QObject* object) {
    if (auto* display = qobject_cast<CDisplayWidget*>(object)) {
        return new CDisplayAccessible(display);
    }
    return nullptr;
}

QString ReadingPrefix(const CDisplayWidget& display) {
    return QString::fromStdString(display.Model().ReadingPrefix());
}

}  // namespace

void InstallDisplayAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&DisplayFactory);
        return true;
    }();
    (void)installed;
}

QString DisplayReading(const CDisplayWidget& display, int maxChars) {
    const std::string& text = display.Text();
    // A negative maxChars counts as 0; cast directly, it would become a huge size. The limit
    // leaves the prefix out: five characters with maxChars 3 give the prefix, three characters and
    // the ellipsis.
    const auto shown = std::min(text.size(), static_cast<std::size_t>(std::max(maxChars, 0)));
    QString value =
        ReadingPrefix(display) + QString::fromLatin1(text.data(), static_cast<qsizetype>(shown));
    if (shown < text.size()) {
        value += QChar(0x2026);
    }
    return value;
}

CDisplayAccessible::CDisplayAccessible(CDisplayWidget* display)
    : QAccessibleWidget(display, QAccessible::EditableText, QStringLiteral("Display")) {}

const CDisplayWidget& CDisplayAccessible::Display() const {
    return *static_cast<const CDisplayWidget*>(widget());
}

QString CDisplayAccessible::Prefix() const {
    return ReadingPrefix(Display());
}

void* CDisplayAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast to the second base class adjusts the pointer, which must happen before it becomes a
    // void pointer.
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State CDisplayAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.focusable = false;
    return state;
}

QString CDisplayAccessible::text(QAccessible::Text kind) const {
    switch (kind) {
        case QAccessible::Value:
            return DisplayReading(Display());
        case QAccessible::Description:
            return QString::fromStdString(calc::DigitCountText(Display().Digits().Count()));
        default:
            return QAccessibleWidget::text(kind);
    }
}

QString CDisplayAccessible::text(int startOffset, int endOffset) const {
    const QString prefix = Prefix();
    const std::string& text = Display().Text();
    const int count = characterCount();
    // The start is clamped first because it is the lower bound for the end. A negative end means
    // the end of the text, and a reversed range such as 3 to 1 becomes 3 to 3, which is empty.
    startOffset = std::clamp(startOffset, 0, count);
    endOffset = endOffset < 0 ? count : std::clamp(endOffset, startOffset, count);
    QString result;
    const auto prefixLength = static_cast<int>(prefix.size());
    if (startOffset < prefixLength) {
        result = prefix.mid(startOffset, std::min(endOffset, prefixLength) - startOffset);
    }
    // With a prefix of 10 characters, the range 8 to 13 takes two characters from the prefix and
    // then 0 to 3 from the display text. A range that ends inside the prefix leaves to at 0 or
    // less, and nothing is added.
    const int from = std::max(startOffset, prefixLength) - prefixLength;
    const int to = endOffset - prefixLength;
    if (to > from) {
        result += QString::fromLatin1(text.data() + from, to - from);
    }
    return result;
}

int CDisplayAccessible::characterCount() const {
    // Summed in 64 bits and capped, since the interface counts characters in int.
    const auto length =
        static_cast<long long>(Prefix().size()) + static_cast<long long>(Display().Text().size());
    return static_cast<int>(std::min<long long>(length, INT_MAX));
}

void CDisplayAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

void CDisplayAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
    auto& display = *static_cast<CDisplayWidget*>(widget());
    // With a prefix of 10 characters, index 25 shows position 15; an index inside the prefix shows
    // the start of the text.
    display.ShowPosition(std::max<std::int64_t>(0, startIndex - Prefix().size()));
}

QString CDisplayAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    // One run without attributes over the whole text: a screen reader asking for the runs of
    // a text of millions of characters gets its answer in one call, not one per character.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace ui
