#include "ui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <chrono>
#include <memory>
#include <new>
#include <string>

#include "calc/messages.h"
#include "calc/paste_text.h"
#include "ui/x11_selection.h"

namespace ui {

namespace {

constexpr ClipboardError kNoClipboard = {calc::CLIPBOARD_OPEN_TEXT, calc::CLIPBOARD_ERROR_CAPTION};
constexpr ClipboardError kNoMemory = {calc::CLIPBOARD_COPY_MEMORY_TEXT,
                                      calc::OUT_OF_MEMORY_CAPTION};
constexpr ClipboardError kCannotTake = {calc::CLIPBOARD_LOCK_TEXT, calc::CLIPBOARD_ERROR_CAPTION};

// How long the X11 clipboard's owner may take to answer, and to send each part of a long text.
constexpr std::chrono::milliseconds kOwnerTimeout{3000};

// The formats a plain text is offered in; the same bytes under each.
const QString kTextFormats[] = {QStringLiteral("text/plain;charset=utf-8"),
                                QStringLiteral("text/plain")};

// What the paste rules see of the bytes (calc::PasteTextFromUtf8): nothing after the first byte
// that is not ASCII, which keeps a refused 100 MB binary text cheap.
ClipboardText PasteCandidate(QByteArray bytes) {
    const auto length = static_cast<qsizetype>(
        calc::PasteTextFromUtf8({bytes.constData(), static_cast<std::size_t>(bytes.size())})
            .size());
    return {std::move(bytes), length, std::nullopt};
}

std::unique_ptr<QMimeData> PlainText(const QByteArray& bytes) {
    auto data = std::make_unique<QMimeData>();
    for (const QString& format : kTextFormats) {
        data->setData(format, bytes);
    }
    return data;
}

}  // namespace

std::optional<ClipboardError> CopyToClipboard(std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return kNoClipboard;
    }
    try {
        // Bytes made here, where running out of memory is caught: handed a QString instead, the
        // clipboard would convert it when another program asks, inside the event loop.
        const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
        std::unique_ptr<QMimeData> data = PlainText(bytes);
        std::unique_ptr<QMimeData> selection;
        if (clipboard->supportsSelection()) {
            selection = PlainText(bytes);
        }
        clipboard->setMimeData(data.release(), QClipboard::Clipboard);
        if (selection) {
            clipboard->setMimeData(selection.release(), QClipboard::Selection);
        }
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return std::nullopt;
}

ClipboardText ReadClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return {{}, 0, kNoClipboard};
    }
    try {
        // Another program's text on X11, as its bytes (Qt would convert them); the window's own
        // copy is Qt's to hand back, and is its bytes already.
        if (QGuiApplication::platformName() == QLatin1String("xcb") &&
            !clipboard->ownsClipboard()) {
            if (std::optional<QByteArray> bytes = ReadX11ClipboardText(kOwnerTimeout)) {
                return PasteCandidate(*std::move(bytes));
            }
        }
    } catch (const std::bad_alloc&) {
        return {{}, 0, kCannotTake};
    }
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    if (data == nullptr) {
        return {};
    }
    try {
        // The bytes as offered, a byte order mark and NUL bytes included, which a conversion to
        // text may drop.
        for (const QString& format : kTextFormats) {
            if (data->hasFormat(format)) {
                return PasteCandidate(data->data(format));
            }
        }
        if (data->hasText()) {
            return PasteCandidate(data->text().toUtf8());
        }
    } catch (const std::bad_alloc&) {
        return {{}, 0, kCannotTake};
    }
    return {};
}

}  // namespace ui
