#include "ui/calculator_app.h"

#include <QEventLoop>
#include <QStyleFactory>

#include "ui/app_identity.h"
#include "ui/calculator_dlg.h"

namespace ui {

void RunCalculator(CCalculatorDlg& dialog) {
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    loop.exec();
}

CCalculatorApp::CCalculatorApp(int& argc, char** argv) : m_app(argc, argv) {}

int CCalculatorApp::InitInstance() {
    // The id is the window class on X11 and the app id on Wayland, so the desktop finds the
    // desktop file and its icon.
    QApplication::setApplicationName(QString::fromLatin1(APP_ID));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(APP_ID));
    // Raised, bevelled controls on every desktop, whatever its theme.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(AppIcon());

    CCalculatorDlg dialog;
    RunCalculator(dialog);
    return 0;
}

}  // namespace ui
