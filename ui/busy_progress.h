#pragma once
// The running time and the share done of a busy period, as assistive technology gets them: a
// progress bar named by the readout ("12.3 s elapsed, 42% done") whose value is the share in
// percent, or a busy indicator while the job cannot tell its share. The display paints the
// readout itself, so this bar paints nothing and lets the mouse through; it is shown only while
// busy, over the bottom of the display where the readout is.

#include <QProgressBar>
#include <optional>
#include <string>

namespace ui {

class CBusyProgress : public QProgressBar {
    Q_OBJECT
public:
    explicit CBusyProgress(QWidget* display);

    // Shows text and share (0 to 1, or none), or hides the bar for an empty text.
    void SetReadout(const std::optional<std::string>& text, std::optional<double> share);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
