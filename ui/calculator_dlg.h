#pragma once
// The main window: the display, the keypad, the status texts and the precision field, built
// from the calculator's template and driven by the calculator controller.
//
// Every key and mouse event for the window or one of its controls passes through one filter
// first: it turns keys into button presses or clipboard commands, keeps the display from taking
// the focus, and lets only Escape act while a job runs. The window cannot be made smaller than
// it was created; the display takes any extra room and the keypad stays centred. Closing while
// a job runs aborts the job and keeps the window open.
//
// Beside the dialog: the context menu (right click, also on the display, the context-menu key,
// Shift+F10) copies, pastes, saves and opens numbers, saves the History, opens the About box and
// the History window, sets the window always on top for the session and quits; Ctrl+H opens the
// History, Ctrl+S saves the number, Ctrl+O opens one, Ctrl+Q quits; a file or text dropped on the
// window is opened or pasted; Page Up, Page Down, Ctrl+Home and Ctrl+End move through the display
// (frontend/window_shortcuts.h). While busy, the display shows the running time and the job's
// share done, at least four times a second, and a progress bar gives them to screen readers,
// which hear each result as a notification (ui/result_notice.h).

#include <QDialog>
#include <QFont>
#include <QTimer>
#include <functional>
#include <memory>

#include "calc/calculator.h"
#include "frontend/file_commands.h"
#include "frontend/filter_operations.h"
#include "frontend/keyboard_filter.h"
#include "frontend/menu_window.h"
#include "frontend/session_keeper.h"
#include "frontend/window_shortcuts.h"
#include "ui/layout_manager.h"
#include "ui/qt_dispatcher.h"
#include "ui/qt_view.h"

namespace ui {

class CBusyProgress;
class CDisplayWidget;
class CHistoryDlg;
class CResultNotice;

class CCalculatorDlg : public QDialog, public frontend::IShortcutWindow {
    Q_OBJECT
public:
    explicit CCalculatorDlg(QWidget* parent = nullptr);
    ~CCalculatorDlg() override;

    // Copies the display to the clipboard; reports a failure in a warning box.
    void CopyToClipboard() override;
    // Hands the clipboard's text to the calculator, which takes or refuses it.
    void PasteFromClipboard() override;
    // Presses button id as the keyboard does: it takes the focus, shows a press and clicks.
    // A disabled or unknown button does nothing.
    void PressButton(int id);
    // Runs the About box modally.
    void ShowAbout() override;
    // Shows the History window, made on first use.
    void ShowHistory() override;
    // The context menu at globalPos, modal.
    void OpenContextMenu(const QPoint& globalPos);
    // ... at the display's centre.
    void OpenContextMenuOverDisplay() override;
    frontend::CDisplayModel& DisplayModel() override;
    void SetAlwaysOnTop(bool onTop) override;
    bool IsAlwaysOnTop() const override;
    void Quit() override;
    // Keeps the session for the next start (frontend/session_keeper.h), or stops keeping it.
    void SetRememberSession(bool on) override;
    bool IsRememberingSession() const override { return m_session.IsOn(); }
    // Ends the window; when the session is kept, it is written first.
    void done(int result) override;

    // The file commands: each asks for a file in the system's dialog, then saves or opens it as
    // a job (frontend/file_commands.h). Nothing happens while a job runs or when no file is chosen.
    void SaveNumberAs() override;
    void OpenNumber() override;
    void SaveHistoryAs() override;
    // Asks for a file: suggested is a name to save under; an empty result means none was chosen.
    using FileChooser =
        std::function<QString(frontend::FileRequest request, const QString& suggested)>;
    // For tests: replaces the system's file dialog.
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // For tests.
    QWidget* Item(int id) const { return m_pView->Item(id); }
    CDisplayWidget& Display() const { return *m_pDisplay; }
    const CBusyProgress& BusyProgress() const { return *m_pBusyProgress; }
    const CResultNotice& ResultNotice() const { return *m_pResultNotice; }
    CQtView& View() const { return *m_pView; }
    CHistoryDlg* History() const { return m_pHistory.get(); }
    calc::CCalculatorController& Controller() { return *m_pController; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A dropped file is opened as Open Number opens it; dropped text is pasted.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The close button and the platform's cancel: abort a running job instead of closing.
    void reject() override;

private:
    void CreateControls();
    void FitPrecisionField();
    void SetLastOperationValueApart();
    void RegisterLayout();
    void SetDisplayFont();
    void ConnectControls();
    void InstallFilter();
    frontend::Target TargetOf(const QObject* watched) const;
    // Returns whether the event is consumed.
    bool CarryOut(const frontend::FilterDecision& decision, const QEvent& event);
    void BusyChanged(bool busy);
    void ShowBusyReadout();
    // Beside this window, on its first showing.
    void PlaceHistory();
    QString ChooseFile(frontend::FileRequest request, const QString& suggested);
    bool CanRunCommand() const;
    files::SessionState Session() const;
    void ApplyWindowSession(const files::SessionState& state);

    CQtDispatcher m_dispatcher;
    CLayoutManager m_layout;
    QFont m_fontDisplay;
    CDisplayWidget* m_pDisplay = nullptr;
    CBusyProgress* m_pBusyProgress = nullptr;
    CResultNotice* m_pResultNotice = nullptr;
    QTimer m_busyTimer;
    bool m_bContextMenuOpen = false;
    FileChooser m_chooseFile;
    frontend::CSessionKeeper m_session;
    std::unique_ptr<CQtView> m_pView;
    // Last, so that it goes first: its job runner stops the worker before the view goes.
    std::unique_ptr<calc::CCalculatorController> m_pController;
    // A window of its own, not kept above this one; it goes before the controller whose
    // history it shows.
    std::unique_ptr<CHistoryDlg> m_pHistory;
};

}  // namespace ui
