// The display objects: default states, records in their three forms at
// every gated version, truncated records, copies and compile steps.
#include "kindtest.h"
#include "qvobjects/displays.h"
#include "qvtest/writtenbuild.h"

using namespace kindtest;

namespace {

class DisplaysTest : public kindtest::KindTest {};

// One row drives most of the tests below. storesActive tells whether the version-gated record also
// holds the active list, and defaultKey is the mode key of the single state that a new object
// starts with in both lists.
struct Kind {
  int typeId;
  const char* typeName;
  bool storesActive;
  int defaultKey;
};
// A row added here goes through each loop over kKinds. The date is the one row with key -1, and
// some loops single out ids 15, 14 and 5, so a new kind with similar habits needs its own branch
// there.
const Kind kKinds[] = {{15, "Date", true, -1},         {14, "Timer", false, 0},    {13, "Clock", false, 0},
                       {12, "Digital Gauge", true, 0}, {27, "Hex Gauge", true, 0}, {16, "Percent", false, 0},
                       {5, "Text", false, 0}};

// Gives an object three inactive modes with distinct texts.
// (The date and the text object keep one state: they add no modes.)
bool AddsModes(const CDisplayObject& o) { return o.GetClassID() != 15 && o.GetClassID() != 5; }
// A failing ASSERT in this helper leaves only the helper, so the calling test goes on with fewer
// modes. Key 2 is added before key 1, yet the tests that list the keys afterwards expect 0, 1, 2.
void AddModes(CDisplayObject& o) {
  if (AddsModes(o)) {
    ASSERT_TRUE(o.AddPropState(2));
    ASSERT_TRUE(o.AddPropState(1));
  }
  // Texts are numbered by position in the list, not by mode key. The date and the text object get
  // just "mode 0".
  int n = 0;
  for (CDrawObjPropState* s : States(o.GetInactiveStateList())) {
    CString text;
    text.Format("mode %d", n++);
    s->TextDisplay().m_strText = text;
  }
}

}  // namespace

TEST_F(DisplaysTest, TheFactoryMakesEachKindWithOneStateInEachList) {
  for (const Kind& k : kKinds) {
    auto o = Make<CDisplayObject>(k.typeId);
    // Fatal, because the lines below dereference the object. Comparing the keys with a one-element
    // vector checks both the number of states and the key.
    ASSERT_TRUE(o);
    EXPECT_EQ(o->GetClassID(), k.typeId);
    EXPECT_EQ(std::string(o->GetTypeName().GetString()), k.typeName);
    EXPECT_EQ(Keys(o->GetInactiveStateList()), std::vector<int>{k.defaultKey}) << k.typeName;
    EXPECT_EQ(Keys(o->GetActiveStateList()), std::vector<int>{k.defaultKey}) << k.typeName;
  }
}

TEST_F(DisplaysTest, ANewModeStartsFromTheClassDefaults) {
  auto o = Make<CDigitalGauge>(12);
  auto* first = dynamic_cast<CDigitalGaugePropState*>(o->GetInactivePropState(0));
  // 5 and 3 differ from the defaults 2 and 1 expected below, so a new state copied from the first
  // one, instead of built from the class defaults, would be noticed.
  first->m_nDigits = 5;
  first->m_nDecimalPosition = 3;
  EXPECT_TRUE(o->AddPropState(4));
  // A key already in the list is refused.
  EXPECT_FALSE(o->AddPropState(4));
  // The new state is last whether the list is kept by key or by order of adding, since 4 is above
  // the only other key, 0.
  auto* added = dynamic_cast<CDigitalGaugePropState*>(States(o->GetInactiveStateList()).back());
  EXPECT_EQ(added->GetMode(), 4);
  EXPECT_EQ(added->m_nDigits, 2);
  EXPECT_EQ(added->m_nDecimalPosition, 1);
  EXPECT_EQ(std::string(added->GetText().GetString()), "Digital Gauge");
}

// The current form at each gated version is the rectangle part followed by
// the inactive list (and, for the kinds that store it, the active list).
TEST_F(DisplaysTest, CurrentRecordIsTheRectanglePartThenTheStoredListsAtEveryVersion) {
  for (int version : {2200, 2306, 2408, 3108, 3400, 3802, 4303, 5002, 6200}) {
    // The version is given both here and in the form that Store and Load receive, and the two have
    // to agree.
    qvtest::WriteAs(version);
    const Form form{version, false};
    for (const Kind& k : kKinds) {
      auto o = Make<CDisplayObject>(k.typeId);
      AddModes(*o);
      // The expected bytes below call the rectangle part directly, and that part writes the state
      // counts as they stand in these members. They must therefore match the lists first: three
      // inactive states for a kind with added modes, one for the date and the text. AddModes
      // leaves the active list alone, hence 1.
      o->m_nInactiveStateCount = static_cast<int>(o->GetInactiveStateList()->GetCount());
      o->m_nActiveStateCount = 1;
      // The bytes are thrown away. This pass is run for its effect on the object, so that the
      // expected bytes and the written ones are taken from the same texts.
      Store([&](CArchive& ar) { o->Serialize(ar); }, form);  // (a timer's text follows its format)
      // The expected record is joined piece by piece in file order: rectangle part, inactive
      // states, then active states where the kind stores them. A change in that order shows up as
      // a difference in the hex text.
      std::vector<BYTE> expected = Store([&](CArchive& ar) { o->CDrawRect::SerializeCurrentFormat(ar); }, form);
      for (CDrawObjPropState* s : States(o->GetInactiveStateList()))
        expected = Cat(expected, Store([&](CArchive& ar) { s->Serialize(ar); }, form));
      if (k.storesActive)
        for (CDrawObjPropState* s : States(o->GetActiveStateList()))
          expected = Cat(expected, Store([&](CArchive& ar) { s->Serialize(ar); }, form));
      const std::vector<BYTE> written = Store([&](CArchive& ar) { o->Serialize(ar); }, form);
      EXPECT_EQ(Hex(written), Hex(expected)) << k.typeName << " at " << version;

      // It reads back into an empty object and writes the same bytes again.
      // (Older builds wrote some fields that readers of their own version
      // skip; only the versions this program writes are read back.)
      if (version < 4303) continue;
      // CreateObject gives an object with empty state lists, unlike Make, so the states found in
      // the copy must have come from reading.
      std::unique_ptr<CDisplayObject> copy(static_cast<CDisplayObject*>(o->GetRuntimeClass()->CreateObject()));
      SCOPED_TRACE(std::string(k.typeName) + " " + std::to_string(version));
      // An exception is turned into a failure for this one kind and version, and the loop goes on
      // with the next kind.
      try {
        // Load returns the number of bytes left unread, so 0 means the reader used up the whole
        // record.
        EXPECT_EQ(Load(
                      written, [&](CArchive& ar) { copy->Serialize(ar); }, form),
                  0u)
            << k.typeName;
      } catch (const CException& e) {
        ADD_FAILURE() << k.typeName << " at " << version << ": " << e.GetErrorMessage().GetString();
        continue;
      }
      const std::vector<int> keys = k.typeId == 15  ? std::vector<int>{-1}
                                    : k.typeId == 5 ? std::vector<int>{0}
                                                    : std::vector<int>{0, 1, 2};
      EXPECT_EQ(Keys(copy->GetInactiveStateList()), keys) << k.typeName;
      // This holds for the timer, clock, percent and text too, whose records carry no active list:
      // reading must still leave them with one active state.
      EXPECT_EQ(copy->GetActiveStateList()->GetCount(), 1) << k.typeName;
      // (A timer's first text follows its format once it has been written.)
      const std::vector<BYTE> again = Store([&](CArchive& ar) { o->Serialize(ar); }, form);
      const std::string copied = Hex(Store([&](CArchive& ar) { copy->Serialize(ar); }, form));
      EXPECT_TRUE(copied == Hex(again)) << k.typeName << " at " << version;
    }
  }
}

TEST_F(DisplaysTest, ReadingIntoAnObjectWithMoreStatesRemovesTheSurplus) {
  // The source has the single state of a new timer, so its record asks for one inactive state
  // while the target holds three.
  auto source = Make<CAnalogTime>(14);
  const std::vector<BYTE> written = Store([&](CArchive& ar) { source->Serialize(ar); });
  auto target = Make<CAnalogTime>(14);
  AddModes(*target);
  ASSERT_EQ(target->GetInactiveStateList()->GetCount(), 3);
  EXPECT_EQ(Load(written, [&](CArchive& ar) { target->Serialize(ar); }), 0u);
  EXPECT_EQ(Keys(target->GetInactiveStateList()), std::vector<int>{0});
  // The current-state pointer has to lead to the state that is left. If reading did not set it
  // again, it could still point at a removed one.
  EXPECT_EQ(target->m_pCurrentInactiveState, target->GetInactivePropState(0));
}

TEST_F(DisplaysTest, ATimerShowsItsFormatAsItsTextAfterLoading) {
  auto o = Make<CAnalogTime>(14);
  auto* first = dynamic_cast<CTimePropState*>(o->GetInactivePropState(0));
  // Format 1 gives the text "MM:SS". The text set next is arbitrary and has to be gone after the
  // round trip, whichever side replaces it.
  first->m_nTimeFormat = 1;
  first->TextDisplay().m_strText = "anything";
  // Written as it stands: the text follows the format on writing too.
  const std::vector<BYTE> written = Store([&](CArchive& ar) { o->Serialize(ar); });
  std::unique_ptr<CAnalogTime> copy(static_cast<CAnalogTime*>(CAnalogTime::CreateObject()));
  Load(written, [&](CArchive& ar) { copy->Serialize(ar); });
  EXPECT_EQ(std::string(copy->GetInactivePropState(0)->GetText().GetString()), "MM:SS");
}

TEST_F(DisplaysTest, LegacyPercentRecordHoldsStyleShapeAndItsThreeValuesAsIntegers) {
  auto o = Make<CPercent>(16);
  o->SetStyle(2);
  o->SetShape(1);
  auto* first = dynamic_cast<CPercentPropState*>(o->GetInactivePropState(0));
  first->m_nRange = 0;
  first->m_nDecimalDigits = 3;
  first->m_bShowSymbol = 0;
  // 2100 lies below 2200, the lowest version in the loop over current records, and selects the
  // older layout.
  const Form legacy{2100, false};
  const std::vector<BYTE> written = Store([&](CArchive& ar) { o->Serialize(ar); }, legacy);
  const std::vector<BYTE> rect = Store([&](CArchive& ar) { o->CDrawRect::Serialize(ar); }, legacy);
  const std::vector<BYTE> text = Store([&](CArchive& ar) { first->TextDisplay().Serialize(ar); }, legacy);
  // The five values follow the rectangle as four-byte integers, low byte first: style 2, shape 1,
  // range 0, decimal digits 3 and symbol 0, 20 bytes together. The text part of the first state
  // comes last.
  EXPECT_EQ(Hex(written),
            Hex(Cat(Cat(rect, Bytes("02 00 00 00 01 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00")), text)));

  std::unique_ptr<CPercent> copy(static_cast<CPercent*>(CPercent::CreateObject()));
  EXPECT_EQ(Load(
                written, [&](CArchive& ar) { copy->Serialize(ar); }, legacy),
            0u);
  auto* read = dynamic_cast<CPercentPropState*>(copy->GetInactivePropState(0));
  EXPECT_EQ(copy->GetStyle(), 2);
  EXPECT_EQ(read->m_nDecimalDigits, 3);
  // The legacy layout has no place for an active state, so the reader has to supply this one.
  EXPECT_EQ(copy->GetActiveStateList()->GetCount(), 1);
}

TEST_F(DisplaysTest, TaggedRecordCarriesTheCurrentInactiveStateAndReadsBack) {
  for (const Kind& k : kKinds) {
    auto o = Make<CDisplayObject>(k.typeId);
    o->GetInactivePropState(0)->TextDisplay().m_strText = "tagged";
    // The second member selects the tagged form, which is read here at one version only.
    const Form tagged{6200, true};
    const std::vector<BYTE> written = Store([&](CArchive& ar) { o->Serialize(ar); }, tagged);
    std::unique_ptr<CDisplayObject> copy(static_cast<CDisplayObject*>(o->GetRuntimeClass()->CreateObject()));
    const auto outcome = ReadWithOutcome(
        written, [&](CArchive& ar) { copy->Serialize(ar); }, tagged);
    // ReadWithOutcome reports an archive exception as a cause instead of letting it through. The
    // check is fatal because the text of a half-read copy would tell nothing.
    ASSERT_EQ(outcome.cause, CArchiveException::none) << k.typeName << " " << outcome.message;
    // The timer is left out because its text is replaced by its format, so "tagged" does not
    // survive there.
    if (k.typeId != 14) {
      EXPECT_EQ(std::string(copy->GetInactivePropState(0)->GetText().GetString()), "tagged") << k.typeName;
    }
  }
}

TEST_F(DisplaysTest, EveryTruncatedRecordIsRefusedAndNotedInTheArchive) {
  for (const Kind& k : kKinds) {
    auto o = Make<CDisplayObject>(k.typeId);
    AddModes(*o);
    const std::vector<BYTE> written = Store([&](CArchive& ar) { o->Serialize(ar); });
    // Starting at 0 covers the empty record, and the strict bound keeps the complete one out. A
    // step of 7 also moves the cut through four-byte fields: 0, 7, 14 and 21 leave remainders 0,
    // 3, 2 and 1.
    for (size_t cut = 0; cut < written.size(); cut += 7) {
      const std::vector<BYTE> part(written.begin(), written.begin() + static_cast<long>(cut));
      // A new copy for each cut keeps the leftovers of one failed read out of the next.
      std::unique_ptr<CDisplayObject> copy(static_cast<CDisplayObject*>(o->GetRuntimeClass()->CreateObject()));
      const auto outcome = ReadWithOutcome(part, [&](CArchive& ar) { copy->Serialize(ar); });
      EXPECT_NE(outcome.cause, CArchiveException::none) << k.typeName << " cut at " << cut;
      EXPECT_TRUE(outcome.noted) << k.typeName << " cut at " << cut;
    }
  }
}

TEST_F(DisplaysTest, AStateCountBeyondTheRecordIsRefusedBeforeAnythingIsMade) {
  auto o = Make<CAnalogTime>(14);
  // The value is positive as an int, so a test for negative counts would not stop it. The reader
  // has to weigh it against what the record still holds.
  o->m_nInactiveStateCount = 0x7FFFFFF0;
  // Written with the forged count (the writer trusts its own count).
  std::vector<BYTE> written = Store([&](CArchive& ar) { o->CDrawRect::SerializeCurrentFormat(ar); });
  std::unique_ptr<CAnalogTime> copy(static_cast<CAnalogTime*>(CAnalogTime::CreateObject()));
  const auto outcome = ReadWithOutcome(written, [&](CArchive& ar) { copy->Serialize(ar); });
  EXPECT_NE(outcome.cause, CArchiveException::none);
  EXPECT_TRUE(outcome.noted);
  // An empty list shows that the refusal came before the first state was made, not after running
  // out of bytes.
  EXPECT_EQ(copy->GetInactiveStateList()->GetCount(), 0);
}

TEST_F(DisplaysTest, CloneCopiesEveryModeWithItsKeyAndTheCurrentKey) {
  auto o = Make<CHexGauge>(27);
  AddModes(*o);
  // Only the key is changed, not the source's current-state pointer. The clone must therefore find
  // its current state by the key, and the 3 hex digits set on state 2 prove it found the right
  // one.
  o->m_nCurrentInactiveKey = 2;
  dynamic_cast<CHexGaugePropState*>(o->GetInactivePropState(2))->m_nHexDigits = 3;
  std::unique_ptr<CDrawObj> copy(o->Clone(nullptr, FALSE, TRUE));
  auto* hex = dynamic_cast<CHexGauge*>(copy.get());
  ASSERT_TRUE(hex);
  EXPECT_EQ(Keys(hex->GetInactiveStateList()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(hex->m_pCurrentInactiveState->GetMode(), 2);
  EXPECT_EQ(dynamic_cast<CHexGaugePropState*>(hex->m_pCurrentInactiveState)->m_nHexDigits, 3);
  EXPECT_EQ(hex->GetPosition(), o->GetPosition());
}

TEST_F(DisplaysTest, CompileIntoTheGenericFamilyWritesOneControl) {
  for (const Kind& k : kKinds) {
    // The date is refused on this page, as the next test shows.
    if (k.typeId == 15) continue;
    // A new page for each kind, so the count of 1 and the last class id belong to this object
    // alone.
    Compile c;
    auto o = Make<CDisplayObject>(k.typeId);
    o->SetMainJoin(5);
    // CompileForPanel returns 0 when the control was written; the next test meets 1 for a refusal.
    EXPECT_EQ(o->CompileForPanel(c.page.get()), 0) << k.typeName;
    EXPECT_EQ(c.Controls(), 1) << k.typeName;
    EXPECT_EQ(c.LastClassId(), k.typeId) << k.typeName;
  }
}

// Dates are the handheld-remote family's controls: on another family's page
// the date is left out with the warning of kinds the project does not
// support, never dropped without a word.
TEST_F(DisplaysTest, DatesOutsideTheRemoteFamilyWarnAndForeignFamiliesWriteNothing) {
  Compile c;
  auto date = Make<CAnalogDate>(15);
  EXPECT_EQ(date->CompileForPanel(c.page.get()), 1);
  EXPECT_EQ(c.Controls(), 0);
  bool warned = false;
  for (const std::string& line : c.sink.lines)
    warned = warned || line.find("The project does not support Date object.") != std::string::npos;
  EXPECT_TRUE(warned);
  // Compiler type 12 makes the ZKT family's time conversion, which writes
  // only into a page of its own family: refused, nothing written.
  Use("TEST-CODE12");
  auto timer = Make<CAnalogTime>(14);
  EXPECT_EQ(timer->CompileForPanel(c.page.get()), 1);
  EXPECT_EQ(c.Controls(), 0);
}

// The state clipboard record: the class id, then the state; a key without
// a state reads nothing.
TEST_F(DisplaysTest, AStateTravelsWithItsClassIdAndTakesTheCurrentKey) {
  auto source = Make<CClock>(13);
  // A value to recognise the state by after it has been moved to another object.
  dynamic_cast<CClockPropState*>(source->GetInactivePropState(0))->m_b24Hour = 1;
  const std::vector<BYTE> written = Store([&](CArchive& ar) { EXPECT_TRUE(source->WriteStateToArchive(0, ar)); });
  // 13 is 0D in hex, stored as four bytes with the low byte first.
  EXPECT_EQ(Hex(std::vector<BYTE>(written.begin(), written.begin() + 4)), "0D 00 00 00");
  // A key without a state returns false and leaves the archive empty: not even the class id is
  // written.
  EXPECT_EQ(Store([&](CArchive& ar) { EXPECT_FALSE(source->WriteStateToArchive(7, ar)); }).size(), 0u);

  auto target = Make<CClock>(13);
  ASSERT_TRUE(target->AddPropState(4));
  target->m_nCurrentInactiveKey = 4;
  // The state was written from key 0 and is read into key 4. It brings its 24-hour setting along
  // but keeps the receiving key, so GetMode still gives 4.
  EXPECT_EQ(Load(written, [&](CArchive& ar) { EXPECT_TRUE(target->ReadStateFromArchive(4, ar)); }), 0u);
  auto* read = dynamic_cast<CClockPropState*>(target->GetInactivePropState(4));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_b24Hour, 1);
  EXPECT_EQ(read->GetMode(), 4);
  // With no state under key 9 the read returns false before taking a byte, so the whole record is
  // left over.
  EXPECT_EQ(Load(written, [&](CArchive& ar) { EXPECT_FALSE(target->ReadStateFromArchive(9, ar)); }), written.size());
}
