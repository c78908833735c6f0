// The packet protocol, both directions, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packet_test_util.h"
#include "velkorcomm/runtimeclock.h"

using qvtest::Bytes;
using qvtest::Hex;
using velkorsim::RecordingSocketList;

namespace {

// Feeds data blocks to the packet parser and compares the events, then calls the senders and
// compares the frames they produce. CapturePacket passes what it decodes to a RecordingSocketList,
// which turns each event into a short text, and keeps what it sends in frames. Parse takes a block
// that starts at its own length byte, while a sent frame also carries the type 05, a big-endian
// length and the handle 12 34. Settings on the list, such as its slot model, size or controllers,
// change how the packet behaves, so a test sets them before the call they affect.
class PacketTest : public ::testing::Test {
 protected:
  RecordingSocketList list;
  // Holds a pointer to the list, so it is declared after it and destroyed before it.
  CapturePacket packet{&list};
};

// One block and all it should cause. In "03 00 04 80" the 03 counts the bytes that follow, 00 is
// the type, and the word 8004 is join 4 + 1 = 5 with value 1. The result is 0 for most blocks, 5
// for a clear-all, 6 for the end of an update and 7 for the end of a query; malformed is what the
// block adds to the counter.
struct DecodeCase {
  const char* block;  // the data block after the device handle
  std::vector<std::string> events;
  int result;
  unsigned malformed;
};

}  // namespace

TEST_F(PacketTest, ReceivedBlocksBecomeEvents) {
  // Joins travel one lower than their number, so query word 42 67 is 16999 and reports 17000; the
  // 00 63 before it, join 100, gives no event. The selective clear carries the ranges 0-9, 10-19
  // and 20-29, which come out as 1-10, 11-20 and 21-30 with the second range named first. Wide
  // text of odd length is padded with a zero byte, so 5 characters are reported as 6. A block may
  // be malformed and still deliver the joins that were complete.
  const DecodeCase cases[] = {
      // Digital words are little-endian; bit 15 is the value as it travels (1 = released).
      {"03 00 04 80", {"D 5=1"}, 0, 0},
      {"05 00 04 00 09 80", {"D 5=0", "D 10=1"}, 0, 0},
      {"03 27 04 00", {"D 5=0"}, 0, 0},
      {"06 20 01 03 00 04 80", {"D 5=1 slot=1 sub=255"}, 0, 0},
      {"09 20 02 06 20 07 03 00 04 80", {"D 5=1 slot=2 sub=7"}, 0, 0},
      {"06 20 01 03 27 04 00", {}, 0, 0},  // a repeating join is not taken wrapped
      // Analog: 2-byte join - 1, 2-byte value.
      {"05 14 00 09 01 00", {"A 10=256"}, 0, 0},
      {"09 14 00 09 01 00 00 0A FF FF", {"A 10=256", "A 11=65535"}, 0, 0},
      {"05 01 00 09 01 00", {"A 10=256"}, 0, 0},
      {"04 01 09 01 00", {"A 10=256"}, 0, 0},
      {"07 01 09 01 00 0A 00 02", {"A 10=256", "A 11=2"}, 0, 0},
      {"08 20 03 05 14 00 09 01 00", {"A 10=256 slot=3 sub=255"}, 0, 0},
      // Serial: join - 1, flags (bit 0 clear: second flag), text.
      {"07 15 00 63 03 'Hi!'", {"S 100='Hi!' len=3 f1=1 f2=0 wide=0"}, 0, 0},
      {"07 15 00 63 00 'Hi!'", {"S 100='Hi!' len=3 f1=1 f2=1 wide=0"}, 0, 0},
      {"04 15 00 63 00", {"S 100='' len=0 f1=1 f2=1 wide=0"}, 0, 0},
      {"09 2A 00 63 00 'ABCDE'", {"S 100='ABCDE\\x00' len=6 f1=1 f2=1 wide=1"}, 0, 0},
      {"06 20 01 03 12 00 55", {}, 0, 0},
      // Indirect text: records of mode, decimal join, comma, text, CR.
      {"0F 02 '#10,AB' 0D '#11,CD' 0D", {"S 11='AB\\rCD' len=5 f1=1 f2=1 wide=0"}, 0, 0},
      {"0F 02 '=10,AB' 0D '#11,CD' 0D", {"S 11='AB\\rCD' len=5 f1=0 f2=1 wide=0"}, 0, 0},
      {"08 02 '#7,' 0D '=8'", {}, 0, 1},  // a record without its comma
      // Port-force commands, else indirect text.
      {"04 02 'CE' 0D", {"Trellan 1"}, 0, 0},
      {"04 02 'CS' 0D", {"SetupMode 1"}, 0, 0},
      {"04 02 'CL' 0D", {"Calibrate"}, 0, 0},
      {"04 02 'BS' 0D", {"Reboot"}, 0, 0},
      // Commands.
      {"02 03 00", {"ClearAll"}, 5, 0},
      {"02 03 02", {"Sleep 1"}, 0, 0},
      {"02 03 03", {"Sleep 0"}, 0, 0},
      {"02 03 16", {}, 6, 0},
      {"0E 03 18 00 00 00 09 00 0A 00 13 00 14 00 1D", {"SelectiveClear 11 20 1 10 21 30 0"}, 5, 0},
      {"06 03 19 00 63 42 67", {"DQuery 17000"}, 0, 0},
      {"06 03 1A 46 4F 46 50", {"AQuery 18000 18001"}, 0, 0},
      {"04 03 1B 00 01", {"SQuery"}, 0, 0},
      {"02 03 1C", {"EndofQuery"}, 7, 0},
      {"02 03 1F", {"ClearAllEOU"}, 5, 0},
      {"02 03 77", {}, 0, 0},
      // Page flip, light-and-poll, TSID, bypass.
      {"06 04 32 'Main'", {"PageFlip Main"}, 0, 0},
      {"06 04 31 'Main'", {}, 0, 0},
      {"02 22 03", {"StartLightAndPoll 0"}, 0, 0},
      {"02 22 04", {"StopLightAndPoll 0"}, 0, 0},
      {"02 22 05", {"StopLightAndPoll 1"}, 0, 0},
      {"04 24 01 AB FF", {"TSID 01ABFF"}, 0, 0},
      {"03 FD 01 02", {"Bypass 03 FD 01 02 x=3"}, 0, 0},
      // Touch reports on the reserved serial joins go to the panel window.
      {"09 15 45 23 03 40 7F 7F 00 00", {"Mouse LeftDown 65535 0"}, 0, 0},
      {"09 15 45 23 03 42 7F 7F 00 00", {}, 0, 0},  // flag bit 1: ignored
      // Malformed: counted, no event, nothing read past the frame.
      {"00", {}, 0, 1},
      {"", {}, 0, 1},
      {"10 00 04 80", {}, 0, 1},
      {"06 20 01 04 00 04 80", {}, 0, 1},
      {"09 20 02 06 20 07 04 00 04 80", {}, 0, 1},
      {"02 99 00", {}, 0, 1},
      {"01 20", {}, 0, 1},
      {"02 15 00", {}, 0, 1},
      {"22 24"
       " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
       {},
       0,
       1},                                  // a TSID of 33 bytes
      {"04 00 04 80 05", {"D 5=1"}, 0, 1},  // a stray last byte
      {"01 00", {}, 0, 0},                  // a digital block without joins
      {"04 27 04 00 09", {"D 5=0"}, 0, 1},  // a repeating one with a stray byte
      {"03 14 00 09", {}, 0, 1},            // an analog join cut short
      {"07 14 00 09 01 00 00 0A", {"A 10=256"}, 0, 1},
      {"03 03 18 00", {}, 5, 1},
      {"04 08 0E 12 34", {}, 0, 1},
  };
  for (const DecodeCase& c : cases) {
    // List and packet are shared by all the cases, so the events must be emptied for each one.
    list.events.clear();
    // The counter only adds up over the packet's life, hence the difference below.
    const unsigned before = packet.GetMalformedCount();
    const int result = packet.Parse(Bytes(c.block));
    EXPECT_EQ(list.events, c.events) << c.block;
    EXPECT_EQ(result, c.result) << c.block;
    EXPECT_EQ(packet.GetMalformedCount() - before, c.malformed) << c.block;
  }
}

TEST_F(PacketTest, ReceivingMarksTheFiringConnectionAndClearsTheMark) {
  CapturePacket other(&list);
  other.SetSocketId(0x5566);
  other.Parse(Bytes("03 00 04 80"));
  EXPECT_EQ(list.firedBy, 0);  // cleared again after the block
  // Reads the mark from inside the event handler, the only moment at which a test can see it set.
  struct Probe : velkorsim::RecordingSocketList {
    // Neither the cleared mark nor the socket id, so a handler that was not called shows up.
    INT64 seen = -1;
    using RecordingSocketList::OnXDigital;
    int OnXDigital(int, int, int) override {
      seen = firedBy;
      return 1;
    }
  } probe;
  CapturePacket marked(&probe);
  marked.SetSocketId(0x5566);
  marked.Parse(Bytes("03 00 04 80"));
  EXPECT_EQ(probe.seen, 0x5566);
  EXPECT_EQ(probe.firedBy, 0);
}

TEST_F(PacketTest, PassToModeOpensAndCloses) {
  packet.Parse(Bytes("07 12 00 'hello'"));  // not in pass-to mode: nothing
  EXPECT_TRUE(list.events.empty());
  // Type 12 with 80 00 opens the mode and with 80 01 closes it; the text in between comes as type
  // 1F.
  packet.Parse(Bytes("03 12 80 00"));
  EXPECT_TRUE(packet.IsPassToMode());
  packet.Parse(Bytes("07 1F 00 'hello'"));
  packet.Parse(Bytes("03 12 80 01"));
  EXPECT_FALSE(packet.IsPassToMode());
  // A single carriage return comes ahead of the text, and closing the mode adds no event of its
  // own.
  EXPECT_EQ(list.events, (std::vector<std::string>{"PassTo 1 '\\r'", "PassTo 5 'hello'"}));
}

TEST_F(PacketTest, SelectiveClearEnabledLeavesJoinsAndAsksForAnUpdate) {
  // Two controllers on the list are what turn selective clear on here.
  list.AddController(3, 1);
  list.AddController(4, 2);
  EXPECT_EQ(list.IsSelectiveClearEnabled(), 1);
  // The result is 9 instead of the usual 5, and no ClearAll event goes out.
  EXPECT_EQ(packet.Parse(Bytes("02 03 00")), 9);
  EXPECT_TRUE(list.events.empty());
}

TEST_F(PacketTest, UpdateModeTurnsJoinsIntoUpdates) {
  list.condensed = true;
  // The packet has its own switch for condensed updates beside the one set on the list above.
  struct Condensed : CapturePacket {
    using CapturePacket::CapturePacket;
    int IsCondensedUpdateEnabled() override { return 1; }
  } condensed(&list);
  // Sending the request enters update mode; the command 16 received below ends it.
  condensed.SendUpdateRequest();
  EXPECT_EQ(condensed.GetUpdateMode(), 1);
  condensed.Parse(Bytes("03 00 04 80"));
  condensed.Parse(Bytes("05 14 00 09 01 00"));
  condensed.Parse(Bytes("07 15 00 63 03 'Hi!'"));
  condensed.Parse(Bytes("02 03 00"));
  condensed.Parse(Bytes("02 03 16"));
  EXPECT_EQ(condensed.GetUpdateMode(), 0);
  // The same bytes as the first block after the request: there they gave "DU 5=1", now they give a
  // plain "D 5=1".
  condensed.Parse(Bytes("03 00 04 80"));
  EXPECT_EQ(list.events, (std::vector<std::string>{"UpdateRequestEvent", "DU 5=1", "AU 10=256",
                                                   "SU 100='Hi!' len=3 f1=1 f2=0 wide=0", "ClearAll tag=0",
                                                   "EndofUpdate", "D 5=1"}));
}

TEST_F(PacketTest, EndOfQueryDuringAQueryWaitsForIt) {
  // The end of query arrives while the digital query is being answered.
  struct Reentrant : velkorsim::RecordingSocketList {
    // Filled in after construction, because the packet needs the list first.
    CapturePacket* packet = nullptr;
    int OnXDigitalQuery(const int* joins, int count, int tag, INT64 id) override {
      RecordingSocketList::OnXDigitalQuery(joins, count, tag, id);
      // This nested Parse runs inside the outer one. It already returns 7, but the event is held
      // back until the query handler has returned.
      EXPECT_EQ(packet->Parse(Bytes("02 03 1C")), 7);
      EXPECT_FALSE(HasEvent("EndofQuery"));
      return 1;
    }
  } reentrant;
  CapturePacket p(&reentrant);
  reentrant.packet = &p;
  p.Parse(Bytes("04 03 19 46 4F"));
  EXPECT_EQ(reentrant.events, (std::vector<std::string>{"DQuery 18000", "EndofQuery"}));
  // Both the query and the waiting end have been cleared, so nothing is left over for the next
  // query.
  EXPECT_EQ(p.GetQueryFlags(), 0);
}

TEST_F(PacketTest, TimeBlockSetsTheRuntimeClockOnly) {
  // The clock is shared by the whole process, so it is reset here and again at the end to keep
  // tests apart.
  velkorcomm::CRuntimeClock::Reset();
  // After type 08 and 0E come hour, minute, second, month, day and year, two decimal digits to a
  // byte. Year 69 is read as 2069, while 70 below is read as 1970 and turned away.
  EXPECT_EQ(packet.Parse(Bytes("08 08 0E 12 34 56 07 15 69")), 0);
  qvui::SYSTEMTIME t;
  velkorcomm::CRuntimeClock::GetLocalTime(&t);
  EXPECT_EQ(t.wYear, 2069);
  EXPECT_EQ(t.wMonth, 7);
  EXPECT_EQ(t.wDay, 15);
  EXPECT_EQ(t.wHour, 12);
  EXPECT_EQ(t.wMinute, 34);
  EXPECT_EQ(list.events, (std::vector<std::string>{"UpdateTime"}));

  list.events.clear();
  EXPECT_EQ(packet.Parse(Bytes("08 08 0E 12 34 56 07 15 70")), 0);
  // The early year gives an error message in place of the UpdateTime event.
  EXPECT_TRUE(list.events.empty());
  ASSERT_EQ(list.messages.size(), 1u);
  EXPECT_EQ(list.messages[0].first,
            "Control system year 1970 must be equal to or greater than 2000.\nReset control system time (hh:mm:ss) "
            "and date (mm/dd/yyyy).\nPlease reboot the control system for the change to take effect.");
  EXPECT_EQ(list.messages[0].second >> 16, 4u);

  // Not decimal digits, or a month 13: dropped.
  EXPECT_EQ(packet.Parse(Bytes("08 08 0E 1A 34 56 07 15 25")), 0);
  EXPECT_EQ(packet.Parse(Bytes("08 08 0E 12 34 56 13 15 25")), 0);
  // Only the two blocks just above count; the one with year 1970 was well formed.
  EXPECT_EQ(packet.GetMalformedCount(), 2u);
  // While the panel keeps its own clock (digital join 17920), the block is ignored.
  list.clockJoinValue = 1;
  list.events.clear();
  packet.Parse(Bytes("08 08 0E 12 34 56 07 15 25"));
  EXPECT_TRUE(list.events.empty());
  velkorcomm::CRuntimeClock::Reset();
}

// Reports are relative and the position is kept between them, starting at the top left corner.
TEST_F(PacketTest, SerialMouseReportsMoveWithinThePanel) {
  list.width = 800;
  list.height = 600;
  // byte 1: left (bit 5), dx high bits (0-1), dy high bits (2-3); dx = +16, dy = -8 (moves down).
  packet.Parse(Bytes("07 15 45 24 03 6C 10 38"));
  // Bit 5 is clear and both distances are 0, so the button goes up where it went down.
  packet.Parse(Bytes("07 15 45 24 03 40 00 00"));
  // Without a resolution there is no panel to move on.
  list.width = 0;
  // This block is the one counted as malformed at the end, and it adds no event.
  packet.Parse(Bytes("07 15 45 24 03 40 00 00"));
  // 6C has bits 2 and 3 set, so dy is C0 + 38 = F8, or -8, and the position becomes 16, 8. On a
  // scale up to 65535, 16 of 800 is 1310 and 8 of 600 is 873, fractions dropped.
  EXPECT_EQ(list.events, (std::vector<std::string>{"Mouse LeftDown 1310 873", "Mouse LeftUp 1310 873"}));
  EXPECT_EQ(packet.GetMalformedCount(), 1u);
}

namespace {
// A call on a fresh packet and the frames it should send, in order. The frames are borrowed
// pointers, so the strings behind them must outlive the table; an empty list means that nothing is
// sent.
struct EncodeCase {
  const char* what;
  std::function<void(CXPacket&)> send;
  std::vector<const char*> frames;
};
}  // namespace

TEST_F(PacketTest, SentJoinsAreFramedByteForByte) {
  std::string text300(300, 'x');
  std::vector<int> joins96(96), values96(96, 1);
  for (int i = 0; i < 96; ++i) joins96[i] = i + 1;
  std::vector<int> joins46(46);
  std::vector<unsigned short> values46(46, 7);
  for (int i = 0; i < 46; ++i) joins46[i] = 70000 + i;
  const std::string hex239 = [] {
    std::string s;
    for (int i = 0; i < 239; ++i) s += " 78";
    return s;
  }();
  const std::string hex61 = [] {
    std::string s;
    for (int i = 0; i < 61; ++i) s += " 78";
    return s;
  }();
  // A block takes 239 characters at most here: F3 is 243, for type, two join bytes, flags and 239
  // of text, and F6 is 246 with the handle and the block's length byte.
  const std::string first = "05 00 F6 12 34 F3 15 00 63 03" + hex239;
  // The remaining 61 characters. Only the last frame of a text ends in FF FF, which lies outside
  // the block: 41 is 4 + 61 = 65, and 46 is 65 + 3 + 2 = 70.
  const std::string second = "05 00 46 12 34 41 15 00 63 03" + hex61 + " FF FF";
  // Press and release differ only in bit 15 of the join word, 00 against 80 in its high byte. An
  // empty text still makes a frame, a negative length makes none. Touch-out text goes without the
  // closing FF FF.
  const EncodeCase cases[] = {
      {"digital press", [](CXPacket& p) { p.SendXDigital(5, 1); }, {"05 00 06 12 34 03 00 04 00"}},
      {"digital release", [](CXPacket& p) { p.SendXDigital(5, 0); }, {"05 00 06 12 34 03 00 04 80"}},
      {"analog", [](CXPacket& p) { p.SendXAnalog(10, 256); }, {"05 00 08 12 34 05 14 00 09 01 00"}},
      {"serial", [](CXPacket& p) { p.SendXSerial(100, "Hi", 2); }, {"05 00 0B 12 34 06 15 00 63 03 'Hi' FF FF"}},
      {"empty serial", [](CXPacket& p) { p.SendXSerial(100, "", 0); }, {"05 00 09 12 34 04 15 00 63 03 FF FF"}},
      {"negative length", [](CXPacket& p) { p.SendXSerial(100, "Hi", -1); }, {}},
      {"serial of 300", [&](CXPacket& p) { p.SendXSerial(100, text300.data(), 300); }, {first.c_str(), second.c_str()}},
      {"continuous now", [](CXPacket& p) { p.SendXDigitalContinuous(5, 1, 1); }, {"05 00 06 12 34 03 27 04 00"}},
      {"end of query", [](CXPacket& p) { p.SendEndOfQuery(); }, {"05 00 05 12 34 02 03 1D"}},
      {"update request", [](CXPacket& p) { p.SendUpdateRequest(); }, {"05 00 05 12 34 02 03 00"}},
      {"touch out", [](CXPacket& p) { p.SendTouchoutPacket(3, "ab", 2); }, {"05 00 09 12 34 06 15 00 02 03 'ab'"}},
      {"connect response", [](CXPacket& p) { p.SendConnectResponse(0, 3); }, {"02 00 04 12 34 00 03"}},
      {"heartbeat response", [](CXPacket& p) { p.SendHeartBeatResponse(); }, {"0E 00 02 12 34"}},
      {"disconnect", [](CXPacket& p) { p.SendDisconnect(0); }, {"03 00 03 12 34 00"}},
  };
  for (const EncodeCase& c : cases) {
    // A new packet for each case, so neither frames nor modes carry over.
    CapturePacket p(&list);
    c.send(p);
    // Stops the test on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(p.frames.size(), c.frames.size()) << c.what;
    // The expected text goes through Bytes and back so that quoted characters and spacing compare
    // alike.
    for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(Hex(p.frames[i]), Hex(Bytes(c.frames[i]))) << c.what;
  }
}

TEST_F(PacketTest, MultiJoinsGoInChunks) {
  std::vector<int> joins(96), values(96, 1);
  for (int i = 0; i < 96; ++i) joins[i] = i + 1;
  packet.SendXDigitalMulti(joins.data(), values.data(), 96);
  ASSERT_EQ(packet.frames.size(), 2u);
  // 5 bytes up to the handle, 2 for block length and type, and 95 words of 2 bytes make 197; the
  // 96th join goes into the second frame as 5F 00, low byte first.
  EXPECT_EQ(packet.frames[0].size(), 5u + 2 + 95 * 2);
  EXPECT_EQ(Hex(std::vector<BYTE>(packet.frames[1].begin(), packet.frames[1].end())),
            Hex(Bytes("05 00 06 12 34 03 00 5F 00")));

  CapturePacket analog(&list);
  std::vector<int> ajoins(46);
  std::vector<unsigned short> avalues(46, 7);
  for (int i = 0; i < 46; ++i) ajoins[i] = 65537 + i;  // the low 16 bits of join - 1 travel
  analog.SendXAnalogMulti(ajoins.data(), avalues.data(), 46);
  ASSERT_EQ(analog.frames.size(), 2u);
  // Analog entries take 4 bytes, so 45 fit, for 187 bytes in all. The last join is 65582; one less
  // is hex 1002D, of which 00 2D is sent, high byte first.
  EXPECT_EQ(analog.frames[0].size(), 5u + 2 + 45 * 4);
  EXPECT_EQ(Hex(analog.frames[1]), Hex(Bytes("05 00 08 12 34 05 14 00 2D 00 07")));
}

TEST_F(PacketTest, SlotModelWrapsBlocks) {
  list.slotModel = true;
  packet.SendXDigital(5, 1);
  packet.SendXAnalog(10, 256);
  packet.SendEndOfQuery();
  packet.SendUpdateRequest();  // never wrapped
  ASSERT_EQ(packet.frames.size(), 4u);
  // The wrapper puts 06 20 01 before the unchanged block, so the frame's length grows by three,
  // from 06 to 09.
  EXPECT_EQ(Hex(packet.frames[0]), Hex(Bytes("05 00 09 12 34 06 20 01 03 00 04 00")));
  EXPECT_EQ(Hex(packet.frames[1]), Hex(Bytes("05 00 0B 12 34 08 20 01 05 14 00 09 01 00")));
  EXPECT_EQ(Hex(packet.frames[2]), Hex(Bytes("05 00 08 12 34 05 20 01 02 03 1D")));
  EXPECT_EQ(Hex(packet.frames[3]), Hex(Bytes("05 00 05 12 34 02 03 00")));
}

TEST_F(PacketTest, UpdateRequestWithSelectiveClear) {
  list.AddController(3, 1);
  list.AddController(4, 2);
  packet.SendUpdateRequest();
  ASSERT_EQ(packet.frames.size(), 1u);
  // With two controllers the request is command 17 in place of 00.
  EXPECT_EQ(Hex(packet.frames[0]), Hex(Bytes("05 00 05 12 34 02 03 17")));
}

TEST_F(PacketTest, RepeatingJoinWithoutRepeatSupportIsPlain) {
  packet.SetRepeatSupported(0);
  packet.SendXDigitalContinuous(5, 1, 0);
  ASSERT_EQ(packet.frames.size(), 1u);
  // The join falls back to type 00, where a packet with repeat support sends type 27.
  EXPECT_EQ(Hex(packet.frames[0]), Hex(Bytes("05 00 06 12 34 03 00 04 00")));
}

TEST_F(PacketTest, RemoteAnnotationKeepsItsJoin) {
  char buffer[32] = {};
  // The block's length goes into the byte in front of the pointer, so one byte must be left free
  // there; the call moves the pointer to the end of the block.
  char* p = buffer + 1;
  packet.PackRemoteAnnotation(p, 7, "xy", 2);
  // Join 7 stays 00 07, whereas SendXSerial sends a join less one. The 06 counts type, join, flags
  // and two characters.
  EXPECT_EQ(Hex(std::vector<BYTE>(buffer, p)), Hex(Bytes("06 15 00 07 03 'xy'")));
  // Reads the two hex digits as decimal ones, 5 * 10 + 9, as the bytes of the time block need.
  EXPECT_EQ(CXPacket::ConvertHexToDecimal(0x59), 59);
}
