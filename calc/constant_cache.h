#pragma once
// The constants computed in this session, one text a constant (the longest so far), so that a
// constant asked for again at the same or a lower precision is cut from it, not computed again.
// Together the texts stay within a bound of bytes: a text longer than the bound is not kept, and
// keeping one drops the other constants' texts, longest first, until all fit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/constant_digits.h"

namespace calc {

class CConstantCache {
public:
    explicit CConstantCache(std::size_t boundBytes) : m_nBound(boundBytes) {}

    // The constant's display text to `decimals` decimals, cut from the kept text (the kept text
    // itself when it is that long); null when none of at least that many decimals is kept. May
    // throw std::bad_alloc, changing nothing.
    std::shared_ptr<std::string> Find(engine::Constant constant, std::int64_t decimals) const;
    // Keeps text ("3." and its decimals, say) as the constant's unless a longer one is kept.
    void Keep(engine::Constant constant, std::shared_ptr<std::string> text) noexcept;

    std::size_t HeldBytes() const;

private:
    std::size_t m_nBound;
    std::array<std::shared_ptr<std::string>, 3> m_texts;  // by engine::Constant
};

}  // namespace calc
