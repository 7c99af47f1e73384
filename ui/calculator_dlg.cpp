/*
 * Builds the calculator's main window from a dialog template and ties its widgets to a controller
 * that does the calculating. Input events pass through eventFilter, which maps them to a
 * toolkit-neutral message and lets frontend functions decide; CarryOut then presses a button, runs
 * an operation or lets the event go on. Button clicks reach the controller as command ids, and the
 * controller's answers come back through the view. The view's busy hook starts and stops a timer
 * that refreshes the running readout. File commands, drops and the History window share
 * CanRunCommand as their gate, and done writes the session before the window ends.
 */
#include "ui/calculator_dlg.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "calc/busy_readout.h"
#include "calc/control_ids.h"
#include "frontend/calculator_layout.h"
#include "frontend/context_menu.h"
#include "frontend/file_commands.h"
#include "frontend/tooltips.h"
#include "res/calculator_dialog_template.h"
#include "ui/about_dlg.h"
#include "ui/app_identity.h"
#include "ui/busy_progress.h"
#include "ui/clipboard.h"
#include "ui/display_accessible.h"
#include "ui/display_widget.h"
#include "ui/history_dlg.h"
#include "ui/qt_key_mapping.h"
#include "ui/qt_string.h"
#include "ui/result_notice.h"
#include "ui/template_widgets.h"
#include "ui/window_placement.h"

namespace ui {

namespace {

// How long a button pressed from the keyboard shows as pressed.
constexpr int kPressShownMs = 100;

// The History is made no narrower than this to fit beside the calculator; its columns scroll.
constexpr int kHistoryMinimumWidth = 320;

// How often the running time and the job's share are shown again while busy.
constexpr int kBusyReadoutMs = 200;

// Encodes the name as Qt does for the platform's own file functions, so a chosen name with letters
// outside ASCII reaches the file commands in the bytes those functions expect.
std::string ToPath(const QString& file) {
    return QFile::encodeName(file).toStdString();
}

// Presses and releases both count, so the filter treats the two halves of one keystroke alike; a
// ShortcutOverride event does not count as a key here.
bool IsKeyEvent(const QEvent& event) {
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

}  // namespace

CCalculatorDlg::CCalculatorDlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_session(files::SessionFilePath()) {
    // The order of these three matters: CreateControls makes m_pView, which the controller is
    // built on, and the buttons connected afterwards call the controller.
    CreateControls();
    m_pController = std::make_unique<calc::CCalculatorController>(*m_pView, m_dispatcher);
    ConnectControls();

    setWindowIcon(AppIcon());
    m_layout.Init(this);
    RegisterLayout();
    SetDisplayFont();
    m_pController->Initialize();
    // The status line holds the focus, so that keys reach the filter and no control.
    m_pView->FocusItem(calc::IDC_STATUS_LINE);
    for (const res::ControlTemplate& control : res::kCalculatorDialog.controls) {
        if (const std::string_view tip = frontend::TooltipText(control.id); !tip.empty()) {
            Item(control.id)->setToolTip(ToQString(tip));
        }
    }
    // The size CreateControls computed from the template becomes the lower limit that resizeEvent
    // and ApplyWindowSession hold the window to.
    setMinimumSize(size());
    Item(calc::IDC_PRECISION)->setAccessibleName(tr("Division precision"));
    m_busyTimer.setInterval(kBusyReadoutMs);
    connect(&m_busyTimer, &QTimer::timeout, this, &CCalculatorDlg::ShowBusyReadout);
    // Set after Initialize, so BusyChanged hears of busy periods from here on and not of anything
    // during the set-up above.
    m_pView->SetBusyHook([this](bool busy) { BusyChanged(busy); });
    setAcceptDrops(true);
    InstallFilter();
    m_session.Look();
    if (m_session.IsOn()) {
        // Once the window shows: the start does not wait for the file.
        QTimer::singleShot(0, this, [this] {
            m_session.Restore(*m_pController, *m_pView, [this](const files::SessionState& state) {
                ApplyWindowSession(state);
            });
        });
    }
}

// Defined here and not in the header, because destroying the unique_ptr members needs complete
// types and the header only forward-declares CHistoryDlg.
CCalculatorDlg::~CCalculatorDlg() = default;

void CCalculatorDlg::CreateControls() {
    const res::DialogTemplate& dialog = res::kCalculatorDialog;
    setWindowTitle(ToQString(dialog.caption));
    // The font comes before the units: dialog units are measured from it, and both the control
    // positions and the window size are converted with them.
    setFont(DialogFont(dialog));
    const CDialogUnits units = CDialogUnits::ForFont(font());
    const auto controls = CreateTemplateControls(dialog, units, AppIcon(), *this);
    m_pDisplay = qobject_cast<CDisplayWidget*>(controls.at(calc::IDC_DISPLAY));
    m_pBusyProgress = new CBusyProgress(m_pDisplay);
    // Not under the display: a screen reader presenting it would read its parents, and the
    // display's whole text with them.
    m_pResultNotice = new CResultNotice(this);
    m_pView = std::make_unique<CQtView>(*this, *m_pDisplay);
    for (const auto& [id, control] : controls) {
        m_pView->AddItem(id, control);
    }
    resize(units.ToPixels(0, 0, dialog.width, dialog.height).size());
    // Both adjustments find their controls through Item, which asks m_pView, so they must follow
    // the AddItem loop. They also come before the layout is registered, which then starts from the
    // adjusted widths.
    FitPrecisionField();
    SetLastOperationValueApart();
}

// Measures the text 2147483647 in the field's font, shrinks the font while that is too wide for
// the room, then widens the field as far as needed. Height and left edge stay as the template gave
// them.
void CCalculatorDlg::FitPrecisionField() {
    // The widest value the field shows (the precision is a signed 32-bit count) whole: the field
    // takes the room up to the keypad, and where that is not enough, a smaller font.
    auto* field = qobject_cast<QLineEdit*>(Item(calc::IDC_PRECISION));
    const QString widest = QString::number(std::numeric_limits<std::int32_t>::max());
    QStyleOptionFrame option;
    option.initFrom(field);
    // initFrom fills in the general state but not the frame's width, which the style needs to add
    // the frame around the text in sizeFromContents.
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    const QMargins margins = field->textMargins() + field->contentsMargins();
    constexpr int kTextMargin = 2;  // the line edit's own, each side of the text
    const auto needed = [&](const QFont& font) {
        const QSize text(QFontMetrics(font).horizontalAdvance(widest) + 2 * kTextMargin +
                             margins.left() + margins.right() + 1,  // the caret
                         field->height());
        return field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, field).width();
    };
    // The room ends one pixel before the 0 key, but is never less than the present width. With the
    // field at x 100, 40 wide, and the key at 160, it is 160 - 100 - 1 = 59; with the key at 130
    // it stays 40.
    const int room = std::max(Item(calc::IDC_DIGIT0)->x() - field->x() - 1, field->width());
    QFont font = field->font();
    constexpr qreal kSmallestPoints = 6;
    // Goes down in half points and stops at 6 even if the text is still too wide: from 9 it tries
    // 8.5, 8 and so on. A font set in pixels reports -1 points, fails the second test and is left
    // as it is.
    while (needed(font) > room && font.pointSizeF() - 0.5 >= kSmallestPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    field->setFont(font);
    // The field may grow but not shrink. std::clamp requires its lower bound not to exceed the
    // upper one, which holds because room was taken as at least the field's width.
    field->resize(std::clamp(needed(font), field->width(), room), field->height());
}

void CCalculatorDlg::SetLastOperationValueApart() {
    // The caption fills its control: the value keeps a space's width from its end.
    auto* caption = qobject_cast<QLabel*>(Item(calc::IDC_LAST_OP_LABEL));
    auto* value = qobject_cast<QLabel*>(Item(calc::IDC_LAST_OP_VALUE));
    const QFontMetrics metrics = caption->fontMetrics();
    const int captionEnd = caption->x() + caption->contentsMargins().left() +
                           metrics.horizontalAdvance(caption->text());
    // How far the caption's text plus one space reaches into the value's control. A caption ending
    // at 90 with a 4 pixel space and a value at x 80 gives a margin of 14; with the value at x 100
    // the result is -6, and the margin stays 0.
    const int gap = captionEnd + metrics.horizontalAdvance(QLatin1Char(' ')) - value->x();
    value->setContentsMargins(std::max(0, gap), 0, 0, 0);
    caption->setBuddy(value);  // screen readers read the value as labelled by the caption
}

void CCalculatorDlg::RegisterLayout() {
    for (const frontend::LayoutRegistration& control : frontend::CALCULATOR_LAYOUT) {
        m_layout.AddControl(control.id, Item(control.id), control.leftMode, control.rightMode,
                            control.topMode, control.bottomMode);
    }
}

void CCalculatorDlg::SetDisplayFont() {
    const QString face = QStringLiteral("Liberation Mono");
    m_fontDisplay = QFont(face);
    m_fontDisplay.setPixelSize(14);
    // QFont accepts any family name and substitutes silently, so QFontInfo is asked which family
    // was really found. The fallback is the system's fixed-width font, which keeps the digits in
    // columns.
    if (QFontInfo(m_fontDisplay).family() != face) {
        m_fontDisplay = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // Set again because the assignment replaced the whole font. The size must be in pixels:
        // Session saves pixelSize(), which is -1 for a font sized in points.
        m_fontDisplay.setPixelSize(14);
    }
    m_pDisplay->SetDisplayFont(m_fontDisplay);
}

void CCalculatorDlg::ConnectControls() {
    for (const res::ControlTemplate& control : res::kCalculatorDialog.controls) {
        const int id = control.id;
        auto* button = qobject_cast<QAbstractButton*>(Item(id));
        // The template also holds controls that are not buttons, such as the labels and the
        // precision field; these have no click to connect.
        if (button == nullptr) {
            continue;
        }
        const std::string_view tip = frontend::TooltipText(id);
        // A screen reader speaks the function named in the tooltip where there is one, and the
        // button's caption otherwise.
        button->setAccessibleName(tip.empty() ? button->text()
                                              : ToQString(frontend::TooltipFunction(tip)));
        if (id == calc::IDC_CLOSE) {
            // Close is handled by the dialog itself and never reaches the controller as a command.
            // It goes through accept to done, without passing reject.
            connect(button, &QAbstractButton::clicked, this, &QDialog::accept);
        } else {
            connect(button, &QAbstractButton::clicked, this,
                    [this, id] { m_pController->OnCommand(id); });
        }
    }
}

// findChildren looks through the whole tree, so inner widgets such as the display's viewport are
// covered, but only those that exist now: a widget added later needs the filter installed on it.
// The controller must exist already, since eventFilter uses it without a check.
void CCalculatorDlg::InstallFilter() {
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

frontend::Target CCalculatorDlg::TargetOf(const QObject* watched) const {
    // The display is a scroll area: mouse events arrive at its viewport and keys at the widget
    // itself, so both count as the display.
    if (watched == m_pDisplay || watched == m_pDisplay->viewport()) {
        return frontend::Target::Display;
    }
    return watched == Item(calc::IDC_PRECISION) ? frontend::Target::Precision
                                                : frontend::Target::Other;
}

// Returning true stops the event, false lets the watched widget handle it. The steps run from the
// most specific: leaving the precision field, repeated arrivals of a key, events with no mapping,
// window shortcuts, and last the keyboard filter.
bool CCalculatorDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == Item(calc::IDC_PRECISION)) {
        // The edited precision is handed over as the focus leaves; the event still goes on,
        // because the line edit has its own work to do on losing the focus.
        m_pController->OnPrecisionEdited();
        return false;
    }
    // A key goes first to the focused control, then up to its parents when ignored there; only
    // its first arrival is decided on.
    QWidget* keyReceiver = focusWidget() != nullptr ? focusWidget() : this;
    if (IsKeyEvent(*event) && watched != keyReceiver) {
        return false;
    }
    const auto message = MapQtEvent(*event, TargetOf(watched), m_pController->IsJobRunning());
    if (!message) {
        return QDialog::eventFilter(watched, event);
    }
    // Window shortcuts are decided before the keyboard filter, so a key that is one of them never
    // reaches the filter's button mapping.
    if (const frontend::WindowShortcut shortcut = frontend::DecideWindowShortcut(*message);
        shortcut != frontend::WindowShortcut::None) {
        frontend::RunWindowShortcut(shortcut, *this);
        return true;
    }
    return CarryOut(frontend::DecideKeyboardFilter(*message), *event);
}

bool CCalculatorDlg::CarryOut(const frontend::FilterDecision& decision, const QEvent& event) {
    switch (decision.action) {
        case frontend::FilterAction::Pass:
            return false;
        case frontend::FilterAction::Press:
            // The key is consumed even when PressButton does nothing because the button is
            // disabled; otherwise the focused widget would act on it.
            PressButton(decision.controlId);
            return true;
        case frontend::FilterAction::Swallow:
        case frontend::FilterAction::Run:
            frontend::RunFilterOperation(decision.operation, *m_pController, *m_pView, *this);
            return true;
        case frontend::FilterAction::Neutralise:
            return true;
        case frontend::FilterAction::Deliver:
            frontend::RunFilterOperation(decision.operation, *m_pController, *m_pView, *this);
            // While busy no key may act, not even on the window's own key handling (Escape
            // would close it); mouse events still scroll the display.
            return IsKeyEvent(event);
    }
    return false;
}

void CCalculatorDlg::OpenContextMenuOverDisplay() {
    OpenContextMenu(m_pDisplay->mapToGlobal(m_pDisplay->rect().center()));
}

frontend::CDisplayModel& CCalculatorDlg::DisplayModel() {
    return m_pDisplay->Model();
}

// Called by the view at both ends of a busy period. Starting shows the readout and sets the timer
// going; ending undoes both, then queues the result notice and the History refresh for the next
// turn of the event loop.
void CCalculatorDlg::BusyChanged(bool busy) {
    if (busy) {
        // Shown once directly, since the timer's first tick comes only after a full interval.
        ShowBusyReadout();
        m_busyTimer.start();
    } else {
        // Stopped before the readouts are cleared, so no later tick puts them back.
        m_busyTimer.stop();
        m_pDisplay->SetBusyReadout(std::nullopt, std::nullopt);
        m_pBusyProgress->SetReadout(std::nullopt, std::nullopt);
        // The result is shown once the busy period has ended.
        QTimer::singleShot(0, m_pResultNotice, [this] {
            m_pResultNotice->Announce(DisplayReading(*m_pDisplay, kResultNoticeChars));
        });
    }
    // A hidden History needs no update here: ShowHistory refreshes it before showing it again.
    if (m_pHistory != nullptr && m_pHistory->isVisible()) {
        if (busy) {
            m_pHistory->UpdateButtons();
        } else {
            // Once the finished job has left its entry and is no longer current.
            QTimer::singleShot(0, m_pHistory.get(), &CHistoryDlg::Refresh);
        }
    }
}

void CCalculatorDlg::ShowBusyReadout() {
    // Read once, so that the display and the progress bar show the same share. It is empty when
    // the controller has none to give, and is passed on as such.
    const std::optional<double> share = m_pController->JobShare();
    const std::string text = calc::BusyReadoutText(m_pController->BusySeconds(), share);
    m_pDisplay->SetBusyReadout(text, share);
    m_pBusyProgress->SetReadout(text, share);
}

void CCalculatorDlg::ShowHistory() {
    if (m_pHistory == nullptr) {
        CHistoryDlg::Actions actions{[this](std::string_view text) {
                                         if (const auto error = ui::CopyToClipboard(text)) {
                                             m_pView->ShowWarning(error->text, error->caption);
                                         }
                                     },
                                     [this](std::string_view text) { m_pController->Paste(text); },
                                     [this] { return CanRunCommand(); },
                                     [this](const calc::CHistoryNumber& result) {
                                         // True only when no job is in the way and the entry's
                                         // number may be the one now on the display.
                                         return CanRunCommand() && result.MayBe(m_pDisplay->Text());
                                     },
                                     [this] { SaveNumberAs(); }};
        m_pHistory =
            std::make_unique<CHistoryDlg>(m_pController->History(), std::move(actions), nullptr);
        m_pHistory->setWindowIcon(windowIcon());
        // Placed only when first made; on later calls the window comes back where the user left
        // it.
        PlaceHistory();
    }
    m_pHistory->Refresh();
    m_pHistory->show();
    m_pHistory->raise();
    m_pHistory->activateWindow();
}

// Works with outer sizes, frame included, and takes the frame off again at the end. If this window
// is 400x300 with a 410x335 frame, the extra is 10x35, and a 500x300 History is placed as 510x335.
void CCalculatorDlg::PlaceHistory() {
    const QRect frame = frameGeometry();
    // Its frame is not known before it is shown: this window's stands in.
    const QSize frameExtra = frame.size() - size();
    const QScreen* screen = this->screen();
    const int narrowest =
        std::max(kHistoryMinimumWidth, m_pHistory->minimumSizeHint().width()) + frameExtra.width();
    const QRect placed =
        PlaceBeside(frame, m_pHistory->size() + frameExtra,
                    screen != nullptr ? screen->availableGeometry() : QRect(), narrowest);
    // resize takes the size without the frame, while move positions the frame's corner, so only
    // the size has the extra subtracted.
    m_pHistory->resize(placed.size() - frameExtra);
    m_pHistory->move(placed.topLeft());
}

void CCalculatorDlg::OpenContextMenu(const QPoint& globalPos) {
    // Some platforms follow the context-menu key with a context-menu event of their own: one
    // menu at a time.
    if (m_bContextMenuOpen) {
        return;
    }
    // Reset on every way out, also when a command throws; a flag left set would keep the menu from
    // opening again.
    const QScopedValueRollback open(m_bContextMenuOpen, true);
    const bool idle = CanRunCommand();
    const bool historyEmpty = m_pController->History().Entries().empty();
    QMenu menu(this);
    std::vector<std::pair<const QAction*, frontend::MenuCommand>> commands;
    for (const frontend::MenuEntry& entry : frontend::CONTEXT_MENU) {
        if (entry.command == frontend::MenuCommand::Separator) {
            menu.addSeparator();
            continue;
        }
        QString text = ToQString(entry.text);
        if (!entry.shortcut.empty()) {
            // Qt shows what follows the tab in the shortcut column. It is text only: the action
            // gets no key of its own, as the keys are handled by eventFilter.
            text += QLatin1Char('\t') + ToQString(entry.shortcut);
        }
        QAction* action = menu.addAction(text);
        action->setEnabled(frontend::IsMenuCommandEnabled(entry.command, idle, historyEmpty));
        if (entry.command == frontend::MenuCommand::AlwaysOnTop ||
            entry.command == frontend::MenuCommand::RememberSession) {
            action->setCheckable(true);
            action->setChecked(entry.command == frontend::MenuCommand::AlwaysOnTop
                                   ? IsAlwaysOnTop()
                                   : IsRememberingSession());
        }
        commands.emplace_back(action, entry.command);
    }
    QWidget* focus = focusWidget();
    const QAction* chosen = menu.exec(globalPos);
    if (focus != nullptr) {
        focus->setFocus(Qt::OtherFocusReason);  // the keys go where they went before
    }
    // A dismissed menu returns a null action, which matches no entry, so nothing runs. The command
    // runs after the focus is back, and file commands check CanRunCommand again, since the busy
    // state may have changed while the menu was open.
    for (const auto& [action, command] : commands) {
        if (action == chosen) {
            frontend::RunMenuCommand(command, *this);
        }
    }
}

void CCalculatorDlg::Quit() {
    // Goes through accept to done, so the session is kept as on any other ending, but past reject
    // and its reset of a running job.
    accept();
}

void CCalculatorDlg::SetRememberSession(bool on) {
    m_session.SetOn(on, Session(), *m_pView);
}

// accept and reject both end here, which makes it the one place to keep the session. It is written
// before QDialog::done hides the window, while the geometry is still that of the visible window.
void CCalculatorDlg::done(int result) {
    if (m_session.IsOn()) {
        m_session.Keep(Session(), *m_pView);
    }
    QDialog::done(result);
}

files::SessionState CCalculatorDlg::Session() const {
    files::SessionState state = frontend::CalculatorSession(*m_pController, *m_pView);
    state.alwaysOnTop = IsAlwaysOnTop();
    state.fontPixels = m_pDisplay->font().pixelSize();
    // The geometry without the frame, matching the setGeometry call in ApplyWindowSession. Mixing
    // it with the frame's position would shift the window at each restart.
    const QRect place = geometry();
    state.hasPlace = true;
    state.x = place.x();
    state.y = place.y();
    state.width = place.width();
    state.height = place.height();
    return state;
}

void CCalculatorDlg::ApplyWindowSession(const files::SessionState& state) {
    if (state.fontPixels > 0) {
        // Zoom takes a difference: a saved 18 over a current 14 is a step of 4. A size of zero or
        // less, such as the -1 of a font without a pixel size, is skipped.
        m_pDisplay->Zoom(state.fontPixels - m_pDisplay->font().pixelSize());
    }
    // Only a place on a screen there is now, and never below the smallest size.
    const QRect place(state.x, state.y, state.width, state.height);
    if (state.hasPlace && QGuiApplication::screenAt(place.center()) != nullptr) {
        // Each dimension is raised on its own: a saved 300x500 with a minimum of 400x250 becomes
        // 400x500.
        setGeometry(QRect(place.topLeft(), place.size().expandedTo(minimumSize())));
    }
    SetAlwaysOnTop(state.alwaysOnTop);
}

bool CCalculatorDlg::CanRunCommand() const {
    return !m_pController->IsBusy() && !m_pController->IsJobRunning();
}

// An empty result stands for a cancelled dialog, and the callers then do nothing. The save dialogs
// ask before an existing file is overwritten; opening ignores the suggested name.
QString CCalculatorDlg::ChooseFile(frontend::FileRequest request, const QString& suggested) {
    if (m_chooseFile) {
        return m_chooseFile(request, suggested);
    }
    const QString filter = tr("Text files (*.txt);;All files (*)");
    switch (request) {
        case frontend::FileRequest::SaveNumber:
            return QFileDialog::getSaveFileName(this, tr("Save Number As"), suggested, filter);
        case frontend::FileRequest::SaveHistory:
            return QFileDialog::getSaveFileName(this, tr("Save History"), suggested, filter);
        case frontend::FileRequest::OpenNumber:
            break;
    }
    return QFileDialog::getOpenFileName(this, tr("Open Number"), QString(), filter);
}

void CCalculatorDlg::SaveNumberAs() {
    if (!CanRunCommand()) {
        return;
    }
    const QString suggested =
        ToQString(frontend::SuggestedNumberFileName(m_pDisplay->Digits().Count()));
    const QString file = ChooseFile(frontend::FileRequest::SaveNumber, suggested);
    if (!file.isEmpty()) {
        frontend::SaveNumber(*m_pController, *m_pView, ToPath(file));
    }
}

void CCalculatorDlg::OpenNumber() {
    if (!CanRunCommand()) {
        return;
    }
    const QString file = ChooseFile(frontend::FileRequest::OpenNumber, QString());
    if (!file.isEmpty()) {
        frontend::OpenNumber(*m_pController, *m_pView, ToPath(file));
    }
}

void CCalculatorDlg::SaveHistoryAs() {
    if (!CanRunCommand()) {
        return;
    }
    const QString file = ChooseFile(frontend::FileRequest::SaveHistory,
                                    ToQString(frontend::SUGGESTED_HISTORY_FILE_NAME));
    if (!file.isEmpty()) {
        frontend::SaveHistory(*m_pController, *m_pView, ToPath(file));
    }
}

void CCalculatorDlg::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    // URLs take precedence over text, because a dragged file often carries its name as text too.
    // Two files or a web link are therefore refused rather than pasted as text.
    const bool one = data->hasUrls()
                         ? data->urls().size() == 1 && data->urls().front().isLocalFile()
                         : data->hasText();
    if (one && CanRunCommand()) {
        event->acceptProposedAction();
    }
}

void CCalculatorDlg::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    // Checked again, since a job may have started between the drag's entry and the drop.
    if (!CanRunCommand()) {
        return;
    }
    if (data->hasUrls()) {
        if (data->urls().size() == 1 && data->urls().front().isLocalFile()) {
            event->acceptProposedAction();
            frontend::OpenNumber(*m_pController, *m_pView,
                                 ToPath(data->urls().front().toLocalFile()));
        }
        return;
    }
    if (data->hasText()) {
        event->acceptProposedAction();
        m_pController->Paste(data->text().toStdString());
    }
}

void CCalculatorDlg::SetAlwaysOnTop(bool onTop) {
    if (onTop == IsAlwaysOnTop()) {
        return;
    }
    // setWindowFlags would re-create the native window, hiding the dialog first, which ended
    // its loop and the whole session. The native window takes the flag in place.
    const Qt::WindowFlags flags = windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    // Records the flags in the widget alone, which is what IsAlwaysOnTop reads. Before the native
    // window exists windowHandle is null, and the recorded flags are used when it is created.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle()) {
        window->setFlags(flags);
    }
}

bool CCalculatorDlg::IsAlwaysOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void CCalculatorDlg::PressButton(int id) {
    auto* button = qobject_cast<QAbstractButton*>(Item(id));
    if (button == nullptr || !button->isEnabled()) {
        return;
    }
    // The focus moves first, so that a field being left (the precision) is read before the
    // click acts.
    button->setFocus(Qt::OtherFocusReason);
    button->click();
    // click has already run the command by now and lifted the button again, so this press is only
    // for show; setDown emits no clicked signal. The timer is bound to the button and lapses with
    // it.
    button->setDown(true);
    QTimer::singleShot(kPressShownMs, button, [button] { button->setDown(false); });
}

void CCalculatorDlg::CopyToClipboard() {
    // The ui:: is needed: inside the class the plain name finds this member function, which takes
    // no text.
    if (const auto error = ui::CopyToClipboard(m_pController->CopyText())) {
        m_pView->ShowWarning(error->text, error->caption);
    }
}

void CCalculatorDlg::PasteFromClipboard() {
    const ClipboardText clipboard = ReadClipboard();
    if (clipboard.error) {
        m_pView->ShowWarning(clipboard.error->text, clipboard.error->caption);
        return;
    }
    m_pController->Paste(clipboard.Text());
}

void CCalculatorDlg::ShowAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CCalculatorDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Without a window manager nothing keeps the window from being made smaller than its
    // minimum: the controls are laid out for the minimum, and the window grows back to it.
    const QSize laidOut = size().expandedTo(minimumSize());
    // With a minimum of 400x300, a window forced to 380x320 is laid out as 400x320, so controls
    // are cut off at the edge rather than squeezed together.
    m_layout.Resize(laidOut.width(), laidOut.height());
    if (laidOut != size()) {
        // Deferred so that the window is not resized from inside its own resize event. The size is
        // computed anew then, as it may have changed in the meantime.
        QTimer::singleShot(0, this, [this] { resize(size().expandedTo(minimumSize())); });
    }
}

void CCalculatorDlg::contextMenuEvent(QContextMenuEvent* event) {
    OpenContextMenu(event->globalPos());
}

// The window's close button arrives here through QDialog's closeEvent, which ignores the close if
// the dialog is still visible afterwards. So a first attempt during a job resets it, and another
// one after the job has ended closes the window.
void CCalculatorDlg::reject() {
    if (m_pController->IsJobRunning()) {
        m_pController->OnReset();
        return;
    }
    QDialog::reject();
}

}  // namespace ui
