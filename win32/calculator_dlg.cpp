/*
 * Runs the calculator's main window, a modeless dialog built from a template. RunMessageLoop
 * offers each message to PreTranslateMessage, where keys become button presses or operations, and
 * the rest arrives through DialogProc in Handle. Create leads to OnInitDialog, which makes the
 * view and the controller, and OnDestroy releases them; the code between relies on both. Steps
 * that must wait until the system or a job has finished something are posted by the window to
 * itself. File commands start only when CanRunCommand allows it and then go on to shared frontend
 * functions.
 */
#include "win32/calculator_dlg.h"

#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "calc/busy_readout.h"
#include "calc/control_ids.h"
#include "frontend/calculator_layout.h"
#include "res/calculator_dialog_template.h"
#include "res/resource_ids.h"
#include "win32/about_box.h"
#include "win32/dialog_template_builder.h"
#include "win32/display_control.h"
#include "win32/display_font.h"
#include "win32/history_window.h"
#include "win32/message_mapping.h"
#include "win32/precision_field.h"
#include "win32/tooltips_control.h"
#include "win32/wide_string.h"
#include "win32/win32_clipboard.h"

namespace winui {

namespace {

// How long a button pressed from the keyboard shows as pressed; its timer has the button's id.
constexpr UINT kPressShownMs = 100;

// How often the running time is shown again while busy, and its timer (below every control id).
constexpr UINT kBusyReadoutMs = 200;
constexpr UINT_PTR kBusyReadoutTimer = 1;

// Posted to itself after a change of dots per inch, once the system has scaled the dialog.
constexpr UINT RESCALED_MESSAGE = DISPATCH_MESSAGE + 1;
// Posted to itself when a job ends, so that the History shows its entry once it has been added.
constexpr UINT HISTORY_CHANGED_MESSAGE = DISPATCH_MESSAGE + 2;
// Posted to itself when a window manager made it smaller than its minimum.
constexpr UINT REGROW_MESSAGE = DISPATCH_MESSAGE + 3;
// Posted to itself at the start when a session is kept: it is read once the window shows.
constexpr UINT RESTORE_SESSION_MESSAGE = DISPATCH_MESSAGE + 4;

// The room between "Last operation:" and its value, in dialog units.
constexpr int kLastOperationGap = 3;

// The display's font: 14 pixels at 96 dots per inch, scaled to the window's.
constexpr int kDisplayFontPixels = 14;

}  // namespace

CCalculatorDlg::CCalculatorDlg(HINSTANCE instance, std::string sessionPath)
    : m_hInstance(instance), m_session(std::move(sessionPath)) {}

// The History goes first, since it was created with m_hWnd and its actions point to this object.
// DestroyWindow sends WM_DESTROY, so OnDestroy runs within the call; it also clears m_hWnd, so a
// dialog the user has closed is not destroyed twice. The font and the icons are freed last, when
// no window uses them any more.
CCalculatorDlg::~CCalculatorDlg() {
    m_pHistory.reset();
    if (m_hWnd != nullptr) {
        DestroyWindow(m_hWnd);
    }
    if (m_fontDisplay != nullptr) {
        DeleteObject(m_fontDisplay);
    }
    for (HICON icon : {m_hIcon, m_hSmallIcon}) {
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
}

bool CCalculatorDlg::Create() {
    // The display's window class is registered before the dialog, because creating the dialog
    // creates its controls, and it fails when a control's class is unknown.
    if (!CDisplayControl::Register(m_hInstance)) {
        return false;
    }
    m_template = BuildDialogTemplate(res::kCalculatorDialog, DialogFrame::Resizable);
    // this travels as the init parameter to WM_INITDIALOG, which is sent before the call returns,
    // so OnInitDialog has already run when Create reports success.
    return CreateDialogIndirectParamW(m_hInstance,
                                      reinterpret_cast<LPCDLGTEMPLATEW>(m_template.data()), nullptr,
                                      DialogProc, reinterpret_cast<LPARAM>(this)) != nullptr;
}

void CCalculatorDlg::RunMessageLoop() {
    MSG message;
    // OnDestroy posts no WM_QUIT, so the loop relies on IsEnded, tested before GetMessageW can
    // block. The > 0 also ends it on an error, which is -1.
    while (!IsEnded() && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!PreTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

frontend::Target CCalculatorDlg::TargetOf(HWND window) const {
    if (window == m_pDisplay->Window()) {
        return frontend::Target::Display;
    }
    return window == Item(calc::IDC_PRECISION) ? frontend::Target::Precision
                                               : frontend::Target::Other;
}

// Returns true when the message is used up, false when RunMessageLoop should translate and
// dispatch it. Messages for windows other than the History, this dialog and its children pass
// through untouched.
bool CCalculatorDlg::PreTranslateMessage(MSG& message) {
    if (m_pHistory != nullptr && m_pHistory->Owns(message)) {
        return m_pHistory->PreTranslateMessage(message);
    }
    if (m_hWnd == nullptr || (message.hwnd != m_hWnd && !IsChild(m_hWnd, message.hwnd))) {
        return false;
    }
    const frontend::KeyMessage key =
        MapMessage(message, TargetOf(message.hwnd), m_pController->IsJobRunning());
    // Windows closes with Alt+F4; Ctrl+Q stays the sqrt key there.
    if (const frontend::WindowShortcut shortcut = frontend::DecideWindowShortcut(key);
        shortcut != frontend::WindowShortcut::None && shortcut != frontend::WindowShortcut::Quit) {
        frontend::RunWindowShortcut(shortcut, *this);
        return true;
    }
    const frontend::FilterDecision decision = frontend::DecideKeyboardFilter(key);
    switch (decision.action) {
        case frontend::FilterAction::Pass:
            // IsDialogMessageW dispatches the messages it takes, so its answer must be passed on;
            // a false in its place would have them dispatched a second time.
            return IsDialogMessageW(m_hWnd, &message) != FALSE;
        case frontend::FilterAction::Press:
            PressButton(decision.controlId);
            return true;
        case frontend::FilterAction::Swallow:
            // A right click on the display opens the window's menu, which the swallowed release
            // would have asked for.
            if (message.message == WM_RBUTTONUP) {
                // Mouse coordinates are relative to the window clicked, while OnContextMenu
                // expects screen coordinates, as WM_CONTEXTMENU brings them.
                POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
                ClientToScreen(message.hwnd, &at);
                OnContextMenu(MAKELPARAM(at.x, at.y));
            }
            // The operation of a swallowed message still runs, as for Run.
            [[fallthrough]];
        case frontend::FilterAction::Run:
            frontend::RunFilterOperation(decision.operation, *m_pController, *m_pView, *this);
            return true;
        case frontend::FilterAction::Neutralise:
            return true;
        // As Run, but the message goes on to its control afterwards, so the operation has taken
        // effect before the control sees the key.
        case frontend::FilterAction::Deliver:
            frontend::RunFilterOperation(decision.operation, *m_pController, *m_pView, *this);
            return false;
    }
    return false;
}

frontend::CDisplayModel& CCalculatorDlg::DisplayModel() {
    return m_pDisplay->Model();
}

void CCalculatorDlg::BusyChanged(bool busy) {
    if (busy) {
        // Shown at once, because the timer's first tick comes only after 200 ms.
        ShowBusyReadout();
        SetTimer(m_hWnd, kBusyReadoutTimer, kBusyReadoutMs, nullptr);
    } else {
        KillTimer(m_hWnd, kBusyReadoutTimer);
        m_pDisplay->SetBusyReadout(std::nullopt, std::nullopt);
    }
    if (m_pHistory != nullptr && m_pHistory->IsVisible()) {
        if (busy) {
            m_pHistory->UpdateButtons();
        } else {
            PostMessageW(m_hWnd, HISTORY_CHANGED_MESSAGE, 0, 0);
        }
    }
}

void CCalculatorDlg::ShowBusyReadout() {
    const std::optional<double> share = m_pController->JobShare();
    m_pDisplay->SetBusyReadout(calc::BusyReadoutText(m_pController->BusySeconds(), share), share);
}

void CCalculatorDlg::SetAlwaysOnTop(bool onTop) {
    SetWindowPos(m_hWnd, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Read from the window's style and not from a flag of its own, so it stays right whoever changes
// the style.
bool CCalculatorDlg::IsAlwaysOnTop() const {
    return (GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Creates the window on first use and reuses it later. m_pHistory is set only after Create has
// succeeded, so a failed attempt leaves it null and the next call tries again.
void CCalculatorDlg::ShowHistory() {
    if (m_pHistory == nullptr) {
        // The actions capture this and look up the controller and the view when called, so the
        // History must not outlive either; OnDestroy resets it before them.
        CHistoryWindow::Actions actions{
            [this](std::string_view text) {
                if (const auto error = winui::CopyToClipboard(m_hWnd, text)) {
                    m_pView->ShowWarning(error->text, error->caption);
                }
            },
            [this](std::string_view text) { m_pController->Paste(text); },
            [this] { return CanRunCommand(); },
            [this](const calc::CHistoryNumber& result) {
                // CanRunCommand comes first, so the display's text is not fetched while a job
                // runs.
                return CanRunCommand() && result.MayBe(m_pView->ShareDisplayText().text);
            },
            [this] { SaveNumberAs(); }};
        auto history =
            std::make_unique<CHistoryWindow>(m_pController->History(), std::move(actions));
        if (!history->Create(m_hInstance, m_hWnd)) {
            return;
        }
        m_pHistory = std::move(history);
    }
    m_pHistory->Show();
}

void CCalculatorDlg::PressButton(int id) {
    HWND button = Item(id);
    if (button == nullptr || !IsWindowEnabled(button)) {
        return;
    }
    // The focus moves first, so that a field being left (the precision) is read before the
    // click acts.
    SetFocus(button);
    // BM_SETSTATE only draws the button as pressed. The timer carries the button's id, from which
    // WM_TIMER knows which button to release; pressing it again within the 100 ms restarts the
    // same timer and adds no second one.
    SendMessageW(button, BM_SETSTATE, TRUE, 0);
    SetTimer(m_hWnd, static_cast<UINT_PTR>(id), kPressShownMs, nullptr);
    // Sent last, because the command may be Close: the window and m_hWnd are then gone when the
    // call returns.
    SendMessageW(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void CCalculatorDlg::CopyToClipboard() {
    if (const auto error = winui::CopyToClipboard(m_hWnd, m_pController->CopyText())) {
        m_pView->ShowWarning(error->text, error->caption);
    }
}

void CCalculatorDlg::PasteFromClipboard() {
    const ClipboardText clipboard = ReadClipboard(m_hWnd);
    if (clipboard.error) {
        m_pView->ShowWarning(clipboard.error->text, clipboard.error->caption);
        return;
    }
    m_pController->Paste(clipboard.text);
}

void CCalculatorDlg::ShowAbout() {
    ShowAboutBox(m_hInstance, m_hWnd);
}

INT_PTR CALLBACK CCalculatorDlg::DialogProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CCalculatorDlg*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->OnInitDialog(window);
        return FALSE;  // the focus is placed
    }
    // DWLP_USER is empty before WM_INITDIALOG, and m_pController is null until OnInitDialog has
    // made it and again once OnDestroy has released it. Messages in those spans get the default
    // handling, so Handle can use the controller, the view and the display without testing them.
    auto* dialog = reinterpret_cast<CCalculatorDlg*>(GetWindowLongPtrW(window, DWLP_USER));
    return dialog == nullptr || dialog->m_pController == nullptr
               ? FALSE
               : dialog->Handle(message, wParam, lParam);
}

// A dialog procedure's return value only says whether the message was handled; the value for the
// sender has to be stored in DWLP_MSGRESULT.
INT_PTR CCalculatorDlg::Result(LRESULT result) {
    SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

void CCalculatorDlg::OnInitDialog(HWND window) {
    m_hWnd = window;
    m_pDisplay = CDisplayControl::FromWindow(GetDlgItem(window, calc::IDC_DISPLAY));
    // The view needs the display and the controller needs the view, hence this order. The
    // dispatcher's target and the busy hook are set before Initialize, the first call to the
    // controller.
    m_pView = std::make_unique<CWin32View>(window, *m_pDisplay);
    m_pController = std::make_unique<calc::CCalculatorController>(*m_pView, m_dispatcher);
    m_dispatcher.SetTarget(window);
    m_pView->SetBusyHook([this](bool busy) { BusyChanged(busy); });

    SetIcons();
    SpaceLastOperation();
    // After SpaceLastOperation, so that the layout starts from the value's moved position.
    RegisterLayout();
    RECT frame{};
    GetWindowRect(window, &frame);
    // The size the dialog was created with becomes its minimum, in pixels at the current dots per
    // inch.
    m_nMinTrackWidth = frame.right - frame.left;
    m_nMinTrackHeight = frame.bottom - frame.top;
    m_nDpi = GetDpiForWindow(window);
    CreateDisplayFont();
    AcceptDigitPastesOnly(GetDlgItem(window, calc::IDC_PRECISION));
    NameAfterLabel(GetDlgItem(window, calc::IDC_PRECISION),
                   GetDlgItem(window, calc::IDC_PRECISION_LABEL));

    DragAcceptFiles(window, TRUE);
    m_session.Look();
    if (m_session.IsOn()) {
        PostMessageW(window, RESTORE_SESSION_MESSAGE, 0, 0);
    }
    HMENU systemMenu = GetSystemMenu(window, FALSE);
    AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(systemMenu, MF_STRING, IDM_ABOUT, Widen(res::ABOUT_ENTRY_TEXT).c_str());

    m_pController->Initialize();
    // The status line holds the focus, so that keys reach the filter and no control.
    m_pView->FocusItem(calc::IDC_STATUS_LINE);
    m_hTooltips = CreateTooltips(window);
}

void CCalculatorDlg::SetIcons() {
    const auto load = [this](int sizeMetric) {
        const int size = GetSystemMetrics(sizeMetric);
        return static_cast<HICON>(LoadImageW(m_hInstance, MAKEINTRESOURCEW(res::IDI_APP_ICON),
                                             IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    };
    // WM_SETICON does not hand over ownership, so both handles stay in members until the
    // destructor frees them.
    m_hIcon = load(SM_CXICON);
    m_hSmallIcon = load(SM_CXSMICON);
    SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon));
}

void CCalculatorDlg::SpaceLastOperation() {
    HWND caption = GetDlgItem(m_hWnd, calc::IDC_LAST_OP_LABEL);
    HWND value = GetDlgItem(m_hWnd, calc::IDC_LAST_OP_VALUE);
    RECT captionRect{};
    RECT valueRect{};
    GetWindowRect(caption, &captionRect);
    GetWindowRect(value, &valueRect);
    // GetWindowRect gives screen coordinates, while MoveWindow wants the parent's client
    // coordinates. The 2 converts a RECT as its two corner points.
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&captionRect), 2);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&valueRect), 2);
    HDC dc = GetDC(caption);
    // A new device context starts with a default font, so the caption's own is selected, or the
    // measured width would not match what is drawn.
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(caption, WM_GETFONT, 0, 0)));
    const std::wstring text = Widen(WindowText(caption));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, oldFont);
    ReleaseDC(caption, dc);
    // MapDialogRect turns the units into pixels: with a base width of 8, 3 * 8 / 4 = 6. A caption
    // at 10 with a text 80 wide then puts the value at 96, unless it already starts further right.
    RECT gap{0, 0, kLastOperationGap, 0};
    MapDialogRect(m_hWnd, &gap);
    // The value starts a gap after the caption's text, and keeps its right edge.
    const int left = std::max<int>(valueRect.left, captionRect.left + extent.cx + gap.right);
    // Without any width left before the right edge, the value stays where the template put it.
    if (left < valueRect.right) {
        MoveWindow(value, left, valueRect.top, valueRect.right - left,
                   valueRect.bottom - valueRect.top, FALSE);
    }
}

void CCalculatorDlg::RegisterLayout() {
    m_layout.Init(m_hWnd);
    for (const frontend::LayoutRegistration& control : frontend::CALCULATOR_LAYOUT) {
        m_layout.AddControl(control.id, control.leftMode, control.rightMode, control.topMode,
                            control.bottomMode);
    }
}

void CCalculatorDlg::CreateDisplayFont() {
    // At 144 dots per inch this is 14 * 144 / 96 = 21 pixels.
    const int pixels = MulDiv(kDisplayFontPixels, static_cast<int>(m_nDpi), 96);
    HFONT old = m_fontDisplay;
    // The face is looked up once and kept for later changes of scale.
    if (m_displayFace.empty()) {
        m_displayFace = InstalledFixedPitchFace();
    }
    // A fixed pitch, so that the system picks a fixed-width face should there be none named.
    m_fontDisplay = CreateFontW(pixels, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                FIXED_PITCH | FF_MODERN, m_displayFace.c_str());
    SendMessageW(m_pDisplay->Window(), WM_SETFONT, reinterpret_cast<WPARAM>(m_fontDisplay), TRUE);
    // Deleted only after WM_SETFONT, since the control goes on drawing with the old handle until
    // it gets the new one.
    if (old != nullptr) {
        DeleteObject(old);
    }
}

INT_PTR CCalculatorDlg::OnWindowPosChanging(const WINDOWPOS& position) {
    const bool belowMinimum = (position.flags & SWP_NOSIZE) == 0 &&
                              (position.cx < m_nMinTrackWidth || position.cy < m_nMinTrackHeight);
    // A minimised window is below the minimum by nature, and a maximised one takes its size from
    // the screen, so neither is made to grow.
    if (!belowMinimum || IsIconic(m_hWnd) || IsZoomed(m_hWnd)) {
        return FALSE;
    }
    // A window manager resizes the frame itself (Wine advertises no minimum to it): had the
    // system kept the size at the minimum, the frame would stay small around a cut-off dialog,
    // since the system would see no change to hand back. So the small size is taken, and the
    // minimum asked for afterwards, which the frame follows.
    PostMessageW(m_hWnd, REGROW_MESSAGE, 0, 0);
    // TRUE keeps the message from the default procedure, which would raise the size to the minimum
    // at once.
    return TRUE;
}

// Raises only the side that is too short: 300 × 500 with a minimum of 400 × 350 becomes 400 × 500.
// The change passes OnWindowPosChanging again, but is no longer below the minimum there, so it
// posts no further message.
void CCalculatorDlg::Regrow() {
    RECT frame{};
    GetWindowRect(m_hWnd, &frame);
    const int width = std::max<int>(frame.right - frame.left, m_nMinTrackWidth);
    const int height = std::max<int>(frame.bottom - frame.top, m_nMinTrackHeight);
    SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCalculatorDlg::OnDpiChanged(UINT dpi) {
    // Scaled from the previous value of m_nDpi, which may therefore be replaced only afterwards:
    // going from 96 to 144 turns 400 into 600.
    m_nMinTrackWidth = MulDiv(m_nMinTrackWidth, static_cast<int>(dpi), static_cast<int>(m_nDpi));
    m_nMinTrackHeight = MulDiv(m_nMinTrackHeight, static_cast<int>(dpi), static_cast<int>(m_nDpi));
    m_nDpi = dpi;
    // The system scales the dialog and its controls after this message; the display's font and
    // the layout's rectangles follow once it has.
    PostMessageW(m_hWnd, RESCALED_MESSAGE, 0, 0);
}

void CCalculatorDlg::OnRescaled() {
    CreateDisplayFont();
    // The rectangles registered before are in pixels of the old scale, so all controls are
    // registered anew.
    RegisterLayout();
}

// TRUE means handled and FALSE leaves the message to the dialog's default procedure, also after
// work done here, as for WM_SIZE. Where the sender reads a value, Result supplies it.
INT_PTR CCalculatorDlg::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return TRUE;
        case WM_CLOSE:
            OnCancel();
            return TRUE;
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of a system command itself, so they are masked off;
            // an id compared here must have them 0.
            if ((wParam & 0xFFF0) == IDM_ABOUT) {
                ShowAbout();
                return TRUE;
            }
            return FALSE;
        case RESTORE_SESSION_MESSAGE:
            m_session.Restore(*m_pController, *m_pView, [this](const files::SessionState& state) {
                ApplyWindowSession(state);
            });
            return TRUE;
        case WM_DROPFILES:
            OnDropFiles(reinterpret_cast<HDROP>(wParam));
            return Result(0);
        case WM_CONTEXTMENU:
            OnContextMenu(lParam);
            return TRUE;
        case WM_GETMINMAXINFO:
            // Until OnInitDialog has measured the frame both are 0, and the system's own limits
            // stand.
            if (m_nMinTrackWidth != 0 && m_nMinTrackHeight != 0) {
                reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {m_nMinTrackWidth,
                                                                         m_nMinTrackHeight};
                return Result(0);
            }
            return FALSE;
        case WM_WINDOWPOSCHANGING:
            return OnWindowPosChanging(*reinterpret_cast<WINDOWPOS*>(lParam));
        case REGROW_MESSAGE:
            Regrow();
            return TRUE;
        case WM_SIZE:
            m_layout.Resize(LOWORD(lParam), HIWORD(lParam));
            return FALSE;
        case WM_SETCURSOR:
            if (m_pView->IsWaitCursorShown()) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                // A result of TRUE stops the system from putting its own cursor back on the same
                // mouse movement.
                return Result(TRUE);
            }
            return FALSE;
        case WM_MOUSEWHEEL: {
            // The wheel reaches the window with the focus; it scrolls the display under the
            // pointer.
            RECT display{};
            GetWindowRect(m_pDisplay->Window(), &display);
            // The wheel's position is in screen coordinates, as is the rectangle, so nothing needs
            // converting.
            if (PtInRect(&display, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
                SendMessageW(m_pDisplay->Window(), WM_MOUSEWHEEL, wParam, lParam);
                return Result(0);
            }
            return FALSE;
        }
        case WM_NOTIFY:
            return AnswerTooltipRequest(lParam) ? Result(0) : FALSE;
        case WM_TIMER:
            if (wParam == kBusyReadoutTimer) {
                ShowBusyReadout();
            } else {
                // The other timers come from PressButton. Windows repeats a timer until it is
                // killed, and this one is needed once.
                KillTimer(m_hWnd, wParam);
                SendMessageW(Item(static_cast<int>(wParam)), BM_SETSTATE, FALSE, 0);
            }
            return TRUE;
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam));
            return FALSE;
        case RESCALED_MESSAGE:
            OnRescaled();
            return TRUE;
        case HISTORY_CHANGED_MESSAGE:
            if (m_pHistory != nullptr && m_pHistory->IsVisible()) {
                m_pHistory->Refresh();
            }
            return TRUE;
        case DISPATCH_MESSAGE:
            // Runs the tasks given to the dispatcher on the window's own thread.
            m_dispatcher.RunPending();
            return TRUE;
        case WM_QUERYDRAGICON:  // answered directly, not through the message result
            return reinterpret_cast<INT_PTR>(m_hIcon);
        case WM_DESTROY:
            OnDestroy();
            return FALSE;
        default:
            return FALSE;
    }
}

void CCalculatorDlg::OnCommand(int id, int code, HWND control) {
    // For Escape the system sends IDCANCEL with the handle of the button of that id, which is null
    // when the dialog has none.
    if (id == IDCANCEL && control == nullptr) {
        OnCancel();
    } else if (id == calc::IDC_PRECISION && code == EN_KILLFOCUS) {
        m_pController->OnPrecisionEdited();
        // Left, the field shows the precision's leading digits, not the end it was typed to.
        SendMessageW(control, EM_SETSEL, 0, 0);
        SendMessageW(control, EM_SCROLLCARET, 0, 0);
    } else if (control != nullptr && code == BN_CLICKED) {
        if (id == calc::IDC_CLOSE) {
            // Closes even while a job runs, unlike OnCancel. OnDestroy has released the controller
            // by the time this returns, so nothing may follow it.
            DestroyWindow(m_hWnd);
        } else {
            m_pController->OnCommand(id);
        }
    }
}

// WM_CLOSE, IDCANCEL and Quit all come here. While a job runs, the call resets it and leaves the
// window open, so closing takes another call once the job has ended.
void CCalculatorDlg::OnCancel() {
    if (m_pController->IsJobRunning()) {
        m_pController->OnReset();
        return;
    }
    DestroyWindow(m_hWnd);
}

void CCalculatorDlg::OnContextMenu(LPARAM position) {
    POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    // The position is -1 when the menu was asked for from the keyboard; with no pointer to go by,
    // it opens at the centre of the display.
    if (position == -1) {
        RECT display{};
        GetWindowRect(m_pDisplay->Window(), &display);
        at = {(display.left + display.right) / 2, (display.top + display.bottom) / 2};
    }
    const bool idle = CanRunCommand();
    const bool historyEmpty = m_pController->History().Entries().empty();
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < frontend::CONTEXT_MENU.size(); ++i) {
        const frontend::MenuEntry& entry = frontend::CONTEXT_MENU[i];
        if (entry.command == frontend::MenuCommand::Separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        std::wstring text = Widen(entry.text);
        if (!entry.windowsShortcut.empty()) {
            // The tab makes Windows align the shortcuts in a column of their own.
            text += L'\t' + Widen(entry.windowsShortcut);
        }
        UINT flags = MF_STRING;
        flags |= frontend::IsMenuCommandEnabled(entry.command, idle, historyEmpty) ? MF_ENABLED
                                                                                   : MF_GRAYED;
        if ((entry.command == frontend::MenuCommand::AlwaysOnTop && IsAlwaysOnTop()) ||
            (entry.command == frontend::MenuCommand::RememberSession && IsRememberingSession())) {
            flags |= MF_CHECKED;
        }
        // The id is IDM_MENU_FIRST plus the table's index, with separators counted too, so
        // subtracting leads back to the entry: IDM_MENU_FIRST + 3 is CONTEXT_MENU[3].
        AppendMenuW(menu, flags, IDM_MENU_FIRST + i, text.c_str());
    }
    // TPM_RETURNCMD returns the chosen id instead of sending WM_COMMAND, so it never reaches
    // OnCommand. A dismissed menu returns 0, hence the range test below.
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, m_hWnd, nullptr));
    DestroyMenu(menu);
    if (chosen >= IDM_MENU_FIRST && chosen < IDM_MENU_FIRST + frontend::CONTEXT_MENU.size()) {
        frontend::RunMenuCommand(frontend::CONTEXT_MENU[chosen - IDM_MENU_FIRST].command, *this);
    }
}

void CCalculatorDlg::Quit() {
    OnCancel();
}

void CCalculatorDlg::SetRememberSession(bool on) {
    m_session.SetOn(on, Session(), *m_pView);
}

files::SessionState CCalculatorDlg::Session() const {
    files::SessionState state = frontend::CalculatorSession(*m_pController, *m_pView);
    state.alwaysOnTop = IsAlwaysOnTop();
    state.fontPixels = m_pDisplay->FontPixels();
    WINDOWPLACEMENT place{};
    place.length = sizeof(place);
    if (GetWindowPlacement(m_hWnd, &place)) {
        // The normal position is the one a minimised or maximised window returns to, so the size
        // kept is the restored one. GetWindowPlacement needs length set beforehand.
        const RECT& normal = place.rcNormalPosition;
        state.hasPlace = true;
        state.x = normal.left;
        state.y = normal.top;
        state.width = normal.right - normal.left;
        state.height = normal.bottom - normal.top;
    }
    return state;
}

void CCalculatorDlg::ApplyWindowSession(const files::SessionState& state) {
    if (state.fontPixels > 0) {
        // Zoom takes a difference: a kept size of 20 with 14 shown now gives 6. A size of 0 or
        // less leaves the font alone.
        m_pDisplay->Zoom(state.fontPixels - m_pDisplay->FontPixels());
    }
    // Only a place on a screen there is now, and never below the smallest size.
    const RECT place{state.x, state.y, state.x + std::max(state.width, m_nMinTrackWidth),
                     state.y + std::max(state.height, m_nMinTrackHeight)};
    // MONITOR_DEFAULTTONULL gives null when the rectangle touches no screen, for instance after
    // one was unplugged; the window then stays where it is.
    if (state.hasPlace && MonitorFromRect(&place, MONITOR_DEFAULTTONULL) != nullptr) {
        SetWindowPos(m_hWnd, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetAlwaysOnTop(state.alwaysOnTop);
}

bool CCalculatorDlg::CanRunCommand() const {
    return !m_pController->IsBusy() && !m_pController->IsJobRunning();
}

// An empty result means that no file was chosen, and the callers then do nothing. A set
// m_chooseFile answers in place of the system's dialog.
std::wstring CCalculatorDlg::ChooseFile(frontend::FileRequest request,
                                        const std::wstring& suggested) {
    if (m_chooseFile) {
        return m_chooseFile(request, suggested);
    }
    std::wstring file = suggested;
    // The dialog writes the chosen path into this buffer, so it is made large beforehand. The
    // suggestion at its start is the name offered first, and the zeros after it end that name.
    file.resize(std::max<std::size_t>(file.size() + 1, 32768), L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = m_hWnd;
    // Pairs of a label and a pattern, each closed by a zero. The list ends with a second zero,
    // here the literal's own terminator.
    dialog.lpstrFilter = L"Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrDefExt = L"txt";
    bool chosen = false;
    if (request == frontend::FileRequest::OpenNumber) {
        dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        chosen = GetOpenFileNameW(&dialog) != FALSE;
    } else {
        dialog.lpstrTitle =
            request == frontend::FileRequest::SaveNumber ? L"Save Number As" : L"Save History";
        dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        chosen = GetSaveFileNameW(&dialog) != FALSE;
    }
    if (!chosen) {
        return {};
    }
    // Cuts off the rest of the buffer, which would otherwise count as part of the path.
    file.resize(wcslen(file.c_str()));
    return file;
}

void CCalculatorDlg::SaveNumberAs() {
    // Tested here as well because the History's action calls this directly, past the menu and its
    // greyed entries.
    if (!CanRunCommand()) {
        return;
    }
    const std::wstring file = ChooseFile(frontend::FileRequest::SaveNumber,
                                         Widen(frontend::SuggestedNumberFileName(
                                             calc::CountDigits(m_pView->ShareDisplayText().text))));
    if (!file.empty()) {
        frontend::SaveNumber(*m_pController, *m_pView, Narrow(file));
    }
}

void CCalculatorDlg::OpenNumber() {
    if (!CanRunCommand()) {
        return;
    }
    const std::wstring file = ChooseFile(frontend::FileRequest::OpenNumber, {});
    if (!file.empty()) {
        frontend::OpenNumber(*m_pController, *m_pView, Narrow(file));
    }
}

void CCalculatorDlg::SaveHistoryAs() {
    if (!CanRunCommand()) {
        return;
    }
    const std::wstring file = ChooseFile(frontend::FileRequest::SaveHistory,
                                         Widen(frontend::SUGGESTED_HISTORY_FILE_NAME));
    if (!file.empty()) {
        frontend::SaveHistory(*m_pController, *m_pView, Narrow(file));
    }
}

void CCalculatorDlg::OnDropFiles(HDROP drop) {
    std::wstring file;
    // The index 0xFFFFFFFF asks for the number of files. With several, file stays empty and the
    // drop is ignored.
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
        // The length excludes the terminating zero, so a path of 12 characters gets a buffer of
        // 13, and the second call's result trims it to 12.
        file.resize(DragQueryFileW(drop, 0, nullptr, 0) + 1);
        file.resize(DragQueryFileW(drop, 0, file.data(), static_cast<UINT>(file.size())));
    }
    // Frees the drop's memory whether or not the file gets opened, so it comes after the name has
    // been copied and before the test.
    DragFinish(drop);
    if (!file.empty() && CanRunCommand()) {
        frontend::OpenNumber(*m_pController, *m_pView, Narrow(file));
    }
}

void CCalculatorDlg::OnDestroy() {
    if (m_session.IsOn()) {
        // First of all, because Session reads the controller, the view, the display and the
        // window, which are released or cleared below.
        m_session.Keep(Session(), *m_pView);
    }
    // The controller and the view go while the controls still exist: the job runner stops the
    // worker, and nothing touches the display after its window has gone.
    m_pHistory.reset();
    // From here on DialogProc finds no controller and leaves the remaining messages to the system.
    m_pController.reset();
    m_pView.reset();
    m_pDisplay = nullptr;
    if (m_hTooltips != nullptr) {
        DestroyWindow(std::exchange(m_hTooltips, nullptr));
    }
    m_hWnd = nullptr;
}

}  // namespace winui
