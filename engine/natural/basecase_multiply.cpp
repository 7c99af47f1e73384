// Schoolbook products. Rows of partial products are summed in 64-bit columns without carrying;
// kRowsPerNormalize rows of (kBase - 1)^2 plus a pending carry still fit, after which the columns
// are carried back below kBase.

#include <algorithm>
#include <array>
#include <cassert>

#include "engine/natural/limb_ops.h"
#include "engine/natural/multiply_kernels.h"
#include "engine/natural/work_meter.h"

namespace engine::natural {
namespace {

constexpr std::size_t kRowsPerNormalize = 16;
static_assert(kRowsPerNormalize * Wide{kBase - 1} * (kBase - 1) + (~Wide{0} / kBase) <= ~Wide{0});

// Column sums; a small product stays on the stack.
class Columns {
public:
    explicit Columns(std::size_t n) {
        if (n <= m_small.size()) {
            m_p = m_small.data();
            std::fill_n(m_p, n, 0);
        } else {
            m_large.assign(n, 0);
            m_p = m_large.data();
        }
    }
    Wide* data() { return m_p; }

private:
    std::array<Wide, 512> m_small;
    std::vector<Wide> m_large;
    Wide* m_p;
};

// Carries columns [first, last) below kBase; the carry lands in column last.
void Normalize(Wide* columns, std::size_t first, std::size_t last) {
    Wide carry = 0;
    for (std::size_t i = first; i < last; ++i) {
        Wide value = columns[i] + carry;
        columns[i] = value % kBase;
        carry = value / kBase;
    }
    columns[last] += carry;
}

void StoreLimbs(const Wide* columns, std::size_t n, Limb* out) {
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = static_cast<Limb>(columns[i]);
    }
}

}  // namespace

void BasecaseMultiply(const Limb* a, std::size_t an, const Limb* b, std::size_t bn, Limb* out) {
    assert(!Overlaps(out, an + bn, a, an) && !Overlaps(out, an + bn, b, bn));
    if (an < bn) {
        std::swap(a, b);
        std::swap(an, bn);
    }
    if (bn == 0) {
        std::fill_n(out, an, 0);
        return;
    }
    Columns columns(an + bn + 1);
    Wide* c = columns.data();
    for (std::size_t first = 0; first < bn; first += kRowsPerNormalize) {
        std::size_t last = std::min(bn, first + kRowsPerNormalize);
        for (std::size_t i = first; i < last; ++i) {
            const Wide factor = b[i];
            Wide* row = c + i;
            for (std::size_t j = 0; j < an; ++j) {
                row[j] += factor * a[j];
            }
        }
        Normalize(c, first, last + an);
        CountWork((last - first) * an);
    }
    StoreLimbs(c, an + bn, out);
}

void BasecaseSquare(const Limb* a, std::size_t n, Limb* out) {
    assert(!Overlaps(out, 2 * n, a, n));
    if (n == 0) {
        return;
    }
    // The products a[i] * a[j] for i < j, once each; then doubled, plus the squares a[i]^2.
    Columns columns(2 * n + 1);
    Wide* c = columns.data();
    for (std::size_t first = 0; first < n; first += kRowsPerNormalize) {
        std::size_t last = std::min(n, first + kRowsPerNormalize);
        for (std::size_t i = first; i < last; ++i) {
            const Wide factor = a[i];
            for (std::size_t j = i + 1; j < n; ++j) {
                c[i + j] += factor * a[j];
            }
        }
        Normalize(c, first, last + n);
        CountWork((last - first) * n);
    }
    Wide carry = 0;
    for (std::size_t i = 0; i < 2 * n; ++i) {
        Wide value = 2 * c[i] + carry;
        if (i % 2 == 0) {
            value += Wide{a[i / 2]} * a[i / 2];
        }
        out[i] = static_cast<Limb>(value % kBase);
        carry = value / kBase;
    }
}

}  // namespace engine::natural
