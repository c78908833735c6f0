// Special pages: the default system bar page, fitting it to the panel,
// removing popup windows, docking release pages and window layouts with
// the references to them, and the default window layout.
#include <gtest/gtest.h>

#include "document_test_support.h"
#include "qvapp/app.h"
#include "qvprojectrecords/projectrecords.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdata.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"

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

namespace {

class PanelFeaturesTest : public SpecialPagesTest {
 protected:
  // Popup windows, a system bar, a window layout, a page-group page and a
  // page that refers to the popups and the bar.
  void AddSpecialPages() {
    main = document->CreatePageItem("Main", FALSE);
    for (const char* name : {"Popup 1", "Popup 2"}) document->CreatePageItem(name, TRUE)->GetPageData()->m_popup[0] = 1;
    CPrjItem* bar = document->CreatePageItem("System Bar", TRUE);
    bar->GetPageData()->m_bSystemBar = 1;
    bar->GetPageData()->m_popup[0] = 1;
    document->CreatePageItem("Layout", FALSE)->GetPageData()->m_nKind = 6;
    document->CreatePageItem("PageGroupIndicator", TRUE)->GetPageData()->m_nKind = 7;
    Reference(main, "Popup 1");
    Reference(main, "Popup 2");
    Reference(main, "System Bar");
  }
  std::vector<std::string> Unsupported() const {
    std::vector<std::string> names;
    for (int i = 0; i < document->GetUnsupportedObjects().GetSize(); ++i)
      names.push_back(document->GetUnsupportedObjects()[i].GetString());
    return names;
  }
  CPrjItem* main = nullptr;
};

TEST_F(PanelFeaturesTest, APanelWithoutThemLosesTheSpecialPagesAndTheirReferences) {
  AddSpecialPages();
  auto group = std::make_unique<CPageGroup>();
  group->m_strName = "Rooms";
  document->GetPrjData()->m_pageGroups.Add(std::move(group));
  document->SetProjectModified(FALSE, FALSE);
  document->ApplyPanelFeatures("PO-BIG");
  // Both popups went, listed once; so did the bar, the layout, the
  // page-group page and the group, each listed for the report.
  EXPECT_EQ(Unsupported(), (std::vector<std::string>{"Popup Windows", "System Bar", "Window Layouts", "Page Groups"}));
  EXPECT_EQ(document->GetPageCount(), 1);
  EXPECT_EQ(main->GetDrawObjList()->GetCount(), 0);
  EXPECT_EQ(document->GetPrjData()->m_pageGroups.GetCount(), 0);
  // What went is kept by name for the reports of an open, and the project
  // is modified (its file still holds it all).
  const CPrjDoc::PanelFeatureChanges& changes = document->GetPanelFeatureChanges();
  std::vector<std::string> pages;
  for (const auto& page : changes.removedPages) pages.push_back(page.name.GetString());
  EXPECT_EQ(pages, (std::vector<std::string>{"Popup 1", "Popup 2", "System Bar", "Layout", "PageGroupIndicator"}));
  std::vector<std::string> references;
  for (const auto& [page, referenced] : changes.removedReferences)
    references.push_back(std::string(page.GetString()) + " > " + referenced.GetString());
  EXPECT_EQ(references, (std::vector<std::string>{"Main > Popup 1", "Main > Popup 2", "Main > System Bar"}));
  EXPECT_TRUE(changes.addedPages.empty());
  EXPECT_TRUE(document->IsModified());
  // A second pass finds nothing more to change and leaves the mark alone.
  document->SetProjectModified(FALSE, FALSE);
  document->ApplyPanelFeatures("PO-BIG");
  EXPECT_FALSE(document->GetPanelFeatureChanges().changed);
  EXPECT_FALSE(document->IsModified());
}

// The pages of a page group refer to the page-group indicator, and a page
// may refer to it outside any group too. On a panel without page groups
// the indicator goes and every reference to it with it, each one listed
// for the report: no page is left with a reference to a page that is no
// longer there, and what the open kept and left out adds up to the file.
TEST_F(PanelFeaturesTest, APageThePassRemovesTakesEveryReferenceToItAlong) {
  CPrjItem* lights = document->CreatePageItem("Lights", FALSE);
  CPrjItem* rooms = document->CreatePageItem("Rooms", FALSE);
  CPrjItem* lone = document->CreatePageItem("Lone", FALSE);
  document->CreatePageItem("PageGroupIndicator", TRUE)->GetPageData()->m_nKind = 7;
  for (CPrjItem* page : {lights, rooms, lone}) Reference(page, "PageGroupIndicator");
  auto group = std::make_unique<CPageGroup>();
  group->m_strName = "House";
  group->m_members.Add("Lights");
  group->m_members.Add("Rooms");
  document->GetPrjData()->m_pageGroups.Add(std::move(group));
  for (CPrjItem* page : {lights, rooms}) page->GetPageData()->m_strPageGroupName = "House";
  document->ApplyPanelFeatures("PO-BIG");
  EXPECT_EQ(document->FindPageByName("PageGroupIndicator"), nullptr);
  for (CPrjItem* page : {lights, rooms, lone})
    EXPECT_EQ(page->GetDrawObjList()->GetCount(), 0) << page->GetPageName().GetString();
  std::vector<std::string> references;
  for (const auto& [page, referenced] : document->GetPanelFeatureChanges().removedReferences)
    references.push_back(std::string(page.GetString()) + " > " + referenced.GetString());
  EXPECT_EQ(references, (std::vector<std::string>{"Lights > PageGroupIndicator", "Rooms > PageGroupIndicator",
                                                  "Lone > PageGroupIndicator"}));
  EXPECT_EQ(document->GetPrjData()->m_pageGroups.GetCount(), 0);
}

TEST_F(PanelFeaturesTest, APanelWithThemKeepsThemAndGetsASystemBar) {
  AddSpecialPages();
  document->RemoveSystemBarPages();
  document->ApplyPanelFeatures("PO-FEAT");
  EXPECT_TRUE(Unsupported().empty());
  // No template is named for the panel: the default system bar is made.
  CPrjItem* bar = document->FindPageByName("System Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetPageSize(), CSize(1024, 23));
  EXPECT_EQ(document->GetPageCount(), 6);
  EXPECT_EQ(document->GetPanelFeatureChanges().addedPages, std::vector<CString>{"System Bar"});
  // A second pass finds it and only fits it to the panel (a change too).
  bar->SetPageSize(3000, 23);
  document->SetProjectModified(FALSE, FALSE);
  document->ApplyPanelFeatures("PO-FEAT");
  EXPECT_EQ(document->GetPageCount(), 6);
  EXPECT_EQ(bar->GetPageSize(), CSize(1024, 23));
  EXPECT_TRUE(document->GetPanelFeatureChanges().changed);
  EXPECT_TRUE(document->GetPanelFeatureChanges().addedPages.empty());
  EXPECT_TRUE(document->IsModified());
  // The program's own operations make no system bar.
  document->RemoveSystemBarPages();
  GetQuorvelApp().m_bInternalOperation = TRUE;
  document->ApplyPanelFeatures("PO-FEAT");
  GetQuorvelApp().m_bInternalOperation = FALSE;
  EXPECT_EQ(document->FindPageByName("System Bar"), nullptr);
}

TEST_F(PanelFeaturesTest, RichGraphicsAndBatterySavingPanelsKeepEverything) {
  AddSpecialPages();
  document->ApplyPanelFeatures("PO-RICH");
  EXPECT_EQ(document->GetPageCount(), 6);
  EXPECT_TRUE(document->HasFlashContainerSupport());
  EXPECT_FALSE(document->IsBatterySavingSupported());
  // Compiler type 15: without the property the panel's id must be listed
  // in the user's custom setting.
  document->ApplyPanelFeatures("PO-BATT");
  EXPECT_FALSE(document->HasFlashContainerSupport());
  EXPECT_FALSE(document->IsBatterySavingSupported());
  EXPECT_EQ(document->GetPageCount(), 1);  // the pass ran: the special pages went
  AddSpecialPages();
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, qv::document::kCustomSettingKey, &key), ERROR_SUCCESS);
  const BYTE ids[] = {0x12, 0x34};
  ASSERT_EQ(RegSetValueEx(key, "Advanced Battery Saving User", 0, REG_BINARY, ids, sizeof ids), ERROR_SUCCESS);
  RegCloseKey(key);
  document->ApplyPanelFeatures("PO-BATT");
  RegDeleteKey(HKEY_CURRENT_USER, qv::document::kCustomSettingKey);
  EXPECT_TRUE(document->IsBatterySavingSupported());
  EXPECT_EQ(document->GetPageCount(), 7);  // kept: the pass stops after the flags
  // Never cleared again.
  document->ApplyPanelFeatures("PO-BIG");
  EXPECT_TRUE(document->IsBatterySavingSupported());
}

TEST_F(PanelFeaturesTest, OpeningAProjectRunsThePass) {
  AddSpecialPages();
  document->SetFirstPage("Main", FALSE);
  ASSERT_TRUE(document->OnSaveDocument(CString(File("S.qvp").c_str()))) << (messages.empty() ? "" : messages.back());
  document.reset();
  CPrjDoc* reopened = qv::document::OpenProjectFile(CString(File("S.qvp").c_str()));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetPageCount(), 1);
  EXPECT_NE(reopened->FindPageByName("Main"), nullptr);
  reopened->OnCloseDocument();
}

}  // namespace
