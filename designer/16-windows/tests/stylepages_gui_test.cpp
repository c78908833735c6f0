// The style editor pages inside a kind's properties dialog, as a designer
// uses them: on a text object's "Text" tab the "Text Style" editor (the
// effect chosen, the fringe switched) and the "Alignment" grid (a button
// clicked shows "X" and names the place) each reach the object at once;
// OK is one undo step that takes both back, and Cancel leaves the object
// byte for byte as it was.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <chrono>
#include <string>

#include "objectdialog_driver.h"
#include "synthetic_user.h"
#include "qvmodel/propstate.h"
#include "qvundo/actionhistory.h"

namespace stylepagesgui {

using namespace qvguitest;

constexpr int kTextObject = 5;
// Carried by the steps that click the tab or a grid button, where a second click ends in the same
// place. The step that clicks the fringe box goes without it, as a second click there would switch
// the fringe back.
constexpr std::chrono::seconds kClickAgain{3};

// Puts the text straight on the page, without the user interface. Null comes back when the factory
// makes nothing or the page refuses the object, so callers assert on the result.
CDrawObj* PlaceText(CPrjItem& page, CPageView& view) {
  CDrawObj* text = CQWNObjectFactory().NewObject(kTextObject, TRUE, 220, 180, 420, 250);
  if (!text) return nullptr;
  text->SetPageItem(&page);
  // Any result but 1 counts as refused: the object is still ours and is deleted here.
  if (page.AddObject(text) != 1) {
    delete text;
    return nullptr;
  }
  view.InvalidateAll();
  return text;
}

// Asked for again at each use, so no state pointer is held across the dialog's edits. A null
// object gives null, which the tests' direct calls through the result do not check.
const CDrawObjPropState* StateOf(CDrawObj* object) { return object ? object->GetInactivePropState(-1) : nullptr; }

// The text page's editor list, as a person picks an entry of it.
void ChooseTextPart(const char* entry) {
  // With the list not on screen nothing is picked; the next step's condition then stays unmet and
  // the test ends on the driver's step count.
  if (auto* list = Shown<wxChoice>(ShownObjectDialog(), "m_textProperty")) ChooseEntry(*list, entry);
}

ModalDriver::Step OpenTextTab() {
  return {[] { return ShownObjectDialog() != nullptr; }, [] { ClickSheetTab(*ShownObjectDialog(), "Text"); },
          kClickAgain};
}
bool TextTabShown() { return ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_textProperty"); }

wxString LabelOf(const char* name) {
  auto* label = ShownObjectDialog() ? Shown<wxStaticText>(ShownObjectDialog(), name) : nullptr;
  return label ? label->GetLabel() : wxString();
}
wxString ButtonText(int index) {
  const std::string name = "m_align" + std::to_string(index);
  auto* button = ShownObjectDialog() ? Shown<wxButton>(ShownObjectDialog(), name.c_str()) : nullptr;
  return button ? button->GetLabel() : wxString("(not shown)");
}
// How many of the nine grid buttons show "X".
int MarkedButtons() {
  // A hidden grid also counts as 0, so the tests expect exactly 1.
  int marked = 0;
  for (int i = 0; i < 9; ++i) marked += ButtonText(i) == "X" ? 1 : 0;
  return marked;
}

class StylePagesUse : public WindowsTest {};

TEST_F(StylePagesUse, ATextsEffectFringeAndAlignmentChosenOnItsTextPageShowAtOnceAndOkIsOneUndoStep) {
  GridSession session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* text = PlaceText(*session.page, *session.view);
  ASSERT_NE(text, nullptr);
  const int styleBefore = StateOf(text)->GetTextStyle();
  const int fringeBefore = StateOf(text)->GetFringe();
  const int sectorBefore = StateOf(text)->GetTextSector();
  // The test clicks button 8; a text already there would meet the later wait without the click,
  // and undo would have nothing to show.
  ASSERT_NE(sectorBefore, 8);
  PumpUntilIdle();

  wxString effectChosen;
  // Filled in by the steps while the dialog is open and compared after it has closed; -1 marks a
  // value no step has read.
  int styleShown = -1, fringeShown = -1, sectorShown = -1;
  int markedAtOpen = -1;
  ModalDriver driver(
      {
          OpenTextTab(),
          {[] { return TextTabShown(); }, [] { ChooseTextPart("Text Style"); }},
          // An effect other than the text's, and the fringe switched.
          {[] { return ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_textStyle"); },
           [&] {
             auto* effects = Shown<wxChoice>(ShownObjectDialog(), "m_textStyle");
             // Entry 0 selected gives 1, any other selection gives 0, so the choice is always a
             // change.
             const int other = effects->GetSelection() == 0 ? 1 : 0;
             effectChosen = effects->GetString(static_cast<unsigned>(other));
             ChooseEntry(*effects, effectChosen.c_str());
           }},
          {[&] {
             auto* effects = Shown<wxChoice>(ShownObjectDialog(), "m_textStyle");
             // Both are waited for: the list alone would not prove that the effect reached the
             // object.
             return effects && effects->GetStringSelection() == effectChosen &&
                    StateOf(text)->GetTextStyle() != styleBefore;
           },
           [&] {
             styleShown = StateOf(text)->GetTextStyle();
             auto* fringed = Shown<wxCheckBox>(ShownObjectDialog(), "m_textFringed");
             // The box may be missing or disabled, and then the fringe stays as it is. The next
             // step's condition lets the same cases through; the two must be kept in line.
             if (fringed && fringed->IsEnabled()) ClickOn(fringed);
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "style-page-text-style.png"), "");
           }},
          {[&] {
             auto* fringed = Shown<wxCheckBox>(ShownObjectDialog(), "m_textFringed");
             return !fringed || !fringed->IsEnabled() || StateOf(text)->GetFringe() != fringeBefore;
           },
           [&] {
             fringeShown = StateOf(text)->GetFringe();
             ChooseTextPart("Alignment");
           }},
          {[] { return ButtonText(8) != "(not shown)"; },
           [&] {
             // Read before the click, to show that the grid opens with the text's present place
             // marked.
             markedAtOpen = MarkedButtons();
             ClickOn(Shown<wxButton>(ShownObjectDialog(), "m_align8"));
           },
           kClickAgain},
          // The lower right button alone shows "X", the label names it, the
          // object has it.
          {[&] { return ButtonText(8) == "X" && LabelOf("m_alignLabel") == "Lower Right"; },
           [&] {
             sectorShown = StateOf(text)->GetTextSector();
             // Exactly one, so the mark of the former place has gone.
             EXPECT_EQ(MarkedButtons(), 1);
             EXPECT_EQ(CheckShot(SettledClientShot(ShownObjectDialog()), "style-page-text-alignment.png"), "");
             ClickOn(ShownObjectDialog()->FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(45));
  DoubleClickOn(*session.window, *session.view, *text);
  // Waits longer than the 45 seconds given to the driver, and reports how many steps were taken if
  // the dialog has not closed.
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 7u);
  EXPECT_EQ(markedAtOpen, 1);
  // Each change was in the object while the dialog was open.
  EXPECT_NE(styleShown, styleBefore);
  EXPECT_EQ(sectorShown, 8);
  EXPECT_EQ(StateOf(text)->GetTextStyle(), styleShown);
  EXPECT_EQ(StateOf(text)->GetFringe(), fringeShown);
  EXPECT_EQ(StateOf(text)->GetTextSector(), 8);
  // One undo step takes all of it back.
  CDrawObj* undone = UndoneInPlaceOf(*frame, *session.view, text);
  // From here the checks go through the object handed back by the undo, not through the earlier
  // pointer.
  ASSERT_NE(undone, nullptr);
  EXPECT_EQ(StateOf(undone)->GetTextStyle(), styleBefore);
  EXPECT_EQ(StateOf(undone)->GetFringe(), fringeBefore);
  EXPECT_EQ(StateOf(undone)->GetTextSector(), sectorBefore);
}

TEST_F(StylePagesUse, CancelLeavesATextWhoseStyleAndAlignmentWereChangedAsItWas) {
  GridSession session = OpenProjectOfPanel("QLT-5000");
  ASSERT_NE(session.view, nullptr);
  CDrawObj* text = PlaceText(*session.page, *session.view);
  ASSERT_NE(text, nullptr);
  PumpUntilIdle();
  // The whole record is kept, so a change left behind in any recorded field would show, not just
  // in style or place.
  const std::vector<BYTE> before = RecordOf(*text);
  const int sectorBefore = StateOf(text)->GetTextSector();
  // Button 0 is the one clicked below, so the text must start elsewhere for the click to change
  // it.
  ASSERT_NE(sectorBefore, 0);
  // A page without a history counts as 0 steps, here and in the comparison at the end.
  const int steps = session.page->GetUndoHistory() ? session.page->GetUndoHistory()->GetUndoCount() : 0;

  bool previewed = false;
  ModalDriver driver(
      {
          OpenTextTab(),
          {[] { return TextTabShown(); }, [] { ChooseTextPart("Alignment"); }},
          {[] { return ButtonText(0) != "(not shown)"; },
           [] { ClickOn(Shown<wxButton>(ShownObjectDialog(), "m_align0")); }, kClickAgain},
          {[&] { return ButtonText(0) == "X" && StateOf(text)->GetTextSector() == 0; },
           [] { ChooseTextPart("Text Style"); }},
          {[] { return ShownObjectDialog() && Shown<wxChoice>(ShownObjectDialog(), "m_textStyle"); },
           [&] {
             auto* effects = Shown<wxChoice>(ShownObjectDialog(), "m_textStyle");
             ChooseEntry(*effects, effects->GetString(effects->GetSelection() == 0 ? 1u : 0u).c_str());
             // Proves the object really differed while the dialog was open; otherwise the final
             // comparison would also pass if nothing had ever been changed. The place, already
             // waited for as 0, is enough to make it true.
             previewed = RecordOf(*text) != before;
             ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL));
           }},
      },
      std::chrono::seconds(45));
  DoubleClickOn(*session.window, *session.view, *text);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 60000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 5u);
  EXPECT_TRUE(previewed);
  EXPECT_EQ(RecordOf(*text), before);
  // Cancel must leave no undo step behind either.
  EXPECT_EQ(session.page->GetUndoHistory() ? session.page->GetUndoHistory()->GetUndoCount() : 0, steps);
}

}  // namespace stylepagesgui
