// Fuzz target for what the runtime reads from the network: the framing of
// a connection's byte stream with its frame handlers and the data-block
// decoder, auto-discovery datagrams, IP table images and relayed thread
// messages.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "velkorcomm/autodiscovery.h"
#include "qvcore/controlsystem.h"
#include "velkorcomm/iptable.h"
#include "velkorcommsim/recordinglist.h"

namespace {

// A connection as a host makes it, without an operating-system socket.
class FuzzSocket : public velkorsim::HostXSocket {
 public:
  explicit FuzzSocket(CSocketList* list) : HostXSocket(list) { InitRecvSendBuf(); }
  // Does nothing, so a reconnect requested while parsing leaves the socket in place for Feed to
  // continue.
  void ForceCloseAndReconn(int) override {}
  // Hands over the input in pieces no larger than the free part of the receive buffer. If the
  // limit were 100 and 30 bytes were waiting, at most 70 would be copied before PostReceive runs.
  void Feed(const uint8_t* data, size_t size) {
    while (size > 0) {
      const size_t room = static_cast<size_t>(GetMaxMsgSize() - GetRecvSize());
      const size_t n = size < room ? size : room;
      // Without this, a full buffer that PostReceive did not drain would make the loop run
      // forever.
      if (n == 0) break;
      std::memcpy(GetRecvBuf() + GetRecvSize(), data, n);
      PostReceive(static_cast<int>(n));
      data += n;
      size -= n;
    }
  }
};

// One list serves the whole run and is never destroyed, which avoids destructor order at exit.
velkorsim::RecordingSocketList& List() {
  static velkorsim::RecordingSocketList* list = new velkorsim::RecordingSocketList();
  return *list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  ++data;
  --size;
  velkorsim::RecordingSocketList& list = List();
  // The list outlives each input, so old recordings are dropped and the settings below set again.
  // Otherwise a result could depend on earlier inputs.
  list.events.clear();
  list.messages.clear();
  list.statuses.clear();
  // These bits come from the byte that also picks the case: 0x13 is 19, which sets slotModel and
  // runs the default case.
  list.slotModel = mode & 0x10;
  list.condensed = mode & 0x20;
  list.width = 800;
  list.height = 600;
  switch (mode % 5) {
    case 0: {
      auto* s = new FuzzSocket(&list);
      list.AddSocketToList(s);
      s->Feed(data, size);
      list.RemoveSocket(s);
      break;
    }
    case 1: {
      auto* s = new FuzzSocket(&list);
      list.AddSocketToList(s);
      // Copied because the parser takes a writable pointer, while the fuzzer's input must stay
      // unchanged.
      std::vector<char> block(data, data + size);
      char* p = block.data();
      s->ParseData(p, block.data() + block.size());
      list.RemoveSocket(s);
      break;
    }
    case 2: {
      CAutoDiscovery discovery(&list, qv::kDefaultControllerPort);
      std::vector<unsigned char> datagram(data, data + size);
      discovery.HandleDatagram(datagram.data(), static_cast<unsigned>(datagram.size()), 0x7F000001);
      break;
    }
    case 3: {
      CIPTable table(nullptr);
      std::vector<char> image(data, data + size);
      char* p = image.data();
      table.ReadDataFromBuffer(p, image.data() + image.size(), mode & 1);
      break;
    }
    default: {
      if (size < 1) break;
      CSocket s;
      CMsgQueue queue(256);
      // The first byte selects the message, so the payload starts one later and is capped below
      // the queue's 256: size 300 gives 246, size 10 gives 9.
      const int length = static_cast<int>(size - 1 > 246 ? 246 : size - 1);
      queue.WriteBytes(reinterpret_cast<const char*>(data + 1), length);
      list.ProcSocketThreadMessageQueue(&s, data[0] % 40, length, &queue);
      break;
    }
  }
  return 0;
}
