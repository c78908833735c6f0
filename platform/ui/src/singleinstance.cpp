/*
 * Lets the first start of a program hold a file lock and listen on a local socket, while a later
 * start hands over its command line and gets a short answer back. Acquire must give kFirst before
 * Listen, which starts the thread that executes Run. A start that gets kOther can call
 * HandOverToRunningInstance with the same folder and name. Each message is a four-byte
 * little-endian length and then the text, limited to kMaxHandOverBytes on both sides.
 */
#include "qvui/singleinstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "qvcore/byteorder.h"
#include "qvcore/paths.h"
#include "qvui/localsocket.h"

namespace qvui {

namespace {

constexpr char kAnswer[] = "ok\n";
constexpr int kReadTimeoutMs = 2000;

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

// An XDG_RUNTIME_DIR that is not an absolute path is passed over; an empty result means that no
// folder was found, which Acquire reports as a failure.
std::string DefaultInstanceFolder(const std::string& program) {
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && run[0] == '/') return WithSlash(run) + program + "/";
  const std::string cache = qv::XdgCacheHome();
  return cache.empty() ? std::string() : cache + "/" + program + "/instance/";
}

std::string InstanceNameForDisplay(const std::string& program, const char* display) {
  std::string name = program + "-";
  // Keeps the result usable as one file name: with program "p", display ":0" gives "p-:0" and
  // "a/b" gives "p-a_b", so no slash of the display gets into the path. Null counts as empty.
  for (const char* c = display ? display : ""; *c; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    name += std::isalnum(u) || u == '.' || u == ':' || u == '-' ? static_cast<char>(u) : '_';
  }
  return name;
}

struct CSingleInstance::Thread {
  std::thread thread;
};

CSingleInstance::CSingleInstance() = default;

CSingleInstance::~CSingleInstance() {
  if (m_thread) {
    // The byte makes the poll in Run return and end its loop. The join comes before the
    // descriptors are closed, because Run still uses them, and it waits for a sender in hand. The
    // object must not be destroyed from within onText, which runs on that same thread.
    const char wake = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &wake, 1);
    m_thread->thread.join();
  }
  // The socket goes before the lock: a start that takes the lock next
  // finds no socket of this instance.
  if (!m_socketPath.empty() && m_listen >= 0) ::unlink(m_socketPath.c_str());
  for (int fd : {m_listen, m_wake[0], m_wake[1], m_lock})
    if (fd >= 0) ::close(fd);
}

CSingleInstance::Result CSingleInstance::Acquire(const std::string& folderIn, const std::string& name,
                                                 std::string& error) {
  if (folderIn.empty()) {
    error =
        "there is no folder of the user's own for the running instance: neither XDG_RUNTIME_DIR, "
        "XDG_CACHE_HOME nor HOME is set";
    return Result::kFailed;
  }
  const std::string folder = WithSlash(folderIn);
  switch (qv::MakePrivateFolder(folder)) {
    case 0: break;
    case 1: error = "the folder \"" + folder + "\" is not a folder of this user"; return Result::kFailed;
    default: error = "the folder \"" + folder + "\" cannot be made private"; return Result::kFailed;
  }
  m_lockPath = folder + name + ".lock";
  m_socketPath = folder + name + ".sock";
  sockaddr_un address;
  if (!MakeLocalAddress(m_socketPath, address)) {
    error = "the instance socket path \"" + m_socketPath + "\" is too long";
    return Result::kFailed;
  }
  const int fd = ::open(m_lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = "cannot open \"" + m_lockPath + "\": " + std::strerror(errno);
    return Result::kFailed;
  }
  // The lock, not the file, marks a running instance: the file stays behind at exit, and the
  // system drops the lock once the descriptor is closed, even after a crash.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return Result::kOther;
    error = "cannot lock \"" + m_lockPath + "\": " + std::strerror(why);
    return Result::kFailed;
  }
  m_lock = fd;
  return Result::kFirst;
}

bool CSingleInstance::Listen(std::function<void(const std::string&)> onText, std::string& error) {
  if (m_lock < 0) {
    error = "the instance does not hold its lock";
    return false;
  }
  sockaddr_un address;
  MakeLocalAddress(m_socketPath, address);
  m_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listen < 0 || ::pipe2(m_wake, O_CLOEXEC) != 0) {
    error = "no socket for later starts: " + std::string(std::strerror(errno));
    return false;
  }
  // One left by an instance that ended without removing it: the lock is
  // ours, so nobody listens on it any more.
  ::unlink(m_socketPath.c_str());
  // With this mask, bind creates the socket file with no more than mode 0600. The mask belongs to
  // the whole process, so it is put back at once.
  const mode_t old = ::umask(0177);
  const int bound = ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::umask(old);
  if (bound != 0 || ::chmod(m_socketPath.c_str(), 0600) != 0 || ::listen(m_listen, 8) != 0) {
    error = "cannot listen on \"" + m_socketPath + "\": " + std::strerror(errno);
    ::close(m_listen);
    m_listen = -1;
    return false;
  }
  // Set before the thread starts, as Run reads it without a lock. onText is called on that thread,
  // not on the one that called Listen.
  m_onText = std::move(onText);
  m_thread = std::make_unique<Thread>();
  m_thread->thread = std::thread([this] { Run(); });
  return true;
}

void CSingleInstance::Run() {
  for (;;) {
    pollfd p[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[1].revents) return;
    if (!(p[0].revents & POLLIN)) continue;
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    unsigned char prefix[4];
    std::string text;
    // One sender is served at a time. Each of the two reads has its own limit of 2000 ms, which
    // bounds how long a silent sender holds up the next one.
    bool ok = PeerIsSameUser(fd) && ReadFully(fd, reinterpret_cast<char*>(prefix), sizeof prefix, kReadTimeoutMs);
    if (ok) {
      const std::uint32_t length = qv::LoadLE32(prefix);
      // Checked before the resize, so that the sender's number cannot ask for any amount of
      // memory. A length of 0 passes and hands on an empty text.
      ok = length <= kMaxHandOverBytes;
      if (ok) {
        text.resize(length);
        ok = ReadFully(fd, text.data(), length, kReadTimeoutMs);
      }
    }
    // The answer comes once the text is handed on: a sender that has it
    // may end at once.
    if (ok && m_onText) m_onText(text);
    if (ok) WriteFully(fd, kAnswer, sizeof kAnswer - 1);
    ::close(fd);
  }
}

bool HandOverToRunningInstance(const std::string& folderIn, const std::string& name, const std::string& text,
                               std::chrono::milliseconds wait, std::string& error) {
  if (text.size() > kMaxHandOverBytes) {
    error = "the command line is too long to hand over";
    return false;
  }
  const std::string path = WithSlash(folderIn) + name + ".sock";
  sockaddr_un address;
  if (folderIn.empty() || !MakeLocalAddress(path, address)) {
    error = "no instance socket path";
    return false;
  }
  const auto end = std::chrono::steady_clock::now() + wait;
  // The running instance may still be starting: its socket comes once its
  // main window is there.
  for (int attempt = 0;; ++attempt) {
    struct stat st {};
    // lstat does not follow a link, so a link at this path counts as no socket and the loop goes
    // on waiting.
    const bool ours = ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::geteuid();
    if (ours) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0) {
        error = std::string("no socket: ") + std::strerror(errno);
        return false;
      }
      if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        if (!PeerIsSameUser(fd)) {
          ::close(fd);
          error = "the running instance belongs to another user";
          return false;
        }
        const std::uint32_t length = static_cast<std::uint32_t>(text.size());
        char prefix[4];
        qv::StoreLE32(prefix, length);
        char answer[sizeof kAnswer - 1];
        // Once connected there is no second try: the text may have arrived even though the answer
        // did not, and sending it again could hand it on twice.
        const bool sent = WriteFully(fd, prefix, sizeof prefix) && WriteFully(fd, text.data(), text.size()) &&
                          ReadFully(fd, answer, sizeof answer, kReadTimeoutMs) &&
                          std::memcmp(answer, kAnswer, sizeof answer) == 0;
        ::close(fd);
        if (sent) return true;
        error = "the running instance did not take the command line";
        return false;
      }
      ::close(fd);
    }
    // Checked after the attempt, so a wait of 0 still tries once.
    if (std::chrono::steady_clock::now() >= end) {
      error = "the running instance does not answer on \"" + path + "\"";
      return false;
    }
    // Back off a little more each time, up to 100 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(100, 5 + attempt * 10)));
  }
}

}  // namespace qvui
