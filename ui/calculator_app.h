#pragma once
// The application: sets up Qt, runs the main window until it closes, and ends.

#include <QApplication>

namespace ui {

class CCalculatorApp {
public:
    // argc and argv must outlive the application (Qt keeps them). The program takes no
    // arguments of its own; Qt's options (-platform, -style, ...) work as usual.
    CCalculatorApp(int& argc, char** argv);

    // Runs the main window modally; returns the process exit status.
    int InitInstance();

private:
    QApplication m_app;
};

}  // namespace ui
