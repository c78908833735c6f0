// The host socket lists: connection state with troubled connections, status
// popups, the one-entry IP table, the connect-by-name request and the
// connection's IP id, against the controller simulator where a wire is
// needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine_fixture.h"
#include "qvtest/testsupport.h"
#include "qvui/msgloop.h"
#include "velkorcomm/iptable.h"
#include "velkorcommsim/controllersim.h"
#include "velkorengine/popups.h"
#include "velkorhosts/socketlists.h"

using namespace enginetest;

namespace {

// Answers the socket list's questions from plain fields, so a test changes the settings by
// assignment. An ipId of 0 means no override, and an empty address means there is nothing to
// connect to.
class FakeOwner : public velkorhosts::ISocketListOwner {
 public:
  std::string address = "127.0.0.1";
  int port = 41794;
  int ipId = 0;
  int invalidations = 0;
  int GetConnectionAddress(std::string& a, int& p) override {
    if (address.empty()) return 0;
    a = address;
    p = port;
    return 1;
  }
  int GetIpIdOverride() override { return ipId; }
  CAutoDiscoverySettings GetDiscoverySettings() override {
    CAutoDiscoverySettings s;
    // As a bind port, 0 lets the system pick a free one, so tests do not compete for a fixed port.
    // The broadcast address below lies in the loopback range and keeps discovery on this machine.
    s.bindPort = 0;
    s.sendPort = 9;
    s.broadcastAddress = "127.255.255.255";
    return s;
  }
  void InvalidateView(bool) override { ++invalidations; }
};

class RecordingEngine : public CXEngine {
 public:
  RecordingEngine(HWND window, CSocketList* list) : CXEngine(window, list) {}
  using CXEngine::OnCSConnectionChanged;
  // Records the state and does not call the base class, so the engine's own reaction stays out of
  // the tests. The using line above keeps the base's other overloads visible, which this override
  // would otherwise hide.
  int OnCSConnectionChanged(int state) override {
    states.push_back(state);
    return 1;
  }
  int FireOnXConnectEvent(void*) override {
    events.push_back("connect");
    return 1;
  }
  int FireOnXDisconnectEvent(void*) override {
    events.push_back("disconnect");
    return 1;
  }
  // In these tests 0 stands for all connections up, 1 for one in trouble, 2 for some down and 3
  // for all down.
  std::vector<int> states;
  std::vector<std::string> events;
};

class TestSocket : public CVelkorSocketExt {
 public:
  using CVelkorSocketExt::CVelkorSocketExt;
  // Lets a test put a socket into a connected or disconnected state without any network traffic.
  void SetStatus(int status) { SetHardwareStatus(status); }
};

class TestList : public CSocketListVelkor {
 public:
  using CSocketListVelkor::CSocketListVelkor;
  // Every socket the list makes through here is a TestSocket, which is what makes the static_cast
  // in Add valid.
  CTcpSocketExtended* CreateSocketExternal() override { return new TestSocket(this); }
  // Creates the IP table on first use, or extends the one CreateSockets has made. Returns null
  // when the table refuses the entry, so callers check the result before using it.
  TestSocket* Add(unsigned char ipId) {
    if (!GetIPTable()) SetIPTable(std::make_unique<CIPTable>(this));
    short error = 0;
    CIPTableEntry* entry = GetIPTable()->InsertEntry(ipId, "127.0.0.1", -3, 41794, 0, error);
    return entry ? static_cast<TestSocket*>(CreateSocketsExt(entry)) : nullptr;
  }
};

// Every test keeps the lists' IP table files in a state folder of its own.
class HostLists : public ::testing::Test {
 protected:
  PanelWindow window;
  FakeOwner owner;
  // XDG_STATE_HOME is pointed at a subfolder "nested" that the fixture does not create, so the
  // lists have to make the whole path themselves.
  qvtest::TempDir state;
  std::string savedState;
  // Tells a variable that was unset from one that was set but empty, so that TearDown can restore
  // either.
  bool hadState = false;
  void SetUp() override {
    if (const char* old = std::getenv("XDG_STATE_HOME")) {
      hadState = true;
      // The value is copied before setenv is called, because the pointer from getenv need not
      // survive that call.
      savedState = old;
    }
    ::setenv("XDG_STATE_HOME", (state.path() / "nested").c_str(), 1);
  }
  void TearDown() override {
    // The popup is reached through static functions and can outlive the list that raised it; it is
    // cleared so that the next test starts without one.
    CXMessage::Pop();
    if (hadState)
      ::setenv("XDG_STATE_HOME", savedState.c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
  }
};

TEST_F(HostLists, OneTroubledConnectionOfTwoAndItsRecovery) {
  TestList list(window.Handle(), &owner);
  RecordingEngine engine(window.Handle(), &list);
  list.SetEngine(&engine);
  TestSocket* a = list.Add(3);
  TestSocket* b = list.Add(4);
  ASSERT_TRUE(a && b);
  // Both sockets are up before the first report, because the list works out the overall state from
  // the sockets' statuses. That is why the first two states are both 0 and not 2 followed by 0.
  a->SetStatus(HWSTATUS_CONNECTED);
  b->SetStatus(HWSTATUS_CONNECTED);
  list.NotifyRqlStatus(a, 5);
  list.NotifyRqlStatus(b, 5);
  list.NotifyRqlStatus(a, 8);  // trouble: the engine hears of it once
  list.NotifyRqlStatus(b, 8);
  list.NotifyRqlStatus(a, 11);  // b is still in trouble
  EXPECT_EQ(list.GetTroubledCount(), 1);
  list.NotifyRqlStatus(b, 11);
  // The calls in order: 5 and 5 give 0, 0; the first 8 gives 1; the second 8 and the first 11 give
  // nothing, as the state stays "in trouble"; the last 11 gives 0.
  EXPECT_EQ(engine.states, (std::vector<int>{0, 0, 1, 0}));
  EXPECT_EQ(list.GetConnectionState(), 0);
  EXPECT_EQ(list.GetTroubledCount(), 0);
  // One goes down, then the other.
  b->SetStatus(HWSTATUS_NOTCONNECTED);
  list.NotifyRqlStatus(b, 6);
  a->SetStatus(HWSTATUS_NOTCONNECTED);
  list.NotifyRqlStatus(a, 9);
  EXPECT_EQ(engine.states, (std::vector<int>{0, 0, 1, 0, 2, 3}));
  EXPECT_EQ(engine.events, (std::vector<std::string>{"connect", "connect", "disconnect", "disconnect"}));
  // Back up again (10), then a status that changes nothing.
  a->SetStatus(HWSTATUS_CONNECTED);
  list.NotifyRqlStatus(a, 10);
  list.NotifyRqlStatus(a, 7);
  EXPECT_EQ(engine.states.back(), 2);
  EXPECT_EQ(engine.events.back(), "connect");
  // The engine was declared after the list and is destroyed before it, so it is detached first;
  // otherwise the list would keep a pointer to a dead object.
  list.SetEngine(nullptr);
  list.OnDestroy();
}

TEST_F(HostLists, StatusesOfOtherSocketsAndWithoutEngineChangeNothingTheEngineSees) {
  TestList list(window.Handle(), &owner);
  RecordingEngine engine(window.Handle(), &list);
  TestSocket* a = list.Add(3);
  a->SetStatus(HWSTATUS_CONNECTED);
  // The list's own state is kept up to date without an engine. Attaching one afterwards does not
  // report the state again, as the empty list of states below shows.
  list.NotifyRqlStatus(a, 5);  // no engine yet
  EXPECT_EQ(list.GetConnectionState(), 0);
  list.SetEngine(&engine);
  a->SetSocketType(SOCKETTYPE_PEER);
  // The socket is now of the peer type, so its trouble is neither counted nor passed on.
  list.NotifyRqlStatus(a, 8);
  EXPECT_TRUE(engine.states.empty());
  EXPECT_EQ(list.GetTroubledCount(), 0);
  list.SetEngine(nullptr);
  EXPECT_EQ(list.OnXDigital(1, 0, 0), 0);
  EXPECT_EQ(list.OnXAnalog(1, 5, 0), 0);
  EXPECT_EQ(list.OnXSerial(1, "x", 1, false, 0, false, false), 0);
  list.OnDestroy();
}

TEST_F(HostLists, StatusTextsRaiseAndClearThePopup) {
  TestList list(window.Handle(), &owner);
  // The kind of message is in the upper 16 bits of the code, hence 8u << 16. The rows depend on
  // their order: the last three leave the status text alone, so they still find "Five." from the
  // row before them.
  const struct {
    const char* text;
    DWORD code;
    bool popup;
    const char* status;
  } cases[] = {
      {"Disconnected.", 8u << 16, true, "Disconnected."},
      {"Intermittent.", 7u << 16, true, "Intermittent."},
      {"Up again.", 10u << 16, true, "Up again."},
      {"Five.", 5u << 16, true, "Five."},
      {"Connected.", 11u << 16, false, "Five."},
      {"Ignored.", 3u << 16, false, "Five."},
      {"", 8u << 16, false, "Five."},
  };
  for (const auto& c : cases) {
    // Takes away the popup of the previous case, so that a popup found afterwards was raised by
    // this one.
    CXMessage::Pop();
    list.OnErrorMsg(c.text, c.code);
    EXPECT_EQ(CXMessage::IsXMessage() != 0, c.popup) << c.text;
    ASSERT_NE(list.GetLastStatusMsg(), nullptr);
    EXPECT_STREQ(list.GetLastStatusMsg(), c.status);
  }
  // A raised popup is cleared by kind 11.
  list.OnErrorMsg("Lost.", 8u << 16);
  list.OnErrorMsg("Connected.", 11u << 16);
  EXPECT_FALSE(CXMessage::IsXMessage());
  // Texts are cut to 263 characters.
  list.OnErrorMsg(std::string(300, 'x').c_str(), 8u << 16);
  EXPECT_EQ(std::string(list.GetLastStatusMsg()), std::string(263, 'x'));
  list.OnDestroy();
}

TEST_F(HostLists, TheClockJoinReadsZeroAndOtherJoinsAreLeftAlone) {
  TestList list(window.Handle(), &owner);
  // Starts at 7 so that a join set to zero can be told from one left untouched.
  int value = 7;
  list.GetDigitalJoinValue(17920, &value);
  EXPECT_EQ(value, 0);
  value = 7;
  list.GetDigitalJoinValue(17921, &value);
  EXPECT_EQ(value, 7);
  list.OnDestroy();
}

TEST_F(HostLists, TheIpTableHasTheOneEntryOfTheSettings) {
  const struct {
    const char* address;
    int ipId;
    int entries;
  } cases[] = {{"127.0.0.1", 0, 1}, {"127.0.0.1", 0x21, 1}, {"", 0, 0}};
  // The owner is changed before the list is built and asked. With an empty address CreateSockets
  // still succeeds and makes the table, but the table has no entry and there is no first
  // connection.
  for (const auto& c : cases) {
    owner.address = c.address;
    owner.ipId = c.ipId;
    TestList list(window.Handle(), &owner);
    ASSERT_EQ(list.CreateSockets(), 1);
    ASSERT_NE(list.GetIPTable(), nullptr);
    EXPECT_EQ(list.GetIPTableCount(), c.entries) << c.address;
    EXPECT_EQ(list.GetFirstConnection() != nullptr, c.entries == 1);
    if (auto* s = dynamic_cast<CTcpSocketExtended*>(list.GetFirstConnection())) {
      EXPECT_STREQ(s->GetServerAddr(), c.address);
      EXPECT_EQ(s->GetPort(), 41794);
      EXPECT_EQ(s->GetIPID(), c.ipId);
    }
    // The auto-discovery socket with the settings' ports.
    ASSERT_NE(list.GetAutoDiscoverySocket(), nullptr);
    EXPECT_EQ(list.GetUdpSocketCount(), 1);
    EXPECT_EQ(list.GetAutoDiscoverySocket()->GetSettings().sendPort, 9);
    // A second call returns 0 and the socket count stays at one.
    EXPECT_EQ(list.CreateAutoDiscoverySocket(), 0);  // only one
    list.OnDestroy();
  }
}

TEST_F(HostLists, TheIpTableIsKeptInTheUsersStateFolderNotTheCurrentOne) {
  qvtest::TempDir current;
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(current.path());
  {
    // The inner block ends the list's life before the files are looked for, and the current folder
    // is put back before its temporary folder is deleted.
    TestList list(window.Handle(), &owner);
    ASSERT_EQ(list.CreateSockets(), 1);
    list.OnDestroy();
  }
  std::filesystem::current_path(here);
  const auto folder = state.path() / "nested" / "velkor";
  EXPECT_TRUE(std::filesystem::exists(folder / "IPTable.ipt"));
  // Only the owner may read, write or enter the folder. The mask leaves out the special bits,
  // which do not matter here.
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  EXPECT_FALSE(std::filesystem::exists(current.path() / "IPTable.ipt"));
}

TEST_F(HostLists, AConnectionChangeMovesTheFirstConnection) {
  TestList list(window.Handle(), &owner);
  ASSERT_EQ(list.CreateSockets(), 1);
  // Any message other than kConnectionChange returns 0 and must leave the connection at its old
  // address, which the next check confirms.
  EXPECT_EQ(list.SetConnectionAddress(0x01000010, "10.0.0.9", 5000), 0);
  auto* first = dynamic_cast<CTcpSocketExtended*>(list.GetFirstConnection());
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->GetServerAddr(), "127.0.0.1");
  EXPECT_EQ(list.SetConnectionAddress(CSocketListVelkor::kConnectionChange, "10.0.0.9", 5000), 1);
  EXPECT_STREQ(first->GetServerAddr(), "10.0.0.9");
  EXPECT_EQ(first->GetPort(), 5000);
  list.OnDestroy();
  owner.address = "";
  TestList empty(window.Handle(), &owner);
  empty.CreateSockets();
  EXPECT_EQ(empty.SetConnectionAddress(CSocketListVelkor::kConnectionChange, "10.0.0.9", 5000), 0);
  empty.OnDestroy();
}

TEST(ConnectByName, TheRequestsBytes) {
  const std::vector<char> p = CVelkorSocketExt::BuildConnectByName(0x03, 0x1234, "Prog");
  // The length field 00 0E is 14: ten fixed bytes and the four of "Prog", without the three bytes
  // of type and length. The whole request is therefore 13 bytes plus the name.
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(p.begin(), p.end())), "0A 00 0E 00 03 12 34 40 00 00 00 00 00 50 72 6F 67");
  // A name is carried up to 255 characters.
  const std::vector<char> longName = CVelkorSocketExt::BuildConnectByName(1, 0, std::string(300, 'n'));
  EXPECT_EQ(longName.size(), 13u + 255u);
  EXPECT_EQ(static_cast<unsigned char>(longName[1]), 0x01);
  // A 300-character name is cut to 255, so the length is 10 + 255 = 265, or 0x0109, sent high byte
  // first.
  EXPECT_EQ(static_cast<unsigned char>(longName[2]), 0x09);  // 265 after the length
}

// The connection asks the controller with the IP id of the project's page,
// or with the one the command line gave.
TEST_F(HostLists, TheConnectRequestCarriesThePagesIpId) {
  const std::vector<std::uint8_t> project = ProjectBytes(
      dltest::Project{.firstPage = "Main"}, {PageSpec{Page{.name = "Main", .width = 320, .height = 240}, {}}});
  for (const auto& [override, expected] : std::vector<std::pair<int, int>>{{0, 3}, {0x21, 0x21}}) {
    velkorsim::ControllerSim sim;
    ProjectFolder folder(project);
    owner.address = "127.0.0.1";
    owner.port = sim.Port();
    owner.ipId = override;
    TestList list(window.Handle(), &owner);
    ASSERT_EQ(list.CreateSockets(), 1);
    RecordingEngine engine(window.Handle(), &list);
    list.SetEngine(&engine);
    // The project is opened before the connections are made, so that the page's IP id is known
    // when the request is built. Without an override that id is 3.
    ASSERT_EQ(engine.Create(320, 240, folder.Path().c_str(), nullptr), 1);
    list.CreateConnections(0);
    ASSERT_TRUE(qvui::PumpUntil([&] { return sim.ConnectRequests() > 0 && list.IsConnComplete(); }, 5000));
    EXPECT_EQ(sim.LastIpId(), expected);
    ASSERT_TRUE(qvui::PumpUntil([&] { return list.GetConnectionState() == 0; }, 5000));
    EXPECT_EQ(engine.states.back(), 0);
    list.SetEngine(nullptr);
    list.OnDestroy();
  }
}

// With two controllers a clear-all is turned down (selective clear) and
// answered by exactly one update request on that connection.
TEST_F(HostLists, ARefusedClearAllAsksForOneUpdate) {
  const std::vector<std::uint8_t> project = ProjectBytes(
      dltest::Project{.firstPage = "Main"}, {PageSpec{Page{.name = "Main", .width = 320, .height = 240}, {}}});
  ProjectFolder folder(project);
  velkorsim::ControllerSim first, second;
  owner.port = first.Port();
  TestList list(window.Handle(), &owner);
  ASSERT_EQ(list.CreateSockets(), 1);
  TestSocket* other = list.Add(4);
  ASSERT_NE(other, nullptr);
  // Add gives every entry port 41794, so the second socket is pointed at its own simulator before
  // any connection is tried.
  other->UpdatePort(second.Port());
  RecordingEngine engine(window.Handle(), &list);
  list.SetEngine(&engine);
  ASSERT_EQ(engine.Create(320, 240, folder.Path().c_str(), nullptr), 1);
  list.CreateConnections(0);
  ASSERT_TRUE(qvui::PumpUntil([&] { return list.GetConnectionState() == 0; }, 5000));
  ASSERT_EQ(list.IsSelectiveClearEnabled(), 1);
  auto requests = [&] {
    int n = 0;
    for (const velkorsim::Frame& f : first.Frames())
      if (f.type == 0x05 && f.payload.size() == 5 && f.payload[3] == 0x03) ++n;
    return n;
  };
  ASSERT_TRUE(qvui::PumpUntil([&] { return requests() == 1; }, 8000));  // the request after connecting
  first.Send(velkorsim::Frame{0x05, {0x12, 0x34, 0x02, 0x03, 0x00}});   // clear all
  ASSERT_TRUE(qvui::PumpUntil([&] { return requests() == 2; }, 8000));
  // The condition is never true, so messages are pumped for the full 700 ms; a surplus request
  // would arrive in that time and raise the count above 2.
  qvui::PumpUntil([] { return false; }, 700);
  EXPECT_EQ(requests(), 2);
  list.SetEngine(nullptr);
  list.OnDestroy();
}

}  // namespace
