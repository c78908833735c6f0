// The socket foundation: framing of received bytes, texts, failure
// reporting, forced reconnects and the send queue.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "qvtest/testsupport.h"
#include "qvui/clock.h"
#include "qvui/msgloop.h"
#include "velkorcomm/commsocket.h"
#include "velkorcomm/xmessages.h"
#include "velkorcommsim/recordinglist.h"

using qvtest::Bytes;
using velkorsim::RecordingSocketList;

namespace {

// A connection without an operating-system socket: bytes are fed to its
// framing directly.
class FramingSocket : public CTcpSocketExtended {
 public:
  explicit FramingSocket(CSocketList* list) : CTcpSocketExtended(list) { InitRecvSendBuf(); }
  void Feed(const std::vector<BYTE>& bytes) {
    std::memcpy(GetRecvBuf() + GetRecvSize(), bytes.data(), bytes.size());
    PostReceive(static_cast<int>(bytes.size()));
  }
  int OnPacket(char*& p) override {
    const int length = (static_cast<unsigned char>(p[1]) << 8) | static_cast<unsigned char>(p[2]);
    packets.push_back(static_cast<unsigned char>(p[0]) * 100000 + length);
    return result;
  }
  void ForceCloseAndReconn(int force) override { reconnects.push_back(force); }
  std::vector<int> packets;  // type * 100000 + length
  std::vector<int> reconnects;
  int result = 1;
};

std::vector<BYTE> Packets(int count, int length) {
  std::vector<BYTE> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(0x05);
    out.push_back(static_cast<BYTE>(length >> 8));
    out.push_back(static_cast<BYTE>(length & 0xFF));
    out.insert(out.end(), static_cast<size_t>(length), 0xAA);
  }
  return out;
}

class FramingTest : public ::testing::Test {
 protected:
  RecordingSocketList list;
  FramingSocket* s = new FramingSocket(&list);
  void SetUp() override {
    list.AddSocketToList(s);
    s->SetServerAddr("10.0.0.7");
  }
};

}  // namespace

TEST_F(FramingTest, WholePacketsAreHandedOnInOrderAndPartOnesWait) {
  s->Feed(Bytes("05"));
  s->Feed(Bytes("00"));
  EXPECT_EQ(s->GetRecvSize(), 2);
  s->Feed(Bytes("02"));  // a header alone waits for its payload
  EXPECT_TRUE(s->packets.empty());
  EXPECT_EQ(s->GetRecvSize(), 3);
  s->Feed(Bytes("12 34 0E 00 02 12 34 0D 00"));
  EXPECT_EQ(s->packets, (std::vector<int>{500002, 1400002}));
  // The partial packet moved to the front of the buffer.
  EXPECT_EQ(s->GetRecvSize(), 2);
  EXPECT_EQ(std::memcmp(s->GetRecvBuf(), "\x0D\x00", 2), 0);
  s->Feed(Bytes("02 AB CD"));
  EXPECT_EQ(s->packets.back(), 1300002);
  EXPECT_EQ(s->GetRecvSize(), 0);
  EXPECT_TRUE(s->reconnects.empty());
}

TEST_F(FramingTest, BadLengthsCloseAndReopenTheConnection) {
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"length 0", Bytes("05 00 00 05 00 02 12 34")},
      {"above the buffer", Bytes("05 39 09")},            // 14601
      {"cannot fit with its header", Bytes("05 39 06")},  // 14598: 3 + L > 14600
      {"bad length after a good packet", Bytes("0E 00 02 12 34 05 00 00")},
  };
  for (const Case& c : cases) {
    list.messages.clear();
    s->reconnects.clear();
    s->Feed(c.bytes);
    EXPECT_EQ(s->reconnects, (std::vector<int>{1})) << c.what;
    EXPECT_EQ(s->GetRecvSize(), 0) << c.what;
    bool reported = false;
    for (const auto& [text, code] : list.messages)
      if (text == "Bad inbound packet (host = 10.0.0.7, port = 41794). Error Code = 0" && (code >> 16) == 3)
        reported = true;
    EXPECT_TRUE(reported) << c.what;
  }
  EXPECT_EQ(s->GetBadPacketCount(), 4u);
  // The largest packet that fits is taken.
  s->reconnects.clear();
  s->packets.clear();
  s->Feed(Packets(1, 14597));
  EXPECT_EQ(s->packets, (std::vector<int>{514597}));
  EXPECT_TRUE(s->reconnects.empty());
}

TEST_F(FramingTest, APartFrameOlderThanItsBoundClosesAndReopensTheConnection) {
  // A frame cut short by its sender once waited for bytes that never came,
  // or read the frames after it as its rest.
  qvui::VirtualClock clock;
  EXPECT_EQ(list.GetPartialFrameTimeout(), 5000u);  // the heartbeat period
  list.SetPartialFrameTimeout(3000);
  const std::string bad = "Bad inbound packet (host = 10.0.0.7, port = 41794). Error Code = 0";
  s->Feed(Bytes("05 00 06 12 34"));  // its header and two of its six bytes
  clock.Advance(2000);
  s->Feed(Bytes("AA"));  // more of the same frame: its age runs on
  clock.Advance(999);
  s->CheckPartialFrame();
  EXPECT_TRUE(s->reconnects.empty());
  clock.Advance(1);
  s->CheckPartialFrame();
  EXPECT_EQ(s->reconnects, (std::vector<int>{1}));
  EXPECT_EQ(s->GetRecvSize(), 0);
  ASSERT_FALSE(list.messages.empty());
  EXPECT_EQ(list.messages.back().first, bad);

  // Bytes that come after the bound are no rest of the old frame.
  s->reconnects.clear();
  s->Feed(Bytes("05 00 06 12 34"));
  clock.Advance(3000);
  s->Feed(Bytes("AA BB CC 0E 00 02 12 34"));
  EXPECT_TRUE(s->packets.empty());
  EXPECT_EQ(s->reconnects, (std::vector<int>{1}));

  // A new frame held after whole ones is timed from its own first bytes.
  s->reconnects.clear();
  s->Feed(Bytes("0E 00 02 12 34 05 00"));
  clock.Advance(2999);
  s->Feed(Bytes("04 12 34 AA BB 0D 00"));
  clock.Advance(2999);
  s->CheckPartialFrame();
  EXPECT_EQ(s->packets, (std::vector<int>{1400002, 500004}));
  EXPECT_TRUE(s->reconnects.empty());
  // The list looks at every connection on its heartbeat.
  clock.Advance(1);
  list.ProcSocketWndMsg(nullptr, velkorcomm::WM_INTERCONNHEARTBEATMSG, 0, 0);
  EXPECT_EQ(s->reconnects, (std::vector<int>{1}));
  // A bound of 0 keeps part frames as long as they take.
  list.SetPartialFrameTimeout(0);
  s->reconnects.clear();
  s->Feed(Bytes("05 00 06"));
  clock.Advance(100000);
  s->CheckPartialFrame();
  EXPECT_TRUE(s->reconnects.empty());
}

TEST_F(FramingTest, APacketTheHandlerRefusesIsBad) {
  s->result = 0;
  s->Feed(Bytes("7F 00 01 00"));
  EXPECT_EQ(s->reconnects, (std::vector<int>{1}));
}

TEST_F(FramingTest, NoMoreThan2921PacketsFromOneReceive) {
  s->Feed(Packets(2921, 1));
  EXPECT_EQ(s->packets.size(), 2921u);
  EXPECT_TRUE(s->reconnects.empty());
  s->packets.clear();
  s->Feed(Packets(2922, 1));
  EXPECT_EQ(s->packets.size(), 2921u);
  EXPECT_EQ(s->reconnects.size(), 1u);
}

TEST_F(FramingTest, AFullBufferOfTheSmallestFramesWithAHandleIsTakenWhole) {
  // 14,600 bytes of five-byte frames (type, length 2, device handle): the
  // count bound of one receive is never reached by frames that carry a
  // handle, however busy the link.
  s->Feed(Packets(2920, 2));
  EXPECT_EQ(s->packets.size(), 2920u);
  EXPECT_TRUE(s->reconnects.empty());
  EXPECT_EQ(s->GetRecvSize(), 0);
}

namespace {

// A host's connection fed with bytes as if it had just read them.
class FedXSocket : public velkorsim::HostXSocket {
 public:
  explicit FedXSocket(CSocketList* list) : HostXSocket(list) { InitRecvSendBuf(); }
  void Feed(const std::vector<BYTE>& bytes) {
    std::memcpy(GetRecvBuf() + GetRecvSize(), bytes.data(), bytes.size());
    PostReceive(static_cast<int>(bytes.size()));
  }
  void ForceCloseAndReconn(int) override {}
  using CXSocket::OnData;
  void SetUpdateMode(int on) { m_iUpdateMode = on; }
};

// Notes the who-fired mark each notification sees, and every change of it.
struct MarkProbe : RecordingSocketList {
  std::vector<std::string> seen;
  std::vector<INT64> changes;
  using RecordingSocketList::OnErrorMsg;
  using RecordingSocketList::OnXAnalog;
  using RecordingSocketList::OnXDigital;
  using RecordingSocketList::SetConnectionWhoFiredEvent;
  std::string Mark() const { return firedBy == 0 ? "none" : "set"; }
  void SetConnectionWhoFiredEvent(INT64 id) override {
    changes.push_back(id);
    RecordingSocketList::SetConnectionWhoFiredEvent(id);
  }
  int OnXDigital(int join, int, int) override {
    seen.push_back("D" + std::to_string(join) + " " + Mark());
    return 1;
  }
  int OnXAnalog(int join, unsigned short, int) override {
    seen.push_back("A" + std::to_string(join) + " " + Mark());
    return 1;
  }
  void OnErrorMsg(const char* text, DWORD) override { seen.push_back(std::string(text).substr(0, 12) + " " + Mark()); }
};

}  // namespace

TEST(FramingMark, DataFramesOfOneReadMarkTheirConnectionOnceAndOtherFramesSeeNoMark) {
  MarkProbe list;
  auto* s = new FedXSocket(&list);
  list.AddSocketToList(s);
  const INT64 id = s->GetSocketId();
  list.seen.clear();
  // Two joins, a connect response (its text goes to the list), a join, and
  // a frame of length 0 (bad: its text goes to the list too).
  s->Feed(
      Bytes("05 00 06 12 34 03 00 04 80"
            "05 00 08 12 34 05 14 00 09 01 00"
            "02 00 03 12 34 00"
            "05 00 06 12 34 03 00 05 80"
            "05 00 00"));
  EXPECT_EQ(list.seen, (std::vector<std::string>{"D5 set", "A10 set", "Connected. none", "Connection t none", "D6 set",
                                                 "Bad inbound  none"}));
  EXPECT_EQ(list.changes, (std::vector<INT64>{id, 0, id, 0}));
  EXPECT_EQ(list.firedBy, 0);
  list.RemoveSocket(s);
}

TEST(FramingMark, AReadWithoutDataFramesLeavesAMarkSetOtherwise) {
  MarkProbe list;
  auto* s = new FedXSocket(&list);
  list.AddSocketToList(s);
  list.SetConnectionWhoFiredEvent(nullptr, 0x77);
  s->Feed(Bytes("02 00 03 12 34 00"));
  EXPECT_EQ(list.firedBy, 0x77);
  EXPECT_EQ(list.changes, (std::vector<INT64>{0x77}));
  list.RemoveSocket(s);
}

TEST(FramingMark, AnExceptionFromAJoinHandlerTakesTheMarkDown) {
  struct Throwing : MarkProbe {
    using MarkProbe::OnXDigital;
    int OnXDigital(int join, int value, int tag) override {
      if (join == 99) throw std::runtime_error("handler failed");
      return MarkProbe::OnXDigital(join, value, tag);
    }
  } list;
  auto* s = new FedXSocket(&list);
  list.AddSocketToList(s);
  const INT64 id = s->GetSocketId();
  // Join 99 (0x62), whose handler throws, first in its read, then join 5,
  // which is never reached.
  EXPECT_THROW(s->Feed(Bytes("05 00 06 12 34 03 00 62 80"
                             "05 00 06 12 34 03 00 04 80")),
               std::runtime_error);
  EXPECT_EQ(list.firedBy, 0);
  EXPECT_EQ(list.changes, (std::vector<INT64>{id, 0}));
  EXPECT_FALSE(list.InFrameRun());
  // The next frames are marked again, once, and the mark comes down after them.
  s->Feed(Bytes("05 00 06 12 34 03 00 05 80"));
  EXPECT_EQ(list.seen, (std::vector<std::string>{"D6 set"}));
  EXPECT_EQ(list.changes, (std::vector<INT64>{id, 0, id, 0}));
  EXPECT_EQ(list.firedBy, 0);
  list.RemoveSocket(s);
}

TEST(FramingMark, AConnectionWhoseJoinHandlerThrewReadsAgain) {
  struct Connected : FedXSocket {
    using FedXSocket::FedXSocket;
    int ChkConn() override { return 1; }
  };
  struct Throwing : RecordingSocketList {
    using RecordingSocketList::OnXDigital;
    CTcpSocketExtended* socket = nullptr;
    std::vector<int> mayRead;
    int OnXDigital(int join, int, int) override {
      mayRead.push_back(socket->PrevReceive());
      if (join == 99) throw std::runtime_error("handler failed");
      return 1;
    }
  } list;
  auto* s = new Connected(&list);
  list.socket = s;
  list.AddSocketToList(s);
  EXPECT_EQ(s->PrevReceive(), 1);
  EXPECT_THROW(s->Feed(Bytes("05 00 06 12 34 03 00 62 80")), std::runtime_error);
  EXPECT_EQ(s->PrevReceive(), 1);
  s->Feed(Bytes("05 00 06 12 34 03 00 05 80"));
  // Nothing is read while a frame's joins are handled.
  EXPECT_EQ(list.mayRead, (std::vector<int>{0, 0}));
  EXPECT_EQ(s->PrevReceive(), 1);
  list.RemoveSocket(s);
}

namespace {

// A connection whose reads can also go through the plain framing, which
// hands each frame to OnPacket on its own.
class TwoPathXSocket : public FedXSocket {
 public:
  using FedXSocket::FedXSocket;
  void FeedFrameByFrame(const std::vector<BYTE>& bytes) {
    std::memcpy(GetRecvBuf() + GetRecvSize(), bytes.data(), bytes.size());
    CTcpSocketExtended::PostReceive(static_cast<int>(bytes.size()));
  }
  int ChkConn() override { return 1; }
  void ForceCloseAndReconn(int force) override { reconnects.push_back(force); }
  using CTcpSocketExtended::OnRcvPacketBad;
  std::vector<int> reconnects;
};

// What a join handler does to its connection at one join.
enum class JoinAction { kNone, kClose, kBadPacket, kThrow };

// Notes with every join what its handler sees of the connection, and acts
// on it at one join.
struct SeeingProbe : MarkProbe {
  TwoPathXSocket* socket = nullptr;
  int actAt = 0;
  JoinAction action = JoinAction::kNone;
  using MarkProbe::OnXAnalog;
  using MarkProbe::OnXDigital;
  void See(int join) {
    seen.back() += " read " + std::to_string(socket->PrevReceive()) + " beats " +
                   std::to_string(socket->GetHeartBeatCount()) + " handle " + std::to_string(socket->GetDeviceHandle());
    if (join != actAt) return;
    if (action == JoinAction::kClose) socket->Close();
    if (action == JoinAction::kBadPacket) socket->OnRcvPacketBad();
    if (action == JoinAction::kThrow) throw std::runtime_error("handler failed");
  }
  int OnXDigital(int join, int value, int tag) override {
    MarkProbe::OnXDigital(join, value, tag);
    See(join);
    return 1;
  }
  int OnXAnalog(int join, unsigned short value, int tag) override {
    MarkProbe::OnXAnalog(join, value, tag);
    See(join);
    return 1;
  }
};

}  // namespace

// Runs of one-join data frames are decoded in a loop of their own; every
// observer must see of a mixed read what the frames handed on one at a
// time give: the joins and the marks they see, the mark's changes, texts,
// the device handle, what is held back, reconnects.
TEST(FramingMark, RunsOfJoinFramesGiveWhatFramesOneAtATimeGive) {
  const std::string d5 = "05 00 06 12 34 03 00 04 80 ", a10 = "05 00 08 12 34 05 14 00 09 01 00 ",
                    r7 = "05 00 06 12 34 03 27 06 00 ", other = "05 00 08 12 34 05 00 04 80 05 00 ",
                    beat = "0D 00 02 12 34 ", refused = "02 00 03 12 34 05 ";
  struct Case {
    const char* name;
    std::string bytes;
    int updating;
    int actAt;
    JoinAction action;
  } cases[] = {
      {"a run", d5 + a10 + r7 + d5 + a10, 0, 0, JoinAction::kNone},
      {"updates", d5 + a10 + r7, 1, 0, JoinAction::kNone},
      {"handle changes", d5 + "05 00 08 56 78 05 14 00 09 01 00 " + d5, 0, 0, JoinAction::kNone},
      {"other frames between", d5 + other + a10 + beat + r7 + refused + d5, 0, 0, JoinAction::kNone},
      {"part frame after", d5 + a10 + "05 00 08 12 34 05", 0, 0, JoinAction::kNone},
      {"two bytes after", d5 + a10 + "05 00", 0, 0, JoinAction::kNone},
      {"length 0 after", d5 + a10 + "05 00 00 " + d5, 0, 0, JoinAction::kNone},
      {"too long after", d5 + "05 FF FF " + d5, 0, 0, JoinAction::kNone},
      {"one-join lengths, other blocks", "05 00 06 12 34 03 01 04 07 05 00 08 12 34 05 15 00 04 80 09 " + d5, 0, 0,
       JoinAction::kNone},
      {"closed by a handler", d5 + a10 + r7 + d5, 0, 10, JoinAction::kClose},
      {"bad packet in a handler", d5 + a10 + r7 + d5, 0, 10, JoinAction::kBadPacket},
      {"throwing handler", d5 + a10 + r7 + d5, 0, 10, JoinAction::kThrow},
  };
  struct Seen {
    std::vector<std::string> seen, events;
    std::vector<int> changes;  // 1 for the connection's mark
    std::string state;         // what the connection holds afterwards
  };
  const auto run = [](const Case& c, bool frameByFrame) {
    SeeingProbe list;
    auto* s = new TwoPathXSocket(&list);
    list.socket = s;
    list.actAt = c.actAt;
    list.action = c.action;
    list.AddSocketToList(s);
    s->SetUpdateMode(c.updating);
    s->SetSocket(::socket(AF_INET, SOCK_STREAM, 0));
    std::vector<BYTE> bytes = Bytes(c.bytes);
    std::string threw = "no";
    try {
      frameByFrame ? s->FeedFrameByFrame(bytes) : s->Feed(bytes);
    } catch (const std::runtime_error& e) {
      threw = e.what();
    }
    Seen seen{list.seen, list.events, {}, {}};
    for (const INT64 id : list.changes) seen.changes.push_back(id == s->GetSocketId() ? 1 : id == 0 ? 0 : 2);
    std::string reconnects;
    for (const int r : s->reconnects) reconnects += std::to_string(r) + ",";
    seen.state = "held " + std::to_string(s->GetRecvSize()) + " handle " + std::to_string(s->GetDeviceHandle()) +
                 " beats " + std::to_string(s->GetHeartBeatCount()) + " bad " + std::to_string(s->GetBadPacketCount()) +
                 " malformed " + std::to_string(s->GetMalformedCount()) +
                 (s->GetSocket() == qvnet::INVALID_SOCKET ? " closed" : " open") + " reconnects " + reconnects +
                 " mark " + std::to_string(list.firedBy) + " threw " + threw;
    EXPECT_FALSE(list.InFrameRun()) << c.name;
    EXPECT_EQ(s->PrevReceive(), 1) << c.name;
    s->Close();
    list.RemoveSocket(s);
    return seen;
  };
  for (const Case& c : cases) {
    const Seen runs = run(c, false), single = run(c, true);
    EXPECT_EQ(runs.seen, single.seen) << c.name;
    EXPECT_EQ(runs.events, single.events) << c.name;
    EXPECT_EQ(runs.changes, single.changes) << c.name;
    EXPECT_EQ(runs.state, single.state) << c.name;
  }
  // What the frames give, spelled out for a run, for a part frame after it
  // and for a handler that closes its connection: the joins after it are
  // not decoded, nothing is held back.
  const Seen plain = run(cases[0], false);
  EXPECT_EQ(plain.seen,
            (std::vector<std::string>{"D5 set read 0 beats 0 handle 4660", "A10 set read 0 beats 0 handle 4660",
                                      "D7 set read 0 beats 0 handle 4660", "D5 set read 0 beats 0 handle 4660",
                                      "A10 set read 0 beats 0 handle 4660"}));
  EXPECT_EQ(plain.changes, (std::vector<int>{1, 0}));
  EXPECT_EQ(plain.state, "held 0 handle 4660 beats 0 bad 0 malformed 0 open reconnects  mark 0 threw no");
  EXPECT_EQ(run(cases[4], false).state,
            "held 6 handle 4660 beats 0 bad 0 malformed 0 open reconnects  mark 0 threw no");
  const Seen closed = run(cases[9], false);
  ASSERT_GE(closed.seen.size(), 2u);
  EXPECT_EQ(closed.seen[0], "D5 set read 0 beats 0 handle 4660");
  EXPECT_EQ(closed.seen[1], "A10 set read 0 beats 0 handle 4660");
  EXPECT_EQ(std::count_if(closed.seen.begin(), closed.seen.end(),
                          [](const std::string& t) { return t[0] == 'D' || t[0] == 'A'; }),
            2);
  EXPECT_EQ(closed.state, "held 0 handle 4660 beats 0 bad 0 malformed 0 closed reconnects  mark 0 threw no");
  const Seen dropped = run(cases[10], false);
  EXPECT_EQ(dropped.seen.size(), 3u);
  EXPECT_EQ(dropped.state, "held 0 handle 4660 beats 0 bad 1 malformed 0 open reconnects 1, mark 0 threw no");
  // A handler that throws: the exception passes, the mark comes down.
  const Seen threw = run(cases[11], false);
  EXPECT_EQ(threw.seen.size(), 2u);
  EXPECT_EQ(threw.changes, (std::vector<int>{1, 0}));
  EXPECT_EQ(threw.state.substr(threw.state.find(" mark ")), " mark 0 threw handler failed");
}

// The framing loop decodes data frames itself; what it gives must be what
// the connection's own packet handler gives for the same frame.
TEST(FramingMark, ADataFrameReadByTheFramingGivesWhatThePacketHandlerGives) {
  struct Case {
    const char* frame;
    std::vector<std::string> events;
    unsigned malformed;
    unsigned short handle;
  } cases[] = {
      {"05 00 06 12 34 03 00 04 80", {"D 5=1"}, 0, 0x1234},
      {"05 00 08 56 78 05 00 04 80 09 00", {"D 5=1", "D 10=0"}, 0, 0x5678},
      {"05 00 06 12 34 03 27 FF 7F", {"D 32768=0"}, 0, 0x1234},
      {"05 00 08 12 34 05 14 00 09 01 00", {"A 10=256"}, 0, 0x1234},
      {"05 00 0C 12 34 09 14 00 00 FF FF 7F FF 00 01", {"A 1=65535", "A 32768=1"}, 0, 0x1234},
      // A stray last byte of a join block is counted and left unread.
      {"05 00 07 12 34 04 00 04 80 01", {"D 5=1"}, 1, 0x1234},
      {"05 00 09 12 34 06 14 00 09 01 00 07", {"A 10=256"}, 1, 0x1234},
      // A block that claims more than its frame holds, an empty block, a
      // frame too short for its head.
      {"05 00 06 12 34 09 00 04 80", {}, 1, 0x1234},
      {"05 00 04 12 34 00 00", {}, 1, 0x1234},
      {"05 00 01 12", {}, 1, 0},
      // Not a join block: the block's own parser.
      {"05 00 07 12 34 04 01 04 00 07", {"A 5=7"}, 0, 0x1234},
  };
  for (const Case& c : cases) {
    const std::vector<BYTE> bytes = Bytes(c.frame);
    RecordingSocketList framed, handled;
    auto* a = new FedXSocket(&framed);
    auto* b = new FedXSocket(&handled);
    framed.AddSocketToList(a);
    handled.AddSocketToList(b);
    a->Feed(bytes);
    std::vector<char> copy(bytes.begin(), bytes.end());
    char* p = copy.data();
    EXPECT_EQ(b->OnPacket(p), 1) << c.frame;
    EXPECT_EQ(framed.events, c.events) << c.frame;
    EXPECT_EQ(handled.events, c.events) << c.frame;
    EXPECT_EQ(a->GetMalformedCount(), c.malformed) << c.frame;
    EXPECT_EQ(b->GetMalformedCount(), c.malformed) << c.frame;
    EXPECT_EQ(a->GetDeviceHandle(), c.handle) << c.frame;
    EXPECT_EQ(b->GetDeviceHandle(), c.handle) << c.frame;
    EXPECT_EQ(a->GetRecvSize(), 0) << c.frame;
    EXPECT_EQ(framed.firedBy, 0) << c.frame;
    EXPECT_EQ(handled.firedBy, 0) << c.frame;
    framed.RemoveSocket(a);
    handled.RemoveSocket(b);
  }
  // The frames of one join that the packet handler decodes itself give
  // what the host's data path gives them, the cursor left at the block's
  // end, also while an update runs (joins as updates).
  for (const int updating : {0, 1}) {
    for (const Case& c : cases) {
      const std::vector<BYTE> bytes = Bytes(c.frame);
      RecordingSocketList handled, host;
      auto* a = new FedXSocket(&handled);
      auto* b = new FedXSocket(&host);
      handled.AddSocketToList(a);
      host.AddSocketToList(b);
      a->SetUpdateMode(updating);
      b->SetUpdateMode(updating);
      std::vector<char> one(bytes.begin(), bytes.end()), other(bytes.begin(), bytes.end());
      char* p = one.data();
      char* q = other.data() + 1;
      {
        CSocketList::FrameRun run(&handled);
        EXPECT_EQ(a->OnPacket(p), 1) << c.frame;
      }
      {
        CSocketList::FrameRun run(&host);
        b->OnData(q, other.data() + other.size());
      }
      EXPECT_EQ(handled.events, host.events) << c.frame << " updating " << updating;
      EXPECT_EQ(p - one.data(), q - other.data()) << c.frame;
      EXPECT_EQ(a->GetMalformedCount(), b->GetMalformedCount()) << c.frame;
      EXPECT_EQ(a->GetDeviceHandle(), b->GetDeviceHandle()) << c.frame;
      EXPECT_EQ(handled.firedBy, host.firedBy) << c.frame;
      handled.RemoveSocket(a);
      host.RemoveSocket(b);
    }
  }
}

TEST(SocketTexts, ServerAddressLosesLeadingZeros) {
  RecordingSocketList list;
  CTcpSocketExtended s(&list);
  struct Case {
    const char* given;
    const char* stored;
  } cases[] = {{"010.001.000.020", "10.1.0.20"},
               {"192.168.000.001", "192.168.0.1"},
               {"0.0.0.0", "0.0.0.0"},
               {"ctl-1.local", "ctl-1.local"},
               {"010.001.000", "010.001.000"}};
  for (const Case& c : cases) {
    s.SetServerAddr(c.given);
    EXPECT_STREQ(s.GetServerAddr(), c.stored) << c.given;
  }
}

TEST(SocketTexts, StatusMessagesOfFiveErrors) {
  CSocket s;
  struct Case {
    int code;
    const char* text;
  } cases[] = {{10022, "The socket is already bound to an address."},
               {10035, "The socket is marked as nonblocking and the requested operation would block."},
               {10036, "A blocking socket operation is in progress."},
               {10056, "The socket is already connected."},
               {10093, "The socket implementation was not initialized."},
               {10054, nullptr},
               {10061, nullptr}};
  for (const Case& c : cases) {
    s.SetErrorCode(c.code);
    const char* text = s.GetStatusMsg(0);
    if (c.text)
      EXPECT_STREQ(text, c.text);
    else
      EXPECT_EQ(text, nullptr);
    EXPECT_EQ(s.GetErrorCode(), c.code);
  }
}

TEST(SocketTexts, ErrorTextIsCopiedWithinItsField) {
  CSocket s;
  s.SetErrorMsg("abcdef", 3);
  EXPECT_STREQ(s.GetErrorMsg(), "abc");
  const std::string longText(400, 'x');
  s.SetErrorMsg(longText.c_str(), longText.size());
  EXPECT_EQ(std::strlen(s.GetErrorMsg()), 260u);
}

TEST(ConnectFailures, ARepeatedFailureIsShownOnceAndThenEvery21st) {
  RecordingSocketList list;
  auto* s = new FramingSocket(&list);
  list.AddSocketToList(s);
  s->SetServerAddr("10.0.0.9");
  auto shown = [&] {
    int n = 0;
    for (const auto& [text, code] : list.messages)
      if (text.rfind("Failed to connect to the control system (host = 10.0.0.9, port = 41794). Error Code = 10061",
                     0) == 0)
        ++n;
    return n;
  };
  for (int i = 0; i < 5; ++i) s->OnConnectFailed(6, CONNSTATUS_CONNECTFAILED, 10061, 3);
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(s->GetConnStatus(), CONNSTATUS_CONNECTFAILED);
  for (int i = 5; i < 21; ++i) s->OnConnectFailed(6, CONNSTATUS_CONNECTFAILED, 10061, 3);
  EXPECT_EQ(shown(), 1);
  s->OnConnectFailed(6, CONNSTATUS_CONNECTFAILED, 10061, 3);
  EXPECT_EQ(shown(), 2);
  // A failure of another kind shows at once.
  list.messages.clear();
  s->OnConnectFailed(5, CONNSTATUS_CONNECTFAILED, 10065, 0);
  ASSERT_FALSE(list.messages.empty());
  EXPECT_EQ(list.messages.back().first,
            "Failed on function call to connect to the control system (host = 10.0.0.9, port = 41794). Error Code = "
            "10065");
  EXPECT_EQ(list.messages.back().second >> 16, 3u);
  // The connection waits in the unconnected list and its first attempt is over.
  EXPECT_EQ(list.GetUnconnSocketList()->GetSocketCount(), 1);
  EXPECT_EQ(s->IsConnCompleted(), 1);
}

namespace {
class CountingSocket : public CTcpSocketExtended {
 public:
  using CTcpSocketExtended::CTcpSocketExtended;
  int OnDestroy() override {
    ++destroyed;
    return 1;
  }
  int CreateSocket(qvui::HWND, const char*, int, int, int, int, long) override { return 0; }
  int destroyed = 0;
};
}  // namespace

TEST(ForcedReconnect, WithinTenSecondsOnlyWhenForced) {
  qvui::VirtualClock clock;
  RecordingSocketList list;
  CountingSocket s(&list);
  s.ForceCloseAndReconn(0);
  EXPECT_EQ(s.destroyed, 1);
  EXPECT_EQ(s.IsReconnecting(), 1);
  clock.Advance(9999);
  s.ForceCloseAndReconn(0);
  EXPECT_EQ(s.destroyed, 1);
  s.ForceCloseAndReconn(1);
  EXPECT_EQ(s.destroyed, 2);
  clock.Advance(10000);
  s.ForceCloseAndReconn(0);
  EXPECT_EQ(s.destroyed, 3);
}

namespace {
class PlainConnection : public CTcpSocketExtended {
 public:
  using CTcpSocketExtended::CTcpSocketExtended;
  int OnPacket(char*&) override { return 1; }
};
}  // namespace

TEST(SendQueue, WouldBlockKeepsDataFor30SecondsThenDropsIt) {
  qvui::VirtualClock clock;
  // A peer that accepts and never reads.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ::listen(listener, 1);
  socklen_t len = sizeof a;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);

  RecordingSocketList list;
  list.CreateSockets();
  auto* c = new PlainConnection(&list);
  list.AddSocketToList(c);
  // A plain connection takes the address and port given to CreateSocket;
  // they are set afterwards.
  ASSERT_TRUE(c->CreateSocket(list.GetHWndSocket(), nullptr, 0, 2, 1, 0, 55));
  c->SetServerAddr("127.0.0.1");
  c->SetPort(ntohs(a.sin_port));
  const int small = 4096;
  qvnet::setsockopt(c->GetSocket(), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&small), sizeof small);
  ASSERT_TRUE(c->Connect());
  ASSERT_TRUE(qvui::PumpUntil([&] { return c->GetConnStatus() == CONNSTATUS_CONNECTED; }, 5000));
  const int peer = ::accept(listener, nullptr, nullptr);
  const int tiny = 4096;
  ::setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &tiny, sizeof tiny);

  std::vector<char> chunk(10000, 'z');
  for (int i = 0; i < 400 && !c->IsSocketBlocked(); ++i)
    c->UpdateSendBuf(chunk.data(), static_cast<int>(chunk.size()), 0);
  ASSERT_TRUE(c->IsSocketBlocked());
  EXPECT_TRUE(c->HasPendingSend());
  clock.Advance(29999);
  c->UpdateSendBuf(nullptr, 0, 1);
  EXPECT_TRUE(c->HasPendingSend());  // still kept
  clock.Advance(1);
  c->UpdateSendBuf(nullptr, 0, 1);
  EXPECT_FALSE(c->HasPendingSend());
  EXPECT_FALSE(c->IsSocketBlocked());
  ::close(peer);
  ::close(listener);
}
