#include "ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <new>

#include "ui/qt_string.h"

namespace ui {

namespace {

constexpr std::string_view kClipboardCaption = "Clipboard Error";
constexpr ClipboardError kNoClipboard = {"Error opening system clipboard.", kClipboardCaption};
constexpr ClipboardError kNoMemory = {"Unable to perform clipboard copy", "Allocation Error"};
constexpr ClipboardError kCannotTake = {"Unable to lock clipboard data", kClipboardCaption};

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
        return {data->text().toStdString(), std::nullopt};
    } catch (const std::bad_alloc&) {
        return {{}, kCannotTake};
    }
}

}  // namespace ui
