// The threads that watch a socket in place of its window, and the socket
// thread of a TCP socket: a thread of the socket's own that waits for its
// network events in place of the callback window.
#include <chrono>
#include <system_error>

#include "qvnet/asyncselect.h"
#include "qvui/masterthread.h"
#include "velkorcomm/commsocket.h"
#include "velkorcomm/xmessages.h"

namespace {

// How long the thread waits between two looks at its socket; a wake
// (StartCallbackThread, a stop) ends the wait at once.
constexpr int kLookMs = 20;

}  // namespace

// ======================= CSocketWorker =======================

bool CSocketWorker::Start(std::function<void()> work) {
  if (m_bRun) return false;
  if (m_thread.joinable()) m_thread.join();  // one that has ended
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bWoken = false;
    m_bRun = true;
  }
  const DWORD creator = qvui::GetCurrentThreadId();
  try {
    m_thread = std::thread([work = std::move(work), creator] {
      MasterThreadFinder::SetMasterThread(qvui::GetCurrentThreadId(), creator);
      work();
    });
  } catch (const std::system_error&) {
    m_bRun = false;
    return false;
  }
  return true;
}

bool CSocketWorker::Pause(int ms) {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_bWoken || !m_bRun.load(); });
  m_bWoken = false;
  return m_bRun.load();
}

void CSocketWorker::Wake() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bWoken = true;
  }
  m_wake.notify_all();
}

bool CSocketWorker::Stop() {
  bool running;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    running = m_bRun.exchange(false);
  }
  m_wake.notify_all();
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
  return running;
}

bool CSocketWorker::Finish() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_bRun.exchange(false);
}

// ======================= the socket thread of CTcpSocket =======================

int CTcpSocket::CreateSocketClientThread() { return CreateSocketThread(2); }

int CTcpSocket::CreateSocketServerThread() { return CreateSocketThread(1); }

int CTcpSocket::CreateSocketThread(int kind) {
  if (m_socketThread.IsRunning()) return 1;
  const SOCKET s = GetSocket();
  if (s == qvnet::INVALID_SOCKET) {
    SetErrorCode(qvnet::WSANOTINITIALISED);
    return 0;
  }
  // The thread takes the socket's events over: the window hears of them
  // only from the thread.
  qvnet::WSAAsyncSelect(s, m_hWndCallback, WM_WINDOWSOCKETMSG, 0);
  m_iThreadKind = kind;
  if (!m_socketThread.Start([this, kind] { SocketThreadRoutine(kind); })) {
    m_iThreadKind = 0;
    return 0;
  }
  return 1;
}

void CTcpSocket::StartCallbackThread() { m_socketThread.Wake(); }
bool CTcpSocket::WaitForNetworkEvent(long mask, long& event, int& error) {
  const bool connectAsked = (mask & qvnet::FD_CONNECT) != 0 && GetConnStatus() != CONNSTATUS_CONNECTED;
  for (;;) {
    if (!m_socketThread.IsRunning()) return false;
    const SOCKET s = GetSocket();
    if (s == qvnet::INVALID_SOCKET) return false;
    qvnet::SelectSet readable, writable, failed;
    readable.Add(s);
    if (connectAsked) {
      writable.Add(s);
      failed.Add(s);
    }
    const timeval now{0, 0};
    if (qvnet::select(&readable, connectAsked ? &writable : nullptr, connectAsked ? &failed : nullptr, &now) < 0)
      return false;  // the socket has gone
    error = 0;
    if (connectAsked && failed.Has(s)) {
      int soError = 0;
      int length = sizeof soError;
      qvnet::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError), &length);
      event = qvnet::FD_CONNECT;
      error = soError != 0 ? qvnet::ErrorFromErrno(soError) : qvnet::WSAECONNREFUSED;
      return true;
    }
    if (connectAsked && writable.Has(s)) {
      // Writable with a peer: connected. Without one the connect has
      // failed (one refused at once leaves no error on the socket).
      event = qvnet::FD_CONNECT;
      sockaddr_in peer{};
      int length = sizeof peer;
      if (qvnet::getpeername(s, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
        int soError = 0;
        int errorLength = sizeof soError;
        qvnet::getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError), &errorLength);
        error = soError != 0 ? qvnet::ErrorFromErrno(soError) : qvnet::WSAECONNREFUSED;
      }
      return true;
    }
    if (readable.Has(s)) {
      int listening = 0;
      int length = sizeof listening;
      if (qvnet::getsockopt(s, SOL_SOCKET, SO_ACCEPTCONN, reinterpret_cast<char*>(&listening), &length) == 0 &&
          listening) {
        event = qvnet::FD_ACCEPT;
        if (mask & qvnet::FD_ACCEPT) return true;
      } else {
        char byte;
        const int n = qvnet::recv(s, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        const int readError = n < 0 ? qvnet::WSAGetLastError() : 0;
        if (n > 0) {
          event = qvnet::FD_READ;
          if (mask & qvnet::FD_READ) return true;
        } else if (n == 0 || (readError != qvnet::WSAEWOULDBLOCK && readError != qvnet::WSAEINTR)) {
          // The end of the stream, or the connection reset.
          event = qvnet::FD_CLOSE;
          error = readError;
          if (mask & qvnet::FD_CLOSE) return true;
        }
      }
    }
    if (!m_socketThread.Pause(kLookMs)) return false;
  }
}

void CTcpSocket::SocketThreadRoutine(int kind) {
  const SOCKET s = GetSocket();
  const auto post = [this, s](long event) {
    if (m_hWndCallback)
      qvui::PostMessage(m_hWndCallback, WM_WINDOWSOCKETMSG, static_cast<WPARAM>(s),
                        qvnet::WSAMAKESELECTREPLY(event, 0));
  };
  // Set when the window was handed the socket's close (or accept): it
  // handles the socket from there, and the thread leaves the socket to it.
  bool handedOver = false;
  bool monitor = true;
  long event = 0;
  int error = 0;
  if (kind == 2) {
    monitor = false;
    if (WaitForNetworkEvent(qvnet::FD_CONNECT | qvnet::FD_CLOSE, event, error)) {
      if (event == qvnet::FD_CONNECT && error == 0) {
        m_iConnecting = 1;
        post(qvnet::FD_CONNECT);
        for (int check = 0; check < ms_kRETRY; ++check) {
          if (GetConnStatus() == CONNSTATUS_CONNECTED) {
            monitor = true;
            break;
          }
          if (!m_socketThread.Pause(ms_kiTimeout)) break;
        }
        m_iConnecting = 0;
      } else if (event == qvnet::FD_CONNECT || error == 0) {
        post(qvnet::FD_CLOSE);
        handedOver = true;
      }
    }
  }
  // Watched from here: reads, the close and (of a listening socket) an
  // accept; a connect and out-of-band data would only go on.
  constexpr long kWatched = qvnet::FD_READ | qvnet::FD_ACCEPT | qvnet::FD_CLOSE;
  while (monitor && WaitForNetworkEvent(kWatched, event, error)) {
    if (event == qvnet::FD_CLOSE || event == qvnet::FD_ACCEPT) {
      if (error == 0) {
        post(event);
        handedOver = true;
      }
      break;
    }
    // A read that takes nothing (the socket not connected yet, its
    // packets being handled) waits a look before the next.
    if (DoRead() <= 0 && !m_socketThread.Pause(kLookMs)) break;
  }
  // Stopped by CloseSocketThread, which closes the socket itself, or handed
  // to the window: the socket is not the thread's to close any more.
  const bool stopped = !m_socketThread.Finish();
  m_iThreadKind = 0;
  if (!stopped && !handedOver && IsValidSocket()) Close();
}

int CTcpSocket::CloseSocketThread() {
  if (m_socketThread.Stop()) Close();
  return 1;
}

void CTcpSocket::DoClose() {
  if (m_hWndCallback)
    qvui::PostMessage(m_hWndCallback, WM_WINDOWSOCKETMSG, static_cast<WPARAM>(GetSocket()),
                      qvnet::WSAMAKESELECTREPLY(qvnet::FD_CLOSE, 0));
}
