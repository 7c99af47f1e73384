// Memory made on one thread and freed on another, also after the first has ended, as a job's
// result is (the Windows build gives each thread a heap of its own).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ThreadHeapsTest, BlocksOutliveTheThreadThatMadeThemAndFreeAnywhere) {
    constexpr int kThreads = 8, kRounds = 3;
    std::vector<std::unique_ptr<std::string>> made(kThreads);
    for (int round = 0; round < kRounds; ++round) {  // later threads take the ended ones' heaps
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&made, t, round] {
                const std::unique_ptr<std::string> previous = std::move(made[t]);
                if (previous != nullptr) {
                    ASSERT_EQ(*previous, std::string(1000 + t, static_cast<char>('a' + round - 1)));
                }
                std::vector<std::vector<int>> churn(1000, std::vector<int>(64, t));
                made[t] = std::make_unique<std::string>(1000 + t, static_cast<char>('a' + round));
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(*made[t], std::string(1000 + t, static_cast<char>('a' + kRounds - 1)));
    }
}

}  // namespace
