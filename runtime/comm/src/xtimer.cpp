#include "velkorcomm/xtimer.h"

#include "qvcore/cstring.h"
#include "qvui/threadpriority.h"

CXTimer::CXTimer() = default;

CXTimer::CXTimer(unsigned id, unsigned interval, Callback callback, void* argument, unsigned options,
                 const char* name) {
  Init(id, interval, argument, options, name);
  if (callback) UseCallback(callback);
  CreateTimerThread();
}

CXTimer::CXTimer(unsigned id, unsigned interval, IXTimerClient* client, void* argument, unsigned options,
                 const char* name) {
  Init(id, interval, argument, options, name);
  UseClient(client);
  CreateTimerThread();
}

void CXTimer::Init(unsigned id, unsigned interval, void* argument, unsigned options, const char* name) {
  m_uiId = id;
  m_uiInterval = interval;
  m_pArg = argument;
  m_uiFlags = options & 0xFF;
  if (name) qv::CopyToBuffer(m_szName, sizeof m_szName, name);  // 63 bytes are kept
  if (options & kUserLock) m_pUserLock = std::make_unique<std::recursive_mutex>();
}

CXTimer::~CXTimer() {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    m_uiFlags |= kDestroying;
  }
  m_evWake.Set();
  if (m_thread.joinable()) {
    // The thread ends at its next wake; it is not cut off. A timer
    // destroyed from its own callback lets its thread run out alone: the
    // thread sees that in its own mark, and touches the timer no more.
    if (m_thread.get_id() == std::this_thread::get_id()) {
      m_pGone->store(true);
      m_thread.detach();
    } else {
      m_thread.join();
    }
  }
}

// The own wrapper is kept for the timer's life once made, so that a thread
// that has just taken it never calls a freed client.
void CXTimer::UseCallback(Callback callback) {
  if (!m_pOwnClient)
    m_pOwnClient = std::make_unique<CXTimerClient>(callback);
  else
    m_pOwnClient->m_pfn = callback;
  m_pClient = m_pOwnClient.get();
  m_uiFlags |= kOwnClient;
}

void CXTimer::UseClient(IXTimerClient* client) {
  m_pClient = client;
  m_uiFlags &= ~kOwnClient;
}

bool CXTimer::CreateTimerThread() {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    if (m_pClient == nullptr || (m_uiFlags & kThreadExists)) return false;
    m_uiFlags |= kThreadExists;
  }
  m_thread = std::thread([this, gone = m_pGone] { Run(*gone); });
  return true;
}

void CXTimer::StartOrWake() {
  // A thread started now waits its first interval from the new settings; a
  // running one is woken to begin its wait again with them.
  if (!CreateTimerThread()) Wake();
}

void CXTimer::Wake() {
  bool wake;
  {
    std::lock_guard<std::mutex> lock(m_cs);
    wake = (m_uiFlags & kThreadExists) && !(m_uiFlags & kCalling);
  }
  if (wake) m_evWake.Set();
}

void CXTimer::Run(const std::atomic<bool>& gone) {
  m_iSystemThreadId = qvui::GetCurrentSystemThreadId();
  if (m_iPriority != 0) qvui::SetThreadPriorityValue(m_iSystemThreadId, m_iPriority);
  for (;;) {
    DWORD wait;
    {
      std::lock_guard<std::mutex> lock(m_cs);
      if (m_uiFlags & kDestroying) break;
      wait = (m_uiFlags & kFireNow) ? 0 : (m_uiFlags & kSuspended) ? qvui::INFINITE : m_uiInterval;
    }
    const DWORD result = m_evWake.Wait(wait);
    if (result == qvui::WAIT_OBJECT_0) {
      std::lock_guard<std::mutex> lock(m_cs);
      if (m_uiFlags & kDestroying) break;
      m_uiFlags &= ~kChangeBits;
      continue;
    }
    IXTimerClient* client;
    void* argument;
    {
      std::lock_guard<std::mutex> lock(m_cs);
      if (m_uiFlags & kDestroying) break;
      m_uiFlags |= kCalling;
      if (m_uiFlags & kOneShot) m_uiFlags |= kSuspended;
      client = m_pClient;
      argument = m_pArg;
    }
    if (client) client->OnTimerExpired(this, argument);
    // The callback may have destroyed the timer (on this thread).
    if (gone.load()) return;
    std::lock_guard<std::mutex> lock(m_cs);
    m_uiFlags &= ~(kFireNow | kChangeBits | kCalling);
  }
}

int CXTimer::SetTimer(unsigned id, unsigned interval, IXTimerClient* client, void* argument, unsigned options) {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    m_uiFlags &= ~(0xFFu | kCancelled);
    m_uiFlags |= (options & 0xFF) | kChangeBits;
    m_uiId = id;
    m_uiInterval = interval;
    m_pArg = argument;
    UseClient(client);
    if (options & kUserLock && !m_pUserLock) m_pUserLock = std::make_unique<std::recursive_mutex>();
  }
  StartOrWake();
  return 1;
}

int CXTimer::SetTimer(unsigned id, unsigned interval, Callback callback, void* argument, unsigned options) {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    m_uiFlags &= ~(0xFFu | kCancelled);
    m_uiFlags |= (options & 0xFF) | kChangeBits;
    m_uiId = id;
    m_uiInterval = interval;
    m_pArg = argument;
    if (callback)
      UseCallback(callback);
    else
      UseClient(nullptr);
    if (options & kUserLock && !m_pUserLock) m_pUserLock = std::make_unique<std::recursive_mutex>();
  }
  StartOrWake();
  return 1;
}

int CXTimer::SetTimerClient(IXTimerClient* client, void* argument) {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    UseClient(client);
    m_pArg = argument;
    m_uiFlags |= kClientChanged;
  }
  StartOrWake();
  return 0;
}

int CXTimer::SetCallback(Callback callback, void* argument) {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    if (callback)
      UseCallback(callback);
    else
      UseClient(nullptr);
    m_pArg = argument;
    m_uiFlags |= kClientChanged;
  }
  StartOrWake();
  return 1;
}

int CXTimer::SetTimeInterval(unsigned ms) {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    m_uiInterval = ms;
  }
  Wake();
  return 1;
}

int CXTimer::SetTimerId(unsigned id) {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    m_uiId = id;
    m_uiFlags |= kIdChanged;
  }
  Wake();
  return 0;
}

int CXTimer::FireTimer() {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    if (m_uiFlags & kCancelled) return 0;
    m_uiFlags |= kFireNow;
  }
  Wake();
  return 1;
}

int CXTimer::SuspendTimer() {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    if (m_uiFlags & kCancelled) return 0;
    m_uiFlags |= kSuspended | kStateChanged;
  }
  Wake();
  return 1;
}

int CXTimer::ResumeTimer() {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    if (m_uiFlags & kCancelled) return 0;
    m_uiFlags &= ~kSuspended;
    m_uiFlags |= kStateChanged;
  }
  Wake();
  return 1;
}

int CXTimer::CancelTimer() {
  {
    std::lock_guard<std::mutex> lock(m_cs);
    m_uiFlags |= kCancelled | kSuspended | kStateChanged;
  }
  Wake();
  return 1;
}

int CXTimer::IsSuspended() const {
  std::lock_guard<std::mutex> lock(m_cs);
  return (m_uiFlags & kSuspended) ? 1 : 0;
}

unsigned CXTimer::GetFlags() const {
  std::lock_guard<std::mutex> lock(m_cs);
  return m_uiFlags & 0xFF;
}

void* CXTimer::GetTimerArg() const {
  std::lock_guard<std::mutex> lock(m_cs);
  return m_pArg;
}

unsigned CXTimer::GetTimerId() const {
  std::lock_guard<std::mutex> lock(m_cs);
  return m_uiId;
}

unsigned CXTimer::GetTimeInterval() const {
  std::lock_guard<std::mutex> lock(m_cs);
  return m_uiInterval;
}

CXTimer::IXTimerClient* CXTimer::GetTimerClient() const {
  std::lock_guard<std::mutex> lock(m_cs);
  return (m_uiFlags & kOwnClient) ? nullptr : m_pClient;
}

CXTimer::Callback CXTimer::GetTimerCallback() const {
  std::lock_guard<std::mutex> lock(m_cs);
  return (m_uiFlags & kOwnClient) && m_pOwnClient ? m_pOwnClient->m_pfn : nullptr;
}

int CXTimer::SetPriority(int priority) {
  m_iPriority = priority;
  const int thread = m_iSystemThreadId.load();
  if (thread == 0) return 1;  // applied when the thread starts
  return qvui::SetThreadPriorityValue(thread, priority) ? 1 : 0;
}

void CXTimer::EnterCriticalSection() {
  if (m_pUserLock) m_pUserLock->lock();
}

void CXTimer::ExitCriticalSection() {
  if (m_pUserLock) m_pUserLock->unlock();
}
