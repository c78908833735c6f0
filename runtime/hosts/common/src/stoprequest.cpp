/*
 * Lets one process ask the user's running runtimes to stop and then wait for them to end. A
 * listener binds a Unix socket named after its process id in a private folder, and a thread of its
 * own answers requests and calls the stop callback. The sender walks the same folder, writes the
 * request to each socket it can reach and counts those that answer. An answered connection stays
 * open until the listener's thread ends, so its end of file tells the sender that the runtime has
 * closed.
 */
#include "velkorhosts/stoprequest.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "qvcore/paths.h"
#include "qvui/localsocket.h"
#include "velkorhosts/hostsettings.h"
#include "velkorhosts/webhosts.h"

namespace fs = std::filesystem;

namespace velkorhosts {

namespace {

// Both texts travel without their terminating zero (sizeof minus 1: 5 and 9 bytes), which matches
// the strlen that ReadExactly waits for. Listener and sender must agree on them byte for byte.
constexpr char kRequest[] = "stop\n";
constexpr char kAnswer[] = "stopping\n";

// Reads until the text is complete or the time is up.
bool ReadExactly(int fd, const char* text, int timeoutMs) {
  std::string got(std::strlen(text), '\0');
  return qvui::ReadFully(fd, got.data(), got.size(), timeoutMs) && got == text;
}

bool MakeFolder(const std::string& folder, std::string& error) {
  switch (MakePrivateFolder(folder)) {
    case 0: return true;
    case 1: error = "the folder \"" + folder + "\" cannot be used for stop requests"; return false;
    default: error = "the folder \"" + folder + "\" cannot be made private"; return false;
  }
}

}  // namespace

// XDG_RUNTIME_DIR counts only when it is an absolute path; otherwise a folder below the cache root
// is used. An empty result means there is no folder of the user's own: Start reports that as an
// error, SendStopRequest as nobody to tell.
std::string DefaultStopFolder() {
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && run[0] == '/') return std::string(run) + "/velkor/";
  const std::string cache = DefaultCacheRoot();
  return cache.empty() ? std::string() : cache + "stop/";
}

// Held through a pointer that stays null until Start has a listening socket, which is how the
// destructor knows whether there is a thread to wake and join.
struct CStopListener::Thread {
  std::thread thread;
};

CStopListener::CStopListener() = default;

// The order matters: the byte in the pipe ends the poll in Run, the join waits until Run no longer
// uses the descriptors, and only then are they closed. Descriptors that a failed Start left open
// are closed here too.
CStopListener::~CStopListener() {
  if (m_thread) {
    const char wake = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &wake, 1);
    m_thread->thread.join();
  }
  for (int fd : {m_listen, m_wake[0], m_wake[1]})
    if (fd >= 0) ::close(fd);
  if (!m_path.empty()) ::unlink(m_path.c_str());
}

bool CStopListener::Start(const std::string& folderIn, std::function<void()> onStop, std::string& error) {
  if (folderIn.empty()) {
    error =
        "there is no folder of the user's own for stop requests: neither XDG_RUNTIME_DIR, XDG_CACHE_HOME nor "
        "HOME is set";
    return false;
  }
  std::string folder = folderIn;
  if (folder.empty() || folder.back() != '/') folder += '/';
  if (!MakeFolder(folder, error)) return false;
  // The process id gives each runtime its own name, such as "4321.sock"; the sender finds it by
  // the extension.
  const std::string path = folder + std::to_string(::getpid()) + ".sock";
  sockaddr_un address;
  if (!qvui::MakeLocalAddress(path, address)) {
    error = "the stop socket path \"" + path + "\" is too long";
    return false;
  }
  m_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (::pipe2(m_wake, O_CLOEXEC) != 0 || m_listen < 0) {
    error = "no socket for stop requests: " + std::string(std::strerror(errno));
    return false;
  }
  ::unlink(path.c_str());  // one left by an earlier process of the same id
  // With this mask bind creates the socket file with mode 0600, so there is no moment at which
  // another user could connect to it.
  const mode_t old = ::umask(0177);
  const int bound = ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::umask(old);
  if (bound != 0 || ::chmod(path.c_str(), 0600) != 0 || ::listen(m_listen, 4) != 0) {
    error = "cannot listen for stop requests on \"" + path + "\": " + std::strerror(errno);
    return false;
  }
  // The path and the callback must be set before the thread starts, because Run reads the callback
  // without a lock.
  m_path = path;
  m_onStop = std::move(onStop);
  m_thread = std::make_unique<Thread>();
  m_thread->thread = std::thread([this] { Run(); });
  return true;
}

// The callback runs on this thread, so it must not destroy the listener, whose destructor joins
// this thread. It is called for the first answered request only; later ones are still answered and
// held.
void CStopListener::Run() {
  std::vector<int> held;  // answered requests: closed when the runtime has closed
  bool stopped = false;
  for (;;) {
    pollfd p[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Looked at before the listening socket, so that a shutdown wins over a request that arrives
    // at the same time.
    if (p[1].revents) break;
    if (!(p[0].revents & POLLIN)) continue;
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // A peer that fails the user check, does not send the request within a second or cannot take
    // the answer is dropped without any effect on the runtime.
    if (!qvui::PeerIsSameUser(fd) || !ReadExactly(fd, kRequest, 1000) ||
        ::write(fd, kAnswer, sizeof kAnswer - 1) != static_cast<ssize_t>(sizeof kAnswer - 1)) {
      ::close(fd);
      continue;
    }
    held.push_back(fd);
    if (!stopped && m_onStop) m_onStop();
    stopped = true;
  }
  for (int fd : held) ::close(fd);
}

// Returns how many runtimes answered, not how many ended within the wait. A folder that does not
// exist only sets ec and gives no entries, so the result is 0.
int SendStopRequest(const std::string& folderIn, std::chrono::milliseconds wait) {
  if (folderIn.empty()) return 0;  // no stop folder: no runtime can listen
  std::string folder = folderIn;
  if (folder.empty() || folder.back() != '/') folder += '/';
  std::vector<int> told;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string path = entry.path().string();
    if (entry.path().extension() != ".sock") continue;
    struct stat st {};
    // lstat does not follow links, so a link named like a socket is passed over, as is a socket of
    // another user.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) continue;
    sockaddr_un address;
    if (!qvui::MakeLocalAddress(path, address)) continue;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) continue;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      // Nobody listens: a runtime that ended without removing it.
      if (errno == ECONNREFUSED) ::unlink(path.c_str());
      ::close(fd);
      continue;
    }
    if (!qvui::PeerIsSameUser(fd) ||
        ::write(fd, kRequest, sizeof kRequest - 1) != static_cast<ssize_t>(sizeof kRequest - 1) ||
        !ReadExactly(fd, kAnswer, 1000)) {
      ::close(fd);
      continue;
    }
    told.push_back(fd);
  }
  // The runtimes close their end when they have closed.
  const auto end = std::chrono::steady_clock::now() + wait;
  // All runtimes share one deadline: with a wait of 5000 ms, a first one that takes 3000 leaves
  // 2000 for the next. A read of 0 is the closed end being waited for; a stray byte is dropped and
  // the wait goes on.
  for (int fd : told) {
    for (;;) {
      const int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count());
      pollfd p{fd, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, left) <= 0) break;
      char c;
      if (::read(fd, &c, 1) <= 0) break;
    }
    ::close(fd);
  }
  return static_cast<int>(told.size());
}

}  // namespace velkorhosts
