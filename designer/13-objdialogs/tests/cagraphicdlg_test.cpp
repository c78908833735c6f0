// "Assign Graphic" without its window: which states the graphic goes to,
// the state switch that stores the page into the state left and loads the
// one chosen, and OK waiting for the active state under "Both".
#include <gtest/gtest.h>

#include <memory>

#include "objdialogs_test_support.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvobjdialogs/cagraphicdlg.h"
#include "qvobjdialogs/graphicpage.h"

namespace {

using qv::objdialogs::CAGraphicDlg;
using qv::objdialogs::CObjectPropDialog;

// The value read at opening is the baseline for each test. Edits use blank ? 0 : 1, its opposite,
// so a stored edit can be told from an untouched page whichever value a new page starts with.
class AssignGraphicTest : public objdialogstest::ProjectTest {
 protected:
  // The tool's scratch button: on the page being edited, not one of its
  // objects.
  void SetUp() override {
    ProjectTest::SetUp();
    ASSERT_NE(MakeProject("TPS-100"), nullptr);
    scratch.reset(CQWNObjectFactory().NewObject(20, TRUE, 0, 0, 100, 100));
    ASSERT_NE(scratch, nullptr);
    scratch->SetPageItem(page);
    dialog = std::make_unique<CAGraphicDlg>(scratch.get(), 0);
    dialog->SetHost(&host);
    dialog->OnInitDialog();
    ASSERT_NE(dialog->GetGraphicPage(), nullptr);
    blank = dialog->GetGraphicPage()->GetCompress();
  }
  void TearDown() override {
    // The dialog was built on the raw pointer from scratch, and scratch refers to a page of the
    // base fixture, so they are released in that order before the base tears down.
    dialog.reset();
    scratch.reset();
    ProjectTest::TearDown();
  }
  // Reads the flag from the button itself, not from the page control, so it proves that a value
  // was stored. A state that does not exist reads as 0, the same as an uncompressed one.
  int Compressed(BOOL active) {
    CDrawObjPropState* state = active ? scratch->GetActivePropState(-1) : scratch->GetInactivePropState(-1);
    return state && state->IsCompressed() ? 1 : 0;
  }
  objdialogstest::RecordingHost host;
  std::unique_ptr<CDrawObj> scratch;
  std::unique_ptr<CAGraphicDlg> dialog;
  int blank = 0;
};

TEST_F(AssignGraphicTest, WithBothOkWaitsForTheActiveStateWhoseFirstVisitShowsAnEmptyPage) {
  // Held by reference: the later checks read c again after further calls and expect it to have
  // followed the dialog.
  const CAGraphicDlg::Controls& c = dialog->GetControls();
  EXPECT_EQ(c.checkedChoice, CAGraphicDlg::kAssignBoth);
  EXPECT_FALSE(c.okEnabled);
  EXPECT_TRUE(c.pairShown);
  EXPECT_FALSE(c.hiChoicesShown);
  EXPECT_FALSE(c.editListShown);
  auto* graphic = dialog->GetGraphicPage();
  graphic->SetCompress(blank ? 0 : 1);
  // The inactive state is the one shown at this point, so the edit lands there before any switch.
  dialog->ApplyChanges(0);
  EXPECT_EQ(Compressed(FALSE), blank ? 0 : 1);

  dialog->OnStateButton(CObjectPropDialog::kActiveStateId);
  EXPECT_TRUE(c.okEnabled);
  EXPECT_EQ(scratch->m_bShowsActive, 1);
  // The edit made for the inactive state must not be carried over to the active one.
  EXPECT_EQ(graphic->GetCompress(), blank);
  // Back to the inactive state: its graphic again.
  dialog->OnStateButton(CObjectPropDialog::kInactiveStateId);
  EXPECT_EQ(graphic->GetCompress(), blank ? 0 : 1);
  EXPECT_EQ(scratch->m_bShowsActive, 0);

  // OK is pressed with the inactive state shown again, so the active state has to keep what the
  // earlier switch away from it stored.
  ASSERT_TRUE(dialog->OnOK());
  EXPECT_TRUE(dialog->AssignsInactive());
  EXPECT_TRUE(dialog->AssignsActive());
  EXPECT_EQ(Compressed(FALSE), blank ? 0 : 1);
  EXPECT_EQ(Compressed(TRUE), blank);
}

TEST_F(AssignGraphicTest, TheActiveStateAloneTakesThePageAtOkAndLeavesTheInactiveFlagOff) {
  dialog->OnAssignActive();
  const CAGraphicDlg::Controls& c = dialog->GetControls();
  // With a single state chosen there is no second one to visit, so OK is available at once.
  EXPECT_TRUE(c.okEnabled);
  EXPECT_FALSE(c.pairShown);
  EXPECT_FALSE(c.groupShown);
  dialog->GetGraphicPage()->SetCompress(blank ? 0 : 1);
  ASSERT_TRUE(dialog->OnOK());
  EXPECT_TRUE(dialog->AssignsActive());
  EXPECT_FALSE(dialog->AssignsInactive());
  EXPECT_FALSE(dialog->AssignsHiActive());
  EXPECT_FALSE(dialog->AssignsHiInactive());
  EXPECT_EQ(Compressed(TRUE), blank ? 0 : 1);
  // The edit came after the choice of the active state, so the inactive one still holds its
  // starting value.
  EXPECT_EQ(Compressed(FALSE), blank);
}

TEST_F(AssignGraphicTest, ChoosingBothAgainShowsTheInactiveStateAndWaitsForTheActiveOne) {
  // Leaving "Both" first enables OK, so finding it disabled below shows that the wait begins anew.
  dialog->OnAssignInactive();
  EXPECT_TRUE(dialog->GetControls().okEnabled);
  EXPECT_FALSE(dialog->AssignsActive());
  dialog->OnAssignBoth();
  const CAGraphicDlg::Controls& c = dialog->GetControls();
  EXPECT_FALSE(c.okEnabled);
  EXPECT_TRUE(c.pairShown);
  EXPECT_TRUE(c.groupShown);
  EXPECT_EQ(c.checkedPair, CObjectPropDialog::kInactiveStateId);
  EXPECT_TRUE(dialog->AssignsActive());
  EXPECT_TRUE(dialog->AssignsInactive());
  EXPECT_EQ(scratch->m_bShowsActive, 0);
}

}  // namespace
