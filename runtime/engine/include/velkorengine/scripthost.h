// The project's scripts: the script host on SpiderMonkey.
//
// A host of the engine attaches one CScriptHost to its engine
// (CXEngine::SetScriptHost) before CXEngine::InitScriptEngine and Create;
// the engine then starts it at the end of Create (the entry script
// "index.js" of the project folder runs, the document object is made and
// the script's OnDocOpen is called) and stops it in ShutdownScriptEngine.
// Every event the engine fires reaches the project's handlers through it.
//
// Rules the host keeps:
// - Scripts are read only from the compiled project's own folder: the entry
//   script and every Include name a file inside it (no "..", no absolute
//   path, no web address); nothing is downloaded and run.
// - A call into script that runs longer than the time limit is stopped with
//   the log line "Script stopped: it ran longer than N ms." and the
//   runtime goes on; timers and handlers stay installed.
// - Script objects, handlers and timers are released when no longer used:
//   a timer is kept alive while it runs, a handler removed during the
//   firing of its event is not called afterwards in that firing.
// - Functions that would change the machine (SetSystemTime) act on the
//   runtime's own clock only.
//
// Threads. SpiderMonkey's context belongs to the thread that started the
// host, the engine's UI thread; every event and timer arrives there. One
// host runs at a time in a process (the script natives find it through a
// module pointer); the engine library initialises SpiderMonkey once per
// process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "velkorengine/xhost.h"

namespace velkorscript {
struct Host;
}

class CScriptHost : public IXScriptHost {
 public:
  struct Settings {
    // The longest a single call into script may run, in milliseconds.
    unsigned timeLimitMs = 5000;
    // A handler stopped at the time limit on this many calls in a row is
    // not called any more (0: never).
    unsigned stopsBeforeDisable = 3;
    // The most memory the scripts may hold, in bytes: objects, strings,
    // array elements and typed arrays alike (0: no limit of our own).
    std::uint64_t memoryLimitBytes = 256ull << 20;
  };

  CScriptHost();
  explicit CScriptHost(const Settings& settings);
  ~CScriptHost() override;
  CScriptHost(const CScriptHost&) = delete;
  CScriptHost& operator=(const CScriptHost&) = delete;

  // 0 when the host runs (or scripting is disabled), 1 when start failed.
  int Start(CXEngine* engine) override;
  void Stop() override;
  bool IsRunning() const;
  const Settings& GetSettings() const { return m_settings; }

  int OnDigital(void* connection, int join, int value) override;
  int OnAnalog(void* connection, int join, unsigned short value) override;
  int OnSerial(void* connection, int join, const char* text, int length) override;
  int OnConnect(void* connection) override;
  int OnDisconnect(void* connection) override;
  int OnClearAll(void* connection) override;
  unsigned long OnPagePreHide(CPageX* page) override;
  unsigned long OnPagePreShow(CPageX* page) override;
  unsigned long OnPageHide(CPageX* page) override;
  unsigned long OnPageShow(CPageX* page) override;
  int OnPress(CPageX* page, CObjX* object, int x, int y) override;
  int OnRelease(CPageX* page, CObjX* object, int x, int y) override;
  int OnDrag(CPageX* page, CObjX* object, int x, int y) override;
  int OnSubpageRelease(CSubpageX* reference, CObjX* object, int x, int y) override;

  // Fires the timer whose platform id is given (the timers' procedure).
  void FireTimer(unsigned long long id);
  // Calls a global function of the project's scripts with integer
  // arguments, under the host's lock (for tests and benchmarks): 0 when it
  // ran, 1 when it failed or does not exist.
  int CallGlobalFunction(const char* name, const int* args, int count);
  // The yardstick of the engine's event delivery: the function looked up,
  // rooted and its arguments prepared once, then called `times` times under
  // one hold of the lock. 0 when every call ran.
  int CallGlobalFunctionRepeatedly(const char* name, const int* args, int count, int times);

 private:
  Settings m_settings;
  std::unique_ptr<velkorscript::Host> m_host;
};
