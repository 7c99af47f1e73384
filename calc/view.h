#pragma once
// The window as the controller sees it: the display edit and the few item operations it needs.
//
// ui/ implements it with Qt widgets; the driver and the tests use TextView (calc/text_view.h),
// which holds the texts and applies the same edits. All calls come from the interface thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "calc/control_ids.h"

namespace calc {

// A display text as it was when taken, whatever the display does afterwards; owner keeps it alive.
// Taking one copies no characters, so a job can read a long text on another thread.
struct SharedText {
    std::shared_ptr<const std::string> owner;
    std::string_view text;
};

class IView {
public:
    virtual ~IView() = default;

    // The display (IDC_DISPLAY). Positions count characters from 0. DisplayText copies the text;
    // DisplayCharAt (0 <= index < length), DisplayTextLength and ShareDisplayText do not.
    virtual std::string DisplayText() const = 0;
    virtual char DisplayCharAt(std::int64_t index) const = 0;
    virtual std::int64_t DisplayTextLength() const = 0;
    virtual SharedText ShareDisplayText() const = 0;
    // Takes text over without copying it.
    virtual void SetDisplayText(std::string text) = 0;
    // Takes text over and shares it with whoever else holds it: the display copies it before an
    // edit while it is held elsewhere. Allocates nothing.
    virtual void SetDisplayText(std::shared_ptr<std::string> text) = 0;
    // Selects [start, end); (n, n) puts the caret at n; (-1, -1) removes the selection.
    virtual void SelectDisplay(std::int64_t start, std::int64_t end) = 0;
    virtual void ScrollDisplayCaret() = 0;
    // Replaces the selection by text, or inserts it at the caret. Throws std::bad_alloc, with the
    // text unchanged, when it cannot grow.
    virtual void ReplaceDisplaySelection(std::string_view text) = 0;

    // Other items of the window, by control id (calc/control_ids.h).
    virtual std::string ItemText(int id) const = 0;
    virtual void SetItemText(int id, std::string_view text) = 0;
    virtual void EnableItem(int id, bool enabled) = 0;
    virtual void FocusItem(int id) = 0;

    virtual std::string Title() const = 0;
    virtual void SetTitle(std::string_view title) = 0;

    virtual void Beep() = 0;
    // A warning box owned by the window; returns when dismissed.
    virtual void ShowWarning(std::string_view text, std::string_view caption) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // Told after a busy period has begun and before it ends, so that a window may show the
    // running time and the job's progress meanwhile.
    virtual void BusyChanged(bool /*busy*/) {}
    // Told last when a busy period ends, with the keypad enabled again: gives the keyboard focus
    // back. By default it goes to the status line.
    virtual void RestoreFocusAfterBusy() { FocusItem(IDC_STATUS_LINE); }
};

}  // namespace calc
