#include "qvcore/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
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

// The job's threads run the items while the caller goes on: the caller
// here lets them finish only after the job was made, which a job that
// waited for its items would never have returned to do.
TEST(ParallelJobTest, TheCallerGoesOnWhileTheItemsRunAndWaitSeesThemAllDone) {
  for (unsigned threads : {1u, 3u}) {
    for (std::size_t count : {0u, 1u, 50u}) {
      std::atomic<bool> go{false};
      std::vector<std::atomic<int>> runs(count);
      qv::ParallelJob job(count, threads, [&](std::size_t i) {
        while (!go.load()) std::this_thread::yield();
        runs[i].fetch_add(1);
      });
      go.store(true);
      job.Wait();
      for (std::size_t i = 0; i < count; ++i)
        EXPECT_EQ(runs[i].load(), 1) << "threads " << threads << " count " << count << " item " << i;
      // A second wait has nothing left to wait for.
      job.Wait();
    }
  }
}

TEST(ParallelJobTest, WaitThrowsTheLowestFailingItemsErrorOnceAndTheDestructorWaits) {
  std::atomic<int> finished{0};
  {
    qv::ParallelJob job(100, 4, [&](std::size_t i) {
      if (i == 70 || i == 30) throw std::runtime_error("item " + std::to_string(i));
      finished.fetch_add(1);
    });
    try {
      job.Wait();
      FAIL() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "item 30");
    }
    EXPECT_NO_THROW(job.Wait());
  }
  std::atomic<int> done{0};
  {
    const qv::ParallelJob job(20, 2, [&](std::size_t) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      done.fetch_add(1);
    });
  }
  EXPECT_EQ(done.load(), 20);
  // A job that fails and is never waited for is dropped by its destructor.
  EXPECT_NO_THROW({ const qv::ParallelJob job(3, 2, [](std::size_t) { throw std::runtime_error("dropped"); }); });
}

}  // namespace
