#pragma once
// What the views of both windows do alike (calc::IView): the display's calls go to its model,
// the warning and the beep go to the tests' hooks when they have set any, busy periods go to the
// window's own hook, and the wait cursor shows while any Begin lacks its End. The calls into the
// toolkit stay in the window's view: its box, its beep and its cursor.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "calc/view.h"
#include "frontend/display_model.h"

namespace frontend {

class CWindowView : public calc::IView {
public:
    using WarningHook = std::function<void(std::string_view text, std::string_view caption)>;
    using BeepHook = std::function<void()>;
    using BusyHook = std::function<void(bool busy)>;
    // Shows the wait cursor (true) or the usual one again (false).
    using WaitCursorShower = std::function<void(bool shown)>;

    ~CWindowView() override;

    std::string DisplayText() const final { return m_display.Text(); }
    char DisplayCharAt(std::int64_t index) const final {
        return m_display.Text()[static_cast<std::size_t>(index)];
    }
    std::int64_t DisplayTextLength() const final { return m_display.Length(); }
    calc::SharedText ShareDisplayText() const final;
    void SetDisplayText(std::string text) final { m_display.SetText(std::move(text)); }
    void SetDisplayText(std::shared_ptr<std::string> text) final {
        m_display.SetText(std::move(text));
    }
    void SelectDisplay(std::int64_t start, std::int64_t end) final { m_display.Select(start, end); }
    void ScrollDisplayCaret() final { m_display.ScrollCaret(); }
    void ReplaceDisplaySelection(std::string_view text) final { m_display.ReplaceSelection(text); }

    void Beep() final;
    void ShowWarning(std::string_view text, std::string_view caption) final;
    // Balanced: the wait cursor shows until every Begin has had its End; an End without a Begin
    // does nothing.
    void BeginWaitCursor() final;
    void EndWaitCursor() final;
    bool IsWaitCursorShown() const { return m_nWaitCursor > 0; }
    void BusyChanged(bool busy) final;

    // An empty hook restores the real box or beep.
    void SetWarningHook(WarningHook hook) { m_warningHook = std::move(hook); }
    void SetBeepHook(BeepHook hook) { m_beepHook = std::move(hook); }
    // The window's own, told of each busy period.
    void SetBusyHook(BusyHook hook) { m_busyHook = std::move(hook); }

protected:
    // display is the model of the window's IDC_DISPLAY; showWaitCursor is called when the first
    // Begin comes and when the last End does, or the view goes while it shows.
    CWindowView(CDisplayModel& display, WaitCursorShower showWaitCursor)
        : m_display(display), m_showWaitCursor(std::move(showWaitCursor)) {}

    // The toolkit's own, where no hook is set.
    virtual void SystemBeep() = 0;
    virtual void SystemWarning(std::string_view text, std::string_view caption) = 0;

private:
    CDisplayModel& m_display;
    WaitCursorShower m_showWaitCursor;
    WarningHook m_warningHook;
    BeepHook m_beepHook;
    BusyHook m_busyHook;
    int m_nWaitCursor = 0;
};

}  // namespace frontend
