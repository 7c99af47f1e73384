#pragma once
// The application: sets up Qt, runs the main window until it closes, and ends.

#include <QApplication>

namespace ui {

class CCalculatorDlg;

// Shows the window and runs events until it is closed (accepted or rejected). The window is not
// modal, so that the windows it opens beside it (the History) take input too.
void RunCalculator(CCalculatorDlg& dialog);

class CCalculatorApp {
public:
    // argc and argv must outlive the application (Qt keeps them). main() has answered and
    // refused every argument before (ui/command_line.h).
    CCalculatorApp(int& argc, char** argv);

    // Runs the main window; returns the process exit status.
    int InitInstance();

private:
    QApplication m_app;
};

}  // namespace ui
