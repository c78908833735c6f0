// The keypad families ZKT and ZDLX: byte-stream writers, the S-record
// image, the data file's records read back record by record, the page
// record, the object records of every kind built here, and the limits that
// fail a compile instead of cutting a file.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "qvconvert/bytestream.h"
#include "qvconvert/panelzipfile.h"
#include "qvconvert/textfonts.h"
#include "qvconvert/zkt.h"
#include "qvprogress/progress.h"
#include "qvzip/zip.h"
#include "ztest.h"

namespace fs = std::filesystem;
using ztest::FileRecord;
using ztest::Get16;
using ztest::Get32;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the bytes out, so later changes to the list cannot alter what a test compares. A null
// block and a block without data both give an empty result; a test that must know whether a list
// exists compares its head with nullptr.
Bytes Block(const CDataBlock* b) { return b && b->data ? Bytes(b->data, b->data + b->size) : Bytes(); }
// Follows the next links from the head, so index i in the result is the i-th block in link order.
// A null head gives an empty vector, and the size assertions in the tests then fail before an
// element is read.
std::vector<Bytes> Blocks(const CDataBlock* head) {
  std::vector<Bytes> out;
  for (const CDataBlock* b = head; b; b = b->next) out.push_back(Block(b));
  return out;
}

// Binary mode keeps the "\r\n" line ends as they stand in the file. A file that cannot be opened
// gives an empty string, with no error raised here.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The data image an S-record file carries, with its records checked for
// contiguous addresses and the end line.
Bytes ImageOfSRecords(const std::string& text) {
  std::vector<qv::srec::Record> records;
  std::string error;
  // EXPECT is needed here because ASSERT would return without a value, which a function with a
  // result cannot do. After a failed parse the loop still runs over whatever records were
  // delivered.
  EXPECT_TRUE(qv::srec::Parse(text, records, &error)) << error;
  Bytes image;
  bool end = false;
  for (const auto& r : records) {
    if (r.type == '7') {
      end = true;
      continue;
    }
    EXPECT_EQ(r.type, '3');
    // The address must equal the number of bytes gathered so far. After a first line of 32 bytes
    // the next address has to be 0x20, so a gap, an overlap or swapped lines fail here.
    EXPECT_EQ(r.address, image.size());
    // 32 data bytes with 4 address bytes and 1 checksum byte make a count of 37, the 0x25 in
    // "S325".
    EXPECT_LE(r.data.size(), 32u);
    image.insert(image.end(), r.data.begin(), r.data.end());
  }
  EXPECT_TRUE(end);
  return image;
}

}  // namespace

// ---------------------------------------------------------------------------
// Byte-stream writers and readers

TEST(ByteStream, WritersPutEachOrderAndReadersReadBack) {
  BYTE buffer[32] = {0};
  BYTE* at = buffer;
  // The Put functions move the pointer on as they write, so the calls need no offsets. The sizes
  // are 4 + 2 + 1 + 4 + 2 = 13.
  PutDWordBE(1, at);
  PutWordBE(1, at);
  PutByte(0xAB, at);
  PutDWordLE(0xFFFFFFFEu, at);
  PutBytes("xy", at, 2);
  EXPECT_EQ(at - buffer, 13);
  EXPECT_EQ(Bytes(buffer, at), (Bytes{0, 0, 0, 1, 0, 1, 0xAB, 0xFE, 0xFF, 0xFF, 0xFF, 'x', 'y'}));
  // Offset 7 is where the little-endian value begins: 4 + 2 + 1 bytes come before it. Its bytes
  // are FE FF FF FF, and a big-endian read would give 0xFEFFFFFF.
  const BYTE* read = buffer + 7;
  DWORD v = 0;
  GetDWordLE(v, read);
  EXPECT_EQ(v, 0xFFFFFFFEu);
  EXPECT_EQ(read - buffer, 11);
  WORD w = 0, w2 = 0;
  // GetWordBE leaves its pointer where it was, unlike GetDWordLE above. Both reads therefore see
  // the bytes 0, 1 at offsets 4 and 5, and a caller that walks a buffer must move on by itself.
  const BYTE* same = buffer + 4;
  GetWordBE(w, same);
  GetWordBE(w2, same);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(w2, 1);
  EXPECT_EQ(same, buffer + 4);
  BYTE record[8];
  std::memset(record, 0x11, sizeof record);
  // StoreDWordLE takes a plain address, here a temporary, and moves no pointer. The 0x11 fill on
  // both sides shows that exactly four bytes change.
  StoreDWordLE(0xFFFFFFFFu, record + 2);
  EXPECT_EQ(Bytes(record, record + 8), (Bytes{0x11, 0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0x11, 0x11}));
}

// With longLength 0 the length is one byte, with 1 it is two bytes, high byte first: "Ab" becomes
// 2, A, b or 0, 2, A, b. A null text is written as a zero length, so the reader cannot tell it
// from an empty one.
TEST(ByteStream, TextsCarryTheirLengthInTheChosenForm) {
  struct Case {
    const char* text;
    int longLength;
    Bytes expected;
  } cases[] = {
      {nullptr, 0, {0}}, {"", 0, {0}}, {nullptr, 1, {0, 0}}, {"Ab", 0, {2, 'A', 'b'}}, {"Ab", 1, {0, 2, 'A', 'b'}},
  };
  for (const Case& c : cases) {
    BYTE buffer[8];
    BYTE* at = buffer;
    PutText(c.text, at, c.longLength);
    EXPECT_EQ(Bytes(buffer, at), c.expected) << (c.text ? c.text : "(null)") << c.longLength;
  }
  const std::string long300(300, 'z');
  std::vector<BYTE> buffer(400);
  BYTE* at = buffer.data();
  // The one-byte form does not limit the text by itself. All 300 characters follow, 301 bytes in
  // total, while the length byte keeps the low eight bits, 300 - 256 = 44. The limit of 255 has to
  // be enforced before this call, and the compile tests further down check that it is.
  PutText(long300.c_str(), at, 0);
  EXPECT_EQ(at - buffer.data(), 301);
  EXPECT_EQ(buffer[0], 44);
}

// ---------------------------------------------------------------------------
// S-records

TEST(SRecord, ThirtyThreeBytesMakeTwoLinesAndTheEndLine) {
  Bytes data(33);
  // A step of 7 makes neighbouring bytes differ, so a shifted or repeated byte shows up in the
  // comparison. The last byte is 32 * 7 = 224 = 0xE0, which stands alone on the second line.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
  const std::string text = qv::srec::MakeImage(data);
  EXPECT_EQ(text.substr(0, 12), "S32500000000");
  // Count 06 is 4 address bytes, 1 data byte and the checksum. The checksum is the complement of
  // the low byte of the sum: 06 + 20 + E0 = 0x106, low byte 06, complement F9.
  EXPECT_NE(text.find("\r\nS30600000020E0F9\r\n"), std::string::npos);  // the byte 32 * 7
  // The end line holds no data, so its count is 5, and its checksum is FF - 05 = FA. With the line
  // end it is 16 characters long, hence the substring.
  EXPECT_EQ(text.substr(text.size() - 16), "S70500000000FA\r\n");
  EXPECT_EQ(ImageOfSRecords(text), data);
  // A line of the form: "S3", count, address, data, checksum.
  EXPECT_EQ(qv::srec::MakeS3Line(0x00000010, data.data(), 1), "S3060000001000E9\n");
}

TEST(SRecord, ReaderRefusesBrokenLines) {
  std::vector<qv::srec::Record> records;
  std::string error;
  // The right checksum would be 4E, from 06 + AB = B1. The count is correct here, so the checksum
  // is the one thing wrong with the line.
  EXPECT_FALSE(qv::srec::Parse("S30600000000AB00\r\n", records, &error));
  EXPECT_EQ(error, "line 1: checksum does not match");
  // Count 07 promises one byte more than the line has. The checksum is wrong too, since 07 + AB
  // would need 4D, so the message also shows that the count is checked first.
  EXPECT_FALSE(qv::srec::Parse("S30700000000AB4E\r\n", records, &error));
  EXPECT_EQ(error, "line 1: byte count does not match");
  EXPECT_FALSE(qv::srec::Parse("X1\r\n", records, &error));
  EXPECT_TRUE(qv::srec::Parse("S30600000000AB4E\r\nS70500000000FA\r\n", records, &error)) << error;
  // The vector was used in the three refused calls before. Exactly two records now means that
  // nothing from those calls is left in it.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].data, Bytes{0xAB});
}

// ---------------------------------------------------------------------------
// ZKT

class Zkt : public ::testing::Test {
 protected:
  void SetUp() override { vtest::UsePanel("OPLU"); }
  // The settings come before BeginConvertProject, and tests that need more of them, such as a
  // project join or the number of scroll lists, set those before calling Start. A failed assertion
  // in here returns from this helper alone; the calling test goes on.
  void Start(CZKTDataFileProject& p, const std::string& file, int panelType = 15, int panelCode = 9) {
    p.SetCompileSink(&sink);
    p.SetProjectName(dir.file(file).c_str());
    p.SetTarget("OPLU");
    p.SetPanelType(panelType);
    p.SetPanelCode(panelCode);
    p.SetPageCountTotal(1);
    ASSERT_NE(p.BeginConvertProject(), 0);
  }
  // Background flag 2 keeps BeginConvertPage from putting a background box into the drawing list,
  // so tests can count the records of their own objects. A test that wants the box sets the flag
  // to 0 afterwards.
  static void Page(CZKTDataFilePage& page, const char* name, int w = 128, int h = 64) {
    page.SetName(name);
    page.SetPageWidth(w);
    page.SetPageHeight(h);
    page.SetBackgroundColorFlag(2);
  }
  qvtest::TempDir dir;
  // The projects are given this address. A fixture member outlives the objects declared in a test
  // body, so the pointer stays valid until they are destroyed.
  vtest::Sink sink;
};

TEST_F(Zkt, HeaderFieldsAndColourCodesFollowTheVariant) {
  CZKTProjectConversion p;
  Start(p, "A.hex");
  CZKTPageConversion page(&p);
  Page(page, "Main");
  CZKTBorderConversion border(&page, 1);
  struct Case {
    COLORREF colour;
    int flag;
    int standard;
    int wide;
  } cases[] = {{0x00FF00, 0, 1, 3}, {0xFFFFFF, 0, 1, 0}, {0x020202, 0, 2, 0}, {0x123456, 32, 2, 0},
               {0x123456, 2, 3, 0}, {0x005500, 0, 0, 1}, {0x00AA00, 0, 0, 2}, {0x000000, 0, 0, 0}};
  for (const Case& c : cases) {
    // The border object stays the same while the project's panel code changes, so the colour code
    // has to be worked out from the project at the time of the call and not kept from
    // construction.
    p.SetPanelCode(9);
    EXPECT_EQ(border.GetColorByte(c.colour, c.flag), c.standard) << std::hex << c.colour << " " << c.flag;
    p.SetPanelCode(13);
    EXPECT_EQ(border.GetColorByte(c.colour, c.flag), c.wide) << std::hex << c.colour << " " << c.flag;
  }
  p.SetPanelCode(9);
  // The justification counts in threes, and the code is the place within the three plus 4, 0 or 8.
  // For example 5 is place 2 of the second three, giving 2 + 0 = 2, and 6 is place 0 of the third,
  // giving 0 + 8 = 8. The value 9 lies past the last three and gets the same code as the centre
  // value 4.
  const int justify[10][2] = {{0, 4}, {1, 5}, {2, 6}, {3, 0}, {4, 1}, {5, 2}, {6, 8}, {7, 9}, {8, 10}, {9, 1}};
  for (const auto& j : justify) EXPECT_EQ(CZKTFamilyControl::TextJustifyCode(j[0]), j[1]);
  EXPECT_EQ(border.GetObjectSize(19), 26);
  // A type without a size for the current panel code gives 0 and no error, so a caller can meet a
  // zero size.
  EXPECT_EQ(border.GetObjectSize(25), 0);
  EXPECT_EQ(border.GetObjectSize(30), 0);
  p.SetPanelCode(13);
  EXPECT_EQ(border.GetObjectSize(25), 28);
  EXPECT_EQ(border.GetObjectSize(12), 0);
  // The colour box grows from 16 to 20 bytes on panel code 13, since left, top, width and height
  // take two bytes there instead of one.
  EXPECT_EQ(border.GetObjectSize(2), 20);
}

TEST_F(Zkt, BorderWritesColourBoxTextAndFrameInThatOrder) {
  CZKTProjectConversion p;
  Start(p, "A.hex");
  CZKTPageConversion page(&p);
  Page(page, "Main");
  ASSERT_EQ(page.BeginConvertPage(), 1);
  CZKTBorderConversion border(&page, 1);
  border.SetPosition(RECT{10, 20, 110, 50});
  // The state join goes into bytes 4 and 5 of the three records below, and the mode 3 into byte 7.
  // The object has no join of its own, so bytes 2 and 3 stay 0.
  border.SetInactiveStateJoin(7);
  CPanelControlState* s = border.GetInactiveState(0);
  s->SetFaceColor(0x00FF00);
  // Face flag 0 asks for the colour box. With flag 2 the state would write no box and the text
  // would be the first record.
  s->SetFaceColorFlag(0);
  s->SetText("Hi");
  s->SetTextColor(0xFFFFFF);
  // Value 4 is the centre, which becomes code 1 in byte 15 of the text record.
  s->SetTextJustify(static_cast<JUSTIFICATION>(4));
  s->SetFrame(2);
  s->SetFrameColor(0x020202);
  s->SetMode(3);
  ASSERT_EQ(border.Convert(), 1);
  const std::vector<Bytes> records = Blocks(page.GetDrawingList());
  ASSERT_EQ(records.size(), 3u);
  // Colour box: header (size 16, type 2, no digital join, state join 7,
  // mode 3, colour code 1), two zero bytes, left, top, width, height.
  EXPECT_EQ(records[0], (Bytes{16, 2, 0, 0, 0, 7, 0, 3, 1, 0, 0, 0, 10, 20, 100, 30}));
  // One-line text: text number 0, x = 10 + 2 + 1, y = 20 + 31 / 2, width
  // = 100 - 4 - 2, centre justification, font number, cursor join 0.
  const Bytes& text = records[1];
  ASSERT_EQ(text.size(), 20u);
  EXPECT_EQ(Bytes(text.begin(), text.begin() + 10), (Bytes{20, 6, 0, 0, 0, 7, 0, 3, 1, 0}));
  // Text numbers count from 0 and are places in the text-field list, whose single entry is
  // compared at the end of the test.
  EXPECT_EQ(Get16(text, 10, false), 0u);
  EXPECT_EQ(Bytes(text.begin() + 12, text.begin() + 16), (Bytes{13, 35, 94, 1}));
  const unsigned font = Get16(text, 16, false);
  // The font's number comes from the project's numbering of names, which starts at 1 and depends
  // on what was numbered earlier. The test therefore fixes the lower bound alone.
  EXPECT_GE(font, 1u);
  EXPECT_EQ(Get16(text, 18, false), 0u);
  // Frame: header with the frame colour (code 2), 0, thickness, position.
  EXPECT_EQ(records[2], (Bytes{16, 1, 0, 0, 0, 7, 0, 3, 2, 0, 0, 2, 10, 20, 100, 30}));
  // The text-field entry: a length byte and the text.
  EXPECT_EQ(Blocks(p.GetTextFieldList()), (std::vector<Bytes>{{2, 'H', 'i'}}));
}

TEST_F(Zkt, LegendRecordsOfActiveStatesCarryTheJoinWithBit15) {
  CZKTProjectConversion p;
  Start(p, "A.hex");
  CZKTPageConversion page(&p);
  Page(page, "Main");
  CZKTLegendConversion legend(&page, 1, 1);
  legend.SetPosition(RECT{0, 0, 40, 20});
  legend.SetJoin(5);
  legend.SetInactiveStateJoin(1);
  legend.SetActiveStateJoin(2);
  // Both states get the same contents, so their records differ in nothing but the joins. Box, text
  // and frame for two states make the six records.
  for (CPanelControlState* s : {legend.GetInactiveState(0), legend.GetActiveState(0)}) {
    s->SetFaceColorFlag(0);
    s->SetText("On");
    s->SetFrame(1);
  }
  ASSERT_EQ(legend.Convert(), 1);
  const std::vector<Bytes> records = Blocks(page.GetDrawingList());
  ASSERT_EQ(records.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    // The inactive state's three records come first and the active state's three follow. The
    // object join 5 is written plainly for the first group and as 0x8000 + 5 = 0x8005 for the
    // second, while bytes 4 and 5 carry the join of the state itself.
    EXPECT_EQ(Get16(records[static_cast<std::size_t>(i)], 2, false), 5u) << i;
    EXPECT_EQ(Get16(records[static_cast<std::size_t>(i)], 4, false), 1u) << i;
    EXPECT_EQ(Get16(records[static_cast<std::size_t>(i + 3)], 2, false), 0x8005u) << i;
    EXPECT_EQ(Get16(records[static_cast<std::size_t>(i + 3)], 4, false), 2u) << i;
  }
  // Without a join the active states write nothing.
  CZKTPageConversion other(&p);
  Page(other, "Other");
  CZKTLegendConversion plain(&other, 1, 1);
  plain.SetPosition(RECT{0, 0, 40, 20});
  plain.GetActiveState(0)->SetText("x");
  // Flag 2, with no text and no frame, leaves the inactive state nothing to draw. The null list at
  // the end therefore shows that the active state's text was dropped as well.
  plain.GetInactiveState(0)->SetFaceColorFlag(2);
  ASSERT_EQ(plain.Convert(), 1);
  EXPECT_EQ(other.GetDrawingList(), nullptr);
}

TEST_F(Zkt, TextsOfSeveralLinesWrapsAndSerialJoins) {
  CZKTProjectConversion p;
  Start(p, "A.hex");
  CZKTPageConversion page(&p);
  Page(page, "Main");
  struct Case {
    const char* text;
    int wrapped;
    int indirect;
    unsigned type;
    Bytes entry;
  } cases[] = {
      {"A\r\nB", 0, 0, 19, {3, 'A', '\r', 'B'}},
      {"One", 1, 0, 19, {3, 'O', 'n', 'e'}},
      {nullptr, 0, 1, 20, {}},
  };
  for (const Case& c : cases) {
    CZKTTextConversion text(&page, 1);
    text.SetPosition(RECT{0, 0, 60, 30});
    CPanelControlState* s = text.GetInactiveState(0);
    s->SetText(c.text);
    s->SetWordWrappedFlag(c.wrapped);
    s->SetIndirectText(c.indirect);
    // The serial join is set in all three cases but has an effect only where the indirect flag is
    // 1.
    s->SetIndirectTextJoin(12);
    ASSERT_EQ(text.Convert(), 1);
  }
  const std::vector<Bytes> records = Blocks(page.GetDrawingList());
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0][1], 19);
  EXPECT_EQ(records[0].size(), 26u);
  EXPECT_EQ(records[0][17], 0x40);  // neither wraps nor limits scrolling
  // Wrapping adds bit 0x80 to the 0x40 that the unwrapped record has.
  EXPECT_EQ(records[1][17], 0xC0);
  EXPECT_EQ(records[2][1], 20);
  // A serial text has its join in the two bytes where the other texts have their text number. It
  // also adds no text-field entry, which is why three objects leave two entries below.
  EXPECT_EQ(Get16(records[2], 10, false), 12u);
  // Multi-line y is the top plus the frame plus 1; the height field.
  EXPECT_EQ(records[0][13], 1);
  // The rectangle is 30 high and the field loses one at the top and one at the bottom: 30 - 2 =
  // 28.
  EXPECT_EQ(records[0][15], 28);
  EXPECT_EQ(Blocks(p.GetTextFieldList()), (std::vector<Bytes>{{3, 'A', '\r', 'B'}, {3, 'O', 'n', 'e'}}));
}

TEST_F(Zkt, ScrollingTextRecordsFollowTheScrollMode) {
  CZKTProjectConversion p;
  Start(p, "A.hex");
  CZKTPageConversion page(&p);
  Page(page, "Main");
  // Direction 0 makes a scrolling record, type 10 for mode 1 and type 17 for mode 0. With
  // direction 1 the mode no longer matters in this table's last row, and the text falls back to a
  // static record.
  const int modes[3][3] = {{1, 0, 10}, {0, 0, 17}, {1, 1, 0}};  // mode, direction, type (0: static)
  for (const auto& m : modes) {
    CZKTTextConversion text(&page, 1);
    text.SetPosition(RECT{0, 0, 60, 20});
    CPanelControlState* s = text.GetInactiveState(0);
    // The line feed stands without a carriage return. It makes the static fallback a multi-line
    // record and lets the test see what each kind of text does with it.
    s->SetText("Run\nning");
    s->SetScrollTextJoin(7);
    s->SetHScrollMode(m[0]);
    s->SetScrollDirectory(m[1]);
    s->SetScrollDelayTime(300);
    s->SetScrollRate(5);
    ASSERT_EQ(text.Convert(), 1);
  }
  const std::vector<Bytes> records = Blocks(page.GetDrawingList());
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0][1], 10);
  EXPECT_EQ(records[0].size(), 26u);
  // The scroll fields are two bytes each, high byte first: the join at 18, the delay at 20 and the
  // rate at 22.
  EXPECT_EQ(Get16(records[0], 18, false), 7u);
  EXPECT_EQ(Get16(records[0], 20, false), 300u);
  EXPECT_EQ(Get16(records[0], 22, false), 5u);
  EXPECT_EQ(records[1][1], 17);
  EXPECT_EQ(records[2][1], 19);  // direction 1: the static record
  // The scrolling text keeps its line feed; the multi-line record drops it.
  EXPECT_EQ(Blocks(p.GetTextFieldList()),
            (std::vector<Bytes>{{8, 'R', 'u', 'n', '\n', 'n', 'i', 'n', 'g'}, {7, 'R', 'u', 'n', 'n', 'i', 'n', 'g'}}));
}

TEST_F(Zkt, LinesAndSubpageReferencesInBothCoordinateForms) {
  // The same objects are built for both panel codes with an x of 300, which does not fit one byte.
  // Panel code 9 writes its low byte, 300 - 256 = 44, and panel code 13 writes the two bytes 1,
  // 44.
  for (int code : {9, 13}) {
    CZKTProjectConversion p;
    Start(p, "A.hex", 15, code);
    CZKTPageConversion page(&p);
    Page(page, "Main", 400, 64);
    CZKTLineConversion line(&page, 1);
    const POINT points[2] = {{10, 20}, {300, 20}};
    line.SetPoints(points, 2);
    const POINT later[2] = {{1, 1}, {2, 2}};
    // A second call to SetPoints changes nothing: the expected records hold the points of the
    // first call. Code that wants to move a line cannot do it by calling this again.
    line.SetPoints(later, 2);
    line.GetInactiveState(0)->SetFaceColorFlag(0);
    // GetInactiveState gives the base state type, so the cast is needed to reach setters that
    // belong to one kind of object. It must name the state class that fits the object.
    static_cast<CPanelLineState*>(line.GetInactiveState(0))->SetLineThickness(2);
    ASSERT_EQ(line.Convert(), 1);
    CZKTSubPageRefConversion ref(&page, 1);
    ref.SetPosition(RECT{300, 40, 350, 60});
    ref.SetJoin(9);
    static_cast<CPanelSubPageRefState*>(ref.GetInactiveState(0))->SetSourcePageName("Pop");
    ASSERT_EQ(ref.Convert(), 1);
    const Bytes l = Block(page.GetDrawingList());
    // Subpage references collect in a list of their own and do not appear among the drawing
    // records.
    const Bytes r = Block(page.GetSubPageRefList());
    // No page named "Pop" is built in this test. The reference is written with the number that the
    // project holds for the name, so a page can be referred to before it is converted.
    const unsigned pop = static_cast<unsigned>(p.FindFileName("Pop"));
    if (code == 9) {
      EXPECT_EQ(l, (Bytes{16, 5, 0, 0, 0, 0, 0, 0, 0, 0, 2, 10, 20, 44, 20, 0}));
      EXPECT_EQ(r, (Bytes{16, 0, 0, 9, 0, static_cast<std::uint8_t>(pop), 44, 40, 0, 0, 0, 0, 0, 0, 0, 0}));
    } else {
      EXPECT_EQ(l, (Bytes{20, 5, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 10, 0, 20, 1, 44, 0, 20}));
      EXPECT_EQ(r.size(), 18u);
      EXPECT_EQ(r[0], 18);
      EXPECT_EQ(Get16(r, 6, false), 300u);
    }
  }
}

TEST_F(Zkt, PageRecordOffsetsAndSections) {
  CZKTProjectConversion p;
  Start(p, "A.hex");
  CZKTPageConversion page(&p);
  Page(page, "Main");
  const BYTE ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // A hand-made block of 10 bytes goes in place of a converted object, because 10 is no multiple
  // of 4 and so makes the padding visible.
  CDataBlock::CopyOf(ten, 10)->AppendTo(&page.GetDrawingList());
  page.InitialHardKeys(2);
  // The third argument counts keys from 0 and appears plus 1 in byte 3 of the key's record; the
  // first argument goes into bytes 4 and 5. The name "(Return)" becomes the page number 0xFFFF,
  // and a null name becomes 0.
  page.SetHardKeys(31, "(Return)", 0, 0, 0);
  page.SetHardKeys(32, nullptr, 1, 0, 0);
  p.SetExportHardKeys(1);
  page.SetJoin(4);
  ASSERT_EQ(page.Export(), 1);
  const Bytes rec = Block(p.GetPageDataList());
  const std::vector<FileRecord> read = ztest::ReadDataFile(rec, false);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].type, 1u);
  EXPECT_EQ(read[0].name, "Main");
  EXPECT_EQ(read[0].index, 1u);
  const Bytes& d = read[0].data;
  // The 44 data bytes are 8 of offsets, 4 + 12 for the drawing section and 4 + 2 * 8 for the hard
  // keys. The other 16 belong to the record around them.
  EXPECT_EQ(read[0].total, 16u + 44u);
  // The first offset, 8, leads to the drawing section and the third, 24, to the hard keys, both
  // counted from the start of the data. A zero stands where this page has no section.
  EXPECT_EQ((Bytes(d.begin(), d.begin() + 8)), (Bytes{0, 8, 0, 0, 0, 24, 0, 0}));
  EXPECT_EQ(Get32(d, 8, false), 1u);
  // The 10 bytes are filled up to 12 with zeros, so the next count begins on a multiple of 4, at
  // 24.
  EXPECT_EQ(Bytes(d.begin() + 12, d.begin() + 24), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}));
  EXPECT_EQ(Get32(d, 24, false), 2u);
  EXPECT_EQ(Bytes(d.begin() + 28, d.begin() + 44), (Bytes{8, 0, 0, 1, 0, 31, 0xFF, 0xFF, 8, 0, 0, 2, 0, 32, 0, 0}));
  // The page flip of the page's join.
  EXPECT_EQ(Blocks(p.GetPageFlipList()), (std::vector<Bytes>{{0, 4, 0, 1}}));
}

TEST_F(Zkt, EnterButtonKeyHasNoHardKeyRecord) {
  CZKTProjectConversion p;
  Start(p, "A.hex");
  CZKTPageConversion page(&p);
  Page(page, "Main");
  page.InitialHardKeys(4);
  for (int i = 0; i < 4; ++i) page.SetHardKeys(i + 1, nullptr, i, 0, 0);
  // The enter button has to be set before AddTouchData, which leaves its key out. The remaining
  // keys keep their own numbers 1, 3 and 4 and do not close the gap.
  page.SetEnterButton(2);
  page.AddTouchData();
  const std::vector<Bytes> keys = Blocks(page.GetTouchAreaList());
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0][3], 1);
  EXPECT_EQ(keys[1][3], 3);
  EXPECT_EQ(keys[2][3], 4);
}

TEST_F(Zkt, WholeCompileReadsBackRecordByRecord) {
  CZKTProjectConversion p;
  // This is the project's own join. It comes back at the end of the page flips as the pair (77,
  // 0xFFFF), where 0xFFFF means return and not a page.
  p.SetJoin(77);
  Start(p, "Kitchen.hex");
  {
    CZKTPageConversion page(&p);
    Page(page, "Main");
    // Flag 0 overrides the setting from Page and makes BeginConvertPage draw the background. That
    // is the first of the two objects counted in the page record below.
    page.SetBackgroundColorFlag(0);
    page.SetBackgroundColor(0x00FF00);
    page.SetJoin(3);
    ASSERT_EQ(page.BeginConvertPage(), 1);
    CZKTTextConversion text(&page, 1);
    text.SetPosition(RECT{2, 2, 100, 20});
    text.GetInactiveState(0)->SetText("Hello");
    ASSERT_EQ(text.Convert(), 1);
    ASSERT_EQ(page.Convert(), 1);
    // The page ends, and its objects go out of scope, before EndConvertProject assembles the file.
    page.EndConvertPage();
  }
  EXPECT_STREQ(p.GetFirstPageName(), "Main");
  EXPECT_NE(p.EndConvertProject(), 0) << (sink.messages.empty() ? "" : sink.messages.back().text);
  // With panel type 15 the data file does not stay behind after a successful compile; its bytes
  // survive inside the S-records. Tests that want to read it directly call SetKeepDataFile(1).
  EXPECT_FALSE(fs::exists(dir.file("Kitchen.bin")));
  const Bytes image = ImageOfSRecords(ReadText(dir.file("Kitchen.hex")));
  bool ended = false;
  const std::vector<FileRecord> records = ztest::ReadDataFile(image, false, &ended);
  EXPECT_TRUE(ended);
  std::vector<unsigned> types;
  for (const FileRecord& r : records) types.push_back(r.type);
  EXPECT_EQ(types, (std::vector<unsigned>{8, 1, 7, 3, 6, 5}));
  // Panel information: the firmware prefix.
  EXPECT_EQ(records[0].name, "~.INFO.02");
  EXPECT_EQ(records[0].subtype, 0u);
  // The data begins with a two-byte length, 4, followed by that many characters. The compile
  // information further down has the same form.
  EXPECT_EQ(Get16(records[0].data, 0, false), 4u);
  EXPECT_EQ(std::string(records[0].data.begin() + 2, records[0].data.begin() + 6), "OPLU");
  // The page: background colour box, then the text.
  EXPECT_EQ(records[1].name, "Main");
  EXPECT_EQ(Get32(records[1].data, 8, false), 2u);
  // Compile information: "MM/DD/YYYY hh:mm:ss Kitchen.qvp".
  const std::string info(records[2].data.begin() + 2, records[2].data.begin() + 2 + Get16(records[2].data, 0, false));
  // The date and time take 10 + 1 + 8 = 19 characters and " Kitchen.qvp" takes 12, so 31 in total.
  // The time itself is not compared because it changes from run to run.
  EXPECT_EQ(info.size(), 31u);
  EXPECT_EQ(info.substr(2, 1), "/");
  EXPECT_EQ(info.substr(19), " Kitchen.qvp");
  // The text's font was numbered first, as the text converted; the page
  // took the next number.
  EXPECT_EQ(records[3].index, 1u);
  EXPECT_EQ(records[1].index, 2u);
  // Page flips sorted: (3, page 2) then the return join (77, 0xFFFF).
  EXPECT_EQ(records[4].name, "~.PageFlips");
  EXPECT_EQ(records[4].index, 4u);
  // A four-byte count of 2 comes first, then pairs of two-byte join and page number. They are
  // ordered by join, so 3 stands before 77.
  EXPECT_EQ(Bytes(records[4].data.begin(), records[4].data.begin() + 12),
            (Bytes{0, 0, 0, 2, 0, 3, 0, 2, 0, 77, 0xFF, 0xFF}));
  // Text fields: count, offsets from the count, entries.
  EXPECT_EQ(records[5].name, "~.TextFields");
  EXPECT_EQ(records[5].index, 5u);
  // The offset 8 is the four bytes of the count plus the four bytes of this single offset. With
  // more texts the first entry would begin later.
  EXPECT_EQ(Bytes(records[5].data.begin(), records[5].data.begin() + 14),
            (Bytes{0, 0, 0, 1, 0, 0, 0, 8, 5, 'H', 'e', 'l', 'l', 'o'}));
}

TEST_F(Zkt, TargetTypeSevenKeepsTheDataFileAndTovraIsLeastSignificantFirst) {
  {
    CZKTProjectConversion p;
    Start(p, "Seven.hex", 7);
    {
      CZKTPageConversion page(&p);
      Page(page, "Main");
      ASSERT_EQ(page.BeginConvertPage(), 1);
      page.Convert();
      page.EndConvertPage();
    }
    ASSERT_NE(p.EndConvertProject(), 0);
    // Panel type 7 is the reverse of type 15: the .bin file is the result, and no S-record file is
    // written.
    EXPECT_FALSE(fs::exists(dir.file("Seven.hex")));
    const Bytes data = qvtest::ReadFileBytes(dir.file("Seven.bin"));
    EXPECT_EQ(p.GetTotalUncompressFileSize(), static_cast<long>(data.size()));
    // The data file closes with four bytes of 0xFF, the end mark that the record reader reports
    // through its ended argument.
    EXPECT_EQ(Get32(data, data.size() - 4, false), 0xFFFFFFFFu);
  }
  // The comparison of the target name minds upper and lower case. "TOVRA" turns panel type 15 into
  // 5 and the byte order to least significant first, while "tovra" keeps type 15 and the other
  // order. Start is not used here because it would set the target to "OPLU".
  for (const char* target : {"TOVRA", "tovra"}) {
    CZKTProjectConversion p;
    p.SetCompileSink(&sink);
    p.SetProjectName(dir.file("T.hex").c_str());
    p.SetTarget(target);
    p.SetPanelType(15);
    ASSERT_NE(p.BeginConvertProject(), 0);
    EXPECT_EQ(p.GetPanelType(), std::strcmp(target, "TOVRA") == 0 ? 5 : 15);
    {
      CZKTPageConversion page(&p);
      Page(page, "Main");
      ASSERT_EQ(page.BeginConvertPage(), 1);
      page.Convert();
      page.EndConvertPage();
    }
    // Must be set before EndConvertProject. With type 15, which the lower-case target keeps, the
    // data file would be gone by the time it is read.
    p.SetKeepDataFile(1);
    ASSERT_NE(p.EndConvertProject(), 0);
    const Bytes data = qvtest::ReadFileBytes(dir.file("T.bin"));
    const bool lsb = std::strcmp(target, "TOVRA") == 0;
    const std::vector<FileRecord> records = ztest::ReadDataFile(data, lsb);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0].name, "~.INFO.02");
  }
}

TEST_F(Zkt, ReservedPageNamesOfTheBuiltInTemplate) {
  CZKTProjectConversion p;
  Start(p, "A.hex");
  // While the built-in flag is set, pages with these names pass BeginConvertPage. The flag is
  // cleared again before the names are asked about directly.
  p.SetBuiltInPrj(1);
  for (const char* name : {"Setup", "Home"}) {
    CZKTPageConversion page(&p);
    Page(page, name);
    ASSERT_EQ(page.BeginConvertPage(), 1);
  }
  p.SetBuiltInPrj(0);
  struct Case {
    const char* name;
    int reserved;
  } cases[] = {{"Setup2", 0}, {"Home", 0}, {"set", 1}};
  // Asking is not free of effects. For "set" the call also reports an error and a failure and
  // cancels the progress dialog, so it must not be used as a plain question during a compile.
  // "Setup2" shows that a longer name beginning with those letters is not caught.
  for (const Case& c : cases) EXPECT_EQ(p.IsReservedPageName(c.name), c.reserved) << c.name;
  EXPECT_EQ(sink.Texts(qv::kCompileError), std::vector<std::string>{"set is reserved page name"});
  EXPECT_EQ(sink.Texts(qv::kCompileFail).size(), 1u);
  EXPECT_TRUE(p.GetProgressDlg()->IsCanceled());
  EXPECT_EQ(p.AddFileName2FileList("x"), 1);
  // A name that is already in the list gets its old number back.
  EXPECT_EQ(p.AddFileName2FileList("x"), 1);
  EXPECT_EQ(p.AddFileName2FileList(""), 1);
  // A null name gives -2 and uses up no number, so "y" is still the second name.
  EXPECT_EQ(p.AddFileName2FileList(nullptr), -2);
  EXPECT_EQ(p.AddFileName2FileList("y"), 2);
}

TEST_F(Zkt, NamesAndTextsBeyondTheFormatFailTheCompileWithoutAFile) {
  {
    CZKTProjectConversion p;
    Start(p, "Long.hex");
    const std::string name(300, 'p');
    {
      CZKTPageConversion page(&p);
      Page(page, name.c_str());
      // The long name passes BeginConvertPage. It is Convert, which writes the page's record, that
      // refuses it, because the name's length must fit a single byte.
      ASSERT_EQ(page.BeginConvertPage(), 1);
      EXPECT_EQ(page.Convert(), 0);
      page.EndConvertPage();
    }
    // The failure of one page stays with the project: the final step returns 0 and leaves neither
    // the S-record file nor the data file.
    EXPECT_EQ(p.EndConvertProject(), 0);
    EXPECT_FALSE(fs::exists(dir.file("Long.hex")));
    EXPECT_FALSE(fs::exists(dir.file("Long.bin")));
    ASSERT_FALSE(sink.Texts(qv::kCompileError).empty());
    EXPECT_NE(sink.Texts(qv::kCompileError)[0].find("longer than the 255 characters"), std::string::npos);
  }
  // Without this the first message in the second half would still be the one about the page name.
  sink.messages.clear();
  {
    CZKTProjectConversion p;
    Start(p, "LongText.hex");
    {
      CZKTPageConversion page(&p);
      Page(page, "Main");
      ASSERT_EQ(page.BeginConvertPage(), 1);
      CZKTTextConversion text(&page, 1);
      text.SetPosition(RECT{0, 0, 50, 20});
      // 256 is the smallest length that no longer fits a length byte, so this tests the edge
      // itself: 255 would still be allowed.
      const std::string body(256, 't');
      text.GetInactiveState(0)->SetText(body.c_str());
      // The text reports its own failure. The page is still converted and ended afterwards, and
      // the project must fail in spite of that.
      EXPECT_EQ(text.Convert(), 0);
      page.Convert();
      page.EndConvertPage();
    }
    EXPECT_EQ(p.EndConvertProject(), 0);
    EXPECT_FALSE(fs::exists(dir.file("LongText.hex")));
    ASSERT_FALSE(sink.Texts(qv::kCompileError).empty());
    EXPECT_NE(sink.Texts(qv::kCompileError)[0].find("has 256 characters; a text of this panel holds at most 255."),
              std::string::npos);
  }
}

// ---------------------------------------------------------------------------
// ZDLX

class Zdlx : public Zkt {
 protected:
  // Replaces the panel choice of Zkt and does not call it, so "OPLU" is never selected here.
  // Start, Page, the folder and the sink are inherited.
  void SetUp() override { vtest::UsePanel("ZDLX-2"); }
};

TEST_F(Zdlx, CharacterCellsAndTextEntries) {
  const RECT body{16, 40, 95, 57};
  EXPECT_EQ(CZKTFamilyControl::CellRow(body), 3);
  EXPECT_EQ(CZKTFamilyControl::CellColumn(body), 2);
  // Both edges count: 95 - 16 + 1 = 80 pixels, and 80 / 8 = 10 columns. Without the 1 the 79
  // pixels would fall short of the tenth column.
  EXPECT_EQ(CZKTFamilyControl::CellWidth(body), 10);
  EXPECT_EQ(CZKTFamilyControl::CellHeight(body), 1);
  // A top of 0 with a bottom of 1 stands for the header row and is no pixel height. Its columns
  // are 6 pixels wide: 12 / 6 = 2 for the column and (47 - 12 + 1) / 6 = 6 for the width.
  const RECT header{12, 0, 47, 1};
  EXPECT_EQ(CZKTFamilyControl::CellRow(header), 0);
  EXPECT_EQ(CZKTFamilyControl::CellColumn(header), 2);
  EXPECT_EQ(CZKTFamilyControl::CellWidth(header), 6);

  CZDLXProjectConversion p;
  Start(p, "R.bin", 16, 11);
  CZDLXPageConversion page(&p);
  Page(page, "Main", 96, 126);
  CZDLXTextConversion text(&page, 1);
  text.SetPosition(body);
  text.GetInactiveState(0)->SetText("Abc");
  ASSERT_EQ(text.Convert(), 1);
  CZDLXTextConversion serial(&page, 1);
  serial.SetPosition(body);
  serial.GetInactiveState(0)->SetIndirectText(1);
  serial.GetInactiveState(0)->SetIndirectTextJoin(12);
  ASSERT_EQ(serial.Convert(), 1);
  const std::vector<Bytes> records = Blocks(page.GetDrawingList());
  ASSERT_EQ(records.size(), 2u);
  // Bytes 12 to 15 are column 2, row 3, width 10 and justification 4. Bytes 16 and 17, where the
  // ZKT text has its font number, are 0.
  EXPECT_EQ(records[0], (Bytes{20, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 10, 4, 0, 0, 0, 0}));
  EXPECT_EQ(records[1][1], 7);
  EXPECT_EQ(Get16(records[1], 10, false), 12u);
  // The one-line entry: 0, length, the text, padded to an even count.
  EXPECT_EQ(Blocks(p.GetTextFieldList()), (std::vector<Bytes>{{0, 0, 0, 3, 'A', 'b', 'c', 0}}));
  // The panel stores multi-line texts: two lines make a multi-line record
  // in character cells and an entry without the line feed.
  CZDLXTextConversion lines(&page, 1);
  lines.SetPosition(RECT{0, 20, 95, 57});
  lines.GetInactiveState(0)->SetText("A\r\nB");
  ASSERT_EQ(lines.Convert(), 1);
  const std::vector<Bytes> all = Blocks(page.GetDrawingList());
  ASSERT_EQ(all.size(), 3u);
  // After text number 1 come column 0, row 2, width 12 and height 2, all in cells: 96 / 8 = 12
  // columns, and a rectangle 38 pixels high holds two rows. The multi-line form has a height byte
  // that the one-line form lacks, so the justification moves on to byte 16.
  EXPECT_EQ(all[2], (Bytes{26, 19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 12, 2, 4, 0x40, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Blocks(p.GetTextFieldList()).back(), (Bytes{3, 'A', '\r', 'B'}));
}

TEST_F(Zdlx, LinesUseRowsAndNoFrameIsEverWritten) {
  CZDLXProjectConversion p;
  Start(p, "R.bin", 16, 11);
  CZDLXPageConversion page(&p);
  Page(page, "Main", 96, 126);
  CZDLXLineConversion line(&page, 1);
  const POINT points[2] = {{0, 30}, {90, 70}};
  line.SetPoints(points, 2);
  // The join is written as 0x80, 3, that is 3 with bit 15 set.
  line.SetJoin(3);
  line.GetInactiveState(0)->SetFaceColorFlag(0);
  static_cast<CPanelLineState*>(line.GetInactiveState(0))->SetLineThickness(1);
  ASSERT_EQ(line.Convert(), 1);
  CZDLXBorderConversion border(&page, 1);
  border.SetPosition(RECT{0, 20, 90, 40});
  border.GetInactiveState(0)->SetFaceColorFlag(2);
  // A frame is asked for and must vanish. Flag 2 also rules out a box, so the border adds nothing
  // and the line's record stays the only one.
  border.GetInactiveState(0)->SetFrame(3);
  ASSERT_EQ(border.Convert(), 1);
  const std::vector<Bytes> records = Blocks(page.GetDrawingList());
  ASSERT_EQ(records.size(), 1u);
  // The heights 30 and 70 become rows 2 and 4 in bytes 12 and 14. The x of 90 does not appear in
  // the record.
  EXPECT_EQ(records[0], (Bytes{16, 5, 0x80, 3, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 4, 0}));
}

TEST_F(Zdlx, HeaderAndFooterRowsInTheirOrder) {
  CZDLXProjectConversion p;
  Start(p, "R.bin", 16, 11);
  CZDLXPageConversion page(&p);
  Page(page, "Main", 96, 126);
  page.SetHeaderData(1);
  page.SetHeaderText("Title");
  page.SetFooterData(1);
  page.SetFooterText("Foot");
  page.SetFooterLeftArrowFlag(1);
  page.SetFooterRightArrowFlag(1);
  // BeginConvertPage builds the header and footer, so the texts and arrow flags have to be set
  // before it. Each of the four boxes gives a colour record at an even index and its text right
  // after it.
  ASSERT_EQ(page.BeginConvertPage(), 1);
  const std::vector<Bytes> records = Blocks(page.GetDrawingList());
  // footer box (colour, text), right arrow (colour, text), header box
  // (colour, text), left arrow (colour, text).
  ASSERT_EQ(records.size(), 8u);
  // Footer box (6, 0, 89, 2): row 6, column 6 / 6 = 1, width 84 / 6 = 14.
  EXPECT_EQ(Bytes(records[0].begin() + 12, records[0].end()), (Bytes{1, 6, 14, 1}));
  // The values are column, row, width and height in cells. The right arrow sits in column 15, the
  // last of the 16 that the header box spans.
  EXPECT_EQ(Bytes(records[2].begin() + 12, records[2].end()), (Bytes{15, 6, 1, 1}));
  EXPECT_EQ(Bytes(records[4].begin() + 12, records[4].end()), (Bytes{0, 0, 16, 1}));
  EXPECT_EQ(Bytes(records[6].begin() + 12, records[6].end()), (Bytes{0, 6, 1, 1}));
  // In a one-line text byte 15 is the justification code; in the colour records compared above the
  // same byte is the height.
  EXPECT_EQ(records[3][15], 2);  // ">" centre right
  EXPECT_EQ(records[7][15], 0);  // "<" centre left
}

TEST_F(Zdlx, DataFileHoldsItsRecordsAndNoSRecords) {
  CZDLXProjectConversion p;
  Start(p, "Remote1.bin", 16, 11);
  {
    CZDLXPageConversion page(&p);
    Page(page, "Main", 96, 126);
    ASSERT_EQ(page.BeginConvertPage(), 1);
    CZDLXTextConversion text(&page, 1);
    text.SetPosition(RECT{0, 20, 90, 37});
    text.GetInactiveState(0)->SetText("Hi");
    ASSERT_EQ(text.Convert(), 1);
    ASSERT_EQ(page.Convert(), 1);
    page.EndConvertPage();
  }
  ASSERT_NE(p.EndConvertProject(), 0);
  const Bytes data = qvtest::ReadFileBytes(dir.file("Remote1.bin"));
  EXPECT_EQ(p.GetTotalUncompressFileSize(), static_cast<long>(data.size()));
  bool ended = false;
  const std::vector<FileRecord> records = ztest::ReadDataFile(data, false, &ended);
  EXPECT_TRUE(ended);
  std::vector<unsigned> types;
  for (const FileRecord& r : records) types.push_back(r.type);
  // The texts are in the record of type 13, and there is no record of type 3, the ZKT fonts, or 5,
  // the ZKT text fields. The page has no join and the project none either, and no page-flip record
  // of type 6 appears.
  EXPECT_EQ(types, (std::vector<unsigned>{8, 1, 7, 13}));
  // The function is static and needs no compile. It puts .bin in place of the extension it is
  // given, so the project name and the data file name lead to the same text.
  EXPECT_EQ(CZDLXProjectConversion::LoadLogicText("Remote1.qvp"),
            "[Header]\r\nVersion=1\r\n[LittleEndian]\r\nLoadAndEndIf,\\LittleEndian\\Remote1.bin,InfoTagIsAffirmative,"
            "\"Memory Type 2:\"\r\n[Big Endian]\r\nLoadAndEndIf,\\BigEndian\\Remote1.bin,InfoTagIsAffirmative,"
            "\"Memory Type 1:\"\r\n");
}

TEST_F(Zdlx, PackageHoldsTheListedFilesAndTheLoadLogicFile) {
  CZDLXProjectConversion p;
  Start(p, "Remote1.bin", 16, 11);
  {
    CZDLXPageConversion page(&p);
    Page(page, "Main", 96, 126);
    ASSERT_EQ(page.BeginConvertPage(), 1);
    ASSERT_EQ(page.Convert(), 1);
    page.EndConvertPage();
  }
  ASSERT_NE(p.EndConvertProject(), 0);
  // Without an archive neither packaging step runs.
  EXPECT_EQ(p.CreateLoadLogic(), 0);
  EXPECT_EQ(p.CreateZozFile(), 0);
  ASSERT_EQ(sink.Texts(qv::kCompileError).size(), 2u);
  EXPECT_EQ(sink.Texts(qv::kCompileError)[1], "The package needs a package archive; none was given.");

  CPanelZipFile archive(&p, 0);
  archive.SetPaths(dir.file("Remote1.bin").c_str(), dir.file("Remote1.zoz").c_str());
  p.SetPackageArchive(&archive);
  // The load-logic text must be made before CreateZozFile packs it; its length is what
  // GetPackageSize gives at this point.
  ASSERT_EQ(p.CreateLoadLogic(), 1);
  const std::string loadLogic = CZDLXProjectConversion::LoadLogicText("Remote1.bin");
  EXPECT_EQ(p.GetPackageSize(), static_cast<long>(loadLogic.size()));
  // The file is listed with its full path, but the archive entry is named by its path below the
  // archive folder, here simply "Remote1.bin".
  p.AddToFileList(dir.file("Remote1.bin").c_str(), 0, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(p.CreateZozFile(), 1);
  // After EndConvertProject this getter gives the size of the data file, as the previous test
  // checks. Packaging replaces it, and here it equals the length of the load-logic text alone,
  // since the data file was listed with zeros.
  EXPECT_EQ(p.GetTotalUncompressFileSize(), static_cast<long>(loadLogic.size()));

  std::vector<qv::zip::Entry> entries;
  ASSERT_TRUE(qv::zip::ListEntries(dir.file("Remote1.zoz"), entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  // Sorted so that the check does not depend on the order inside the archive. The tilde comes
  // after the letters in ASCII, which puts the load-logic file last.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Remote1.bin", "~.LoadLogic.ini"}));
  std::vector<std::uint8_t> text;
  ASSERT_TRUE(qv::zip::ReadEntry(dir.file("Remote1.zoz"), "~.LoadLogic.ini", text));
  EXPECT_EQ(std::string(text.begin(), text.end()), loadLogic);
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(qv::zip::ReadEntry(dir.file("Remote1.zoz"), "Remote1.bin", data));
  bool ended = false;
  // The records themselves are not compared here. Reaching the end mark shows that the packed data
  // file can be read through to its close.
  ztest::ReadDataFile(data, false, &ended);
  EXPECT_TRUE(ended);
}

TEST_F(Zdlx, PackageRefusesAFileOutsideTheArchiveFolder) {
  CZDLXProjectConversion p;
  Start(p, "Remote2.bin", 16, 11);
  fs::create_directories(dir.file("out"));
  CPanelZipFile archive(&p, 0);
  archive.SetPaths(dir.file("out/Remote2.bin").c_str(), dir.file("out/Remote2.zoz").c_str());
  p.SetPackageArchive(&archive);
  // The stream is a temporary, closed at the end of this statement, so the file is complete on
  // disk before it is listed. It lies in the parent of the archive folder "out".
  std::ofstream(dir.file("elsewhere.txt")) << "x";
  p.AddToFileList(dir.file("elsewhere.txt").c_str(), 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(p.CreateZozFile(), 0);
  // The refusal must leave no archive behind, not even an empty or partial one.
  EXPECT_FALSE(fs::exists(dir.file("out/Remote2.zoz")));
  EXPECT_FALSE(sink.Texts(qv::kCompileError).empty());
}

// ---------------------------------------------------------------------------
// Gauges, display objects, clock and time

TEST_F(Zkt, AnalogGaugeOrientationAndPlacement) {
  CZKTProjectConversion p;
  Start(p, "A.hex");
  CZKTPageConversion page(&p);
  Page(page, "Main");
  struct Case {
    RECT r;
    int barOrLine, fill, orientation;
    unsigned flags;
  } cases[] = {{{0, 0, 40, 40}, 0, 0, 0, 0x00}, {{0, 0, 41, 40}, 0, 0, 0, 0x80}, {{0, 0, 20, 40}, 0, 1, 0, 0x40},
               {{0, 0, 41, 40}, 0, 1, 0, 0xC0}, {{0, 0, 41, 40}, 1, 0, 1, 0x80}, {{0, 0, 41, 40}, 1, 0, 0, 0x00}};
  for (const Case& c : cases) {
    // The cases share a page, so the list is emptied first; otherwise records from the earlier
    // gauges would come before the one under test.
    CDataBlock::DeleteList(page.GetDrawingList());
    CZKTAnalogGaugeConversion gauge(&page, 1);
    gauge.SetPosition(c.r);
    gauge.SetJoin(21);
    auto* s = static_cast<CPanelAnalogGaugeState*>(gauge.GetInactiveState(0));
    s->SetGaugeColorFlag(2);
    s->SetBarOrLine(c.barOrLine);
    s->SetBarFillDirection(c.fill);
    s->SetLineOrientation(c.orientation);
    s->SetLineThickness(3);
    ASSERT_EQ(gauge.Convert(), 1);
    const std::vector<Bytes> records = Blocks(page.GetDrawingList());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0][1], c.barOrLine ? 4 : 3);
    EXPECT_EQ(records[0][12], c.flags) << c.r.right << " " << c.barOrLine << c.fill << c.orientation;
    // The thickness is set in all cases but written for lines alone; a bar has 0 in this byte.
    EXPECT_EQ(records[0][13], c.barOrLine ? 3 : 0);
  }
  // A frame of 3: x 13, y 23, width 94, height 34, then the frame record.
  CDataBlock::DeleteList(page.GetDrawingList());
  CZKTAnalogGaugeConversion gauge(&page, 1);
  gauge.SetPosition(RECT{10, 20, 110, 60});
  auto* s = static_cast<CPanelAnalogGaugeState*>(gauge.GetInactiveState(0));
  s->SetGaugeColorFlag(0);
  s->SetFrame(3);
  s->SetSignedFeedbackFlag(1);
  ASSERT_EQ(gauge.Convert(), 1);
  const std::vector<Bytes> records = Blocks(page.GetDrawingList());
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0][1], 2);
  // 0x20 marks signed feedback and 0x80 is there because 100 by 40 is wider than high. The frame
  // is taken off on both sides: 100 - 2 * 3 = 94 and 40 - 2 * 3 = 34.
  EXPECT_EQ(Bytes(records[1].begin() + 12, records[1].end()), (Bytes{0x20 | 0x80, 0, 13, 23, 94, 34}));
  EXPECT_EQ(records[2][1], 1);
}

TEST_F(Zkt, DisplayRecordsOfGaugesPercentClockAndTime) {
  CZKTProjectConversion p;
  Start(p, "A.hex");
  CZKTPageConversion page(&p);
  Page(page, "Main");
  const RECT r{10, 20, 60, 40};
  {
    CZKTHexGaugeConversion hex(&page, 1);
    hex.SetPosition(r);
    hex.SetJoin(3);
    auto* s = static_cast<CPanelHexGaugeState*>(hex.GetInactiveState(0));
    s->SetFaceColorFlag(2);
    s->SetDigit(4);
    s->SetPrefix0x(1);
    ASSERT_EQ(hex.Convert(), 1);
    CZKTPercentConversion percent(&page, 1);
    percent.SetPosition(r);
    auto* ps = static_cast<CPanelPercentState*>(percent.GetInactiveState(0));
    ps->SetFaceColorFlag(2);
    ps->SetRange(3);
    ps->SetDecimalDigit(1);
    ps->SetDisplayPercentSymbol(1);
    ASSERT_EQ(percent.Convert(), 1);
    CZKTDigitalGaugeConversion digital(&page, 1);
    digital.SetPosition(r);
    auto* ds = static_cast<CPanelDigitalGaugeState*>(digital.GetInactiveState(0));
    ds->SetFaceColorFlag(2);
    ds->SetDigit(5);
    ds->SetDecimalDigit(2);
    ds->SetSignedFeedbackFlag(1);
    ASSERT_EQ(digital.Convert(), 1);
    CZKTClockConversion clock(&page, 1);
    clock.SetPosition(r);
    clock.SetJoin(9);
    auto* cs = static_cast<CPanelClockState*>(clock.GetInactiveState(0));
    cs->SetFaceColorFlag(2);
    cs->SetHourOffset(-5);
    cs->SetMinuteOffset(-30);
    cs->SetShowSeconds(1);
    cs->Set24HourFormat(1);
    cs->SetFlashingColon(1);
    ASSERT_EQ(clock.Convert(), 1);
    CZKTTimeConversion time(&page, 1);
    time.SetPosition(r);
    auto* ts = static_cast<CPanelTimeState*>(time.GetInactiveState(0));
    ts->SetFaceColorFlag(2);
    ts->SetDisplayHour(1);
    ts->SetSignedFeedbackFlag(1);
    ASSERT_EQ(time.Convert(), 1);
  }
  const std::vector<Bytes> records = Blocks(page.GetDrawingList());
  ASSERT_EQ(records.size(), 5u);
  // Hex gauge: join, display field (x 11, y 30, width 48, centre left 0),
  // font, digits + 1, flags.
  const Bytes& hex = records[0];
  ASSERT_EQ(hex.size(), 20u);
  EXPECT_EQ(Bytes(hex.begin(), hex.begin() + 2), (Bytes{20, 15}));
  EXPECT_EQ(Get16(hex, 10, false), 3u);
  EXPECT_EQ(Bytes(hex.begin() + 12, hex.begin() + 16), (Bytes{11, 30, 48, 4}));
  EXPECT_GE(Get16(hex, 16, false), 1u);  // the font of a state without text
  // The "0x" prefix sets the flag 0x80.
  EXPECT_EQ(Bytes(hex.begin() + 18, hex.end()), (Bytes{5, 0x80}));
  const Bytes& percent = records[1];
  // The count adds up the parts: range 3, one decimal digit and 1 more make 5. The percent sign
  // sets 0x80.
  EXPECT_EQ(Bytes(percent.begin() + 18, percent.end()), (Bytes{5, 0x80}));
  const Bytes& digital = records[2];
  ASSERT_EQ(digital.size(), 22u);
  // Unlike the hex gauge, the digital gauge writes its digit count unchanged, with the decimal
  // digits in a byte of their own and 0x80 for signed feedback.
  EXPECT_EQ(Bytes(digital.begin() + 18, digital.end()), (Bytes{5, 2, 0x80, 0}));
  const Bytes& clock = records[3];
  ASSERT_EQ(clock.size(), 24u);
  EXPECT_EQ(clock[1], 16);
  // The two offsets become one signed count of minutes: -5 * 60 - 30 = -330, which is 65536 - 330
  // = 0xFEB6 in sixteen bits. Hours and minutes of opposite signs would partly cancel.
  EXPECT_EQ(Get16(clock, 18, false), 0xFEB6u);
  EXPECT_EQ(Get16(clock, 20, false), 9u);
  // Seconds, 24-hour format and the flashing colon take the top three bits together. The time
  // record below has two settings on and so 0xC000.
  EXPECT_EQ(Get16(clock, 22, false), 0xE000u);
  const Bytes& time = records[4];
  ASSERT_EQ(time.size(), 22u);
  EXPECT_EQ(time[1], 12);
  EXPECT_EQ(Get16(time, 20, false), 0xC000u);
}

TEST_F(Zkt, WideTimeKeepsItsWidthAByteAndWideRecordsFillTheirDeclaredSize) {
  CZKTProjectConversion p;
  Start(p, "A.hex", 15, 13);
  CZKTPageConversion page(&p);
  Page(page, "Main", 400, 300);
  CZKTTimeConversion time(&page, 1);
  time.SetPosition(RECT{300, 20, 360, 40});
  time.GetInactiveState(0)->SetFaceColorFlag(2);
  ASSERT_EQ(time.Convert(), 1);
  CZKTDigitalGaugeConversion digital(&page, 1);
  digital.SetPosition(RECT{300, 20, 360, 40});
  digital.GetInactiveState(0)->SetFaceColorFlag(2);
  ASSERT_EQ(digital.Convert(), 1);
  const std::vector<Bytes> records = Blocks(page.GetDrawingList());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0][0], 0);  // no declared size for a wide time record
  // Two bytes more than on a narrow panel: x and y grow to two bytes each, while the width keeps
  // one. The digital gauge widens all its fields and grows by four, from 22 to 26.
  ASSERT_EQ(records[0].size(), 24u);
  EXPECT_EQ(Get16(records[0], 12, false), 301u);
  EXPECT_EQ(records[0][16], 58);  // the width, one byte
  EXPECT_EQ(records[1][0], 26);
  EXPECT_EQ(records[1].size(), 26u);
}

// ---------------------------------------------------------------------------
// Pictures, animations and scroll lists

namespace {

// An 8 x 2 two-colour picture whose rows hold the indices 0x0F and 0xF0.
std::unique_ptr<CImageResource> TwoColourPicture() {
  qv::image::Image img;
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) indices.push_back(static_cast<std::uint8_t>(y == 0 ? (x >= 4) : (x < 4)));
  // One bit per pixel with the leftmost pixel in the highest bit: the first row is 00001111 = 0x0F
  // and the second is its reverse, 0xF0. The rows differ, so swapped rows or inverted colours
  // would be seen.
  img.SetPaletteImage(8, 2, 1, {qv::image::Rgba{0, 0, 0, 255}, qv::image::Rgba{255, 255, 255, 255}}, indices);
  auto res = std::make_unique<CImageResource>(kImageResourceType, CString("a.bmp"));
  res->SetImage(img);
  return res;
}

}  // namespace

TEST(ZktPictures, BitmapNamesKeepTheFileNameAndItsSettings) {
  // The folder is dropped and the name put in lower case, then width, height and the two settings
  // follow in decimal. Sizes below 10 get a leading zero, as in 08_08. Pictures that differ in one
  // of these values get different names and so different file numbers.
  EXPECT_EQ(CZKTImageConversion::GenerateBitmapName("C:\\Images\\Logo.BMP", 100, 50, 0xFFFFFF & 0xFFFF, 0),
            "logo.bmp(100_50_65535_0).qvimg");
  EXPECT_EQ(CZKTImageConversion::GenerateBitmapName("a.bmp", 8, 8, 0, 0xFFFF), "a.bmp(08_08_0_65535).qvimg");
  EXPECT_EQ(CZKTImageConversion::GenerateBitmapName("Dir\\Photo.PNG", 20, 10, 0, 0), "photo.png(20_10_0_0).qvimg");
}

TEST_F(Zkt, TwoColourPictureRecordsOnAWhiteDisplay) {
  // Replaces the panel that SetUp chose, and has to come before the project is started.
  vtest::UsePanel("ZKT-10W");
  for (int code : {10, 13}) {
    CZKTProjectConversion p;
    Start(p, "A.hex", 15, code);
    CZKTPageConversion page(&p);
    Page(page, "Main");
    auto picture = TwoColourPicture();
    CZKTImageConversion image(&page, 1);
    image.SetPosition(RECT{4, 6, 12, 8});
    auto* s = static_cast<CPanelImageState*>(image.GetInactiveState(0));
    // The state is given a plain pointer while the unique_ptr keeps ownership. The picture is
    // declared before the image object and so is destroyed after it.
    s->SetImageRes(picture.get());
    s->SetResName("a.bmp");
    s->SetColorBackground(0xFFFFFF);
    ASSERT_EQ(image.Convert(), 1);
    const std::vector<Bytes> records = Blocks(page.GetDrawingList());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][1], 2);  // the colour box first
    EXPECT_EQ(records[1][1], 0);
    const unsigned index = Get16(records[1], 10, false);
    // The background 0xFFFFFF enters the name as its low sixteen bits, 65535. The drawing record
    // refers to the picture file by the number of this name, and the file's own record has to
    // carry the same number.
    EXPECT_EQ(index, static_cast<unsigned>(p.FindFileName("a.bmp(08_02_65535_0).qvimg")));
    const std::vector<FileRecord> files = ztest::ReadDataFile(Block(p.GetImageFileList()), false);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].type, 2u);
    EXPECT_EQ(files[0].index, index);
    // On panel code 13 positions and picture sizes take two bytes each, so the record grows from
    // 14 to 16 bytes and the picture data has 0, 8, 0, 2 where the other has 8, 2. The pixel rows
    // are the same in both.
    const bool wide = code == 13;
    EXPECT_EQ(records[1].size(), wide ? 16u : 14u);
    if (wide)
      EXPECT_EQ(files[0].data, (Bytes{0, 1, 0, 8, 0, 2, 0x0F, 0xF0, 0, 0, 0, 0}));
    else
      EXPECT_EQ(files[0].data, (Bytes{0, 1, 8, 2, 0x0F, 0xF0, 0, 0}));
  }
}

TEST_F(Zkt, FourColourDisplayPacksTwoBitsPerPixelAgainstTheGreens) {
  CZKTProjectConversion p;  // OPLU: the four-colour display
  Start(p, "A.hex");
  ASSERT_EQ(p.GetDisplayType(), 15);
  CZKTPageConversion page(&p);
  Page(page, "Main");
  qv::image::Image img(4, 1);
  const std::uint8_t greens[4] = {0x00, 0x55, 0xAA, 0xFF};
  for (int x = 0; x < 4; ++x) img.SetPixel(x, 0, qv::image::Rgba{0, greens[x], 0, 255});
  CImageResource picture(kImageResourceType, CString("g.bmp"));
  picture.SetImage(img);
  std::vector<BYTE> out;
  EXPECT_EQ(CZKTImageConversion::WriteFourColorImage2Buffer(out, &picture, &p), 1);
  // The four greens become the values 0, 1, 2 and 3, packed from the top bits down: 00 01 10 11 =
  // 0x1B.
  EXPECT_EQ(out, (std::vector<BYTE>{0x1B}));
}

TEST_F(Zkt, AnimationWritesItsRecordAndAListOfFrames) {
  vtest::UsePanel("ZKT-10W");
  CZKTProjectConversion p;
  // The number of animations is given before the project starts; the list read back below is
  // number 0 of that one.
  p.SetTotalAO(1);
  Start(p, "A.hex");
  CZKTPageConversion page(&p);
  Page(page, "Main");
  auto a = TwoColourPicture();
  auto b = TwoColourPicture();
  CZKTAnimationConversion animation(&page, 1);
  animation.SetPosition(RECT{0, 0, 8, 2});
  animation.SetJoin(6);
  auto* s = static_cast<CPanelAnimationState*>(animation.GetActiveState(0));
  CImageResource* frames[2] = {a.get(), b.get()};
  s->SetBitmapResArray(frames, 2);
  // The count is larger than the array of two. The third frame is still listed and gets 0xFFFF in
  // place of a file number, so the animation keeps its length.
  s->SetNumberOfBitmaps(3);  // the third frame has no picture
  ASSERT_EQ(animation.Convert(), 1);
  const Bytes record = Block(page.GetDrawingList());
  ASSERT_EQ(record.size(), 28u);
  EXPECT_EQ(record[1], 25);
  EXPECT_EQ(Get16(record, 10, false), static_cast<unsigned>(p.FindFileName("~.AnimationList1")));
  EXPECT_EQ(Get16(record, 12, false), 6u);
  // The last four bytes are the width 8 and the height 2 with two bytes each, even though this is
  // panel code 9.
  EXPECT_EQ(Bytes(record.begin() + 18, record.end()), (Bytes{0xFF, 0xFF, 0, 0, 0, 0, 0, 8, 0, 2}));
  const Bytes list = Block(*p.GetAnimationList(0));
  // A two-byte count of 3 and three two-byte file numbers: 2 + 3 * 2 = 8. The scroll lists below
  // have a four-byte count instead.
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(Get16(list, 0, false), 3u);
  EXPECT_EQ(Get16(list, 2, false), Get16(list, 4, false));  // the same bitmap name, one file number
  EXPECT_EQ(Get16(list, 6, false), 0xFFFFu);
  EXPECT_EQ(p.GetAOListIndext(), 1);
}

TEST_F(Zkt, ScrollListListsAndRecordsInTheirOrder) {
  CZKTProjectConversion p;
  p.SetTotalScrollList(1);
  Start(p, "A.hex");
  CZKTPageConversion page(&p);
  Page(page, "Main");
  page.InitialHardKeys(8);
  CZKTScrollListConversion list(&page, 1);
  list.SetPosition(RECT{0, 0, 128, 64});
  auto* s = static_cast<CPanelScrollListState*>(list.GetInactiveState(0));
  s->SetTitle("Menu");
  s->SetAnalogJoin(40);
  // These are arrays and not string literals because SetScrollList takes pointers to characters
  // that are not const.
  char one[] = "One", two[] = "Two", three[] = "Three", j11[] = "11", j12[] = "12", j13[] = "13";
  char back[] = "(Return)", none[] = "(None)", lights[] = "Lights";
  char* texts[3] = {one, two, three};
  char* joins[3] = {j11, j12, j13};
  // These three cover the kinds of flip: "(Return)" becomes 0xFFFF, "(None)" becomes 0, and a page
  // name becomes that page's number.
  char* flips[3] = {back, none, lights};
  s->SetScrollList(3, texts, joins, flips);
  s->SetIndicator(">");
  s->SetScrollBar(1);
  s->SetWrappedFlag(0);
  ASSERT_EQ(list.Convert(), 1);
  const std::vector<Bytes> drawing = Blocks(page.GetDrawingList());
  // title, item column, track colour box, track frame, scaled line,
  // indicator column.
  std::vector<unsigned> types;
  for (const Bytes& r : drawing) types.push_back(r[1]);
  EXPECT_EQ(types, (std::vector<unsigned>{6, 23, 2, 1, 22, 23}));
  const std::vector<Bytes> touch = Blocks(page.GetTouchAreaList());
  ASSERT_EQ(touch.size(), 2u);
  // The analog join 40 is in bytes 8 and 9 and the number of items, 3, in the last two.
  EXPECT_EQ(touch[0], (Bytes{12, 5, 9, 0x80, 0, 0, 0, 0, 0, 40, 0, 3}));
  const unsigned joinList = static_cast<unsigned>(p.FindFileName("~.JoinList1"));
  const unsigned flipList = static_cast<unsigned>(p.FindFileName("~.FlipsList1"));
  // Key 5 selects the current item. Its record names the join list and the flip list by file
  // number, and the list has made key 5 the page's enter button, which AddTouchData leaves out of
  // the plain keys.
  EXPECT_EQ(touch[1], (Bytes{16, 2, 5, 0, 0, 0, 0, 0, 0, 40, 0, static_cast<std::uint8_t>(joinList), 0,
                             static_cast<std::uint8_t>(flipList), 0, 0}));
  EXPECT_EQ(page.GetEnterButton(), 5);
  // A four-byte count, then one two-byte number for each item. The joins were given as text and
  // are stored as numbers.
  EXPECT_EQ(Block(*p.GetJoinList(0)), (Bytes{0, 0, 0, 3, 0, 11, 0, 12, 0, 13}));
  const unsigned page3 = static_cast<unsigned>(p.FindFileName("Lights"));
  EXPECT_EQ(Block(*p.GetFlipList(0)), (Bytes{0, 0, 0, 3, 0xFF, 0xFF, 0, 0, 0, static_cast<std::uint8_t>(page3)}));
  const Bytes indicator = Block(*p.GetIndicatorList(0));
  ASSERT_EQ(indicator.size(), 10u);
  // Ten bytes are the count and three numbers. The first and third items share an indicator text
  // and so its number.
  EXPECT_EQ(Get16(indicator, 4, false), Get16(indicator, 8, false));
  EXPECT_EQ(p.GetScrollListIndext(), 1);
  // The lists become records named after the list.
  { page.Convert(); }
  p.SetKeepDataFile(1);
  // "Lights" is never built as a page here, and the compile still succeeds: a flip to a page that
  // is not there does not fail it.
  ASSERT_NE(p.EndConvertProject(), 0);
  const std::vector<FileRecord> records = ztest::ReadDataFile(qvtest::ReadFileBytes(dir.file("A.bin")), false);
  std::vector<std::string> names;
  for (const FileRecord& r : records)
    if (r.type >= 9) names.push_back(r.name + ":" + std::to_string(r.type));
  // Records of type 9 and above are the lists. The text list and the indicator list are both type
  // 11, so the name is what tells them apart.
  EXPECT_EQ(names,
            (std::vector<std::string>{"~.JoinList1:9", "~.FlipsList1:10", "~.TextList1:11", "~.IndicatorList1:11"}));
}
