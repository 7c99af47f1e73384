// The AVX2 copies of the transform's kernels against the plain ones, on residues that include
// the edges 0, 1, p - 2 and p - 1, for whole blocks and for spans with and
// without a scalar tail. Both copies are exact, so they must agree residue for residue.

#include "engine/natural/ntt_kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace engine::natural {
namespace {

#if QUILLARO_AVX2_KERNELS

// The primes stand in descending order, and GarnerDigitsMatchThePlainOnes relies on their indices:
// r0, r1 and r2 are reduced by entries 0, 1 and 2 in turn. Reordering them changes which
// reductions its constants need.
constexpr std::uint32_t kPrimes[] = {2113929217, 2013265921, 1811939329};

std::vector<std::uint32_t> RandomResidues(std::size_t count, std::uint32_t p, std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    const std::uint32_t edges[] = {0, 1, p - 2, p - 1};
    std::vector<std::uint32_t> r(count);
    // Indices 0, 3, 6 and so on draw from the edges, the others from the whole range below p. The
    // seed alone fixes the sequence, so a failure repeats on the next run.
    for (std::size_t i = 0; i < count; ++i) {
        r[i] = i % 3 == 0 ? edges[engine() % 4] : static_cast<std::uint32_t>(engine() % p);
    }
    return r;
}

// Random twiddles with one (in Montgomery form) at the head of each row h, as in the table.
std::vector<std::uint32_t> StageTwiddles(std::size_t n, const Montgomery& m) {
    std::vector<std::uint32_t> table = RandomResidues(n, m.P(), 7);
    // The heads are the powers of two below n: for n = 8, entries 1, 2 and 4 become one. Entry 0
    // heads no row and keeps its random residue.
    for (std::size_t h = 1; h < n; h *= 2) {
        table[h] = m.ToForm(1);
    }
    return table;
}

template <auto kAvx2Kernel, auto kPlainKernel, typename... Args>
void RunCopy(bool avx2, Args... args) {
    // Both branches pass the same argument list, so a check that calls this once with true and
    // once with false differs only in the kernel that runs.
    if (avx2) {
        RunKernelAvx2<kAvx2Kernel>(args...);
    } else {
        RunKernelPlain<kPlainKernel>(args...);
    }
}

class NttKernelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running at all; on a processor without AVX2
        // its first vector instruction would be illegal.
        if (!CpuHasAvx2()) {
            GTEST_SKIP() << "the processor runs no AVX2 code";
        }
    }
};

// Blocks of every length that has its own mix of single stages and fused pairs of them.
TEST_F(NttKernelsTest, BlocksMatchThePlainOnes) {
    for (std::uint32_t p : kPrimes) {
        const Montgomery m(p);
        for (std::size_t n : {2u, 8u, 16u, 32u, 64u, 128u, 256u, 2048u}) {
            const std::vector<std::uint32_t> table = StageTwiddles(n, m);
            const std::vector<std::uint32_t> input = RandomResidues(n, p, n);
            std::vector<std::uint32_t> avx2 = input, plain = input;
            RunKernelAvx2<ForwardBlockAvx2>(avx2.data(), n, table.data(), m);
            RunKernelPlain<ForwardBlock>(plain.data(), n, table.data(), m);
            ASSERT_EQ(avx2, plain) << "forward, p " << p << ", n " << n;
            // The inverse starts from the forward results, which the assertion above has just
            // shown equal; had they differed, this comparison would say nothing about the inverse
            // kernel. The twiddles are random, so the round trip is not expected to give back the
            // input.
            RunKernelAvx2<InverseBlockAvx2>(avx2.data(), n, table.data(), m);
            RunKernelPlain<InverseBlock>(plain.data(), n, table.data(), m);
            ASSERT_EQ(avx2, plain) << "inverse, p " << p << ", n " << n;
        }
    }
}

TEST_F(NttKernelsTest, SpansMatchThePlainOnesWithTheirTails) {
    constexpr std::size_t kRoom = 64;  // twiddles below a reversed pointer
    for (std::uint32_t p : kPrimes) {
        const Montgomery m(p);
        const std::uint32_t wn =
            RandomResidues(2, p, 3)[1];  // not an edge: a root is neither 0 nor 1
        const std::vector<std::uint32_t> w = RandomResidues(3 * kRoom, p, 5);
        // Of the 192 entries of w, 128 lie below this pointer and 64 from it upwards. The largest
        // count is 77, so a longer span in the list below may need a larger kRoom.
        const std::uint32_t* reversed = w.data() + 2 * kRoom;
        // The radix-3 passes' table repeats every three entries, read from a phase of it.
        std::vector<std::uint32_t> radix3(kRadix3Twiddles);
        // Entry i of the first part and entry kRadix3Squares + i of the second belong to the same
        // phase, i % 3. Their values are unrelated random residues, which is enough to compare two
        // copies of a kernel.
        for (std::size_t i = 0; i < kRadix3Squares; ++i) {
            radix3[i] = w[i % 3];
            radix3[kRadix3Squares + i] = w[3 + i % 3];
        }
        // Starting at 2 makes the sequence w[2], w[0], w[1], w[2] and so on, with w[5], w[3], w[4]
        // at the matching places kRadix3Squares further on. A kernel that assumed phase 0 would
        // pick the wrong entries.
        const std::uint32_t* radix3Phase = radix3.data() + 2;
        // An AVX2 register holds eight 32-bit residues: 3 and 4 do not fill one, 8 fills exactly
        // one, and 13, 29 and 77 leave five over after one, three and nine. A count of 0 covers
        // the empty span.
        for (std::size_t count : {0u, 3u, 4u, 8u, 13u, 29u, 77u}) {
            // The top spans get a second pointer at 2 * count with count more entries to each
            // quarter, hence 4 * count. The extra entry keeps a[count], read by the powers check,
            // inside the vector when count is 0.
            const std::vector<std::uint32_t> input = RandomResidues(4 * count + 1, p, count);
            const auto check = [&](const char* kernel, auto run) {  // run(a, avx2)
                std::vector<std::uint32_t> avx2 = input, plain = input;
                run(avx2.data(), true);
                run(plain.data(), false);
                // The whole buffer is compared, so a write beyond the span shows up too when just
                // one copy makes it.
                EXPECT_EQ(avx2, plain) << kernel << ", p " << p << ", count " << count;
            };
            check("forward span", [&](std::uint32_t* a, bool avx2) {
                RunCopy<ForwardSpanAvx2, ForwardSpan>(avx2, a, a + count, count, w.data(), m);
            });
            check("inverse span", [&](std::uint32_t* a, bool avx2) {
                RunCopy<InverseSpanAvx2, InverseSpan>(avx2, a, a + count, count, reversed, m);
            });
            check("forward top span", [&](std::uint32_t* a, bool avx2) {
                RunCopy<ForwardTopSpanAvx2, ForwardTopSpan>(avx2, a, a + 2 * count, count, w.data(),
                                                            wn, m);
            });
            check("inverse top span", [&](std::uint32_t* a, bool avx2) {
                RunCopy<InverseTopSpanAvx2, InverseTopSpan>(avx2, a, a + 2 * count, count, reversed,
                                                            wn, m);
            });
            check("pointwise", [&](std::uint32_t* a, bool avx2) {
                RunCopy<MultiplyPointwiseAvx2, MultiplyPointwise>(avx2, a, a + count, count, wn, m);
            });
            check("residues", [&](std::uint32_t* a, bool avx2) {
                // RunCopy deduces its argument types from what it is given, so the cast is what
                // makes the source a pointer to const there.
                RunCopy<ResiduesOfAvx2, ResiduesOf>(avx2, static_cast<const std::uint32_t*>(a),
                                                    count, a + count, m);
            });
            check("powers", [&](std::uint32_t* a, bool avx2) {
                RunCopy<FillPowersOfAvx2, FillPowersOf>(avx2, a, count, a[count], wn, m);
            });
            check("forward radix 3", [&](std::uint32_t* a, bool avx2) {
                RunCopy<ForwardRadix3Avx2, ForwardRadix3>(avx2, a, count, count, radix3Phase, wn,
                                                          m);
            });
            check("inverse radix 3", [&](std::uint32_t* a, bool avx2) {
                RunCopy<InverseRadix3Avx2, InverseRadix3>(avx2, a, count, count, radix3Phase, wn,
                                                          m);
            });
        }
    }
}

TEST_F(NttKernelsTest, GarnerDigitsMatchThePlainOnes) {
    const Montgomery m1(kPrimes[1]), m2(kPrimes[2]);
    // The first prime exceeds the third, so it is reduced before entering the form: 2113929217 %
    // 1811939329 = 301989888. Both copies receive the same g, and the test compares their digits
    // with each other, not with a recombined number.
    const GarnerConstants g = {m1, m2, m1.InverseForm(kPrimes[0]),
                               m2.ToForm(kPrimes[0] % kPrimes[2]), m2.InverseForm(12345)};
    for (std::size_t count : {3u, 8u, 29u}) {
        // Every third index holds an edge in all three rows at once, so edges of one prime meet
        // edges of the others.
        const std::vector<std::uint32_t> r0 = RandomResidues(count, kPrimes[0], 1);
        const std::vector<std::uint32_t> r1 = RandomResidues(count, kPrimes[1], 2);
        const std::vector<std::uint32_t> r2 = RandomResidues(count, kPrimes[2], 3);
        std::vector<std::uint32_t> avx2(2 * count), plain(2 * count);  // v1, then v2
        RunKernelAvx2<GarnerDigitsAvx2>(r0.data(), r1.data(), r2.data(), count, avx2.data(),
                                        avx2.data() + count, g);
        RunKernelPlain<GarnerDigits>(r0.data(), r1.data(), r2.data(), count, plain.data(),
                                     plain.data() + count, g);
        EXPECT_EQ(avx2, plain) << "count " << count;
    }
}

#endif

}  // namespace
}  // namespace engine::natural
