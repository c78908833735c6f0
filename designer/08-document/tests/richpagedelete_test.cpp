// A rich page deleted from a Kelvo Graphics project: the page lists of the
// other pages' controls that named it read "(None)", Undo gives them back,
// Redo takes them again.
#include <gtest/gtest.h>

#include "document_test_support.h"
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

}  // namespace
