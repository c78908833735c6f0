// Join records, the engine's sorted join tables and the batching update
// list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velkorengine/xengine.h"
#include "velkorengine/xjoin.h"

namespace {

TEST(JoinRecords, NewGivesTheRecordOfTheKind) {
  struct Case {
    unsigned long kind;
    bool digital, analog, serial;
  };
  // Kinds 18 and 21 give serial records just like 2. Kind 3 matches none of the three types but
  // still yields a record, not null.
  for (const Case& c : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, false, true},
                        Case{18, false, false, true}, Case{21, false, false, true}, Case{3, false, false, false}}) {
    std::unique_ptr<CXJoin> j(CXJoin::New(c.kind));
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(dynamic_cast<CXJoinDigital*>(j.get()) != nullptr, c.digital) << c.kind;
    EXPECT_EQ(dynamic_cast<CXJoinAnalog*>(j.get()) != nullptr, c.analog) << c.kind;
    EXPECT_EQ(dynamic_cast<CXJoinSerial*>(j.get()) != nullptr, c.serial) << c.kind;
  }
  CXJoinDigital d;
  // Digital values are inverted: 1 means off and 0 means on.
  EXPECT_EQ(d.GetValue(), 1);  // a new digital record is off
}

TEST(JoinRecords, CreateWithoutReceiverClearsTheRecordButKeepsTheSpecialType) {
  CXJoinAnalog a;
  int dummy = 0;
  // The object pointer is null, but the non-null void pointer is enough of a receiver for Create()
  // to succeed.
  EXPECT_EQ(a.Create(nullptr, nullptr, 42, &dummy, 1), 1);
  EXPECT_EQ(a.GetJoin(), 42);
  // With neither pointer the call returns 0 and resets join and pointer, while the special type
  // passed in, 5, is still stored.
  EXPECT_EQ(a.Create(nullptr, nullptr, 7, nullptr, 5), 0);
  EXPECT_EQ(a.GetJoin(), 0);
  EXPECT_EQ(a.GetVoid(), nullptr);
  EXPECT_EQ(a.GetSpecialType(), 5);
}

TEST(JoinRecords, SerialValuesKeepTheirBytesAndThreeZeros) {
  CXJoinSerial s;
  const char text[] = {'a', 0, 'b'};
  s.SetValue(text, 3);
  ASSERT_NE(s.GetValue(), nullptr);
  EXPECT_EQ(s.GetSize(), 3);
  // Filled with ones so that each zero written can be seen. The copy takes size + 3 bytes, here 3
  // + 3 = 6, and a caller's buffer must have room for them.
  char out[6] = {1, 1, 1, 1, 1, 1};
  int size = 99;
  s.GetValue(out, size);
  EXPECT_EQ(size, 99);  // the size is not written
  EXPECT_EQ(std::string(out, 6), std::string("a\0b\0\0\0", 6));
  // A text with size 0 leaves no buffer; null and empty count as equal.
  s.SetValue("xyz", 0);
  EXPECT_EQ(s.GetValue(), nullptr);
  EXPECT_EQ(s.GetSize(), 0);
  EXPECT_EQ(s.IsValueChanged(""), 0);
  EXPECT_EQ(s.IsValueChanged(nullptr), 0);
  EXPECT_NE(s.IsValueChanged("x"), 0);
  s.SetValue("x", 1);
  EXPECT_EQ(s.IsValueChanged("x"), 0);
}

// ---- the engine's tables ----

std::vector<CXJoin*> Records(std::initializer_list<int> joins) {
  // The records are plain owning pointers; each test that calls this deletes them itself.
  std::vector<CXJoin*> out;
  for (int j : joins) {
    auto* r = new CXJoinDigital;
    r->SetJoin(j);
    out.push_back(r);
  }
  return out;
}

TEST(JoinTables, FindJoinGivesTheFirstOfARun) {
  std::vector<CXJoin*> rs = Records({5, 7, 7, 9});
  // The run of 7s covers indexes 1 and 2, and the lower one is returned, so a caller can walk
  // forward through all records of a join.
  EXPECT_EQ(CXEngine::FindJoin(7, rs.data(), 4), 1);
  EXPECT_EQ(CXEngine::FindJoin(9, rs.data(), 4), 3);
  EXPECT_EQ(CXEngine::FindJoin(6, rs.data(), 4), -1);
  EXPECT_EQ(CXEngine::FindJoin(5, rs.data(), 0), -1);
  for (CXJoin* r : rs) delete r;
}

TEST(JoinTables, RecordsStayInOrderAndAnObjectBindsANumberOnce) {
  CXJoinList list;
  // Made-up addresses that serve only as identities to compare; this test never follows them.
  auto* a = reinterpret_cast<CObjX*>(0x10);
  auto* b = reinterpret_cast<CObjX*>(0x20);
  auto make = [](int join, CObjX* o) {
    auto* r = new CXJoinDigital;
    r->Create(nullptr, o, join, nullptr, 0);
    return r;
  };
  std::vector<CXJoin*> made = {make(20, a), make(10, a), make(20, b), make(15, b)};
  for (CXJoin* r : made) ASSERT_EQ(CXEngine::AddJoinNext(&list, r), 1);
  CXJoin* dup = make(20, a);
  // Join 20 is already bound to a, so the record is refused. The list has not taken it, which is
  // why the test deletes it. The same join for b was accepted.
  EXPECT_EQ(CXEngine::AddJoinNext(&list, dup), 0);
  delete dup;
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetArray()[4], nullptr);  // the terminator
  std::vector<std::pair<int, CObjX*>> got;
  for (int i = 0; i < 4; ++i) got.emplace_back(list.GetAt(i)->GetJoin(), list.GetAt(i)->GetObjX());
  EXPECT_EQ(got, (std::vector<std::pair<int, CObjX*>>{{10, a}, {15, b}, {20, a}, {20, b}}));
  // The list does not own its records: they are freed here while it still exists.
  for (CXJoin* r : made) delete r;
}

// ---- update lists ----

class Collector : public CXJoinUpdateList {
 public:
  using CXJoinUpdateList::CXJoinUpdateList;
  int MapAnalogJoin(int join, int* mapped, int) override { return Map(join, mapped); }
  int MapDigitalJoin(int join, int* mapped, int) override { return Map(join, mapped); }
  int MapSerialJoin(int join, int* mapped, int) override { return Map(join, mapped); }
  void OnAnalogJoinUpdate(int join, unsigned short value, int tag) override {
    log.push_back("A" + std::to_string(join) + "=" + std::to_string(value) + "/" + std::to_string(tag));
  }
  void OnDigitalJoinUpdate(int join, int value, int tag) override {
    log.push_back("D" + std::to_string(join) + "=" + std::to_string(value) + "/" + std::to_string(tag));
  }
  void OnSerialJoinUpdate(int join, char* text, int size, int tag) override {
    // A null text is logged as an empty string and its size ignored.
    log.push_back("S" + std::to_string(join) + "='" + std::string(text ? text : "", text ? size : 0) + "'/" +
                  std::to_string(tag));
  }
  // Joins from 1000 up stand for the join 1000 lower, so 1008 maps to 8. Below 1000 the result is
  // 0 and *mapped is left untouched.
  int Map(int join, int* mapped) {
    if (join >= 1000) {
      *mapped = join - 1000;
      return 1;
    }
    return 0;
  }
  std::vector<std::string> log;
  std::vector<int> Joins(CXJoinList* list) {
    std::vector<int> out;
    for (int i = 0; list && i < list->GetCount(); ++i) out.push_back(list->GetAt(i)->GetJoin());
    return out;
  }
};

TEST(JoinUpdateLists, ArraysMergeIntoDistinctNonzeroJoinsAndStaySorted) {
  // The 0 is counted in the array's length but dropped from the list, and the 3 found in both
  // arrays gives one record.
  int first[] = {5, 3, 0};
  int second[] = {3, 9};
  int* arrays[] = {first, second};
  int counts[] = {3, 2};
  Collector c;
  ASSERT_EQ(c.CreateXDigitalJoinList(arrays, counts, 2), 1);
  EXPECT_EQ(c.Joins(c.GetDigitalList()), (std::vector<int>{3, 5, 9}));
  // The caller's arrays are sorted in place, so they must be writable and their order is not kept.
  EXPECT_EQ(std::vector<int>(first, first + 3), (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(std::vector<int>(second, second + 2), (std::vector<int>{3, 9}));
  EXPECT_EQ(c.CreateXAnalogJoinList(nullptr, counts, 2), 0);
  int zero[] = {0};
  int* only[] = {zero};
  int none[] = {0};
  EXPECT_EQ(c.CreateXAnalogJoinList(only, none, 1), 0);
  // A copy has the same joins with fresh records.
  Collector copy(&c);
  EXPECT_EQ(copy.Joins(copy.GetDigitalList()), (std::vector<int>{3, 5, 9}));
  // Both attempts to create an analog list failed, so the source had none to copy.
  EXPECT_EQ(copy.GetAnalogList(), nullptr);
}

TEST(JoinUpdateLists, OnlyTheLastValueOfAJoinIsDeliveredAndMappedJoinsReportTheirSource) {
  int digital[] = {4, 8};
  int analog[] = {10};
  int serial[] = {7};
  int* d[] = {digital};
  int* a[] = {analog};
  int* s[] = {serial};
  int two[] = {2}, one[] = {1};
  Collector c;
  c.CreateXDigitalJoinList(d, two, 1);
  c.CreateXAnalogJoinList(a, one, 1);
  c.CreateXSerialJoinList(s, one, 1);
  EXPECT_EQ(c.OnXAnalog(10, 5, 1), 1);
  // Replaces the pending 5 with tag 1; only 6 with tag 2 is delivered.
  EXPECT_EQ(c.OnXAnalog(10, 6, 2), 1);
  EXPECT_EQ(c.OnXDigital(99, 0, 1), 0);    // not in the list
  EXPECT_EQ(c.OnXDigital(1099, 0, 1), 0);  // mapped to 99: not there either
  EXPECT_EQ(c.OnXDigital(1008, 0, 3), 1);  // mapped to 8
  char text[] = "hi";
  EXPECT_EQ(c.OnXSerial(7, text, 2, 4, false, false), 1);
  c.OnUpdate();
  // Delivery runs digital, analog, serial, although the analog value came in first. Join 8 is
  // reported as 1008, the number it arrived under. A serial text is preceded by an empty one.
  EXPECT_EQ(c.log, (std::vector<std::string>{"D1008=0/3", "A10=6/2", "S7=''/4", "S7='hi'/4"}));
  c.log.clear();
  // Delivering uses up the pending values, so a second update reports nothing.
  c.OnUpdate();
  EXPECT_TRUE(c.log.empty());
}

TEST(JoinUpdateLists, ClearAllResetsJoinsBelow17000) {
  int digital[] = {5, 17000};
  int analog[] = {6, 17001};
  int serial[] = {7};
  int* d[] = {digital};
  int* a[] = {analog};
  int* s[] = {serial};
  int two[] = {2}, one[] = {1};
  Collector c;
  c.CreateXDigitalJoinList(d, two, 1);
  c.CreateXAnalogJoinList(a, two, 1);
  c.CreateXSerialJoinList(s, one, 1);
  // Switches join 5 on (0 is on) and delivers that, so the D5=1 below can only come from the
  // clear.
  c.OnXDigital(5, 0, 1);
  c.OnUpdate();
  c.log.clear();
  EXPECT_EQ(c.OnClearAllJoins(7), 1);
  c.OnUpdate();
  // Digital goes to 1 (off), analog to 0 and serial to empty, each with the tag of the clear. The
  // serial join shows twice because the usual empty text precedes its empty value. Joins 17000 and
  // 17001 are absent, so the limit itself is already exempt.
  EXPECT_EQ(c.log, (std::vector<std::string>{"D5=1/7", "A6=0/7", "S7=''/7", "S7=''/7"}));
}

}  // namespace
