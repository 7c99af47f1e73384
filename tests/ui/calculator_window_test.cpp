// The Qt main window's own: its size and icon, the "Last operation:" line's place, the real
// warning box, how the dialog ends, and the About box.

#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include "tests/ui/calculator_window.h"
#include "ui/about_dlg.h"

namespace ui {
namespace {

using CalculatorWindow = CalculatorWindowTest;

// What the window contract's start-up case does not ask of every window.
TEST_F(CalculatorWindow, StartsUpAtItsMinimumSizeWithAnIconAndADisplayWithoutFocus) {
    // Equal sizes mean the window opens as small as it can be made, so a user can enlarge it but
    // not shrink it.
    EXPECT_EQ(dialog.minimumSize(), dialog.size());
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(dialog.Display().focusPolicy(), Qt::NoFocus);
}

TEST_F(CalculatorWindow, LastOperationValueStandsApartFromItsCaptionAndIsLabelledByIt) {
    // The sum gives the value label something to show. The job has to end first, or the label
    // would be measured before its text is there.
    Type("5+3=");
    ASSERT_TRUE(WaitForJob());
    auto* caption = qobject_cast<QLabel*>(dialog.Item(calc::IDC_LAST_OP_LABEL));
    auto* value = qobject_cast<QLabel*>(dialog.Item(calc::IDC_LAST_OP_VALUE));
    const QFontMetrics metrics = caption->fontMetrics();
    // The caption ends where its text stops, not at the label's right edge, as a label can be
    // wider than its text.
    const int captionEnd = caption->x() + metrics.horizontalAdvance(caption->text());
    const int valueStart = value->x() + value->contentsRect().left();
    EXPECT_GE(valueStart - captionEnd, metrics.horizontalAdvance(' '));
    // The value's text has to end inside its own label, or its last characters would be cut off.
    EXPECT_LE(valueStart + metrics.horizontalAdvance(value->text()), value->geometry().right());
    EXPECT_EQ(Text(calc::IDC_LAST_OP_LABEL), "Last operation:");

    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(value);
    ASSERT_NE(reading, nullptr);
    // The relation is asked of the value: it leads to the widget that labels it, so a screen
    // reader can announce the caption with the number.
    const auto labels = reading->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Last operation:");
}

TEST_F(CalculatorWindow, RealWarningBoxIsOwnedByTheWindow) {
    // An empty hook replaces the fixture's recording one, so that a real message box opens.
    dialog.View().SetWarningHook({});
    QString caption;
    QString text;
    // The box comes when the job that refuses the root has run.
    QTimer poll;
    // The box appears while WaitForJob below runs the event loop, so a timer has to find and close
    // it from inside that loop. A tick that finds no box leaves the timer running for another try.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        poll.stop();
        // The texts are copied out now, as the box is closed before they are compared.
        caption = box->windowTitle();
        text = box->text();
        EXPECT_EQ(box->parentWidget(), &dialog);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->accept();
    });
    poll.start(1);
    // 4 becomes -4 by the sign button, so the root is refused and the display keeps "-4.".
    Type("4");
    Click(calc::IDC_SIGN);
    Click(calc::IDC_SQRT);
    ASSERT_TRUE(WaitForJob());
    EXPECT_EQ(caption, "Square Root of Negative");
    EXPECT_EQ(text, "Imaginary numbers do not exist");
    EXPECT_EQ(Display(), "-4.");
}

// The dialog's result says how it ended: rejected by the close box, accepted by the hidden
// close button.
TEST_F(CalculatorWindow, CloseBoxEndsRejected) {
    dialog.close();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(CalculatorWindow, HiddenCloseButtonEndsAccepted) {
    // Activate calls the button's click() directly, so the button needs no visible place to press.
    Activate(calc::IDC_CLOSE);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(CalculatorWindow, ContextMenuOpensTheAboutBox) {
    QString entry;
    QString version;
    QString built;
    QTimer poll;
    // One handler serves two stages: an early tick finds the popup menu and chooses the entry, a
    // later one finds the About box, reads it and closes it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                if (action->text() == "&About Quillaro...") {
                    entry = action->text();
                    // Return triggers the active entry, so the wanted one is made active before
                    // the key is sent.
                    menu->setActiveAction(action);
                }
            }
            QTest::keyClick(menu, Qt::Key_Return);
        } else if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            version = about->ItemText(1041);
            built = about->ItemText(1040);
            // Both branches close the box, so an unexpected title cannot leave it open and hold up
            // the test.
            about->windowTitle() == "About Quillaro" ? about->accept() : about->reject();
        }
    });
    poll.start(10);
    const QPoint inside(dialog.width() / 2, dialog.height() - 4);
    QContextMenuEvent request(QContextMenuEvent::Mouse, inside, dialog.mapToGlobal(inside));
    // The checks that follow do not wait, so the menu and the box must have come and gone by the
    // time this call returns.
    QApplication::sendEvent(&dialog, &request);
    EXPECT_EQ(entry, "&About Quillaro...");
    EXPECT_EQ(version, "Quillaro v1.04a");
    EXPECT_EQ(built, "Built: Mar 15 2005");
}

TEST(AboutBox, ClosesWithEscapeAndOk) {
    // A key closes the box it is sent to, so the second key needs a new one.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        CAboutDlg about;
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
        // The key goes to the control that has the focus, which is why the box must be active
        // first.
        QTest::keyClick(about.focusWidget(), key);
        EXPECT_FALSE(about.isVisible()) << key;
    }
}

// The notice line names the licence; no label of the fixed-size box may be cut off.
TEST(AboutBox, NamesTheLicenceAndEveryLabelFits) {
    CAboutDlg about;
    about.show();
    bool licenceNamed = false;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        licenceNamed = licenceNamed || label->text().contains("MIT licence");
        // The whole text is measured as a single line, so a label cannot pass by wrapping.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
    }
    EXPECT_TRUE(licenceNamed);
}

}  // namespace
}  // namespace ui
