// The small containers and the binary helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "qvcore/byteorder.h"
#include "qvcore/textlines.h"
#include "qvtest/testsupport.h"
#include "qvui/window.h"
#include "velkorcomm/containers.h"
#include "velkorcomm/wire.h"

namespace {
// An element whose destructor counts itself through the optional pointer; a null pointer, the
// default, means its deletion is not counted.
struct Item : CElement {
  explicit Item(int v, int* deleted = nullptr) : value(v), deletedCount(deleted) {}
  ~Item() override {
    if (deletedCount) ++*deletedCount;
  }
  int value;
  int* deletedCount;
};

// Walks with GetFirst and GetNext, so it moves the list's own cursor and leaves it at the end. The
// unchecked cast requires that the list hold nothing but Item elements.
std::vector<int> Values(CListBase& list) {
  std::vector<int> out;
  for (CElement* e = list.GetFirst(); e; e = list.GetNext()) out.push_back(static_cast<Item*>(e)->value);
  return out;
}
}  // namespace

TEST(ListBase, LinksWalksAndOwnsItsElements) {
  int deleted = 0;
  {
    // The list lives in a scope of its own so that its destructor has run before the deletions are
    // counted.
    CListBase list;
    auto* b = new Item(2, &deleted);
    list.AddTail(b);
    list.AddHead(new Item(1, &deleted));
    list.AddTail(new Item(4, &deleted));
    list.InsertAfter(new Item(3, &deleted), b);
    list.InsertBefore(new Item(0, &deleted), list.GetHead());
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
    // Indexes start at 0, so with five elements 4 is the last valid index and 5 gives null.
    EXPECT_EQ(static_cast<Item*>(list.GetAt(3))->value, 3);
    EXPECT_EQ(list.GetAt(5), nullptr);
    // Skip counts from the element it is given: two on from the 2 is the 4, three on runs off the
    // end.
    EXPECT_EQ(static_cast<Item*>(CListBase::Skip(b, 2))->value, 4);
    EXPECT_EQ(CListBase::Skip(b, 3), nullptr);
    // Remove only unlinks, which leaves the caller to delete b. That deletion and the four made by
    // the list's destructor give the 5 checked below.
    list.Remove(b);
    delete b;
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(list.GetCount(), 4);
  }
  EXPECT_EQ(deleted, 5);
}

TEST(ListBase, RemovingTheOnlyElementEmptiesTheList) {
  CListBase list;
  // Elements on the stack must be out of the list before its destructor runs, since that deletes
  // whatever is still linked.
  Item only(7);
  list.AddTail(&only);
  list.Remove(&only);
  EXPECT_EQ(list.GetFirst(), nullptr);
  EXPECT_EQ(list.GetCount(), 0);
  list.Remove(&only);  // nothing on an empty list
  EXPECT_EQ(list.GetCount(), 0);
  // Reset forgets without deleting.
  Item a(1), b(2);
  list.AddTail(&a);
  list.AddTail(&b);
  list.Reset();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetHead(), nullptr);
}

TEST(ListBase, WalksOfTheirOwnNestAndLeaveTheCursorAlone) {
  CListBase list;
  for (int v : {1, 2, 3}) list.AddTail(new Item(v));
  // The cursor stands on the second element while nested walks run.
  ASSERT_EQ(static_cast<Item*>(list.GetFirst())->value, 1);
  std::vector<std::pair<int, int>> pairs;
  for (CElement* outer : list)
    for (CElement* inner : list) pairs.emplace_back(static_cast<Item*>(outer)->value, static_cast<Item*>(inner)->value);
  EXPECT_EQ(pairs.size(), 9u);
  EXPECT_EQ(pairs.front(), std::make_pair(1, 1));
  EXPECT_EQ(pairs.back(), std::make_pair(3, 3));
  // GetFirst returned 1 and left the cursor on 2. Had the nine nested steps used the same cursor,
  // this call would not find the 2.
  EXPECT_EQ(static_cast<Item*>(list.GetNext())->value, 2);
  EXPECT_EQ(static_cast<Item*>(list.GetNext())->value, 3);
  EXPECT_EQ(list.GetNext(), nullptr);
  const CListBase empty;
  EXPECT_TRUE(empty.begin() == empty.end());
}

TEST(ListBase, RemovingTheElementUnderTheCursorMovesTheCursorOn) {
  CListBase list;
  Item a(1), b(2), c(3);
  list.AddTail(&a);
  list.AddTail(&b);
  list.AddTail(&c);
  ASSERT_EQ(list.GetFirst(), &a);  // the cursor is on b
  // The cursor already points at the element GetNext will return, so Remove has to step it on to
  // c, or the walk would continue from an unlinked element.
  list.Remove(&b);
  EXPECT_EQ(list.GetNext(), &c);
  EXPECT_EQ(list.GetNext(), nullptr);
  ASSERT_EQ(list.GetFirst(), &a);  // the cursor is on c, the last
  list.Remove(&c);
  EXPECT_EQ(list.GetNext(), nullptr);
  // Only a is still linked, and it is on the stack: the list must forget it before its destructor
  // runs.
  list.Reset();
}

TEST(MsgQueue, BlocksLayoutAndRecycling) {
  CMsgQueue q(8);
  EXPECT_EQ(q.GetFreeSpace(), 8);
  // Each write returns the bytes the block now holds: 4, then 4 + 2 = 6, then 6 + 2 = 8, which
  // fills it.
  EXPECT_EQ(q.WriteLong(0x01020304), 4u);
  EXPECT_EQ(q.WriteShort(0x0506), 6u);
  EXPECT_EQ(q.WriteBytes("ab", 2), 8u);
  EXPECT_EQ(q.GetFreeSpace(), 0);
  // The block header: next address (none) and the count, big-endian.
  const char* data = q.GetReadPosition();
  // The header takes the twelve bytes before the data; its last byte, 08, is the count of the
  // eight bytes written.
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(data - 12, data + 8)),
            "00 00 00 00 00 00 00 00 00 00 00 08 01 02 03 04 05 06 61 62");
  q.NextWriteBlock();
  q.WriteBytes("cd", 2);
  DWORD l;
  unsigned short s;
  char out[2];
  // Reads return what is still unread in the block: 8 - 4 = 4, then 2, then 0.
  EXPECT_EQ(q.ReadLong(&l), 4u);
  EXPECT_EQ(l, 0x01020304u);
  EXPECT_EQ(q.ReadShort(&s), 2u);
  EXPECT_EQ(s, 0x0506);
  EXPECT_EQ(q.ReadBytes(out, 2), 0u);
  EXPECT_EQ(std::string(out, 2), "ab");
  // The emptied first block goes behind the last and is used again.
  const char* firstData = data;
  // Moving on returns the bytes waiting in the block reached, here the two of "cd"; with no
  // further block it returns 0, as at the end of this test.
  EXPECT_EQ(q.NextReadBlock(), 2u);
  EXPECT_EQ(q.ReadBytes(out, 2), 0u);
  EXPECT_EQ(std::string(out, 2), "cd");
  EXPECT_TRUE(q.IsEmpty());
  q.WriteBytes("ef", 2);  // the second block has room left
  q.WriteBytes("gh", 2);
  q.WriteBytes("ij", 2);
  q.NextWriteBlock();
  q.WriteBytes("kl", 2);
  // A null destination discards the bytes; the six of "ef", "gh" and "ij" go, so the block is
  // drained before the reader moves on.
  q.ReadBytes(nullptr, 6);
  EXPECT_EQ(q.NextReadBlock(), 2u);
  EXPECT_EQ(q.GetReadPosition(), firstData);  // the recycled block
  EXPECT_EQ(q.NextReadBlock(), 0u);
}

TEST(MsgQueue, RecordsCanBeTakenBackAndMerged) {
  CMsgQueue q(32);
  q.WriteBytes("aaaa", 4);
  q.WriteBytes("bbbb", 4);
  EXPECT_EQ(q.GetLastRecordLength(), 4);
  EXPECT_EQ(q.RemoveLastRecord(), 4u);
  EXPECT_EQ(q.GetReadCount(), 4u);
  q.WriteBytes("cccc", 4);
  // Merging lets the newer record replace the one before it: "aaaa" and "cccc" are queued, and the
  // next read gives "cccc".
  EXPECT_EQ(q.MergeLastRecords(), 4u);
  char out[4];
  q.ReadBytes(out, 4);
  EXPECT_EQ(std::string(out, 4), "cccc");
  q.Clear();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(q.GetFreeSpace(), 32);
}

TEST(LockedMap, KeysKeepTheirFirstObject) {
  CLockedMap map;
  int a = 0, b = 0;
  map.Insert(10, &a);
  map.Insert(10, &b);
  EXPECT_EQ(map.Find(10), &a);
  map.Remove(10, &b);  // another object: the entry stays
  EXPECT_EQ(map.Find(10), &a);
  // Removal needs both the key and the object stored under it.
  map.Remove(10, &a);
  EXPECT_EQ(map.Find(10), nullptr);
}

TEST(GlobalMapper, EachMasterThreadHasItsOwnValue) {
  CGlobalMapper<unsigned> mapper;
  EXPECT_EQ(mapper.Get(), 0u);
  mapper.Set(5);
  // Increment returns the new value, 5 + 1 = 6; Modulo then stores 6 % 4 = 2.
  EXPECT_EQ(mapper.Increment(), 6u);
  mapper.Modulo(4);
  EXPECT_TRUE(mapper.Equals(2));
  // Taken outside the lambda, where the same call would give the worker's own id.
  const DWORD main = qvui::GetCurrentThreadId();
  // 99 differs from both expected results, so a value that was never assigned would show.
  unsigned seenByWorker = 99, seenByOther = 99;
  std::thread([&] {
    // A thread of this runtime shares the value...
    MasterThreadFinder::SetMasterThread(qvui::GetCurrentThreadId(), main);
    seenByWorker = mapper.Get();
  }).join();
  // No master is recorded for this thread, so it reads the initial 0 and not the 2.
  std::thread([&] { seenByOther = mapper.Get(); }).join();  // ...another runtime's does not
  EXPECT_EQ(seenByWorker, 2u);
  EXPECT_EQ(seenByOther, 0u);
}

TEST(MasterThreadFinder, FollowsMastersToTheRoot) {
  // Two links form the chain 900003 to 900002 to 900001, so the lookup must follow more than one
  // step.
  MasterThreadFinder::SetMasterThread(900002, 900001);
  MasterThreadFinder::SetMasterThread(900003, 900002);
  EXPECT_EQ(MasterThreadFinder::GetMasterThread(900003), 900001u);
  EXPECT_EQ(MasterThreadFinder::GetMasterThread(900009), 900009u);  // recorded as its own
}

TEST(Wire, ReadersAndWriters) {
  char buffer[64] = {};
  // Each writer advances w past what it wrote, so buffer to w is exactly the output.
  char* w = buffer;
  velkorcomm::wire::PutByte(w, 0xAB);
  velkorcomm::wire::PutShort(w, 0x1234);
  velkorcomm::wire::PutLong(w, 0xA1B2C3D4);
  velkorcomm::wire::PutLongLong(w, 0x0102030405060708ull);
  velkorcomm::wire::PutShortLE(w, 0x8004);
  // A text is a 16-bit big-endian length and then its characters; a null text is written as length
  // 0 with nothing after it.
  velkorcomm::wire::PutText(w, "abc");
  velkorcomm::wire::PutText(w, nullptr);
  EXPECT_EQ(qvtest::Hex(std::vector<BYTE>(buffer, w)),
            "AB 12 34 A1 B2 C3 D4 01 02 03 04 05 06 07 08 04 80 00 03 61 62 63 00 00");
  char* r = buffer;
  EXPECT_EQ(velkorcomm::wire::Byte(r), 0xAB);
  EXPECT_EQ(static_cast<short>(velkorcomm::wire::Short(r)), 0x1234);
  EXPECT_EQ(velkorcomm::wire::Long(r), 0xA1B2C3D4u);
  EXPECT_EQ(velkorcomm::wire::LongLong(r), 0x0102030405060708ull);
  EXPECT_EQ(velkorcomm::wire::ShortLE(r), 0x8004);
  // The texts as a bounded reader takes them.
  qv::ByteReader texts(r, static_cast<std::size_t>(w - r));
  EXPECT_EQ(texts.Chars(texts.BE16()), "abc");
  EXPECT_EQ(texts.BE16(), 0);
  EXPECT_TRUE(texts.AtEnd());
  EXPECT_TRUE(texts.Ok());
  // The frame envelope: type, 16-bit length of what follows.
  const char frame[] = {0x05, 0x01, 0x02};
  // The length comes from the header alone: 3 + 258 = 261, although the array holds just the three
  // header bytes.
  EXPECT_EQ(velkorcomm::wire::FrameLength(frame), 3u + 0x0102u);
  EXPECT_EQ(qv::IsDottedQuadText("10.0.0.3"), 1);
  EXPECT_EQ(qv::IsDottedQuadText("10.0.3"), 0);
  EXPECT_EQ(qv::IsDottedQuadText("10.0.0.a"), 0);
}
