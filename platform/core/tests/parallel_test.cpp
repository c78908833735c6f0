#include "qvcore/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(ParallelForTest, RunsEveryItemOnceForEachThreadCount) {
  for (unsigned threads : {0u, 1u, 2u, 7u, 64u}) {
    for (std::size_t count : {0u, 1u, 2u, 5u, 1000u}) {
      std::vector<std::atomic<int>> runs(count);
      qv::ParallelFor(count, threads, [&](std::size_t i) { runs[i].fetch_add(1); });
      for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(runs[i].load(), 1) << "threads " << threads << " count " << count << " item " << i;
    }
  }
}

TEST(ParallelForTest, OneThreadRunsTheItemsInOrderOnTheCaller) {
  std::vector<std::size_t> order;
  qv::ParallelFor(4, 1, [&](std::size_t i) { order.push_back(i); });
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST(ParallelForTest, TheLowestFailingItemsErrorIsThrownAfterAllThreadsFinish) {
  for (unsigned threads : {1u, 4u}) {
    std::vector<std::atomic<int>> ran(200);
    std::atomic<int> finished{0};
    try {
      qv::ParallelFor(200, threads, [&](std::size_t i) {
        ran[i].store(1);
        if (i == 150 || i == 40) throw std::runtime_error("item " + std::to_string(i));
        finished.fetch_add(1);
      });
      FAIL() << "no error with " << threads << " threads";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "item 40") << threads << " threads";
    }
    // Every item that started had finished when the call returned.
    int started = 0;
    for (const auto& r : ran) started += r.load();
    EXPECT_EQ(finished.load(), started - 1 - ran[150].load()) << threads << " threads";
    if (threads == 1) {
      EXPECT_EQ(started, 41);
    }
  }
}

TEST(ParallelForTest, ThreadsOfTheMachineAreBetweenOneAndSixteen) {
  EXPECT_GE(qv::ParallelThreads(), 1u);
  EXPECT_LE(qv::ParallelThreads(), 16u);
}

}  // namespace
