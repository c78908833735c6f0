// Auto-discovery on loopback: announcements, queries and replies, the host
// table with its age-out, and host names resolved through it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "loopback_test_util.h"
#include "velkorcomm/autodiscovery.h"

using namespace looptest;
using qvtest::Bytes;
using qvtest::Hex;
using velkorsim::UdpPeer;

namespace {

class TestDiscovery : public CAutoDiscovery {
 public:
  using CAutoDiscovery::CAutoDiscovery;
  void StartLightAndPoll(unsigned sender) override { lightAndPoll.push_back(sender); }
  void SendHostsTableUpdate(unsigned char* record, const unsigned& size) override {
    lastRecord.assign(record, record + size);
    ++tableUpdates;
  }
  // Every datagram's target (host order) before it goes out.
  int SendTo(const void* data, unsigned length, const sockaddr_in& to) override {
    targets.push_back(ntohl(to.sin_addr.s_addr));
    return CAutoDiscovery::SendTo(data, length, to);
  }
  std::vector<std::uint32_t> targets;
  std::vector<unsigned> lightAndPoll;
  std::vector<BYTE> lastRecord;
  int tableUpdates = 0;
};

std::string Zeros(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " 00";
  return s;
}

// A fixed text field: the text, then zeros up to size bytes.
std::string Field(const std::string& text, int size) {
  return "'" + text + "'" + Zeros(size - static_cast<int>(text.size()));
}

class Discovery : public ::testing::Test {
 protected:
  qvui::VirtualClock clock;
  UdpPeer peer;
  RecordingSocketList list;
  TestDiscovery* ad = nullptr;

  void SetUp() override {
    list.CreateSockets();
    ad = new TestDiscovery(&list, 41794);
    CAutoDiscoverySettings settings;
    settings.bindAddress = "127.0.0.1";
    settings.bindPort = 0;
    settings.sendPort = peer.Port();
    settings.broadcastAddress = "127.0.0.1";
    settings.hostName = "panel-7";
    ad->SetSettings(settings);
    ad->SetSocketType(SOCKETTYPE_AUTODISCOVERY);
    list.SetAutoDiscoverySocket(ad);
    list.SetUdpSocketCount(1);
    list.AddSocketToList(ad);
    list.CreateConnections(1);  // records the callback window
  }
  void TearDown() override { list.OnDestroy(); }

  void SwitchOn() {
    ASSERT_EQ(ad->EnableAutoDiscovery(1, nullptr), 1);
    std::vector<BYTE> announcement;
    ASSERT_TRUE(peer.Receive(&announcement, kWait));
    EXPECT_EQ(Hex(announcement), Hex(Bytes("17 00 00 00 01 04 00 00 00 00 " + Field("panel-7", 256))));
  }
  bool Send(const std::string& hex) { return peer.SendTo(ad->GetBoundPort(), Bytes(hex)); }
  // Lets the service read what the peer sent.
  void Deliver() {
    qvui::PumpUntil([] { return false; }, 30);
  }
  // Lets the service read what the peer sent until its next reply reaches
  // the peer; a busy machine may need longer than one short delivery.
  bool ReceiveReply(std::vector<BYTE>* reply) {
    return Pump([&] { return peer.Receive(reply, 0); });
  }
  // Lets the service read until what the peer sent has had its effect; a
  // busy machine may take longer than a fixed wait.
  void DeliverUntil(const std::function<bool()>& done) {
    ASSERT_TRUE(Pump(done));
    Deliver();
  }
};

}  // namespace

TEST_F(Discovery, SwitchingOnAnnouncesThePanel) {
  SwitchOn();
  EXPECT_EQ(ad->IsAutoDiscoveryTimerInstalled(), 1);
  EXPECT_TRUE(ad->IsValidSocket());
  EXPECT_EQ(ad->EnableAutoDiscovery(1, nullptr), 1);  // already running
}

// A broadcast target that names no address (empty, or a name nobody
// resolves) sends nothing: a datagram meant for one network never goes to
// every network instead.
TEST_F(Discovery, ATargetWithoutAnAddressGetsNoDatagram) {
  SwitchOn();
  ad->targets.clear();
  CAutoDiscoverySettings settings = ad->GetSettings();
  settings.broadcastAddress = "";
  ad->SetSettings(settings);
  EXPECT_EQ(ad->SendHostnameQuery("ctl-1"), 0);
  EXPECT_FALSE(ad->SendHostnameResp());
  EXPECT_EQ(ad->targets, std::vector<std::uint32_t>{});
  // The configured target is used again once it names one.
  settings.broadcastAddress = "127.0.0.1";
  ad->SetSettings(settings);
  EXPECT_EQ(ad->SendHostnameQuery("ctl-1"), 1);
  EXPECT_EQ(ad->targets, std::vector<std::uint32_t>{0x7F000001u});
  std::vector<BYTE> query;
  ASSERT_TRUE(peer.Receive(&query, kWait));
  EXPECT_EQ(Hex(query), Hex(Bytes("16 00 00 00 01 00 " + Field("ctl-1", 256))));
}

TEST_F(Discovery, ADiscoveryQueryIsAnsweredTwiceAndItsSenderKept) {
  SwitchOn();
  ASSERT_TRUE(Send("14 00 00 00 00 0A 00 11 00 07 'ctl-1' 00"));
  for (int i = 0; i < 2; ++i) {
    std::vector<BYTE> reply;
    ASSERT_TRUE(ReceiveReply(&reply));
    ASSERT_EQ(reply.size(), 394u);
    EXPECT_EQ(Hex(reply), Hex(Bytes("15 00 00 00 01 84 00 08 00 07 " + Field("panel-7", 256) + Zeros(128))));
  }
  EXPECT_EQ(ad->lightAndPoll, (std::vector<unsigned>{0x7F000001u}));
  unsigned address = 0;
  EXPECT_EQ(ad->IsHostnameResolved("CTL-1", address), 1);
  EXPECT_EQ(address, 0x7F000001u);
}

TEST_F(Discovery, AQueryForAnUnknownEntryGetsEmptyReplies) {
  SwitchOn();
  ASSERT_TRUE(Send("14 00 00 00 00 06 00 03 00 07 'q' 00"));
  for (int i = 0; i < 2; ++i) {
    std::vector<BYTE> reply;
    ASSERT_TRUE(ReceiveReply(&reply));
    EXPECT_EQ(Hex(std::vector<BYTE>(reply.begin(), reply.begin() + 10)), "15 00 00 00 01 84 00 00 00 00");
  }
}

TEST_F(Discovery, DatagramsOfTheWrongSizeAreDropped) {
  SwitchOn();
  ASSERT_TRUE(Send("14 00 00 00 00 0B 00 11 00 07 'ctl-1' 00"));  // says 11, carries 10
  ASSERT_TRUE(Send("17 00 00 00 00 04 7F 00 00 01"));             // a reply without its name field
  ASSERT_TRUE(Send("14 00"));
  DeliverUntil([&] { return ad->GetDroppedCount() >= 2; });
  std::vector<BYTE> reply;
  EXPECT_FALSE(peer.Receive(&reply, 50));
  EXPECT_EQ(ad->GetDroppedCount(), 2u);
  EXPECT_TRUE(ad->GetHostTable().empty());
}

TEST_F(Discovery, HostNameRepliesFillTheTable) {
  SwitchOn();
  // The panel's own name is not entered.
  ASSERT_TRUE(Send("17 00 00 00 01 04 0A 00 00 09 " + Field("Panel-7", 256)));
  ASSERT_TRUE(Send("17 00 00 00 01 04 0A 00 00 05 " + Field("ctl-1", 256)));
  DeliverUntil([&] { return !ad->GetHostTable().empty(); });
  ASSERT_EQ(ad->GetHostTable().size(), 1u);
  EXPECT_STREQ(ad->GetHostTable().front()->GetName(), "CTL-1");
  unsigned address = 0;
  EXPECT_EQ(ad->IsHostnameResolved("Ctl-1", address), 1);
  EXPECT_EQ(address, 0x0A000005u);
  EXPECT_EQ(Hex(ad->lastRecord), "01 00 05 43 54 4C 2D 31 05 00 00 0A 00 00");
  // The same name from a second address: two entries, the older is found.
  ASSERT_TRUE(Send("17 00 00 00 01 04 0A 00 00 06 " + Field("ctl-1", 256)));
  DeliverUntil([&] { return ad->GetHostTable().size() >= 2; });
  EXPECT_EQ(ad->GetHostTable().size(), 2u);
  EXPECT_EQ(ad->IsHostnameResolved("CTL-1", address), 1);
  EXPECT_EQ(address, 0x0A000005u);
  ad->RemoveAutoDiscoveryHostEntry("ctl-1");
  EXPECT_EQ(ad->IsHostnameResolved("CTL-1", address), 1);
  EXPECT_EQ(address, 0x0A000006u);
}

TEST_F(Discovery, EntriesAgeOutAfterFiveMinutes) {
  SwitchOn();
  ad->HostsUpdate("CTL-1", 0x0A000005);
  ad->HostsUpdate("", 0x0A000007);  // entries without a name stay
  clock.Advance(300000);
  ad->HostsAgeout();
  EXPECT_EQ(ad->GetHostTable().size(), 2u);
  clock.Advance(1);
  ad->HostsAgeout();
  EXPECT_EQ(ad->GetHostTable().size(), 1u);
  EXPECT_EQ(ad->tableUpdates, 1);
  // The 250 ms timer runs the age-out on the window thread.
  ad->HostsUpdate("CTL-2", 0x0A000008);
  clock.Advance(300001);
  qvui::PumpMessages();
  EXPECT_EQ(ad->GetHostTable().size(), 1u);
}

TEST_F(Discovery, TheHostTableIsBounded) {
  for (unsigned i = 0; i < CAutoDiscovery::kMaxHosts + 10; ++i) ad->HostsUpdate("", i);
  EXPECT_EQ(ad->GetHostTable().size(), CAutoDiscovery::kMaxHosts);
  EXPECT_EQ(ad->GetHostTable().front()->GetAddress(), 10u);  // the oldest went
}

TEST_F(Discovery, SwitchingOffWhileForcedOnKeepsItRunning) {
  SwitchOn();
  ad->ForceAutoDiscoveryOn(1);
  EXPECT_EQ(ad->EnableAutoDiscovery(0, nullptr), 0);
  EXPECT_EQ(ad->IsAutoDiscoveryTimerInstalled(), 1);
  EXPECT_TRUE(ad->IsValidSocket());
  ad->ForceAutoDiscoveryOn(0);
  ad->EnableAutoDiscovery(0, nullptr);
  EXPECT_EQ(ad->IsAutoDiscoveryTimerInstalled(), 0);
  EXPECT_FALSE(ad->IsValidSocket());
  // Going down also empties the table.
  SwitchOn();
  ad->HostsUpdate("CTL-1", 1);
  ad->EthernetUplinkDown(nullptr);
  EXPECT_TRUE(ad->GetHostTable().empty());
  EXPECT_EQ(ad->AutoDiscoveryMsg(7, 0), 0);
}

TEST_F(Discovery, AHostNameQueryForThePanelIsAnswered) {
  SwitchOn();
  ASSERT_TRUE(Send("16 00 00 00 01 00 " + Field("other", 256)));
  ASSERT_TRUE(Send("16 00 00 00 00 05 'PANEL'"));  // too short for its field
  ASSERT_TRUE(Send("16 00 00 00 01 00 " + Field("PANEL-7", 256)));
  std::vector<BYTE> reply;
  ASSERT_TRUE(ReceiveReply(&reply));
  EXPECT_EQ(reply.size(), 266u);
  EXPECT_EQ(reply[0], 0x17);
  EXPECT_FALSE(peer.Receive(&reply, 50));
}

TEST_F(Discovery, AConnectionToAnUnknownHostNameIsResolvedThroughDiscovery) {
  ControllerSim sim;
  HostXSocket* c = list.AddController(3, sim.Port(), -3, "ctl-unknown.invalid");
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->CreateSocket(list.GetHWndSocket(), nullptr, 0, 2, 1, 0, 55));
  EXPECT_EQ(c->Connect(), 0);
  EXPECT_TRUE(HasMessage(list,
                         "Invalid control system (host = ctl-unknown.invalid, port = " + std::to_string(sim.Port()) +
                             ") and connection failed. Error Code = 10022",
                         4));
  EXPECT_EQ(list.GetResolvingHostname(), 1);
  EXPECT_EQ(ad->IsResolvingHostname(), 1);
  // The service went on without announcing itself and asked the network.
  std::vector<BYTE> query;
  ASSERT_TRUE(peer.Receive(&query, kWait));
  EXPECT_EQ(Hex(query), Hex(Bytes("16 00 00 00 01 00 " + Field("ctl-unknown.invalid", 256))));
  // A control system of that name answers.
  ASSERT_TRUE(Send("17 00 00 00 01 04 7F 00 00 01 " + Field("ctl-unknown.invalid", 256)));
  DeliverUntil([&] { return !ad->GetHostTable().empty(); });
  ASSERT_EQ(c->Connect(), 1);
  EXPECT_EQ(list.GetResolvingHostname(), 0);
  EXPECT_EQ(ad->IsResolvingHostname(), 0);
  ASSERT_TRUE(Pump([&] { return c->GetHardwareStatus() == HWSTATUS_CONNECTED; }));
}
