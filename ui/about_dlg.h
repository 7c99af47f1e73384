#pragma once
// The About box: icon, "Quillaro v" with the version, the build date, a notice, and "OK".
// "OK", Escape and the close button end it.

#include <QDialog>
#include <map>

namespace ui {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // The text of a label by control id (IDC_ABOUT_VERSION, IDC_ABOUT_BUILT); empty otherwise.
    QString ItemText(int id) const;

private:
    std::map<int, QWidget*> m_items;
};

}  // namespace ui
