// The click-assign text editor without its window: where it lies over the
// object, and what leaving it or Esc does to the text of the state the
// object shows.
#include <gtest/gtest.h>

#include <memory>

#include "qvdocument/actions.h"
#include "qvundo/actionhistory.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvwinmodels/clickassigntext.h"

namespace {

using qv::windows::CCATextModel;

// Drives CCATextModel, the editor's logic, with no window: the tests call what the window would
// report (focus loss, Esc, a changed text) and look at the object's texts. The first test covers
// the two rectangles. The others share a fixture with one button whose inactive and active texts
// differ, so it shows which state was written. BeginEdit must come first: it starts the edit, and
// OnKillFocus or OnCancel ends it. Once no edit is under way, a focus loss returns null and writes
// nothing.
TEST(ClickAssignTextTest, TheEditorLiesInsideTheFrameAndTheEditInsideTheEditor) {
  const struct {
    CRect object;
    int thickness;
    CRect editor;
  } cases[] = {
      {CRect(10, 20, 110, 60), 0, CRect(9, 19, 112, 62)},
      {CRect(10, 20, 110, 60), 1, CRect(10, 20, 111, 61)},
      {CRect(10, 20, 110, 60), 3, CRect(12, 22, 109, 59)},
      // A rectangle drawn from right to left counts normalised.
      {CRect(110, 60, 10, 20), 2, CRect(11, 21, 110, 60)},
  };
  for (const auto& c : cases) {
    // Left and top are the object's plus the thickness less 1, right and bottom the object's less
    // the thickness plus 2. For thickness 3 that is 10 + 3 - 1 = 12 on the left and 110 - 3 + 2 =
    // 109 on the right.
    EXPECT_EQ(CCATextModel::EditorRect(c.object, c.thickness), c.editor) << c.thickness;
    CRect inner = c.editor;
    inner.DeflateRect(1, 1);
    EXPECT_EQ(CCATextModel::EditRect(c.editor), inner);
  }
}

class ClickAssignTextEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType("GRN-500"), PNL_OK);
    button.reset(CQWNObjectFactory().NewObject(20, TRUE, 0, 0, 120, 40));
    ASSERT_NE(button, nullptr);
    button->GetInactivePropState(-1)->SetText("Off");
    button->GetActivePropState(-1)->SetText("On");
  }
  // The fixture owns the button and the editors get a bare pointer. Each editor is a local of its
  // test body, so it is gone before the button is.
  std::unique_ptr<CDrawObj> button;
};

TEST_F(ClickAssignTextEdit, LeavingTheEditorWritesTheShownStateAndHandsBackItsStep) {
  // Set before BeginEdit, so that the edit opens on the active text "On"; the Esc test leaves it
  // alone and works on the inactive text.
  button->m_bShowsActive = 1;
  CCATextModel editor;
  editor.BeginEdit(button.get());
  ASSERT_TRUE(editor.IsEditing());
  EXPECT_EQ(editor.GetText(), "On");
  std::unique_ptr<CActionStep> step = editor.OnKillFocus("Lights\r\nOn");
  ASSERT_NE(step, nullptr);
  EXPECT_FALSE(editor.IsEditing());
  EXPECT_EQ(button->GetActivePropState(-1)->GetText(), "Lights\r\nOn");
  EXPECT_FALSE(step->IsEmpty());
  // A second kill focus without an edit writes nothing.
  EXPECT_EQ(editor.OnKillFocus("again"), nullptr);
}

TEST_F(ClickAssignTextEdit, EscEndsTheEditWithoutWritingAndTheFocusLossAfterItToo) {
  CCATextModel editor;
  editor.BeginEdit(button.get());
  editor.OnCancel();
  EXPECT_FALSE(editor.IsEditing());
  EXPECT_EQ(editor.OnKillFocus("typed"), nullptr);
  EXPECT_EQ(button->GetInactivePropState(-1)->GetText(), "Off");
  // The next edit writes again.
  editor.BeginEdit(button.get());
  // The returned step is a temporary and is destroyed at the end of this statement; the text it
  // stands for stays written, as the next line shows.
  EXPECT_NE(editor.OnKillFocus("Dim"), nullptr);
  EXPECT_EQ(button->GetInactivePropState(-1)->GetText(), "Dim");
}

TEST_F(ClickAssignTextEdit, NoObjectStartsNoEdit) {
  CCATextModel editor;
  editor.BeginEdit(nullptr);
  EXPECT_FALSE(editor.IsEditing());
  EXPECT_EQ(editor.OnKillFocus("text"), nullptr);
}

TEST_F(ClickAssignTextEdit, OnCompilerType12ScrollingTextTakesNoLineBreaks) {
  // A reference into the button, so the loop below changes the very state being edited.
  CDrawObjPropState& state = *button->GetInactivePropState(-1);
  CCATextModel editor;
  EXPECT_EQ(editor.OnEditChange("a\r\nb", 12), "a\r\nb") << "no edit under way";
  editor.BeginEdit(button.get());
  const struct {
    int direction, join, compilerType;
    const char* shown;
  } cases[] = {
      {2, 5, 12, "a b c"},
      {2, 0, 12, "a\r\nb\r\nc"},  // no scroll-text join
      {1, 5, 12, "a\r\nb\r\nc"},
      {2, 5, 11, "a\r\nb\r\nc"},
  };
  for (const auto& c : cases) {
    // Changed while the edit is already under way: OnEditChange has to look at the state on each
    // call, not at what BeginEdit found.
    state.SetScrollVertical(c.direction);
    state.TextDisplay().m_nScrollTextJoin = c.join;
    // Each "\r\n" becomes one space only when direction is 2, the join is set and the compiler
    // type is 12. The last three rows each break one of these conditions and get their text back
    // unchanged.
    EXPECT_EQ(editor.OnEditChange("a\r\nb\r\nc", c.compilerType), c.shown) << c.direction << c.join << c.compilerType;
  }
}

}  // namespace
