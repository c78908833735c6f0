// A runtime socket list talking to the controller simulator on loopback,
// in virtual time.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qvtest/testsupport.h"
#include "qvui/clock.h"
#include "qvui/msgloop.h"
#include "velkorcomm/xmessages.h"
#include "velkorcommsim/controllersim.h"
#include "velkorcommsim/recordinglist.h"

namespace looptest {

using velkorsim::ControllerSim;
using velkorsim::Frame;
using velkorsim::HostXSocket;
using velkorsim::RecordingSocketList;

inline constexpr int kWait = 5000;  // real milliseconds a step may take at most

inline bool Pump(const std::function<bool()>& done) { return qvui::PumpUntil(done, kWait); }

// Lets the window thread handle what is already queued or arriving soon.
inline void Settle() {
  qvui::PumpUntil([] { return false; }, 50);
}

inline std::string Wire(const Frame& f) {
  const velkorsim::Bytes wire = f.Wire();
  return qvtest::Hex(std::vector<BYTE>(wire.begin(), wire.end()));
}

inline bool HasMessage(const RecordingSocketList& list, const std::string& text, int level) {
  return std::any_of(list.messages.begin(), list.messages.end(),
                     [&](const auto& m) { return m.first == text && static_cast<int>(m.second >> 16) == level; });
}

inline int CountMessages(const RecordingSocketList& list, const std::string& prefix) {
  return static_cast<int>(std::count_if(list.messages.begin(), list.messages.end(),
                                        [&](const auto& m) { return m.first.rfind(prefix, 0) == 0; }));
}

class Loopback : public ::testing::Test {
 protected:
  qvui::VirtualClock clock;
  ControllerSim sim;
  RecordingSocketList list;
  HostXSocket* c = nullptr;

  void SetUp() override {
    ASSERT_TRUE(list.CreateSockets());
    c = list.AddController(3, sim.Port());
    ASSERT_NE(c, nullptr);
  }
  void TearDown() override { list.OnDestroy(); }

  std::string Host() const { return "host = 127.0.0.1, ipid = 0x03, port = " + std::to_string(sim.Port()); }

  // Opens the connection as CreateConnections does, but without the
  // connection thread, so that the test alone paces the heartbeats.
  void Connect() {
    list.CreateConnections(1);
    ASSERT_TRUE(c->CreateSocket(list.GetHWndSocket(), nullptr, 0, 2, 1, 0, 55));
    ASSERT_TRUE(c->Connect());
  }
  // Connects and waits for the accepted connect request.
  void Open() {
    Connect();
    ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED; }));
  }

  // Waits for the simulator while the window thread runs.
  bool AwaitType(std::uint8_t type, Frame* out = nullptr) {
    return Pump([&] { return sim.WaitForType(type, 0, out); });
  }
  bool AwaitFrame(const std::function<bool(const Frame&)>& match) {
    return Pump([&] { return sim.WaitForFrame(match, 0); });
  }
  bool AwaitConnections(int n) {
    return Pump([&] { return sim.Accepted() >= n && sim.IsConnected(); });
  }
  bool AwaitJoins(size_t n, std::vector<velkorsim::Join>* out = nullptr) {
    return Pump([&] { return sim.WaitForJoins(n, 0, out); });
  }

  void Heartbeat() {
    qvui::PostMessage(list.GetHWndSocket(), velkorcomm::WM_INTERCONNHEARTBEATMSG, 0, 0);
    qvui::PumpMessages();
  }
};

}  // namespace looptest
