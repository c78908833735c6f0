#include "velkorcommsim/controllersim.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "qvcore/byteorder.h"
#include "velkorcomm/protocol.h"
#include "velkorcomm/wire.h"

namespace velkorsim {

using namespace velkorcomm::protocol;

Bytes Frame::Wire() const {
  Bytes out{type};
  qv::AppendBE16(out, static_cast<std::uint16_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

namespace {

void Put16(Bytes& b, unsigned v) { qv::AppendBE16(b, static_cast<std::uint16_t>(v)); }

Frame Data(std::uint16_t handle, std::uint8_t type, const Bytes& body) {
  Frame f{kDataFrame, {}};
  Put16(f.payload, handle);
  f.payload.push_back(static_cast<std::uint8_t>(body.size() + 1));
  f.payload.push_back(type);
  f.payload.insert(f.payload.end(), body.begin(), body.end());
  return f;
}

}  // namespace

Frame ConnectResponse(std::uint16_t handle, std::uint8_t code, int flags) {
  Frame f{kConnectResponse, {}};
  Put16(f.payload, handle);
  f.payload.push_back(code);
  if (flags >= 0) f.payload.push_back(static_cast<std::uint8_t>(flags));
  return f;
}

Frame DigitalFrame(std::uint16_t handle, int join, bool released) {
  const unsigned w = static_cast<unsigned>((join - 1) & 0x7FFF) | (released ? 0x8000u : 0u);
  Bytes body;
  qv::AppendLE16(body, static_cast<std::uint16_t>(w));
  return Data(handle, kDigitalBlock, body);
}

Frame AnalogFrame(std::uint16_t handle, int join, std::uint16_t value) {
  Bytes body;
  Put16(body, static_cast<unsigned>(join - 1));
  Put16(body, value);
  return Data(handle, kAnalogBlock, body);
}

Frame SerialFrame(std::uint16_t handle, int join, const std::string& text) {
  Bytes body;
  Put16(body, static_cast<unsigned>(join - 1));
  body.push_back(kSerialTextMark);
  body.insert(body.end(), text.begin(), text.end());
  return Data(handle, kSerialBlock, body);
}

Frame HeartbeatRequest(std::uint16_t handle) {
  Frame f{kHeartbeatRequest, {}};
  Put16(f.payload, handle);
  return f;
}

Frame HeartbeatResponse(std::uint16_t handle) {
  Frame f{kHeartbeatResponse, {}};
  Put16(f.payload, handle);
  return f;
}

Frame DisconnectRequest(std::uint16_t handle, std::uint16_t reason) {
  Frame f{kDisconnectRequest, {}};
  Put16(f.payload, handle);
  Put16(f.payload, reason);
  return f;
}

Frame HardwareReady(std::uint8_t state) { return Frame{kHardwareReady, {state}}; }

std::vector<Join> DecodeJoins(const Frame& frame) {
  std::vector<Join> joins;
  if (frame.type != kDataFrame || frame.payload.size() < 4) return joins;
  const Bytes& p = frame.payload;
  size_t i = 2;
  const size_t L = p[i++];
  size_t end = std::min(p.size(), i + L);
  if (i >= end) return joins;
  std::uint8_t T = p[i++];
  if (T == kSlotWrapper && i + 2 < end) {
    i += 2;  // slot and inner length
    T = p[i++];
  }
  if (T == kDigitalBlock || T == kRepeatingDigitalBlock) {
    for (; i + 1 < end; i += 2) {
      const unsigned w = qv::LoadLE16(&p[i]);
      joins.push_back(Join{Join::Digital, static_cast<int>((w & 0x7FFF) + 1), (w & 0x8000) ? 0 : 1, {}, T});
    }
  } else if (T == kAnalogBlock) {
    for (; i + 3 < end; i += 4)
      joins.push_back(Join{Join::Analog, qv::LoadBE16(&p[i]) + 1, qv::LoadBE16(&p[i + 2]), {}, T});
  } else if (T == kSerialBlock && i + 2 < end) {
    Join j{Join::Serial, qv::LoadBE16(&p[i]) + 1, 0, {}, T};
    j.text.assign(p.begin() + static_cast<long>(i + 3), p.begin() + static_cast<long>(end));
    joins.push_back(j);
  } else {
    joins.push_back(Join{Join::Other, 0, 0, {}, T});
  }
  return joins;
}

struct ControllerSim::State {
  mutable std::mutex mutex;
  mutable std::condition_variable cv;
  Options options;
  int listenFd = -1;
  unsigned short port = 0;
  int wakeFd = -1;
  int connFd = -1;
  int accepted = 0;
  Bytes rx;
  Bytes tx;
  size_t txSent = 0;
  std::vector<Frame> frames;
  size_t taken = 0;
  int connectRequests = 0;
  int lastIpId = -1;
  int lastFlags = -1;
  bool stop = false;
  bool halfClosed = false;  // our side has sent its end; the peer's input is dropped
  bool closeRequested = false;
  bool resetRequested = false;
  bool stopListening = false;
  bool startListening = false;
  std::thread thread;

  void Wake() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFd, &one, sizeof one);
  }

  int Listen(unsigned short wanted) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(wanted);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0) {
      ::close(fd);
      return -1;
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
  }

  void CloseConnection(bool reset) {
    if (connFd < 0) return;
    if (reset) {
      linger l{1, 0};
      ::setsockopt(connFd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    ::close(connFd);
    connFd = -1;
    halfClosed = false;
    tx.clear();
    txSent = 0;
    rx.clear();
  }

  // Handles one whole frame from the panel; the lock is held.
  void OnFrame(Frame f) {
    if (f.type == kConnectRequest && f.payload.size() >= 7) {
      ++connectRequests;
      lastIpId = f.payload[5];
      lastFlags = f.payload[6];
      if (options.answerConnect) Queue(ConnectResponse(options.deviceHandle, options.responseCode, options.flags));
    } else if (f.type == kHeartbeatRequest && options.answerHeartbeats) {
      Queue(HeartbeatResponse(options.deviceHandle));
    }
    frames.push_back(std::move(f));
  }

  void Queue(const Frame& f) {
    const Bytes w = f.Wire();
    tx.insert(tx.end(), w.begin(), w.end());
  }

  void Run() {
    std::vector<pollfd> fds;
    char buffer[65536];
    for (;;) {
      fds.clear();
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stop) break;
        if (resetRequested) {
          CloseConnection(true);
        } else if (closeRequested && connFd >= 0) {
          // A graceful close: our end goes out at once; the descriptor is
          // closed when the peer closes too (closing it with unread input
          // would reset the connection instead).
          ::shutdown(connFd, SHUT_WR);
          halfClosed = true;
          tx.clear();
          txSent = 0;
        }
        closeRequested = resetRequested = false;
        if (stopListening) {
          if (listenFd >= 0) ::close(listenFd);
          listenFd = -1;
          stopListening = false;
        }
        if (startListening) {
          if (listenFd < 0) listenFd = Listen(port);
          startListening = false;
        }
        fds.push_back(pollfd{wakeFd, POLLIN, 0});
        fds.push_back(pollfd{listenFd, POLLIN, 0});
        short connEvents = POLLIN;
        if (txSent < tx.size()) connEvents |= POLLOUT;
        fds.push_back(pollfd{connFd, connEvents, 0});
        cv.notify_all();
      }
      ::poll(fds.data(), fds.size(), -1);
      std::lock_guard<std::mutex> lock(mutex);
      if (fds[0].revents) {
        std::uint64_t n;
        while (::read(wakeFd, &n, sizeof n) > 0) {
        }
      }
      if (fds[1].revents & POLLIN && listenFd >= 0) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
          CloseConnection(false);
          connFd = fd;
          ++accepted;
        }
      }
      if (connFd >= 0 && fds[2].fd == connFd && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = ::recv(connFd, buffer, sizeof buffer, 0);
        if (n > 0 && halfClosed) {
          // dropped: the connection is closing
        } else if (n > 0) {
          rx.insert(rx.end(), buffer, buffer + n);
          while (rx.size() >= 3) {
            const size_t total = velkorcomm::wire::FrameLength(rx.data());
            if (rx.size() < total) break;
            Frame f{rx[0], Bytes(rx.begin() + velkorcomm::wire::kFrameHead, rx.begin() + static_cast<long>(total))};
            rx.erase(rx.begin(), rx.begin() + static_cast<long>(total));
            OnFrame(std::move(f));
          }
        } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
          CloseConnection(false);
        }
      }
      if (connFd >= 0 && !halfClosed && txSent < tx.size()) {
        const ssize_t n = ::send(connFd, tx.data() + txSent, tx.size() - txSent, MSG_NOSIGNAL);
        if (n > 0) txSent += static_cast<size_t>(n);
        if (txSent == tx.size()) {
          tx.clear();
          txSent = 0;
        }
      }
      cv.notify_all();
    }
    CloseConnection(false);
    if (listenFd >= 0) ::close(listenFd);
  }
};

ControllerSim::ControllerSim() : ControllerSim(Options()) {}

ControllerSim::ControllerSim(const Options& options) : m_state(std::make_unique<State>()) {
  State& s = *m_state;
  s.options = options;
  s.wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  s.listenFd = s.Listen(0);
  if (s.listenFd < 0) throw std::runtime_error("the controller simulator cannot listen on 127.0.0.1");
  s.thread = std::thread([&s] { s.Run(); });
}

ControllerSim::~ControllerSim() {
  {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->stop = true;
  }
  m_state->Wake();
  m_state->thread.join();
  ::close(m_state->wakeFd);
}

unsigned short ControllerSim::Port() const { return m_state->port; }

void ControllerSim::SetOptions(const Options& options) {
  std::lock_guard<std::mutex> lock(m_state->mutex);
  m_state->options = options;
}

int ControllerSim::Accepted() const {
  std::lock_guard<std::mutex> lock(m_state->mutex);
  return m_state->accepted;
}

bool ControllerSim::IsConnected() const {
  std::lock_guard<std::mutex> lock(m_state->mutex);
  return m_state->connFd >= 0 && !m_state->halfClosed;
}

bool ControllerSim::WaitForConnections(int count, int ms) const {
  std::unique_lock<std::mutex> lock(m_state->mutex);
  return m_state->cv.wait_for(lock, std::chrono::milliseconds(ms), [&] {
    return m_state->accepted >= count && m_state->connFd >= 0 && !m_state->halfClosed;
  });
}

std::vector<Frame> ControllerSim::Frames() const {
  std::lock_guard<std::mutex> lock(m_state->mutex);
  return m_state->frames;
}

void ControllerSim::ClearFrames() {
  std::lock_guard<std::mutex> lock(m_state->mutex);
  m_state->frames.clear();
  m_state->taken = 0;
}

bool ControllerSim::WaitForFrame(const std::function<bool(const Frame&)>& match, int ms, Frame* out) {
  std::unique_lock<std::mutex> lock(m_state->mutex);
  size_t found = 0;
  const bool ok = m_state->cv.wait_for(lock, std::chrono::milliseconds(ms), [&] {
    for (size_t i = m_state->taken; i < m_state->frames.size(); ++i) {
      if (match(m_state->frames[i])) {
        found = i;
        return true;
      }
    }
    return false;
  });
  if (!ok) return false;
  if (out) *out = m_state->frames[found];
  m_state->taken = found + 1;
  return true;
}

bool ControllerSim::WaitForType(std::uint8_t type, int ms, Frame* out) {
  return WaitForFrame([type](const Frame& f) { return f.type == type; }, ms, out);
}

bool ControllerSim::WaitForJoins(size_t count, int ms, std::vector<Join>* out) {
  std::unique_lock<std::mutex> lock(m_state->mutex);
  std::vector<Join> joins;
  const bool ok = m_state->cv.wait_for(lock, std::chrono::milliseconds(ms), [&] {
    joins.clear();
    for (const Frame& f : m_state->frames)
      for (const Join& j : DecodeJoins(f))
        if (j.kind != Join::Other) joins.push_back(j);
    return joins.size() >= count;
  });
  if (out) *out = joins;
  return ok;
}

int ControllerSim::ConnectRequests() const {
  std::lock_guard<std::mutex> lock(m_state->mutex);
  return m_state->connectRequests;
}

int ControllerSim::LastIpId() const {
  std::lock_guard<std::mutex> lock(m_state->mutex);
  return m_state->lastIpId;
}

int ControllerSim::LastConnectFlags() const {
  std::lock_guard<std::mutex> lock(m_state->mutex);
  return m_state->lastFlags;
}

void ControllerSim::Send(const Frame& frame) { SendRaw(frame.Wire()); }

void ControllerSim::SendRaw(const Bytes& bytes) {
  {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->tx.insert(m_state->tx.end(), bytes.begin(), bytes.end());
  }
  m_state->Wake();
}

void ControllerSim::SendRaw(Bytes&& bytes) {
  {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->tx.empty())
      m_state->tx = std::move(bytes);
    else
      m_state->tx.insert(m_state->tx.end(), bytes.begin(), bytes.end());
  }
  m_state->Wake();
}

bool ControllerSim::Flush(int ms) const {
  std::unique_lock<std::mutex> lock(m_state->mutex);
  return m_state->cv.wait_for(lock, std::chrono::milliseconds(ms),
                              [&] { return m_state->tx.empty() || m_state->connFd < 0; });
}

void ControllerSim::Close() {
  {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->closeRequested = true;
  }
  m_state->Wake();
  std::unique_lock<std::mutex> lock(m_state->mutex);
  m_state->cv.wait_for(lock, std::chrono::seconds(5), [&] { return !m_state->closeRequested; });
}

void ControllerSim::Reset() {
  {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->resetRequested = true;
  }
  m_state->Wake();
  std::unique_lock<std::mutex> lock(m_state->mutex);
  m_state->cv.wait_for(lock, std::chrono::seconds(5), [&] { return !m_state->resetRequested; });
}

void ControllerSim::StopListening() {
  {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->stopListening = true;
  }
  m_state->Wake();
  std::unique_lock<std::mutex> lock(m_state->mutex);
  m_state->cv.wait_for(lock, std::chrono::seconds(5), [&] { return !m_state->stopListening; });
}

void ControllerSim::StartListening() {
  {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->startListening = true;
  }
  m_state->Wake();
  std::unique_lock<std::mutex> lock(m_state->mutex);
  m_state->cv.wait_for(lock, std::chrono::seconds(5), [&] { return !m_state->startListening; });
}

// ---- UdpPeer ----

UdpPeer::UdpPeer() {
  m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
  m_port = ntohs(a.sin_port);
}

UdpPeer::~UdpPeer() {
  if (m_fd >= 0) ::close(m_fd);
}

bool UdpPeer::SendTo(unsigned short port, const Bytes& datagram) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  return ::sendto(m_fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a) ==
         static_cast<ssize_t>(datagram.size());
}

bool UdpPeer::Receive(Bytes* datagram, int ms, unsigned short* fromPort) {
  pollfd p{m_fd, POLLIN, 0};
  if (::poll(&p, 1, ms) <= 0) return false;
  std::uint8_t buffer[2048];
  sockaddr_in from{};
  socklen_t len = sizeof from;
  const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
  if (n < 0) return false;
  datagram->assign(buffer, buffer + n);
  if (fromPort) *fromPort = ntohs(from.sin_port);
  return true;
}

}  // namespace velkorsim
