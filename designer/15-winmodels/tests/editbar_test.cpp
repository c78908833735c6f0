// The format bar's model: the colour targets offered over a selection, what
// the font boxes show and when they are enabled, the style flags, and what
// each choice asks of the page view.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "qvmodel/drawrect.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvwinmodels/editbar.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows;

// An object whose capabilities the test sets; the face, frame and text
// answers may differ between the active and the inactive group.
class CBarObject : public CDrawRect {
 public:
  // Each group gets a list with one state in it. SetFont below dereferences
  // GetInactivePropState(-1) and GetActivePropState(-1) without a check, so both lists need a
  // state and a selection before a test sets a font. The object takes over both lists through the
  // moves.
  explicit CBarObject(int type) : CDrawRect(CRect(0, 0, 40, 20)), m_type(type) {
    auto inactive = std::make_unique<CDrawObjPropStateList>(0);
    auto actives = std::make_unique<CDrawObjPropStateList>(1);
    auto* a = new CDrawRectPropState(this, 0);
    a->SetMode(0);
    inactive->AddState(a);
    auto* b = new CDrawRectPropState(this, 1);
    b->SetMode(0);
    actives->AddState(b);
    SetInactiveStateList(std::move(inactive));
    SetActiveStateList(std::move(actives));
    SelectInactiveState(0);
    SelectActiveState(0);
  }
  int GetClassID() const override { return m_type; }
  BOOL HasActiveState() override { return active; }
  // Only the face answer depends on the group being asked about: m_bShowsActive picks activeFace
  // or face. Frame and text give one answer for both groups, so turning text off removes the
  // inactive and the active text target together.
  BOOL SupportsFaceColor() override { return m_bShowsActive ? activeFace : face; }
  BOOL SupportsFrameColor() override { return frame; }
  BOOL SupportsTextColor() override { return text; }
  BOOL SupportsBackgroundColor() override { return background; }
  BOOL SupportsFontAttributes() override { return fonts; }
  BOOL HasText() const override { return hasText; }
  // Writes the same font to the inactive and the active state, so a test gets the same answer
  // whichever of the two the bar reads. A negative height is the character height in pixels, as
  // usual for a LOGFONT.
  void SetFont(int height, LONG weight, BYTE italic, BYTE underline, const char* faceName) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    std::strcpy(font.lfFaceName, faceName);
    GetInactivePropState(-1)->SetFont(&font);
    GetActivePropState(-1)->SetFont(&font);
  }

  // By default everything but the background is supported, which gives a plain button the targets
  // 0 to 5. A test switches off just what it is about.
  BOOL active = TRUE, face = TRUE, activeFace = TRUE, frame = TRUE, text = TRUE, background = FALSE;
  BOOL fonts = TRUE, hasText = TRUE;

 private:
  int m_type;
};

// One ApplyTextFormat call as the view received it. The face is filled in for code 2 only and
// stays empty for the others.
struct FormatCall {
  unsigned code, kind;
  std::intptr_t value;
  CString face;
};

class CRecordingView : public IFormatTarget {
 public:
  void ApplyTextFormat(unsigned code, unsigned kind, std::intptr_t value, int) override {
    FormatCall call{code, kind, value, ""};
    // For code 2 the value is a LOGFONTA pointer carried as an integer. The name is copied during
    // the call, so the checks do not depend on the record still existing afterwards.
    if (code == 2) call.face = reinterpret_cast<const LOGFONTA*>(value)->lfFaceName;
    calls.push_back(call);
  }
  std::vector<FormatCall> calls;
};

class EditBarTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The font boxes depend on the current panel type, so each test starts from a panel that
    // allows both. A failed assertion here keeps the test body from running.
    ASSERT_EQ(pnlSetCurrentPanelType("QV-3500"), PNL_OK);
  }
  std::vector<CString> Texts(const std::vector<ColorTargetEntry>& entries) {
    std::vector<CString> texts;
    for (const ColorTargetEntry& e : entries) texts.push_back(e.text);
    return texts;
  }
  // GoogleTest builds a new fixture for every test, so the recorded calls start at none and the
  // bar starts fresh. Both members exist before SetUp selects the panel.
  CRecordingView view;
  CEditBarModel bar;
};

TEST_F(EditBarTest, TheNewBarOffersTheFirstSixTargetsSorted) {
  EXPECT_EQ(Texts(bar.Targets()),
            (std::vector<CString>{"Active Face Color", "Active Frame Color", "Active Text Color", "Inactive Face Color",
                                  "Inactive Frame Color", "Inactive Text Color"}));
  // An entry's index names the target and is not its place in the box: sorting by text puts index
  // 3, the active face, at place 0.
  EXPECT_EQ(bar.Targets()[0].index, 3);
  EXPECT_EQ(bar.ColorValue(), 2);
  EXPECT_FALSE(bar.FontBoxEnabled());
  EXPECT_FALSE(bar.ColorBoxEnabled());
}

TEST_F(EditBarTest, ColourTargetsFollowEveryObjectOfTheSelection) {
  struct Case {
    const char* name;
    std::function<void(CBarObject&, CBarObject&)> set;
    int firstType, secondType;
    std::vector<int> indexes;
  };
  // The rows compare in index order, unlike the bar's own list, which is sorted by text. A face,
  // frame or text target needs both objects: b without text loses 2 and 5, a without an active
  // face loses only 3. The highlight targets 8 to 13 appear although just one object has them.
  // Rows two and three show that type 17, not 18, takes 3 to 5 away.
  const std::vector<Case> cases = {
      {"two plain buttons", [](CBarObject&, CBarObject&) {}, 20, 20, {0, 1, 2, 3, 4, 5}},
      {"a button with a gauge: no indicator", [](CBarObject&, CBarObject&) {}, 20, 18, {0, 1, 2, 3, 4, 5}},
      {"a gauge with a slider: indicator, no active colours", [](CBarObject&, CBarObject&) {}, 18, 17, {0, 1, 2, 7}},
      {"one object without an active state", [](CBarObject& a, CBarObject&) { a.active = FALSE; }, 20, 20, {0, 1, 2}},
      {"no face colour when active", [](CBarObject& a, CBarObject&) { a.activeFace = FALSE; }, 20, 20, {0, 1, 2, 4, 5}},
      {"no text colour", [](CBarObject&, CBarObject& b) { b.text = FALSE; }, 20, 20, {0, 1, 3, 5}},
      {"both with a background",
       [](CBarObject& a, CBarObject& b) { a.background = b.background = TRUE; },
       20,
       20,
       {0, 1, 2, 3, 4, 5, 6}},
      {"highlight states on one",
       [](CBarObject& a, CBarObject&) { a.m_bHighlighted = 1; },
       20,
       20,
       {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBarObject a(c.firstType), b(c.secondType);
    c.set(a, b);
    // The lists can be added only after the case's set function has run, because that is what
    // raises the flag. They hold no states, and the targets are still expected.
    if (a.m_bHighlighted) {
      a.SetHighlightedInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
      a.SetHighlightedActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
    }
    std::vector<int> indexes;
    for (const ColorTargetEntry& e : CEditBarModel::OfferedColorTargets({&a, &b})) indexes.push_back(e.index);
    EXPECT_EQ(indexes, c.indexes);
  }
}

TEST_F(EditBarTest, ASliderWithHighlightStatesOffersTheSelectedColours) {
  CBarObject slider(17);
  slider.m_bHighlighted = 1;
  slider.SetHighlightedInactiveStateList(std::make_unique<CDrawObjPropStateList>(0));
  slider.SetHighlightedActiveStateList(std::make_unique<CDrawObjPropStateList>(1));
  const std::vector<CString> texts = Texts(CEditBarModel::OfferedColorTargets({&slider}));
  for (const char* wanted : {"Selected Face Color", "Selected Frame Color", "Selected Text Color", "Hi/Indicator Color",
                             "Sel/Indicator Color", "Indicator Color"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), CString(wanted)), texts.end()) << wanted;
  // For a slider the active colours are expected under "Selected" names instead, so finding both
  // sets would mean it was treated like a button.
  for (const char* refused : {"Active Face Color", "Active Frame Color", "Active Text Color", "Hi/active Face Color"})
    EXPECT_EQ(std::find(texts.begin(), texts.end(), CString(refused)), texts.end()) << refused;
  // The object's state selector is back where it was.
  EXPECT_EQ(slider.m_bShowsActive, 0);
}

TEST_F(EditBarTest, RefillingTheBoxSelectsAndReportsTheFirstEntry) {
  CBarObject gauge(18);
  // The last argument is the embedded wizard mode; false lets the refill report. Place 0 is the
  // active face, so the view hears code 0, kind 3 (the target's index) and the bar's colour value
  // 2.
  bar.UpdateColorTargets({&gauge}, &view, false);
  ASSERT_TRUE(bar.ColorBoxEnabled());
  EXPECT_EQ(bar.Targets()[0].text, "Active Face Color");
  ASSERT_EQ(view.calls.size(), 1u);
  EXPECT_EQ(view.calls[0].code, 0u);
  EXPECT_EQ(view.calls[0].kind, 3u);
  EXPECT_EQ(view.calls[0].value, 2);
  // Picking "Indicator Color" makes index 7 the target.
  const auto& targets = bar.Targets();
  // SelectColorTarget takes a place in the sorted list, so the place of index 7 has to be looked
  // up first.
  const int indicator = static_cast<int>(
      std::find_if(targets.begin(), targets.end(), [](const ColorTargetEntry& e) { return e.index == 7; }) -
      targets.begin());
  // The result tells whether the view was told: 1 here, 0 in the wizard mode below.
  EXPECT_EQ(bar.SelectColorTarget(indicator, &view, false), 1);
  EXPECT_EQ(view.calls.back().kind, 7u);
  // In embedded wizard mode nothing is reported.
  EXPECT_EQ(bar.SelectColorTarget(0, &view, true), 0);
  EXPECT_EQ(view.calls.size(), 2u);
  // An empty selection leaves the box; a selection with no target disables it.
  bar.UpdateColorTargets({}, &view, false);
  EXPECT_TRUE(bar.ColorBoxEnabled());
  CBarObject bare(20);
  // Both face answers must go, since SupportsFaceColor chooses between them; the background is off
  // by default.
  bare.face = bare.activeFace = bare.frame = bare.text = bare.active = FALSE;
  bar.UpdateColorTargets({&bare}, &view, false);
  EXPECT_TRUE(bar.Targets().empty());
  EXPECT_FALSE(bar.ColorBoxEnabled());
}

TEST_F(EditBarTest, FontBoxesShowTheSelectedObjectsFont) {
  CBarObject text(5), other(5);
  text.SetFont(-16, 700, 1, 0, "Liberation Serif");
  // The size is in points, worked out from the height and the 96 dots per inch: 16 * 72 / 96 = 12.
  bar.UpdateFontFromSelection({&text}, 96);
  EXPECT_EQ(bar.FaceText(), "Liberation Serif");
  EXPECT_EQ(bar.SizeText(), "12");
  EXPECT_TRUE(bar.FontBoxEnabled());
  EXPECT_TRUE(bar.SizeBoxEnabled());
  bar.UpdateStyleFlags(&text);
  EXPECT_TRUE(bar.IsBold());
  EXPECT_TRUE(bar.IsItalic());
  EXPECT_FALSE(bar.IsUnderline());
  // Two objects: "<MultiSelect>" and no size.
  bar.UpdateFontFromSelection({&text, &other}, 96);
  EXPECT_EQ(bar.FaceText(), "<MultiSelect>");
  EXPECT_EQ(bar.SizeText(), "");
  // An object without text changes nothing.
  other.hasText = FALSE;
  // This font would show as 30 points of another face, so an update made by mistake could not pass
  // unnoticed.
  other.SetFont(-40, 400, 0, 0, "Liberation Mono");
  bar.UpdateFontFromSelection({&other}, 96);
  EXPECT_EQ(bar.FaceText(), "<MultiSelect>");
  // Nothing selected: no face and no size, not "<MultiSelect>".
  bar.UpdateFontFromSelection({}, 96);
  EXPECT_EQ(bar.FaceText(), "");
  EXPECT_EQ(bar.SizeText(), "");
}

TEST_F(EditBarTest, PanelsDecideWhichFontBoxesAreEnabled) {
  struct Case {
    const char* panel;
    bool font, size;
  };
  // One bar goes through all three panels, and each step has to turn off a box the step before
  // left on: first the font box, then the size box.
  for (const Case& c : {Case{"QV-3500", true, true}, Case{"HMDX-10", false, true}, Case{"ZDLX-2", false, false}}) {
    SCOPED_TRACE(c.panel);
    ASSERT_EQ(pnlSetCurrentPanelType(c.panel), PNL_OK);
    CBarObject text(5);
    text.SetFont(-13, 400, 0, 0, "Liberation Sans");
    bar.UpdateFontFromSelection({&text}, 96);
    EXPECT_EQ(bar.FontBoxEnabled(), c.font);
    EXPECT_EQ(bar.SizeBoxEnabled(), c.size);
  }
}

TEST_F(EditBarTest, LegendsOnPlainPanelsShowAFontOnlyWithAThemeStyle) {
  ASSERT_EQ(pnlSetCurrentPanelType("TPS-100"), PNL_OK);
  // Makes sure the panel is of the code this rule is about; otherwise the empty boxes below would
  // prove nothing.
  ASSERT_EQ(pnlGetPanelCode(), 1);
  CBarObject legend(11);
  legend.SetFont(-13, 400, 0, 0, "Liberation Sans");
  bar.UpdateFontFromSelection({&legend}, 96);
  EXPECT_EQ(bar.FaceText(), "");
  EXPECT_FALSE(bar.FontBoxEnabled());
  EXPECT_FALSE(bar.SizeBoxEnabled());
  legend.m_strThemeStyle = "Caption";
  bar.UpdateFontFromSelection({&legend}, 96);
  EXPECT_EQ(bar.FaceText(), "Liberation Sans");
  // 13 * 72 / 96 is 9.75, shown rounded to 10.
  EXPECT_EQ(bar.SizeText(), "10");
}

TEST_F(EditBarTest, EnablingFollowsTheSelectedKindAndTheView) {
  CBarObject text(5);
  text.fonts = FALSE;
  // The colour box has to be on beforehand, so that the check below shows that missing font
  // attributes leave it alone.
  bar.UpdateColorTargets({&text}, &view, false);
  bar.EnableFontBoxes(true, true, {&text});
  EXPECT_FALSE(bar.FontBoxEnabled());
  EXPECT_FALSE(bar.SizeBoxEnabled());
  EXPECT_TRUE(bar.ColorBoxEnabled());
  text.fonts = TRUE;
  bar.EnableFontBoxes(true, true, {&text});
  EXPECT_TRUE(bar.FontBoxEnabled());
  // Without a view the argument decides, and the colour box goes off.
  bar.EnableFontBoxes(true, false, {});
  EXPECT_TRUE(bar.SizeBoxEnabled());
  EXPECT_FALSE(bar.ColorBoxEnabled());
  ASSERT_EQ(pnlSetCurrentPanelType("HMDX-10"), PNL_OK);
  // The panel overrules the argument: true is passed, yet HMDX-10 keeps the font box off.
  bar.EnableFontBoxes(true, false, {});
  EXPECT_FALSE(bar.FontBoxEnabled());
}

TEST_F(EditBarTest, ChoicesGoToTheViewAsFaceAndSizeChanges) {
  bar.SetFontFamilies({"Liberation Sans", "", "DejaVu Serif"});
  // The empty family name is dropped, so three names leave two entries.
  EXPECT_EQ(bar.FontMap().size(), 2u);
  // ChooseFace returns 0 even though the view was told, unlike SelectColorTarget, so the recorded
  // call is the proof.
  EXPECT_EQ(bar.ChooseFace("DejaVu Serif", &view, false), 0);
  ASSERT_EQ(view.calls.size(), 1u);
  EXPECT_EQ(view.calls[0].code, 2u);
  EXPECT_EQ(view.calls[0].face, "DejaVu Serif");
  // A face the map does not hold goes as an empty record.
  bar.ChooseFace("Missing", &view, false);
  EXPECT_EQ(view.calls[1].face, "");
  bar.ChooseSize(12, &view, false);
  EXPECT_EQ(view.calls[2].code, 3u);
  // For code 3 the value is the point size itself, not a pointer.
  EXPECT_EQ(view.calls[2].value, 12);
  EXPECT_EQ(bar.SizeText(), "12");
  // Embedded wizard mode and a zero size report nothing.
  bar.ChooseFace("DejaVu Serif", &view, true);
  bar.ChooseSize(14, &view, true);
  bar.ChooseSize(0, &view, false);
  // The three calls are the two faces and size 12; the last three choices added none.
  EXPECT_EQ(view.calls.size(), 3u);
}

}  // namespace
