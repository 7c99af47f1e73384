#pragma once
// The calculator's view on the real window: the display widget, the labels, the precision field,
// the buttons and the window title, addressed by control id.
//
// Warnings are modal boxes owned by the window. Tests replace them (and the beep) by hooks so
// that a box nobody expected is recorded instead of blocking the test.

#include <QPointer>
#include <functional>
#include <map>

#include "calc/view.h"

class QWidget;

namespace ui {

class CDisplayWidget;

class CQtView : public calc::IView {
public:
    using WarningHook = std::function<void(std::string_view text, std::string_view caption)>;
    using BeepHook = std::function<void()>;
    using BusyHook = std::function<void(bool busy)>;

    // window owns the title and the boxes; display is IDC_DISPLAY.
    CQtView(QWidget& window, CDisplayWidget& display);
    ~CQtView() override;

    // Makes widget the item id. Items are labels, line edits or buttons; ids never added read
    // as empty and ignore every call.
    void AddItem(int id, QWidget* widget);
    QWidget* Item(int id) const;

    std::string DisplayText() const override;
    char DisplayCharAt(std::int64_t index) const override;
    std::int64_t DisplayTextLength() const override;
    calc::SharedText ShareDisplayText() const override;
    void SetDisplayText(std::string text) override;
    void SetDisplayText(std::shared_ptr<std::string> text) override;
    void SelectDisplay(std::int64_t start, std::int64_t end) override;
    void ScrollDisplayCaret() override;
    void ReplaceDisplaySelection(std::string_view text) override;

    std::string ItemText(int id) const override;
    void SetItemText(int id, std::string_view text) override;
    void EnableItem(int id, bool enabled) override;
    void FocusItem(int id) override;

    std::string Title() const override;
    void SetTitle(std::string_view title) override;

    void Beep() override;
    void ShowWarning(std::string_view text, std::string_view caption) override;
    // Balanced: the wait cursor shows until every Begin has had its End.
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void BusyChanged(bool busy) override;
    // To the control that lost the focus by being disabled, when it is enabled again; else as
    // the default.
    void RestoreFocusAfterBusy() override;

    // An empty hook restores the real box or beep.
    void SetWarningHook(WarningHook hook) { m_warningHook = std::move(hook); }
    void SetBeepHook(BeepHook hook) { m_beepHook = std::move(hook); }
    // The window's own, told of each busy period.
    void SetBusyHook(BusyHook hook) { m_busyHook = std::move(hook); }

private:
    QWidget& m_window;
    CDisplayWidget& m_display;
    std::map<int, QPointer<QWidget>> m_items;
    WarningHook m_warningHook;
    BeepHook m_beepHook;
    BusyHook m_busyHook;
    // The control that had the focus when it was disabled, to have it back after the busy
    // period (the one that began the job, say), so that the focus never lands elsewhere.
    QPointer<QWidget> m_pFocusTaken;
    int m_nWaitCursor = 0;
};

}  // namespace ui
