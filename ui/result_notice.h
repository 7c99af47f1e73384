#pragma once
// Tells screen readers each result as it appears. A change of the display's text is announced
// as a text update, which screen readers speak only for the control with the focus, and the
// display never takes the focus: so the result also comes as a notification, as a desktop
// notification does, shown anew each time. It paints nothing and lets the mouse through.

#include <QString>
#include <QWidget>

namespace ui {

// How much of a long result is spoken: its digit count, then its first digits.
inline constexpr int kResultNoticeChars = 60;

class CResultNotice : public QWidget {
    Q_OBJECT
public:
    explicit CResultNotice(QWidget* parent);

    // Shows text as the notification, hiding the one before.
    void Announce(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
