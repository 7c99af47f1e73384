/*
 * Keeps an unpainted child bar of the display in step with the running job. It starts hidden, each
 * readout renews its name and value, and a missing readout hides it again.
 */
#include "ui/busy_progress.h"

#include <QFontMetrics>
#include <cmath>

#include "ui/qt_string.h"

namespace ui {

CBusyProgress::CBusyProgress(QWidget* display) : QProgressBar(display) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setTextVisible(false);
    hide();
}

void CBusyProgress::SetReadout(const std::optional<std::string>& text,
                               std::optional<double> share) {
    if (!text) {
        hide();
        return;
    }
    setAccessibleName(ToQString(*text));
    if (share) {
        setRange(0, 100);
        // Whole percent, as the readout shows them: never 100 before the end.
        setValue(static_cast<int>(std::floor(*share * 100)));
    } else {
        // Equal bounds are how Qt marks a bar as busy without a known share.
        setRange(0, 0);
    }
    // Placed only on being shown, as a strip two text lines high.
    if (isHidden()) {
        const QWidget& display = *parentWidget();
        const int height = 2 * QFontMetrics(font()).height();
        setGeometry(0, display.height() - height, display.width(), height);
        show();
    }
}

void CBusyProgress::paintEvent(QPaintEvent* /*event*/) {}

}  // namespace ui
