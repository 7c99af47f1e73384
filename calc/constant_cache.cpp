/*
 * Holds one shared text per constant and judges it by length alone. A request for fewer decimals
 * is served from the front of the longer text. Storing a text replaces only a shorter one, then
 * evicts other constants until the total fits.
 */
#include "calc/constant_cache.h"

#include <algorithm>

namespace calc {

namespace {

std::size_t Slot(engine::Constant constant) {
    return static_cast<std::size_t>(constant);
}

// Decimals of a display text such as "3.14": every constant has one integer digit.
std::int64_t DecimalsOf(const std::string& text) {
    return static_cast<std::int64_t>(text.size()) - 2;
}

}  // namespace

std::shared_ptr<std::string> CConstantCache::Find(engine::Constant constant,
                                                  std::int64_t decimals) const {
    const std::shared_ptr<std::string>& kept = m_texts[Slot(constant)];
    if (!kept || decimals < 0 || DecimalsOf(*kept) < decimals) {
        return nullptr;
    }
    if (DecimalsOf(*kept) == decimals) {
        return kept;
    }
    // The cut truncates and does not round: 2 decimals of "3.14159" take 4 characters, "3.14".
    return std::make_shared<std::string>(*kept, 0, static_cast<std::size_t>(decimals) + 2);
}

void CConstantCache::Keep(engine::Constant constant, std::shared_ptr<std::string> text) noexcept {
    std::shared_ptr<std::string>& slot = m_texts[Slot(constant)];
    if (!text || text->size() > m_nBound || (slot && slot->size() >= text->size())) {
        return;
    }
    slot = std::move(text);
    // The new text alone fits the bound, so this ends at the latest once the other slots are
    // empty. Counting the new text as 0 keeps it from being chosen.
    while (HeldBytes() > m_nBound) {
        auto longest = std::max_element(m_texts.begin(), m_texts.end(), [&](auto& a, auto& b) {
            const auto size = [&](auto& t) { return t && &t != &slot ? t->size() : 0; };
            return size(a) < size(b);
        });
        longest->reset();
    }
}

std::size_t CConstantCache::HeldBytes() const {
    std::size_t bytes = 0;
    for (const auto& text : m_texts) {
        bytes += text ? text->size() : 0;
    }
    return bytes;
}

}  // namespace calc
