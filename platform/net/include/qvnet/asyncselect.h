// The asynchronous select model: network events posted to a window.
//
// After WSAAsyncSelect(s, hwnd, message, events) the socket is non-blocking
// and each event in the mask is posted to the window as (message, s,
// event | error << 16), from a poller thread of the process:
//   FD_READ    when data waits; posted again only after the next recv or
//              recvfrom, and then at once when data still waits;
//   FD_ACCEPT  when a connection waits; again after the next accept;
//   FD_CONNECT once per connect, with the connect's error;
//   FD_WRITE   after a successful connect, and when a send that would have
//              blocked can go on;
//   FD_CLOSE   once, when the peer has closed (error 0) or reset the
//              connection (WSAECONNRESET) and no data is left to read.
// A new call replaces the window and mask; a mask of 0 stops the
// notifications; closing the socket stops them too.
#pragma once

#include "qvnet/socket.h"
#include "qvui/window.h"

namespace qvnet {

int WSAAsyncSelect(SOCKET s, qvui::HWND hwnd, UINT message, long events);

inline WORD WSAGETSELECTEVENT(LPARAM lParam) { return static_cast<WORD>(lParam & 0xFFFF); }
inline WORD WSAGETSELECTERROR(LPARAM lParam) { return static_cast<WORD>((lParam >> 16) & 0xFFFF); }
inline LPARAM WSAMAKESELECTREPLY(long event, int error) {
  return static_cast<LPARAM>((static_cast<DWORD>(error) << 16) | (static_cast<DWORD>(event) & 0xFFFF));
}

}  // namespace qvnet
