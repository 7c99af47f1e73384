/*
 * Drives the real Qt dialog for tests that speak in window_contract strokes, sizes and boxes. A
 * stroke is turned into a Qt key and modifiers and sent to the dialog; results are read back from
 * its widgets, the clipboard and the history window. Open comes first, since it shows the window
 * and installs the hooks that fill the warnings and beeps. Menus are handled by a timer that works
 * while the menu is open, because the call that opens one may not return until it closes.
 */
#include "tests/ui/calculator_window.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "files/session_file.h"
#include "ui/history_dlg.h"

namespace ui {

namespace {

// The US layout's characters over the digits, as Qt names the shifted keys.
constexpr std::array<Qt::Key, 10> kShiftedDigits = {
    Qt::Key_ParenRight, Qt::Key_Exclam,   Qt::Key_At,          Qt::Key_NumberSign,
    Qt::Key_Dollar,     Qt::Key_Percent,  Qt::Key_AsciiCircum, Qt::Key_Ampersand,
    Qt::Key_Asterisk,   Qt::Key_ParenLeft};

struct NamedKey {
    int code;
    Qt::Key key;
};

// Holds the keys that have one Qt name whatever the modifiers. QtKey searches it last, after the
// computed ranges and the keys whose name depends on shift or on the keypad.
constexpr NamedKey kNamedKeys[] = {
    {calc::KEY_BACKSPACE, Qt::Key_Backspace},
    {window_contract::KEY_TAB, Qt::Key_Tab},
    {calc::KEY_ESCAPE, Qt::Key_Escape},
    {window_contract::KEY_SPACE, Qt::Key_Space},
    {calc::KEY_PAGE_UP, Qt::Key_PageUp},
    {calc::KEY_PAGE_DOWN, Qt::Key_PageDown},
    {calc::KEY_END, Qt::Key_End},
    {calc::KEY_HOME, Qt::Key_Home},
    {window_contract::KEY_LEFT, Qt::Key_Left},
    {calc::KEY_INSERT, Qt::Key_Insert},
    {calc::KEY_DELETE, Qt::Key_Delete},
    {calc::KEY_APPS, Qt::Key_Menu},
    {window_contract::KEY_F1, Qt::Key_F1},
    {calc::KEY_F10, Qt::Key_F10},
    {calc::KEY_PAD_MULTIPLY, Qt::Key_Asterisk},
    {calc::KEY_PAD_ADD, Qt::Key_Plus},
    {calc::KEY_PAD_SUBTRACT, Qt::Key_Minus},
    {calc::KEY_PAD_POINT, Qt::Key_Period},
    {calc::KEY_PAD_DIVIDE, Qt::Key_Slash},
};

// The Qt key that a stroke by calc's numbering makes on a US layout.
Qt::Key QtKey(const window_contract::Stroke& stroke) {
    const int code = stroke.key;
    if (code >= calc::KEY_0 && code <= calc::KEY_9) {
        // The digit is the index into the shifted names: KEY_0 + 5 with shift gives entry 5,
        // Key_Percent, and without shift Key_5.
        const int digit = code - calc::KEY_0;
        return stroke.shift ? kShiftedDigits[static_cast<std::size_t>(digit)]
                            : static_cast<Qt::Key>(Qt::Key_0 + digit);
    }
    // Letter codes are the ASCII capitals, and Qt has one key for both cases; shift travels only
    // in the modifiers.
    if (code >= 'A' && code <= 'Z') {
        return static_cast<Qt::Key>(Qt::Key_A + (code - 'A'));
    }
    // Keypad digits share Qt's names with the top row, so only the KeypadModifier that Press adds
    // tells them apart.
    if (code >= calc::KEY_PAD_0 && code <= calc::KEY_PAD_9) {
        return static_cast<Qt::Key>(Qt::Key_0 + (code - calc::KEY_PAD_0));
    }
    switch (code) {
        case calc::KEY_ENTER:
            // Qt has two names for this key, Key_Enter on the keypad and Key_Return on the main
            // block, while calc has one code for both.
            return stroke.pad ? Qt::Key_Enter : Qt::Key_Return;
        case calc::KEY_EQUALS:
            return stroke.shift ? Qt::Key_Plus : Qt::Key_Equal;
        case calc::KEY_MINUS:
            return stroke.shift ? Qt::Key_Underscore : Qt::Key_Minus;
        case calc::KEY_POINT:
            return Qt::Key_Period;
        case calc::KEY_SLASH:
            return Qt::Key_Slash;
        default:
            break;
    }
    const auto* named = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                     [code](const NamedKey& k) { return k.code == code; });
    // A code with no entry fails the test but does not end it, so the return below must still
    // avoid reading past the table.
    EXPECT_NE(named, std::end(kNamedKeys)) << "no Qt key for " << code;
    return named != std::end(kNamedKeys) ? named->key : Qt::Key_unknown;
}

// Both ends are included. The keypad's Enter cannot be told by its code, so Press also looks at
// stroke.pad.
bool OnTheKeypad(int code) {
    return (code >= calc::KEY_PAD_0 && code <= calc::KEY_PAD_DIVIDE);
}

}  // namespace

// Both hooks are set before the window is shown, so that nothing raised while it opens is missed.
// They capture this object, which must live as long as the dialog can call them. The warning's
// text is copied because a string_view does not own its characters. Returns false if the window
// does not become active in time.
bool QtContractWindow::Open() {
    dialog.View().SetWarningHook([this](std::string_view text, std::string_view caption) {
        warnings.push_back({std::string(text), std::string(caption)});
    });
    dialog.View().SetBeepHook([this] { ++beeps; });
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

void QtContractWindow::Press(const window_contract::Stroke& stroke) {
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    modifiers.setFlag(Qt::ShiftModifier, stroke.shift);
    modifiers.setFlag(Qt::ControlModifier, stroke.ctrl);
    modifiers.setFlag(Qt::AltModifier, stroke.alt);
    modifiers.setFlag(Qt::KeypadModifier, stroke.pad || OnTheKeypad(stroke.key));
    Key(QtKey(stroke), modifiers);
}

// Counts the menus a stroke opens and closes each one. The timer starts before the stroke because
// a menu may run its own event loop inside Press, where only the timer can close it. RunFor then
// leaves 200 ms, about twenty polls, for a menu that opens later.
int QtContractWindow::MenusOpenedBy(const window_contract::Stroke& stroke) {
    int opened = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ++opened;
            menu->close();
        }
    });
    poll.start(10);
    Press(stroke);
    RunFor(200);
    return opened;
}

// Opens a menu through the given function, lists its entries and picks one, or leaves with Escape
// if choose is empty or matches nothing. The function must not return before the menu has closed:
// the timer fires only inside an event loop and dies with this call, so a menu shown later would
// go unseen.
QtContractWindow::MenuSeen QtContractWindow::UseContextMenu(const std::function<void()>& open,
                                                            const QString& choose) {
    MenuSeen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            seen.entries.push_back(action->text());
            // Qt puts the shortcut after a tab, so an entry "Copy\tCtrl+C" is chosen by "Copy",
            // while seen.entries keeps the full text.
            if (!choose.isEmpty() && action->text().section('\t', 0, 0) == choose) {
                chosen = action;
                // Read before the entry is triggered, so it tells the check mark as the menu
                // showed it, not as the choice left it.
                seen.chosenChecked = action->isChecked();
            }
        }
        if (chosen != nullptr) {
            // Return triggers the active entry, so the chosen one has to be made active first.
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    poll.start(10);
    open();
    return seen;
}

std::optional<bool> QtContractWindow::ChooseFromMenu(const window_contract::Stroke& stroke,
                                                     std::string_view entry) {
    return UseContextMenu([&] { Press(stroke); }, QString::fromUtf8(entry.data(), entry.size()))
        .chosenChecked;
}

std::optional<bool> QtContractWindow::ChooseFromDisplayMenu(std::string_view entry) {
    // What a right click on the display's viewport makes.
    const auto rightClick = [this] {
        QWidget* viewport = dialog.Display().viewport();
        const QPoint at = viewport->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        // Sent directly rather than posted, so the call lasts until the event is handled, as
        // UseContextMenu needs.
        QApplication::sendEvent(viewport, &event);
    };
    return UseContextMenu(rightClick, QString::fromUtf8(entry.data(), entry.size())).chosenChecked;
}

void QtContractWindow::ClickDisplay() {
    // Mouse events of a scrolling widget arrive at its viewport, so the click goes there and the
    // point is counted from the viewport's corner.
    QTest::mouseClick(dialog.Display().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

void QtContractWindow::RightClickDisplay() {
    QTest::mouseClick(dialog.Display().viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
}

// Reads the display as a screen reader would, through its accessible text and not the widget's
// own. A missing interface is reported as a failure and gives an empty string.
std::string QtContractWindow::DisplayReading() {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&dialog.Display());
    if (accessible == nullptr || accessible->textInterface() == nullptr) {
        ADD_FAILURE() << "the display has no accessible text";
        return {};
    }
    return accessible->textInterface()->text(0, -1).toStdString();
}

void QtContractWindow::Wheel(int notches, bool ctrl) {
    QWidget* viewport = dialog.Display().viewport();
    const QPoint at = viewport->rect().center();
    // Sends one event per notch, each 120 units, Qt's measure for a single wheel step: -3 makes
    // three events of -120, and 0 makes none.
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        QWheelEvent event(at, viewport->mapToGlobal(at), {}, {0, notches > 0 ? 120 : -120},
                          Qt::NoButton, ctrl ? Qt::ControlModifier : Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }
}

bool QtContractWindow::ShownPressed(int id) {
    // The id must name a button, as the cast gives null for any other widget.
    return qobject_cast<QAbstractButton*>(dialog.Item(id))->isDown();
}

bool QtContractWindow::WaitCursorShown() {
    // The window sets no other cursor: one that is not the wait cursor is a failure.
    const QCursor* cursor = QApplication::overrideCursor();
    if (cursor == nullptr) {
        return false;
    }
    // A wrong shape is recorded as a failure, yet the answer is still true because some override
    // cursor is set.
    EXPECT_EQ(cursor->shape(), Qt::WaitCursor);
    return true;
}

std::string QtContractWindow::Clipboard() {
    return QApplication::clipboard()->text().toStdString();
}

void QtContractWindow::SetClipboard(std::string_view text) {
    QApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtContractWindow::ClearClipboard() {
    QApplication::clipboard()->clear();
}

window_contract::Extent QtContractWindow::Size() {
    return {dialog.width(), dialog.height()};
}

window_contract::Box QtContractWindow::Rect(int id) {
    const QRect rect = dialog.Item(id)->geometry();
    // The right and bottom edges lie just past the control. They are computed because
    // QRect::right() is one less: left 10 and width 30 give 40 here, but 39 there.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

void QtContractWindow::ResizeTo(window_contract::Extent size) {
    // The window cannot go below its minimum, so the target is raised to it; otherwise the wait
    // below would be for a size that never comes. Asking for 100 where the minimum is 300 waits
    // for 300.
    const QSize target = QSize(size.width, size.height).expandedTo(dialog.minimumSize());
    dialog.resize(target);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.size() == target; }));
}

void QtContractWindow::Maximize() {
    // Kept for Restore, which waits for exactly this size, so Maximize must be called before it.
    m_normalSize = dialog.size();
    dialog.showMaximized();
    // The window system may apply the change later, so this waits until the window has really
    // grown wider.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.width() > m_normalSize.width(); }));
}

void QtContractWindow::Restore() {
    dialog.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.size() == m_normalSize; }));
}

bool QtContractWindow::HistoryVisible() {
    return dialog.History()->isVisible();
}

void QtContractWindow::HistoryCopyResult() {
    dialog.History()->CopyResult();
}

void QtContractWindow::HistoryCopyEntry() {
    dialog.History()->CopyEntry();
}

// Calls the action itself, whatever the state of its button; HistoryPressPutBack goes through the
// button instead.
void QtContractWindow::HistoryPutBack() {
    dialog.History()->PutBack();
}

void QtContractWindow::HistoryUpdateButtons() {
    dialog.History()->UpdateButtons();
}

int QtContractWindow::HistoryRowCount() {
    return dialog.History()->List().topLevelItemCount();
}

std::vector<std::string> QtContractWindow::HistoryRow(int row) {
    std::vector<std::string> cells;
    const QTreeWidgetItem* item = dialog.History()->List().topLevelItem(row);
    // A row out of range has no item and gives an empty list; any other gives four cells.
    for (int column = 0; item != nullptr && column < 4; ++column) {
        cells.push_back(item->text(column).toStdString());
    }
    return cells;
}

bool QtContractWindow::HistoryDroppedLineShown() {
    // Qt counts a widget as visible only while its parents are too, so a closed history window
    // also gives false.
    return dialog.History()->DroppedLine().isVisible();
}

std::string QtContractWindow::HistoryPreviewLine() {
    return dialog.History()->PreviewLine().text().toStdString();
}

void QtContractWindow::HistoryPressPutBack() {
    // A click on a disabled button does nothing, so this acts only while HistoryPutBackEnabled
    // holds.
    dialog.History()->PutBackButton().click();
}

bool QtContractWindow::HistoryPutBackEnabled() {
    return dialog.History()->PutBackButton().isEnabled();
}

void QtContractWindow::HistorySave() {
    dialog.History()->SaveButton().click();
}

bool QtContractWindow::HistorySaveEnabled() {
    return dialog.History()->SaveButton().isEnabled();
}

// Answers every later file request with this path, whether it is to open or to save, and keeps the
// name the dialog suggested in suggestedFile. The path is held by value, so the caller's copy may
// go away; this object must outlive the chooser.
void QtContractWindow::ChooseFilesAt(const std::filesystem::path& file) {
    dialog.SetFileChooser([this, name = QString::fromStdString(file.string())](
                              frontend::FileRequest, const QString& suggested) {
        suggestedFile = suggested.toStdString();
        return name;
    });
}

std::filesystem::path QtContractWindow::SessionFile() {
    return files::SessionFilePath();
}

}  // namespace ui
