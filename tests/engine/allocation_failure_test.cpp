// Every operation, with the n-th allocation failing for each n in turn, either throws
// std::bad_alloc and leaves its operands as they were, or gives the right result. Leaks show up
// in the sanitizer run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/big_number.h"

namespace {

// Allocations left before the one that fails; negative when no failure is armed. One thread only.
long g_allocationsBeforeFailure = -1;

// Counts down on each call and throws when the count has reached 0: armed with 2, it lets two
// allocations through and fails the third. A negative count lets everything through to malloc.
void* Allocate(std::size_t size) {
    if (g_allocationsBeforeFailure == 0) {
        // Disarmed before the throw, so that one arming causes one failure and whatever allocates
        // while the exception is handled still works.
        g_allocationsBeforeFailure = -1;
        throw std::bad_alloc();
    }
    if (g_allocationsBeforeFailure > 0) {
        --g_allocationsBeforeFailure;
    }
    // malloc(0) may return null, which would look like a failure here, so a request for no bytes
    // asks for one.
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

}  // namespace

// Replaces the global operator for the whole test program, so allocations by the standard library
// and GoogleTest go through the counter as well. That is why the test arms it just around the
// operation.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// All forms of delete are replaced along with new: the blocks come from malloc and must go back
// through free.
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

struct Operation {
    const char* name;
    std::function<CBigNumber(const CBigNumber&, const CBigNumber&)> apply;
};

TEST(AllocationFailure, EveryOperationUnwindsOrSucceeds) {
    // Long enough that the number needs heap blocks and its text does not fit in a string's
    // internal buffer, which gives the operations allocations that can fail.
    const std::string longDigits(300, '7');
    const CBigNumber x(("-" + longDigits + ".0625").c_str());
    const CBigNumber y("12.5");
    // Taken before anything is armed, as the reference for detecting a changed operand.
    const std::string xText = x.ToText(true);
    const std::string yText = y.ToText(true);
    const Operation operations[] = {
        {"parse", [&](const CBigNumber&, const CBigNumber&) { return CBigNumber(xText); }},
        {"copy", [](const CBigNumber& a, const CBigNumber&) { return CBigNumber(a); }},
        {"add", [](const CBigNumber& a, const CBigNumber& b) { return a.Add(b); }},
        {"subtract", [](const CBigNumber& a, const CBigNumber& b) { return b.Subtract(a); }},
        {"multiply", [](const CBigNumber& a, const CBigNumber& b) { return a.Multiply(b); }},
        {"divide", [](const CBigNumber& a, const CBigNumber& b) { return a.Divide(b); }},
        {"modulus", [](const CBigNumber& a, const CBigNumber& b) { return a.Modulus(b); }},
        {"power", [](const CBigNumber&, const CBigNumber& b) { return b.Power(CBigNumber(40)); }},
        {"factorial", [](const CBigNumber&, const CBigNumber& b) { return b.Factorial(); }},
        {"combination",
         [](const CBigNumber&, const CBigNumber&) {
             return Combination(CBigNumber(300), CBigNumber(150));
         }},
        {"square root",
         [](const CBigNumber& a, const CBigNumber&) { return a.Abs().SquareRoot(); }},
        {"floor", [](const CBigNumber& a, const CBigNumber&) { return a.Floor(); }},
    };
    for (const Operation& operation : operations) {
        // Computed with no failure armed; later runs are compared with this text.
        const std::string expected = operation.apply(x, y).ToText(true);
        bool succeeded = false;
        // An operation that makes 3 allocations fails for n = 0, 1 and 2 and completes at n = 3,
        // so each of its allocations has been the failing one. The upper bound ends the loop if an
        // operation never completes.
        for (long n = 0; !succeeded && n < 100000; ++n) {
            g_allocationsBeforeFailure = n;
            try {
                const CBigNumber result = operation.apply(x, y);
                // Must come before the check, because ToText and the comparison allocate too and
                // would otherwise meet the armed failure.
                g_allocationsBeforeFailure = -1;
                succeeded = true;
                EXPECT_EQ(result.ToText(true), expected) << operation.name << " failing at " << n;
            } catch (const std::bad_alloc&) {
                // Already negative when Allocate raised the armed failure; this covers a bad_alloc
                // thrown from elsewhere, which would leave the count armed for the checks below.
                g_allocationsBeforeFailure = -1;
            }
            // Fatal, because x and y are shared by all later runs: once an operand is damaged,
            // further results would mean nothing.
            ASSERT_EQ(x.ToText(true), xText) << operation.name << " failing at " << n;
            ASSERT_EQ(y.ToText(true), yText) << operation.name << " failing at " << n;
        }
        EXPECT_TRUE(succeeded) << operation.name;
    }
}

}  // namespace
