#pragma once
// The History window on Windows: the session's finished evaluations, oldest first, one row each
// (left operand, operator, right operand, result) in a list view, long numbers as head…tail
// previews with their digit count, and a line above them when the oldest entries were dropped.
// The selected entry's result, or the whole entry as one line, can be copied; its result can be
// put back into the display as a paste would (the default button, Enter or a double click). A
// number kept only as a preview can be neither: a line under the list says why, and while the
// display still shows that result it can be saved to a file from here. Ctrl+C in the list copies
// the result.
//
// A modeless dialog of its own (not owned by the main window, which can so come in front of it),
// placed beside the main window; closing it hides it. Each column is as wide as its widest text,
// the result's at least as wide as the rest of the list, which scrolls sideways when they are
// wider than it. The list asks for its rows
// as it paints them, so that a long history costs nothing per refresh.

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/history.h"

namespace winui {

class CHistoryWindow {
public:
    // Its controls.
    static constexpr int IDC_LIST = 100;
    static constexpr int IDC_DROPPED = 101;
    static constexpr int IDC_COPY_RESULT = 102;
    static constexpr int IDC_COPY_ENTRY = 103;
    static constexpr int IDC_PREVIEW = 104;
    static constexpr int IDC_SAVE_RESULT = 105;
    static constexpr int IDC_PUT_BACK = IDOK;  // the default button
    static constexpr int IDC_CLOSE = IDCANCEL;

    struct Actions {
        std::function<void(std::string_view)> copy;
        std::function<void(std::string_view)> putBack;  // the result's text, as a paste
        std::function<bool()> canPutBack;               // false while a job runs
        // Whether the display shows result now (and no job runs), and saving the display.
        std::function<bool(const calc::CHistoryNumber& result)> canSave;
        std::function<void()> save;
    };

    CHistoryWindow(const calc::CHistory& history, Actions actions);
    ~CHistoryWindow();
    CHistoryWindow(const CHistoryWindow&) = delete;
    CHistoryWindow& operator=(const CHistoryWindow&) = delete;

    // Creates the window, hidden, beside the window beside (to its right where the screen has
    // room, else to its left); false when it cannot be created.
    bool Create(HINSTANCE instance, HWND beside);
    // Refreshes it, shows it and activates it.
    void Show();
    // Shows the history as it is now and selects the newest entry.
    void Refresh();
    // Enables the buttons for the selected entry and whether a job runs now.
    void UpdateButtons();

    void CopyResult();
    void CopyEntry();
    void PutBack();
    void SaveResult();

    // Whether message is for this window or one of its controls.
    bool Owns(const MSG& message) const;
    // The window's keys (Ctrl+C in the list, then the dialog keys); true when consumed.
    bool PreTranslateMessage(MSG& message);

    HWND Window() const { return m_hWnd; }
    HWND Item(int id) const { return GetDlgItem(m_hWnd, id); }
    bool IsVisible() const { return m_hWnd != nullptr && IsWindowVisible(m_hWnd) != FALSE; }
    // The selected row, or -1.
    int SelectedRow() const;
    // The texts of a row as the list shows them; for tests.
    std::vector<std::string> RowTexts(int row) const;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND window);
    void CreateControls();
    void Layout(int width, int height);
    void PlaceBeside(HWND other);
    // Widens the columns to the texts of the entries not yet measured.
    void FitColumns();
    void OnNotify(const NMHDR& header);
    std::string CellText(int row, int column) const;
    const calc::HistoryEntry* Selected() const;

    const calc::CHistory& m_history;
    Actions m_actions;
    std::vector<WORD> m_template;
    HWND m_hWnd = nullptr;
    std::array<int, 4> m_columnWidths{};
    int m_nMeasuredRows = 0;
    std::wstring m_cell;  // the text last handed to the list, which reads it after the answer
};

}  // namespace winui
