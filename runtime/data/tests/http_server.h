// A test HTTP server on 127.0.0.1 for the tests of the image client and
// the dynamic graphics.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httptest {

// MSG_NOSIGNAL matters because a client may hang up while a handler is still sending: the send
// then fails instead of raising SIGPIPE, which would end the test program.
inline void Send(int s, const std::string& text) { ::send(s, text.data(), text.size(), MSG_NOSIGNAL); }

// A server on a free port of 127.0.0.1 that answers every request with its
// handler. Stops itself when destroyed.
class TestServer {
 public:
  using Handler = std::function<void(int socket, const std::string& request)>;
  explicit TestServer(Handler handler) : m_handler(std::move(handler)) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port. It is read back before the thread starts, so Port
    // and Url are valid once the constructor returns.
    a.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_listen, 8);
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] { Run(); });
  }
  ~TestServer() {
    // The flag comes first, so that Run, once woken by the shutdown of the listening socket, finds
    // it set. The join waits for a handler still at work.
    m_stop = true;
    ::shutdown(m_listen, SHUT_RDWR);
    ::close(m_listen);
    m_thread.join();
  }
  int Port() const { return m_port; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  std::vector<std::string> Requests() {
    // The server thread appends to the list meanwhile, so the caller gets a copy made under the
    // lock.
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
  }
  int Connections() const { return m_connections; }
  bool Stopping() const { return m_stop; }

 private:
  void Run() {
    while (!m_stop) {
      const int s = ::accept(m_listen, nullptr, nullptr);
      if (s < 0) return;
      ++m_connections;
      // One connection at a time; requests on it in turn (keep-alive).
      std::string pending;
      char buffer[4096];
      // The 200 ms timeout brings recv back regularly to check m_stop. A hundred silent rounds,
      // about 20 seconds, end the connection.
      timeval tv{0, 200000};
      ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
      for (int idle = 0; idle < 100 && !m_stop;) {
        // A request ends at its blank line and bodies are not read, which suits GET. Bytes after
        // it stay in pending for the next round.
        const auto end = pending.find("\r\n\r\n");
        if (end != std::string::npos) {
          const std::string request = pending.substr(0, end);
          pending.erase(0, end + 4);
          {
            std::lock_guard<std::mutex> lock(m_lock);
            m_requests.push_back(request.substr(0, request.find("\r\n")));
          }
          m_handler(s, request);
          idle = 0;
          continue;
        }
        const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
        if (n == 0) break;
        if (n < 0) {
          ++idle;
          continue;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
      }
      ::close(s);
    }
  }

  Handler m_handler;
  int m_listen = -1;
  int m_port = 0;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_connections{0};
  std::mutex m_lock;
  std::vector<std::string> m_requests;
};

}  // namespace httptest
