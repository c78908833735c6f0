// Join updates from the controller simulator over loopback, decoded and
// delivered by the runtime's socket list, against the same bytes read by a
// bare loopback socket loop in the same run.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "qvui/msgloop.h"
#include "threadtime.h"
#include "velkorcommsim/controllersim.h"
#include "velkorcommsim/recordinglist.h"

namespace {

constexpr int kJoins = 1'000'000;

// Alternating digital and analog updates, one data frame each, as a
// controller sends them.
velkorsim::Bytes JoinStream() {
  velkorsim::Bytes out;
  out.reserve(kJoins * 10);
  for (int i = 0; i < kJoins; ++i) {
    const int join = 1 + i % 4000;
    const velkorsim::Frame f = (i % 2) ? velkorsim::AnalogFrame(0x1234, join, static_cast<std::uint16_t>(i))
                                       : velkorsim::DigitalFrame(0x1234, join, (i / 2) % 2 != 0);
    const velkorsim::Bytes w = f.Wire();
    out.insert(out.end(), w.begin(), w.end());
  }
  return out;
}

// Counts the joins delivered; told which connection fired, it looks the
// connection up as the host's list does for its engine.
class CountingList : public velkorsim::RecordingSocketList {
 public:
  using CSocketList::OnXAnalog;
  using CSocketList::OnXDigital;
  using CSocketList::SetConnectionWhoFiredEvent;
  long joins = 0;
  CSocket* fired = nullptr;
  void SetConnectionWhoFiredEvent(INT64 id) override { fired = id != 0 ? FindSocketById(id) : nullptr; }
  int OnXDigital(int, int, int) override {
    ++joins;
    return 1;
  }
  int OnXAnalog(int, unsigned short, int) override {
    ++joins;
    return 1;
  }
};

// What one way of reading took: seconds of wall time, and seconds of
// processor time of the thread that read (in both ways the one that runs
// the bench), so that a run shows whether the reading thread was busy or
// waited for the bytes.
struct Took {
  double wall = 0;
  double cpu = 0;
};

// A plain blocking loop reading the bytes over loopback.
Took BareLoopback(const velkorsim::Bytes& bytes) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(listener, 1);
  socklen_t len = sizeof a;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  const int reader = ::socket(AF_INET, SOCK_STREAM, 0);
  ::connect(reader, reinterpret_cast<sockaddr*>(&a), sizeof a);
  const int writer = ::accept(listener, nullptr, nullptr);
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = qvbench::ThreadSeconds();
  std::thread sender([&] {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(writer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
  });
  std::vector<char> buffer(14600);
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::recv(reader, buffer.data(), buffer.size(), 0);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  const Took took{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  qvbench::ThreadSeconds() - cpuStart};
  sender.join();
  ::close(writer);
  ::close(reader);
  ::close(listener);
  return took;
}

// From the first byte sent until the runtime has delivered every join.
Took Runtime(const velkorsim::Bytes& bytes) {
  velkorsim::ControllerSim sim;
  CountingList list;
  list.CreateSockets();
  velkorsim::HostXSocket* c = list.AddController(3, sim.Port());
  c->CreateSocket(list.GetHWndSocket(), nullptr, 0, 2, 1, 0, 55);
  c->Connect();
  if (!qvui::PumpUntil([&] { return c->GetHardwareStatus() == 51; }, 10000))
    throw std::runtime_error("no connection to the simulator");
  qvui::PumpUntil([] { return false; }, 20);
  list.joins = 0;
  // The simulator takes the bytes over: the bare loop sends from its buffer
  // too, so neither side pays for a copy while the clock runs.
  velkorsim::Bytes sent = bytes;
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = qvbench::ThreadSeconds();
  sim.SendRaw(std::move(sent));
  if (!qvui::PumpUntil([&] { return list.joins >= kJoins; }, 120000))
    throw std::runtime_error("not every join arrived");
  const Took took{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  qvbench::ThreadSeconds() - cpuStart};
  list.OnDestroy();
  return took;
}

void BM_CommJoins(benchmark::State& state) {
  const velkorsim::Bytes bytes = JoinStream();
  double bare = 0, runtime = 0, bareCpu = 0, runtimeCpu = 0;
  for (auto _ : state) {
    const Took b = BareLoopback(bytes);
    const Took r = Runtime(bytes);
    bare += b.wall;
    runtime += r.wall;
    bareCpu += b.cpu;
    runtimeCpu += r.cpu;
    state.SetIterationTime(r.wall);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["joins_per_s"] = kJoins / (runtime / n);
  state.counters["bare_ms"] = 1000 * bare / n;
  state.counters["runtime_ms"] = 1000 * runtime / n;
  state.counters["ratio_to_bare"] = runtime / bare;
  // The reading thread's processor time, of each way's wall time.
  state.counters["bare_cpu_share"] = bareCpu / bare;
  state.counters["runtime_cpu_share"] = runtimeCpu / runtime;
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_CommJoins)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The decoder alone: the same stream handed to the framing in pieces of a
// read's size, as if each had just been received, with no socket below.
class DecodeSocket : public velkorsim::HostXSocket {
 public:
  explicit DecodeSocket(CSocketList* list) : HostXSocket(list) { InitRecvSendBuf(); }
  void ForceCloseAndReconn(int) override {}
  void Feed(const std::uint8_t* data, size_t size, size_t piece) {
    while (size > 0) {
      const size_t room = std::min(piece, static_cast<size_t>(GetMaxMsgSize() - GetRecvSize()));
      const size_t n = std::min(size, room);
      std::memcpy(GetRecvBuf() + GetRecvSize(), data, n);
      PostReceive(static_cast<int>(n));
      data += n;
      size -= n;
    }
  }
};

void BM_CommDecode(benchmark::State& state) {
  const velkorsim::Bytes bytes = JoinStream();
  CountingList list;
  auto* socket = new DecodeSocket(&list);
  list.AddSocketToList(socket);
  for (auto _ : state) {
    list.joins = 0;
    socket->Feed(bytes.data(), bytes.size(), 14600);
    if (list.joins != kJoins) state.SkipWithError("not every join was decoded");
  }
  state.counters["ns_per_frame"] =
      benchmark::Counter(static_cast<double>(kJoins) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  list.RemoveSocket(socket);
}
BENCHMARK(BM_CommDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
