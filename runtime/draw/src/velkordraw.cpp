/*
 * Holds what the drawers share: one process-wide recursive lock and the reporting of failed
 * drawings. A failure is turned into a line of text, counted, then passed to the current sink,
 * which is stderr until another is set.
 */
#include "velkordraw/velkordraw.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <string>
#include <typeinfo>

#include "qvcore/version.h"

namespace velkordraw {

int Initialize() { return 1; }
int Destroy() { return 1; }
const char* VersionText() { return qv::kFileVersion; }

std::recursive_mutex& DrawingLock() {
  static std::recursive_mutex lock;
  return lock;
}

namespace {

void WriteToStderr(const char* line) { std::fprintf(stderr, "%s\n", line); }

std::atomic<DrawFailureSink> g_failureSink{&WriteToStderr};
std::atomic<unsigned> g_failures{0};

}  // namespace

DrawFailureSink SetDrawFailureSink(DrawFailureSink sink) {
  return g_failureSink.exchange(sink ? sink : &WriteToStderr);
}

// Must be called from within a catch block: the bare throw picks up the exception in flight, and
// without one it ends the process.
void ReportDrawFailure(const char* what) {
  std::string reason;
  try {
    throw;
  } catch (const std::exception& e) {
    reason = e.what();
    if (reason.empty()) reason = typeid(e).name();
  } catch (...) {
    reason = "an exception that is not a standard one";
  }
  const std::string line = std::string("velkordraw64: drawing ") + (what ? what : "an object") + " failed: " + reason;
  g_failures.fetch_add(1);
  g_failureSink.load()(line.c_str());
}

unsigned DrawFailureCount() { return g_failures.load(); }

}  // namespace velkordraw
