// The Qt History window's own: long numbers as previews, its place beside the calculator and the
// dropped entries' line. What both windows do is in tests/window_contract/.

#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWindow>

#include "tests/ui/calculator_window.h"
#include "ui/history_dlg.h"

namespace ui {
namespace {

// Reads the list as the user sees it: a row is the left operand, the operator, the right operand
// and the result.
class HistoryWindow : public CalculatorWindowTest {
protected:
    QStringList Row(int row) {
        QStringList cells;
        // topLevelItem returns null for a row that isn't there. The loop then adds nothing, and
        // the comparison fails on an empty list instead of crashing.
        const QTreeWidgetItem* item = dialog.History()->List().topLevelItem(row);
        for (int column = 0; item != nullptr && column < 4; ++column) {
            cells.push_back(item->text(column));
        }
        return cells;
    }
};

TEST_F(HistoryWindow, LongNumbersShowAsPreviews) {
    dialog.Controller().Paste(std::string(30000, '9'));
    Type("+1=");
    ASSERT_TRUE(WaitForJob());
    dialog.ShowHistory();
    EXPECT_EQ(
        Row(0),
        (QStringList{QString::fromUtf8("999999999999\u202699999999999. (30,000 digits)"), "+", "1.",
                     QString::fromUtf8("100000000000\u202600000000000. (30,001 digits)")}));
    // Every cell shows whole, the digit counts too, with a scroll bar to reach them.
    const QTreeWidget& list = dialog.History()->List();
    const QTreeWidgetItem& row = *list.topLevelItem(0);
    for (int column = 0; column < 4; ++column) {
        EXPECT_GE(list.columnWidth(column), list.fontMetrics().horizontalAdvance(row.text(column)))
            << column;
    }
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 0);
}

// A window of its own beside the calculator, which can be brought in front of it.
TEST_F(HistoryWindow, OpensBesideAndNotAboveTheCalculator) {
    dialog.move(0, 0);
    dialog.ShowHistory();
    CHistoryDlg& history = *dialog.History();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&history));
    EXPECT_EQ(history.parentWidget(), nullptr);
    EXPECT_EQ(history.windowHandle()->transientParent(), nullptr);
    EXPECT_EQ(history.windowType(), Qt::Window);  // a dialog would be kept above the others
    EXPECT_GT(history.frameGeometry().left(), dialog.frameGeometry().left());
    EXPECT_TRUE(history.screen()->availableGeometry().contains(history.frameGeometry()));
}

// The list follows a history that drops its oldest entries, with the line saying so.
TEST(HistoryList, FollowsDroppedEntries) {
    const auto entry = [](int n) {
        const std::string text = std::to_string(n) + ".";
        return calc::HistoryEntry{calc::CHistoryNumber(text, true), "+",
                                  calc::CHistoryNumber("0.", true),
                                  calc::CHistoryNumber(text, true)};
    };
    calc::CHistory history(3 * entry(1).HeldBytes());
    CHistoryDlg list(history,
                     {[](std::string_view) {}, [](std::string_view) {}, [] { return true; },
                      [](const calc::CHistoryNumber&) { return false; }, [] {}},
                     nullptr);
    const auto lefts = [&] {
        QStringList texts;
        for (int i = 0; i < list.List().topLevelItemCount(); ++i) {
            texts.push_back(list.List().topLevelItem(i)->text(0));
        }
        return texts;
    };
    history.Add(entry(1));
    history.Add(entry(2));
    list.Refresh();
    EXPECT_EQ(lefts(), (QStringList{"1.", "2."}));
    EXPECT_TRUE(list.DroppedLine().isHidden());
    history.Add(entry(3));
    history.Add(entry(4));
    list.Refresh();
    EXPECT_EQ(lefts(), (QStringList{"2.", "3.", "4."}));
    EXPECT_FALSE(list.DroppedLine().isHidden());
    EXPECT_TRUE(list.DroppedLine().text().startsWith("1 oldest entry was dropped"));
    for (int n = 5; n <= 9; ++n) {
        history.Add(entry(n));
    }
    list.Refresh();
    EXPECT_EQ(lefts(), (QStringList{"7.", "8.", "9."}));
    EXPECT_EQ(list.List().currentItem(), list.List().topLevelItem(2));
}

}  // namespace
}  // namespace ui
