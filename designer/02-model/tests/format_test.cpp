// The font and colour commands of the selection: which state of each
// object changes, the undo step they record and the shown state they
// switch to.
#include <gtest/gtest.h>

#include <cstring>

#include "model_test_support.h"
#include "qvmodel/imagestates.h"
#include "qvmodel/objectlist.h"
#include "qvmodel/propstate.h"
#include "test_page.h"

using modeltest::CTestEditStep;
using modeltest::CTestPage;
using modeltest::CTypedObject;

namespace {

// An object that takes every font and colour, with both state groups.
class CFormatObject : public CTypedObject {
 public:
  // With secondGroup the object also gets a highlighted inactive and a highlighted active list of
  // one state each. Without it the object has only the state lists its base class sets up.
  explicit CFormatObject(int type, bool secondGroup = false) : CTypedObject(type, CRect(0, 0, 40, 20)) {
    if (secondGroup) {
      auto inactive = std::make_unique<CDrawObjPropStateList>(0);
      auto active = std::make_unique<CDrawObjPropStateList>(1);
      inactive->AddState(Make(0));
      active->AddState(Make(1));
      SetHighlightedInactiveStateList(std::move(inactive));
      SetHighlightedActiveStateList(std::move(active));
      // These lookups come after the lists are moved in, because key 0 can only be found in lists
      // the object already holds.
      m_pCurrentHighlightedInactiveState = GetInactiveThemePropState(0);
      m_pCurrentHighlightedActiveState = GetActiveThemePropState(0);
    }
  }
  BOOL SupportsFontAttributes() override { return fonts; }
  BOOL SupportsFaceColor() override { return TRUE; }
  BOOL SupportsFrameColor() override { return TRUE; }
  BOOL SupportsTextColor() override { return TRUE; }
  BOOL HasText() const override { return TRUE; }
  void OnPropertyChanged(int code) override { changes.push_back(code); }
  // Hands out the font record itself, so a test can set up or read a weight or height directly,
  // without a selection command and so without an undo step. The result is dereferenced unchecked,
  // so an inactive state with a font must exist.
  LOGFONTA& Font() { return *GetInactivePropState(-1)->GetFont(); }
  BOOL fonts = TRUE;
  // The codes passed to OnPropertyChanged, in order of arrival. They are a separate record from
  // the action types in the undo step, and the two can differ for one command.
  std::vector<int> changes;

 private:
  CDrawObjPropState* Make(int active) {
    auto* state = new CButtonPropState(this, active);
    state->SetMode(0);
    return state;
  }
};

class FormatTest : public modeltest::ModelTest {
 protected:
  // The order of the calls matters: objects go to the tail of the selection, so the first one
  // selected is the one whose font decides what a toggle does.
  CFormatObject* Select(CFormatObject* object) {
    page.Add(object);
    selection.AddTail(object);
    return object;
  }
  // Lists the action types of the newest step only, in the order they were recorded. With no step
  // it returns an empty list, because back() on an empty vector is undefined.
  std::vector<int> ActionTypes() const {
    std::vector<int> types;
    if (page.steps.empty()) return types;
    for (auto& [type, object] : page.steps.back()->actions) types.push_back(type);
    return types;
  }
  modeltest::CTestProject project;  // asks the designer in the tests' box
  CTestPage page;
  modeltest::CTestView view;
  CObjectSelection selection;
  void SetUp() override {
    ModelTest::SetUp();
    page.project = &project;
    page.view = &view;
  }
  void TearDown() override {
    selection.RemoveAll();
    ModelTest::TearDown();
  }
};

// The first object has weight 400, so both willing objects go to 700. The second toggle then reads
// 700 from it and takes both back to 400.
TEST_F(FormatTest, BoldFollowsTheFirstObjectAndIsOneUndoStep) {
  CFormatObject* light = Select(new CFormatObject(5));
  CFormatObject* refused = Select(new CFormatObject(5));
  CFormatObject* heavy = Select(new CFormatObject(5));
  light->Font().lfWeight = 400;
  heavy->Font().lfWeight = 700;
  refused->fonts = FALSE;
  refused->Font().lfWeight = 100;
  selection.ToggleBold();
  EXPECT_EQ(light->Font().lfWeight, 700);
  EXPECT_EQ(heavy->Font().lfWeight, 700);
  EXPECT_EQ(refused->Font().lfWeight, 100);  // its panel takes no font
  ASSERT_EQ(page.steps.size(), 1u);
  // The heavy object gets an action although its weight was already 700, while the object that
  // refuses fonts gets none.
  EXPECT_EQ(ActionTypes(), (std::vector<int>{26, 26}));
  EXPECT_EQ(light->changes, std::vector<int>{26});
  ASSERT_FALSE(view.updates.empty());
  EXPECT_EQ(view.updates.back().first, ViewUpdate::kFonts);
  selection.ToggleBold();
  EXPECT_EQ(light->Font().lfWeight, 400);
  EXPECT_EQ(heavy->Font().lfWeight, 400);
}

// The first object's italic is 0, so both become 1, even though the second was italic already. Its
// underline is 1, so both become 0. The objects never flip one by one.
TEST_F(FormatTest, ItalicAndUnderlineTakeTheOppositeOfTheFirstObject) {
  CFormatObject* a = Select(new CFormatObject(5));
  CFormatObject* b = Select(new CFormatObject(5));
  b->Font().lfItalic = 1;
  selection.ToggleItalic();
  EXPECT_EQ(a->Font().lfItalic, 1);
  EXPECT_EQ(b->Font().lfItalic, 1);
  a->Font().lfUnderline = 1;
  selection.ToggleUnderline();
  EXPECT_EQ(a->Font().lfUnderline, 0);
  EXPECT_EQ(b->Font().lfUnderline, 0);
  EXPECT_EQ(ActionTypes(), (std::vector<int>{28, 28}));
}

TEST_F(FormatTest, FontSizeInPointsAndFaceKeepingEachObjectsHeight) {
  CFormatObject* a = Select(new CFormatObject(5));
  CFormatObject* b = Select(new CFormatObject(5));
  selection.SetFontSize(12);  // 96 pixels per inch
  // 12 points are 12 * 96 / 72 = 16 pixels. The sign is negative because a negative lfHeight means
  // character height, not cell height.
  EXPECT_EQ(a->Font().lfHeight, -16);
  // The undo action for a size is 25, but the object is told of the change with 24, which is also
  // the action type of a face change below.
  EXPECT_EQ(ActionTypes(), (std::vector<int>{25, 25}));
  EXPECT_EQ(a->changes, std::vector<int>{24});
  b->Font().lfHeight = -30;
  b->Font().lfWidth = 7;
  LOGFONTA face{};
  std::strcpy(face.lfFaceName, "Times New Roman");
  // A height no object has, to show that a face change takes name and weight from this record but
  // leaves height and width alone.
  face.lfHeight = -99;
  face.lfWeight = 700;
  selection.SetFontFace(face);
  EXPECT_STREQ(a->Font().lfFaceName, "Times New Roman");
  EXPECT_EQ(a->Font().lfHeight, -16);
  EXPECT_EQ(a->Font().lfWeight, 700);
  EXPECT_EQ(b->Font().lfHeight, -30);
  EXPECT_EQ(b->Font().lfWidth, 7);
  EXPECT_EQ(ActionTypes(), (std::vector<int>{24, 24}));
}

TEST_F(FormatTest, ColourTargetsMapToTheirCodes) {
  // Targets 0 to 6 give 14 to 20 and targets 7 to 15 give 24 to 32; 21 to 23 are left out. An
  // index just outside either end gives -1.
  const int expected[16] = {14, 15, 16, 17, 18, 19, 20, 24, 25, 26, 27, 28, 29, 30, 31, 32};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(CObjectSelection::ColorTargetCode(i), expected[i]);
  EXPECT_EQ(CObjectSelection::ColorTargetCode(-1), -1);
  EXPECT_EQ(CObjectSelection::ColorTargetCode(16), -1);
}

TEST_F(FormatTest, HighlightedActiveFaceSwitchesTheButtonAndColoursThatState) {
  CFormatObject* button = Select(new CFormatObject(20, true));
  selection.ApplyColor(28, RGB(1, 2, 3), 0);
  EXPECT_TRUE(button->IsHighlighted());
  EXPECT_TRUE(button->m_bShowsActive);
  EXPECT_EQ(button->GetActiveThemePropState(-1)->GetFaceColor(), RGB(1, 2, 3));
  EXPECT_NE(button->GetInactivePropState(-1)->GetFaceColor(), RGB(1, 2, 3));
  // The switch of the shown state (6) is recorded before the colour (15), both in the same step.
  // Action 15 is the face colour here, while 15 passed to ApplyColor below means the inactive
  // frame: the two numberings are independent.
  EXPECT_EQ(ActionTypes(), (std::vector<int>{6, 15}));
  // The step is named by its colour (Face Color), not by the state shown.
  EXPECT_EQ(page.steps.back()->kind, 15);
  // Only the colour raises a property change; switching the shown state does not.
  EXPECT_EQ(button->changes, std::vector<int>{15});
  // Back to the normal inactive look for an inactive frame colour.
  selection.ApplyColor(15, RGB(4, 5, 6), 0);
  EXPECT_FALSE(button->IsHighlighted());
  EXPECT_FALSE(button->m_bShowsActive);
  EXPECT_EQ(button->GetInactivePropState(-1)->GetFrameColor(), RGB(4, 5, 6));
  EXPECT_EQ(ActionTypes(), (std::vector<int>{6, 17}));
}

TEST_F(FormatTest, ColourCodesThatAnObjectDoesNotTake) {
  CFormatObject* text = Select(new CFormatObject(5));
  const COLORREF before = text->GetInactivePropState(-1)->GetFaceColor();
  selection.ApplyColor(20, RGB(9, 9, 9), 0);  // background colour: nothing
  // When no selected object takes the colour, no step is left behind, not even an empty one.
  EXPECT_TRUE(page.steps.empty());
  selection.ApplyColor(17, RGB(9, 9, 9), 0);  // active face: not for texts
  EXPECT_TRUE(page.steps.empty());
  EXPECT_FALSE(text->m_bShowsActive);
  selection.ApplyColor(16, RGB(7, 7, 7), 0);  // inactive text colour: no switch needed
  EXPECT_EQ(text->GetInactivePropState(-1)->GetTextColor(), RGB(7, 7, 7));
  EXPECT_EQ(text->GetInactivePropState(-1)->GetFaceColor(), before);
  // The text already shows its normal inactive state, so the step holds the colour action alone,
  // without a leading 6.
  EXPECT_EQ(ActionTypes(), (std::vector<int>{19}));
}

TEST_F(FormatTest, TransparentFaceOnAButtonWithATransparentGraphicAsksFirst) {
  CFormatObject* button = Select(new CFormatObject(20));
  CFormatObject* plain = Select(new CFormatObject(20));
  // CTypedObject's states carry no image: give the button image states.
  auto inactive = std::make_unique<CDrawObjPropStateList>(0);
  auto active = std::make_unique<CDrawObjPropStateList>(1);
  auto* in = new CButtonPropState(button, 0);
  auto* act = new CButtonPropState(button, 1);
  in->SetMode(0);
  act->SetMode(0);
  // Only the active state has a transparent image, yet colouring the inactive face (14) still
  // brings up the question.
  act->SetImageName("face.png");
  act->SetTransparent(TRUE);
  inactive->AddState(in);
  active->AddState(act);
  button->SetInactiveStateList(std::move(inactive));
  button->SetActiveStateList(std::move(active));
  // Selecting follows the replacement of the lists, so that the shown states come from the new
  // lists.
  button->SelectInactiveState(0);
  button->SelectActiveState(0);
  int asked = 0;
  int answer = IDCANCEL;
  // The lambda captures by reference, so changing answer later changes the reply of the presenter
  // already installed.
  auto previous = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest&) {
    ++asked;
    return answer;
  });
  selection.ApplyColor(14, RGB(0, 0, 0), 2);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(in->GetFaceColorFlag(), 0);  // skipped
  // Cancelling skips only the button that was asked about; the plain one still takes flag 2, the
  // last argument of ApplyColor.
  EXPECT_EQ(plain->GetInactivePropState(-1)->GetFaceColorFlag(), 2);
  answer = IDOK;
  selection.ApplyColor(14, RGB(0, 0, 0), 2);
  EXPECT_EQ(asked, 2);
  // Agreeing removes the transparency from the active state's image and then lets the inactive
  // face take the flag.
  EXPECT_FALSE(act->IsTransparent());
  EXPECT_EQ(in->GetFaceColorFlag(), 2);
  // The presenter refers to locals of this test, so the earlier one is put back before they go out
  // of scope.
  qv::ui::SetMessageBoxPresenter(previous);
}

}  // namespace
