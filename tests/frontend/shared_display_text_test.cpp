#include "frontend/shared_display_text.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

TEST(SharedDisplayTextTest, EditsInPlaceOrIntoACopyWhileShared) {
    CSharedDisplayText text;
    text.Set("12.5");
    const std::string* before = &text.Text();
    text.Replace(2, 1, "34");
    EXPECT_EQ(text.Text(), "12345");
    EXPECT_EQ(&text.Text(), before);  // nobody shares it: in place

    const std::shared_ptr<const std::string> job = text.Share();
    text.Replace(0, 1, "-9");
    EXPECT_EQ(text.Text(), "-92345");
    EXPECT_EQ(*job, "12345");  // the job's text never changes under it
    text.Set("0.");
    EXPECT_EQ(text.Text(), "0.");
    EXPECT_EQ(*job, "12345");
}

// A short text after a long one lets the long one's buffer go, so that whoever shares the short
// text next does not keep that buffer alive with it.
TEST(SharedDisplayTextTest, AShortTextAfterALongOneLeavesNoLongBuffer) {
    CSharedDisplayText text;
    text.Set(std::string(1 << 20, '7') + ".");
    text.Set("0.");
    EXPECT_LT(text.Share()->capacity(), 64u);
}

}  // namespace
}  // namespace frontend
