// The pieces every local (UNIX-domain) socket of the programs shares: the
// address of a path, the check that the peer runs as this user, and whole
// reads and writes with a time limit.
#pragma once

#include <sys/un.h>

#include <cstddef>
#include <string>

namespace qvui {

// The address of the socket path; false when the path is too long for it.
bool MakeLocalAddress(const std::string& path, sockaddr_un& address);
// The peer of a connected socket runs as this user.
bool PeerIsSameUser(int fd);
// Reads exactly `size` bytes, waiting at most the time given for all of
// them; false when the time runs out or the peer closes first.
bool ReadFully(int fd, char* buffer, std::size_t size, int timeoutMs);
// Writes all the bytes (no SIGPIPE when the peer has gone); false when it
// cannot.
bool WriteFully(int fd, const char* data, std::size_t size);

}  // namespace qvui
