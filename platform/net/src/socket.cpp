// Sockets by handle over POSIX descriptors, and the poller thread that
// posts network events to windows.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "qvnet/asyncselect.h"
#include "qvnet/socket.h"
#include "qvui/window.h"

namespace qvnet {
namespace {

thread_local int t_lastError = 0;

int Fail(int error) {
  t_lastError = error;
  return SOCKET_ERROR;
}

// One descriptor, closed when the last user lets go of it: a call in
// flight on another thread keeps it open after closesocket.
struct Descriptor {
  explicit Descriptor(int d) : fd(d) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  const int fd;
};

struct Entry {
  std::shared_ptr<Descriptor> desc;
  int type = SOCK_STREAM;
  bool listening = false;
  bool connected = false;
  // Asynchronous select.
  qvui::HWND hwnd = nullptr;
  UINT message = 0;
  long events = 0;
  bool readArmed = true;
  bool acceptArmed = true;
  bool writeWanted = false;
  bool connectPending = false;
  bool connectErrorKnown = false;
  int connectError = 0;
  bool closePosted = false;
};

struct Post {
  qvui::HWND hwnd;
  UINT message;
  SOCKET s;
  LPARAM lParam;
};

class Sockets {
 public:
  std::mutex mutex;
  std::unordered_map<SOCKET, Entry> entries;

  SOCKET Add(int fd, int type) {
    std::lock_guard<std::mutex> lock(mutex);
    const SOCKET s = m_next;
    m_next += 4;
    Entry e;
    e.desc = std::make_shared<Descriptor>(fd);
    e.type = type;
    entries.emplace(s, std::move(e));
    return s;
  }

  std::shared_ptr<Descriptor> Find(SOCKET s) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = entries.find(s);
    return it == entries.end() ? nullptr : it->second.desc;
  }

  // Wakes the poller so that it reads the entries again.
  void WakePoller() {
    if (m_wakeFd >= 0) {
      const std::uint64_t one = 1;
      [[maybe_unused]] ssize_t n = ::write(m_wakeFd, &one, sizeof one);
    }
  }

  void StartPoller() {
    std::call_once(m_started, [this] {
      m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
      std::thread([this] { PollLoop(); }).detach();
    });
  }

 private:
  void PollLoop();
  void HandleReady(SOCKET s, const std::shared_ptr<Descriptor>& desc, short revents, std::vector<Post>& posts);

  SOCKET m_next = 0x100;
  int m_wakeFd = -1;
  std::once_flag m_started;
};

Sockets& Table() {
  // Never destroyed: the poller thread runs until the process ends.
  static Sockets* table = new Sockets;
  return *table;
}

void Sockets::PollLoop() {
  std::vector<pollfd> fds;
  std::vector<SOCKET> handles;
  std::vector<std::shared_ptr<Descriptor>> holds;
  std::vector<Post> posts;
  for (;;) {
    fds.clear();
    handles.clear();
    holds.clear();
    fds.push_back(pollfd{m_wakeFd, POLLIN, 0});
    handles.push_back(INVALID_SOCKET);
    holds.push_back(nullptr);
    {
      std::lock_guard<std::mutex> lock(mutex);
      for (auto& [s, e] : entries) {
        if (e.hwnd == nullptr || e.events == 0) continue;
        short interest = 0;
        if (e.listening) {
          if (e.acceptArmed && (e.events & FD_ACCEPT)) interest |= POLLIN;
        } else if (e.connectPending) {
          interest |= POLLOUT;
        } else if (e.type == SOCK_DGRAM) {
          if (e.readArmed && (e.events & FD_READ)) interest |= POLLIN;
        } else if (e.connected) {
          if (!e.closePosted && e.readArmed && (e.events & (FD_READ | FD_CLOSE))) interest |= POLLIN;
          if (e.writeWanted && (e.events & FD_WRITE)) interest |= POLLOUT;
        }
        if (interest == 0) continue;
        fds.push_back(pollfd{e.desc->fd, interest, 0});
        handles.push_back(s);
        holds.push_back(e.desc);
      }
    }
    const int n = ::poll(fds.data(), fds.size(), -1);
    if (n < 0) continue;
    if (fds[0].revents) {
      std::uint64_t count;
      while (::read(m_wakeFd, &count, sizeof count) > 0) {
      }
    }
    posts.clear();
    {
      std::lock_guard<std::mutex> lock(mutex);
      for (size_t i = 1; i < fds.size(); ++i)
        if (fds[i].revents) HandleReady(handles[i], holds[i], fds[i].revents, posts);
    }
    for (const Post& p : posts) qvui::PostMessage(p.hwnd, p.message, p.s, p.lParam);
  }
}

// Decides which events a ready descriptor means; the table lock is held.
void Sockets::HandleReady(SOCKET s, const std::shared_ptr<Descriptor>& desc, short revents, std::vector<Post>& posts) {
  auto it = entries.find(s);
  if (it == entries.end() || it->second.desc != desc) return;  // closed meanwhile
  Entry& e = it->second;
  if (e.hwnd == nullptr) return;
  auto post = [&](long event, int error) {
    posts.push_back(Post{e.hwnd, e.message, s, WSAMAKESELECTREPLY(event, error)});
  };
  if (e.listening) {
    if ((revents & POLLIN) && e.acceptArmed && (e.events & FD_ACCEPT)) {
      e.acceptArmed = false;
      post(FD_ACCEPT, 0);
    }
    return;
  }
  if (e.connectPending) {
    int error = e.connectError;
    if (!e.connectErrorKnown) {
      int soError = 0;
      socklen_t len = sizeof soError;
      ::getsockopt(desc->fd, SOL_SOCKET, SO_ERROR, &soError, &len);
      error = soError == 0 ? 0 : ErrorFromErrno(soError);
    }
    e.connectPending = false;
    e.connectErrorKnown = false;
    if (error == 0) {
      e.connected = true;
      e.readArmed = true;
      e.closePosted = false;
    }
    if (e.events & FD_CONNECT) post(FD_CONNECT, error);
    if (error == 0 && (e.events & FD_WRITE)) post(FD_WRITE, 0);
    return;
  }
  if (e.type == SOCK_DGRAM) {
    if ((revents & POLLIN) && e.readArmed) {
      e.readArmed = false;
      post(FD_READ, 0);
    }
    return;
  }
  if ((revents & (POLLIN | POLLHUP | POLLERR)) && e.readArmed && !e.closePosted) {
    char byte;
    const ssize_t got = ::recv(desc->fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got > 0) {
      e.readArmed = false;
      if (e.events & FD_READ) post(FD_READ, 0);
    } else if (got == 0) {
      e.closePosted = true;
      if (e.events & FD_CLOSE) post(FD_CLOSE, 0);
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      e.closePosted = true;
      if (e.events & FD_CLOSE) post(FD_CLOSE, ErrorFromErrno(errno));
    }
  }
  if ((revents & POLLOUT) && e.writeWanted) {
    e.writeWanted = false;
    if (e.events & FD_WRITE) post(FD_WRITE, 0);
  }
}

bool IsNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_NONBLOCK) != 0;
}

// Changes an entry under the table lock and wakes the poller when it asks.
template <class Change>
void Update(SOCKET s, Change change) {
  Sockets& t = Table();
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.entries.find(s);
    if (it != t.entries.end()) wake = change(it->second);
  }
  if (wake) t.WakePoller();
}

}  // namespace

int ErrorFromErrno(int err) {
  switch (err) {
    case 0: return 0;
    case EINTR: return WSAEINTR;
    case EBADF: return WSAENOTSOCK;
    case EACCES:
    case EPERM: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE:
    case ENFILE: return WSAEMFILE;
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EAGAIN:
    case EINPROGRESS: return WSAEWOULDBLOCK;
    case EALREADY: return WSAEALREADY;
    case ENOTSOCK: return WSAENOTSOCK;
    case EDESTADDRREQ: return WSAEDESTADDRREQ;
    case EMSGSIZE: return WSAEMSGSIZE;
    case EPROTOTYPE: return WSAEPROTOTYPE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ENETRESET: return WSAENETRESET;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET:
    case EPIPE: return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTUNREACH:
    case EHOSTDOWN: return WSAEHOSTUNREACH;
    default: return WSAEINVAL;
  }
}

int WSAStartup(WORD versionRequested, WSADATA* data) {
  if (data) {
    data->wVersion = versionRequested;
    data->wHighVersion = versionRequested;
  }
  return 0;
}

int WSACleanup() { return 0; }
int WSAGetLastError() { return t_lastError; }
void WSASetLastError(int error) { t_lastError = error; }

SOCKET socket(int family, int type, int protocol) {
  const int fd = ::socket(family, type | SOCK_CLOEXEC, protocol);
  if (fd < 0) {
    Fail(ErrorFromErrno(errno));
    return INVALID_SOCKET;
  }
  return Table().Add(fd, type);
}

bool IsSocket(SOCKET s) { return Table().Find(s) != nullptr; }

int bind(SOCKET s, const sockaddr* address, int length) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  if (::bind(d->fd, address, static_cast<socklen_t>(length)) != 0) return Fail(ErrorFromErrno(errno));
  return 0;
}

int listen(SOCKET s, int backlog) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  if (::listen(d->fd, backlog) != 0) return Fail(ErrorFromErrno(errno));
  Update(s, [](Entry& e) {
    e.listening = true;
    e.acceptArmed = true;
    return true;
  });
  return 0;
}

SOCKET accept(SOCKET s, sockaddr* address, int* length) {
  auto d = Table().Find(s);
  if (!d) {
    Fail(WSAENOTSOCK);
    return INVALID_SOCKET;
  }
  socklen_t len = length ? static_cast<socklen_t>(*length) : 0;
  const int flags = SOCK_CLOEXEC | (IsNonBlocking(d->fd) ? SOCK_NONBLOCK : 0);
  const int fd = ::accept4(d->fd, address, length ? &len : nullptr, flags);
  const int err = errno;
  Update(s, [](Entry& e) {
    const bool was = e.acceptArmed;
    e.acceptArmed = true;
    return !was;
  });
  if (fd < 0) {
    Fail(ErrorFromErrno(err));
    return INVALID_SOCKET;
  }
  if (length) *length = static_cast<int>(len);
  const SOCKET accepted = Table().Add(fd, SOCK_STREAM);
  Update(accepted, [](Entry& e) {
    e.connected = true;
    return false;
  });
  return accepted;
}

int connect(SOCKET s, const sockaddr* address, int length) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  const bool nonBlocking = IsNonBlocking(d->fd);
  Update(s, [](Entry& e) {
    e.connected = false;
    e.closePosted = false;
    return false;
  });
  int rc = ::connect(d->fd, address, static_cast<socklen_t>(length));
  // After a failed attempt the first new connect on this system only
  // clears the old state (ECONNABORTED); the next one goes out.
  if (rc != 0 && errno == ECONNABORTED) rc = ::connect(d->fd, address, static_cast<socklen_t>(length));
  const int err = rc == 0 ? 0 : errno;
  if (!nonBlocking) {
    if (rc != 0) return Fail(ErrorFromErrno(err));
    Update(s, [](Entry& e) {
      e.connected = true;
      e.readArmed = true;
      return true;
    });
    return 0;
  }
  // Non-blocking: the outcome arrives as FD_CONNECT, also when it is known
  // at once (a refused connect on this machine fails immediately).
  const bool inProgress = err == EINPROGRESS || err == EAGAIN;
  const bool decided = rc == 0 || err == ECONNREFUSED || err == ETIMEDOUT || err == ENETUNREACH ||
                       err == EHOSTUNREACH || err == ECONNRESET;
  if (!inProgress && !decided) return Fail(ErrorFromErrno(err));
  Update(s, [&](Entry& e) {
    e.connectPending = true;
    e.connectErrorKnown = !inProgress;
    e.connectError = inProgress ? 0 : ErrorFromErrno(err);
    return true;
  });
  return Fail(WSAEWOULDBLOCK);
}

int send(SOCKET s, const char* data, int length, int flags) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  const ssize_t n = ::send(d->fd, data, static_cast<size_t>(length < 0 ? 0 : length), flags | MSG_NOSIGNAL);
  if (n < 0) {
    const int err = errno;
    if (err == EAGAIN || err == EWOULDBLOCK)
      Update(s, [](Entry& e) {
        e.writeWanted = true;
        return true;
      });
    return Fail(ErrorFromErrno(err));
  }
  return static_cast<int>(n);
}

void RearmRead(SOCKET s) {
  Update(s, [](Entry& e) {
    const bool was = e.readArmed;
    e.readArmed = true;
    return !was && e.hwnd != nullptr;
  });
}

int recv(SOCKET s, char* buffer, int length, int flags) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  const ssize_t n = ::recv(d->fd, buffer, static_cast<size_t>(length < 0 ? 0 : length), flags);
  const int err = errno;
  RearmRead(s);
  if (n < 0) return Fail(ErrorFromErrno(err));
  return static_cast<int>(n);
}

int RecvUntilEmpty(SOCKET s, char* buffer, int length) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  const ssize_t n = ::recv(d->fd, buffer, static_cast<size_t>(length < 0 ? 0 : length), 0);
  const int err = errno;
  if (n <= 0) RearmRead(s);
  if (n < 0) return Fail(ErrorFromErrno(err));
  return static_cast<int>(n);
}

int sendto(SOCKET s, const char* data, int length, int flags, const sockaddr* to, int toLength) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  const ssize_t n = ::sendto(d->fd, data, static_cast<size_t>(length < 0 ? 0 : length), flags | MSG_NOSIGNAL, to,
                             static_cast<socklen_t>(toLength));
  if (n < 0) return Fail(ErrorFromErrno(errno));
  return static_cast<int>(n);
}

int recvfrom(SOCKET s, char* buffer, int length, int flags, sockaddr* from, int* fromLength) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  socklen_t len = fromLength ? static_cast<socklen_t>(*fromLength) : 0;
  const ssize_t n =
      ::recvfrom(d->fd, buffer, static_cast<size_t>(length < 0 ? 0 : length), flags, from, fromLength ? &len : nullptr);
  const int err = errno;
  Update(s, [](Entry& e) {
    const bool was = e.readArmed;
    e.readArmed = true;
    return !was && e.hwnd != nullptr;
  });
  if (n < 0) return Fail(ErrorFromErrno(err));
  if (fromLength) *fromLength = static_cast<int>(len);
  return static_cast<int>(n);
}

int shutdown(SOCKET s, int how) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  if (::shutdown(d->fd, how) != 0) return Fail(ErrorFromErrno(errno));
  return 0;
}

int closesocket(SOCKET s) {
  Sockets& t = Table();
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    if (t.entries.erase(s) == 0) return Fail(WSAENOTSOCK);
  }
  t.WakePoller();
  return 0;
}

int setsockopt(SOCKET s, int level, int option, const char* value, int length) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  if (::setsockopt(d->fd, level, option, value, static_cast<socklen_t>(length)) != 0)
    return Fail(ErrorFromErrno(errno));
  return 0;
}

int getsockopt(SOCKET s, int level, int option, char* value, int* length) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  socklen_t len = length ? static_cast<socklen_t>(*length) : 0;
  if (::getsockopt(d->fd, level, option, value, &len) != 0) return Fail(ErrorFromErrno(errno));
  if (length) *length = static_cast<int>(len);
  return 0;
}

int ioctlsocket(SOCKET s, long command, unsigned long* argument) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  if (argument == nullptr) return Fail(WSAEFAULT);
  if (command == FIONBIO) {
    const int flags = ::fcntl(d->fd, F_GETFL);
    const int wanted = *argument ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    if (flags < 0 || ::fcntl(d->fd, F_SETFL, wanted) != 0) return Fail(ErrorFromErrno(errno));
    return 0;
  }
  if (command == FIONREAD) {
    int waiting = 0;
    if (::ioctl(d->fd, FIONREAD, &waiting) != 0) return Fail(ErrorFromErrno(errno));
    *argument = static_cast<unsigned long>(waiting);
    return 0;
  }
  return Fail(WSAEINVAL);
}

int getpeername(SOCKET s, sockaddr* address, int* length) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  socklen_t len = length ? static_cast<socklen_t>(*length) : 0;
  if (::getpeername(d->fd, address, &len) != 0) return Fail(ErrorFromErrno(errno));
  if (length) *length = static_cast<int>(len);
  return 0;
}

int getsockname(SOCKET s, sockaddr* address, int* length) {
  auto d = Table().Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  socklen_t len = length ? static_cast<socklen_t>(*length) : 0;
  if (::getsockname(d->fd, address, &len) != 0) return Fail(ErrorFromErrno(errno));
  if (length) *length = static_cast<int>(len);
  return 0;
}

int gethostname(char* name, int length) {
  if (name == nullptr || length <= 0) return Fail(WSAEFAULT);
  if (::gethostname(name, static_cast<size_t>(length)) != 0) return Fail(ErrorFromErrno(errno));
  name[length - 1] = '\0';
  return 0;
}

bool ResolveHostIPv4(const char* name, std::uint32_t* address) {
  if (name == nullptr || *name == '\0') {
    t_lastError = WSAEINVAL;
    return false;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = nullptr;
  if (::getaddrinfo(name, nullptr, &hints, &result) != 0 || result == nullptr) {
    t_lastError = WSAHOST_NOT_FOUND;
    return false;
  }
  const auto* in = reinterpret_cast<const sockaddr_in*>(result->ai_addr);
  if (address) *address = ntohl(in->sin_addr.s_addr);
  ::freeaddrinfo(result);
  return true;
}

const char* inet_ntoa(in_addr address) {
  thread_local char text[INET_ADDRSTRLEN];
  if (::inet_ntop(AF_INET, &address, text, sizeof text) == nullptr) text[0] = '\0';
  return text;
}

sockaddr_in MakeAddress(std::uint32_t hostOrderAddress, unsigned short port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(hostOrderAddress);
  return a;
}

bool SelectSet::Has(SOCKET s) const {
  for (unsigned i = 0; i < count; ++i)
    if (handles[i] == s) return true;
  return false;
}

bool SelectSet::Add(SOCKET s) {
  if (Has(s)) return true;
  if (count >= kSelectSetSize) return false;
  handles[count++] = s;
  return true;
}

void SelectSet::Remove(SOCKET s) {
  for (unsigned i = 0; i < count; ++i)
    if (handles[i] == s) {
      handles[i] = handles[--count];
      return;
    }
}

int select(SelectSet* read, SelectSet* write, SelectSet* except, const timeval* timeout) {
  // One poll entry per socket, with what each set asks of it.
  struct Asked {
    SOCKET s;
    std::shared_ptr<Descriptor> desc;
    bool read = false, write = false, except = false;
  };
  std::vector<Asked> asked;
  auto collect = [&](SelectSet* set, bool Asked::*flag) {
    if (!set) return true;
    for (unsigned i = 0; i < set->count; ++i) {
      const SOCKET s = set->handles[i];
      auto it = std::find_if(asked.begin(), asked.end(), [s](const Asked& a) { return a.s == s; });
      if (it == asked.end()) {
        auto desc = Table().Find(s);
        if (!desc) return false;
        asked.push_back({s, std::move(desc)});
        it = asked.end() - 1;
      }
      (*it).*flag = true;
    }
    return true;
  };
  if (!collect(read, &Asked::read) || !collect(write, &Asked::write) || !collect(except, &Asked::except))
    return Fail(WSAENOTSOCK);
  if (asked.empty()) return Fail(WSAEINVAL);
  std::vector<pollfd> fds;
  fds.reserve(asked.size());
  for (const Asked& a : asked)
    fds.push_back({a.desc->fd,
                   static_cast<short>((a.read ? POLLIN : 0) | (a.write ? POLLOUT : 0) | (a.except ? POLLPRI : 0)), 0});
  const int ms = timeout ? static_cast<int>(timeout->tv_sec * 1000 + (timeout->tv_usec + 999) / 1000) : -1;
  int n = 0;
  do {
    n = ::poll(fds.data(), fds.size(), ms);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return Fail(ErrorFromErrno(errno));
  for (SelectSet* set : {read, write, except})
    if (set) set->Clear();
  int ready = 0;
  for (size_t i = 0; i < asked.size(); ++i) {
    const short r = fds[i].revents;
    // A socket that failed (a connect refused, a connection reset) is an
    // exception and never writable; one the peer closed or reset reads
    // its end (the reset as the receive's error).
    const bool failed = (r & POLLERR) != 0;
    if (asked[i].read && (r & (POLLIN | POLLHUP | POLLERR))) ready += read->Add(asked[i].s) ? 1 : 0;
    if (asked[i].write && (r & POLLOUT) && !failed) ready += write->Add(asked[i].s) ? 1 : 0;
    if (asked[i].except && (failed || (r & POLLPRI))) ready += except->Add(asked[i].s) ? 1 : 0;
  }
  return ready;
}

int WSAAsyncSelect(SOCKET s, qvui::HWND hwnd, UINT message, long events) {
  Sockets& t = Table();
  auto d = t.Find(s);
  if (!d) return Fail(WSAENOTSOCK);
  if (events != 0) {
    const int flags = ::fcntl(d->fd, F_GETFL);
    if (flags >= 0 && !(flags & O_NONBLOCK)) ::fcntl(d->fd, F_SETFL, flags | O_NONBLOCK);
    t.StartPoller();
  }
  Update(s, [&](Entry& e) {
    e.hwnd = events != 0 ? hwnd : nullptr;
    e.message = message;
    e.events = events;
    e.readArmed = true;
    e.acceptArmed = true;
    return true;
  });
  return 0;
}

}  // namespace qvnet
