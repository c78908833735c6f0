// One running instance of a program per user and display, and the
// hand-over of a later start's command line to the instance that runs.
//
// The instance holds an exclusive lock on "<name>.lock" in a folder of the
// user's own (mode 0700) for as long as it lives; the lock goes with the
// process, also when it ends without cleaning up, so a stale lock never
// keeps a new start out. The running instance listens on "<name>.sock"
// (mode 0600) in the same folder. A later start that cannot take the lock
// connects, checks that the peer is the same user, sends its text
// (a 4-byte little-endian length, then the bytes) and reads "ok\n". The
// listener checks the peer's user too, takes at most kMaxHandOverBytes and
// answers only when the whole text arrived and
// its handler has run.
//
// The running instance's listener calls its handler on its own thread;
// the handler brings the text to the UI thread by posting (window.h).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace qvui {

inline constexpr std::size_t kMaxHandOverBytes = 64 * 1024;

// $XDG_RUNTIME_DIR/<program>/, or "<cache>/<program>/instance/" when there
// is no runtime folder; ends in '/'. Empty when there is neither.
std::string DefaultInstanceFolder(const std::string& program);

// The instance name of a program on the display it starts on: the program
// and the display ("quorvel-:0"), with every character of the display that
// is not a letter, a digit, '.', ':' or '-' made '_'.
std::string InstanceNameForDisplay(const std::string& program, const char* display);

class CSingleInstance {
 public:
  enum class Result { kFirst, kOther, kFailed };

  CSingleInstance();
  ~CSingleInstance();
  CSingleInstance(const CSingleInstance&) = delete;
  CSingleInstance& operator=(const CSingleInstance&) = delete;

  // Takes the lock of the name in the folder (made when missing): kFirst
  // when this is the only instance, kOther when another one holds it,
  // kFailed with the reason in error when the folder cannot be used.
  Result Acquire(const std::string& folder, const std::string& name, std::string& error);
  // The first instance starts listening for later starts; onText gets each
  // text handed over, on the listener's thread. False with the reason.
  bool Listen(std::function<void(const std::string&)> onText, std::string& error);
  const std::string& GetSocketPath() const { return m_socketPath; }

 private:
  void Run();

  std::string m_lockPath;
  std::string m_socketPath;
  int m_lock = -1;
  int m_listen = -1;
  int m_wake[2] = {-1, -1};
  std::function<void(const std::string&)> m_onText;
  struct Thread;
  std::unique_ptr<Thread> m_thread;
};

// A later start hands its text to the instance that holds the name's lock,
// waiting at most `wait` for it to listen (it may still be starting). False
// with the reason in error when no instance took it.
bool HandOverToRunningInstance(const std::string& folder, const std::string& name, const std::string& text,
                               std::chrono::milliseconds wait, std::string& error);

}  // namespace qvui
