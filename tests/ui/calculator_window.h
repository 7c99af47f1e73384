#pragma once
// A fixture that shows the real main window and drives it as a user would: keys go to the
// focused control, clicks are mouse presses on the control. Warning boxes and beeps are
// recorded instead of shown; a box that a test did not take is a failure, not a hang.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "calc/control_ids.h"
#include "tests/window_contract/contract_window.h"
#include "ui/calculator_dlg.h"
#include "ui/display_widget.h"

namespace ui {

using window_contract::Warning;

// Points the per-user data folder, where the session is kept, elsewhere while it lives.
class CDataHome {
public:
    explicit CDataHome(const std::filesystem::path& folder) : m_previous(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder.string()));
    }
    ~CDataHome() { qputenv("XDG_DATA_HOME", m_previous); }
    CDataHome(const CDataHome&) = delete;
    CDataHome& operator=(const CDataHome&) = delete;

private:
    QByteArray m_previous;
};

// The Qt window as the window contract drives it, and the Qt keys of the window's own tests.
class QtContractWindow : public window_contract::ContractWindow {
public:
    QtContractWindow() = default;
    // A window that keeps its session under dataFolder.
    explicit QtContractWindow(const std::filesystem::path& dataFolder) : m_dataHome(dataFolder) {}

    bool Open() override;
    void Finish() override { dialog.Controller().OnReset(); }
    calc::CCalculatorController& Controller() override { return dialog.Controller(); }

    QWidget* Focused() {
        QWidget* focus = dialog.focusWidget();
        return focus != nullptr ? focus : &dialog;
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, modifiers);
    }
    void Press(const window_contract::Stroke& stroke) override;
    void Click(int id) override { QTest::mouseClick(dialog.Item(id), Qt::LeftButton); }
    void Activate(int id) override { qobject_cast<QAbstractButton*>(dialog.Item(id))->click(); }
    void ClickDisplay() override;
    void RightClickDisplay() override;
    int MenusOpenedBy(const window_contract::Stroke& stroke) override;
    // What a context menu opened by the stroke showed: its entries' texts, and whether the one
    // chosen (by its text, without the shortcut) was checked. Without one to choose, Escape
    // closes the menu.
    struct MenuSeen {
        QStringList entries;
        std::optional<bool> chosenChecked;
    };
    MenuSeen UseContextMenu(const std::function<void()>& open, const QString& choose = {});
    MenuSeen UseContextMenu(const window_contract::Stroke& stroke) {
        return UseContextMenu([&] { Press(stroke); });
    }
    std::optional<bool> ChooseFromMenu(const window_contract::Stroke& stroke,
                                       std::string_view entry) override;
    std::optional<bool> ChooseFromDisplayMenu(std::string_view entry) override;
    void Close() override { dialog.close(); }
    void BringToFront() override { dialog.activateWindow(); }

    // Runs the event loop until done holds.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs) override {
        return QTest::qWaitFor(done, timeoutMs);
    }

    bool IsOpen() override { return dialog.isVisible(); }
    std::string Title() override { return dialog.windowTitle().toStdString(); }
    bool HasControl(int id) override { return dialog.Item(id) != nullptr; }
    std::string Text(int id) override { return dialog.View().ItemText(id); }
    bool Enabled(int id) override { return dialog.Item(id)->isEnabled(); }
    bool Visible(int id) override { return dialog.Item(id)->isVisible(); }
    bool HasFocus(int id) override { return dialog.focusWidget() == dialog.Item(id); }
    bool HasAnyFocus() override { return dialog.focusWidget() != nullptr; }
    bool ShownPressed(int id) override;
    bool WaitCursorShown() override;
    std::string Tip(int id) override { return dialog.Item(id)->toolTip().toStdString(); }

    const frontend::CDisplayModel& DisplayModel() override { return dialog.Display().Model(); }
    // Through the display's accessible text.
    std::string DisplayReading() override;
    void Wheel(int notches, bool ctrl) override;

    std::string Clipboard() override;
    void SetClipboard(std::string_view text) override;
    void ClearClipboard() override;

    window_contract::Extent Size() override;
    window_contract::Box Rect(int id) override;
    void ResizeTo(window_contract::Extent size) override;
    void Maximize() override;
    void Restore() override;

    bool HistoryExists() override { return dialog.History() != nullptr; }
    void ShowHistory() override { dialog.ShowHistory(); }
    bool HistoryVisible() override;
    int HistoryRowCount() override;
    std::vector<std::string> HistoryRow(int row) override;
    bool HistoryDroppedLineShown() override;
    std::string HistoryPreviewLine() override;
    void HistoryCopyResult() override;
    void HistoryCopyEntry() override;
    void HistoryPressPutBack() override;
    void HistoryPutBack() override;
    bool HistoryPutBackEnabled() override;
    void HistorySave() override;
    bool HistorySaveEnabled() override;
    void HistoryUpdateButtons() override;

    void ChooseFilesAt(const std::filesystem::path& file) override;
    void SaveHistory() override { dialog.SaveHistoryAs(); }

    std::filesystem::path SessionFile() override;
    bool IsRememberingSession() override { return dialog.IsRememberingSession(); }
    void SetRememberSession(bool on) override { dialog.SetRememberSession(on); }
    bool IsAlwaysOnTop() override { return dialog.IsAlwaysOnTop(); }
    void SetAlwaysOnTop(bool on) override { dialog.SetAlwaysOnTop(on); }
    int FontPixels() override { return dialog.Display().font().pixelSize(); }
    void Zoom(int steps) override { dialog.Display().Zoom(steps); }

private:
    // Before the dialog, which keeps its session there up to its end.
    std::optional<CDataHome> m_dataHome;

public:
    CCalculatorDlg dialog;

private:
    QSize m_normalSize;
};

class CalculatorWindowTest : public testing::Test, public QtContractWindow {
protected:
    void SetUp() override { ASSERT_TRUE(Open()); }
    void TearDown() override { EndCase(); }
};

}  // namespace ui
