#include "frontend/shared_display_text.h"

#include <cstdint>
#include <utility>

#include "calc/sole_owner.h"

namespace frontend {

void CSharedDisplayText::Set(std::string text) {
    if (calc::IsSoleOwner(m_pText)) {
        // Swapped rather than assigned: assigning a short text would keep the old text's buffer,
        // however long, and whoever shares the display next would keep it alive with the short
        // one.
        m_pText->swap(text);
    } else {
        m_pText = std::make_shared<std::string>(std::move(text));
    }
    m_tally.Reset(*m_pText);
}

void CSharedDisplayText::Set(std::shared_ptr<std::string> text) noexcept {
    // Must not be null, as the next line dereferences it.
    m_pText = std::move(text);
    m_tally.Reset(*m_pText);
}

void CSharedDisplayText::Replace(std::size_t start, std::size_t removed,
                                 std::string_view inserted) {
    if (calc::IsSoleOwner(m_pText)) {
        m_pText->replace(start, removed, inserted);
    } else {
        auto edited = std::make_shared<std::string>();
        edited->reserve(m_pText->size() - removed + inserted.size());
        edited->append(*m_pText, 0, start).append(inserted).append(*m_pText, start + removed);
        m_pText = std::move(edited);
    }
    const auto first = static_cast<std::int64_t>(start);
    // Passes inserted on after the edit, so it must not be a view of the display's own text.
    m_tally.Edit(first, first + static_cast<std::int64_t>(removed), inserted, *m_pText);
}

}  // namespace frontend
