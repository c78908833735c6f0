// "Group Editor" without its window: the name shown, the members listed,
// and OK renaming the group in the members' lists with round brackets in
// place of square ones.
#include <gtest/gtest.h>

#include "qvdocument/pagegroup.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvpanelcaps/pnl.h"
#include "qvwinmodels/groupeditor.h"

namespace {

using qv::windows::CGroupEditorModel;

// Each test gets a fresh project with one page and three buttons, the first two grouped and the
// third left out as a control. A failed ASSERT in SetUp keeps the test body from running, so the
// bodies use page, group and buttons without null checks.
class GroupEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType("TPS-100"), PNL_OK);
    const std::string path = ::testing::TempDir() + "groupeditor.qvp";
    ASSERT_TRUE(document.NewProjectOfType(CString(path.c_str()), "TPS-100"));
    CPrjItem* made = document.CreatePageItem("Main", FALSE);
    ASSERT_NE(made, nullptr);
    page = made;
    for (int i = 0; i < 3; ++i) {
      // Left edges fall at 0, 60 and 120 with a width of 50, so the buttons never overlap.
      CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, i * 60, 0, i * 60 + 50, 40);
      ASSERT_NE(button, nullptr);
      button->SetPageItem(page);
      ASSERT_EQ(page->AddObject(button), 1);
      buttons.push_back(button);
    }
    // Only the first button is named, so the member list has to show both a named and an unnamed
    // object.
    buttons[0]->SetObjectName("Lamp");
    group = page->CreateGroup({buttons[0], buttons[1]});
    ASSERT_NE(group, nullptr);
    // Clears the flag after the building steps, so that a later IsModified() reflects the editor's
    // work and not this setup.
    page->SetModified(FALSE);
  }
  CPrjDoc document;
  CPrjItem* page = nullptr;
  std::vector<CDrawObj*> buttons;
  CGroup* group = nullptr;
};

TEST_F(GroupEditorTest, TheEditorShowsTheGroupsNameAndItsMembers) {
  CGroupEditorModel editor(*page, *group);
  EXPECT_EQ(editor.GetName(), group->GetName());
  const std::vector<CString> lines = editor.MemberLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Lamp");
  // An unnamed member is listed by its type name.
  EXPECT_EQ(lines[1], buttons[1]->GetTypeName());
}

TEST_F(GroupEditorTest, OkRenamesTheGroupAndItsMembersListsWithRoundBrackets) {
  // Copied before OnOK, which changes the group's name in place.
  const CString old = group->GetName();
  CGroupEditorModel editor(*page, *group);
  editor.OnOK("Lights [hall]");
  EXPECT_EQ(group->GetName(), "Lights (hall)");
  EXPECT_EQ(editor.GetName(), "Lights (hall)");
  for (CDrawObj* member : {buttons[0], buttons[1]}) {
    // Still one entry: the new name replaces the old one instead of being added beside it.
    ASSERT_EQ(member->m_groupNames.GetSize(), 1);
    EXPECT_EQ(member->m_groupNames[0], "Lights (hall)");
  }
  // The button outside the group must not pick up the name.
  EXPECT_TRUE(buttons[2]->m_groupNames.IsEmpty());
  EXPECT_TRUE(page->IsModified());
  EXPECT_NE(old, group->GetName());
}

}  // namespace
