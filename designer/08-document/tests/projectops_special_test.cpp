// Special pages: the default system bar page, fitting it to the panel,
// removing popup windows, docking release pages and window layouts with
// the references to them, and the default window layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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
#include "qvtest/testsupport.h"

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
  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File("S.qvp").c_str()));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetPageCount(), 1);
  EXPECT_NE(reopened->FindPageByName("Main"), nullptr);
  reopened->OnCloseDocument();
}

}  // namespace

namespace {

// Panels of the shipped database: the PC runtime knows no system bar, and
// its compile takes no embedded applications.
class RuntimePanelFeaturesTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    UseShippedPanel("VELKOR");
  }
  static std::vector<std::string> PageNames(CPrjDoc& document) {
    std::vector<std::string> names;
    CPrjDocIterator it(&document);
    for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage())
      names.push_back(page->GetPageName().GetString());
    return names;
  }
};

// What a new project (File > New) gets of its panel's special pages and
// applications: the PC runtime's panels neither a system bar nor embedded
// applications; the wall panel with a system bar its default one (and its
// page-group indicator); a panel with embedded applications each of its
// own, in its order.
TEST_F(RuntimePanelFeaturesTest, ANewProjectGetsTheSystemBarAndApplicationsOfItsPanelOnly) {
  struct Case {
    const char* panel;
    std::vector<std::string> pages;
    bool systemBar;
    std::vector<int> apps;
  };
  const Case cases[] = {
      {"VELKOR", {}, false, {}},
      {"RTP-1000", {}, false, {}},
      {"QLT-5000", {"System Bar", "PageGroupIndicator"}, true, {}},
      {"ODN", {}, false, {16, 17, 18, 23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    UseShippedPanel(c.panel);
    auto project = NewProject(std::string(c.panel) + ".qvp", c.panel);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(PageNames(*project), c.pages);
    EXPECT_EQ(project->HasSystemBarPage() != FALSE, c.systemBar);
    std::vector<int> apps;
    const CEmbedAppList& list = project->GetPrjData()->m_embedApps;
    for (int i = 0; i < list.GetCount(); ++i) apps.push_back(list.GetAt(i)->m_nAppType);
    EXPECT_EQ(apps, c.apps);
    EXPECT_EQ(project->GetUnsupportedObjects().GetSize(), 0);
    // The first page made comes after the panel's special pages.
    ASSERT_NE(project->CreatePageItem("Main", FALSE), nullptr);
    std::vector<std::string> withMain = c.pages;
    withMain.push_back("Main");
    EXPECT_EQ(PageNames(*project), withMain);
  }
}

// The path the project of the bytes was saved at: the first archive text
// (a length byte, the text) that is an absolute path ending in the file's
// name.
std::string SavedAt(const std::vector<BYTE>& bytes, const std::string& fileName) {
  const std::string tail = "/" + fileName;
  for (auto end = std::search(bytes.begin(), bytes.end(), tail.begin(), tail.end()); end != bytes.end();
       end = std::search(end + 1, bytes.end(), tail.begin(), tail.end())) {
    const long stop = (end - bytes.begin()) + static_cast<long>(tail.size());
    for (long length = static_cast<long>(tail.size()); length < 256 && length < stop; ++length) {
      const long start = stop - length;
      if (bytes[static_cast<size_t>(start)] == '/' && bytes[static_cast<size_t>(start - 1)] == length)
        return std::string(bytes.begin() + start, bytes.begin() + stop);
    }
  }
  return {};
}

// The bytes with every occurrence of a text put by another of its length.
std::vector<BYTE> Replaced(std::vector<BYTE> bytes, const std::string& from, const std::string& to, int& count) {
  count = 0;
  for (auto found = std::search(bytes.begin(), bytes.end(), from.begin(), from.end()); found != bytes.end();
       found = std::search(found, bytes.end(), from.begin(), from.end())) {
    found = std::copy(to.begin(), to.end(), found);
    ++count;
  }
  return bytes;
}

// A project of the runtime without a system bar and applications, as its
// projects were written until its panel offered them (a page with a button
// and a text, a subpage with a button), is in line with the panel: it opens unmodified, nothing is
// asked or reported, and saved unchanged it is the same file byte for byte.
// The project file keeps the path it was saved at, so the test saves it at
// a path as long as the one it was written at, and expects that path in
// place of the other.
TEST_F(RuntimePanelFeaturesTest, AnOlderProjectOfTheRuntimeOpensUnmodifiedAndSavesTheSameBytes) {
  const std::string fixture = std::string(QV_TEST_DATA_DIR) + "/runtime/Office.qvp";
  const std::vector<BYTE> written = qvtest::ReadFileBytes(fixture);
  const std::string writtenAt = SavedAt(written, "Office.qvp");
  ASSERT_EQ(writtenAt.size(), 200u);
  const std::string folder = dir.path().string();
  const long pad = static_cast<long>(writtenAt.size()) - static_cast<long>(folder.size()) - 12;
  ASSERT_GT(pad, 0) << "the test folder's path is too long: " << folder;
  const std::string path = folder + "/" + std::string(static_cast<size_t>(pad), 'p') + "/Office.qvp";
  ASSERT_EQ(path.size(), writtenAt.size());
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::filesystem::copy_file(fixture, path);
  int places = 0;
  const std::vector<BYTE> expected = Replaced(written, writtenAt, path, places);
  ASSERT_GT(places, 0);

  CPrjDoc* project = qv::document::OpenProjectFile(GetQuorvelApp(), CString(path.c_str()));
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->GetPanelType(), "VELKOR");
  EXPECT_EQ(PageNames(*project), (std::vector<std::string>{"Main", "Keypad"}));
  EXPECT_FALSE(project->HasSystemBarPage());
  EXPECT_EQ(project->GetPrjData()->m_embedApps.GetCount(), 0);
  EXPECT_EQ(project->GetUnsupportedObjects().GetSize(), 0);
  EXPECT_FALSE(project->IsModified());
  EXPECT_EQ(messages, std::vector<std::string>{});
  ASSERT_TRUE(project->OnSaveDocument(CString(path.c_str())));
  EXPECT_EQ(qvtest::ReadFileBytes(path), expected);
  project->OnCloseDocument();
}

}  // namespace
