// Threads, events and locks of the runtime's socket library.
#include "velkordata/nvos.h"

#include <cerrno>
#include <chrono>

#include "qvui/masterthread.h"
#include "qvui/threadpriority.h"

namespace NvOs {

// The flag changes under the lock, so a waiter that has just found it false cannot miss the
// wake-up. With nobody waiting it stays set, and a later Wait returns at once. A manual event
// wakes all waiters; otherwise one is enough, since the first one through clears the flag.
void CEvent::Set() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_set = true;
  }
  if (m_manual)
    m_changed.notify_all();
  else
    m_changed.notify_one();
}

void CEvent::Reset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_set = false;
}

// A negative ms waits without limit, and 0 just tests the flag. The predicate keeps a spurious
// wake-up from counting as a signal.
bool CEvent::Wait(int ms) {
  std::unique_lock<std::mutex> lock(m_mutex);
  const auto signalled = [this] { return m_set; };
  if (ms < 0)
    m_changed.wait(lock, signalled);
  else if (!m_changed.wait_for(lock, std::chrono::milliseconds(ms), signalled))
    return false;
  // The lock is still held here, so one Set lets a single waiter through.
  if (!m_manual) m_set = false;
  return true;
}

bool COSThread::CThreadClient::OnStart(COSThread& thread) {
  const Callbacks& c = m_callbacks;
  return c.onStart ? c.onStart(&thread, c.user, c.first, c.second) != 0 : true;
}

bool COSThread::CThreadClient::Run(COSThread& thread) {
  const Callbacks& c = m_callbacks;
  return c.run ? c.run(&thread, c.user, c.first, c.second) != 0 : false;
}

bool COSThread::CThreadClient::RequestStop(COSThread& thread) {
  const Callbacks& c = m_callbacks;
  return c.requestStop ? c.requestStop(&thread, c.user, c.first, c.second) != 0 : false;
}

// Routine stores this result as the thread's exit code.
int COSThread::CThreadClient::OnExit(COSThread& thread) {
  const Callbacks& c = m_callbacks;
  return c.onExit ? c.onExit(&thread, c.user, c.first, c.second) : 0;
}

namespace {

// The platform priority value of a level 1 to 7; false out of range.
bool PriorityValue(int level, int& value) {
  // Level 4 reads index 3 and gives 0; level 7 gives 15.
  static const int kValues[7] = {-15, -2, -1, 0, 1, 2, 15};
  if (level < 1 || level > 7) return false;
  value = kValues[level - 1];
  return true;
}

}  // namespace

// The client is held by bare pointer and must outlive the thread's use of it. A level out of range
// gives 0, the same as level 4.
COSThread::COSThread(IThreadClient* client, const char* name, int priority)
    : m_name(name ? name : ""), m_client(client) {
  int value = 0;
  m_priority = PriorityValue(priority, value) ? value : 0;
}

COSThread::COSThread(const CThreadClient::Callbacks& callbacks, const char* name, int priority)
    : COSThread(nullptr, name, priority) {
  m_ownClient = std::make_unique<CThreadClient>(callbacks);
  m_client = m_ownClient.get();
}

COSThread::~COSThread() {
  Stop(666, 1000);
  // Destroyed from its own thread (against the rule above): the thread is
  // let go rather than joined with itself.
  if (m_thread.joinable()) m_thread.detach();
}

bool COSThread::IsCurrentThread() const {
  return m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id();
}

bool COSThread::Start(int startMode) {
  // An earlier run must be joined first, because assigning to a std::thread that is still joinable
  // terminates the process. Called from the thread itself, Stop refuses and so does Start.
  if (!Stop(665, 1000)) return false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released = startMode == kStartRunning;
    m_routineDone = false;
  }
  m_runState = startMode == kStartRunning ? kRunning : kCreated;
  m_exitCode = 0;
  try {
    // The argument is evaluated on the calling thread, which is how Routine learns its creator's
    // id.
    m_thread = std::thread(&COSThread::Routine, this, qvui::GetCurrentThreadId());
  } catch (const std::system_error&) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routineDone = true;
    m_runState = kEnded;
    return false;
  }
  return true;
}

void COSThread::Resume() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released = true;
  }
  m_changed.notify_all();
}

void COSThread::Routine(DWORD creator) {
  m_threadId = qvui::GetCurrentThreadId();
  m_systemId = qvui::GetCurrentSystemThreadId();
  // The thread's panel is its creator's.
  MasterThreadFinder::SetMasterThread(m_threadId, creator);
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    // A thread started suspended stays here until Resume or Stop sets the flag. Because the flag
    // persists, a Resume that comes before this wait is not lost.
    m_changed.wait(lock, [this] { return m_released; });
  }
  ApplyPriority();
  // Stays the exit code when there is no client.
  int code = -2;
  if (m_client) {
    m_runState = kRunning;
    m_client->OnStart(*this);
    m_client->Run(*this);
    code = m_client->OnExit(*this);
  }
  m_exitCode = code;
  m_runState = kEnded;
  {
    // Set after the exit code and run state, so both are final once Stop sees the flag.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routineDone = true;
  }
  m_changed.notify_all();
}

bool COSThread::Stop(int exitCode, int waitMs) {
  if (!m_thread.joinable()) {
    m_runState = kEnded;
    return true;
  }
  if (IsCurrentThread()) return false;
  if (m_client) m_client->RequestStop(*this);
  // A suspended thread is let run so that it can end.
  Resume();
  bool ended = false;
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    ended =
        m_changed.wait_for(lock, std::chrono::milliseconds(waitMs < 0 ? 0 : waitMs), [this] { return m_routineDone; });
  }
  // Blocks until Routine has returned, however long that takes; waitMs only decides whether
  // exitCode replaces the client's own code.
  m_thread.join();
  if (!ended) m_exitCode = exitCode;
  m_runState = kEnded;
  return true;
}

bool COSThread::SetPriority(int level) {
  int value = 0;
  if (!PriorityValue(level, value)) return false;
  m_priority = value;
  // With no running thread to change, the value is just stored, and Routine applies it on the next
  // run.
  return m_runState == kEnded || m_systemId == 0 ? true : ApplyPriority();
}

bool COSThread::ApplyPriority() {
  const int id = m_systemId.load();
  if (id == 0) return false;
  return qvui::SetThreadPriorityValue(id, m_priority);
}

}  // namespace NvOs
