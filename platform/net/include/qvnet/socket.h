// TCP and UDP sockets with the platform socket interface's conventions.
//
// The runtime's socket classes are written against these calls: a socket is
// a handle (never reused within the process, so a late notification for a
// closed socket cannot reach a new one), failures return SOCKET_ERROR (or
// INVALID_SOCKET) and leave an error code of the platform's numbering in
// WSAGetLastError(). Underneath are POSIX sockets; options, levels, address
// families and shutdown directions take the POSIX constants.
#pragma once

#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cstdint>

#include "qvcore/types.h"

namespace qvnet {

using SOCKET = std::uintptr_t;
inline constexpr SOCKET INVALID_SOCKET = ~static_cast<SOCKET>(0);
inline constexpr int SOCKET_ERROR = -1;

// Error codes (the platform's numbering).
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEBADF = 10009;
inline constexpr int WSAEACCES = 10013;
inline constexpr int WSAEFAULT = 10014;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEMFILE = 10024;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAEALREADY = 10037;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEDESTADDRREQ = 10039;
inline constexpr int WSAEMSGSIZE = 10040;
inline constexpr int WSAEPROTOTYPE = 10041;
inline constexpr int WSAENOPROTOOPT = 10042;
inline constexpr int WSAEPROTONOSUPPORT = 10043;
inline constexpr int WSAEOPNOTSUPP = 10045;
inline constexpr int WSAEAFNOSUPPORT = 10047;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAEADDRNOTAVAIL = 10049;
inline constexpr int WSAENETDOWN = 10050;
inline constexpr int WSAENETUNREACH = 10051;
inline constexpr int WSAENETRESET = 10052;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOBUFS = 10055;
inline constexpr int WSAEISCONN = 10056;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSAEHOSTUNREACH = 10065;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAHOST_NOT_FOUND = 11001;

// Network events of the asynchronous select model.
inline constexpr long FD_READ = 0x01;
inline constexpr long FD_WRITE = 0x02;
inline constexpr long FD_OOB = 0x04;
inline constexpr long FD_ACCEPT = 0x08;
inline constexpr long FD_CONNECT = 0x10;
inline constexpr long FD_CLOSE = 0x20;

// ioctlsocket commands: FIONBIO and FIONREAD of <sys/ioctl.h>.

struct WSADATA {
  WORD wVersion = 0;
  WORD wHighVersion = 0;
};

// The platform's start-up and clean-up: nothing to do here; the version
// returned is the one asked for.
int WSAStartup(WORD versionRequested, WSADATA* data);
int WSACleanup();
int WSAGetLastError();
void WSASetLastError(int error);
// The platform error code for a POSIX errno value.
int ErrorFromErrno(int err);

SOCKET socket(int family, int type, int protocol);
int bind(SOCKET s, const sockaddr* address, int length);
int listen(SOCKET s, int backlog);
SOCKET accept(SOCKET s, sockaddr* address, int* length);
// A non-blocking connect answers WSAEWOULDBLOCK and completes later with
// FD_CONNECT (also when it fails at once).
int connect(SOCKET s, const sockaddr* address, int length);
int send(SOCKET s, const char* data, int length, int flags);
int recv(SOCKET s, char* buffer, int length, int flags);
// recv for a reader that reads on until the socket has nothing more: a
// read that returns bytes leaves FD_READ unarmed; one that finds nothing,
// the end of the stream or an error arms it as recv does. A reader that
// stops after a read that returned bytes calls RearmRead.
int RecvUntilEmpty(SOCKET s, char* buffer, int length);
void RearmRead(SOCKET s);
int sendto(SOCKET s, const char* data, int length, int flags, const sockaddr* to, int toLength);
int recvfrom(SOCKET s, char* buffer, int length, int flags, sockaddr* from, int* fromLength);
int shutdown(SOCKET s, int how);
int closesocket(SOCKET s);
int setsockopt(SOCKET s, int level, int option, const char* value, int length);
int getsockopt(SOCKET s, int level, int option, char* value, int* length);
int ioctlsocket(SOCKET s, long command, unsigned long* argument);
int getpeername(SOCKET s, sockaddr* address, int* length);
int getsockname(SOCKET s, sockaddr* address, int* length);
int gethostname(char* name, int length);
// The first IPv4 address of a host name or dotted text, host byte order
// (the most significant byte is the first dotted part). False when none.
bool ResolveHostIPv4(const char* name, std::uint32_t* address);
// Dotted text of an address in a buffer of the calling thread.
const char* inet_ntoa(in_addr address);
// Makes an IPv4 socket address from host-order address and port.
sockaddr_in MakeAddress(std::uint32_t hostOrderAddress, unsigned short port);

// True when the handle names an open socket.
bool IsSocket(SOCKET s);

// A set of sockets for select, of at most kSelectSetSize handles (the
// platform's set size); a handle added to a full set is not added.
inline constexpr unsigned kSelectSetSize = 64;
struct SelectSet {
  unsigned count = 0;
  SOCKET handles[kSelectSetSize] = {};

  void Clear() { count = 0; }
  bool Has(SOCKET s) const;
  // False when the set is full (the handle is not added).
  bool Add(SOCKET s);
  void Remove(SOCKET s);
};

// Waits until a socket of the read set has data, a pending connection or
// an end of stream, one of the write set can send (a connect completed)
// or one of the exception set has failed (a connect that did not
// complete), or the timeout (null: none) passes. Each set keeps the
// handles that are ready; the result is how many there are in all, 0 at
// the timeout, SOCKET_ERROR with WSAEINVAL when every set is empty or
// null and WSAENOTSOCK for a handle that is no socket.
int select(SelectSet* read, SelectSet* write, SelectSet* except, const timeval* timeout);

}  // namespace qvnet
