/*
 * Lets the command line settle the exit status first; without one, the application runs.
 */
#include <optional>

#include "ui/calculator_app.h"
#include "ui/command_line.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = ui::AnswerCommandLine(argc, argv)) {
        return *status;
    }
    ui::CCalculatorApp app(argc, argv);
    return app.InitInstance();
}
