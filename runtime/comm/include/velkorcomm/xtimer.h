// A timer that calls its client on a thread of its own, periodically or
// once, with suspend, resume, fire-now and cancel. Its waits follow the
// process clock. A client may destroy the timer from its own call: the
// thread then ends without touching the timer again.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "qvcore/types.h"
#include "qvui/clock.h"

class CXTimer {
 public:
  class IXTimerClient {
   public:
    virtual ~IXTimerClient() = default;
    virtual int OnTimerExpired(CXTimer* timer, void* argument) = 0;
  };
  using Callback = int (*)(CXTimer*, void*);

  // The timer's own client around a callback.
  class CXTimerClient : public IXTimerClient {
   public:
    explicit CXTimerClient(Callback f) : m_pfn(f) {}
    int OnTimerExpired(CXTimer* timer, void* argument) override { return m_pfn ? m_pfn(timer, argument) : 0; }
    Callback m_pfn;
  };

  // Option and state bits.
  enum : unsigned {
    kOneShot = 0x0001,
    kSuspended = 0x0004,
    kFireNow = 0x0008,
    kUserLock = 0x0020,
    kThreadExists = 0x0100,
    kStateChanged = 0x0400,
    kIdChanged = 0x1000,
    kClientChanged = 0x2000,
    kChangeBits = 0x3E00,
    kCalling = 0x4000,
    kCancelled = 0x8000,
    kOwnClient = 0x10000,
    kDestroying = 0x20000,
  };

  CXTimer();
  CXTimer(unsigned id, unsigned interval, Callback callback, void* argument, unsigned options, const char* name);
  CXTimer(unsigned id, unsigned interval, IXTimerClient* client, void* argument, unsigned options, const char* name);
  virtual ~CXTimer();
  CXTimer(const CXTimer&) = delete;
  CXTimer& operator=(const CXTimer&) = delete;

  int SetTimer(unsigned id, unsigned interval, IXTimerClient* client, void* argument, unsigned options);
  int SetTimer(unsigned id, unsigned interval, Callback callback, void* argument, unsigned options);
  int SetTimerClient(IXTimerClient* client, void* argument);
  int SetCallback(Callback callback, void* argument);
  int SetTimeInterval(unsigned ms);
  int SetTimerId(unsigned id);
  int FireTimer();
  int SuspendTimer();
  int ResumeTimer();
  int CancelTimer();

  int IsSuspended() const;
  unsigned GetFlags() const;
  void* GetTimerArg() const;
  unsigned GetTimerId() const;
  unsigned GetTimeInterval() const;
  IXTimerClient* GetTimerClient() const;
  Callback GetTimerCallback() const;
  const char* GetName() const { return m_szName; }
  // The priority of the timer's thread, in the platform's numbering (0
  // normal, 1 above normal, 2 highest, 15 time-critical, -1 below normal,
  // -2 lowest, -15 idle): applied at once to a running thread, else when
  // the thread starts. 0 when the system does not grant it (a priority
  // above normal needs the right to raise it).
  int SetPriority(int priority);
  int GetPriority() const { return m_iPriority.load(); }
  void EnterCriticalSection();
  void ExitCriticalSection();

  static constexpr unsigned ms_kuiTHREAD_TIMEOUT = 1000;

 private:
  void Init(unsigned id, unsigned interval, void* argument, unsigned options, const char* name);
  void UseCallback(Callback callback);
  void UseClient(IXTimerClient* client);
  // Starts the timer's thread when it has none and a client to call: true
  // when it started one now, which takes the settings as it begins.
  bool CreateTimerThread();
  void Wake();
  // After a change of settings: starts the thread, or wakes the running one.
  void StartOrWake();
  // The thread's loop; `gone` is set when the timer was destroyed from the
  // thread's own call.
  void Run(const std::atomic<bool>& gone);

  unsigned m_uiId = 0;
  void* m_pArg = nullptr;
  std::thread m_thread;
  // Shared with the thread, so that it outlives a timer destroyed from the
  // thread's own call.
  std::shared_ptr<std::atomic<bool>> m_pGone = std::make_shared<std::atomic<bool>>(false);
  qvui::Event m_evWake{false};
  std::unique_ptr<std::recursive_mutex> m_pUserLock;
  mutable std::mutex m_cs;
  IXTimerClient* m_pClient = nullptr;
  std::unique_ptr<CXTimerClient> m_pOwnClient;
  unsigned m_uiInterval = 0;
  unsigned m_uiFlags = 0;
  char m_szName[64] = {};
  std::atomic<int> m_iPriority{0};
  // The system's id of the timer's thread once it runs.
  std::atomic<int> m_iSystemThreadId{0};
};
