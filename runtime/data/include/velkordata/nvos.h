// Threads and locks of the runtime's socket library, and the error value
// its socket objects carry.
//
// A COSThread runs one client (IThreadClient) on a thread of its own: the
// client's OnStart, Run and OnExit in turn, OnExit's result being the
// thread's exit code. Stopping asks the client to stop (RequestStop) and
// waits for the thread; a thread that does not end in the time given is
// waited for on (a thread is never killed in the middle of its work,
// which could leave a lock taken or a buffer half written), and its exit
// code is then the one Stop was given. A thread is never stopped from
// inside itself.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "qvcore/types.h"

namespace NvError {

// The last socket error code (the platform's numbering, 0 = none) of the
// object it is a base of.
class CError {
 public:
  int GetLastError() const { return m_nError; }
  void SetLastError(int error) { m_nError = error; }
  void ClearError() { m_nError = 0; }

 private:
  int m_nError = 0;
};

}  // namespace NvError

namespace NvOs {

// A lock the same thread may take again. Taken through a Guard, which
// leaves it on every way out of the scope, exceptions included.
class CCritSectLock {
 public:
  CCritSectLock() = default;
  CCritSectLock(const CCritSectLock&) = delete;
  CCritSectLock& operator=(const CCritSectLock&) = delete;
  void Lock() { m_mutex.lock(); }
  void Unlock() { m_mutex.unlock(); }

  class Guard {
   public:
    explicit Guard(CCritSectLock& lock) : m_lock(&lock) {
      lock.Lock();
      m_held.store(1);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { Leave(); }
    // Leaves the lock before the end of the scope (once).
    void Leave() {
      if (m_held.exchange(0) != 0) m_lock->Unlock();
    }

   private:
    CCritSectLock* m_lock;
    std::atomic<int> m_held{0};
  };

 private:
  std::recursive_mutex m_mutex;
};

// A manual- or auto-reset event. The name is kept for the reader only.
class CEvent {
 public:
  CEvent(bool manualReset, bool initialState, const char* name)
      : m_manual(manualReset), m_set(initialState), m_name(name ? name : "") {}
  void Set();
  void Reset();
  // True when signalled within the time (ms; negative: no limit); an
  // auto-reset event is reset by the wait that saw it.
  bool Wait(int ms);
  const std::string& GetName() const { return m_name; }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  const bool m_manual;
  bool m_set;
  std::string m_name;
};

class COSThread {
 public:
  // Run states.
  enum { kCreated = 1, kRunning = 2, kEnded = 3 };
  // Start modes: running at once, or created waiting for Resume.
  enum { kStartSuspended = 1, kStartRunning = 2 };

  class IThreadClient {
   public:
    virtual ~IThreadClient() = default;
    virtual bool OnStart(COSThread&) { return true; }
    virtual bool Run(COSThread& thread) = 0;
    // Asked from another thread: the client makes its Run return.
    virtual bool RequestStop(COSThread& thread) = 0;
    virtual int OnExit(COSThread&) { return 0; }
  };

  // A client made of callbacks, each called with the thread, the user
  // data and the two values given. A missing callback answers true for
  // OnStart, false for Run and RequestStop and 0 for OnExit.
  class CThreadClient : public IThreadClient {
   public:
    using Callback = int (*)(COSThread* thread, void* user, std::intptr_t first, std::intptr_t second);
    struct Callbacks {
      Callback onStart = nullptr;
      Callback run = nullptr;
      Callback requestStop = nullptr;
      Callback onExit = nullptr;
      void* user = nullptr;
      std::intptr_t first = 0;
      std::intptr_t second = 0;
    };
    explicit CThreadClient(const Callbacks& callbacks) : m_callbacks(callbacks) {}
    bool OnStart(COSThread& thread) override;
    bool Run(COSThread& thread) override;
    bool RequestStop(COSThread& thread) override;
    int OnExit(COSThread& thread) override;

   private:
    Callbacks m_callbacks;
  };

  // A thread of the client (not owned), or of callbacks (the thread owns
  // the client it makes of them); priority 1 to 7 as SetPriority.
  COSThread(IThreadClient* client, const char* name, int priority);
  COSThread(const CThreadClient::Callbacks& callbacks, const char* name, int priority);
  COSThread(const COSThread&) = delete;
  COSThread& operator=(const COSThread&) = delete;
  // Stops the thread (exit code 666, 1000 ms).
  ~COSThread();

  // Stops an earlier run (exit code 665, 1000 ms), then starts the thread,
  // running or suspended by the mode. False when no thread could be made.
  bool Start(int startMode);
  // Lets a suspended thread run.
  void Resume();
  // True when the thread has ended (or never ran); false when called on
  // the thread itself, which goes on running.
  bool Stop(int exitCode, int waitMs);
  // 1 idle, 2 lowest, 3 below normal, 4 normal, 5 above normal, 6 highest,
  // 7 time-critical. The value is kept and applied to a running thread;
  // false for a value out of range or one the system does not grant (a
  // priority above normal needs the right to raise it).
  bool SetPriority(int level);

  int GetRunState() const { return m_runState.load(); }
  // The thread's exit code: -2 when it ran without a client.
  int GetExitCode() const { return m_exitCode.load(); }
  // The platform priority value of the level set (idle -15 ... time-critical 15).
  int GetPriorityValue() const { return m_priority; }
  DWORD GetThreadId() const { return m_threadId.load(); }
  const std::string& GetName() const { return m_name; }
  // True when called on this object's thread.
  bool IsCurrentThread() const;

 private:
  void Routine(DWORD creator);
  bool ApplyPriority();

  std::thread m_thread;
  std::string m_name;
  std::atomic<int> m_priority{0};
  std::atomic<DWORD> m_threadId{0};
  std::atomic<int> m_systemId{0};
  std::atomic<int> m_runState{kEnded};
  std::atomic<int> m_exitCode{0};
  IThreadClient* m_client = nullptr;
  std::unique_ptr<CThreadClient> m_ownClient;
  // The start gate of a suspended thread and the end of the routine.
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_released = false;
  bool m_routineDone = true;
};

}  // namespace NvOs
