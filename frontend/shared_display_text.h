#pragma once
// The display's text, shared with the jobs that read it without a copy (calc::IView's
// ShareDisplayText): while a job holds a share, an edit goes into a copy, so that the job's text
// never changes under it; otherwise the text is edited in place.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace ui {

class CSharedDisplayText {
public:
    const std::string& Text() const { return *m_pText; }
    // The text as it is now, whatever the display does afterwards.
    std::shared_ptr<const std::string> Share() const { return m_pText; }

    // Takes text over as the whole text.
    void Set(std::string text);
    // Takes text over as the whole text, shared with whoever else holds it.
    void Set(std::shared_ptr<std::string> text) noexcept { m_pText = std::move(text); }
    // Replaces the removed characters from start (both within the text) by inserted, in the same
    // pass as the copy when the text is shared. Throws std::bad_alloc, with the text unchanged,
    // when it cannot grow.
    void Replace(std::size_t start, std::size_t removed, std::string_view inserted);

private:
    std::shared_ptr<std::string> m_pText = std::make_shared<std::string>();
};

}  // namespace ui
