#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "archive_test_util.h"
#include "qvarchive/collections.h"

using qvtest::Bytes;
using qvtest::Hex;

namespace {

class CTestItem : public CObject {
  DECLARE_SERIAL(CTestItem)
 public:
  int m_value = 0;
  UINT m_loadedSchema = 0;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_value;
    } else {
      m_loadedSchema = ar.GetObjectSchema();
      ar >> m_value;
    }
  }
};

class CTestFixed : public CObject {  // not versionable: schema must match
  DECLARE_SERIAL(CTestFixed)
 public:
  void Serialize(CArchive&) override {}
};

class CTestOther : public CObject {
  DECLARE_SERIAL(CTestOther)
};

// An object that holds another: ownership of the child follows the parent.
class CTestHolder : public CObject {
  DECLARE_SERIAL(CTestHolder)
 public:
  std::unique_ptr<CObject> m_child;
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring())
      ar << m_child.get();
    else
      m_child = ar.ReadOwnedObject(nullptr);
  }
};

std::unique_ptr<CTestItem> Item(int v) {
  auto p = std::make_unique<CTestItem>();
  p->m_value = v;
  return p;
}

// What a bad object or class index is reported as, around its detail.
std::string BadIndex(const std::string& detail) {
  return "Archive error: the data holds an invalid object or class index (" + detail + ").";
}

// The text of the archive error a read ends with ("" when it does not fail).
std::string LoadMessage(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read) {
  try {
    Load(bytes, read);
  } catch (const CArchiveException& e) {
    return e.GetErrorMessage().GetString();
  }
  return std::string();
}

}  // namespace

IMPLEMENT_SERIAL(CTestItem, CObject, VERSIONABLE_SCHEMA | 102)
IMPLEMENT_SERIAL(CTestFixed, CObject, 3)
IMPLEMENT_SERIAL(CTestOther, CObject, 0)
IMPLEMENT_SERIAL(CTestHolder, CObject, 0)

TEST(ArchiveObjects, ClassAnnouncementIndexAndBackReference) {
  auto a = Item(1);
  auto b = Item(2);
  const auto bytes =
      Store([&](CArchive& ar) { ar << a.get() << b.get() << a.get() << static_cast<CObject*>(nullptr); });
  // a: new class (index 1), object index 2; b: class index 1, object index 3;
  // a again: object index 2; null: 0.
  EXPECT_EQ(Hex(bytes), Hex(Bytes("FF FF 66 00 09 00 'CTestItem' 01 00 00 00"
                                  " 01 80 02 00 00 00"
                                  " 02 00"
                                  " 00 00")));
  Load(bytes, [](CArchive& ar) {
    std::unique_ptr<CObject> first(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
    std::unique_ptr<CObject> second(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
    CObject* again = ar.ReadObject(RUNTIME_CLASS(CTestItem));
    CObject* null = ar.ReadObject(nullptr);
    EXPECT_EQ(static_cast<CTestItem*>(first.get())->m_value, 1);
    EXPECT_EQ(static_cast<CTestItem*>(second.get())->m_value, 2);
    EXPECT_EQ(static_cast<CTestItem*>(first.get())->m_loadedSchema, 102u);
    EXPECT_EQ(again, first.get());
    EXPECT_EQ(null, nullptr);
  });
}

// Classes and objects share one numbering, in the order they are first
// written, however the classes interleave and nest: each later mention of
// a class or object is the index it got then.
TEST(ArchiveObjects, ClassesAndObjectsShareOneNumbering) {
  auto first = std::make_unique<CTestHolder>();
  first->m_child = Item(1);
  CObject* const child = first->m_child.get();
  auto other = std::make_unique<CTestOther>();
  auto second = Item(2);
  auto other2 = std::make_unique<CTestOther>();
  auto holder2 = std::make_unique<CTestHolder>();
  holder2->m_child = Item(3);
  const auto bytes = Store([&](CArchive& ar) {
    ar << first.get() << other.get() << second.get() << child << first.get() << other.get() << other2.get()
       << holder2.get();
  });
  // CTestHolder class 1, object 2; inside it CTestItem class 3, object 4;
  // CTestOther class 5, object 6; the second item object 7; back
  // references 4, 2 and 6; the second CTestOther object 8; the second
  // holder object 9 and its item object 10.
  EXPECT_EQ(Hex(bytes), Hex(Bytes("FF FF 00 00 0B 00 'CTestHolder' FF FF 66 00 09 00 'CTestItem' 01 00 00 00"
                                  " FF FF 00 00 0A 00 'CTestOther'"
                                  " 03 80 02 00 00 00"
                                  " 04 00 02 00 06 00"
                                  " 05 80"
                                  " 01 80 03 80 03 00 00 00")));
  Load(bytes, [](CArchive& ar) {
    std::unique_ptr<CObject> holder(ar.ReadObject(RUNTIME_CLASS(CTestHolder)));
    std::unique_ptr<CObject> otherRead(ar.ReadObject(RUNTIME_CLASS(CTestOther)));
    std::unique_ptr<CObject> item(ar.ReadObject(RUNTIME_CLASS(CTestItem)));
    EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestItem)), static_cast<CTestHolder*>(holder.get())->m_child.get());
    EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestHolder)), holder.get());
    EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestOther)), otherRead.get());
    std::unique_ptr<CObject> otherRead2(ar.ReadObject(RUNTIME_CLASS(CTestOther)));
    std::unique_ptr<CObject> holderRead2(ar.ReadObject(RUNTIME_CLASS(CTestHolder)));
    EXPECT_EQ(static_cast<CTestItem*>(item.get())->m_value, 2);
    EXPECT_NE(otherRead2.get(), otherRead.get());
    const auto* inner = static_cast<CTestHolder*>(holderRead2.get())->m_child.get();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(static_cast<const CTestItem*>(inner)->m_value, 3);
  });
}

TEST(ArchiveObjects, OlderSchemaOfVersionableClassReachesTheReader) {
  Load(Bytes("FF FF 65 00 09 00 'CTestItem' 07 00 00 00"), [](CArchive& ar) {
    std::unique_ptr<CObject> o(ar.ReadObject(nullptr));
    EXPECT_EQ(static_cast<CTestItem*>(o.get())->m_loadedSchema, 101u);
    EXPECT_EQ(static_cast<CTestItem*>(o.get())->m_value, 7);
  });
}

TEST(ArchiveObjects, BadStreamsGiveTypedErrors) {
  auto readAny = [](CArchive& ar) { std::unique_ptr<CObject> o(ar.ReadObject(nullptr)); };
  auto readItem = [](CArchive& ar) { std::unique_ptr<CObject> o(ar.ReadObject(RUNTIME_CLASS(CTestItem))); };
  struct Case {
    const char* bytes;
    std::function<void(CArchive&)> read;
    CArchiveException::Cause cause;
  } cases[] = {
      {"FF FF 66 00 07 00 'CNoSuch'", readAny, CArchiveException::badClass},
      {"FF FF 02 00 0A 00 'CTestFixed'", readAny, CArchiveException::badSchema},
      {"FF FF 00 00 0A 00 'CTestOther'", readItem, CArchiveException::badClass},       // wrong class
      {"FF FF 66 00 50 00", readAny, CArchiveException::badClass},                     // name too long
      {"FF FF 66 00 09 00 'CTest'", readAny, CArchiveException::endOfFile},            // name cut
      {"05 80", readAny, CArchiveException::badIndex},                                 // unknown class index
      {"09 00", readAny, CArchiveException::badIndex},                                 // unknown object index
      {"FF 7F FF FF FF 7F", readAny, CArchiveException::badIndex},                     // big object tag
      {"FF FF 66 00 09 00 'CTestItem' 01 00", readAny, CArchiveException::endOfFile},  // record cut
      {"FF FF 66 00 09 00 'CTestItem' 01 00 00 00 01 00", readAny, CArchiveException::none},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadError(Bytes(c.bytes), c.read), c.cause) << c.bytes;
}

TEST(ArchiveObjects, ABackReferenceToAClassIsRefused) {
  // Index 1 is the class, not an object.
  EXPECT_EQ(LoadError(Bytes("FF FF 66 00 09 00 'CTestItem' 01 00 00 00 01 00"),
                      [](CArchive& ar) {
                        std::unique_ptr<CObject> a(ar.ReadObject(nullptr));
                        ar.ReadObject(nullptr);
                      }),
            CArchiveException::badIndex);
}

TEST(ArchiveObjects, OwnedReadsRefuseAnObjectStoredTwice) {
  // A holder whose child is a back reference to the holder itself.
  const auto bytes = Bytes("FF FF 00 00 0B 00 'CTestHolder' 02 00");
  EXPECT_EQ(LoadError(bytes, [](CArchive& ar) { ar.ReadOwnedObject(nullptr); }), CArchiveException::badIndex);
  // The same with the 32-bit escape.
  EXPECT_EQ(LoadError(Bytes("FF FF 00 00 0B 00 'CTestHolder' FF 7F 02 00 00 00"),
                      [](CArchive& ar) { ar.ReadOwnedObject(nullptr); }),
            CArchiveException::badIndex);
  // A fresh child is fine, and a failure inside it frees everything read so far.
  Load(Bytes("FF FF 00 00 0B 00 'CTestHolder' FF FF 66 00 09 00 'CTestItem' 05 00 00 00"), [](CArchive& ar) {
    auto holder = ar.ReadOwnedObject(RUNTIME_CLASS(CTestHolder));
    auto* child = static_cast<CTestItem*>(static_cast<CTestHolder*>(holder.get())->m_child.get());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->m_value, 5);
  });
  EXPECT_EQ(LoadError(Bytes("FF FF 00 00 0B 00 'CTestHolder' FF FF 66 00 09 00 'CTestItem' 05"),
                      [](CArchive& ar) { ar.ReadOwnedObject(nullptr); }),
            CArchiveException::endOfFile);
}

TEST(ArchiveObjects, OwnedReadsNameWhatTheirTagFoundAndWhere) {
  auto owned = [](CArchive& ar) { ar.ReadOwnedObject(nullptr); };
  auto twoOwned = [](CArchive& ar) {
    auto first = ar.ReadOwnedObject(nullptr);
    ar.ReadOwnedObject(nullptr);
  };
  struct Case {
    const char* bytes;
    std::function<void(CArchive&)> read;
    std::string message;
  } cases[] = {
      // The holder's child refers back to the holder (object index 2).
      {"FF FF 00 00 0B 00 'CTestHolder' 02 00", owned,
       BadIndex("an object stored twice (object index 2), at offset 17")},
      {"FF FF 00 00 0B 00 'CTestHolder' FF 7F 02 00 00 00", owned,
       BadIndex("an object stored twice (object index 2), at offset 17")},
      // An index that no object or class of the stream has.
      {"09 00", owned, BadIndex("object index 9, which was never written, at offset 0")},
      {"FF FF 66 00 09 00 'CTestItem' 01 00 00 00 25 00", twoOwned,
       BadIndex("object index 37, which was never written, at offset 19")},
      {"FF 7F 00 00 01 00", owned, BadIndex("object index 65536, which was never written, at offset 0")},
      // Index 1 is the class of the first object, not an object.
      {"FF FF 66 00 09 00 'CTestItem' 01 00 00 00 01 00", twoOwned,
       BadIndex("object index 1, which names a class, at offset 19")},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadMessage(Bytes(c.bytes), c.read), c.message) << c.bytes;
  // The same tags read as references name the same findings.
  EXPECT_EQ(LoadMessage(Bytes("09 00"), [](CArchive& ar) { ar.ReadObject(nullptr); }),
            BadIndex("object index 9, which was never written, at offset 0"));
}

TEST(ArchiveObjects, ARequiredObjectRefusesANullWithItsOffset) {
  // A null tag where an object must stand is refused; the objects read
  // before it are intact.
  const auto bytes = Bytes("FF FF 66 00 09 00 'CTestItem' 01 00 00 00 00 00");
  EXPECT_EQ(LoadMessage(bytes,
                        [](CArchive& ar) {
                          auto first = ar.ReadRequiredObject(RUNTIME_CLASS(CTestItem), "a test item");
                          EXPECT_EQ(static_cast<CTestItem*>(first.get())->m_value, 1);
                          ar.ReadRequiredObject(RUNTIME_CLASS(CTestItem), "a test item");
                        }),
            BadIndex("a null object where a test item is due, at offset 19"));
  // Otherwise it reads as an owned object.
  EXPECT_EQ(LoadMessage(Bytes("FF FF 00 00 0B 00 'CTestHolder' 02 00"),
                        [](CArchive& ar) { ar.ReadRequiredObject(nullptr, "a holder"); }),
            BadIndex("an object stored twice (object index 2), at offset 17"));
  // A plain owned read still takes the null.
  Load(Bytes("00 00"), [](CArchive& ar) { EXPECT_EQ(ar.ReadOwnedObject(nullptr), nullptr); });
}

TEST(ArchiveObjects, LargeIndicesUseTheEscape) {
  // Enough objects that later indices pass 0x7FFF.
  std::vector<std::unique_ptr<CTestItem>> items;
  for (int i = 0; i < 0x8000; ++i) items.push_back(Item(i));
  auto other = std::make_unique<CTestOther>();
  auto other2 = std::make_unique<CTestOther>();
  const auto bytes = Store([&](CArchive& ar) {
    for (auto& it : items) ar << it.get();
    ar << other.get();          // new class at index 0x8002, object 0x8003
    ar << other2.get();         // class index 0x8002 escaped
    ar << items.back().get();   // object index 0x8001 escaped
    ar << items.front().get();  // object index 2: short form
  });
  // Tail: new class, then escaped class tag, then escaped back reference.
  const auto tail = Bytes("FF FF 00 00 0A 00 'CTestOther'  FF 7F 02 80 00 80  FF 7F 01 80 00 00  02 00");
  ASSERT_GT(bytes.size(), tail.size());
  EXPECT_EQ(Hex(std::vector<BYTE>(bytes.end() - static_cast<long>(tail.size()), bytes.end())), Hex(tail));
  Load(bytes, [&](CArchive& ar) {
    std::vector<std::unique_ptr<CObject>> read;
    for (size_t i = 0; i < items.size(); ++i) read.emplace_back(ar.ReadObject(nullptr));
    std::unique_ptr<CObject> o1(ar.ReadObject(nullptr));
    std::unique_ptr<CObject> o2(ar.ReadObject(nullptr));
    EXPECT_TRUE(o2->IsKindOf(RUNTIME_CLASS(CTestOther)));
    EXPECT_EQ(ar.ReadObject(nullptr), read.back().get());
    EXPECT_EQ(ar.ReadObject(nullptr), read.front().get());
  });
}

// Room made in the index of written objects beforehand, less or more than
// the objects written, or made again half-way, changes no byte: every
// object written again is still the back reference it was, written from
// a list or one by one.
TEST(ArchiveObjects, RoomMadeForTheObjectsChangesNoByte) {
  std::vector<std::unique_ptr<CTestItem>> items;
  for (int i = 0; i < 3000; ++i) items.push_back(Item(i));
  CObList list;
  for (auto& it : items) list.AddTail(it.get());
  const auto write = [&](CArchive& ar, size_t room, size_t roomAgain) {
    ar.ReserveObjects(room);
    for (size_t i = 0; i < 1500; ++i) ar << items[i].get();
    ar.ReserveObjects(roomAgain);
    list.Serialize(ar);  // the first half again, then the rest
    for (size_t i = 0; i < items.size(); i += 7) ar << items[i].get();
  };
  const auto plain = Store([&](CArchive& ar) { write(ar, 0, 0); });
  const struct {
    size_t room;
    size_t roomAgain;
  } cases[] = {{1, 0}, {31, 33}, {1000, 0}, {3000, 3000}, {100000, 10}, {0, 4000}};
  for (const auto& c : cases)
    EXPECT_EQ(Store([&](CArchive& ar) { write(ar, c.room, c.roomAgain); }), plain) << c.room << " " << c.roomAgain;
}

TEST(ArchiveCollections, ObListAndArrays) {
  auto a = Item(10);
  auto b = Item(20);
  CObList list;
  list.AddTail(a.get());
  list.AddTail(b.get());
  CStringArray strings;
  strings.Add("Main");
  strings.Add("");
  CDWordArray dwords;
  dwords.Add(41794);
  CWordArray words;
  words.Add(0xBEEF);
  const auto bytes = Store([&](CArchive& ar) {
    list.Serialize(ar);
    strings.Serialize(ar);
    dwords.Serialize(ar);
    words.Serialize(ar);
  });
  EXPECT_EQ(Hex(bytes), Hex(Bytes("02 00 FF FF 66 00 09 00 'CTestItem' 0A 00 00 00 01 80 14 00 00 00"
                                  " 02 00 04 'Main' 00"
                                  " 01 00 42 A3 00 00"
                                  " 01 00 EF BE")));
  Load(bytes, [](CArchive& ar) {
    CObList back;
    back.Serialize(ar);
    ASSERT_EQ(back.GetCount(), 2);
    std::unique_ptr<CObject> x(back.RemoveHead());
    std::unique_ptr<CObject> y(back.RemoveHead());
    EXPECT_EQ(static_cast<CTestItem*>(y.get())->m_value, 20);
    CStringArray s;
    s.Serialize(ar);
    ASSERT_EQ(s.GetSize(), 2);
    EXPECT_EQ(s[0], "Main");
    CDWordArray d;
    d.Serialize(ar);
    EXPECT_EQ(d[0], 41794u);
    CWordArray w;
    w.Serialize(ar);
    EXPECT_EQ(w[0], 0xBEEF);
  });
}

TEST(ArchiveCollections, ListsOfUnownedPointersAreNotCreatedByName) {
  // A list object in the stream would own nothing it holds.
  EXPECT_EQ(
      LoadError(qvtest::Bytes("FF FF 00 00 07 00 'CObList' 00 00"), [](CArchive& ar) { ar.ReadOwnedObject(nullptr); }),
      CArchiveException::badClass);
}

TEST(ArchiveCollections, HostileCountsAreRefusedBeforeAllocation) {
  EXPECT_EQ(LoadError(Bytes("FF FF FF FF FF 7F 00 00"),
                      [](CArchive& ar) {
                        CDWordArray d;
                        d.Serialize(ar);
                      }),
            CArchiveException::endOfFile);
  EXPECT_EQ(LoadError(Bytes("FF FF 00 00 01 00"),
                      [](CArchive& ar) {
                        CObList l;
                        l.Serialize(ar);
                      }),
            CArchiveException::endOfFile);
}

TEST(ObList, PositionsBehaveLikeTheClassLibrary) {
  CTestItem a, b, c, d;
  CObList l;
  POSITION pb = l.AddTail(&b);
  l.AddHead(&a);
  POSITION pd = l.AddTail(&d);
  l.InsertBefore(pd, &c);
  EXPECT_EQ(l.GetCount(), 4);
  std::vector<CObject*> order;
  for (POSITION p = l.GetHeadPosition(); p;) order.push_back(l.GetNext(p));
  EXPECT_EQ(order, (std::vector<CObject*>{&a, &b, &c, &d}));
  EXPECT_EQ(l.Find(&c), l.FindIndex(2));
  EXPECT_EQ(l.Find(&a, pb), nullptr);
  l.RemoveAt(pb);
  EXPECT_EQ(l.GetAt(l.FindIndex(1)), &c);
  EXPECT_EQ(l.RemoveTail(), &d);
  EXPECT_EQ(l.GetTail(), &c);
  EXPECT_EQ(l.FindIndex(5), nullptr);
}

// Nodes are reused as entries come and go, and a list that empties starts
// afresh: positions handed out stay valid while their entries are in the list.
TEST(ObList, EntriesComingAndGoingKeepTheirOrderAndPositions) {
  std::vector<CTestItem> items(25);
  CObList l;
  for (int round = 0; round < 2; ++round) {
    std::vector<POSITION> at;
    for (CTestItem& item : items) at.push_back(l.AddTail(&item));
    for (size_t i = 1; i < items.size(); i += 2) l.RemoveAt(at[i]);  // every other one
    for (size_t i = 1; i < items.size(); i += 2) at[i] = l.InsertAfter(at[i - 1], &items[i]);
    EXPECT_EQ(l.GetCount(), 25);
    size_t n = 0;
    for (POSITION p = l.GetHeadPosition(); p; ++n) EXPECT_EQ(l.GetNext(p), &items[n]);
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(l.GetAt(at[i]), &items[i]);
    while (!l.IsEmpty()) l.RemoveHead();
    EXPECT_EQ(l.GetHeadPosition(), nullptr);
  }
  l.AddHead(&items[0]);
  l.RemoveAll();
  EXPECT_TRUE(l.IsEmpty());
  l.AddTail(&items[1]);
  EXPECT_EQ(l.GetHead(), &items[1]);
}
