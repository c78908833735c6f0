// Special pages: the default system bar page, fitting it to the panel,
// removing popup windows, docking release pages and window layouts with
// the references to them, and the default window layout.
#include <gtest/gtest.h>

#include "document_test_support.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"

using namespace doctest;

namespace {

class SpecialPagesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/projectops").c_str()), PNL_OK);
    Use("PO-BIG");
    document = NewProject("S.qvp", "PO-BIG");
  }
  void Reference(CPrjItem* on, const char* target) {
    CQWNObjectFactory factory;
    auto* ref = DYNAMIC_DOWNCAST(CSubObject, factory.NewObject(10, TRUE, 0, 0, 40, 40));
    ASSERT_NE(ref, nullptr);
    ref->SetSubpageName(target);
    on->GetObjectList()->AddTail(ref);
  }
  std::unique_ptr<CPrjDoc> document;
};

TEST_F(SpecialPagesTest, TheDefaultSystemBarPage) {
  CPrjItem* bar = document->CreateSystemBarPage("PO-BIG");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetPageName(), "System Bar");
  EXPECT_TRUE(bar->IsSystemBar());
  EXPECT_EQ(bar->IsSubpage(), 1);
  EXPECT_EQ(bar->IsPopupWindow(), 1);
  EXPECT_EQ(bar->GetPageSize(), CSize(1024, 23));
  EXPECT_EQ(bar->GetPageData()->m_crBack, 0x808040u);
  EXPECT_EQ(bar->GetPageData()->GetJoin().GetNumber(), 17922);
  ASSERT_EQ(bar->GetDrawObjList()->GetCount(), 1);
  auto* text = static_cast<CDrawObj*>(bar->GetDrawObjList()->GetHead());
  EXPECT_EQ(text->m_position, CRect(115, 2, 512, 21));
  EXPECT_EQ(static_cast<CDrawObjPropState*>(text->GetInactiveStateList()->GetHead())->GetText(),
            "Place Buttons and Objects for SystemBar Here");
  // One system bar only; "HMDX-10" never gets a default one.
  EXPECT_EQ(document->CreateSystemBarPage("PO-BIG"), nullptr);
  auto other = NewProject("H.qvp", "PO-BIG");
  EXPECT_EQ(other->CreateSystemBarPage("HMDX-10"), nullptr);
}

TEST_F(SpecialPagesTest, ASystemBarIsCutToTheLargestPageInEachDimension) {
  CPrjItem* bar = document->CreatePageItem("System Bar", TRUE);
  bar->GetPageData()->m_bSystemBar = 1;
  bar->SetPageSize(2000, 23);
  document->FitSystemBarToPanel("PO-SMALL");
  EXPECT_EQ(bar->GetPageSize(), CSize(640, 23));
  bar->SetPageSize(600, 500);
  document->FitSystemBarToPanel("PO-SMALL");
  EXPECT_EQ(bar->GetPageSize(), CSize(600, 480));
}

TEST_F(SpecialPagesTest, RemovedSpecialPagesTakeTheirReferencesWithThem) {
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* popup = document->CreatePageItem("Popup", TRUE);
  popup->GetPageData()->m_popup[0] = 1;
  CPrjItem* sub = document->CreatePageItem("Sub", TRUE);
  CPrjItem* dock = document->CreatePageItem("Dock", FALSE);
  dock->GetPageData()->m_nKind = 4;
  Reference(main, "Popup");
  Reference(main, "Sub");
  Reference(main, "Dock");
  EXPECT_EQ(document->HasPopupWindows(), 1);
  document->RemovePopupWindowReferences();
  EXPECT_EQ(main->GetDrawObjList()->GetCount(), 2);
  document->RemoveDockingReleaseReferences();
  document->RemoveDockingReleasePages();
  EXPECT_EQ(main->GetDrawObjList()->GetCount(), 1);
  EXPECT_EQ(document->FindPageByName("Dock"), nullptr);
  EXPECT_EQ(document->FindPageByName("Sub"), sub);
}

TEST_F(SpecialPagesTest, OneDefaultWindowLayout) {
  CPrjItem* first = document->CreatePageItem("Layout 1", FALSE);
  first->GetPageData()->m_nKind = 6;
  CPrjItem* second = document->CreatePageItem("Layout 2", FALSE);
  second->GetPageData()->m_nKind = 5;
  document->SetDefaultWindowLayout(second);
  EXPECT_EQ(first->GetPageData()->m_nKind, 5);
  EXPECT_EQ(second->GetPageData()->m_nKind, 6);
  second->GetPageData()->m_bCompile = 0;
  document->SetDefaultWindowLayout(first);  // the given layout is compiled: it becomes the default
  EXPECT_EQ(first->GetPageData()->m_nKind, 6);
  first->GetPageData()->m_bCompile = 0;
  document->SetDefaultWindowLayout(second);  // not compiled: nothing
  EXPECT_EQ(first->GetPageData()->m_nKind, 6);
  document->RemoveWindowLayoutPages();
  EXPECT_EQ(document->GetPageCount(), 0);
}

}  // namespace
