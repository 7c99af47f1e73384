#pragma once
// The application: sets up Qt, runs the main window until it closes, and ends.

#include <QApplication>

namespace ui {

class CCalculatorApp {
public:
    // argc and argv must outlive the application (Qt keeps them). main() has answered and
    // refused every argument before (ui/command_line.h).
    CCalculatorApp(int& argc, char** argv);

    // Runs the main window modally; returns the process exit status.
    int InitInstance();

private:
    QApplication m_app;
};

}  // namespace ui
