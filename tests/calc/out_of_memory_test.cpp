// Running out of memory drops the operation, leaves the calculator as it was before it and
// says so; the program goes on.

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "calc/calc_op.h"
#include "calc/calculator.h"
#include "calc/control_ids.h"
#include "calc/queue_dispatcher.h"
#include "calc/text_view.h"
#include "run_keys.h"

namespace {

// Provokes memory failures at chosen moments and checks that the calculator still holds what it
// held before the failed key. The fixture wires a real controller to a view that throws
// std::bad_alloc while armed, and Press runs each key's job to its end. A test builds up a state,
// arms the view for the key that has to fail, checks box and state, then disarms it and carries on
// to show that nothing was lost. The last test has no armed view: it asks a whole key session for
// a result too large to hold.
const std::vector<std::string> OUT_OF_MEMORY = {
    "Allocation Error: Not enough memory to complete the calculation"};

// A view whose display cannot take any new text while armed.
class CShortOfMemoryView : public calc::CTextView {
public:
    bool armed = false;

    // Throws before the base class is reached, so the old text is still in place when the
    // controller handles the failure. The other two overrides keep the same order.
    void SetDisplayText(std::string text) override {
        Fail();
        CTextView::SetDisplayText(std::move(text));
    }
    void SetDisplayText(std::shared_ptr<std::string> text) override {
        Fail();
        CTextView::SetDisplayText(std::move(text));
    }
    void ReplaceDisplaySelection(std::string_view text) override {
        Fail();
        CTextView::ReplaceDisplaySelection(text);
    }

private:
    void Fail() const {
        if (armed) {
            throw std::bad_alloc();
        }
    }
};

class OutOfMemory : public testing::Test {
protected:
    OutOfMemory() { controller.Initialize(); }

    void Press(std::initializer_list<int> ids) {
        for (const int id : ids) {
            controller.OnCommand(id);
            // A key may start a job whose end is handled through the dispatcher's queue, so the
            // queue is run until the job is over. Without this the next key or check would meet a
            // busy calculator.
            while (controller.IsJobRunning()) {
                dispatcher.WaitAndRun(100);
            }
        }
    }

    // EventLines takes the events out of the view, so a call expects exactly one box since the
    // last take. An extra beep or a second box fails it too.
    void ExpectBoxAndNotBusy() {
        EXPECT_EQ(calc_test::EventLines(view), OUT_OF_MEMORY);
        EXPECT_TRUE(view.IsItemEnabled(calc::IDC_EQUALS));
        EXPECT_EQ(view.WaitCursorDepth(), 0);
        EXPECT_FALSE(controller.IsJobRunning());
    }

    CShortOfMemoryView view;
    calc::CQueueDispatcher dispatcher;
    // Declared last because it is built on references to view and dispatcher: members are
    // constructed in this order and destroyed in reverse.
    calc::CCalculatorController controller{view, dispatcher};
};

TEST_F(OutOfMemory, EvaluationKeepsOperandsAndPendingOperation) {
    Press({calc::IDC_DIGIT1, calc::IDC_DIGIT2, calc::IDC_ADD, calc::IDC_DIGIT3, calc::IDC_DIGIT4});
    view.armed = true;
    // The pending 12 + 34 has to be evaluated before "*" can become pending, and it is this
    // evaluation that fails.
    Press({calc::IDC_MULTIPLY});
    view.armed = false;
    ExpectBoxAndNotBusy();
    EXPECT_EQ(view.DisplayText(), "34.");
    EXPECT_EQ(controller.PendingOp(), calc::OP_ADD);
    EXPECT_EQ(controller.Accumulator().ToText(true), "12");
    EXPECT_FALSE(controller.IsNewEntry());
    // The chained "*" was dropped with the operation.
    Press({calc::IDC_EQUALS});
    EXPECT_EQ(view.DisplayText(), "46.");
}

// A product's left operand gives up its digits while the product runs; a failure makes it again
// from its text, sign, fraction and zero alike.
TEST_F(OutOfMemory, FailedProductHandsBackItsLeftOperand) {
    using namespace calc;
    // Each product is the left operand times 34: 12 * 34 = 408 and -1.5 * 34 = -51.
    const struct {
        std::vector<int> left;
        std::string accumulator, product;
    } cases[] = {
        {{IDC_DIGIT1, IDC_DIGIT2}, "12", "408."},
        {{IDC_DIGIT1, IDC_POINT, IDC_DIGIT5, IDC_SIGN}, "-1.5", "-51."},
        {{IDC_DIGIT0}, "0", "0."},
    };
    for (const auto& c : cases) {
        Press({IDC_RESET});
        for (const int id : c.left) {
            Press({id});
        }
        Press({IDC_MULTIPLY, IDC_DIGIT3, IDC_DIGIT4});
        // Drops whatever the setup keys reported, so that the box check sees the failing key
        // alone.
        view.TakeEvents();
        view.armed = true;
        Press({IDC_EQUALS});
        view.armed = false;
        ExpectBoxAndNotBusy();
        EXPECT_EQ(controller.PendingOp(), OP_MULTIPLY) << c.accumulator;
        EXPECT_EQ(controller.Accumulator().ToText(true), c.accumulator);
        // The same "=" again, with memory back. It gives the right product only if both the left
        // operand and the 34 on the display survived.
        Press({IDC_EQUALS});
        EXPECT_EQ(view.DisplayText(), c.product);
    }
}

TEST_F(OutOfMemory, HandlersOnTheInterfaceThreadChangeNothing) {
    Press({calc::IDC_DIGIT2, calc::IDC_POINT, calc::IDC_DIGIT5});
    view.armed = true;
    // The flags are checked along with the text because a handler that set a flag before writing
    // its text would leave, say, a negative flag beside an unsigned 2.5.
    for (const int id : {calc::IDC_TRUNC, calc::IDC_PI, calc::IDC_DIGIT7, calc::IDC_SIGN}) {
        Press({id});
        ExpectBoxAndNotBusy();
        EXPECT_EQ(view.DisplayText(), "2.5") << id;
        EXPECT_FALSE(controller.IsNewEntry()) << id;
        EXPECT_TRUE(controller.IsPointEntered()) << id;
        EXPECT_FALSE(controller.IsDisplayNegative()) << id;
    }
    view.armed = false;
    // The digit lands behind the 5, which shows that the entry is still open and still past its
    // point.
    Press({calc::IDC_DIGIT7});
    EXPECT_EQ(view.DisplayText(), "2.57");
}

TEST(OutOfMemoryOnTheWorker, HugeResultIsRefusedAndTheCalculatorGoesOn) {
    // The power would have 100,000,000,000,000 digits, so the failure comes from the size of the
    // result itself.
    auto session = calc_test::RunKeys("10 ^ 99999999999999 =");
    EXPECT_EQ(calc_test::EventLines(session->View()), OUT_OF_MEMORY);
    EXPECT_EQ(session->View().DisplayText(), "99999999999999.");
    EXPECT_EQ(session->Controller().PendingOp(), calc::OP_POWER);
    EXPECT_TRUE(session->View().IsItemEnabled(calc::IDC_EQUALS));
    // The power is still pending after the refusal, so it is cleared before the small sum.
    session->Press("Reset");
    session->Press("2");
    session->Press("+");
    session->Press("2");
    session->Press("=");
    session->FinishJob();
    EXPECT_EQ(session->View().DisplayText(), "4.");
}

}  // namespace
