#pragma once
// A fixture that shows the real main window and drives it as a user would: keys go to the
// focused control, clicks are mouse presses on the control. Warning boxes and beeps are
// recorded instead of shown; a box that a test did not take is a failure, not a hang.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "calc/control_ids.h"
#include "ui/calculator_dlg.h"
#include "ui/display_widget.h"

namespace ui {

struct Warning {
    std::string text;
    std::string caption;
    bool operator==(const Warning&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Warning& warning) {
    return out << warning.caption << ": " << warning.text;
}

class CalculatorWindowTest : public testing::Test {
protected:
    void SetUp() override {
        dialog.View().SetWarningHook([this](std::string_view text, std::string_view caption) {
            warnings.push_back({std::string(text), std::string(caption)});
        });
        dialog.View().SetBeepHook([this] { ++beeps; });
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    void TearDown() override {
        EXPECT_TRUE(warnings.empty()) << "unexpected box " << warnings.front();
        // A job still running would finish into a window that is going.
        dialog.Controller().OnReset();
    }

    // The warnings since the last call.
    std::vector<Warning> TakeWarnings() { return std::exchange(warnings, {}); }
    int TakeBeeps() { return std::exchange(beeps, 0); }

    QWidget* Focused() {
        QWidget* focus = dialog.focusWidget();
        return focus != nullptr ? focus : &dialog;
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, modifiers);
    }

    // Types text on a US layout: digits, ".", "=", "+", "-", "*", "/" and letters.
    void Type(std::string_view text) {
        for (const char ch : text) {
            const bool shifted = ch == '*' || ch == '+' || ch == '!' || ch == '%' || ch == '^';
            const Qt::KeyboardModifiers modifiers = shifted ? Qt::ShiftModifier : Qt::NoModifier;
            QTest::keyClick(Focused(), ch, modifiers);
        }
    }

    void Click(int id) { QTest::mouseClick(dialog.Item(id), Qt::LeftButton); }

    std::string Display() const { return dialog.Display().Text(); }

    std::string Text(int id) const { return dialog.View().ItemText(id); }

    bool Enabled(int id) const { return dialog.Item(id)->isEnabled(); }

    // Runs the event loop until the running job has finished and its result is shown.
    bool WaitForJob(int timeoutMs = 60000) {
        return QTest::qWaitFor([this] { return !dialog.Controller().IsJobRunning(); }, timeoutMs);
    }

    CCalculatorDlg dialog;
    std::vector<Warning> warnings;
    int beeps = 0;
};

}  // namespace ui
