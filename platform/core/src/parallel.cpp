#include "qvcore/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace qv {

unsigned ParallelThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return std::clamp(n, 1u, 16u);
}

void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& item) {
  if (threads == 0) threads = ParallelThreads();
  if (count <= 1 || threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) item(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex lock;
  std::size_t failedItem = count;
  std::exception_ptr error;
  auto work = [&] {
    for (;;) {
      if (failed.load(std::memory_order_acquire)) return;
      const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
      if (i >= count) return;
      try {
        item(i);
      } catch (...) {
        std::lock_guard<std::mutex> hold(lock);
        if (i < failedItem) {
          failedItem = i;
          error = std::current_exception();
        }
        failed.store(true, std::memory_order_release);
      }
    }
  };
  std::vector<std::thread> workers;
  const std::size_t extra = std::min<std::size_t>(threads, count) - 1;
  workers.reserve(extra);
  for (std::size_t t = 0; t < extra; ++t) {
    try {
      workers.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
  for (std::thread& w : workers) w.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace qv
