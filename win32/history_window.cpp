/*
 * Shows the calculation history in a modeless dialog whose list stores no text: it asks for each
 * cell by row and column, and CellText answers from the history's entries. Refresh gives the list
 * the number of entries and selects the newest, so it has to run after the history changes; Show
 * does so itself. The buttons, Ctrl+C and activating a row act on the selected entry through the
 * callbacks in m_actions. Closing only hides the window, and the destructor destroys it. The
 * message loop has to offer messages to PreTranslateMessage for the keyboard to work as in a
 * dialog.
 */
#include "win32/history_window.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

#include "res/dialog_template.h"
#include "win32/dialog_template_builder.h"
#include "win32/wide_string.h"

namespace winui {

namespace {

// The window's size as created, and its controls' measures, in dialog units.
constexpr int kWidth = 460;
constexpr int kHeight = 160;
constexpr int kMargin = 7;
constexpr int kGap = 4;
constexpr int kLabelHeight = 8;
constexpr int kButtonWidth = 56;
constexpr int kButtonHeight = 14;
// The columns' widths before their content is known; each grows to its widest text, and the
// result's takes at least the rest of the width.
constexpr std::array kColumnWidths = {80, 40, 80, 100};
// Room beside a cell's text, in pixels (the list's own margins).
constexpr int kCellPadding = 16;

// The number of titles is the number of columns everywhere below, so a new column also needs a
// width in kColumnWidths and a case in CellText.
constexpr std::array<const wchar_t*, 4> kColumnTitles = {L"Left operand", L"Operator",
                                                         L"Right operand", L"Result"};

struct ButtonSpec {
    int id;
    const wchar_t* caption;
    DWORD style;
};
// The order here is both the order from left to right in Layout and the tab order, which follows
// creation.
constexpr std::array kButtons = {
    ButtonSpec{CHistoryWindow::IDC_COPY_RESULT, L"Copy &Result", BS_PUSHBUTTON},
    ButtonSpec{CHistoryWindow::IDC_COPY_ENTRY, L"Copy &Entry", BS_PUSHBUTTON},
    ButtonSpec{CHistoryWindow::IDC_PUT_BACK, L"&Put Back", BS_DEFPUSHBUTTON},
    ButtonSpec{CHistoryWindow::IDC_CLOSE, L"Close", BS_PUSHBUTTON},
};

constexpr res::DialogTemplate kHistoryDialog = {0, "History", kWidth, kHeight, 8, {}};

}  // namespace

CHistoryWindow::CHistoryWindow(const calc::CHistory& history, Actions actions)
    : m_history(history), m_actions(std::move(actions)) {}

CHistoryWindow::~CHistoryWindow() {
    // DestroyWindow sends WM_DESTROY back into Handle while the members still exist. If the window
    // has already gone, that message has set the handle to null and nothing is left to do.
    if (m_hWnd != nullptr) {
        DestroyWindow(m_hWnd);
    }
}

bool CHistoryWindow::Create(HINSTANCE instance, HWND beside) {
    m_template = BuildDialogTemplate(kHistoryDialog, DialogFrame::Tool);
    // WM_INITDIALOG arrives inside this call and brings this along in its lParam, so m_hWnd is set
    // and the controls exist before PlaceBeside runs.
    if (CreateDialogIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(m_template.data()),
                                   nullptr, DialogProc,
                                   reinterpret_cast<LPARAM>(this)) == nullptr) {
        return false;
    }
    PlaceBeside(beside);
    return true;
}

void CHistoryWindow::PlaceBeside(HWND other) {
    RECT anchor{};
    RECT own{};
    GetWindowRect(other, &anchor);
    GetWindowRect(m_hWnd, &own);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(other, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int height = own.bottom - own.top;
    // On the side with more room, narrower where the room is short (the list scrolls sideways);
    // over the other window's edge only where not even a third of it fits there.
    const int right = work.right - anchor.right;
    const int left = anchor.left - work.left;
    int width = own.right - own.left;
    int x = 0;
    // On a work area from 0 to 1920, a window from 1000 to 1500 leaves 420 on the right and 1000
    // on the left, so a width of 700 goes to x = 300. A window from 100 to 1500 leaves 420 and
    // 100: the width shrinks to 420 and x is 1500.
    if (std::max(right, left) >= width / 3) {
        width = std::min(width, std::max(right, left));
        x = right >= left ? anchor.right : anchor.left - width;
    } else {
        x = work.right - width;
    }
    // Level with the other window's top, moved up if the bottom would leave the work area. The
    // outer maximum wins where the window is higher than the work area, so the title bar stays
    // within reach.
    const int y = std::max<int>(work.top, std::min<int>(anchor.top, work.bottom - height));
    SetWindowPos(m_hWnd, nullptr, std::max<int>(work.left, x), y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CHistoryWindow::FitColumns() {
    HWND list = Item(IDC_LIST);
    const auto count = static_cast<int>(m_history.Entries().size());
    // The entries already measured stay as wide; a refresh measures only those added since,
    // and all of them again when entries were dropped.
    int first = count > m_nMeasuredRows ? m_nMeasuredRows : 0;
    if (first == 0) {
        for (std::size_t column = 0; column < kColumnTitles.size(); ++column) {
            // The titles set the least widths. Assigning instead of taking the maximum also
            // forgets widths that came from entries since dropped.
            m_columnWidths[column] =
                ListView_GetStringWidth(list, kColumnTitles[column]) + kCellPadding;
        }
    }
    for (int row = first; row < count; ++row) {
        for (std::size_t column = 0; column < kColumnTitles.size(); ++column) {
            const std::wstring text = Widen(CellText(row, static_cast<int>(column)));
            m_columnWidths[column] = std::max<int>(
                m_columnWidths[column], ListView_GetStringWidth(list, text.c_str()) + kCellPadding);
        }
    }
    m_nMeasuredRows = count;
    RECT client{};
    GetClientRect(list, &client);
    // The last column gets what the others leave. In a list 600 wide with columns of 100, 60 and
    // 100 that is 340, unless its widest text needs more; the list then scrolls sideways. A
    // negative rest loses to the measured width in the same way.
    int rest = client.right;
    for (std::size_t column = 0; column + 1 < kColumnTitles.size(); ++column) {
        ListView_SetColumnWidth(list, static_cast<int>(column), m_columnWidths[column]);
        rest -= m_columnWidths[column];
    }
    ListView_SetColumnWidth(list, static_cast<int>(kColumnTitles.size()) - 1,
                            std::max(m_columnWidths.back(), rest));
}

INT_PTR CALLBACK CHistoryWindow::DialogProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        reinterpret_cast<CHistoryWindow*>(lParam)->OnInitDialog(window);
        return TRUE;
    }
    // The dialog already receives messages before WM_INITDIALOG, such as WM_SETFONT. The pointer
    // is still null then, and FALSE leaves them to the default handling.
    auto* history = reinterpret_cast<CHistoryWindow*>(GetWindowLongPtrW(window, DWLP_USER));
    return history == nullptr ? FALSE : history->Handle(message, wParam, lParam);
}

void CHistoryWindow::OnInitDialog(HWND window) {
    m_hWnd = window;
    CreateControls();
    RECT client{};
    GetClientRect(window, &client);
    Layout(client.right, client.bottom);
}

void CHistoryWindow::CreateControls() {
    // The dialog manager gives its font only to controls from the template. These are created by
    // hand and would otherwise show the system font.
    const auto font = static_cast<WPARAM>(SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    // Controls start with no size, and Layout places them. Those made without WS_VISIBLE stay
    // hidden until Refresh or UpdateButtons shows them.
    const auto make = [this, font](DWORD exStyle, const wchar_t* windowClass, const wchar_t* text,
                                   DWORD style, int id) {
        HWND control =
            CreateWindowExW(exStyle, windowClass, text, WS_CHILD | style, 0, 0, 0, 0, m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        SendMessageW(control, WM_SETFONT, font, FALSE);
        return control;
    };
    make(0, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, IDC_DROPPED);
    make(0, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, IDC_PREVIEW);
    make(0, L"BUTTON", L"&Save Result As...", WS_TABSTOP | BS_PUSHBUTTON, IDC_SAVE_RESULT);
    // LVS_OWNERDATA is what makes the list ask for its texts through LVN_GETDISPINFOW.
    // LVS_SHOWSELALWAYS keeps the selected row marked while a button has the focus.
    HWND list = make(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"History",
        WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA,
        IDC_LIST);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    for (std::size_t i = 0; i < kColumnTitles.size(); ++i) {
        RECT width{0, 0, kColumnWidths[i], 0};
        MapDialogRect(m_hWnd, &width);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(kColumnTitles[i]);
        column.cx = width.right;
        ListView_InsertColumn(list, static_cast<int>(i), &column);
    }
    for (const ButtonSpec& button : kButtons) {
        make(0, L"BUTTON", button.caption, WS_VISIBLE | WS_TABSTOP | button.style, button.id);
    }
    SetFocus(list);
}

// Works inward from both ends: the labels and buttons take their fixed heights, and the list gets
// what remains between them.
void CHistoryWindow::Layout(int width, int height) {
    // MapDialogRect scales left and right by the horizontal unit, and top and bottom by the
    // vertical one. Widths therefore travel in the first and third fields and heights in the
    // second and fourth.
    RECT units{kMargin, kGap, kButtonWidth, kButtonHeight};
    MapDialogRect(m_hWnd, &units);
    const int margin = units.left;
    const int gap = units.top;
    const int buttonWidth = units.right;
    const int buttonHeight = units.bottom;
    RECT label{0, 0, 0, kLabelHeight};
    MapDialogRect(m_hWnd, &label);

    int top = margin;
    HWND dropped = Item(IDC_DROPPED);
    if (IsWindowVisible(dropped)) {
        MoveWindow(dropped, margin, top, width - 2 * margin, label.bottom, TRUE);
        top += label.bottom + gap;
    }
    const int buttonTop = height - margin - buttonHeight;
    int listBottom = buttonTop - gap;
    if (HWND preview = Item(IDC_PREVIEW); IsWindowVisible(preview)) {
        listBottom -= label.bottom + gap;
        MoveWindow(preview, margin, listBottom + gap, width - 2 * margin, label.bottom, TRUE);
    }
    HWND list = Item(IDC_LIST);
    MoveWindow(list, margin, top, width - 2 * margin, listBottom - top, TRUE);
    MoveWindow(Item(IDC_SAVE_RESULT), margin, buttonTop, buttonWidth * 3 / 2, buttonHeight, TRUE);
    // Has to follow the list's MoveWindow, because the last column is fitted to the list's new
    // client width.
    FitColumns();
    // Aligns the row of buttons to the right; the final gap takes back the one after the last
    // button. With a width of 700, a margin of 10, buttons of 80 and gaps of 6, left is 700 - 10 -
    // 4 * 86 + 6 = 352, and the last button ends at 690.
    int left = width - margin - static_cast<int>(kButtons.size()) * (buttonWidth + gap) + gap;
    for (const ButtonSpec& button : kButtons) {
        MoveWindow(Item(button.id), left, buttonTop, buttonWidth, buttonHeight, TRUE);
        left += buttonWidth + gap;
    }
}

void CHistoryWindow::Show() {
    Refresh();
    ShowWindow(m_hWnd, SW_SHOW);
    SetForegroundWindow(m_hWnd);
    SetFocus(Item(IDC_LIST));
}

void CHistoryWindow::Refresh() {
    const std::string dropped = m_history.DroppedLine();
    HWND label = Item(IDC_DROPPED);
    SetWindowTextW(label, Widen(dropped).c_str());
    ShowWindow(label, dropped.empty() ? SW_HIDE : SW_SHOW);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    Layout(client.right, client.bottom);

    // The rows are the history's entries by index: the list only needs their number, and all of
    // them are read again, since dropped entries move every row up.
    HWND list = Item(IDC_LIST);
    const auto count = static_cast<int>(m_history.Entries().size());
    ListView_SetItemCountEx(list, count, 0);
    // The new count can bring up the list's vertical scroll bar, which narrows the client area, so
    // the columns are fitted once more.
    FitColumns();
    // Index -1 stands for all rows. An old selection has to go first, since after a drop its row
    // number would name a different entry.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (count > 0) {
        ListView_SetItemState(list, count - 1, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(list, count - 1, FALSE);
    }
    InvalidateRect(list, nullptr, TRUE);
    // Needed for an empty history as well: no row gets selected there, and the buttons must be
    // disabled.
    UpdateButtons();
}

int CHistoryWindow::SelectedRow() const {
    return static_cast<int>(ListView_GetNextItem(Item(IDC_LIST), -1, LVNI_SELECTED));
}

// Null when no row is selected (SelectedRow gives -1) or when the history has shrunk since the
// list last got its count. The pointer leads into the history's entries, so use it at once and do
// not keep it across a change of the history.
const calc::HistoryEntry* CHistoryWindow::Selected() const {
    const int row = SelectedRow();
    const auto& entries = m_history.Entries();
    return row >= 0 && static_cast<std::size_t>(row) < entries.size() ? &entries[row] : nullptr;
}

void CHistoryWindow::UpdateButtons() {
    const calc::HistoryEntry* entry = Selected();
    // Only a whole result can be copied or put back; for the others just a preview was kept, and
    // saving is offered instead. Copying the entry needs no more than a selection.
    const bool whole = entry != nullptr && entry->result.IsWhole();
    EnableWindow(Item(IDC_COPY_RESULT), whole);
    EnableWindow(Item(IDC_COPY_ENTRY), entry != nullptr);
    EnableWindow(Item(IDC_PUT_BACK), whole && m_actions.canPutBack());
    const std::string reason = entry != nullptr ? entry->result.PreviewReason() : std::string();
    HWND preview = Item(IDC_PREVIEW);
    const bool shown = IsWindowVisible(preview) != FALSE;
    SetWindowTextW(preview, Widen("Result kept as a preview only: " + reason).c_str());
    ShowWindow(preview, reason.empty() ? SW_HIDE : SW_SHOW);
    ShowWindow(Item(IDC_SAVE_RESULT), reason.empty() ? SW_HIDE : SW_SHOW);
    // A reason is only ever there when an entry is selected, so the test before && also keeps
    // entry from being used while null.
    EnableWindow(Item(IDC_SAVE_RESULT), !reason.empty() && m_actions.canSave(entry->result));
    if (shown != !reason.empty()) {
        RECT client{};
        GetClientRect(m_hWnd, &client);
        Layout(client.right, client.bottom);
    }
}

void CHistoryWindow::SaveResult() {
    const calc::HistoryEntry* entry = Selected();
    // Asked again here, since the answer may have changed after UpdateButtons last set the button.
    if (entry != nullptr && !entry->result.IsWhole() && m_actions.canSave(entry->result)) {
        m_actions.save();
    }
}

void CHistoryWindow::CopyResult() {
    // Ctrl+C in the list comes here without passing the button, so its disabled state does not
    // keep a preview from being copied; this test does.
    if (const calc::HistoryEntry* entry = Selected(); entry != nullptr && entry->result.IsWhole()) {
        m_actions.copy(entry->result.Text());
    }
}

void CHistoryWindow::CopyEntry() {
    if (const calc::HistoryEntry* entry = Selected()) {
        m_actions.copy(entry->Line());
    }
}

void CHistoryWindow::PutBack() {
    const calc::HistoryEntry* entry = Selected();
    // Activating a row calls this directly, whatever the state of the button, so all the
    // conditions are tested again.
    if (entry != nullptr && entry->result.IsWhole() && m_actions.canPutBack()) {
        m_actions.putBack(entry->result.Text());
    }
}

bool CHistoryWindow::Owns(const MSG& message) const {
    // The null test comes first because messages posted to the thread have no window, and null
    // would equal null once the dialog is gone.
    return m_hWnd != nullptr && (message.hwnd == m_hWnd || IsChild(m_hWnd, message.hwnd));
}

bool CHistoryWindow::PreTranslateMessage(MSG& message) {
    // Must come before IsDialogMessageW, which would dispatch the key itself. GetKeyState sets the
    // high bit while a key is down, which makes the value negative. After true the caller must not
    // dispatch the message again.
    if (message.message == WM_KEYDOWN && message.wParam == 'C' && message.hwnd == Item(IDC_LIST) &&
        GetKeyState(VK_CONTROL) < 0) {
        CopyResult();
        return true;
    }
    return IsDialogMessageW(m_hWnd, &message) != FALSE;
}

// Gives the operands' and the result's previews rather than their full texts, both to the list and
// to FitColumns, so the measured widths match what is shown. A row out of range gives an empty
// text, as the list may still ask by an older count.
std::string CHistoryWindow::CellText(int row, int column) const {
    const auto& entries = m_history.Entries();
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size()) {
        return {};
    }
    const calc::HistoryEntry& entry = entries[row];
    switch (column) {
        case 0:
            return entry.left.Preview();
        case 1:
            return entry.operatorText;
        case 2:
            return entry.right.Preview();
        default:
            return entry.result.Preview();
    }
}

// Reads the cells back through the list control, so each passes through LVN_GETDISPINFOW as on
// screen. A text is cut at 255 characters, since the buffer also holds the zero.
std::vector<std::string> CHistoryWindow::RowTexts(int row) const {
    std::vector<std::string> texts;
    for (int column = 0; column < static_cast<int>(kColumnTitles.size()); ++column) {
        wchar_t text[256] = L"";
        ListView_GetItemText(Item(IDC_LIST), row, column, text, 256);
        texts.push_back(Narrow(text));
    }
    return texts;
}

void CHistoryWindow::OnNotify(const NMHDR& header) {
    if (header.idFrom != IDC_LIST) {
        return;
    }
    switch (header.code) {
        case LVN_GETDISPINFOW: {
            // The answer goes into the structure that came with the notification, hence the cast
            // from const.
            LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item;
            if ((item.mask & LVIF_TEXT) != 0) {
                // The list reads the text after this handler has returned, when a local string
                // would be gone. The member keeps it until the next request overwrites it.
                m_cell = Widen(CellText(item.iItem, item.iSubItem));
                item.pszText = m_cell.data();
            }
            break;
        }
        case LVN_ITEMCHANGED:
            UpdateButtons();
            break;
        case LVN_ITEMACTIVATE:
            PutBack();
            break;
        default:
            break;
    }
}

INT_PTR CHistoryWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_COPY_RESULT:
                    CopyResult();
                    break;
                case IDC_COPY_ENTRY:
                    CopyEntry();
                    break;
                case IDC_PUT_BACK:
                    PutBack();
                    break;
                case IDC_SAVE_RESULT:
                    SaveResult();
                    break;
                case IDC_CLOSE:
                    // The window, its controls and the measured widths are kept, so Show can bring
                    // it back without another Create.
                    ShowWindow(m_hWnd, SW_HIDE);
                    break;
                default:
                    return FALSE;
            }
            return TRUE;
        case WM_CLOSE:
            ShowWindow(m_hWnd, SW_HIDE);
            return TRUE;
        case WM_NOTIFY:
            OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
            return TRUE;
        case WM_SIZE:
            Layout(LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_DESTROY:
            // Keeps the destructor from destroying the window a second time and makes Owns refuse
            // further messages.
            m_hWnd = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace winui
