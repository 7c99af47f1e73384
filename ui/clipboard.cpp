#include "ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <new>
#include <string>

#include "ui/qt_string.h"

namespace ui {

namespace {

constexpr std::string_view kClipboardCaption = "Clipboard Error";
constexpr ClipboardError kNoClipboard = {"Error opening system clipboard.", kClipboardCaption};
constexpr ClipboardError kNoMemory = {"Unable to perform clipboard copy", "Allocation Error"};
constexpr ClipboardError kCannotTake = {"Unable to lock clipboard data", kClipboardCaption};

// A paste takes ASCII only, so nothing after the first other character can change its verdict:
// converting just that far keeps a refused 100 MB binary text from costing a full conversion.
std::string PasteCandidate(const QString& text) {
    const auto other =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x7F; });
    const qsizetype keep = other == text.cend() ? text.size() : (other - text.cbegin()) + 1;
    return QStringView(text).left(keep).toUtf8().toStdString();
}

}  // namespace

std::optional<ClipboardError> CopyToClipboard(std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return kNoClipboard;
    }
    try {
        const QString copy = ToQString(text);
        clipboard->setText(copy, QClipboard::Clipboard);
        if (clipboard->supportsSelection()) {
            clipboard->setText(copy, QClipboard::Selection);
        }
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return std::nullopt;
}

ClipboardText ReadClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return {{}, kNoClipboard};
    }
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    if (data == nullptr || !data->hasText()) {
        return {};
    }
    try {
        return {PasteCandidate(data->text()), std::nullopt};
    } catch (const std::bad_alloc&) {
        return {{}, kCannotTake};
    }
}

}  // namespace ui
