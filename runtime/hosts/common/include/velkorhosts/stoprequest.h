// The stop request between runtimes of one user: "Velkor stopVelkor" (the
// design program sends it before it starts the runtime on a new build)
// asks every running Velkor of the same user to close as if the user had
// closed it.
//
// Every running runtime listens on a UNIX socket of its own, "<pid>.sock"
// in the user's stop folder (mode 0700, the sockets 0600). A request
// connects, checks that the peer is the same user, writes "stop\n" and
// reads "stopping\n"; the runtime keeps the connection open until it has
// closed, so the sender can wait for the end.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace velkorhosts {

// $XDG_RUNTIME_DIR/velkor, or "stop/" in the cache root when there is no
// runtime folder; ends in '/'. Empty when there is neither (no folder of
// the user's own: a listener then refuses to start).
std::string DefaultStopFolder();

class CStopListener {
 public:
  CStopListener();
  ~CStopListener();
  CStopListener(const CStopListener&) = delete;
  CStopListener& operator=(const CStopListener&) = delete;

  // Starts listening in the folder (made when missing). onStop is called
  // once, on the listener's own thread, for the first request of the
  // same user. False with the reason in error.
  bool Start(const std::string& folder, std::function<void()> onStop, std::string& error);
  const std::string& GetSocketPath() const { return m_path; }

 private:
  void Run();

  std::string m_path;
  std::function<void()> m_onStop;
  int m_listen = -1;
  int m_wake[2] = {-1, -1};
  struct Thread;
  std::unique_ptr<Thread> m_thread;
};

// Asks every runtime listening in the folder to stop and waits, at most the
// time given, until they have closed. Sockets that nobody listens on any
// more are removed. Returns the number of runtimes that took the request.
int SendStopRequest(const std::string& folder, std::chrono::milliseconds wait);

}  // namespace velkorhosts
