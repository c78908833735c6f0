// The "Appearance" page and its frame and state-style child dialogs
// without their windows: the colour kinds each button offers by panel and
// kind, the letters a swatch shows, the enabling rules, the sliders' steps,
// a colour chosen or cancelled, the transfers to and from the edited state,
// and the sheet's keyboard order of its pages.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "objdialogs_test_support.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/appearancepage.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjdialogs/graphicpage.h"
#include "qvobjdialogs/kindpropdlg.h"
#include "qvobjdialogs/multipropdlg.h"

namespace {

using namespace qv::objdialogs;
using objdialogstest::ProjectTest;
using objdialogstest::RecordingHost;
using objdialogstest::RuleDatabaseTest;
using qv::pickers::ColourChoice;

// The picker as a test answers it: what it was asked, then its answer.
class ScriptedPicker : public IAppearancePageHost {
 public:
  // The request is logged before the scripted answer goes back, so a test can check what was asked
  // even when the pick is cancelled. The answer is not used up: pressing a button twice gets the
  // same reply twice.
  std::optional<ColourChoice> PickColour(int slot, const ColourChoice& current, WORD offered) override {
    asked.push_back({slot, current, offered});
    return answer;
  }
  // One call's arguments, with the current choice held by value, so later changes on the page do
  // not alter what was recorded.
  struct Ask {
    int slot;
    ColourChoice current;
    WORD offered;
  };
  // Requests in call order. Nothing here clears the list, so a test that presses a button several
  // times indexes it or takes back().
  std::vector<Ask> asked;
  // Empty until a test sets it, so a picker nobody scripted behaves like one the user cancelled.
  std::optional<ColourChoice> answer;
};

// Member order matters: members are destroyed in reverse, so the dialog goes before the object it
// was created over. The page is a borrowed pointer into the dialog's sheet and is valid only as
// long as the dialog. Moving the struct keeps it valid, because the dialog itself stays where it
// is on the heap.
struct Opened {
  std::unique_ptr<CDrawObj> object;
  std::unique_ptr<CObjectKindPropDialog> dialog;
  CObjectAppearancePage* page = nullptr;
};

// The kind's dialog over a new object, loaded and initialised.
Opened Open(int classId, RecordingHost* host = nullptr) {
  // The panel has to be selected before this runs, because the dialog takes the current panel code
  // when it is created.
  Opened opened;
  CQWNObjectFactory factory;
  opened.object.reset(factory.NewObject(classId, TRUE, 10, 20, 110, 70));
  // With no object the page stays null as well, and the callers' ASSERT_NE on the page reports it.
  if (!opened.object) return opened;
  opened.dialog = CObjectKindPropDialog::Create(*opened.object, "Properties", pnlGetPanelCode());
  if (host) opened.dialog->SetHost(host);
  opened.dialog->LoadFromObject();
  opened.dialog->OnInitDialog();
  // Null covers two cases: the sheet has no page in the appearance slot, or the page there is of
  // another class. Tests check it before use.
  opened.page = dynamic_cast<CObjectAppearancePage*>(opened.dialog->GetSheet().FindPage(SheetSlot::kAppearance));
  return opened;
}

// Adds nothing to its base; it gives these tests their own suite name. They select a panel with
// Use() and need no project.
class AppearanceRulesTest : public RuleDatabaseTest {};

// Each row selects a panel, opens the kind's dialog on it and compares the whole mask for one
// button, so a kind offered in excess fails just like a missing one.
TEST_F(AppearanceRulesTest, EachColourButtonOffersTheKindsOfItsPanelAndObject) {
  // Short names for the kind bits, after the letters a swatch shows for them. V | R | T is 0x0E; a
  // row with 0 expects no kind bit to be offered.
  enum : WORD { T = 0x02, V = 0x04, R = 0x08, X = 0x20 };
  // pngGraphic gives the edited state a PNG image first. The RULE-PNG8 rows come in pairs that
  // differ in this flag alone, which pins the change from 0 to T on the image; the RULE-CODE8 row
  // shows that a PNG is not enough on that panel.
  struct Case {
    const char* panel;
    int classId;
    int slot;
    WORD offered;
    bool pngGraphic;
  } cases[] = {
      // The base page (a date): code 3 makes the face transparent-capable.
      {"RULE-PLAIN", 15, kFaceSlot, T, false},
      {"RULE-PLAIN", 15, kFrameSlot, 0, false},
      {"RULE-PLAIN", 15, kTextSlot, 0, false},
      {"RULE-PLAIN", 15, kIndicatorSlot, T, false},
      {"RULE-PLAIN", 15, kBackgroundSlot, 0, false},
      {"RULE-VIDEO", 15, kFaceSlot, V | R | T, false},
      {"RULE-VIDEO", 15, kFrameSlot, V | R, false},
      {"RULE-VIDEO", 15, kIndicatorSlot, V | R | T, false},
      // Compiler type 12 offers "X" except on display type 15.
      {"RULE-KINDX", 15, kFaceSlot, T | X, false},
      {"RULE-KINDX", 15, kFrameSlot, X, false},
      {"RULE-KINDX", 15, kTextSlot, X, false},
      {"RULE-KINDX", 15, kIndicatorSlot, 0, false},
      {"RULE-KINDX15", 15, kFaceSlot, 0, false},
      {"RULE-KINDX15", 15, kTextSlot, 0, false},
      // The ZRV models: a transparent face, plain frame and text.
      {"ZRV-4", 15, kFaceSlot, T, false},
      {"ZRV-4DI", 15, kFrameSlot, 0, false},
      {"ZRV-4", 15, kTextSlot, 0, false},
      {"RULE-INDICATOR2", 15, kIndicatorSlot, T, false},
      // Border face.
      {"RULE-KINDX", 2, kFaceSlot, T | X, false},
      {"RULE-CODE5", 2, kFaceSlot, 0, false},
      {"RULE-KINDX15", 2, kFaceSlot, 0, false},
      {"ZRV-4", 2, kFaceSlot, T, false},
      // Button face and background.
      {"RULE-BROWSER", 20, kFaceSlot, T, false},
      {"RULE-CODE5", 20, kFaceSlot, 0, false},
      {"RULE-PNG8", 20, kFaceSlot, 0, false},
      {"RULE-PNG8", 20, kFaceSlot, T, true},
      {"RULE-PNG8", 20, kBackgroundSlot, 0, false},
      {"RULE-PNG8", 20, kBackgroundSlot, T, true},
      {"RULE-CODE8", 20, kBackgroundSlot, 0, true},
      // Scripted control face: no transparency fallback.
      {"RULE-BROWSER", 35, kFaceSlot, T, false},
      {"RULE-CODE8", 35, kFaceSlot, 0, false},
      {"RULE-KINDX", 35, kFaceSlot, T | X, false},
      // Video window.
      {"RULE-PLAIN", 23, kFaceSlot, T, false},
      {"RULE-VIDEOSOURCE8", 23, kFaceSlot, 0, false},
      {"RULE-PLAIN", 23, kFrameSlot, V, false},
      {"RULE-PLAIN", 24, kFrameSlot, R, false},
      {"RULE-VIDEO", 23, kTextSlot, 0, false},
  };
  for (const Case& c : cases) {
    // Comes before Open(), which reads the panel code; the other way round the dialog would be
    // built for the previous row's panel.
    Use(c.panel);
    Opened opened = Open(c.classId);
    ASSERT_NE(opened.page, nullptr) << c.panel << " class " << c.classId;
    // The image name is set after the dialog was opened, so the object is loaded again before the
    // mask is asked for. The upper-case extension also covers a file name that is not in lower
    // case.
    if (c.pngGraphic) {
      EditedState(*opened.object)->SetImageName("Hall.PNG");
      opened.dialog->LoadFromObject();
    }
    EXPECT_EQ(opened.page->OfferedKinds(c.slot), c.offered)
        << c.panel << " class " << c.classId << " slot " << c.slot << (c.pngGraphic ? " with a PNG" : "");
  }
}

// The kinds with two bits show the precedence. 0x06 is V with T and gives "V", 0x0A is R with T
// and gives "R". 0x22 is X with T and gives "X", but "T" on the indicator, which has no "X": 0x20
// alone falls to "M" there. Any other non-zero value in the table, such as 0x01 or 0x40, gives
// "M", and zero gives no letter.
TEST_F(AppearanceRulesTest, ASwatchShowsTheLetterOfTheFirstKindBitFound) {
  struct Case {
    WORD kind;
    const char* letter;
    const char* indicatorLetter;
  } cases[] = {
      {0x00, "", ""},   {0x02, "T", "T"}, {0x04, "V", "V"}, {0x06, "V", "V"}, {0x08, "R", "R"},
      {0x0A, "R", "R"}, {0x20, "X", "M"}, {0x22, "X", "T"}, {0x01, "M", "M"}, {0x40, "M", "M"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(CObjectAppearancePage::LetterOf(c.kind, FALSE).GetString(), c.letter) << c.kind;
    EXPECT_STREQ(CObjectAppearancePage::LetterOf(c.kind, TRUE).GetString(), c.indicatorLetter) << c.kind;
  }
}

// Snap() clamps to the range and goes to the nearest step. With steps of 25, 12 falls to 0 while
// 13 rises to 25, and 60 falls to 50 while 63 rises to 75. Outside the range, -10 becomes 0 and
// 140 becomes 100. The state style's contrast starts at 25, so 0 becomes 25 there; its depth runs
// from 1 to 5 in single steps.
TEST_F(AppearanceRulesTest, TheSlidersEndOnTheirSteps) {
  struct Case {
    SliderRange range;
    int position;
    int snapped;
  } cases[] = {
      {CFrameBase::kContrastRange, -10, 0},      {CFrameBase::kContrastRange, 12, 0},
      {CFrameBase::kContrastRange, 13, 25},      {CFrameBase::kContrastRange, 99, 100},
      {CFrameBase::kContrastRange, 140, 100},    {CStateStyleBase::kContrastRange, 0, 25},
      {CStateStyleBase::kContrastRange, 60, 50}, {CStateStyleBase::kContrastRange, 63, 75},
      {CStateStyleBase::kDepthRange, 0, 1},      {CStateStyleBase::kDepthRange, 3, 3},
      {CStateStyleBase::kDepthRange, 9, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.range.Snap(c.position), c.snapped)
        << c.range.minimum << ".." << c.range.maximum << " at " << c.position;
}

TEST_F(AppearanceRulesTest, TheStateStyleListHasNoShadedStyleOnPanelCodesFiveAndEight) {
  const std::vector<std::string> all = {"2D", "3D", "Shaded"}, two = {"2D", "3D"};
  // The order of the names matters as much as their presence: other tests here select a style by
  // its index, with 2 for "Shaded".
  for (int code : {1, 2, 3, 4, 9}) EXPECT_EQ(objdialogstest::Texts(CStateStyleBase::StyleNames(code)), all) << code;
  for (int code : {5, 8}) EXPECT_EQ(objdialogstest::Texts(CStateStyleBase::StyleNames(code)), two) << code;
  EXPECT_EQ(objdialogstest::Texts(CFrameBase::ThicknessNames()),
            (std::vector<std::string>{"None", "Thin", "Medium", "Thick"}));
  // The indices behind these names decide the frame's contrast slider: 1 (Neon) and 2 (Raised)
  // allow it, 0 (2D) does not.
  EXPECT_EQ(objdialogstest::Texts(CFrameBase::StyleNames()), (std::vector<std::string>{"2D", "Neon", "Raised"}));
}

// The page comes straight from NewAppearancePage() over a dialog without an object, so the choice
// rests on the class id and not on anything loaded.
TEST_F(AppearanceRulesTest, KindsGetTheirOwnAppearancePageAndOthersNone) {
  struct Case {
    int classId;
    const char* kind;  // the page's class, by what tells it apart; null: none
  } cases[] = {{15, "base"},  {13, "base"},   {14, "base"},    {12, "base"},   {27, "base"},
               {2, "border"}, {20, "button"}, {18, "gauge"},   {17, "gauge"},  {6, "gauge"},
               {7, "gauge"},  {11, "legend"}, {16, "percent"}, {35, "script"}, {5, "text"},
               {23, "video"}, {24, "video"},  {26, nullptr},   {4, nullptr},   {19, nullptr}};
  Use("RULE-PLAIN");
  for (const Case& c : cases) {
    CObjectPropDialog dialog(nullptr, "Properties", 3, 1);
    std::unique_ptr<CObjectAppearancePage> page = NewAppearancePage(dialog, c.classId);
    // For these kinds a null page is the correct result. The continue keeps the null from reaching
    // the casts and the title check below.
    if (!c.kind) {
      EXPECT_EQ(page, nullptr) << c.classId;
      continue;
    }
    ASSERT_NE(page, nullptr) << c.classId;
    CObjectAppearancePage* p = page.get();
    // The casts are tried in turn and "base" is what remains when none fits. A new page class
    // missing from this chain would therefore be reported as "base", so it needs its own line
    // here.
    const std::string kind = dynamic_cast<CBorderAppearancePage*>(p)    ? "border"
                             : dynamic_cast<CButtonAppearancePage*>(p)  ? "button"
                             : dynamic_cast<CGaugeAppearancePage*>(p)   ? "gauge"
                             : dynamic_cast<CLegendAppearancePage*>(p)  ? "legend"
                             : dynamic_cast<CPercentAppearancePage*>(p) ? "percent"
                             : dynamic_cast<CScriptAppearancePage*>(p)  ? "script"
                             : dynamic_cast<CTextAppearancePage*>(p)    ? "text"
                             : dynamic_cast<CVideoAppearancePage*>(p)   ? "video"
                                                                        : "base";
    EXPECT_EQ(kind, c.kind) << c.classId;
    // The title is the same whichever page class was made.
    EXPECT_STREQ(p->GetTitle().GetString(), "Appearance");
  }
}

// The dialog the program opens for a kind that is always single-state (a
// text) carries the page as the other dialogs do.
TEST_F(AppearanceRulesTest, TheSingleStateDialogsTheProgramOpensCarryTheAppearancePage) {
  // Goes through CreateObjectPropDialog(), the general entry point, where the other tests here
  // create a kind's dialog directly.
  Use("RULE-PLAIN");
  CQWNObjectFactory factory;
  for (int classId : {5, 15}) {
    // Declared outside the inner loop, so the object outlives both dialogs that are opened over it
    // in turn.
    std::unique_ptr<CDrawObj> object(factory.NewObject(classId, TRUE, 10, 20, 110, 70));
    ASSERT_NE(object, nullptr) << classId;
    // Asks for the multi-state dialog and then the single-state one; the page has to be present
    // either way, also for class 5.
    for (bool multiState : {true, false}) {
      std::unique_ptr<CObjectPropDialog> dialog = CreateObjectPropDialog(*object, "Properties", 3, multiState);
      ASSERT_NE(dialog, nullptr) << classId;
      dialog->LoadFromObject();
      dialog->OnInitDialog();
      EXPECT_NE(AppearancePageOf(dialog->GetSheet()), nullptr) << classId << " " << multiState;
    }
  }
}

// The page is built directly and never loaded, so the flags checked are those UpdateControls()
// works out with a null object.
TEST_F(AppearanceRulesTest, WithoutAnObjectEveryColourButtonStaysDisabled) {
  Use("RULE-PLAIN");
  CObjectPropDialog dialog(nullptr, "Properties", 3, 1);
  CObjectAppearancePage page(dialog);
  page.UpdateControls();
  // The group and its buttons are enabled separately: the group stays on while each button in it
  // is off.
  EXPECT_TRUE(page.IsColourGroupEnabled());
  for (int slot = 0; slot < kColourSlots; ++slot) EXPECT_FALSE(page.GetButton(slot).enabled) << slot;
  // The state style is offered without an object; the frame's style
  // waits for a thickness.
  EXPECT_TRUE(page.GetStateStyleDlg().GetControls().style);
  EXPECT_TRUE(page.GetFrameDlg().GetControls().thickness);
  EXPECT_FALSE(page.GetFrameDlg().GetControls().style);
}

// Row by row: no thickness turns both controls off even with Neon selected; a thin 2D frame allows
// the style but not the contrast; with Neon or Raised and a thickness both are on.
TEST_F(AppearanceRulesTest, TheFramesStyleNeedsAThicknessAndItsContrastNeonOrRaised) {
  Use("RULE-PLAIN");
  CObjectPropDialog dialog(nullptr, "Properties", 3, 1);
  CObjectAppearancePage page(dialog);
  struct Case {
    int thickness, style;
    BOOL styleEnabled, contrastEnabled;
  } cases[] = {{0, 1, FALSE, FALSE}, {1, 0, TRUE, FALSE}, {2, 1, TRUE, TRUE}, {3, 2, TRUE, TRUE}};
  // One page serves all rows, so the enabling has to be worked out afresh from the current values
  // each time and not carry over from the row before.
  for (const Case& c : cases) {
    CFrameDlg& frame = page.GetFrameDlg();
    frame.SetThickness(c.thickness);
    frame.SetStyle(c.style);
    // The test sets the values first and then asks for the enabling, so the flags read below
    // belong to this row's pair.
    frame.UpdateEnabling();
    EXPECT_EQ(frame.GetControls().style, c.styleEnabled) << c.thickness << "/" << c.style;
    EXPECT_EQ(frame.GetControls().contrast, c.contrastEnabled) << c.thickness << "/" << c.style;
  }
}

// Style index 2 is tried on several panels and index 1 once as a contrast, which shows that both
// the style and the panel code must fit.
TEST_F(AppearanceRulesTest, ContrastAndDepthFollowTheShadedStyleOnPanelCodesThreeFourAndEight) {
  struct Case {
    const char* panel;
    int style;
    BOOL on;
  } cases[] = {{"RULE-PLAIN", 2, TRUE}, {"RULE-PLAIN", 1, FALSE}, {"RULE-CODE4", 2, TRUE},
               {"RULE-CODE8", 2, TRUE}, {"RULE-CODE5", 2, FALSE}, {"RULE-BROWSER", 2, FALSE}};
  for (const Case& c : cases) {
    Use(c.panel);
    // Built anew in each pass, because the panel code is handed over at construction and Use() has
    // just changed it.
    CObjectPropDialog dialog(nullptr, "Properties", pnlGetPanelCode(), 1);
    CObjectAppearancePage page(dialog);
    // Set by index, whether or not the panel's list has such an entry. On code 8 the list ends at
    // "3D", yet index 2 still turns the sliders on; on code 5 it does not.
    page.GetStateStyleDlg().SetStyle(c.style);
    page.GetStateStyleDlg().UpdateEnabling();
    EXPECT_EQ(page.GetStateStyleDlg().GetControls().contrast, c.on) << c.panel << " style " << c.style;
    EXPECT_EQ(page.GetStateStyleDlg().GetControls().depth, c.on) << c.panel << " style " << c.style;
  }
}

// The stored face is black for white text and white otherwise. Red text shows that it is not the
// inverted colour: the face becomes white, not cyan.
TEST_F(AppearanceRulesTest, OnCompilerTypeThirteenWithoutAFaceColourTheFaceIsStoredOppositeToTheText) {
  Use("RULE-C13");
  Opened opened = Open(15);
  ASSERT_NE(opened.page, nullptr);
  struct Case {
    COLORREF text, face;
  } cases[] = {
      {RGB(255, 255, 255), RGB(0, 0, 0)}, {RGB(255, 0, 0), RGB(255, 255, 255)}, {RGB(0, 0, 0), RGB(255, 255, 255)}};
  for (const Case& c : cases) {
    // A grey that matches none of the expected faces, so a face stored simply as chosen would fail
    // the check.
    opened.page->SetColour(kFaceSlot, RGB(9, 9, 9), 0);
    opened.page->SetColour(kTextSlot, c.text, 0);
    StoreAppearancePage(*opened.page, *opened.object);
    EXPECT_EQ(EditedState(*opened.object)->GetFaceColor(), c.face) << c.text;
  }
  // Elsewhere the face is stored as chosen.
  Use("RULE-PLAIN");
  // The same page is stored again after the panel changed, so the rule is applied at the time of
  // storing, by the panel then in use. That the grey arrives now also shows that the earlier
  // stores left the page's own colour alone.
  StoreAppearancePage(*opened.page, *opened.object);
  EXPECT_EQ(EditedState(*opened.object)->GetFaceColor(), RGB(9, 9, 9));
}

// ---- Over objects of a project on the shipped panels -------------------------------------------------

class AppearancePageTest : public ProjectTest {
 protected:
  // The base goes first, since the project is made on top of it. A fatal failure in SetUp() keeps
  // the test body from running, so the tests can rely on the project.
  void SetUp() override {
    ProjectTest::SetUp();
    ASSERT_NE(MakeProject("QLT-6000"), nullptr);
  }
  // The kind's dialog over an object of the page.
  CObjectAppearancePage* OpenOn(int classId) {
    // Kept in the fixture so that State() can find it. The pointer is not owned here; on a null
    // result the function returns null and the test stops at its assertion.
    object = Add(classId);
    if (!object) return nullptr;
    dialog = CObjectKindPropDialog::Create(*object, "Properties", pnlGetPanelCode());
    // Attached before loading, so any redraw asked for while opening is already counted. For this
    // reason the tests take host.redraws as a starting value and compare differences, not totals.
    dialog->SetHost(&host);
    dialog->LoadFromObject();
    dialog->OnInitDialog();
    auto* found = dynamic_cast<CObjectAppearancePage*>(dialog->GetSheet().FindPage(SheetSlot::kAppearance));
    // The picker belongs to the page, while the dialog has its own host for redraws; both are
    // needed to follow a colour from the button to the state.
    if (found) found->SetHost(&picker);
    return found;
  }
  // Looks the state up on each call, so it follows the object when it switches between its
  // inactive and active state. It needs an object that has been added and has an edited state, as
  // nothing is checked here.
  CDrawObjPropState& State() { return *EditedState(*object); }

  CDrawObj* object = nullptr;
  std::unique_ptr<CObjectKindPropDialog> dialog;
  RecordingHost host;
  ScriptedPicker picker;
};

TEST_F(AppearancePageTest, AChosenFaceColourReachesTheStateAtOnceAndACancelledOneDoesNot) {
  CObjectAppearancePage* tab = OpenOn(20);
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(tab->GetButton(kFaceSlot).enabled);
  // The state's colour before the press; it serves both as the expected request and as the value a
  // cancel must leave.
  const COLORREF before = State().GetFaceColor();
  const int redraws = host.redraws;

  // First the cancel: the picker is asked with the current colour, but neither the state nor the
  // redraw count may change.
  picker.answer = std::nullopt;
  tab->OnColourButton(kFaceSlot);
  ASSERT_EQ(picker.asked.size(), 1u);
  EXPECT_EQ(picker.asked[0].slot, kFaceSlot);
  EXPECT_EQ(picker.asked[0].current.colour, before);
  // The opacity handed over before one has been chosen is 255.
  EXPECT_EQ(picker.asked[0].current.extra, 255);
  EXPECT_EQ(picker.asked[0].offered, tab->OfferedKinds(kFaceSlot));
  EXPECT_EQ(State().GetFaceColor(), before);
  EXPECT_EQ(host.redraws, redraws);

  // Now a real choice of colour, kind and opacity. The colour and the kind go to the state, the
  // kind also decides the swatch letter, and the opacity of 128 is read back from the page.
  picker.answer = ColourChoice{RGB(10, 200, 30), 0x02, 128};
  tab->OnColourButton(kFaceSlot);
  EXPECT_EQ(State().GetFaceColor(), RGB(10, 200, 30));
  EXPECT_EQ(State().GetFaceColorFlag(), 0x02);
  // Exactly one redraw for one choice, although colour and kind are two values of the state.
  EXPECT_EQ(host.redraws, redraws + 1);
  EXPECT_EQ(tab->GetOpacity(kFaceSlot), 128);
  EXPECT_STREQ(tab->GetSwatch(kFaceSlot).letter.GetString(), "T");
  // The picker gets the kept opacity the next time.
  tab->OnColourButton(kFaceSlot);
  EXPECT_EQ(picker.asked.back().current.extra, 128);
}

// The picker answers with an opacity of 77, and the second request must still carry -1; 77 there
// would mean the page had kept it.
TEST_F(AppearancePageTest, TheBackgroundsOpacityGoesToThePickerAsMinusOneAndIsNotKept) {
  CObjectAppearancePage* tab = OpenOn(20);
  ASSERT_NE(tab, nullptr);
  picker.answer = ColourChoice{RGB(1, 2, 3), 0, 77};
  // The handler is called directly. On this panel the background button itself is expected to be
  // off, so the handler works without looking at the button's enabling.
  tab->OnColourButton(kBackgroundSlot);
  ASSERT_EQ(picker.asked.size(), 1u);
  EXPECT_EQ(picker.asked[0].current.extra, -1);
  tab->OnColourButton(kBackgroundSlot);
  EXPECT_EQ(picker.asked[1].current.extra, -1);
}

// The thickness list index is the frame width stored in the state: 0 for "None", 1 for "Thin".
// Besides the width it governs the frame's colour button and its style list.
TEST_F(AppearancePageTest, ChoosingNoFrameTurnsTheFrameColourOffAndThinTurnsItOnAtOnce) {
  CObjectAppearancePage* tab = OpenOn(20);
  ASSERT_NE(tab, nullptr);
  CFrameDlg& frame = tab->GetFrameDlg();
  ASSERT_TRUE(frame.GetControls().thickness);
  const int redraws = host.redraws;
  frame.OnSelchangeThickness(0);
  EXPECT_FALSE(tab->GetButton(kFrameSlot).enabled);
  EXPECT_EQ(State().GetFrameWidth(), 0);
  EXPECT_FALSE(frame.GetControls().style);
  frame.OnSelchangeThickness(1);
  EXPECT_TRUE(tab->GetButton(kFrameSlot).enabled);
  EXPECT_EQ(State().GetFrameWidth(), 1);
  // Two selections, two redraws: each one is applied when it is made and not saved up for closing
  // the dialog.
  EXPECT_EQ(host.redraws, redraws + 2);
  // A contrast step applies; a move within the same step does not.
  frame.OnSelchangeStyle(1);
  // 48 is nearest to the step 50, and the state receives the step, not the raw position.
  frame.OnContrastMoved(48);
  EXPECT_EQ(State().GetFrameStyleContrast(), 50);
  const int afterStep = host.redraws;
  // 55 also snaps to 50, the value already set, so nothing is applied and the redraw count stays.
  frame.OnContrastMoved(55);
  EXPECT_EQ(host.redraws, afterStep);
}

TEST_F(AppearancePageTest, TheStateStyleReachesTheStateWithItsContrastAndDepth) {
  CObjectAppearancePage* tab = OpenOn(20);
  ASSERT_NE(tab, nullptr);
  CStateStyleDlg& style = tab->GetStateStyleDlg();
  ASSERT_TRUE(style.GetControls().style);
  // Index 2 is the shaded style, which is what makes the contrast and depth sliders available for
  // the moves below.
  style.OnSelchangeStyle(2);
  EXPECT_EQ(State().GetStyle(), 2);
  EXPECT_TRUE(style.GetControls().contrast);
  // 76 snaps to 75; the depth has steps of one, so 4 below arrives unchanged.
  style.OnContrastMoved(76);
  style.OnDepthMoved(4);
  EXPECT_EQ(State().GetStyleContrast(), 75);
  EXPECT_EQ(State().GetStyleDepth(), 4);
  // Back to 2D: both sliders have to go off again, not just come on.
  style.OnSelchangeStyle(0);
  EXPECT_FALSE(style.GetControls().contrast);
  EXPECT_FALSE(style.GetControls().depth);
}

// A gauge: its states keep an indicator colour.
TEST_F(AppearancePageTest, LoadAndStoreCarryEveryColourKindFrameAndStyleOfTheEditedState) {
  CObjectAppearancePage* tab = OpenOn(18);
  ASSERT_NE(tab, nullptr);
  // Bound to the state being edited now. The reference keeps naming that state after the object
  // switches, which is why the active one is fetched separately below.
  CDrawObjPropState& state = State();
  // Colours, flags and widths are chosen to differ from their neighbours, so a value that lands in
  // the wrong slot shows up.
  state.SetFaceColor(RGB(1, 2, 3));
  state.SetFaceColorFlag(0x04);
  state.SetFrameColor(RGB(4, 5, 6));
  state.SetFrameColorFlag(0x08);
  state.SetTextColor(RGB(7, 8, 9));
  state.SetTextColorFlag(0x20);
  state.SetIndicatorColor(RGB(10, 11, 12));
  state.SetIndicatorColorFlag(0x02);
  state.SetFrameWidth(3);
  state.SetFrameStyle(2);
  state.SetFrameStyleContrast(75);
  state.SetStyle(1);
  state.SetStyleContrast(50);
  state.SetStyleDepth(3);
  // The transfer functions are called directly, so the values pass through the page alone and no
  // button or host takes part.
  LoadAppearancePage(*tab, *object);
  EXPECT_EQ(tab->GetColour(kFaceSlot), RGB(1, 2, 3));
  EXPECT_EQ(tab->GetKind(kFaceSlot), 0x04);
  EXPECT_EQ(tab->GetColour(kTextSlot), RGB(7, 8, 9));
  EXPECT_EQ(tab->GetKind(kIndicatorSlot), 0x02);
  EXPECT_EQ(tab->GetFrameDlg().GetThickness(), 3);
  EXPECT_EQ(tab->GetFrameDlg().GetStyle(), 2);
  EXPECT_EQ(tab->GetStateStyleDlg().GetDepth(), 3);

  // Stored into the other state, the same values.
  object->m_bShowsActive = 1;
  // Storing looks up the edited state again, so after the switch the page's values go into the
  // active state instead of the one they were loaded from.
  StoreAppearancePage(*tab, *object);
  CDrawObjPropState& active = *object->GetActivePropState(-1);
  EXPECT_EQ(active.GetFaceColor(), RGB(1, 2, 3));
  EXPECT_EQ(active.GetFaceColorFlag(), 0x04);
  EXPECT_EQ(active.GetFrameColor(), RGB(4, 5, 6));
  EXPECT_EQ(active.GetFrameColorFlag(), 0x08);
  EXPECT_EQ(active.GetTextColorFlag(), 0x20);
  EXPECT_EQ(active.GetIndicatorColor(), RGB(10, 11, 12));
  EXPECT_EQ(active.GetFrameWidth(), 3);
  EXPECT_EQ(active.GetFrameStyleContrast(), 75);
  EXPECT_EQ(active.GetStyle(), 1);
  EXPECT_EQ(active.GetStyleContrast(), 50);
  EXPECT_EQ(active.GetStyleDepth(), 3);
}

TEST_F(AppearancePageTest, TheTextPageHidesTheBackgroundAndKeepsFaceAndFrameOff) {
  CObjectAppearancePage* tab = OpenOn(5);
  ASSERT_NE(tab, nullptr);
  // Hidden is a different flag from disabled: the background button is not shown, while face and
  // frame are shown-or-not independently and checked here for being off.
  EXPECT_FALSE(tab->GetButton(kBackgroundSlot).shown);
  EXPECT_FALSE(tab->GetButton(kFaceSlot).enabled);
  EXPECT_FALSE(tab->GetButton(kFrameSlot).enabled);
  EXPECT_FALSE(tab->GetFrameDlg().GetControls().thickness);
  EXPECT_FALSE(tab->GetStateStyleDlg().GetControls().style);
  // The face button is off, and its swatch is not drawn either.
  EXPECT_FALSE(tab->GetSwatch(kFaceSlot).drawn);
}

TEST_F(AppearancePageTest, AVideoWindowShowingItsInactiveStateHasFaceAndTextOff) {
  CObjectAppearancePage* tab = OpenOn(23);
  ASSERT_NE(tab, nullptr);
  EXPECT_FALSE(tab->GetButton(kFaceSlot).enabled);
  EXPECT_FALSE(tab->GetButton(kTextSlot).enabled);
  EXPECT_FALSE(tab->GetStateStyleDlg().GetControls().style);
  // The window opens showing its inactive state. Pressing the state button must work out the
  // enabling again on the page already open, without a new dialog.
  dialog->OnStateButton(CObjectPropDialog::kActiveStateId);
  EXPECT_TRUE(tab->GetButton(kFaceSlot).enabled);
  EXPECT_TRUE(tab->GetButton(kTextSlot).enabled);
}

TEST_F(AppearancePageTest, TheGaugePageOffersTheIndicatorAndNoStateStyle) {
  CObjectAppearancePage* tab = OpenOn(18);
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->GetButton(kIndicatorSlot).enabled);
  // The style cannot be chosen here, yet a gauge's style, contrast and depth are still carried by
  // load and store, as the transfer test above checks on the same kind.
  EXPECT_FALSE(tab->GetStateStyleDlg().GetControls().style);
  EXPECT_TRUE(tab->GetSwatch(kIndicatorSlot).drawn);
}

// The dialog keeps the background colour on panel codes 5 and 8 only: the
// button is off elsewhere, as a colour chosen there would be lost.
TEST_F(ProjectTest, TheBackgroundButtonIsOnOnlyWhereTheDialogKeepsTheBackground) {
  // Each row makes its own project, which is why the test sits on the plain project fixture and
  // not on the one that fixes the panel.
  struct Case {
    const char* panel;
    BOOL enabled;
  } cases[] = {{"ZLT-1000C", TRUE}, {"QLT-6000", FALSE}};
  for (const Case& c : cases) {
    ASSERT_NE(MakeProject(c.panel), nullptr) << c.panel;
    CDrawObj* button = Add(20);
    ASSERT_NE(button, nullptr);
    // Any colour but black will do: black is what the page holds where the background is not
    // loaded, so the two outcomes stay distinct.
    EditedState(*button)->SetBackColor(RGB(1, 2, 3));
    std::unique_ptr<CObjectKindPropDialog> kind =
        CObjectKindPropDialog::Create(*button, "Properties", pnlGetPanelCode());
    kind->LoadFromObject();
    kind->OnInitDialog();
    auto* tab = dynamic_cast<CObjectAppearancePage*>(kind->GetSheet().FindPage(SheetSlot::kAppearance));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->GetButton(kBackgroundSlot).enabled, c.enabled) << c.panel;
    // Where the panel does not keep the background, the page stays at black although the state
    // holds 1, 2, 3.
    EXPECT_EQ(tab->GetColour(kBackgroundSlot), c.enabled ? RGB(1, 2, 3) : RGB(0, 0, 0)) << c.panel;
    // Stored again, the state's value stays.
    kind->StoreToObject();
    // On the second panel the page's black must not be written back, or opening and closing the
    // dialog would wipe the state's colour.
    EXPECT_EQ(EditedState(*button)->GetBackColor(), RGB(1, 2, 3)) << c.panel;
  }
}

// ---- The sheet -----------------------------------------------------------------------------------------

class NamedPage : public CObjectPropPage {
 public:
  // The names are kept as plain pointers, so they must outlive the page; the test passes string
  // literals.
  NamedPage(SheetSlot slot, std::vector<const char*> names) : m_slot(slot), m_names(std::move(names)) {}
  CString GetTitle() const override { return "Page"; }
  SheetSlot GetSheetSlot() const override { return m_slot; }
  std::vector<const char*> GetControlNames() const override { return m_names; }

 private:
  SheetSlot m_slot;
  std::vector<const char*> m_names;
};

// The pages are added in a deliberately mixed order, so a list in order of adding could not pass.
TEST(ObjectPropSheet, TheKeyboardWalksThePagesInTheOrderOfTheirPlacesNotOfTheirAdding) {
  CObjectPropSheet sheet;
  sheet.AddPage(std::make_unique<NamedPage>(SheetSlot::kSubpageLogic, std::vector<const char*>{"logic"}));
  sheet.AddPage(std::make_unique<NamedPage>(SheetSlot::kEffect, std::vector<const char*>{"effect"}));
  sheet.AddPage(std::make_unique<NamedPage>(SheetSlot::kText, std::vector<const char*>{"text1", "text2"}));
  sheet.AddPage(std::make_unique<NamedPage>(SheetSlot::kNoControls, std::vector<const char*>{"quiet"}));
  sheet.AddPage(std::make_unique<NamedPage>(SheetSlot::kSecondGraphic, std::vector<const char*>{"graphic2"}));
  sheet.AddPage(std::make_unique<NamedPage>(SheetSlot::kGraphic, std::vector<const char*>{"graphic"}));
  sheet.AddPage(std::make_unique<NamedPage>(SheetSlot::kSubpageAttribute, std::vector<const char*>{"attribute"}));
  sheet.AddPage(std::make_unique<NamedPage>(SheetSlot::kAppearance, std::vector<const char*>{"appearance"}));
  std::vector<NavControlRef> list;
  // Collects the controls from all pages of the sheet. Two pages drop out of the expected list:
  // "quiet", from the slot without controls, and "logic", from the subpage logic slot. Within a
  // page the names keep their own order, as text1 and text2 show.
  sheet.ListNavigationControls(list);
  std::vector<std::string> names;
  // Copied into strings so that the comparison is by text and not by pointer.
  for (const NavControlRef& ref : list) names.emplace_back(ref.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"appearance", "graphic", "graphic2", "text1", "text2", "effect", "attribute"}));
  // GetPage() counts in order of adding: the appearance page was added last and has index 7,
  // though the keyboard reaches it first.
  EXPECT_EQ(list.front().owner, sheet.GetPage(7));
  EXPECT_EQ(sheet.FindPage(SheetSlot::kText), sheet.GetPage(2));
  // A slot no page was added for gives null; callers that cast the result rely on this.
  EXPECT_EQ(sheet.FindPage(SheetSlot::kLine), nullptr);
}

// On a panel of several modes the button's multi-mode dialog carries the
// page too: a colour picked there reaches the current mode's record.
TEST_F(AppearancePageTest, TheMultiModeDialogsPageColoursTheCurrentMode) {
  // Set by hand because OpenOn() would open the kind's dialog; State() needs the object and
  // nothing else.
  object = Add(20);
  ASSERT_NE(object, nullptr);
  CButtonMultiPropDialog multi(*object, "Properties", pnlGetPanelCode());
  multi.SetHost(&host);
  multi.LoadFromObject();
  multi.OnInitDialog();
  auto* tab = dynamic_cast<CObjectAppearancePage*>(multi.GetSheet().FindPage(SheetSlot::kAppearance));
  ASSERT_NE(tab, nullptr);
  // The appearance page is also the first one on this sheet.
  ASSERT_EQ(multi.GetSheet().GetPage(0), tab);
  tab->SetHost(&picker);
  picker.answer = ColourChoice{RGB(10, 200, 30), 0, 255};
  tab->OnColourButton(kFaceSlot);
  EXPECT_EQ(State().GetFaceColor(), RGB(10, 200, 30));
}

// Each colour and its flag, the frame's width, style and contrast and the
// state style's three values come from their own fields of the edited
// state and go back to them; the indicator where the state keeps one,
// the background only on panel codes 5 and 8.
TEST_F(AppearanceRulesTest, EachFieldLoadsFromAndStoresToItsOwnMember) {
  using objdialogstest::Access;
  // The flags say which optional fields to add to the table below. No row uses the panel where a
  // stored face is derived from the text, since there the face would not come back as set.
  const struct {
    const char* panel;
    int classId;
    bool indicator, background;  // the state keeps an indicator colour; the panel a background
  } cases[] = {{"RULE-PLAIN", 12, false, false}, {"RULE-PLAIN", 20, false, false}, {"RULE-CODE8", 18, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " class " + std::to_string(c.classId));
    Use(c.panel);
    Opened opened = Open(c.classId);
    ASSERT_NE(opened.page, nullptr);
    CObjectAppearancePage& page = *opened.page;
    // The accessors below hold this pointer, so the object must go on showing the same state for
    // the whole pass.
    CDrawObjPropState* state = EditedState(*opened.object);
    ASSERT_NE(state, nullptr);
// Turns a getter and setter of the state into a pair of functions on int, so colours, flags and
// widths can share one table. It expects a local variable named state and is undefined again once
// the table is complete.
#define STATE_ACCESS(GET, SET)                                                            \
  Access {                                                                                \
    [state] { return static_cast<int>(state->GET()); }, [state](int v) { state->SET(v); } \
  }
    // SetColour() takes colour and kind together. The current kind is passed back in, so that
    // writing the colour does not disturb the flag, which is a field of its own in the table.
    const auto colour = [&page](int slot) {
      return Access{[&page, slot] { return static_cast<int>(page.GetColour(slot)); },
                    [&page, slot](int v) { page.SetColour(slot, static_cast<COLORREF>(v), page.GetKind(slot)); }};
    };
    // The counterpart: the kind changes and the colour is handed back as it is.
    const auto kind = [&page](int slot) {
      return Access{[&page, slot] { return static_cast<int>(page.GetKind(slot)); },
                    [&page, slot](int v) { page.SetColour(slot, page.GetColour(slot), static_cast<WORD>(v)); }};
    };
    CFrameDlg& frame = page.GetFrameDlg();
    CStateStyleDlg& style = page.GetStateStyleDlg();
    // Each entry has a name for the failure message, access to the value in the state and access
    // to the same value on the page.
    std::vector<objdialogstest::PageField> fields = {
        {"face", STATE_ACCESS(GetFaceColor, SetFaceColor), colour(kFaceSlot)},
        {"face flag", STATE_ACCESS(GetFaceColorFlag, SetFaceColorFlag), kind(kFaceSlot)},
        {"frame", STATE_ACCESS(GetFrameColor, SetFrameColor), colour(kFrameSlot)},
        {"frame flag", STATE_ACCESS(GetFrameColorFlag, SetFrameColorFlag), kind(kFrameSlot)},
        {"text", STATE_ACCESS(GetTextColor, SetTextColor), colour(kTextSlot)},
        {"text flag", STATE_ACCESS(GetTextColorFlag, SetTextColorFlag), kind(kTextSlot)},
        {"frame width", STATE_ACCESS(GetFrameWidth, SetFrameWidth),
         Access{[&] { return frame.GetThickness(); }, [&](int v) { frame.SetThickness(v); }}},
        {"frame style", STATE_ACCESS(GetFrameStyle, SetFrameStyle),
         Access{[&] { return frame.GetStyle(); }, [&](int v) { frame.SetStyle(v); }}},
        {"frame contrast", STATE_ACCESS(GetFrameStyleContrast, SetFrameStyleContrast),
         Access{[&] { return frame.GetContrast(); }, [&](int v) { frame.SetContrast(v); }}},
        {"style", STATE_ACCESS(GetStyle, SetStyle),
         Access{[&] { return style.GetStyle(); }, [&](int v) { style.SetStyle(v); }}},
        {"style contrast", STATE_ACCESS(GetStyleContrast, SetStyleContrast),
         Access{[&] { return style.GetContrast(); }, [&](int v) { style.SetContrast(v); }}},
        {"style depth", STATE_ACCESS(GetStyleDepth, SetStyleDepth),
         Access{[&] { return style.GetDepth(); }, [&](int v) { style.SetDepth(v); }}}};
    // Added only for the gauge, whose states keep this colour.
    if (c.indicator) {
      fields.push_back({"indicator", STATE_ACCESS(GetIndicatorColor, SetIndicatorColor), colour(kIndicatorSlot)});
      fields.push_back(
          {"indicator flag", STATE_ACCESS(GetIndicatorColorFlag, SetIndicatorColorFlag), kind(kIndicatorSlot)});
    }
    if (c.background) {
      fields.push_back({"background", STATE_ACCESS(GetBackColor, SetBackColor), colour(kBackgroundSlot)});
      fields.push_back({"background flag", STATE_ACCESS(GetBackColorFlag, SetBackColorFlag), kind(kBackgroundSlot)});
    }
#undef STATE_ACCESS
    // Load goes from the object to the page and store from the page to the object; both run as the
    // dialogs use them, on the whole page and not on a single field.
    objdialogstest::ExpectEachFieldInItsPlace(
        fields, [&] { LoadAppearancePage(page, *opened.object); }, [&] { StoreAppearancePage(page, *opened.object); });
  }
}

}  // namespace
