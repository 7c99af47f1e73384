// Progress marks: nested steps divide their step's share, a second division of the same step
// counts for nothing, the share never goes back, and the long algorithms mark their steps.

#include "engine/base/progress.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/natural/natural.h"

namespace {

using engine::ProgressScope;
using engine::ProgressSink;
using engine::ProgressSteps;

TEST(Progress, NestedStepsDivideTheirStepsShare) {
    ProgressSink sink;
    EXPECT_FALSE(sink.Known());
    const ProgressScope scope(sink);
    {
        ProgressSteps steps(4);
        EXPECT_TRUE(sink.Known());
        EXPECT_DOUBLE_EQ(sink.Share(), 0);
        steps.Next(1);
        steps.Next(3);
        EXPECT_DOUBLE_EQ(sink.Share(), 0.25);
        {
            ProgressSteps inner(2);
            inner.Next(1);
            inner.Next(1);
            EXPECT_DOUBLE_EQ(sink.Share(), 0.25 + 0.75 / 2);
            {
                ProgressSteps innermost(10);
                innermost.Next(5);
                innermost.Next(5);
                EXPECT_DOUBLE_EQ(sink.Share(), 0.25 + 0.75 * 3 / 4);
            }
        }
        EXPECT_DOUBLE_EQ(sink.Share(), 1);
        // The step's share is spent: a later division of it marks nothing, nor goes back.
        ProgressSteps late(2);
        late.Next(1);
        EXPECT_DOUBLE_EQ(sink.Share(), 1);
    }
    EXPECT_DOUBLE_EQ(sink.Share(), 1);
}

TEST(Progress, StepsBeyondTheTotalAndWithoutAScopeMarkNothing) {
    ProgressSink sink;
    {
        ProgressSteps unscoped(2);
        unscoped.Next(1);
    }
    EXPECT_FALSE(sink.Known());
    const ProgressScope scope(sink);
    ProgressSteps steps(2);
    steps.Next(5);
    steps.Next(1);
    EXPECT_DOUBLE_EQ(sink.Share(), 1);
}

// Each long algorithm marks its steps, and its share ends full.
TEST(Progress, LongAlgorithmsMarkTheirSteps) {
    namespace natural = engine::natural;
    const natural::Natural three = natural::FromUint(3);
    const auto divisor = natural::Power(natural::FromUint(7), 40000);
    const auto dividend = natural::Power(natural::FromUint(11), 60000);
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"power", [&] { natural::Power(three, 300000); }},
        {"factorial", [] { natural::Factorial(60000); }},
        {"product", [&] { natural::Multiply(dividend, divisor); }},
        {"square root", [&] { natural::SquareRoot(dividend); }},
        {"binomial", [] { natural::Binomial(natural::FromUint(100000), 40000); }},
        {"quotient",
         [&] {
             natural::Natural q;
             natural::DivideWithRemainder(dividend, divisor, &q, nullptr);
         }},
    };
    for (const Case& c : cases) {
        ProgressSink sink;
        {
            const ProgressScope scope(sink);
            c.run();
        }
        EXPECT_TRUE(sink.Known()) << c.name;
        EXPECT_DOUBLE_EQ(sink.Share(), 1) << c.name;
    }
}

}  // namespace
