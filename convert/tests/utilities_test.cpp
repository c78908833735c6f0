// Byte order, LZSS and the block lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "convtest.h"
#include "qvconvert/datablock.h"
#include "qvconvert/panelcontrol.h"
#include "qvtest/testsupport.h"

using qvtest::Bytes;
using qvtest::Hex;

namespace {

std::vector<BYTE> V(const BYTE* p, size_t n) { return std::vector<BYTE>(p, p + n); }

// An LZSS decoder written from the stream rules: groups of a flag byte and
// up to eight codes (bit 7 first); 1 = literal byte, 0 = two-byte code
// distance << 4 | (length - 2), code 0 ends the stream. After an end code
// that was the eighth code of its group one empty group (a zero byte)
// follows. Fails (returns false) on any other shape.
bool Unlzss(const std::vector<BYTE>& in, bool lsbCodes, std::vector<BYTE>& out) {
  size_t i = 0;
  out.clear();
  while (i < in.size()) {
    const BYTE flags = in[i++];
    for (int bit = 7; bit >= 0; --bit) {
      if (flags & (1 << bit)) {
        if (i >= in.size()) return false;
        out.push_back(in[i++]);
        continue;
      }
      if (i + 2 > in.size()) return false;
      const WORD code =
          lsbCodes ? static_cast<WORD>(in[i] | (in[i + 1] << 8)) : static_cast<WORD>((in[i] << 8) | in[i + 1]);
      i += 2;
      if (code == 0) {
        if (bit == 0) return i + 1 == in.size() && in[i] == 0;
        return i == in.size();
      }
      const size_t distance = code >> 4, length = (code & 15) + 2;
      if (distance == 0 || distance > out.size()) return false;
      for (size_t k = 0; k < length; ++k) out.push_back(out[out.size() - distance]);
    }
  }
  return false;
}

std::vector<BYTE> Compress(const std::vector<BYTE>& src, long capacity = -1) {
  std::vector<BYTE> dst(static_cast<size_t>(capacity >= 0 ? capacity : static_cast<long>(src.size() * 2 + 16)));
  const int n = CompressLzss(src.data(), dst.data(), static_cast<long>(src.size()), static_cast<long>(dst.size()));
  dst.resize(static_cast<size_t>(n));
  return dst;
}

CDataBlock* RawBlock(const std::string& bytes, DWORD a = 0, DWORD b = 0) {
  auto* block = new CDataBlock;
  block->Allocate(bytes.size() + 1);
  std::memcpy(block->data, bytes.data(), bytes.size());
  block->size = static_cast<DWORD>(bytes.size());
  block->wordA = a;
  block->wordB = b;
  return block;
}

std::string Text(const CDataBlock* b) { return std::string(reinterpret_cast<const char*>(b->data), b->size); }

}  // namespace

TEST(ByteOrder, PanelTypesFiveAndFourteenWriteLeastSignificantFirst) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  struct Case {
    int panelType;
    const char* long32;
    const char* short16;
  } cases[] = {{2, "12 34 56 78", "AB CD"},
               {14, "78 56 34 12", "CD AB"},
               {5, "78 56 34 12", "CD AB"},
               {1, "12 34 56 78", "AB CD"}};
  for (const Case& c : cases) {
    project.SetPanelType(c.panelType);
    BYTE b[4];
    project.WriteLong2Buffer(0x12345678, b);
    EXPECT_EQ(V(b, 4), Bytes(c.long32)) << c.panelType;
    project.WriteUShort2Buffer(0xABCD, b);
    EXPECT_EQ(V(b, 2), Bytes(c.short16)) << c.panelType;
    // The reversed forms are least significant first on every panel.
    project.WriteReservedLong2Buffer(0x12345678, b);
    EXPECT_EQ(V(b, 4), Bytes("78 56 34 12"));
    project.WriteReversedShort2Buffer(static_cast<short>(0xABCD), b);
    EXPECT_EQ(V(b, 2), Bytes("CD AB"));
    BYTE* at = b;
    unsigned long back = 0;
    project.WriteLong2Buffer(0x0A0B0C0D, b);
    project.ReadDWord(back, at);
    EXPECT_EQ(back, 0x0A0B0C0Du);
    EXPECT_EQ(at, b + 4);
  }
}

TEST(ByteOrder, StringWritersAdvanceAndNeverReadPastTheText) {
  cvtest::UsePanel("Generic");
  CPanelProjectConversion project;
  project.SetPanelType(2);
  BYTE buf[16];
  std::memset(buf, 0xEE, sizeof buf);
  BYTE* at = buf;
  project.WriteString("Main", at, 1);
  project.WriteString("ab", at, 0);
  project.WriteString(nullptr, at, 0);
  EXPECT_EQ(V(buf, static_cast<size_t>(at - buf)), Bytes("00 04 'Main' 02 'ab' 00"));
  at = buf;
  project.WriteStringWithoutLength("xy", at, 5);
  EXPECT_EQ(V(buf, 5), Bytes("'xy' 00 00 00"));
  EXPECT_EQ(at, buf + 5);
}

TEST(Lzss, ShortStreamsAreByteExact) {
  cvtest::UsePanel("Generic");
  EXPECT_EQ(Hex(Compress({'a', 'b', 'c', 'd'})), "F0 61 62 63 64 00 00");
  EXPECT_EQ(Hex(Compress(std::vector<BYTE>(8, 'x'))), "80 78 00 15 00 00");
  // Seven literals and the end code fill a group: an empty group follows.
  EXPECT_EQ(Hex(Compress({'a', 'b', 'c', 'd', 'e', 'f', 'g'})), "FE 61 62 63 64 65 66 67 00 00 00");
  EXPECT_EQ(Hex(Compress({})), "00 00 00");
  cvtest::UsePanel("GenericLSB");
  EXPECT_EQ(Hex(Compress(std::vector<BYTE>(8, 'x'))), "80 78 15 00 00 00");
}

TEST(Lzss, RoundTripsThroughAnIndependentDecoder) {
  std::mt19937 rng(7);
  std::vector<std::vector<BYTE>> sources;
  std::vector<BYTE> random(9000);
  for (BYTE& b : random) b = static_cast<BYTE>(rng());
  sources.push_back(random);
  std::vector<BYTE> text;
  for (int i = 0; i < 3000; ++i) {
    const std::string word = "word" + std::to_string(rng() % 50) + " ";
    text.insert(text.end(), word.begin(), word.end());
  }
  sources.push_back(text);  // longer than the window: positions wrap
  std::vector<BYTE> runs;
  for (int i = 0; i < 200; ++i)
    runs.insert(runs.end(), static_cast<size_t>(rng() % 40 + 1), static_cast<BYTE>(rng() % 4));
  sources.push_back(runs);
  sources.push_back(std::vector<BYTE>(5000, 0));
  for (const char* panel : {"Generic", "GenericLSB"}) {
    cvtest::UsePanel(panel);
    const bool lsb = std::strcmp(panel, "GenericLSB") == 0;
    for (const auto& src : sources) {
      const std::vector<BYTE> packed = Compress(src);
      ASSERT_FALSE(packed.empty());
      std::vector<BYTE> unpacked;
      ASSERT_TRUE(Unlzss(packed, lsb, unpacked)) << panel << " " << src.size();
      EXPECT_EQ(unpacked, src);
    }
  }
  // Repetitive data shrinks.
  cvtest::UsePanel("Generic");
  EXPECT_LT(Compress(text).size(), text.size() / 2);
}

TEST(Lzss, AStreamThatDoesNotFitGivesZeroAndStaysInTheBuffer) {
  cvtest::UsePanel("Generic");
  std::vector<BYTE> src(100);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<BYTE>(i * 37);
  std::vector<BYTE> dst(64 + 8, 0xCC);
  EXPECT_EQ(CompressLzss(src.data(), dst.data(), 100, 64), 0);
  for (size_t i = 64; i < dst.size(); ++i) EXPECT_EQ(dst[i], 0xCC) << i;
  // Exactly the needed size fits.
  const std::vector<BYTE> whole = Compress(src);
  std::vector<BYTE> exact(whole.size());
  EXPECT_EQ(CompressLzss(src.data(), exact.data(), 100, static_cast<long>(exact.size())),
            static_cast<int>(whole.size()));
  EXPECT_EQ(exact, whole);
}

TEST(DataBlocks, LengthPrefixedBlocksArePaddedAndDeduplicated) {
  CDataBlock* list = nullptr;
  const BYTE five[] = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_EQ(AddDataBlock(&list, five, 5, 1, 1, nullptr), 0);
  EXPECT_EQ(V(list->data, list->size), Bytes("00 00 00 08 'hello' 00 00 00"));
  EXPECT_EQ(AddDataBlock(&list, five, 5, 1, 1, nullptr), 0);
  EXPECT_EQ(list->CountBlocks(), 1);
  EXPECT_EQ(AddDataBlock(&list, five, 4, 0, 0, nullptr), 1);
  EXPECT_EQ(V(list->next->data, list->next->size), Bytes("'hell'"));
  EXPECT_EQ(list->TotalSize(), 16u);
  EXPECT_EQ(list->SizeBefore(1), 12u);
  cvtest::UsePanel("GenericLSB");
  CPanelProjectConversion project;
  EXPECT_EQ(AddDataBlock(&list, five, 5, 1, 1, &project), 2);
  EXPECT_EQ(V(list->next->next->data, 4), Bytes("08 00 00 00"));
  CDataBlock::DeleteList(list);
  EXPECT_EQ(list, nullptr);
}

// A block made of bytes it takes over holds them as a copy would: the same
// bytes, size and capacity, and a buffer even when there are none.
TEST(DataBlocks, AdoptedBytesMatchACopy) {
  for (const std::string& bytes : {std::string(), std::string("A"), std::string("\0record\xff", 8)}) {
    std::unique_ptr<CDataBlock> copy(CDataBlock::CopyOf(bytes.data(), bytes.size()));
    std::vector<BYTE> taken(bytes.begin(), bytes.end());
    taken.reserve(64);
    std::unique_ptr<CDataBlock> adopted(CDataBlock::Adopt(std::move(taken)));
    EXPECT_EQ(Text(adopted.get()), bytes);
    EXPECT_EQ(adopted->size, copy->size);
    EXPECT_EQ(adopted->capacity, copy->capacity);
    ASSERT_NE(adopted->data, nullptr);
    EXPECT_EQ(adopted->next, nullptr);
  }
}

// The cast a control keeps for its page answers as dynamic_cast does, also
// for another object later built at the address of one it was asked of.
struct MemoBase {
  virtual ~MemoBase() = default;
};
struct MemoWanted : MemoBase {};
struct MemoOther : MemoBase {};

TEST(CastMemos, AnswerAsTheCastForTheObjectAskedNow) {
  CastMemo<MemoWanted> memo;
  MemoWanted wanted;
  MemoOther other;
  EXPECT_EQ(memo(static_cast<MemoBase*>(nullptr)), nullptr);
  EXPECT_EQ(memo(static_cast<MemoBase*>(&wanted)), &wanted);
  EXPECT_EQ(memo(static_cast<MemoBase*>(&wanted)), &wanted);
  EXPECT_EQ(memo(static_cast<MemoBase*>(&other)), nullptr);
  EXPECT_EQ(memo(static_cast<MemoBase*>(&wanted)), &wanted);
  alignas(MemoWanted) alignas(MemoOther) unsigned char place[sizeof(MemoWanted) + sizeof(MemoOther)];
  MemoBase* first = new (place) MemoWanted;
  EXPECT_EQ(memo(first), static_cast<MemoWanted*>(first));
  first->~MemoBase();
  MemoBase* second = new (place) MemoOther;
  ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
  EXPECT_EQ(memo(second), nullptr);
  second->~MemoBase();
}

TEST(DataBlocks, TextBlocksPackLines) {
  struct Case {
    const char* text;
    int mode;
    const char* bytes;
  } cases[] = {
      {"A\r\n\nB", 1, "00 00 00 10  00 01 41  00 01 20  00 01 42  00 00  00"},
      {"A\r\n\nB", 0, "00 00 00 10  00 01 41  00 02 00 20  00 01 42  00 00"},
      {"AB\n", 0, "00 00 00 10  00 02 41 42  00 01 20  00 00  00 00 00"},
      {"", 1, "00 00 00 0C  00 01 20  00 00  00 00 00"},
  };
  for (const Case& c : cases) {
    CDataBlock* list = nullptr;
    AddTextBlock(&list, c.text, static_cast<DWORD>(std::strlen(c.text)), c.mode, nullptr);
    EXPECT_EQ(Hex(V(list->data, list->size)), Hex(Bytes(c.bytes))) << c.text << " mode " << c.mode;
    CDataBlock::DeleteList(list);
  }
  // Many empty lines take four bytes each in mode 0.
  const std::string empties(40, '\n');
  CDataBlock* list = nullptr;
  AddTextBlock(&list, empties.data(), 40, 0, nullptr);
  EXPECT_EQ(list->size, 4u + 40 * 4 + 3 + 2 + 3);
  CDataBlock::DeleteList(list);
}

TEST(DataBlocks, PageNamesMatchIgnoringCaseExceptHome) {
  CDataBlock* list = nullptr;
  RawBlock("~Home")->AppendTo(&list);
  RawBlock("~Kitchen")->AppendTo(&list);
  RawBlock("~Hall")->AppendTo(&list);
  EXPECT_EQ(list->PositionOfName("~Home"), 1);
  EXPECT_EQ(list->PositionOfName("~KITCHEN"), 2);
  EXPECT_EQ(list->PositionOfName("~Kitchen"), 2);
  EXPECT_EQ(list->PositionOfName("~hall"), 3);
  // A name that no block has gives the number of blocks.
  EXPECT_EQ(list->PositionOfName("~HOME"), 3);
  EXPECT_EQ(list->PositionOfName("~Kit"), 3);
  EXPECT_EQ(list->PositionOfName("~Garage"), 3);
  EXPECT_EQ(list->next->PositionOfName("~Garage"), 2);  // counted from the block asked
  CDataBlock::DeleteList(list);
}

TEST(DataBlocks, SortingMovesDataNotHeaders) {
  CDataBlock* list = nullptr;
  RawBlock("b", 1)->AppendTo(&list);
  RawBlock("ab", 2)->AppendTo(&list);
  RawBlock("a", 3)->AppendTo(&list);
  list->SortByData();
  EXPECT_EQ(Text(list), "a");
  EXPECT_EQ(Text(list->next), "ab");
  EXPECT_EQ(Text(list->next->next), "b");
  EXPECT_EQ(list->wordA, 1u);
  EXPECT_EQ(list->next->next->wordA, 3u);
  CDataBlock::DeleteList(list);
}

TEST(DataBlocks, SearchesCopiesAndMatches) {
  CDataBlock* list = nullptr;
  RawBlock("alpha", 10, 100)->AppendTo(&list);
  RawBlock("beta", 20, 200)->AppendTo(&list);
  EXPECT_EQ(list->FindData(reinterpret_cast<const BYTE*>("beta"), 4), 1);
  EXPECT_EQ(list->FindData(reinterpret_cast<const BYTE*>("bet"), 3), -1);
  EXPECT_EQ(list->FindWordAByWordB(200), 20);
  EXPECT_EQ(list->FindWordAByWordB(300), -1);
  EXPECT_EQ(list->FindByWordB(100), list);
  EXPECT_EQ(list->FindByDataPrefix(reinterpret_cast<const BYTE*>("betamax")), list->next);
  EXPECT_EQ(list->FindByDataPrefix(reinterpret_cast<const BYTE*>("bet")), nullptr);

  std::unique_ptr<CDataBlock> probe(RawBlock("beta", 20, 200));
  EXPECT_EQ(probe->HasWordPair(list), 1);
  EXPECT_EQ(probe->HasMatchingBlock(list), 1);
  probe->wordB = 201;
  EXPECT_EQ(probe->HasWordPair(list), -1);
  EXPECT_EQ(probe->HasMatchingBlock(list), -1);

  list->next->SetName("Beta", 4);
  EXPECT_EQ(list->HasName(reinterpret_cast<const BYTE*>("Beta"), 4), 1);
  EXPECT_EQ(list->HasName(reinterpret_cast<const BYTE*>("Bet"), 3), 0);

  CDataBlock* copy = nullptr;
  list->CloneList(&copy);
  ASSERT_EQ(copy->CountBlocks(), 2);
  EXPECT_EQ(Text(copy->next), "beta");
  EXPECT_EQ(copy->next->wordB, 200u);
  EXPECT_NE(copy->data, list->data);
  EXPECT_EQ(copy->AppendCopiesOf(list), 3);
  EXPECT_STREQ(copy->next->next->next->name, "Beta");
  CDataBlock::DeleteList(copy);
  CDataBlock::DeleteList(list);
}

// A list long enough for its index answers as a walk from the head would:
// the first equal block, blocks linked on by any means found, a block whose
// bytes changed no longer matching, and the list's order as it was built.
TEST(DataBlocks, ALongListFindsTheFirstBlockOfEqualBytes) {
  // Against a plain model: random texts of a few lengths over a small
  // alphabet, so that many repeat and many share a size.
  std::mt19937 random(7);
  std::vector<std::string> model;
  CDataBlock* list = nullptr;
  for (int i = 0; i < 2000; ++i) {
    std::string bytes(random() % 4, 'a');
    for (char& c : bytes) c = static_cast<char>('a' + random() % 5);
    const auto at = std::find(model.begin(), model.end(), bytes);
    const int expected = static_cast<int>(at - model.begin());
    if (at == model.end()) model.push_back(bytes);
    ASSERT_EQ(AddDataBlock(&list, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0, 0,
                           nullptr),
              expected)
        << "add " << i << " '" << bytes << "'";
  }
  ASSERT_GT(model.size(), 40u);
  std::vector<std::string> built;
  for (const CDataBlock* b = list; b; b = b->next) built.push_back(Text(b));
  EXPECT_EQ(built, model);

  auto find = [&](const std::string& bytes) {
    return list->FindListed(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
  };
  const int blocks = list->CountBlocks();
  const std::unique_ptr<CDataBlock> copied(RawBlock("copied"));
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string bytes;
    int expected;
  };
  const std::vector<Case> cases = {
      {"a block appended", [&] { RawBlock("appended")->AppendTo(&list); }, "appended", blocks},
      {"an equal block appended later", [&] { RawBlock("appended")->AppendTo(&list); }, "appended", blocks},
      {"blocks linked on by a copy", [&] { copied->CloneList(&list); }, "copied", blocks + 2},
      {"the same size, other bytes", [] {}, "appendeX", -1},
      {"a block whose bytes changed",
       [&] {
         CDataBlock* b = list;
         for (int i = 0; i < blocks; ++i) b = b->next;
         b->data[7] = 'X';
       },
       "appended", blocks + 1},
      {"a sorted list", [&] { list->SortByData(); }, "", 0},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(find(c.bytes), c.expected) << c.what;
  }
  CDataBlock::DeleteList(list);
}

// Appends give each block its position from the head, also when blocks are
// linked on by the list copies in between, and a list deleted and started
// again counts from zero.
TEST(DataBlocks, AppendPositionsFollowEveryWayOfGrowingTheList) {
  CDataBlock* list = nullptr;
  CDataBlock* two = nullptr;
  RawBlock("x")->AppendTo(&two);
  RawBlock("y")->AppendTo(&two);
  std::string expected;
  for (int i = 0; i < 300; ++i) {
    const std::string name = std::to_string(i);
    const int pos = RawBlock(name)->AppendTo(&list);
    ASSERT_EQ(pos, list->CountBlocks() - 1);
    expected += name + ";";
    if (i % 50 == 10) {
      two->CloneList(&list);
      expected += "x;y;";
    } else if (i % 50 == 30) {
      const int last = list->AppendCopiesOf(two);
      EXPECT_EQ(last, list->CountBlocks() - 1);
      expected += "x;y;";
    }
  }
  EXPECT_EQ(RawBlock("end")->AppendTo(&list), 300 + 12 * 2);
  expected += "end;";
  std::string got;
  for (const CDataBlock* b = list; b; b = b->next) got += Text(b) + ";";
  EXPECT_EQ(got, expected);
  // A block appended to another list starts from the block's own state.
  CDataBlock* other = nullptr;
  EXPECT_EQ(RawBlock("a")->AppendTo(&other), 0);
  EXPECT_EQ(RawBlock("b")->AppendTo(&other), 1);
  CDataBlock::DeleteList(list);
  EXPECT_EQ(RawBlock("again")->AppendTo(&list), 0);
  EXPECT_EQ(RawBlock("more")->AppendTo(&list), 1);
  EXPECT_EQ(Text(list->next), "more");
  CDataBlock::DeleteList(list);
  CDataBlock::DeleteList(other);
  CDataBlock::DeleteList(two);
}

TEST(DataBlocks, FontsAndFileEntries) {
  LOGFONTA f{};
  f.lfHeight = -12;
  f.lfWeight = 400;
  std::strcpy(f.lfFaceName, "Arial");
  CFontListNode* fonts = nullptr;
  EXPECT_EQ((new CFontListNode(f))->AppendTo(&fonts), 0);
  std::strcpy(f.lfFaceName, "ARIAL");
  EXPECT_EQ(CFontListNode(f).FindInList(fonts), 0);
  f.lfWeight = 700;
  EXPECT_EQ(CFontListNode(f).FindInList(fonts), -1);
  CFontListNode::DeleteList(fonts);

  CFileEntry* files = nullptr;
  for (const char* name : {"a.qvpage", "B.qvimg"}) {
    auto* e = new CFileEntry;
    e->name = CProjectConversion::CopyString(nullptr, name);
    e->size = 10;
    e->next = files;
    files = e;
  }
  EXPECT_EQ(files->checksum, 0xFFFFFFFFu);
  CFileEntry probe;
  probe.name = CProjectConversion::CopyString(nullptr, "b.QVIMG");
  EXPECT_EQ(probe.FindInList(files), 0);
  EXPECT_EQ(files->CountEntries(), 2);
  EXPECT_EQ(files->TotalSize(), 20u);
  CFileEntry::DeleteList(files);
}
