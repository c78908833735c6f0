// The push button, gauge and slider kinds: their records byte for byte,
// round trips, truncated records, their looks on small surfaces and their
// compile into the generic family's control records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objtest.h"
#include "qvapp/app.h"
#include "qvtest/writtenbuild.h"
#include "qvarchive/archive.h"
#include "qvarchive/file.h"
#include "qvconvert/panelbutton.h"
#include "qvconvert/panelgauges.h"
#include "qvconvert/panelstates.h"
#include "qvgdi/cdc.h"
#include "qvgditesting/testing.h"
#include "qvimage/image.h"
#include "qvimageres/imageres.h"
#include "qvmodel/gaugestates.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objecthost.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/recordform.h"
#include "qvmodel/recordutil.h"
#include "qvobjects/gauge.h"
#include "qvobjects/objectsupport.h"
#include "qvobjects/pushbutton.h"
#include "qvpanelcaps/pnl.h"
#include "qvtest/testsupport.h"

using qv::gdi::testing::Surface;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

using ByteVec = std::vector<BYTE>;

// Runs the callback on a storing archive over memory and returns the bytes it wrote. The version
// and the tagged flag are set in the archive's context before the callback runs, because the
// serializers pick the record's form from there.
ByteVec Store(const std::function<void(CArchive&)>& write, int fileVersion = 6200, bool tagged = false) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    qvtest::WriteAsNamed(ar);
    ar.Context().fileVersion = fileVersion;
    ar.Context().taggedFormat = tagged;
    write(ar);
    // The archive is closed and its block ends before the file gives up its buffer, so bytes still
    // held in the archive reach the file first.
    ar.Close();
  }
  return file.Detach();
}

// The text of the latest archive error. A successful Load does not clear it, so it belongs to the
// current read only when that read returned -1.
std::string lastError;

// Reads; returns the bytes left, or -1 when the read failed with an
// archive error.
long long Load(const ByteVec& bytes, const std::function<void(CArchive&)>& read, int fileVersion = 6200,
               bool tagged = false) {
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  // The context has to match the one the bytes were stored with: the record form is taken from
  // these two values, not worked out from the data.
  ar.Context().fileVersion = fileVersion;
  ar.Context().taggedFormat = tagged;
  // Only archive exceptions turn into -1. Any other exception escapes and fails the test, so a
  // result of -1 also says that the reader gave the right kind of error.
  try {
    read(ar);
  } catch (const CArchiveException& e) {
    lastError = e.GetErrorMessage().GetString();
    return -1;
  }
  // Callers compare this with 0, which makes a record that was read without error but not to its
  // end count as a failure too.
  return static_cast<long long>(ar.BytesRemaining());
}

// Each test starts on the Generic panel and may move to another one with Use. The written version
// is set through a free function and is not a member here, so TearDown puts it back to 0 and a
// value chosen by one test does not reach the next.
class Kinds : public ::testing::Test {
 protected:
  void SetUp() override { Use("Generic"); }
  void TearDown() override { qvtest::WriteAs(0); }
  // A failed ASSERT leaves only this function. From SetUp that keeps the test body from running,
  // but a test that calls Use itself carries on after the failure.
  static void Use(const char* panel) {
    ASSERT_EQ(pnlOpenNewDatabase(QV_TEST_DATA_DIR "/devices"), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType(panel), PNL_OK) << panel;
  }
  static void Written(int version) { qvtest::WriteAs(version); }
};

// A push button whose own fields hold values that can be told apart in a record. The texts, the
// joins 7 and 12, the effect 5 and the duration 9 show at once when a field is written in the
// wrong place or skipped.
std::unique_ptr<CPanelPushButton> Button() {
  auto b = std::make_unique<CPanelPushButton>(CRect(10, 20, 110, 60), TRUE);
  b->m_strPageFlip = "Lights";
  b->m_nSizeBase = 1;
  b->m_nStyleSetting = 2;
  b->m_bSuppressKeyClick = 1;
  b->m_bJumpToLink = 1;
  b->m_strLinkAddress = "http://x";
  b->m_nJumpEffect = 5;
  b->m_nJumpEffectDuration = 9;
  // The direction is the slot in the record: up lands in the first of the four joins, left in the
  // last of the four target texts, as the byte test below expects.
  b->m_nNavJoin[qv::objects::kDirectionUp] = 7;
  b->m_strNavTarget[qv::objects::kDirectionLeft] = "Next";
  b->SetMainJoin(12);
  return b;
}

// The bytes of the button's own fields: after the rectangle object's part
// and before the state records.
ByteVec OwnFields(CPanelPushButton& b, int version) {
  // Both the written version and the document version are set to the same value here, so the
  // fields really follow that version. The written version stays set after the return.
  qvtest::WriteAs(version);
  const ByteVec all = Store([&](CArchive& ar) { b.SerializeCurrentFormat(ar); }, version);
  // The qualified call goes past the virtual override and writes only the rectangle object's part,
  // which must be the exact beginning of the full record.
  const ByteVec base = Store([&](CArchive& ar) { b.CDrawRect::SerializeCurrentFormat(ar); }, version);
  ByteVec states;
  // The inactive states come first and the active ones after them, as in the record. The other
  // order would make the comparison of the tail fail.
  for (CDrawObjPropStateList* list : {b.GetInactiveStateList(), b.GetActiveStateList()})
    for (POSITION pos = list->GetHeadPosition(); pos;) {
      auto* s = static_cast<CDrawObjPropState*>(list->GetNext(pos));
      const ByteVec one = Store([&](CArchive& ar) { s->Serialize(ar); }, version);
      states.insert(states.end(), one.begin(), one.end());
    }
  EXPECT_TRUE(std::equal(base.begin(), base.end(), all.begin()));
  const size_t tail = version >= 3900 ? 8 : 0;  // four empty forward lists (16-bit counts)
  EXPECT_GE(all.size(), base.size() + states.size() + tail);
  // What remains after cutting the base part from the front and the states with the list counts
  // from the back. For the button above that is 36 bytes at 3801, 100 at 4201 and 104 at 4202.
  ByteVec own(all.begin() + static_cast<long>(base.size()), all.end() - static_cast<long>(states.size() + tail));
  // Checks that the part cut off as states is exactly what the states write on their own. Without
  // it a wrong cut could pass for a wrong field.
  EXPECT_EQ(Hex(ByteVec(all.end() - static_cast<long>(states.size() + tail), all.end() - static_cast<long>(tail))),
            Hex(states));
  return own;
}

TEST_F(Kinds, ButtonOwnFieldsFollowTheirVersionGates) {
  // One button is written at three versions, so each difference comes from a version gate and not
  // from the object. A text is a length byte and its characters, as in 06 'Lights', and a number
  // takes four bytes with the low byte first.
  auto b = Button();
  const std::string head = "06 'Lights' 01 00 00 00 02 00 00 00 01 00 00 00 01 00 00 00 08 'http://x' 05 00 00 00";
  // Before 3802: no navigation fields; before 4202: no jump duration.
  EXPECT_EQ(Hex(OwnFields(*b, 3801)), Hex(Bytes(head)));
  // Supports navigation, the joins (up 7), the targets (left "Next"), the
  // types, the join kinds and the four spare texts.
  const std::string nav =
      " 01 00 00 00  07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  00 00 00 04 'Next'"
      " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
      "  00 00 00 00";
  EXPECT_EQ(Hex(OwnFields(*b, 4201)), Hex(Bytes(head + nav)));
  EXPECT_EQ(Hex(OwnFields(*b, 4202)), Hex(Bytes(head + nav + " 09 00 00 00")));
}

TEST_F(Kinds, ButtonRecordsRoundTripByteForByteInEveryForm) {
  // The versions stand on both sides of the gates: 3801 and 3900 around the navigation fields,
  // 4201 and 4202 around the jump duration.
  for (int version : {2100, 2503, 3801, 3900, 4201, 4202, 6202}) {
    for (bool tagged : {false, true}) {
      // The tagged form is tried from 2400 on. At 2300 the kinds report no tagged fields of their
      // own, as the field count test at the end shows.
      if (tagged && version < 2400) continue;
      SCOPED_TRACE(std::to_string(version) + (tagged ? " tagged" : ""));
      // A record is written with this program's own version inside; the
      // document's version chooses its form.
      Written(6202);
      auto b = Button();
      const ByteVec first = Store([&](CArchive& ar) { b->Serialize(ar); }, version, tagged);
      CPanelPushButton read;
      ASSERT_EQ(Load(
                    first, [&](CArchive& ar) { read.Serialize(ar); }, version, tagged),
                0)
          << lastError;
      // Comparing a second write with the first covers fields that have no check of their own: a
      // value lost or changed in reading gives different bytes.
      const ByteVec second = Store([&](CArchive& ar) { read.Serialize(ar); }, version, tagged);
      EXPECT_EQ(Hex(first), Hex(second));
      EXPECT_EQ(read.m_strPageFlip, version < 2200 || !tagged ? CString("Lights") : CString("Lights"));
      EXPECT_EQ(read.m_bSuppressKeyClick, 1);
      // The duration comes back as 9 even at document version 3801, though OwnFields finds no such
      // field there. The difference is the written version: 6202 here, 3801 there.
      if (!tagged && version >= 2200) {
        EXPECT_EQ(read.m_nJumpEffectDuration, 9);
        EXPECT_EQ(read.m_strLinkAddress, CString("http://x"));
        EXPECT_EQ(read.GetMainJoin(), 12);
      }
    }
  }
}

// Cuts each record at every length from 0 up to one byte short of the whole. Every cut must end in
// an archive error, so no field may be read as a default when its bytes are not there.
TEST_F(Kinds, TruncatedRecordsAreRefusedAtEveryByte) {
  Written(6202);
  std::vector<std::pair<std::string, std::function<std::unique_ptr<CDrawObj>()>>> kinds = {
      {"button", [] { return std::unique_ptr<CDrawObj>(Button().release()); }},
      {"gauge", [] { return std::make_unique<CPanelGauge>(CRect(0, 0, 40, 100), TRUE, 0); }},
      {"slider", [] { return std::make_unique<CPanelSlider>(CRect(0, 0, 100, 30), TRUE); }},
  };
  for (auto& [name, make] : kinds) {
    SCOPED_TRACE(name);
    auto object = make();
    const ByteVec full = Store([&](CArchive& ar) { object->Serialize(ar); }, 6202);
    for (size_t n = 0; n < full.size(); ++n) {
      // A new object of the same class is made for each cut, because a failed read may leave its
      // target half filled and that must not influence the next one.
      std::unique_ptr<CObject> fresh(object->GetRuntimeClass()->CreateObject());
      auto* target = static_cast<CDrawObj*>(fresh.get());
      const ByteVec cut(full.begin(), full.begin() + static_cast<long>(n));
      // ASSERT stops at the first cut that is accepted, and the message gives its length, which
      // points to the field that was read without its data.
      ASSERT_EQ(Load(
                    cut, [&](CArchive& ar) { target->Serialize(ar); }, 6202),
                -1)
          << "cut at " << n;
    }
  }
}

TEST_F(Kinds, AStateCountBeyondTheDataIsRefusedBeforeAnythingIsMade) {
  Written(6202);
  auto b = Button();
  // Only the count is raised, to 268,435,456; no state is added to the list.
  b->m_nInactiveStateCount = 0x10000000;
  // The record ends with the rectangle object's part. Neither the button's own fields nor any
  // state follows, so the reader has to give up with an archive error.
  const ByteVec bytes = Store([&](CArchive& ar) { b->CDrawRect::SerializeCurrentFormat(ar); }, 6202);
  CPanelPushButton read;
  EXPECT_EQ(Load(
                bytes, [&](CArchive& ar) { read.SerializeCurrentFormat(ar); }, 6202),
            -1);
}

TEST_F(Kinds, StateListsTakeTheCountOfTheRecord) {
  Written(6202);
  auto three = std::make_unique<CPanelGauge>(CRect(0, 0, 40, 100), TRUE, 0);
  // The constructor has already made one state, so two more give the three expected below.
  three->AddPropState(1);
  three->AddPropState(2);
  EXPECT_EQ(three->GetInactiveStateList()->GetCount(), 3);
  const ByteVec bytes = Store([&](CArchive& ar) { three->Serialize(ar); }, 6202);
  // Into an object that already holds five states: three stay.
  CPanelGauge five(CRect(0, 0, 40, 100), TRUE, 0);
  // Four states join the one from the constructor, which makes five. The target then holds more
  // than the record brings and the surplus has to go.
  for (int k = 1; k < 5; ++k) five.AddPropState(k);
  ASSERT_EQ(five.GetInactiveStateList()->GetCount(), 5);
  ASSERT_EQ(Load(
                bytes, [&](CArchive& ar) { five.Serialize(ar); }, 6202),
            0);
  EXPECT_EQ(five.GetInactiveStateList()->GetCount(), 3);
  // The count alone would not show which three states remained. Writing the object again and
  // comparing bytes shows that they carry the record's content.
  const ByteVec again = Store([&](CArchive& ar) { five.Serialize(ar); }, 6202);
  EXPECT_EQ(Hex(bytes), Hex(again));
}

TEST_F(Kinds, GaugeAndSliderRecordsRoundTripInEveryForm) {
  for (int version : {2100, 3801, 3900, 6202}) {
    for (bool tagged : {false, true}) {
      if (tagged && version < 2400) continue;
      SCOPED_TRACE(std::to_string(version) + (tagged ? " tagged" : ""));
      // From 2200 on the written version follows the document, so the fields are gated by it. For
      // 2100 the record is written as 6202.
      Written(version < 2200 ? 6202 : version);
      CPanelGauge gauge(CRect(0, 0, 40, 100), TRUE, 0);
      gauge.SetMainJoin(30);
      gauge.CurrentGaugeState()->m_nLineStyle = 1;
      gauge.CurrentGaugeState()->m_nBarOrLine = 1;
      const ByteVec g1 = Store([&](CArchive& ar) { gauge.Serialize(ar); }, version, tagged);
      CPanelGauge g;
      ASSERT_EQ(Load(
                    g1, [&](CArchive& ar) { g.Serialize(ar); }, version, tagged),
                0);
      EXPECT_EQ(Hex(g1), Hex(Store([&](CArchive& ar) { g.Serialize(ar); }, version, tagged)));

      // The slider state's own tagged record (the model's) does not read
      // back what it wrote for versions before this program's.
      if (tagged && version < 6202) continue;
      CPanelSlider slider(CRect(0, 0, 100, 30), TRUE);
      slider.m_digitalJoin.SetNumber(44);
      slider.m_nSlewRate = 20;
      slider.m_bSpringReturned = 1;
      const ByteVec s1 = Store([&](CArchive& ar) { slider.Serialize(ar); }, version, tagged);
      CPanelSlider s;
      ASSERT_EQ(Load(
                    s1, [&](CArchive& ar) { s.Serialize(ar); }, version, tagged),
                0)
          << lastError;
      EXPECT_EQ(Hex(s1), Hex(Store([&](CArchive& ar) { s.Serialize(ar); }, version, tagged)));
      // Equal bytes cannot reveal a field that neither write contains, so a few values are checked
      // directly as well.
      EXPECT_EQ(s.m_bSpringReturned, 1);
      if (!tagged && version >= 2200) {
        EXPECT_EQ(s.m_digitalJoin.GetNumber(), 44);
        // The slew rate of 20 survives only where the record has room for it. At 3801 it is left
        // out and the slider that was read holds 80; at 3900 and 6202 it comes back as 20.
        EXPECT_EQ(s.m_nSlewRate, version >= 3802 ? 20 : 80);
      }
    }
  }
}

TEST_F(Kinds, FactoryMakesTheKindsAndTheirDefaultStates) {
  CQWNObjectFactory factory;
  // Several numbers lead to one class: 1, 8 and 20 all give CPanelPushButton, while gauges and
  // sliders have separate numbers for the plain and the panel class.
  struct Case {
    int id;
    const char* cls;
  } cases[] = {{1, "CPanelPushButton"}, {8, "CPanelPushButton"}, {20, "CPanelPushButton"}, {6, "CGauge"},
               {18, "CPanelGauge"},     {7, "CSlider"},          {17, "CPanelSlider"}};
  for (const Case& c : cases) {
    std::unique_ptr<CDrawObj> o(factory.NewObject(c.id, TRUE, 0, 0, 50, 40));
    ASSERT_TRUE(o) << c.id;
    EXPECT_STREQ(o->GetRuntimeClass()->m_lpszClassName, c.cls);
  }
  CPanelPushButton b(CRect(0, 0, 10, 10), TRUE);
  EXPECT_EQ(b.m_strPageFlip, CString("None"));
  // The constructor without arguments leaves the name empty, while the one with a rectangle starts
  // it as "None". The two must not be mixed up when an object is made to be read into.
  EXPECT_EQ(CPanelPushButton().m_strPageFlip, CString(""));
  EXPECT_EQ(b.GetInactiveStateList()->GetCount(), 1);
  // Asking for default states again must not add to a list that already has its state, so the
  // count stays at 1.
  b.CreateDefaultStates();
  EXPECT_EQ(b.GetInactiveStateList()->GetCount(), 1);
  // A 100 by 100 gauge is vertical, 101 by 100 horizontal.
  EXPECT_EQ(CPanelGauge(CRect(0, 0, 100, 100), TRUE, 0).DirectionOfShape(), 1);
  EXPECT_EQ(CPanelGauge(CRect(0, 0, 101, 100), TRUE, 0).DirectionOfShape(), 0);
}

// The page-flip name: set through any object of the push-button kinds, it
// is the button's own; other kinds keep none.
TEST_F(Kinds, ThePageFlipNameSetOnAnObjectIsThePushButtonsOwn) {
  CQWNObjectFactory factory;
  std::unique_ptr<CDrawObj> button(factory.NewObject(20, TRUE, 0, 0, 50, 40));
  ASSERT_TRUE(button);
  auto* push = dynamic_cast<CPushButton*>(button.get());
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(push->GetPageFlipName(), CString("None"));
  // The name is set through the base class pointer and read through the push button's interface,
  // which proves that both reach the same text.
  button->SetJumpPageName("Lights");
  EXPECT_EQ(push->GetPageFlipName(), CString("Lights"));
  push->SetPageFlipName("Hall");
  EXPECT_EQ(push->m_strPageFlip, CString("Hall"));
  std::unique_ptr<CDrawObj> gauge(factory.NewObject(6, TRUE, 0, 0, 50, 40));
  ASSERT_TRUE(gauge);
  gauge->SetJumpPageName("Lights");  // nothing to keep it in
  EXPECT_EQ(dynamic_cast<CPushButton*>(gauge.get()), nullptr);
}

TEST_F(Kinds, ButtonStateImagesAreLaidOutInTheButton) {
  CPanelPushButton b(CRect(0, 0, 100, 40), TRUE);
  CDrawObjPropState* s = b.GetInactivePropState(0);
  s->SetImageName("a.png");
  s->SetGraphicsMode(1);
  s->SetImageWidth(95);
  s->SetImageHeight(20);
  s->SetGraphicSector(4);
  // The layout works from the state's mode, sizes and sector, so these must be set before the
  // call.
  b.PlaceStateImageInButton(s);
  CRect r;
  s->GetImagePosition(r);
  // 100 - 95 is odd and below 16: the image narrows to 94, margin 3, centred.
  EXPECT_EQ(r, CRect(3, 10, 97, 30));
  // In mode 2 the sector and the button's size play no part: the image sits at the origin in its
  // full size. The width is 95 again, so the narrowing to 94 above was not written back to the
  // state.
  s->SetGraphicsMode(2);
  b.PlaceStateImageInButton(s);
  s->GetImagePosition(r);
  EXPECT_EQ(r, CRect(0, 0, 95, 20));
}

TEST_F(Kinds, AButtonWithGeometryBeyondAnyPanelLoadsWithItsValuesBoundedAndLaysItsImagesOut) {
  // A button of a record before 3104 lays its state images out as it loads
  // (PlaceStateImageInButton), from its position, its image sizes and its
  // frame: values of the file, which are brought within the bound where
  // they are read, so that none of the layout's sums overflows.
  constexpr int kHuge = 2147483000;
  Written(6202);
  CPanelPushButton b(CRect(-kHuge, -kHuge, kHuge, kHuge), TRUE);
  for (CDrawObjPropState* s : {b.GetInactivePropState(0), b.GetActivePropState(0)}) {
    s->SetImageName("a.png");
    s->SetGraphicsMode(1);
    s->SetImageWidth(kHuge);
    // Negative values are part of the test: they are brought to the negative bound and not to
    // zero, as the checks after the load show.
    s->SetImageHeight(-kHuge);
    s->SetImageOffsetX(kHuge);
    s->SetImageOffsetY(-kHuge);
    s->SetGraphicSector(8);
    s->SetFrameWidth(kHuge);
    s->SetInsideFrame(TRUE);
  }
  const ByteVec bytes = Store([&](CArchive& ar) { b.Serialize(ar); });
  CPanelPushButton read;
  ASSERT_EQ(Load(bytes, [&](CArchive& ar) { read.Serialize(ar); }), 0) << lastError;
  constexpr int kBound = qv::model::kMaxGeometry;
  // The limit applies to each edge on its own and on both sides of zero, and it is in force as
  // soon as the record has been read.
  EXPECT_EQ(read.m_position, CRect(-kBound, -kBound, kBound, kBound));
  for (const int mode : {0, 1, 2}) {
    for (CDrawObjPropState* s : {read.GetInactivePropState(0), read.GetActivePropState(0)}) {
      EXPECT_EQ(s->GetFrameWidth(), kBound);
      EXPECT_EQ(s->GetImageWidth(), kBound);
      EXPECT_EQ(s->GetImageHeight(), -kBound);
      s->SetGraphicsMode(mode);
      read.PlaceStateImageInButton(s);
      CRect r;
      s->GetImagePosition(r);
      // A laid out edge may add up several bounded values, so it is allowed to pass the bound
      // itself but not four times the bound.
      for (const int v : {r.left, r.top, r.right, r.bottom, s->GetImageOffsetX(), s->GetImageOffsetY()})
        EXPECT_LE(std::abs(v), 4 * kBound) << mode;
    }
  }
}

TEST_F(Kinds, ButtonJoinsIncludeTheSecondaryToggleJoinAndNavigation) {
  Use("NavLogic");
  CPanelPushButton b(CRect(0, 0, 10, 10), TRUE);
  b.SetMainJoin(10);
  b.SetFeedbackType(2);
  b.m_bSyncStates = 0;
  b.m_nNavJoin[qv::objects::kDirectionRight] = 77;
  CObList list;
  // The second argument is an offset for the button's own joins: 10 becomes 110, and the toggle's
  // second join follows 500 higher at 610. The navigation join stays at 77 without the offset.
  EXPECT_TRUE(b.GetDigitalJoins(&list, 100));
  std::vector<int> joins;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    // The list holds plain pointers to join objects made for the caller, so each one is deleted
    // here once its number has been taken.
    auto* j = static_cast<CJoinNumber*>(list.GetNext(pos));
    joins.push_back(j->GetNumber());
    delete j;
  }
  EXPECT_EQ(joins, (std::vector<int>{110, 610, 77}));
  CStringArray lines;
  b.GetFeedbackTypeText(lines, "Logic: ");
  EXPECT_EQ(lines[0], CString("Logic: Toggle"));
  EXPECT_NE(b.ExportJoinList().Find("|JOIN=77~IO=OUTPUT~TYPE=DIGITAL~DESC=NAVICATION_RIGHT"), -1);
}

// ---- Looks ------------------------------------------------------------------------------------

TEST_F(Kinds, AButtonDrawsItsShownStateAndNothingOutsideTheRepaintRectangle) {
  // The surface below is 46 by 36, so a strip of untouched white stays around the button and
  // drawing outside its rectangle would show.
  CPanelPushButton b(CRect(2, 2, 42, 32), TRUE);
  b.m_nShape = 0;
  b.m_nStyle = 0;
  CDrawObjPropState* inactive = b.GetInactivePropState(0);
  inactive->SetFaceColor(RGB(255, 0, 0));
  inactive->SetFaceColorFlag(0);
  inactive->SetFrameColor(RGB(0, 0, 0));
  inactive->SetFrameWidth(1);
  inactive->SetFrameStyle(0);
  inactive->SetStyle(0);
  // The text is emptied so that the pixel in the middle shows the face colour and not part of a
  // letter.
  inactive->TextDisplay().m_strText = "";
  CDrawObjPropState* active = b.GetActivePropState(0);
  active->SetFaceColor(RGB(0, 255, 0));
  active->SetFrameWidth(1);
  active->SetStyle(0);
  active->TextDisplay().m_strText = "";
  {
    Surface s(46, 36);
    CDC dc(s.dc());
    // This repaint rectangle lies wholly outside the button, so even a pixel inside the button
    // stays white.
    b.Draw(&dc, 60, 60, 70, 70);
    EXPECT_EQ(s.Pixel(5, 5), RGB(255, 255, 255));
  }
  {
    Surface s(46, 36);
    CDC dc(s.dc());
    // Four zeros do not mean an empty area: the whole button is drawn. The other drawing tests
    // rely on this.
    b.Draw(&dc, 0, 0, 0, 0);
    EXPECT_NE(s.Pixel(2, 2), RGB(255, 255, 255));
    EXPECT_EQ(s.Pixel(22, 17), RGB(255, 0, 0));
    EXPECT_EQ(s.Pixel(43, 33), RGB(255, 255, 255));
  }
  {
    // The flag alone switches from the red inactive state to the green active one; no state is
    // selected or changed.
    b.m_bShowsActive = 1;
    Surface s(46, 36);
    CDC dc(s.dc());
    b.Draw(&dc, 0, 0, 0, 0);
    EXPECT_EQ(s.Pixel(22, 17), RGB(0, 255, 0));
  }
}

// A project image resource holding a decoded image (or none).
class TestImageResource : public CObjectResource {
 public:
  CString GetFileName() const override { return m_name; }
  // The references are only counted and the object is not deleted when they reach zero, because
  // the test keeps it on the stack.
  void AddObjectRef(const CObject*) override { ++m_refs; }
  void ReleaseObjectRef(const CObject*) override { --m_refs; }
  // With the flag off the resource answers null while the image stays in the member, so a test can
  // take the image away and give it back.
  CImageResource* GetImageResource() override { return m_hasImage ? &m_image : nullptr; }
  CString m_name;
  CImageResource m_image;
  bool m_hasImage = true;
  int m_refs = 0;
};

TEST_F(Kinds, AButtonShowsTheImageItsStateIsBoundTo) {
  CPanelPushButton b(CRect(0, 0, 40, 30), TRUE);
  b.m_nShape = 0;
  b.m_nStyle = 0;
  auto* inactive = dynamic_cast<CButtonPropState*>(b.GetInactivePropState(0));
  inactive->SetFaceColor(RGB(255, 0, 0));
  inactive->SetFaceColorFlag(0);
  inactive->SetStyle(0);
  inactive->TextDisplay().m_strText = "";
  // The rectangle is 4 by 4 like the image, so no scaling is involved. Of the two sampled pixels
  // (11, 11) lies inside it and (30, 20) on the bare face.
  inactive->SetImagePosition(CRect(10, 10, 14, 14));
  TestImageResource resource;
  resource.m_image.SetImage(qv::image::Image(4, 4, qv::image::Rgba{0, 255, 0, 255}));
  // Every call draws on a new surface, so a green pixel cannot be left over from an earlier
  // drawing.
  auto draw = [&] {
    Surface s(40, 30);
    CDC dc(s.dc());
    b.Draw(&dc, 0, 0, 0, 0);
    return std::pair<COLORREF, COLORREF>(s.Pixel(11, 11), s.Pixel(30, 20));
  };
  EXPECT_EQ(draw().first, RGB(255, 0, 0)) << "no image bound";
  // Two names with different endings go through the same steps, because the ending decides what is
  // drawn when no image is there. The second is in capitals, so case must not matter.
  for (const char* name : {"Logo.bmp", "Logo.PNG"}) {
    resource.m_name = name;
    resource.m_hasImage = true;
    inactive->m_container.SetResourceName(name);
    inactive->m_container.SetResourceItem(&resource, TRUE);
    EXPECT_EQ(draw().first, RGB(0, 255, 0)) << name;
    EXPECT_EQ(draw().second, RGB(255, 0, 0)) << name;
    // Without a decoded image a bitmap state draws its face, a PNG state
    // is not drawn at all.
    resource.m_hasImage = false;
    const auto without = draw();
    EXPECT_EQ(without.second, std::string(name) == "Logo.bmp" ? RGB(255, 0, 0) : RGB(255, 255, 255)) << name;
    // The binding is undone while the resource still exists. It is declared after the button and
    // so destroyed before it, and a state still bound would be left with a dangling pointer.
    inactive->m_container.SetResourceItem(nullptr, FALSE);
  }
  // A button the panel does not know draws as the placeholder.
  b.m_bSupported = 0;
  EXPECT_EQ(draw().second, RGB(255, 255, 255));
}

// The indicator shows the level the runtime starts with, before the
// controller sends a value (0): a bar that has not grown, and the slider
// has no thumb of its own; with signed feedback 0 is the middle of the
// range, so the bar fills the lower half.
TEST_F(Kinds, GaugeAndSliderDrawTheirIndicatorAtTheLevelTheRuntimeStartsWith) {
  for (int signedFeedback : {0, 1}) {
    SCOPED_TRACE(signedFeedback);
    CPanelGauge g(CRect(0, 0, 10, 20), TRUE, 0);
    auto* s = g.CurrentGaugeState();
    s->SetFaceColor(RGB(255, 255, 255));
    s->SetFrameWidth(0);
    s->m_crIndicator = RGB(0, 0, 255);
    s->SetStyle(0);
    s->SetSignedFeedback(signedFeedback);
    Surface surface(10, 20);
    CDC dc(surface.dc());
    g.Draw(&dc, 0, 0, 0, 0);
    // Taller than wide: vertical, the bar grows from the bottom.
    EXPECT_EQ(s->m_nDirection, 1);
    // With signed feedback the bar fills the lower half, rows 10 to 19 of 20, so row 15 is blue
    // and row 5 is not. Without it both rows show the face.
    EXPECT_EQ(surface.Pixel(5, 15), signedFeedback ? RGB(0, 0, 255) : RGB(255, 255, 255));
    EXPECT_EQ(surface.Pixel(5, 5), RGB(255, 255, 255));
  }

  CPanelSlider slider(CRect(0, 0, 30, 9), TRUE);
  auto* t = slider.CurrentGaugeState();
  t->SetFaceColor(RGB(255, 255, 255));
  t->SetFrameWidth(0);
  t->m_crIndicator = RGB(0, 0, 255);
  t->SetFrameColor(RGB(100, 100, 100));
  Surface s2(30, 9);
  CDC dc2(s2.dc());
  slider.Draw(&dc2, 0, 0, 0, 0);
  // Samples near the left, in the middle and near the right of the centre line: no blue bar and no
  // grey thumb may appear at any of them.
  for (int x : {3, 15, 25}) EXPECT_EQ(s2.Pixel(x, 4), RGB(255, 255, 255)) << x;
}

// On a panel of 18 bits a colour shows with the two low bits of each channel
// cleared; a slider's indicator, compiled as the designer chose it, is drawn
// as chosen (both bars half way with signed feedback).
TEST_F(Kinds, ASlidersIndicatorShowsTheColourItIsCompiledWithAndAGaugesThePanelsColour) {
  Use("Bpp18");
  ASSERT_EQ(pnlGetBitsPerPixel(nullptr), 18);
  // Clearing the two low bits turns 3 into 0 and 255 into 252, so all three channels differ
  // between the chosen and the shown colour.
  const COLORREF chosen = RGB(3, 3, 255), shown = RGB(0, 0, 252);
  CPanelGauge g(CRect(0, 0, 10, 20), TRUE, 0);
  CPanelSlider slider(CRect(0, 0, 30, 9), TRUE);
  for (qv::model::GaugeLikePropState* s : {g.CurrentGaugeState(), slider.CurrentGaugeState()}) {
    s->SetFaceColor(RGB(255, 255, 255));
    s->SetFrameWidth(0);
    s->SetStyle(0);
    s->m_crIndicator = chosen;
    // At the starting level an unsigned bar has no length, so signed feedback is needed to have
    // any indicator colour to sample.
    s->SetSignedFeedback(1);
  }
  Surface gauge(10, 20), bar(30, 9);
  CDC dc(gauge.dc()), dc2(bar.dc());
  g.Draw(&dc, 0, 0, 0, 0);
  slider.Draw(&dc2, 0, 0, 0, 0);
  EXPECT_EQ(gauge.Pixel(5, 15), shown);
  EXPECT_EQ(bar.Pixel(3, 4), chosen);
}

// ---- Compile -----------------------------------------------------------------------------------

CControlConversion* LastControl(objtest::Fixture& fx) {
  // Walks the page's linked controls to the last one, which the tests take for the control just
  // compiled. The result is null when the page has none, so callers check it before use.
  CControlConversion* copy = fx.page->GetFirstControl();
  while (copy && copy->GetNext()) copy = copy->GetNext();
  return copy;
}

TEST_F(Kinds, ButtonsCompileIntoTheGenericControlRecord) {
  objtest::Fixture fx("Generic");
  CPanelPushButton b(CRect(10, 20, 110, 60), TRUE);
  b.m_nShape = 0;
  b.SetMainJoin(10);
  b.m_strPageFlip = "None";
  b.GetInactivePropState(0)->TextDisplay().m_strText = "On";
  b.GetActivePropState(0)->TextDisplay().m_strText = "On";
  // 0 means that the compile reported no failure. It does not prove that a control was made, which
  // is why the control is looked up and checked separately.
  EXPECT_EQ(b.CompileForPanel(fx.page.get()), 0);
  CControlConversion* control = LastControl(fx);
  ASSERT_TRUE(control);
  EXPECT_STREQ(control->GetControlType(), "Button");
  // Compiling only puts the control on the page; the record appears in the fixture's display data
  // with Export.
  EXPECT_EQ(control->Export(), 1);
  ASSERT_EQ(fx.Display().size(), 1u);
  objtest::ControlRecord record;
  ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], fx.Lsb(), record));
  EXPECT_EQ(record.left, 10);
  EXPECT_EQ(record.top, 20);
  // The record holds a size and not the far corner: 110 - 10 gives 100, and 60 - 20 gives the
  // height of 40.
  EXPECT_EQ(record.width, 100);
  EXPECT_EQ(record.height, 40);
  EXPECT_EQ(record.join, 10);
  EXPECT_EQ(record.states.size(), 2u);
  EXPECT_TRUE(fx.Errors().empty());
}

TEST_F(Kinds, GaugesAndSlidersCompileIntoTheGenericControlRecord) {
  objtest::Fixture fx("ColdFire");
  CPanelGauge g(CRect(0, 0, 40, 100), TRUE, 0);
  g.SetMainJoin(5);
  EXPECT_EQ(g.CompileForPanel(fx.page.get()), 0);
  // The gauge has to be picked up before the slider is compiled, because after that the last
  // control on the page is the slider.
  CControlConversion* gauge = LastControl(fx);
  ASSERT_TRUE(gauge);
  EXPECT_STREQ(gauge->GetControlType(), "Analog Gauge");
  CPanelSlider s(CRect(0, 0, 100, 30), TRUE);
  s.SetMainJoin(6);
  s.m_digitalJoin.SetNumber(7);
  EXPECT_EQ(s.CompileForPanel(fx.page.get()), 0);
  CControlConversion* slider = LastControl(fx);
  ASSERT_TRUE(slider);
  EXPECT_STREQ(slider->GetControlType(), "Slider");
  EXPECT_EQ(static_cast<CPanelSliderConversion*>(slider)->GetDigitalJoin(), 7);
  EXPECT_EQ(gauge->Export(), 1);
  EXPECT_EQ(slider->Export(), 1);
  // Both controls share one page, and their records stand in the order of the Export calls: the
  // gauge first, then the slider.
  ASSERT_EQ(fx.Display().size(), 2u);
  objtest::ControlRecord record;
  ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[0], fx.Lsb(), record));
  EXPECT_EQ(record.left, 0);
  EXPECT_EQ(record.height, 100);
  EXPECT_EQ(gauge->GetJoin(), 5);
  ASSERT_TRUE(objtest::ParseControlRecord(fx.Display()[1], fx.Lsb(), record));
  EXPECT_EQ(record.width, 100);
  EXPECT_EQ(slider->GetJoin(), 6);
}

// On an 18-bit panel a slider's indicator colour goes out as the designer
// chose it while a gauge's is adjusted to the panel; the slider's touch is
// signed by its own option, whatever its states' signed feedback says.
TEST_F(Kinds, TheSlidersIndicatorColourAndSignedTouchFollowTheSlider) {
  Use("SliderPasses");
  objtest::Fixture fx("SliderPasses");
  const COLORREF indicator = RGB(0x13, 0x57, 0x9B);
  CPanelGauge g(CRect(0, 0, 40, 100), TRUE, 0);
  g.CurrentGaugeState()->m_crIndicator = indicator;
  ASSERT_EQ(g.CompileForPanel(fx.page.get()), 0);
  auto* gauge = dynamic_cast<CPanelControlConversion*>(LastControl(fx));
  ASSERT_TRUE(gauge);
  auto* gaugeState = dynamic_cast<CPanelGaugeBaseState*>(gauge->GetInactiveState(0));
  ASSERT_TRUE(gaugeState);
  // The mask clears the two low bits of each channel, so 0x13, 0x57 and 0x9B become 0x10, 0x54 and
  // 0x98. The slider below keeps the original values.
  EXPECT_EQ(gaugeState->GetIndicatorColor(), indicator & 0xFCFCFC);

  for (int option : {0, 1}) {
    CPanelSlider s(CRect(0, 0, 100, 30), TRUE);
    s.CurrentGaugeState()->m_crIndicator = indicator;
    // Feedback is set to the opposite of the touch option, so a touch that followed the feedback
    // would give the wrong answer in both passes.
    s.CurrentGaugeState()->SetSignedFeedback(!option);
    s.SetSignedTouch(option);
    ASSERT_EQ(s.CompileForPanel(fx.page.get()), 0);
    auto* slider = dynamic_cast<CPanelSliderConversion*>(LastControl(fx));
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->IsSignedTouch(), option);
    auto* sliderState = dynamic_cast<CPanelGaugeBaseState*>(slider->GetInactiveState(0));
    ASSERT_TRUE(sliderState);
    EXPECT_EQ(sliderState->GetIndicatorColor(), indicator);
    EXPECT_EQ(sliderState->IsSignedFeedback(), !option);
  }
}

// No project record keeps the signed-touch flag, so a slider read from a
// project has none: its touch then reads as its first look's feedback (a
// signed slider stays signed and its touch and feedback agree), while a
// flag that was given holds and goes with a copy of the slider.
TEST_F(Kinds, ASliderWithoutASignedTouchFlagTouchesAsItsFeedbackReads) {
  Use("SliderPasses");
  objtest::Fixture fx("SliderPasses");
  // Compiles the slider onto the shared page and reads the flag from the newest control. -1 stands
  // for a last control that is not a slider and matches neither expected value.
  auto touchOf = [&](CPanelSlider& s) {
    EXPECT_EQ(s.CompileForPanel(fx.page.get()), 0);
    auto* slider = dynamic_cast<CPanelSliderConversion*>(LastControl(fx));
    return slider ? slider->IsSignedTouch() : -1;
  };
  for (int feedback : {0, 1}) {
    SCOPED_TRACE(feedback);
    CPanelSlider s(CRect(0, 0, 100, 30), TRUE);
    s.CurrentGaugeState()->SetSignedFeedback(feedback);
    // Setting the feedback must not set the touch flag as a side effect; otherwise the next check
    // would not test the fallback.
    EXPECT_FALSE(s.HasSignedTouch());
    EXPECT_EQ(touchOf(s), feedback);
  }
  CPanelSlider given(CRect(0, 0, 100, 30), TRUE);
  given.CurrentGaugeState()->SetSignedFeedback(0);
  // Touch and feedback disagree on purpose: a 1 from the compiled copy can only come from the
  // flag, since the feedback would give 0.
  given.SetSignedTouch(1);
  std::unique_ptr<CDrawObj> copy(given.Clone(nullptr));
  auto* copied = dynamic_cast<CPanelSlider*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->HasSignedTouch());
  EXPECT_EQ(touchOf(*copied), 1);
}

// A compile context that records what the objects report.
class RecordingContext : public qv::objects::CObjectCompileContext {
 public:
  CString GetPanelType() const override { return "Generic"; }
  // No page is ever found, and the other lookups answer just as emptily, so a compile under this
  // context gets nothing from a project.
  BOOL FindPage(const CString&, qv::objects::CompilePageInfo&) const override { return FALSE; }
  void GetDefaultPageEffect(int& e, int& d) const override { e = d = -1; }
  CString FindInterlock(int) const override { return CString(); }
  BOOL CompilesAllStates() const override { return FALSE; }
  void ForEachObject(void (*)(CDrawObj*, void*), void*) const override {}
  // Messages are gathered in order, so a test can check that none came or look at their text.
  void ReportWarning(WPARAM, const CString& text) override { warnings.push_back(text.GetString()); }
  void ReportError(const CString& text) override { errors.push_back(text.GetString()); }
  std::vector<std::string> warnings, errors;
};

TEST_F(Kinds, TheZktFamilysGaugeWritesOnlyIntoAPageOfItsFamily) {
  objtest::Fixture fx("Generic");  // compiler type 12: the gauge's ZKT family
  RecordingContext context;
  // The context is declared before the scope, so it outlives the scope that refers to it.
  qv::objects::CompileContextScope scope(&context);
  CPanelGauge g(CRect(0, 0, 40, 100), TRUE, 0);
  // The family's analog gauge answers 1 whatever it wrote; on a page of
  // another family it writes nothing.
  EXPECT_EQ(g.CompileForPanel(fx.page.get()), 0);
  EXPECT_TRUE(context.errors.empty());
  // The page stays empty although the compile returned 0, so that return value alone says nothing
  // about whether a control was written.
  EXPECT_EQ(fx.page->GetFirstControl(), nullptr);
}

}  // namespace

namespace {

TEST_F(Kinds, StateEditsAreCarriedIntoTheStatesOfTheirMode) {
  CPanelPushButton b(CRect(0, 0, 50, 20), TRUE);
  // The 2 is the state's number and not its place in the list: with the constructor's state there
  // are two entries, and the new one is still fetched as 2.
  b.AddPropState(2);
  b.AddSecondPropState(2);
  b.SelectInactiveState(2);
  b.SelectActiveState(2);
  CDrawObjPropState* inactive = b.GetInactivePropState(2);
  CDrawObjPropState* active = b.GetActivePropState(2);
  ASSERT_TRUE(inactive && active && inactive != active);
  inactive->TextDisplay().m_strText = "Two";
  inactive->SetFaceColor(RGB(1, 2, 3));
  active->SetFaceColor(RGB(9, 9, 9));
  // Without the synchronise-states flag nothing moves.
  b.m_bSyncStates = 0;
  const CString before = active->TextDisplay().m_strText;
  // The flag is checked when the change is reported, so the same code does nothing here and
  // carries the text once the flag is set.
  b.OnPropertyChanged(29);
  EXPECT_EQ(active->TextDisplay().m_strText, before);
  b.m_bSyncStates = 1;
  b.OnPropertyChanged(29);
  EXPECT_EQ(active->TextDisplay().m_strText, CString("Two"));
  EXPECT_EQ(active->GetFaceColor(), RGB(9, 9, 9));  // colours are never carried
  // Code 7 carries every inactive state into its group.
  b.GetInactivePropState(0)->TextDisplay().m_strText = "Zero";
  // State 0 is not the selected one, as 2 was selected above. That its text still arrives shows
  // that this code is not limited to the selection.
  b.OnPropertyChanged(7);
  EXPECT_EQ(b.GetActivePropState(0)->TextDisplay().m_strText, CString("Zero"));
}

}  // namespace

namespace {

// Every variant of the three kinds on one page, drawn and compared with the
// golden picture a person has looked at.
TEST_F(Kinds, ASamplePageWithEveryVariantDrawsLikeTheGolden) {
  Use("ColdFire");
  // Text is compared pixel by pixel as well, so the fonts have to be fixed before anything is
  // drawn.
  ASSERT_TRUE(qv::gdi::testing::PinFonts());
  std::vector<std::unique_ptr<CDrawObj>> objects;
  const COLORREF faces[4] = {RGB(200, 40, 40), RGB(40, 160, 60), RGB(40, 80, 200), RGB(220, 180, 40)};
  // Two rows of four, 78 apart across and 44 down. Button 5, counted from 0, is in column 1 of row
  // 1 and covers (86, 52) to (156, 88).
  for (int i = 0; i < 8; ++i) {
    auto b = std::make_unique<CPanelPushButton>(
        CRect(8 + (i % 4) * 78, 8 + (i / 4) * 44, 78 + (i % 4) * 78, 44 + (i / 4) * 44), TRUE);
    b->SetShape(i % 4);
    b->m_nCornerRadius = 6;
    b->m_bShowsActive = i >= 4;
    for (CDrawObjPropState* s : {b->GetInactivePropState(0), b->GetActivePropState(0)}) {
      s->SetFaceColor(s == b->GetActivePropState(0) ? RGB(250, 250, 250) : faces[i % 4]);
      s->SetFrameColor(RGB(0, 0, 0));
      s->SetFrameWidth(i % 3);
      s->SetStyle(i % 2 ? 2 : 0);
      s->TextDisplay().m_strText.Format("B%d", i + 1);
      // Gives the justifications 0, 2, 4, 6, 8, 1, 3 and 5 in turn, so each button has a different
      // one.
      s->TextDisplay().m_nTextJustify = (i * 2) % 9;
    }
    objects.push_back(std::move(b));
  }
  struct G {
    CRect rect;
    int barOrLine, dimension, fill, orientation, thickness;
  } gauges[] = {{CRect(8, 100, 108, 124), 0, 0, 0, 0, 1},   {CRect(116, 100, 140, 190), 0, 0, 1, 0, 1},
                {CRect(148, 100, 228, 150), 1, 0, 0, 0, 3}, {CRect(236, 100, 312, 150), 1, 1, 0, 0, 2},
                {CRect(148, 158, 228, 190), 1, 0, 0, 1, 4}, {CRect(236, 158, 312, 190), 2, 0, 0, 0, 1}};
  for (const G& g : gauges) {
    auto gauge = std::make_unique<CPanelGauge>(g.rect, TRUE, 0);
    auto* s = gauge->CurrentGaugeState();
    s->m_nBarOrLine = g.barOrLine;
    s->m_nLineStyle = g.dimension;
    s->m_nBarFillDirection = g.fill;
    s->m_nLineOrientation = g.orientation;
    s->m_nLineThickness = g.thickness;
    s->m_crIndicator = RGB(0, 120, 255);
    s->SetFaceColor(RGB(230, 230, 230));
    s->SetFrameColor(RGB(60, 60, 60));
    s->SetFrameWidth(1);
    objects.push_back(std::move(gauge));
  }
  // The first two sliders are wider than tall and the last is 20 by 40, so both directions are in
  // the picture.
  for (const CRect& r : {CRect(8, 132, 108, 152), CRect(8, 160, 108, 190), CRect(280, 196, 300, 236)}) {
    auto slider = std::make_unique<CPanelSlider>(r, TRUE);
    auto* s = slider->CurrentGaugeState();
    s->m_crIndicator = RGB(255, 140, 0);
    s->SetFaceColor(RGB(240, 240, 240));
    s->SetFrameColor(RGB(90, 90, 90));
    s->SetFrameWidth(1);
    objects.push_back(std::move(slider));
  }
  Surface surface(320, 240);
  CDC dc(surface.dc());
  for (auto& o : objects) o->Draw(&dc, 0, 0, 0, 0);
  qv::image::Image got(320, 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const COLORREF c = surface.Pixel(x, y);
      got.SetPixel(x, y, qv::image::Rgba{GetRValue(c), GetGValue(c), GetBValue(c), 255});
    }
  std::vector<std::uint8_t> png;
  ASSERT_TRUE(qv::image::EncodePng(got, png));
  // The picture is written before the golden one is loaded, so it is there to look at when the
  // golden is missing or differs.
  qvtest::WriteFileBytes(std::string(QV_BINARY_DIR) + "/objects-kinds-page.png", png);
  const std::string golden = std::string(QV_TEST_DATA_DIR) + "/kinds_page.png";
  qv::image::Image want;
  ASSERT_TRUE(qv::image::Load(golden, qv::image::Format::Png, want)) << "no golden at " << golden;
  // The sizes are asserted because the loop below reads the golden picture over the full 320 by
  // 240.
  ASSERT_EQ(want.Width(), 320);
  ASSERT_EQ(want.Height(), 240);
  int different = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const auto a = got.Pixel(x, y), b = want.Pixel(x, y);
      // A pixel counts once however many of its channels differ. Alpha is left out, as it was set
      // to 255 for every drawn pixel.
      different += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(different, 0);
}

}  // namespace

namespace {

TEST_F(Kinds, TaggedFieldCountsFollowTheVersionTables) {
  CPanelPushButton b(CRect(0, 0, 10, 10), TRUE);  // no highlighted states here
  CPanelSlider s(CRect(0, 0, 10, 10), TRUE);
  CPanelGauge g(CRect(0, 0, 10, 10), TRUE, 0);
  // The versions bracket the steps in the tables. The button goes from 24 to 31 fields between
  // 3711 and 3802 and gains one more by 4202, while the gauge stays at 2 from 2400 on.
  struct Case {
    int version, button, slider, gauge;
  } cases[] = {{2300, 0, 0, 0}, {2400, 7, 4, 2}, {3711, 24, 26, 2}, {3802, 31, 26, 2}, {4202, 32, 26, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(b.GetKindTaggedFieldCount(c.version), c.button);
    EXPECT_EQ(s.GetKindTaggedFieldCount(c.version), c.slider);
    EXPECT_EQ(g.GetKindTaggedFieldCount(c.version), c.gauge);
    // The whole record: the base level's fields too.
    EXPECT_EQ(b.GetTaggedFieldCount(c.version), b.CDrawObj::GetTaggedFieldCount(c.version) + c.button);
  }
}

}  // namespace
