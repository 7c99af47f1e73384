#pragma once
// A window without a window: holds the display text and its selection, the items' texts and
// enabled states, the title and the focus, and applies the edits as the real display does.
// Beeps and warning boxes are logged in order for the driver and the tests to read.
//
// Edits at either end of the display text (all the controller makes) take time linear in the
// edit, not in the text; an edit in the middle moves the rest of the text. An edit while a shared
// text (ShareDisplayText) is still held elsewhere copies the text first.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "calc/view.h"

namespace calc {

class CTextView : public IView {
public:
    struct Event {
        enum Kind { BEEP, WARNING };
        Kind kind;
        std::string text;     // empty for a beep
        std::string caption;  // empty for a beep
        bool operator==(const Event&) const = default;
    };

    std::string DisplayText() const override;
    char DisplayCharAt(std::int64_t index) const override;
    std::int64_t DisplayTextLength() const override;
    SharedText ShareDisplayText() const override;
    void SetDisplayText(std::string text) override;
    void SetDisplayText(std::shared_ptr<std::string> text) override;
    // Positions beyond the text count as its end; -1 as the end counts as the end of the text;
    // -1 as the start removes the selection and leaves the caret at its end.
    void SelectDisplay(std::int64_t start, std::int64_t end) override;
    void ScrollDisplayCaret() override {}
    // Replaces the selection and puts the caret after the inserted text.
    void ReplaceDisplaySelection(std::string_view text) override;

    // Items never written read as empty; every item starts enabled.
    std::string ItemText(int id) const override;
    void SetItemText(int id, std::string_view text) override;
    void EnableItem(int id, bool enabled) override;
    bool IsItemEnabled(int id) const;
    // No window, so no focus to move.
    void FocusItem(int) override {}

    std::string Title() const override { return m_strTitle; }
    void SetTitle(std::string_view title) override { m_strTitle = title; }

    void Beep() override;
    void ShowWarning(std::string_view text, std::string_view caption) override;
    void BeginWaitCursor() override { ++m_nWaitCursor; }
    void EndWaitCursor() override { --m_nWaitCursor; }
    // Begin calls minus End calls.
    int WaitCursorDepth() const { return m_nWaitCursor; }

    // The events since the last call, oldest first.
    std::vector<Event> TakeEvents();

private:
    // The buffer, copied first when it is shared.
    std::string& OwnBuffer();

    // The text is the buffer from m_nStart on; the room before it makes edits at the front cheap.
    std::shared_ptr<std::string> m_pBuffer = std::make_shared<std::string>();
    std::size_t m_nStart = 0;
    std::int64_t m_nSelStart = 0;
    std::int64_t m_nSelEnd = 0;

    std::map<int, std::string> m_items;
    // Hashed: the busy state sets every button twice a job, and a batch runs many small jobs.
    std::unordered_map<int, bool> m_enabled;
    std::string m_strTitle;
    int m_nWaitCursor = 0;
    std::vector<Event> m_events;
};

}  // namespace calc
