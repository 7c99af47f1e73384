#pragma once
// The History window: the session's finished evaluations, oldest first, one row each (left
// operand, operator, right operand, result), long numbers as head…tail previews with their
// digit count, and a line above them when the oldest entries were dropped. The selected entry's
// result, or the whole entry as one line, can be copied; its result can be put back into the
// display as a paste would. A number kept only as a preview can be neither: a line under the list
// says why, and while the display still shows that result it can be saved to a file from here.
//
// Not modal; it shows what the history holds when refreshed. Its columns are as wide as their
// contents, with a horizontal scroll bar when the window is narrower.

#include <QDialog>
#include <functional>
#include <string>
#include <string_view>

#include "calc/history.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace ui {

class CHistoryDlg : public QDialog {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(std::string_view)> copy;
        std::function<void(std::string_view)> putBack;  // the result's text, as a paste
        std::function<bool()> canPutBack;               // false while a job runs
        // Whether the display shows result now (and no job runs), and saving the display.
        std::function<bool(const calc::CHistoryNumber& result)> canSave;
        std::function<void()> save;
    };

    CHistoryDlg(const calc::CHistory& history, Actions actions, QWidget* parent);

    // Shows the history as it is now and selects the newest entry.
    void Refresh();

    // Enables the buttons for the selected entry and whether a job runs now.
    void UpdateButtons();

    void CopyResult();
    void CopyEntry();
    void PutBack();
    void SaveResult();

    // For tests.
    QTreeWidget& List() const { return *m_pList; }
    QLabel& DroppedLine() const { return *m_pDropped; }
    QPushButton& PutBackButton() const { return *m_pPutBack; }
    QLabel& PreviewLine() const { return *m_pPreview; }
    QPushButton& SaveButton() const { return *m_pSave; }

private:
    const calc::HistoryEntry* Selected() const;

    const calc::CHistory& m_history;
    Actions m_actions;
    QLabel* m_pDropped;
    QTreeWidget* m_pList;
    QPushButton* m_pCopyResult;
    QPushButton* m_pCopyEntry;
    QPushButton* m_pPutBack;
    QLabel* m_pPreview;
    QPushButton* m_pSave;
    std::size_t m_nFirstShown = 0;  // the first listed entry, counted over the session
};

}  // namespace ui
