#include "ui/calculator_app.h"

int main(int argc, char* argv[]) {
    ui::CCalculatorApp app(argc, argv);
    return app.InitInstance();
}
