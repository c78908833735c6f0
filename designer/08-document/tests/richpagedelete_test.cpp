// A rich page deleted from a Kelvo Graphics project: the page lists of the
// other pages' controls that named it read "(None)", Undo gives them back,
// Redo takes them again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document_test_support.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvproperties/property.h"
#include "richcontrol_records.h"

namespace {

using doctest::DocumentTest;

class RichPageDeleteTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon [System]/Carbon.xml"}};
    };
  }
  void TearDown() override { DocumentTest::TearDown(); }
};

// A control whose page flip (a page list, kind 3) or subpage list (kind 4)
// names a page.
CProperty* AddList(mySWF& control, const char* row, int kind, const char* value) {
  CProperty* list = control.PropertyRoot->AddChildProperty(row, row, kind, 0);
  list->SetValue(value);
  list->SetSelectedIndex(2);
  return list;
}

TEST_F(RichPageDeleteTest, ThePageListsNamingADeletedPageReadNoneUntilUndo) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  ASSERT_TRUE(document->IsKelvoGraphicsProject());
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* menu = document->CreatePageItem("Menu", FALSE);
  CPrjItem* keys = document->CreatePageItem("Keys", TRUE);
  ASSERT_TRUE(main && menu && keys && main->IsFlashPage());
  mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(0, 0, 40, 20), "Go");
  CProperty* flip = AddList(button, "PageFlip", 3, "Menu");
  CProperty* other = AddList(button, "ReleaseFlip", 3, "Main");
  mySWF& host = richtest::AddControl(*main, 2, "Host", CRect(0, 40, 40, 60), "Pad");
  CProperty* shown = AddList(host, "Subpage", 4, "Keys");
  mySWF& back = richtest::AddControl(*menu, 1, "Button", CRect(0, 0, 40, 20), "Back");
  AddList(back, "PageFlip", 3, "Main");
  // A hard key of the project record flips to Menu too.
  CProperty* key = document->GetProjectSWF().PropertyRoot->AddChildProperty("KeyFlip", "KeyFlip", 3, 0);
  key->SetValue("Menu");
  main->SetModified(FALSE);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };

  CObList pages;
  pages.AddTail(menu);
  pages.AddTail(keys);
  ASSERT_EQ(document->DeletePages(pages, FALSE), 1);
  EXPECT_EQ(document->FindPageByName("Menu"), nullptr);
  EXPECT_EQ(flip->GetValue(), "(None)");
  EXPECT_EQ(flip->GetSelectedIndex(), 0);
  EXPECT_EQ(shown->GetValue(), "(None)");
  EXPECT_EQ(other->GetValue(), "Main") << "a list naming another page is left";
  EXPECT_EQ(key->GetValue(), "(None)");
  EXPECT_TRUE(main->IsModified());

  document->Undo();
  ASSERT_NE(document->FindPageByName("Menu"), nullptr);
  EXPECT_EQ(flip->GetValue(), "Menu");
  EXPECT_EQ(flip->GetSelectedIndex(), 2);
  EXPECT_EQ(shown->GetValue(), "Keys");
  EXPECT_EQ(key->GetValue(), "Menu");

  // Redo takes them again; a list set meanwhile keeps its choice on Undo.
  document->Redo();
  EXPECT_EQ(flip->GetValue(), "(None)");
  EXPECT_EQ(shown->GetValue(), "(None)");
  shown->SetValue("Other");
  document->Undo();
  EXPECT_EQ(flip->GetValue(), "Menu");
  EXPECT_EQ(shown->GetValue(), "Other");
}

// The subpage references to a deleted subpage leave the other pages'
// containers (a subpage's own are left, as are references to another
// subpage), in the deletion's one undo step: Undo puts each back at its
// place, Redo takes them again.
TEST_F(RichPageDeleteTest, TheReferencesToADeletedSubpageGoWithItAndComeBackWithItsUndo) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* hall = document->CreatePageItem("Hall", FALSE);
  CPrjItem* keys = document->CreatePageItem("Keys", TRUE);
  CPrjItem* pad = document->CreatePageItem("Pad", TRUE);
  ASSERT_TRUE(main && hall && keys && pad);
  const auto reference = [](CPrjItem& page, int id, const char* subpage) -> mySWF& {
    mySWF& child = richtest::AddControl(page, id, subpage, CRect(10 * id, 40, 10 * id + 100, 140), "");
    child.IsSubpageRef = 1;
    child.Name = subpage;
    return child;
  };
  const auto names = [](CPrjItem& page) {
    std::vector<std::string> out;
    for (const auto& child : page.GetFlashContainer().Children())
      out.push_back(std::to_string(child->SwfId) + (child->IsSubpageRef ? ">" : ":") + child->Name.GetString());
    return out;
  };
  richtest::AddControl(*main, 1, "Button", CRect(0, 0, 40, 20), "Go");
  reference(*main, 2, "Keys");
  reference(*main, 3, "Pad");
  reference(*main, 4, "Keys");
  reference(*hall, 1, "Keys");
  reference(*pad, 1, "Keys");
  const std::vector<std::string> mainBefore = names(*main);
  main->SetModified(FALSE);
  hall->SetModified(FALSE);
  const int steps = document->GetUndoHistory() ? document->GetUndoHistory()->GetUndoCount() : 0;
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };

  CObList pages;
  pages.AddTail(keys);
  ASSERT_EQ(document->DeletePages(pages, FALSE), 1);
  EXPECT_EQ(names(*main), (std::vector<std::string>{"1:Button", "3>Pad"}));
  EXPECT_TRUE(names(*hall).empty());
  EXPECT_EQ(names(*pad), std::vector<std::string>{"1>Keys"}) << "a subpage's own references stay";
  EXPECT_TRUE(main->IsModified());
  EXPECT_TRUE(hall->IsModified());
  ASSERT_NE(document->GetUndoHistory(), nullptr);
  EXPECT_EQ(document->GetUndoHistory()->GetUndoCount(), steps + 1);

  document->Undo();
  ASSERT_NE(document->FindPageByName("Keys"), nullptr);
  EXPECT_EQ(names(*main), mainBefore);
  EXPECT_EQ(names(*hall), std::vector<std::string>{"1>Keys"});
  for (const auto& child : main->GetFlashContainer().Children()) EXPECT_EQ(child->PageItem, main);
  document->Redo();
  EXPECT_EQ(names(*main), (std::vector<std::string>{"1:Button", "3>Pad"}));
  EXPECT_TRUE(names(*hall).empty());
}

}  // namespace
