// Work shared out to a few threads for the length of one call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace qv {

// Runs the work on the calling thread and on threads - 1 more; returns
// when all have finished. The work takes its own items until none is left.
// Threads that cannot be started leave the rest to those running.
inline void RunOnWorkers(unsigned threads, const std::function<void()>& work) {
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t) {
    try {
      workers.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
  for (std::thread& w : workers) w.join();
}

// How many threads to share `items` items out to: one for every `perThread`
// of them, at most `most` and at most what the machine runs at once.
inline unsigned WorkerCount(std::size_t items, std::size_t perThread, unsigned most) {
  const unsigned machine = std::max(std::thread::hardware_concurrency(), 1u);
  const std::size_t wanted = perThread == 0 ? items : (items + perThread - 1) / perThread;
  return static_cast<unsigned>(std::clamp<std::size_t>(wanted, 1, std::min(machine, most)));
}

}  // namespace qv
