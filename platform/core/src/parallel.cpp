#include "qvcore/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace qv {

unsigned ParallelThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return std::clamp(n, 1u, 16u);
}

// The items of one job and what its threads share: the next item to
// start and the error of the lowest numbered item that threw.
struct ParallelShare {
  ParallelShare(std::size_t items, std::function<void(std::size_t)> run) : count(items), item(std::move(run)) {}
  const std::size_t count;
  const std::function<void(std::size_t)> item;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex lock;
  std::size_t failedItem = count;
  std::exception_ptr error;

  // Runs the next item left until none is (or one threw).
  void Work() {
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
  }
  // Starts up to `threads` threads working; those that cannot be started
  // leave the items to those running.
  void Start(std::size_t threads, std::vector<std::thread>& workers) {
    workers.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) {
      try {
        workers.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
};

void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& item) {
  if (threads == 0) threads = ParallelThreads();
  if (count <= 1 || threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) item(i);
    return;
  }
  ParallelShare share(count, item);
  std::vector<std::thread> workers;
  share.Start(std::min<std::size_t>(threads, count) - 1, workers);
  share.Work();
  for (std::thread& w : workers) w.join();
  if (share.error) std::rethrow_exception(share.error);
}

ParallelJob::ParallelJob(std::size_t count, unsigned threads, std::function<void(std::size_t)> item)
    : m_share(std::make_unique<ParallelShare>(count, std::move(item))) {
  if (threads == 0) threads = ParallelThreads();
  m_share->Start(std::min<std::size_t>(threads, count), m_workers);
}

ParallelJob::~ParallelJob() {
  try {
    Wait();
  } catch (...) {
    // Dropped, as the destructor says.
  }
}

void ParallelJob::Wait() {
  if (!m_waited) {
    m_waited = true;
    // Without a thread started, the items run here.
    if (m_workers.empty()) m_share->Work();
    for (std::thread& w : m_workers) w.join();
  }
  if (m_share->error) std::rethrow_exception(std::exchange(m_share->error, nullptr));
}

}  // namespace qv
