// Work shared out to threads: items of one job run on the calling thread
// and on more threads started for the job, each taking the next item left
// until none is. The call returns once every thread has finished.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace qv {

// The threads a job may use on this machine: the processors, at least 1 and
// at most 16.
unsigned ParallelThreads();

// Runs item(0) ... item(count - 1), on at most `threads` threads (the
// calling one among them; 0 stands for ParallelThreads()). Items start in
// the order of their numbers; when an item throws, no item not yet started
// starts, and once all threads have finished the exception of the lowest
// numbered item that threw is thrown again, as a loop would have thrown
// it. Threads that cannot be started leave the items to those running;
// with one thread, or one item, everything runs on the calling thread.
void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& item);

// The items of a ParallelFor on up to `threads` threads other than the
// calling one (0 stands for ParallelThreads()), which goes on at once
// instead of waiting: for work a thread may take part in as it can but
// must never wait for. Wait returns once every thread has finished and
// throws again what ParallelFor would have thrown; the destructor waits,
// dropping that. When no thread can be started, the items run in Wait (or
// the destructor).
struct ParallelShare;
class ParallelJob {
 public:
  ParallelJob(std::size_t count, unsigned threads, std::function<void(std::size_t)> item);
  ~ParallelJob();
  ParallelJob(const ParallelJob&) = delete;
  ParallelJob& operator=(const ParallelJob&) = delete;
  void Wait();

 private:
  std::unique_ptr<ParallelShare> m_share;
  std::vector<std::thread> m_workers;
  bool m_waited = false;
};

}  // namespace qv
