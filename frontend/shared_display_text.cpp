#include "frontend/shared_display_text.h"

#include <utility>

#include "calc/sole_owner.h"

namespace ui {

void CSharedDisplayText::Set(std::string text) {
    if (calc::IsSoleOwner(m_pText)) {
        *m_pText = std::move(text);
    } else {
        m_pText = std::make_shared<std::string>(std::move(text));
    }
}

void CSharedDisplayText::Replace(std::size_t start, std::size_t removed,
                                 std::string_view inserted) {
    if (calc::IsSoleOwner(m_pText)) {
        m_pText->replace(start, removed, inserted);
        return;
    }
    auto edited = std::make_shared<std::string>();
    edited->reserve(m_pText->size() - removed + inserted.size());
    edited->append(*m_pText, 0, start).append(inserted).append(*m_pText, start + removed);
    m_pText = std::move(edited);
}

}  // namespace ui
