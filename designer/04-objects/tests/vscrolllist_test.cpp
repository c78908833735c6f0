// The vertical scroll list: its states, records by version (hand-made
// field bytes), tagged records with items, truncation, joins, copies and
// the compile hand-off.
#include "kindtest.h"
#include "qvgdi/cdc.h"
#include "qvtest/writtenbuild.h"
#include "qvgditesting/testing.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/unknown.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/vscrolllist.h"
#include "qvpanelcaps/database.h"
#include "qvtest/testsupport.h"
#include "qvconvert/grn.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace kindtest;

namespace {

// Tests build a list through MakeList or FilledList, store it, compare the bytes with a record put
// together by hand, then read them into a Blank list and store that again, so a slip on either the
// write or the read side shows. The compile tests look at the return code, the warnings and the
// page's records, the drawing tests at single pixels, and the panel tests at what is left in the
// page's object list.
class VerticalListTest : public kindtest::KindTest {};

using Item = CVerticalScrollListChildItem;

// The default rectangle is 200 wide and 120 high, which gives four rows at an item height of 30.
// Several tests below rely on that, so a change here shifts their numbers.
std::unique_ptr<CVerticalScrollList> MakeList(const CRect& r = CRect(10, 20, 210, 140)) {
  return Make<CVerticalScrollList>(39, r);
}

std::unique_ptr<CVerticalScrollList> Blank() {
  return std::unique_ptr<CVerticalScrollList>(static_cast<CVerticalScrollList*>(CVerticalScrollList::CreateObject()));
}

// A list with two items, a spare item and every value set apart from its default.
std::unique_ptr<CVerticalScrollList> FilledList() {
  auto list = MakeList();
  // Adds the states with keys 1 to 3 beside key 0. The record test counts on four states in a
  // filled list.
  list->SetDefaultProperties();
  Item* a = list->InsertListItem(-1);
  a->m_strText = "Kitchen";
  a->m_nDigitalJoin = 21;
  a->m_strPageFlip = "Lights";
  a->m_nSerialJoin = 31;
  // The icon values go to different slots: name and compressed flag to icon 2, value to icon 1,
  // analog join to icon 3. A reader or writer that mixes up slots or values then changes the
  // bytes.
  a->SetIconName(2, "star.png");
  a->SetIconCompressed(2, 1);
  a->SetIconValue(1, 7);
  a->SetIconAnalogJoin(3, 44);
  Item* b = list->InsertListItem(-1);
  b->m_strText = "Garden";
  b->m_strItemTemplateData = "tpl";
  b->m_nSyncIconStates = 0;
  // The spare item is held apart from the list's items: GetListItemCount stays 2 with it present,
  // and SpareItems has one entry.
  list->AddSpareItem()->m_strText = "spare";
  list->m_crBarFace = RGB(1, 2, 3);
  list->m_wBarIndicatorFlag = 2;
  list->m_nScrollBarWidth = 12;
  list->m_nListAnalogJoin = 9;
  list->m_nItemHeight = 24;
  list->m_nExternalTopHighlightJoin = 5;
  list->m_nTotalItems = 2;
  list->m_strFeedbackAnalogJoin = "17";
  list->m_nTopListItemJoin = 3;
  list->m_nDisplayItemNumJoin = 8;
  list->m_nHideBarJoin = 6;
  list->m_nReserved6 = 77;
  list->SetBarImageCompressed(1, 1);
  return list;
}

// The item takes its record version from its own m_nFileVersion, so that is set before Serialize
// runs. It stays on the item afterwards, which is why the function needs a non-const reference.
std::vector<BYTE> ItemBytes(Item& item, int version) {
  item.m_nFileVersion = version;
  return Store([&](CArchive& ar) { item.Serialize(ar); });
}

}  // namespace

TEST_F(VerticalListTest, NewListHasKeyZeroAndDefaultPropertiesAddTheThreeColouredStates) {
  auto list = MakeList();
  EXPECT_EQ(Keys(list->GetInactiveStateList()), (std::vector<int>{0}));
  EXPECT_EQ(std::string(list->GetTypeName().GetString()), "List");
  list->SetDefaultProperties();
  EXPECT_EQ(Keys(list->GetInactiveStateList()), (std::vector<int>{0, 1, 2, 3}));
  // Colours are COLORREF values with red in the lowest byte, so 0x0000FF is red, 0x00FF00 green
  // and 0xFF0000 blue.
  EXPECT_EQ(list->GetListState(1)->GetFaceColor(), 0x0000FFu);
  EXPECT_EQ(list->GetListState(2)->GetFaceColor(), 0x00FF00u);
  EXPECT_EQ(list->GetListState(3)->GetFaceColor(), 0xFF0000u);
  // Key 2 exists already; adding a key a second time is refused instead of making a duplicate
  // state.
  EXPECT_FALSE(list->AddPropState(2));
  EXPECT_EQ(list->m_nItemHeight, 30);
  EXPECT_EQ(list->m_nTotalItems, 50);
  EXPECT_EQ(list->m_nReserved3, 5);
  EXPECT_EQ(list->m_bDisplayScrollBar, 1);
  EXPECT_EQ(list->GetBarImage(0)->m_nGraphicsMode, 2);
  EXPECT_EQ(list->GetBarImage(1)->m_nGraphicSector, 4);
}

// The current record: the rectangle part, the two bar images, the list's
// fields (hand-written below), the items, the later groups by version and
// the state list.
TEST_F(VerticalListTest, CurrentRecordHoldsTheFieldsOfItsVersion) {
  // The flags say which later groups a record of the version carries: 4303 has the first, 4304 the
  // first two, 4306 and 6200 all three. 5002 has none although its number is higher than 4306, so
  // a plain "at least" check on the version would give the wrong layout.
  struct Case {
    int version;
    bool groupA, groupB, groupC;
  };
  for (const Case c :
       {Case{6200, true, true, true}, Case{4306, true, true, true}, Case{4304, true, true, false},
        Case{4303, true, false, false}, Case{4300, false, false, false}, Case{5002, false, false, false}}) {
    // Sets the version for all that this round stores, so it has to come before the first Store.
    qvtest::WriteAs(c.version);
    auto list = FilledList();
    std::vector<BYTE> expected = Store([&](CArchive& ar) {
      // The rectangle part is stored here directly and not through the list's own Serialize, so
      // the state count is filled in by hand. It is 4 for the keys 0 to 3.
      list->m_nInactiveStateCount = 4;
      list->CDrawRect::SerializeCurrentFormat(ar);
      list->GetBarImage(0)->SerializePlain(ar);
      list->GetBarImage(1)->SerializePlain(ar);
    });
    // Numbers are stored low byte first. 01 02 03 00 is the bar's face colour, 02 00 the two-byte
    // indicator flag, 0C the bar width 12, 09 the analog join, 18 the item height 24 and 05 the
    // top highlight join. The closing 02 00 00 00 is the item count and must agree with the two
    // item records that follow.
    expected = Cat(expected, Bytes("01 02 03 00  00 00 00 00  00 00  02 00"
                                   " 0C 00 00 00  01 00 00 00  09 00 00 00  00 00 00 00"
                                   " 18 00 00 00  05 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
                                   " 00 00 00 00  01 00 00 00"
                                   " 02 00 00 00"));
    expected = Cat(expected, ItemBytes(*list->GetListItem(0), c.version));
    expected = Cat(expected, ItemBytes(*list->GetListItem(1), c.version));
    // 02 31 37 is the feedback join "17" as a string: one length byte, then the characters.
    expected = Cat(expected, Bytes("05 00 00 00  02 00 00 00  01 00 00 00  01 00 00 00  02 31 37  00"));
    // Ten four-byte fields, the first being the top item's join, 3. The tagged field count grows
    // by the same ten between 4300 and 4301, so a field added to this group changes both.
    if (c.groupA)
      expected = Cat(expected, Bytes("03 00 00 00  00 00 00 00  00 00 00 00  01 00 00 00  00 00 00 00"
                                     " 00 00 00 00  00 00 00 00  00 00 00 00  01 00 00 00  00 00 00 00"));
    // The display item number join 8 and the hide bar join 6. These two fields are the step from
    // 36 to 38 in the tagged count.
    if (c.groupB) expected = Cat(expected, Bytes("08 00 00 00  06 00 00 00"));
    if (c.groupC) {
      // 4D is 77, the value of m_nReserved6. The 1 after it is the number of spare items, each of
      // which follows as a full item record.
      expected = Cat(expected, Bytes("4D 00 00 00  01 00 00 00"));
      expected = Cat(expected, ItemBytes(*list->SpareItems()[0], c.version));
    }
    // The states close the record, after all version groups. A group of the wrong length would
    // therefore also push every state out of place.
    for (CDrawObjPropState* s : States(list->GetInactiveStateList()))
      expected = Cat(expected, Store([&](CArchive& ar) { s->Serialize(ar); }));
    const std::vector<BYTE> written = Store([&](CArchive& ar) { list->Serialize(ar); });
    EXPECT_EQ(Hex(written), Hex(expected)) << c.version;

    // Read back and written again: the same bytes.
    auto copy = Blank();
    EXPECT_EQ(Load(written, [&](CArchive& ar) { copy->Serialize(ar); }), 0u) << c.version;
    EXPECT_EQ(Hex(Store([&](CArchive& ar) { copy->Serialize(ar); })), Hex(written)) << c.version;
    ASSERT_EQ(copy->GetListItemCount(), 2);
    EXPECT_EQ(std::string(copy->GetListItem(0)->m_strText.GetString()), "Kitchen");
    // A value whose group the version lacks is not in the record, so the copy shows 0 and not the
    // 44 of the source. The same holds for the hide bar join and the spare item below.
    EXPECT_EQ(copy->GetListItem(0)->GetIconAnalogJoin(3), c.groupA ? 44 : 0) << c.version;
    EXPECT_EQ(copy->m_nHideBarJoin, c.groupB ? 6 : 0) << c.version;
    EXPECT_EQ(copy->SpareItems().size(), c.groupC ? 1u : 0u) << c.version;
    EXPECT_EQ(Keys(copy->GetInactiveStateList()), (std::vector<int>{0, 1, 2, 3}));
  }
}

// The item record: four containers, the texts and joins, then per icon the
// compressed flag and, from 4301 (not builds 5000-5004), value and join.
TEST_F(VerticalListTest, ItemRecordHoldsIconValuesFrom4301OutsideTheGap) {
  auto list = MakeList();
  Item* item = list->InsertListItem(-1);
  item->m_strText = "A";
  item->m_nDigitalJoin = 2;
  item->SetIconCompressed(0, 1);
  item->SetIconValue(0, 3);
  item->SetIconAnalogJoin(0, 4);
  // One version on each side of both borders: 4300 is the last without values, 4301 the first with
  // them, 5003 lies in the gap and is laid out like 4300, and 5005 has the values again. No
  // WriteAs is needed, as ItemBytes puts the version on the item.
  for (const int version : {4300, 4301, 5003, 5005}) {
    const bool values = version == 4301 || version == 5005;
    std::vector<BYTE> expected = Store([&](CArchive& ar) {
      for (int j = 0; j < 4; ++j) item->GetIcon(j)->SerializePlain(ar);
    });
    // 01 41 is the text "A" behind its length byte, and 02 00 00 00 is the digital join.
    expected = Cat(expected, Bytes("01 41  02 00 00 00  00  00  00 00 00 00  01 00 00 00"));
    // The three numbers of an icon stand together: flag 1, value 3, join 4 for icon 0, then the
    // next icon. They are not stored as three separate arrays.
    expected = Cat(expected, values ? Bytes("01 00 00 00  03 00 00 00  04 00 00 00") : Bytes("01 00 00 00"));
    // The other three icons are still written when nothing is set, with 12 zero bytes each where
    // the version has values and 4 where it has not.
    for (int j = 1; j < 4; ++j)
      expected = Cat(expected, values ? Bytes("00 00 00 00  00 00 00 00  00 00 00 00") : Bytes("00 00 00 00"));
    EXPECT_EQ(Hex(ItemBytes(*item, version)), Hex(expected)) << version;
  }
}

TEST_F(VerticalListTest, OldFilesRepairTheLocalFlagAndTheTotal) {
  // The versions sit around two limits. At 4209 both repairs apply, at 4403 only the one for the
  // total, at 4404 neither.
  for (const int version : {4209, 4403, 4404}) {
    qvtest::WriteAs(version);
    auto list = FilledList();
    list->m_bListIsLocal = 0;
    list->m_nTotalItems = 40;
    const std::vector<BYTE> written = Store([&](CArchive& ar) { list->Serialize(ar); });
    auto copy = Blank();
    EXPECT_EQ(Load(written, [&](CArchive& ar) { copy->Serialize(ar); }), 0u);
    EXPECT_EQ(copy->m_bListIsLocal, version <= 4209 ? 1 : 0) << version;
    // Up to 4403 the stored total of 40 gives way to the real number of items, 2. From 4404 on, a
    // total that differs from the item count is kept.
    EXPECT_EQ(copy->m_nTotalItems, version <= 4403 ? 2 : 40) << version;
  }
}

// The tagged record: the level's count carries 12 fields per item (10
// before 4301) on top of the list's own; the reader accounts for them and
// stops exactly at the end of the record.
TEST_F(VerticalListTest, TaggedRecordWithItemsReadsBackAndEndsWhereItWasWritten) {
  for (const int version : {6200, 4303, 4300}) {
    qvtest::WriteAs(version);
    const Form tagged{version, true};
    auto list = FilledList();
    // With two items this gives 62 fields for 6200, 60 for 4303 and 46 for 4300. The spare item is
    // not part of the sum.
    EXPECT_EQ(list->GetTaggedFieldCount(version),
              version >= 4304 ? 2 * 12 + 38 : (version >= 4301 ? 2 * 12 + 36 : 2 * 10 + 26));
    const std::vector<BYTE> written = Store(
        [&](CArchive& ar) {
          list->Serialize(ar);
          // A marker right behind the record. If the reader takes too few or too many bytes, the
          // number read back into "after" is no longer this one.
          ar << 0x5A5A5A5A;
        },
        tagged);
    auto copy = Blank();
    int after = 0;
    EXPECT_EQ(Load(
                  written,
                  [&](CArchive& ar) {
                    copy->Serialize(ar);
                    ar >> after;
                  },
                  tagged),
              0u)
        << version;
    EXPECT_EQ(after, 0x5A5A5A5A) << version;
    ASSERT_EQ(copy->GetListItemCount(), 2) << version;
    EXPECT_EQ(std::string(copy->GetListItem(1)->m_strItemTemplateData.GetString()), "tpl");
    // A 4300 record has no place for the top item's join, so the copy ends up with 1 and not with
    // the 3 of the source.
    EXPECT_EQ(copy->m_nTopListItemJoin, version >= 4301 ? 3 : 1) << version;
    EXPECT_EQ(copy->m_nHideBarJoin, version >= 4304 ? 6 : 0) << version;
    // The tagged record leaves the spare item out even at 6200, where the plain record carries it.
    EXPECT_TRUE(copy->SpareItems().empty());
    const Form again{version, true};
    EXPECT_EQ(Hex(Store(
                  [&](CArchive& ar) {
                    // The marker is written again as well, so that both byte strings cover the
                    // same range and can be compared whole.
                    copy->Serialize(ar);
                    ar << 0x5A5A5A5A;
                  },
                  again)),
              Hex(written))
        << version;
  }
}

TEST_F(VerticalListTest, TruncatedRecordsAreRefusedAndNoted) {
  for (const Form form : {Form{6200, false}, Form{6200, true}}) {
    auto list = FilledList();
    const std::vector<BYTE> written = Store([&](CArchive& ar) { list->Serialize(ar); }, form);
    // The cuts begin at 0, so empty input must be refused too, and stay below the full size, so
    // each part is really short. Steps of 7 are no multiple of 4, which puts cuts inside four-byte
    // numbers as well as between them.
    for (size_t cut = 0; cut < written.size(); cut += 7) {
      const std::vector<BYTE> part(written.begin(), written.begin() + static_cast<long>(cut));
      auto copy = Blank();
      const auto outcome = ReadWithOutcome(
          part, [&](CArchive& ar) { copy->Serialize(ar); }, form);
      EXPECT_NE(outcome.cause, CArchiveException::none) << "tagged " << form.tagged << " cut at " << cut;
      EXPECT_TRUE(outcome.noted) << "cut at " << cut;
    }
  }
}

TEST_F(VerticalListTest, AForgedItemCountIsRefusedBeforeAnyItemIsMade) {
  auto list = MakeList();
  std::vector<BYTE> bytes = Store([&](CArchive& ar) {
    // A list without default properties has only the state with key 0, hence a count of 1.
    list->m_nInactiveStateCount = 1;
    list->CDrawRect::SerializeCurrentFormat(ar);
    list->GetBarImage(0)->SerializePlain(ar);
    list->GetBarImage(1)->SerializePlain(ar);
  });
  // These 12 bytes and the 11 numbers below fill the place of the list's own fields, in the same
  // layout as in the current record test. If a field is added there, it must be added here too, or
  // the large number below lands on another field and no longer acts as the item count.
  bytes = Cat(bytes, Bytes("00 00 00 00  00 00 00 00  00 00 00 00"));
  for (int i = 0; i < 11; ++i) bytes = Cat(bytes, Bytes("00 00 00 00"));
  // Read low byte first this is 0x0FFFFFFF, about 268 million items, with no item bytes behind it.
  // The reader has to turn the number down before it makes items, which the count of 0 at the end
  // confirms.
  bytes = Cat(bytes, Bytes("FF FF FF 0F"));
  auto copy = Blank();
  const auto outcome = ReadWithOutcome(bytes, [&](CArchive& ar) { copy->Serialize(ar); });
  EXPECT_NE(outcome.cause, CArchiveException::none);
  EXPECT_TRUE(outcome.noted);
  EXPECT_EQ(copy->GetListItemCount(), 0);
}

TEST_F(VerticalListTest, JoinListGivesTheBehaviourJoinThenEachItemsDigitalBeforeSerial) {
  auto list = MakeList();
  list->m_nListAnalogJoin = 9;
  // Only the serial join is set. A join of 0 means none, so the expected text has no digital entry
  // for item 1.
  list->InsertListItem(-1)->m_nSerialJoin = 31;
  Item* both = list->InsertListItem(-1);
  both->m_nDigitalJoin = 22;
  both->m_nSerialJoin = 32;
  // Items are numbered from 1 in the descriptions. The list's own join comes first, then the items
  // in order, and the second item gives its digital join 22 ahead of its serial join 32.
  EXPECT_EQ(std::string(list->ExportJoinList().GetString()),
            "|JOIN=9~IO=INPUT~TYPE=ANALOG~DESC=LIST_BEHAVIOR"
            "|JOIN=31~IO=INPUT~TYPE=SERIAL~DESC=LIST_ITEM_1"
            "|JOIN=22~IO=BOTH~TYPE=DIGITAL~DESC=LIST_ITEM_2"
            "|JOIN=32~IO=INPUT~TYPE=SERIAL~DESC=LIST_ITEM_2");
  list->m_nHideBarJoin = 4;
  both->SetIconAnalogJoin(2, 70);
  // The list's own hide bar join counts as digital just as the items' digital joins do. 31 is in
  // use, but as a serial join, so the digital query must not find it: the kinds are kept apart.
  EXPECT_TRUE(list->UsesDigitalJoin(4));
  EXPECT_TRUE(list->UsesDigitalJoin(22));
  EXPECT_FALSE(list->UsesDigitalJoin(31));
  EXPECT_TRUE(list->UsesAnalogJoin(70));
  EXPECT_TRUE(list->UsesSerialJoin(32));
  CObList joins;
  EXPECT_TRUE(list->GetAnalogJoins(&joins, 0));
  std::vector<int> numbers;
  for (POSITION pos = joins.GetHeadPosition(); pos;) {
    // GetAnalogJoins hands over newly made objects and the CObList does not delete them, so each
    // is taken into a unique_ptr. GetNext has already moved pos on by the time the object is
    // freed.
    std::unique_ptr<CJoinNumber> j(static_cast<CJoinNumber*>(joins.GetNext(pos)));
    numbers.push_back(j->GetNumber());
  }
  // 9 is the list's behaviour join and 70 the join of icon 2 in the second item. The 1 between
  // them is not set in this test; it comes from the list as it was made.
  EXPECT_EQ(numbers, (std::vector<int>{9, 1, 70}));
}

TEST_F(VerticalListTest, ItemsMoveAndLeaveTheirListAlive) {
  auto list = MakeList();
  for (const char* t : {"a", "b", "c"}) list->InsertListItem(-1)->m_strText = t;
  list->InsertListItem(0)->m_strText = "first";
  // The target index counts after the item has been taken out: "first a b c" becomes "a b c" and
  // then "a b first c", with the moved item at index 2.
  list->MoveItem(0, 2);
  std::string order;
  for (int i = 0; i < list->GetListItemCount(); ++i) order += list->GetListItem(i)->m_strText.GetString();
  EXPECT_EQ(order, "abfirstc");
  // Removal passes ownership to the caller. The item loses its index, the items behind it move up
  // and are renumbered, and an index past the end gives null and changes nothing.
  std::unique_ptr<Item> taken = list->RemoveListItem(1);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->GetIndex(), -1);
  EXPECT_EQ(list->GetListItem(1)->GetIndex(), 1);
  EXPECT_EQ(list->RemoveListItem(9), nullptr);
}

TEST_F(VerticalListTest, CloneCopiesItemsStatesAndValuesEightPixelsOff) {
  auto list = FilledList();
  list->GetListItem(0)->SetUniqueId(0);
  list->m_nCurrentInactiveKey = 2;
  std::unique_ptr<CVerticalScrollList> copy(static_cast<CVerticalScrollList*>(list->Clone(nullptr)));
  EXPECT_EQ(copy->GetPosition(), list->GetPosition());
  ASSERT_EQ(copy->GetListItemCount(), 2);
  // The copied items must name the copy as their owner. With the source's pointer left in them
  // they would refer to a list that may be gone before they are.
  EXPECT_EQ(copy->GetListItem(0)->GetOwner(), copy.get());
  EXPECT_EQ(std::string(copy->GetListItem(0)->GetIconName(2).GetString()), "star.png");
  EXPECT_EQ(copy->GetListItem(0)->GetIconAnalogJoin(3), 44);
  EXPECT_EQ(Keys(copy->GetInactiveStateList()), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(copy->GetListState(3)->GetFaceColor(), 0xFF0000u);
  EXPECT_EQ(copy->m_nHideBarJoin, 6);
  EXPECT_EQ(copy->m_nTopListItemJoin, 3);
  // The current state is a pointer, so the copy has to find it among its own states through the
  // key. Key 2 was made current in the source, and the copy's pointer must lead to the state with
  // mode 2.
  EXPECT_EQ(copy->m_pCurrentInactiveState->GetMode(), 2);
  EXPECT_EQ(copy->GetBarImageCompressed(1), 1);
}

TEST_F(VerticalListTest, IconPlacementFollowsTheAlignment) {
  struct Case {
    int alignment;
    CRect expected;
  };
  // Row 0..200 wide, row top 40, 30 high, frame 2, icon 20.
  for (const Case c :
       {Case{0, CRect(2, 47, 22, 65)}, Case{1, CRect(90, 47, 110, 65)}, Case{2, CRect(178, 47, 198, 65)}}) {
    CRect r(0, 40, 200, 70);
    // The rectangle is changed in place. Left alignment starts after the frame at 2, centring
    // gives (200 - 20) / 2 = 90, and right alignment ends before the frame at 198 and starts at
    // 178. Top and bottom do not depend on the alignment.
    CVerticalScrollList::PlaceIcon(r, c.alignment, 2, 200, 20, 40);
    EXPECT_EQ(r, c.expected) << c.alignment;
  }
  CRect text(0, 40, 200, 70);
  // For a left icon the text begins at 21, one pixel before the icon's right edge at 22. For a
  // right icon the text's right edge moves in by 21, from 200 to 179. Only the edge on the icon's
  // side changes.
  CVerticalScrollList::ShiftTextForIcon(text, CRect(2, 45, 22, 65), 0);
  EXPECT_EQ(text.left, 21);
  CVerticalScrollList::ShiftTextForIcon(text, CRect(2, 45, 22, 65), 2);
  EXPECT_EQ(text.right, 179);
}

TEST_F(VerticalListTest, CompileLeavesOutEmptyListsAndWarnsOnFamiliesWithoutAListControl) {
  {
    Compile c;
    auto list = MakeList();
    list->m_bDisplayScrollBar = 0;
    EXPECT_EQ(list->CompileForPanel(c.page.get()), 0);  // no items, no bar
    list->InsertListItem(-1);
    list->m_nItemHeight = 200;
    // A row of 200 does not fit into the list's 120 pixels, so the result is 1. Like the empty
    // list above, which gives 0, it is left out without a message.
    EXPECT_EQ(list->CompileForPanel(c.page.get()), 1);  // lower than one row
    EXPECT_TRUE(c.sink.lines.empty());
    list->m_nItemHeight = 30;
    // The result is 0 here as well although no control was made; only the warning and the control
    // count tell this case from a list that was compiled.
    EXPECT_EQ(list->CompileForPanel(c.page.get()), 0);
    ASSERT_EQ(c.sink.lines.size(), 1u);
    EXPECT_EQ(c.sink.lines[0],
              "CompileWarning: []:[List]:The panel's family has no list control; the list has not been compiled.");
    EXPECT_EQ(c.Controls(), 0);
  }
  {
    // The GRN family: a page of another family has no list settings to take.
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SHIPPED_DEVICES), PNL_OK);
    // The panel is chosen after its database has been opened and before the compile page is made.
    Use("GRN-500");
    Compile c;
    auto list = MakeList();
    list->InsertListItem(-1);
    // The panel is of the GRN family but the page is not a GRN conversion page, so the list gives
    // up with -1.
    EXPECT_EQ(list->CompileForPanel(c.page.get()), -1);
  }
}

namespace {

// The kind byte of each record of a GRN page's drawing list.
std::vector<int> RecordKinds(CGRNPageConversion& page) {
  std::vector<int> kinds;
  for (const CDataBlock* b = page.GetDisplayList(); b; b = b->next)
    if (b->size > 7) kinds.push_back(b->data[7]);
  return kinds;
}

// A compile context that gives out one free analog join.
class FreeJoinContext : public qv::objects::CObjectCompileContext {
 public:
  CString GetPanelType() const override { return pnlGetPanelType("") ? "GRN" : ""; }
  BOOL FindPage(const CString& name, qv::objects::CompilePageInfo& info) const override {
    // Three cases for page flips: "Lights" exists and is compiled, "Off" exists but is not
    // compiled, and any other name is unknown.
    if (name != "Lights" && name != "Off") return FALSE;
    info.name = name;
    info.compile = name == "Lights";
    info.slot = 4;
    return TRUE;
  }
  void GetDefaultPageEffect(int& e, int& d) const override { e = d = -1; }
  CString FindInterlock(int) const override { return CString(); }
  BOOL CompilesAllStates() const override { return FALSE; }
  void ForEachObject(void (*)(CDrawObj*, void*), void*) const override {}
  void ReportWarning(WPARAM, const CString&) override {}
  void ReportError(const CString&) override {}
  // The same number on each call, so a list that asks for a join can be recognised by 77.
  int GetFreeAnalogJoin() override { return 77; }
};

// The shipped panels and a GRN panel of the test's own that takes the list
// control (no rows as legends) with the top item's join as the page's list
// join (property 417).
void UseGrnPanels(const std::string& folder) {
  std::ifstream in(std::string(QV_SHIPPED_DEVICES) + "/devices.txt");
  std::stringstream text;
  // The new panel takes over GRN-500 and changes two properties for object type 39, the type id
  // MakeList uses. Both panels are thus in one database, and a test picks its case with Use.
  text << in.rdbuf() << "\n[panel GRN-LIST]\nlike = GRN-500\nid = 990\nprop.325@39 = 1\nprop.417@39 = 2\n";
  std::filesystem::create_directories(folder);
  // The stream is a temporary that is closed at the end of this statement, so the file is complete
  // before the database is opened from it.
  std::ofstream(folder + "/devices.txt") << text.str();
  qvpanelcaps::ResetLibrary();
  // A failed ASSERT leaves only this helper; the calling test records the failure and carries on.
  // The macro also requires the function to return void.
  ASSERT_EQ(pnlOpenNewDatabase(folder.c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
}

}  // namespace

// On a panel that asks for rows as legends (property 325), every shown item
// becomes a legend of its own, and the scroll bar a gauge; the page takes
// the list settings, the list a free analog join that it keeps.
TEST_F(VerticalListTest, TheGrnListCompilesItsRowsAsLegendsAndItsBarAsAGauge) {
  qvtest::TempDir dir;
  UseGrnPanels(dir.file("db"));
  Use("GRN-500");
  FreeJoinContext context;
  // Declared after the context and so destroyed before it, which keeps the context alive for as
  // long as the scope refers to it.
  qv::objects::CompileContextScope scope(&context);
  GrnCompile c;
  auto list = MakeList(CRect(10, 20, 210, 140));  // four rows of 30
  // With no analog join of its own the list has to ask the context for one, and gets 77.
  list->m_nListAnalogJoin = 0;
  // The total is set below the 12 items added further down. Only the first ten may be compiled.
  list->m_nTotalItems = 10;
  list->m_nScrollBarWidth = 12;
  list->m_nHardButtonUp = 1;
  for (int i = 0; i < 12; ++i) {
    CVerticalScrollListChildItem* item = list->InsertListItem(-1);
    item->m_strText.Format("Row %d", i + 1);
    item->m_nDigitalJoin = 50 + i;
  }
  // The context knows "Lights" as a compiled page, and "(Return)" is not a page name at all.
  // Neither may cause a warning: the three lines checked at the end are all about the long text.
  list->GetListItem(0)->m_strPageFlip = "Lights";
  list->GetListItem(1)->m_strPageFlip = "(Return)";
  list->GetListItem(2)->m_strText = "A text far too long for the row of the list";
  ASSERT_EQ(list->CompileForPanel(&c.page), 0) << (c.sink.lines.empty() ? "" : c.sink.lines.back());
  EXPECT_EQ(list->m_nListAnalogJoin, 77);  // kept
  EXPECT_EQ(c.page.GetListObj(), 1);
  EXPECT_EQ(c.page.GetTotalItems(), 10);
  EXPECT_EQ(c.page.GetVisibleItems(), 4);
  EXPECT_EQ(c.page.GetListAnalogJoin(), 77);  // no property 417: the list's own join
  EXPECT_EQ(c.page.GetHardButtonUp(), 1);
  // The rows and the bar are compiled as other kinds of object, yet the current object id must be
  // the list's own 39 afterwards.
  EXPECT_EQ(pnlGetCurrectObjID(), 39);
  const std::vector<int> kinds = RecordKinds(c.page);
  // Ten legend records, each at its row (item 5 in row 0 again), then the
  // bar's gauge at the right edge.
  std::vector<const CDataBlock*> records;
  // The pointers lead into the page's own list and stay valid as long as the page does; nothing is
  // copied or handed over.
  for (const CDataBlock* b = c.page.GetDisplayList(); b; b = b->next) records.push_back(b);
  ASSERT_EQ(records.size(), 11u);
  // Puts four bytes together with the highest first. Each is widened to DWORD before the shift, as
  // shifting a plain int would overflow for a first byte of 0x80 or more.
  auto be32 = [](const BYTE* p) { return (DWORD{p[0]} << 24) | (DWORD{p[1]} << 16) | (DWORD{p[2]} << 8) | p[3]; };
  for (int i = 0; i < 10; ++i) {
    ASSERT_GE(records[static_cast<size_t>(i)]->size, 16u);
    // "Row 1", "Row 10" and the long text all give a record of one size, so the length of the text
    // does not show in it.
    EXPECT_EQ(records[static_cast<size_t>(i)]->size, records[0]->size) << i;
    EXPECT_EQ(be32(records[static_cast<size_t>(i)]->data + 8), 10u) << i;                   // left
    // The rows start over after every fourth item: index 3 is at 20 + 90 = 110, index 4 at 20
    // again, and index 9 at 50.
    EXPECT_EQ(be32(records[static_cast<size_t>(i)]->data + 12), 20u + (i % 4) * 30u) << i;  // top
  }
  ASSERT_GE(records[10]->size, 16u);
  EXPECT_NE(records[10]->size, records[0]->size);
  // The list's right edge 210 less the bar width 12.
  EXPECT_EQ(be32(records[10]->data + 8), 198u);                       // the bar's left edge
  EXPECT_EQ(std::find(kinds.begin(), kinds.end(), 13), kinds.end());  // no list control
  // The row's text is checked in each of its normal-look inactive states.
  ASSERT_EQ(c.sink.lines.size(), 3u);
  for (const std::string& line : c.sink.lines)
    EXPECT_EQ(line,
              "CompileWarning: [Main]:[List with Text \"A text far too long ...\"]:Text in line 3 does not fit on "
              "the object's, but has been compiled.");
}

// On a panel without rows as legends the list is one list control with its
// items; a page flip to a page that is not compiled is warned about and
// handed as "(None)"; property 417 makes the top item's join the page's
// list join.
TEST_F(VerticalListTest, TheGrnListControlTakesItsItemsAndThePagesListJoin) {
  qvtest::TempDir dir;
  UseGrnPanels(dir.file("db"));
  Use("GRN-LIST");
  FreeJoinContext context;
  qv::objects::CompileContextScope scope(&context);
  GrnCompile c;
  auto list = MakeList();
  // The list's own join and the top item's join differ, so the page's 3 below can only have come
  // from the top item's join.
  list->m_nListAnalogJoin = 40;
  list->m_nTopListItemJoin = 3;
  for (const char* flip : {"Lights", "Off"}) {
    CVerticalScrollListChildItem* item = list->InsertListItem(-1);
    item->m_strText = "Row";
    item->m_nDigitalJoin = 50;
    item->m_strPageFlip = flip;
  }
  ASSERT_EQ(list->CompileForPanel(&c.page), 0) << (c.sink.lines.empty() ? "" : c.sink.lines.back());
  EXPECT_EQ(c.page.GetListAnalogJoin(), 3);
  EXPECT_EQ(c.page.GetTotalItems(), 2);
  const std::vector<int> kinds = RecordKinds(c.page);
  // Both items are in one record of kind 13, the list control; there are no legends and no gauge
  // beside it.
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_EQ(kinds[0], 13);
  const BYTE* b = c.page.GetDisplayList()->data;
  // The total is a two-byte number with the high byte first. The item whose page flip was turned
  // down still counts.
  EXPECT_EQ((b[38] << 8) | b[39], 2) << "total items";
  ASSERT_EQ(c.sink.lines.size(), 1u);
  EXPECT_EQ(c.sink.lines[0],
            "CompileWarning: [Main]:The item 2 has page flip to Off . But this page is set not to be compiled.");
}

// ---- Drawing ----

namespace {

// Counts the pixels that differ from the background. The right and bottom edges are left out, as
// usual for a CRect, so neighbouring areas do not count a pixel twice.
int CountInk(const qv::gdi::testing::Surface& s, const CRect& r, COLORREF background) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += s.Pixel(x, y) != background ? 1 : 0;
  return n;
}

}  // namespace

TEST_F(VerticalListTest, DrawPaintsTheFaceTheBarAndOnlyTheVisibleRows) {
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  auto list = MakeList(CRect(10, 10, 110, 70));  // two rows of 30
  list->m_nScrollBarWidth = 10;
  list->m_crBarFace = RGB(0, 0, 255);
  list->m_crBarIndicator = RGB(0, 255, 0);
  CDrawObjPropState* state = list->GetListState(0);
  state->SetFaceColor(RGB(255, 255, 0));
  state->TextDisplay().m_crTextColor = RGB(0, 0, 0);
  for (const char* t : {"One", "Two", "Three"}) list->InsertListItem(-1)->m_strText = t;
  qv::gdi::testing::Surface s(120, 100);
  CDC dc(s.dc());
  // Four zeros ask for the whole object to be drawn, whereas the call at the end of the test
  // passes a real repaint rectangle.
  list->Draw(&dc, 0, 0, 0, 0);
  const COLORREF face = RGB(255, 255, 0);
  const int f = state->GetFrameThickness();
  EXPECT_EQ(s.Pixel(10 + f, 10 + f), face);
  // The strip: the rightmost 10 pixels of the face; the indicator covers
  // two thirds of it from the top (two of three rows are visible).
  const int x = 110 - f - 5, thumb = (60 - 2 * f) * 2 / 3;
  EXPECT_EQ(s.Pixel(x, 10 + f), RGB(0, 255, 0));
  EXPECT_EQ(s.Pixel(x, 10 + f + thumb - 1), RGB(0, 255, 0));
  // The first pixel below the indicator must show the bar's face again, which pins the length to
  // the pixel.
  EXPECT_EQ(s.Pixel(x, 10 + f + thumb), RGB(0, 0, 255));
  // Text in both rows, none outside the object.
  EXPECT_GT(CountInk(s, CRect(10 + f, 10 + f, 100 - f, 40), face), 0);
  EXPECT_GT(CountInk(s, CRect(10 + f, 40, 100 - f, 70 - f), face), 0);
  // The third item would start at 70, right below the object. Any pixel there that is not white
  // means a hidden row was drawn.
  EXPECT_EQ(CountInk(s, CRect(0, 70, 120, 100), RGB(255, 255, 255)), 0);
  // A repaint rectangle that misses the object draws nothing.
  qv::gdi::testing::Surface t(120, 100);
  CDC dc2(t.dc());
  // The rectangle runs from 80 to 95 while the object ends at 70.
  list->Draw(&dc2, 0, 80, 50, 95);
  EXPECT_EQ(CountInk(t, CRect(0, 0, 120, 100), RGB(255, 255, 255)), 0);
}

TEST_F(VerticalListTest, DrawShowsNothingWithoutRowsAndTheEmptyBarWithoutItems) {
  auto list = MakeList(CRect(0, 0, 60, 20));  // lower than one row
  list->m_bDisplayScrollBar = 0;
  list->InsertListItem(-1)->m_strText = "x";
  qv::gdi::testing::Surface s(70, 40);
  CDC dc(s.dc());
  list->Draw(&dc, 0, 0, 0, 0);
  // With no room for a row and the bar switched off, not even the face is painted. The surface is
  // therefore still white when the second list is drawn on it.
  EXPECT_EQ(CountInk(s, CRect(0, 0, 70, 40), RGB(255, 255, 255)), 0);
  auto empty = MakeList(CRect(0, 0, 60, 30));
  empty->m_nScrollBarWidth = 8;
  empty->m_crBarFace = RGB(0, 0, 255);
  empty->m_crBarIndicator = RGB(0, 255, 0);
  empty->Draw(&dc, 0, 0, 0, 0);
  const int f = empty->GetListState(0)->GetFrameThickness();
  // The last pixel inside the frame at the bottom right belongs to the strip, so finding the
  // indicator's colour there shows that it reaches the very end.
  EXPECT_EQ(s.Pixel(60 - f - 1, 30 - f - 1), RGB(0, 255, 0));  // the indicator fills the strip
}

// ---- Panel changes ----

namespace {

// A page that holds objects (and owns them) and supports the types it is given.
class ListPage : public CObjectPage {
 public:
  explicit ListPage(bool lists, int kind = 39) : m_lists(lists), m_kind(kind) {}
  // The CObList holds bare pointers, so the objects are deleted here. The project is a member and
  // outlives this body, so it still exists while they go.
  ~ListPage() {
    while (!m_list.IsEmpty()) delete static_cast<CDrawObj*>(m_list.RemoveHead());
  }
  CObjectProject* GetProject() const override { return &m_project; }
  CSize GetPageSize() const override { return CSize(640, 480); }
  CString GetPageName() const override { return "Rooms"; }
  CObList* GetDrawObjList() override { return &m_list; }
  // Only the one type given to the constructor can be refused; all others count as supported, the
  // placeholder's included.
  BOOL IsObjectTypeSupported(int typeId) const override { return typeId != m_kind || m_lists; }
  // The new object takes the old one's place in the order and is told its page. The old one is
  // neither deleted nor kept, so whoever asked for the exchange has to free it. An object that is
  // not on the page gives 0 and changes nothing.
  int ReplaceObject(CDrawObj* oldObject, CDrawObj* newObject) override {
    POSITION pos = m_list.Find(oldObject);
    if (!pos) return 0;
    m_list.SetAt(pos, newObject);
    newObject->SetPageItem(this);
    return 1;
  }

 private:
  mutable kindtest::CBoxProject m_project;
  bool m_lists;
  int m_kind;
  CObList m_list;
};

}  // namespace

TEST_F(VerticalListTest, APanelWithoutListsGetsAPlaceholderInTheListsPlace) {
  ListPage page(false);
  CVerticalScrollList* list = MakeList().release();
  list->SetPageItem(&page);
  page.GetDrawObjList()->AddTail(list);
  // Size and panel name are the same on both sides, so the missing list support is the only reason
  // for the exchange. The result 1 reports it.
  EXPECT_EQ(list->CheckPanelSupport(640, 480, 0, "TEST-RICH", 640, 480, 0, "TEST-RICH", 0), 1);
  std::unique_ptr<CVerticalScrollList> replaced(list);  // the caller owns it now
  ASSERT_EQ(page.GetDrawObjList()->GetCount(), 1);
  auto* placeholder = dynamic_cast<CUnknown*>(static_cast<CObject*>(page.GetDrawObjList()->GetHead()));
  ASSERT_NE(placeholder, nullptr);
  // The placeholder keeps the type id of the object it stands for.
  EXPECT_EQ(placeholder->GetReplacedClassId(), 39);
  EXPECT_EQ(placeholder->GetPosition(), replaced->GetPosition());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Cannot directly convert a List object because the requested panel type does not support it.");
}

TEST_F(VerticalListTest, APanelWithListsKeepsTheList) {
  ListPage page(true);
  CVerticalScrollList* list = MakeList().release();
  list->SetPageItem(&page);
  page.GetDrawObjList()->AddTail(list);
  // With 0 the list stays in the page, whose destructor frees it, so no unique_ptr may take it
  // here.
  EXPECT_EQ(list->CheckPanelSupport(640, 480, 0, "TEST-RICH", 640, 480, 0, "TEST-RICH", 0), 0);
  EXPECT_EQ(page.GetDrawObjList()->GetHead(), list);
  EXPECT_TRUE(messages.empty());
}

TEST_F(VerticalListTest, DisplaysAndLinesThePanelCannotHoldGiveWayToAPlaceholderAndOthersStay) {
  for (const int typeId : {14, 13, 12, 27, 16, 15, 4}) {
    // The messages are collected across the whole test, so they are cleared for each type; the
    // count of one below depends on it.
    messages.clear();
    ListPage page(false, typeId);
    CQWNObjectFactory factory;
    CDrawObj* timer = factory.NewObject(typeId, TRUE, 10, 10, 100, 40);
    timer->SetPageItem(&page);
    page.GetDrawObjList()->AddTail(timer);
    EXPECT_EQ(timer->CheckPanelSupport(640, 480, 0, "TEST-RICH", 640, 480, 0, "TEST-RICH", 0), 1) << typeId;
    // The page has let go of the replaced object. Taking it over here frees it, and its type name
    // is still needed for the expected message.
    std::unique_ptr<CDrawObj> replaced(timer);
    EXPECT_NE(dynamic_cast<CUnknown*>(static_cast<CObject*>(page.GetDrawObjList()->GetHead())), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot directly convert a " + std::string(replaced->GetTypeName().GetString()) +
                               " object because the requested panel type does not support it.");
    // The same type on a page that supports it: the object must stay, with result 0. This shows
    // that the refusal above came from the page and not from the type.
    ListPage other(true, typeId);
    CDrawObj* kept = factory.NewObject(typeId, TRUE, 10, 10, 100, 40);
    kept->SetPageItem(&other);
    other.GetDrawObjList()->AddTail(kept);
    EXPECT_EQ(kept->CheckPanelSupport(640, 480, 0, "TEST-RICH", 640, 480, 0, "TEST-RICH", 0), 0) << typeId;
    EXPECT_EQ(other.GetDrawObjList()->GetHead(), kept);
  }
}
