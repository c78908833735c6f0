// Border, line, legend, scripted control, subpage reference and scrolling
// list: records in their forms, truncated records, copies, join lists and
// compile steps.
#include "kindtest.h"
#include "qvobjects/border.h"
#include "qvtest/writtenbuild.h"
#include "qvobjects/legend.h"
#include "qvobjects/script.h"
#include "qvobjects/scrolllist.h"
#include "qvobjects/subobject.h"
#include "qvarchive/tagged.h"
#include "qvmodel/objectroles.h"

using namespace kindtest;

namespace {

// The tests turn objects into bytes with Store, read them into fresh objects and compare either
// the fields or the bytes of a second save. The layout tests put the expected record together by
// hand, and the compile tests look at the return value, the number of controls or records made and
// the last message in the sink. The file version set with WriteAs is shared state, so it is set
// before the records that depend on it are stored.
class DisplayKindsTest : public kindtest::KindTest {};

// A type number for the factory and the name that GetTypeName must return for it.
struct Kind {
  int typeId;
  const char* typeName;
};
const Kind kKinds[] = {{2, "Border"},      {4, "Line"}, {11, "Legend"}, {35, "Pivra Object"}, {10, "Subpage Reference"},
                       {36, "Scroll List"}};

// Creates an object of the same run-time class as the given one, even through a base reference,
// and hands it to the caller. It does not go through Make, so what the tests find in it after
// loading has to come from the class itself or from the record.
std::unique_ptr<CDrawObj> Empty(const CDrawObj& like) {
  return std::unique_ptr<CDrawObj>(static_cast<CDrawObj*>(like.GetRuntimeClass()->CreateObject()));
}

}  // namespace

TEST_F(DisplayKindsTest, EveryKindSavesReopensAndSavesTheSameBytesInEachForm) {
  // The current version is tried plain and tagged, the older 4303 only plain.
  for (const Form form : {Form{6200, false}, Form{6200, true}, Form{4303, false}}) {
    qvtest::WriteAs(form.fileVersion);
    for (const Kind& k : kKinds) {
      auto o = Make<CDrawObj>(k.typeId);
      ASSERT_TRUE(o) << k.typeName;
      EXPECT_EQ(std::string(o->GetTypeName().GetString()), k.typeName);
      o->SetDescription("described");
      const std::vector<BYTE> written = Store([&](CArchive& ar) { o->Serialize(ar); }, form);
      auto copy = Empty(*o);
      const auto outcome = ReadWithOutcome(
          written, [&](CArchive& ar) { copy->Serialize(ar); }, form);
      ASSERT_EQ(outcome.cause, CArchiveException::none)
          << k.typeName << " tagged " << form.tagged << " " << outcome.message;
      // Comparing the two saves finds fields that are written but not read back, or read in
      // another order, without naming any field. The description set above makes sure that at
      // least one value differs from a new object.
      EXPECT_EQ(Hex(Store([&](CArchive& ar) { copy->Serialize(ar); }, form)), Hex(written))
          << k.typeName << " tagged " << form.tagged;
    }
  }
}

TEST_F(DisplayKindsTest, EveryTruncatedRecordIsRefusedAndNoted) {
  for (const Kind& k : kKinds) {
    auto o = Make<CDrawObj>(k.typeId);
    const std::vector<BYTE> written = Store([&](CArchive& ar) { o->Serialize(ar); });
    // Cuts at 0, 5, 10 and so on, always below the full size, so no part is a complete record.
    // Each cut is read into a new object, so nothing is left over from the one before.
    for (size_t cut = 0; cut < written.size(); cut += 5) {
      const std::vector<BYTE> part(written.begin(), written.begin() + static_cast<long>(cut));
      auto copy = Empty(*o);
      const auto outcome = ReadWithOutcome(part, [&](CArchive& ar) { copy->Serialize(ar); });
      // Two things are required of each cut: the read ends with an archive error, and the error is
      // noted. A reader that quietly accepted a short record would fail the first check.
      EXPECT_NE(outcome.cause, CArchiveException::none) << k.typeName << " cut at " << cut;
      EXPECT_TRUE(outcome.noted) << k.typeName << " cut at " << cut;
    }
  }
}

TEST_F(DisplayKindsTest, BorderRecordIsTheRectanglePartTheFillModeAndTheInactiveList) {
  auto o = Make<CBorder>(2);
  o->SetFillMode(1);
  EXPECT_EQ(o->GetInactivePropState(0)->GetFaceColorFlag() & 2, 2);
  // The qualified call writes the rectangle level alone, even if the class overrides the method.
  // The parts are then joined with nothing between them, so the comparison also shows that the
  // record has no count or separator before its states.
  std::vector<BYTE> expected = Store([&](CArchive& ar) { o->CDrawRect::SerializeCurrentFormat(ar); });
  // The fill mode 1 as a four-byte number, lowest byte first.
  expected = Cat(expected, Bytes("01 00 00 00"));
  for (CDrawObjPropState* s : States(o->GetInactiveStateList()))
    expected = Cat(expected, Store([&](CArchive& ar) { s->Serialize(ar); }));
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { o->Serialize(ar); })), Hex(expected));
}

TEST_F(DisplayKindsTest, LineRecordIsTheRectanglePartTheThicknessAndTheInactiveList) {
  // Left is greater than right on purpose. A line runs from its start to its end, so the rectangle
  // must not be normalised, as the checks at the end confirm.
  auto o = Make<CLine>(4, CRect(100, 50, 20, 80));
  o->m_nLineThickness = 3;
  std::vector<BYTE> expected = Store([&](CArchive& ar) { o->CDrawRect::SerializeCurrentFormat(ar); });
  expected = Cat(expected, Bytes("03 00 00 00"));
  for (CDrawObjPropState* s : States(o->GetInactiveStateList()))
    expected = Cat(expected, Store([&](CArchive& ar) { s->Serialize(ar); }));
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { o->Serialize(ar); })), Hex(expected));
  // The drawn direction is kept.
  EXPECT_EQ(o->GetPosition().left, 100);
  EXPECT_EQ(o->GetPosition().right, 20);
  EXPECT_EQ(o->GetHandleCount(), 2);
}

TEST_F(DisplayKindsTest, LegacyLineTakesItsThicknessAndColourFromTheFrame) {
  auto o = Make<CLine>(4);
  CDrawObjPropState* first = o->GetInactivePropState(0);
  // The thickness and the face colour of the source are left alone. If the loaded line has 3 and
  // red, they can only have come from the frame fields of the 2100 record.
  first->SetFrameWidth(3);
  first->SetFrameColor(RGB(255, 0, 0));
  const Form legacy{2100, false};
  const std::vector<BYTE> written = Store([&](CArchive& ar) { o->Serialize(ar); }, legacy);
  std::unique_ptr<CLine> copy(static_cast<CLine*>(CLine::CreateObject()));
  EXPECT_EQ(Load(
                written, [&](CArchive& ar) { copy->Serialize(ar); }, legacy),
            0u);
  EXPECT_EQ(copy->m_nLineThickness, 3);
  EXPECT_EQ(copy->GetInactivePropState(0)->GetFaceColor(), RGB(255, 0, 0));
}

TEST_F(DisplayKindsTest, LegendKeepsItsModesOfBothGroups) {
  auto o = Make<CLegend>(11);
  // The modes are added as 2, then 1, and come back as 0, 1, 2, so the list is ordered by key and
  // not by time of adding. A key that is already there is refused. The second group is separate:
  // its 5 shows up only in the active list.
  ASSERT_TRUE(o->AddPropState(2));
  ASSERT_TRUE(o->AddPropState(1));
  EXPECT_FALSE(o->AddPropState(1));
  ASSERT_TRUE(o->AddSecondPropState(5));
  const std::vector<BYTE> written = Store([&](CArchive& ar) { o->Serialize(ar); });
  std::unique_ptr<CLegend> copy(static_cast<CLegend*>(CLegend::CreateObject()));
  EXPECT_EQ(Load(written, [&](CArchive& ar) { copy->Serialize(ar); }), 0u);
  EXPECT_EQ(Keys(copy->GetInactiveStateList()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Keys(copy->GetActiveStateList()), (std::vector<int>{0, 5}));
  EXPECT_EQ(std::string(States(copy->GetInactiveStateList()).back()->GetText().GetString()), "Legend");
}

TEST_F(DisplayKindsTest, LegacyLegendGetsIndirectTextAndTheInactiveFaceColour) {
  auto o = Make<CLegend>(11);
  // In the old form an indirect text is marked within the text itself: "@12" is read as the flag 1
  // and the join 12.
  o->GetActivePropState(0)->TextDisplay().m_strText = "@12";
  o->GetInactivePropState(0)->SetFaceColor(RGB(1, 2, 3));
  const Form legacy{2100, false};
  const std::vector<BYTE> written = Store([&](CArchive& ar) { o->Serialize(ar); }, legacy);
  std::unique_ptr<CLegend> copy(static_cast<CLegend*>(CLegend::CreateObject()));
  EXPECT_EQ(Load(
                written, [&](CArchive& ar) { copy->Serialize(ar); }, legacy),
            0u);
  EXPECT_EQ(copy->GetActivePropState(0)->GetIndirectTextFlag(), 1);
  EXPECT_EQ(copy->GetActivePropState(0)->GetIndirectTextJoin(), 12);
  // The colour was set only on the inactive state of the source, so the reader has to carry it
  // over to the active one.
  EXPECT_EQ(copy->GetActivePropState(0)->GetFaceColor(), RGB(1, 2, 3));
}

TEST_F(DisplayKindsTest, SubpageReferenceReadsItsFieldsByVersion) {
  auto o = Make<CSubObject>(10);
  o->SetSubpageName("Menu");
  o->m_nSerialOffset = 7;
  o->m_nShowJoin = 9;
  o->m_bLogicEnabled = 1;
  o->m_exits.Add("(None)");
  o->m_exits.Add("");
  o->m_exits.Add("Button1");
  // Neither "(None)" nor the empty entry counts as an exit, which leaves Button1. All three are
  // still kept in the list and saved.
  EXPECT_EQ(o->CountNavigationExits(), 1);
  struct Case {
    int version;
    int serialOffset;
    int showJoin;
    int logicEnabled;
    int exits;
  };
  // The fields of a record of each version, after the rectangle part.
  const auto fieldsOf = [](int version) {
    std::string f = "04 'Menu' 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00";
    if (version >= 2400) f += " 07 00 00 00 00 00 00 00 00 00 00 00";
    if (version >= 2502) f += " 00 00 00 00 00 00 00 00";
    if (version >= 2507) f += " 00 00 00 00";
    if (version >= 3301)
      f += " 00 00 00 00 00 00 00 00 00 00 00 00 09 00 00 00 00 00 00 00 00 00 00 00"
           " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    if (version >= 3308) f += " 01 00 00 00";
    if (version >= 3814) f += " 01 00 00 00 03 00 06 '(None)' 00 07 'Button1'";
    return Bytes(f);
  };
  // (The rectangle part of this program is read back from 3100 on.)
  for (const Case c : {Case{3300, 7, 0, 0, 0}, Case{3301, 7, 9, 0, 0}, Case{3308, 7, 9, 1, 0}, Case{3813, 7, 9, 1, 0},
                       Case{3814, 7, 9, 1, 3}}) {
    // Set before the rectangle part is stored, so that this part and the fields behind it belong
    // to the same version.
    qvtest::WriteAs(c.version);
    const Form form{c.version, false};
    const std::vector<BYTE> rect = Store([&](CArchive& ar) { o->CDrawRect::SerializeCurrentFormat(ar); }, form);
    const std::vector<BYTE> record = Cat(rect, fieldsOf(c.version));
    std::unique_ptr<CSubObject> copy(static_cast<CSubObject*>(CSubObject::CreateObject()));
    EXPECT_EQ(Load(
                  record, [&](CArchive& ar) { copy->Serialize(ar); }, form),
              0u)
        << c.version;
    EXPECT_EQ(std::string(copy->GetSubpageName().GetString()), "Menu") << c.version;
    // The record brings back the name alone. The page itself is not attached by reading.
    EXPECT_EQ(copy->GetSubpage(), nullptr);
    EXPECT_EQ(copy->m_nSerialOffset, c.serialOffset) << c.version;
    EXPECT_EQ(copy->m_nShowJoin, c.showJoin) << c.version;
    EXPECT_EQ(copy->m_bLogicEnabled, c.logicEnabled) << c.version;
    EXPECT_EQ(copy->m_exits.GetSize(), c.exits) << c.version;
  }
  // Today's writer writes every field.
  qvtest::WriteAs(6200);
  const std::vector<BYTE> rect = Store([&](CArchive& ar) { o->CDrawRect::SerializeCurrentFormat(ar); });
  EXPECT_EQ(Hex(Store([&](CArchive& ar) { o->Serialize(ar); })), Hex(Cat(rect, fieldsOf(6200))));
}

TEST_F(DisplayKindsTest, SubpageReferenceListsItsOffsetsAsJoinLines) {
  auto o = Make<CSubObject>(10);
  // An offset of 0 gives no line, so a new reference exports an empty text. Once both are set, the
  // digital line comes before the serial one.
  EXPECT_EQ(std::string(o->ExportJoinList().GetString()), "");
  o->m_nDigitalOffset = 100;
  o->m_nSerialOffset = 20;
  EXPECT_EQ(std::string(o->ExportJoinList().GetString()),
            "|JOIN=100~IO=INPUT~TYPE=DIGITAL~DESC=SUBOBJ_OFFSET|JOIN=20~IO=INPUT~TYPE=SERIAL~DESC=SUBOBJ_OFFSET");
}

TEST_F(DisplayKindsTest, AReferenceToAPageThatIsGoneIsReportedNotCompiled) {
  Compile c;
  auto o = Make<CSubObject>(10);
  o->SetSubpageName("Gone");
  // The result is 0 although no control was made, so the return value alone does not tell whether
  // the object was compiled. The message does.
  EXPECT_EQ(o->CompileForPanel(c.page.get()), 0);
  EXPECT_EQ(c.Controls(), 0);
  ASSERT_FALSE(c.sink.lines.empty());
  EXPECT_NE(c.sink.lines.back().find("[Main]:[Subpage]: Subpage reference can not find subpage source, 'Gone'."),
            std::string::npos)
      << c.sink.lines.back();
}

TEST_F(DisplayKindsTest, ScrollListJoinLinesAndItsJoinZeroRule) {
  auto o = Make<CScrollList>(36);
  CScrollListPropState* state = o->FirstState();
  // The items are numbered by their place in the list, not by the lines written: the second has
  // join 0 and gets no line, yet the third is still SCROLL_LIST_ITEM_3. The analog join follows
  // after the items.
  state->InsertItem(-1)->m_nNumber = 11;
  state->InsertItem(-1)->m_nNumber = 0;
  state->InsertItem(-1)->m_nNumber = 13;
  state->m_nAnalogJoin = 4;
  EXPECT_EQ(std::string(o->ExportJoinList().GetString()),
            "|JOIN=11~IO=BOTH~TYPE=DIGITAL~DESC=SCROLL_LIST_ITEM_1|JOIN=13~IO=BOTH~TYPE=DIGITAL~DESC=SCROLL_LIST_ITEM_3"
            "|JOIN=4~IO=INPUT~TYPE=ANALOG~DESC=SCROLL_LIST_BEHAVIOR");
  Compile c;
  EXPECT_EQ(o->CompileForPanel(c.page.get()), 0);
  ASSERT_FALSE(c.sink.lines.empty());
  // The item with join 0, skipped silently in the join list, is reported when compiling, while the
  // result stays 0.
  EXPECT_NE(c.sink.lines.back().find("The Scroll list object does not allow text with join = 0."), std::string::npos);
}

// The scrolling list compiles only through the keypad family's menu
// records: on another family's page it is left out with the warning of
// kinds the project does not support.
TEST_F(DisplayKindsTest, AScrollListOutsideTheKeypadFamilyIsLeftOutWithAWarning) {
  auto o = Make<CScrollList>(36);
  o->FirstState()->InsertItem(-1)->m_nNumber = 11;
  Compile c;
  // Here the result is 1, unlike the missing subpage and the join 0 item, which are reported with
  // 0.
  EXPECT_EQ(o->CompileForPanel(c.page.get()), 1);
  EXPECT_EQ(c.Controls(), 0);
  ASSERT_FALSE(c.sink.lines.empty());
  EXPECT_NE(c.sink.lines.back().find("The project does not support Scroll List object."), std::string::npos)
      << c.sink.lines.back();
}

TEST_F(DisplayKindsTest, BorderLineAndLegendCompileIntoTheGenericFamily) {
  for (int typeId : {2, 4, 11}) {
    // A new Compile for each kind starts the count afresh, so the 1 below belongs to this object
    // alone.
    Compile c;
    auto o = Make<CDrawObj>(typeId);
    EXPECT_EQ(o->CompileForPanel(c.page.get()), 0) << typeId;
    EXPECT_EQ(c.Controls(), 1) << typeId;
  }
}

// A tagged record is a run of tagged fields: the rectangle level and the
// kind's own level, which a reader that copies records field by field (the
// theme files) can take out whole.
TEST_F(DisplayKindsTest, TaggedRecordsAreCopiedWholeFieldByField) {
  // (The date's state follows in its plain form: it is left out.)
  for (int typeId : {2, 4, 11, 35, 12, 13, 14, 16, 27}) {
    CQWNObjectFactory factory;
    std::unique_ptr<CDrawObj> o(factory.NewObject(typeId, TRUE, 0, 0, 10, 10));
    const Form tagged{6200, true};
    const std::vector<BYTE> written = Store([&](CArchive& ar) { o->Serialize(ar); }, tagged);
    const int build = qv::ProgramBuildNumber();
    // The number of fields is the rectangle level's count plus, for kinds that have one, the count
    // of their own level. Both are asked for the same build, because the copy has to be told
    // exactly how many fields to take.
    int count = o->GetTaggedFieldCount(build);
    if (auto* own = dynamic_cast<CTaggedOwnLevel*>(o.get())) count += own->GetOwnTaggedFieldCount(build);
    CMemFile in(written.data(), written.size());
    CArchive from(&in, CArchive::load);
    CMemFile out;
    CArchive to(&out, CArchive::store);
    qvtest::WriteAsNamed(to);
    try {
      CopyArchiveFields(from, to, count);
    } catch (const CException& e) {
      // A failed copy is reported with its kind, and the loop goes on to the next kind, so one run
      // shows all the kinds that fail.
      ADD_FAILURE() << typeId << ": " << e.GetErrorMessage().GetString();
      continue;
    }
    // A count that is too small would leave bytes behind in the source, so nothing remaining shows
    // that the two counts cover the whole record.
    EXPECT_EQ(from.BytesRemaining(), 0u) << typeId;
  }
}

// An edit snapshot is read back into the object it was taken from.
TEST_F(DisplayKindsTest, ReadingARecordBackIntoItsObjectGivesTheSameRecord) {
  for (int typeId : {2, 4, 10, 11, 12, 13, 14, 15, 16, 27, 35, 36}) {
    CQWNObjectFactory factory;
    std::unique_ptr<CDrawObj> o(factory.NewObject(typeId, TRUE, 0, 0, 10, 10));
    // An extra state is asked for so that the lists hold more than the default one. Reading must
    // replace the states already there: if it added to them, the second record would be longer
    // than the first.
    o->AddPropState(3);
    const std::vector<BYTE> first = Store([&](CArchive& ar) { o->Serialize(ar); });
    EXPECT_EQ(Load(first, [&](CArchive& ar) { o->Serialize(ar); }), 0u) << typeId;
    EXPECT_EQ(Hex(Store([&](CArchive& ar) { o->Serialize(ar); })), Hex(first)) << typeId;
  }
}

TEST_F(DisplayKindsTest, TheKindsCompileIntoTheRuntimePanelFamily) {
  Use("VELKOR");
  for (int typeId : {2, 4, 5, 11, 12, 13, 14, 16, 27}) {
    RuntimeCompile c;
    CQWNObjectFactory factory;
    std::unique_ptr<CDrawObj> o(factory.NewObject(typeId, TRUE, 10, 10, 110, 50));
    // The runtime family is checked with a join and a real size of 100 x 40, and each kind must
    // give exactly one record. RuntimeCompile is new in each round, so Records() never includes an
    // earlier kind.
    o->SetMainJoin(3);
    EXPECT_EQ(o->CompileForPanel(c.page.get()), 0) << typeId;
    EXPECT_EQ(c.Records(), 1) << typeId;
  }
}
