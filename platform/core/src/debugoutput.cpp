#include "qvcore/debugoutput.h"

#include <syslog.h>

#include <mutex>
#include <string>
#include <utility>

namespace qv {

namespace {

std::mutex g_sinkLock;
std::function<void(const CString&)> g_sink;

}  // namespace

void OutputDebugText(const CString& text) {
  std::function<void(const CString&)> sink;
  {
    std::lock_guard<std::mutex> hold(g_sinkLock);
    sink = g_sink;
  }
  if (sink) {
    sink(text);
    return;
  }
  // One log entry per call; the log keeps no trailing newline of its own.
  std::string line(text.GetString());
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.empty()) return;
  syslog(LOG_USER | LOG_DEBUG, "%s", line.c_str());
}

void SetDebugOutputSink(std::function<void(const CString& text)> sink) {
  std::lock_guard<std::mutex> hold(g_sinkLock);
  g_sink = std::move(sink);
}

}  // namespace qv
