// A web server of our own for tests: HTTP/1.1 on 127.0.0.1 with a port
// chosen by the system, one connection at a time on a thread of its own,
// serving the files of a map (and redirects); everything asked is recorded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hosttest {

// Answers each connection with a single reply picked from maps that the test fills. Put, Redirect
// and Trickle fill them on the test's thread while Run reads them on the server's thread, so
// m_lock guards the maps and m_asked. Run collects a request up to the blank line after its
// headers, picks the reply under the lock and sends it with the lock released. Keys must equal the
// path of the request line, leading slash included, whereas Base() already ends in a slash: a file
// put at "/a.txt" is fetched from Base() + "a.txt".
class HttpServer {
 public:
  HttpServer() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so bind takes a free one and getsockname reads it
    // back for Base().
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_fd, 8);
    socklen_t n = sizeof a;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n);
    m_port = ntohs(a.sin_port);
    // Started last, because Run uses the listening socket at once.
    m_thread = std::thread([this] { Run(); });
  }
  ~HttpServer() {
    // Run polls m_fd until it ends, so the socket may be closed only after the join.
    m_stop = true;
    m_thread.join();
    ::close(m_fd);
  }
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
  void Put(const std::string& path, const std::string& body) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_files[path] = body;
  }
  void Redirect(const std::string& path, const std::string& location) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_redirects[path] = location;
  }
  // The file at path is sent a byte every `interval`, after headers that
  // announce all its bytes.
  void Trickle(const std::string& path, const std::string& body, std::chrono::milliseconds interval) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_trickled[path] = {body, interval};
  }
  std::vector<std::string> Asked() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_asked;
  }

 private:
  void Run() {
    while (!m_stop) {
      pollfd p{m_fd, POLLIN, 0};
      // The wait ends after 20 ms without a client, so that m_stop is looked at again.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept(m_fd, nullptr, nullptr);
      if (c < 0) continue;
      std::string request;
      char buffer[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      // For "GET /a.txt HTTP/1.1" s1 is 3 and s2 is 10, which gives the 6 characters from index 4,
      // "/a.txt". Without any blank the path is empty.
      const std::size_t s1 = request.find(' '), s2 = request.find(' ', s1 + 1);
      const std::string path = s1 == std::string::npos ? "" : request.substr(s1 + 1, s2 - s1 - 1);
      std::string reply;
      std::pair<std::string, std::chrono::milliseconds> trickled;
      {
        std::lock_guard<std::mutex> lock(m_lock);
        // Recorded before anything is sent, so a client that has its reply finds its path in
        // Asked().
        m_asked.push_back(path);
        if (auto t = m_trickled.find(path); t != m_trickled.end()) trickled = t->second;
        // A path present in several maps is answered as trickled first, then as a redirect, then
        // as a file.
        if (!trickled.first.empty()) {
          reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(trickled.first.size()) +
                  "\r\nConnection: close\r\n\r\n";
        } else if (auto r = m_redirects.find(path); r != m_redirects.end()) {
          reply = "HTTP/1.1 302 Found\r\nLocation: " + r->second + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else if (auto f = m_files.find(path); f != m_files.end()) {
          reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(f->second.size()) +
                  "\r\nConnection: close\r\n\r\n" + f->second;
        } else {
          reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
      }
      std::size_t sent = 0;
      while (sent < reply.size()) {
        const ssize_t n = ::send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
      // Works on the copy taken under the lock, so the test can go on calling Put or Asked during
      // a slow transfer. The interval is waited out in steps of 10 ms to notice m_stop soon.
      for (std::size_t i = 0; i < trickled.first.size() && !m_stop; ++i) {
        for (auto until = std::chrono::steady_clock::now() + trickled.second;
             !m_stop && std::chrono::steady_clock::now() < until;)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (::send(c, trickled.first.data() + i, 1, MSG_NOSIGNAL) <= 0) break;
      }
      ::close(c);
    }
  }

  int m_fd = -1;
  unsigned short m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  std::mutex m_lock;
  std::map<std::string, std::string> m_files;
  std::map<std::string, std::string> m_redirects;
  std::map<std::string, std::pair<std::string, std::chrono::milliseconds>> m_trickled;
  std::vector<std::string> m_asked;
};

}  // namespace hosttest
