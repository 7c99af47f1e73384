/*
 * Lists a history in a four-column tree and runs the caller's actions on the selected row. Rows
 * match entries by position: row i stands for entry i of the history, which Refresh restores by
 * removing dropped entries at the top and appending new ones at the bottom. Selected relies on
 * this to turn a row back into an entry, so Refresh has to follow changes of the history. The
 * buttons reflect the state at their last update, and the actions therefore check their own
 * conditions again.
 */
#include "ui/history_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/qt_string.h"

namespace ui {
namespace {

QString Shown(const calc::CHistoryNumber& number) {
    return ToQString(number.Preview());
}

}  // namespace

// The history is kept by reference and must outlive the dialog. The functions in actions are
// called without a test for empty ones, so all of them must be set.
CHistoryDlg::CHistoryDlg(const calc::CHistory& history, Actions actions, QWidget* parent)
    : QDialog(parent, Qt::Window), m_history(history), m_actions(std::move(actions)) {
    // A plain window: X11 keeps a dialog without a parent above its whole application.
    setWindowTitle(tr("History"));
    // The widgets belong to the dialog through Qt's parent links and are deleted with it; the
    // member pointers own nothing.
    m_pDropped = new QLabel(this);
    m_pDropped->setWordWrap(true);
    m_pList = new QTreeWidget(this);
    m_pList->setColumnCount(4);
    m_pList->setHeaderLabels(
        {tr("Left operand"), tr("Operator"), tr("Right operand"), tr("Result")});
    m_pList->setRootIsDecorated(false);
    // Lets the tree take one row's height for all instead of measuring each, which matters for a
    // long history.
    m_pList->setUniformRowHeights(true);
    m_pList->setAccessibleName(tr("History"));
    // Every column as wide as its widest cell, the digit counts included, and scrolled to
    // when the window is narrower.
    m_pList->header()->setStretchLastSection(false);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* buttons = new QDialogButtonBox(this);
    m_pCopyResult = buttons->addButton(tr("Copy &Result"), QDialogButtonBox::ActionRole);
    m_pCopyEntry = buttons->addButton(tr("Copy &Entry"), QDialogButtonBox::ActionRole);
    m_pPutBack = buttons->addButton(tr("&Put Back"), QDialogButtonBox::ActionRole);
    m_pSave = buttons->addButton(tr("&Save Result As..."), QDialogButtonBox::ActionRole);
    m_pPreview = new QLabel(this);
    m_pPreview->setWordWrap(true);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pDropped);
    layout->addWidget(m_pList);
    layout->addWidget(m_pPreview);
    layout->addWidget(buttons);
    resize(640, 320);

    connect(m_pCopyResult, &QPushButton::clicked, this, &CHistoryDlg::CopyResult);
    connect(m_pCopyEntry, &QPushButton::clicked, this, &CHistoryDlg::CopyEntry);
    connect(m_pPutBack, &QPushButton::clicked, this, &CHistoryDlg::PutBack);
    connect(m_pSave, &QPushButton::clicked, this, &CHistoryDlg::SaveResult);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, &CHistoryDlg::UpdateButtons);
    // The signal's item and column are dropped; PutBack works from the selection.
    connect(m_pList, &QTreeWidget::itemActivated, this, &CHistoryDlg::PutBack);
    auto* copy = new QShortcut(QKeySequence::Copy, m_pList);
    connect(copy, &QShortcut::activated, this, &CHistoryDlg::CopyResult);
}

void CHistoryDlg::Refresh() {
    const std::string dropped = m_history.DroppedLine();
    m_pDropped->setText(ToQString(dropped));
    m_pDropped->setVisible(!dropped.empty());
    // Only the changes: entries dropped since the last refresh leave the top of the list, new
    // ones join at the bottom, so that a long history costs nothing per evaluation.
    const std::size_t gone = m_history.DroppedCount() - m_nFirstShown;
    // With 100 rows, 20 entries dropped at the last refresh and 23 now, three rows go. When at
    // least as many entries were dropped as there are rows, none of the rows is still valid and
    // the list starts afresh.
    if (gone >= static_cast<std::size_t>(m_pList->topLevelItemCount())) {
        m_pList->clear();
    } else {
        for (std::size_t i = 0; i < gone; ++i) {
            // Taking an item hands over its ownership, so it must be deleted here. The index stays
            // 0 because the remaining rows move up.
            delete m_pList->takeTopLevelItem(0);
        }
    }
    // Updated only after the difference has been taken from the old value.
    m_nFirstShown = m_history.DroppedCount();
    const auto& entries = m_history.Entries();
    QList<QTreeWidgetItem*> items;
    // The rows left stand for the first entries, so the new ones start at the row count: 97 rows
    // and 99 entries add entries 97 and 98.
    for (auto i = static_cast<std::size_t>(m_pList->topLevelItemCount()); i < entries.size(); ++i) {
        const calc::HistoryEntry& entry = entries[i];
        items.push_back(new QTreeWidgetItem({Shown(entry.left), ToQString(entry.operatorText),
                                             Shown(entry.right), Shown(entry.result)}));
    }
    m_pList->addTopLevelItems(items);
    for (int column = 0; column < m_pList->columnCount(); ++column) {
        m_pList->resizeColumnToContents(column);
    }
    // Without a new entry the user's selection is not moved to the end.
    if (!items.empty()) {
        m_pList->setCurrentItem(items.back());
        m_pList->scrollToItem(items.back());
    }
    // Called even if the selection did not change, since the answers of canPutBack and canSave may
    // have.
    UpdateButtons();
}

// An item can be current without being selected, and that counts as no selection. The pointer
// leads into the history's own entries, so use it at once and do not keep it across a change of
// the history.
const calc::HistoryEntry* CHistoryDlg::Selected() const {
    const QTreeWidgetItem* item = m_pList->currentItem();
    if (item == nullptr || !item->isSelected()) {
        return nullptr;
    }
    const int row = m_pList->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    const auto& entries = m_history.Entries();
    return row >= 0 && static_cast<std::size_t>(row) < entries.size() ? &entries[row] : nullptr;
}

// Without a selection the copy and put back buttons are disabled, and the preview line and save
// button hidden. The job's state is read only at the time of the call, so this must run again when
// a job starts or ends.
void CHistoryDlg::UpdateButtons() {
    const calc::HistoryEntry* entry = Selected();
    const bool whole = entry != nullptr && entry->result.IsWhole();
    m_pCopyResult->setEnabled(whole);
    m_pCopyEntry->setEnabled(entry != nullptr);
    m_pPutBack->setEnabled(whole && m_actions.canPutBack());
    const std::string reason = entry != nullptr ? entry->result.PreviewReason() : std::string();
    m_pPreview->setText(reason.empty() ? QString()
                                       : tr("Result kept as a preview only: ") + ToQString(reason));
    m_pPreview->setVisible(!reason.empty());
    m_pSave->setVisible(!reason.empty());
    m_pSave->setEnabled(!reason.empty() && m_actions.canSave(entry->result));
}

void CHistoryDlg::SaveResult() {
    const calc::HistoryEntry* entry = Selected();
    // The save action takes no number and saves what the display shows. canSave is therefore asked
    // again, or a different number could be saved after the display has changed.
    if (entry != nullptr && !entry->result.IsWhole() && m_actions.canSave(entry->result)) {
        m_actions.save();
    }
}

void CHistoryDlg::CopyResult() {
    // The copy shortcut comes here without passing through the button, so a result kept as a
    // preview has to be refused here too.
    if (const calc::HistoryEntry* entry = Selected(); entry != nullptr && entry->result.IsWhole()) {
        m_actions.copy(entry->result.Text());
    }
}

void CHistoryDlg::CopyEntry() {
    // Needs no whole result, unlike CopyResult: any selected entry has a line.
    if (const calc::HistoryEntry* entry = Selected()) {
        m_actions.copy(entry->Line());
    }
}

void CHistoryDlg::PutBack() {
    const calc::HistoryEntry* entry = Selected();
    // Activating a row leads here whatever the button's state, so both conditions are tested
    // again; for a preview, or when canPutBack refuses, nothing happens.
    if (entry != nullptr && entry->result.IsWhole() && m_actions.canPutBack()) {
        m_actions.putBack(entry->result.Text());
    }
}

}  // namespace ui
