#pragma once
// The display's text, shared with the jobs that read it without a copy (calc::IView's
// ShareDisplayText): while a job holds a share, an edit goes into a copy, so that the job's text
// never changes under it; otherwise the text is edited in place. Its digit count is kept through
// every change, without a pass over the text for an edit.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "calc/digit_count.h"

namespace frontend {

class CSharedDisplayText {
public:
    const std::string& Text() const { return *m_pText; }
    // The text as it is now, whatever the display does afterwards.
    std::shared_ptr<const std::string> Share() const { return m_pText; }
    const calc::CDigitTally& Digits() const { return m_tally; }

    // Takes text over as the whole text.
    void Set(std::string text);
    // Takes text over as the whole text, shared with whoever else holds it.
    void Set(std::shared_ptr<std::string> text) noexcept;
    // Replaces the removed characters from start (both within the text) by inserted, in the same
    // pass as the copy when the text is shared. Throws std::bad_alloc, with the text unchanged,
    // when it cannot grow.
    void Replace(std::size_t start, std::size_t removed, std::string_view inserted);

private:
    std::shared_ptr<std::string> m_pText = std::make_shared<std::string>();
    calc::CDigitTally m_tally;
};

}  // namespace frontend
