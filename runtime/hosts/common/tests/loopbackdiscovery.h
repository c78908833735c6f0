// The auto-discovery options of every test and bench that starts the
// runtime: any free port to listen on, and datagrams only to the loopback
// network (the discard port of 127.255.255.255), so that none leaves the
// machine. Without them the runtime announces itself to 255.255.255.255.
#pragma once

#include <string>
#include <vector>

namespace velkortest {

inline const std::vector<std::string> kLoopbackDiscovery = {
    "--discovery-bind-port", "0", "--discovery-send-port", "9", "--discovery-broadcast", "127.255.255.255"};

// The same as a shell line's words (with a leading blank).
inline std::string LoopbackDiscoveryWords() {
  std::string words;
  for (const std::string& w : kLoopbackDiscovery) words += " " + w;
  return words;
}

}  // namespace velkortest
