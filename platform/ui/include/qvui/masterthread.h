// Per-panel values kept by master thread. One process may run several
// panels, each on the thread that created it; worker threads are recorded
// under the thread that started them, so that a worker finds its panel's
// values. One registry per process, for every runtime library: it lives in
// this shared layer with the thread numbering it keys on.
#pragma once

#include <map>
#include <mutex>

#include "qvcore/types.h"
#include "qvui/window.h"

// The calling thread's id (never 0, never reused): the one thread numbering
// of the process.
using qvui::GetCurrentThreadId;

class MasterThreadFinder {
 public:
  // Records the thread under the root of the given master. Called by every
  // runtime library right after it has started a worker thread.
  static void SetMasterThread(DWORD threadId, DWORD masterThreadId);
  // The master recorded for the thread; an unknown thread becomes its own.
  static DWORD GetMasterThread(DWORD threadId);

 private:
  static DWORD CheckMasterThread(DWORD threadId);
  static std::recursive_mutex m_gmCriticalSection;
  static std::map<DWORD, DWORD> stlmap_masterThreadMap;
};

// A map from master thread to a value. The map never owns what a pointer
// value points to. Its lock is always taken before the finder's.
template <class T>
class CMasterThreadMap {
 public:
  CMasterThreadMap() = default;
  explicit CMasterThreadMap(const T& initial) { SetValue(GetCurrentThreadId(), initial); }
  CMasterThreadMap(const CMasterThreadMap&) = delete;
  CMasterThreadMap& operator=(const CMasterThreadMap&) = delete;

  void SetValue(DWORD threadId, const T& value) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_map[MasterThreadFinder::GetMasterThread(threadId)] = value;
  }
  T GetValue(DWORD threadId) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_map[MasterThreadFinder::GetMasterThread(threadId)];
  }
  CMasterThreadMap& operator=(const T& value) {
    SetValue(GetCurrentThreadId(), value);
    return *this;
  }
  operator T() { return GetValue(GetCurrentThreadId()); }

 private:
  std::recursive_mutex m_lock;
  std::map<DWORD, T> m_map;
};
