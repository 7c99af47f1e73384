#pragma once
// What the window contract's cases need of a window: the real calculator window of one toolkit,
// driven as a user drives it. tests/ui and tests/win32 each supply one (the Qt window offscreen,
// the Win32 window under Wine) and run the cases of this folder on it. Free of both toolkits.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calculator.h"
#include "calc/virtual_key_codes.h"
#include "frontend/display_model.h"

namespace window_contract {

// Keys by calc's numbering (the Windows virtual keys), with the few the keypad does not name.
enum ExtraKey : int {
    KEY_TAB = 9,
    KEY_SPACE = 32,
    KEY_LEFT = 37,
    KEY_F1 = 112,
};

// A key with the modifiers held for it. pad is the keypad's Enter (the other keypad keys have
// codes of their own).
struct Stroke {
    int key;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool pad = false;
};

// The strokes that type text on a US layout: digits, ".", "=", "+", "-", "*", "/", "!", "%",
// "^" and letters.
std::vector<Stroke> Strokes(std::string_view text);

struct Warning {
    std::string text;
    std::string caption;
    bool operator==(const Warning&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Warning& warning) {
    return out << warning.caption << ": " << warning.text;
}

// A rectangle in the window's client coordinates, right and bottom exclusive.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Box&) const = default;
    Box Moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

inline std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.left << ", " << box.top << ", " << box.right << ", " << box.bottom
               << ")";
}

struct Extent {
    int width = 0;
    int height = 0;
    bool operator==(const Extent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Extent& extent) {
    return out << extent.width << " x " << extent.height;
}

// The calculator window. Warning boxes and beeps are recorded instead of shown.
class ContractWindow {
public:
    virtual ~ContractWindow() = default;

    // Shows the window and makes it the active one; false when it could not be.
    virtual bool Open() = 0;
    // Ends a job still running, which would otherwise finish into a window that is going.
    virtual void Finish() = 0;

    virtual calc::CCalculatorController& Controller() = 0;

    // Input, as the window's event loop gets it. A job's result waits for the loop to run.
    virtual void Press(const Stroke& stroke) = 0;
    void Type(std::string_view text) {
        for (const Stroke& stroke : Strokes(text)) {
            Press(stroke);
        }
    }
    // A left click on the control.
    virtual void Click(int id) = 0;
    // Presses a button the way a program does, which a hidden button still takes.
    virtual void Activate(int id) = 0;
    // A left and a right click on the display (a menu opened by the right one is closed).
    virtual void ClickDisplay() = 0;
    virtual void RightClickDisplay() = 0;
    // Presses the key, closing each menu it opens at once; how many it opened.
    virtual int MenusOpenedBy(const Stroke& stroke) = 0;
    // Opens the context menu with the key and chooses the entry of that text (with its "&", and
    // without its shortcut) as a user does; whether the entry was checked, or nothing when no
    // such entry showed.
    virtual std::optional<bool> ChooseFromMenu(const Stroke& stroke, std::string_view entry) = 0;
    // The same with the menu opened by a right click on the display.
    virtual std::optional<bool> ChooseFromDisplayMenu(std::string_view entry) = 0;
    // Asks the window to close, as its close box does.
    virtual void Close() = 0;
    // Makes the calculator the active window again, so that keys go to it.
    virtual void BringToFront() = 0;

    // The event loop, run until done holds or timeoutMs pass; returns done().
    virtual bool WaitUntil(const std::function<bool()>& done, int timeoutMs) = 0;
    bool WaitForJob(int timeoutMs = 60000) {
        return WaitUntil([this] { return !Controller().IsJobRunning(); }, timeoutMs);
    }
    void RunFor(int ms) {
        WaitUntil([] { return false; }, ms);
    }

    virtual bool IsOpen() = 0;
    virtual std::string Title() = 0;
    virtual bool HasControl(int id) = 0;
    virtual std::string Text(int id) = 0;
    virtual bool Enabled(int id) = 0;
    virtual bool Visible(int id) = 0;
    virtual bool HasFocus(int id) = 0;
    // Whether a control of the window has the focus.
    virtual bool HasAnyFocus() = 0;
    // Whether the button shows as held down.
    virtual bool ShownPressed(int id) = 0;
    virtual bool WaitCursorShown() = 0;
    // The tip the control shows; empty for none.
    virtual std::string Tip(int id) = 0;

    // Fails the case for a box it did not take, then ends a job still running.
    void EndCase() {
        EXPECT_TRUE(warnings.empty()) << "unexpected box " << warnings.front();
        Finish();
    }

    std::vector<Warning> TakeWarnings() { return std::exchange(warnings, {}); }
    int TakeBeeps() { return std::exchange(beeps, 0); }

    // The display's state, which both windows keep in one model, and what the cases read of it.
    virtual const frontend::CDisplayModel& DisplayModel() = 0;
    std::string Display() { return DisplayModel().Text(); }
    std::int64_t SelectionStart() { return DisplayModel().Selection().start; }
    std::int64_t SelectionEnd() { return DisplayModel().Selection().end; }
    std::int64_t CharsPerLine() { return DisplayModel().CharsPerLine(); }
    std::int64_t LineCount() { return DisplayModel().LineCount(); }
    std::int64_t VisibleLineCount() { return DisplayModel().VisibleLineCount(); }
    std::int64_t FirstVisibleLine() { return DisplayModel().FirstVisibleLine(); }
    std::vector<std::string> OverlayLines() { return DisplayModel().OverlayLines(); }
    int LineHeight() { return DisplayModel().Metrics().lineHeight; }
    // The running time and share the display shows while a job runs.
    std::optional<std::string> BusyText() { return DisplayModel().BusyText(); }
    // The display's whole text as a screen reader gets it.
    virtual std::string DisplayReading() = 0;
    // Turns the mouse wheel over the display by notches (negative: towards the user), one by one.
    virtual void Wheel(int notches, bool ctrl) = 0;

    // The system clipboard's text.
    virtual std::string Clipboard() = 0;
    virtual void SetClipboard(std::string_view text) = 0;
    virtual void ClearClipboard() = 0;

    // Sizes and places, in pixels: the outer window's and the controls' in its client area.
    virtual Extent Size() = 0;
    virtual Box Rect(int id) = 0;
    // Asks for the outer size and lets the window settle.
    virtual void ResizeTo(Extent size) = 0;
    virtual void Maximize() = 0;
    virtual void Restore() = 0;

    // The History window; all but HistoryExists and ShowHistory need it made.
    virtual bool HistoryExists() = 0;
    virtual void ShowHistory() = 0;
    virtual bool HistoryVisible() = 0;
    virtual int HistoryRowCount() = 0;
    virtual std::vector<std::string> HistoryRow(int row) = 0;
    virtual bool HistoryDroppedLineShown() = 0;
    virtual std::string HistoryPreviewLine() = 0;
    virtual void HistoryCopyResult() = 0;
    virtual void HistoryCopyEntry() = 0;
    // The put-back button pressed; HistoryPutBack its action, called even with it disabled.
    virtual void HistoryPressPutBack() = 0;
    virtual void HistoryPutBack() = 0;
    virtual bool HistoryPutBackEnabled() = 0;
    virtual void HistorySave() = 0;
    virtual bool HistorySaveEnabled() = 0;
    // Refreshes the buttons for what the display shows now.
    virtual void HistoryUpdateButtons() = 0;

    // Where the window's file chooser says each file goes; the name it was offered is kept in
    // suggestedFile.
    virtual void ChooseFilesAt(const std::filesystem::path& file) = 0;
    // The History saved, as its menu entry does.
    virtual void SaveHistory() = 0;

    // The session: the file the window keeps it in, and the settings it keeps.
    virtual std::filesystem::path SessionFile() = 0;
    virtual bool IsRememberingSession() = 0;
    virtual void SetRememberSession(bool on) = 0;
    virtual bool IsAlwaysOnTop() = 0;
    virtual void SetAlwaysOnTop(bool on) = 0;
    virtual int FontPixels() = 0;
    virtual void Zoom(int steps) = 0;

    std::vector<Warning> warnings;
    int beeps = 0;
    std::string suggestedFile;
};

// The window that a build runs the cases on: its name, which ends each case's name, and how it is
// made.
struct WindowKind {
    const char* name;
    std::function<std::unique_ptr<ContractWindow>()> make;
    // A window that keeps its session under dataFolder instead of the user's data folder.
    std::function<std::unique_ptr<ContractWindow>(const std::filesystem::path& dataFolder)>
        makeKeeping;
};

inline std::ostream& operator<<(std::ostream& out, const WindowKind& kind) {
    return out << kind.name;
}

inline std::string KindName(const testing::TestParamInfo<WindowKind>& info) {
    return info.param.name;
}

// The cases' fixture: a fresh window for each, of the kind the suite was instantiated with.
class WindowContract : public testing::TestWithParam<WindowKind> {
protected:
    void SetUp() override {
        window = GetParam().make();
        ASSERT_TRUE(window->Open());
    }
    void TearDown() override { window->EndCase(); }

    std::unique_ptr<ContractWindow> window;
};

// The cases by subject, one fixture each.
class BusyContract : public WindowContract {};
class KeysContract : public WindowContract {};
class LifeContract : public WindowContract {};
class ClipboardContract : public WindowContract {};
class HistoryContract : public WindowContract {};
class ResizeContract : public WindowContract {};
class OverlayContract : public WindowContract {};
class FilesContract : public WindowContract {};
class SessionContract : public WindowContract {};

}  // namespace window_contract

// Runs every case of the contract on the windows of kind; used inside the namespace
// window_contract. GoogleTest fails a suite that no build instantiates, so a fixture left out
// here is seen.
#define INSTANTIATE_WINDOW_CONTRACT(prefix, kind)                                         \
    INSTANTIATE_TEST_SUITE_P(prefix, BusyContract, testing::Values(kind), KindName);      \
    INSTANTIATE_TEST_SUITE_P(prefix, KeysContract, testing::Values(kind), KindName);      \
    INSTANTIATE_TEST_SUITE_P(prefix, LifeContract, testing::Values(kind), KindName);      \
    INSTANTIATE_TEST_SUITE_P(prefix, ClipboardContract, testing::Values(kind), KindName); \
    INSTANTIATE_TEST_SUITE_P(prefix, HistoryContract, testing::Values(kind), KindName);   \
    INSTANTIATE_TEST_SUITE_P(prefix, ResizeContract, testing::Values(kind), KindName);    \
    INSTANTIATE_TEST_SUITE_P(prefix, OverlayContract, testing::Values(kind), KindName);   \
    INSTANTIATE_TEST_SUITE_P(prefix, FilesContract, testing::Values(kind), KindName);     \
    INSTANTIATE_TEST_SUITE_P(prefix, SessionContract, testing::Values(kind), KindName)
