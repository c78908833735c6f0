// Pages taken from other projects: page slots, a page copied from another
// open project, and the special pages imported from the template projects
// the program ships (data/templates), which are what our own code builds.
#include <gtest/gtest.h>

#include <filesystem>

#include "qvdemoproject/demoproject.h"
#include "document_test_support.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvdemoproject/templateprojects.h"
#include "qvstorage/storage.h"

using namespace doctest;
namespace fs = std::filesystem;

namespace {

class TemplatePagesTest : public DocumentTest {
 protected:
  void UseShippedDatabase() {
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
  }
  static void Fill(CPrjItem* page, int objects) {
    CQWNObjectFactory factory;
    for (int i = 0; i < objects; ++i)
      page->GetObjectList()->AddTail(factory.NewObject(5, TRUE, i * 10, 0, i * 10 + 8, 8));
  }
};

TEST_F(TemplatePagesTest, TheLowestFreeSlotOfTheCompiledPages) {
  auto document = NewProject("S.qvp", "QV-3500");
  int n = 0;
  for (int slot : {3, 4, 6}) {
    CPrjItem* page = document->CreatePageItem(CString("P") + CString(std::to_string(n++).c_str()), FALSE);
    page->GetPageData()->m_nSlot = slot;
  }
  CPrjItem* off = document->CreatePageItem("Off", FALSE);
  off->GetPageData()->m_nSlot = 5;
  off->GetPageData()->m_bCompile = 0;  // a page not compiled holds no slot
  EXPECT_EQ(document->FindFreePageSlotNumber(), 5);
  EXPECT_EQ(document->IsPageSlotNumberFree(4, "P1"), 1);
  EXPECT_EQ(document->IsPageSlotNumberFree(4, "P0"), 0);
  for (int slot = 5; slot <= 254; ++slot) {
    CPrjItem* page = document->CreatePageItem(CString("Q") + CString(std::to_string(slot).c_str()), FALSE);
    page->GetPageData()->m_nSlot = slot;
  }
  EXPECT_EQ(document->FindFreePageSlotNumber(), 0);
}

TEST_F(TemplatePagesTest, APageCopiedFromAnotherOpenProject) {
  auto source = NewProject("Src.qvp", "QV-3500");
  CPrjItem* keypad = source->CreatePageItem("Keypad", FALSE);
  keypad->GetPageData()->m_nSlot = 9;
  Fill(keypad, 3);
  auto target = NewProject("Dst.qvp", "QV-3500");
  target->CreatePageItem("Main", FALSE)->GetPageData()->m_nSlot = 3;
  target->SetFirstPage("Main", FALSE);

  EXPECT_EQ(target->CopyPageFromProject(source.get(), "None", "X", "QV-3500", FALSE, TRUE), nullptr);
  EXPECT_EQ(target->CopyPageFromProject(nullptr, "Keypad", "X", "QV-3500", FALSE, TRUE), nullptr);
  CPrjItem* copy = target->CopyPageFromProject(source.get(), "Keypad", "Keypad 2", "QV-3500", FALSE, TRUE);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPageName(), "Keypad 2");
  EXPECT_EQ(copy->GetDocument(), target.get());
  EXPECT_EQ(copy->GetDrawObjList()->GetCount(), 3);
  EXPECT_EQ(copy->GetPageData()->m_nSlot, 4);
  EXPECT_EQ(keypad->GetDrawObjList()->GetCount(), 3);  // the source keeps its page
  CPrjItem* kept = target->CopyPageFromProject(source.get(), "Keypad", "Keypad 3", "QV-3500", TRUE, TRUE);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetPageData()->m_nSlot, 9);
  // The copies save and reopen with the project.
  ASSERT_TRUE(target->OnSaveDocument(CString(File("Dst.qvp").c_str())))
      << (messages.empty() ? std::string() : messages.back());
  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File("Dst.qvp").c_str()));
  ASSERT_NE(reopened, nullptr);
  ASSERT_NE(reopened->FindPageByName("Keypad 3"), nullptr);
  EXPECT_EQ(reopened->FindPageByName("Keypad 3")->GetDrawObjList()->GetCount(), 3);
}

TEST_F(TemplatePagesTest, TheShippedTemplatesAreWhatOurCodeBuilds) {
  UseShippedDatabase();
  const CString folder = CPrjDoc::GetTemplateFolder();
  EXPECT_EQ(fs::weakly_canonical(folder.GetString()), fs::weakly_canonical(QV_SOURCE_ROOT "/data/templates"));
  ASSERT_TRUE(qv::demo::WriteShippedTemplates(File("built")).empty());
  for (const auto& t : qv::demo::ShippedTemplates()) {
    SCOPED_TRACE(t.fileName);
    Use(t.panelType);
    // A copy of the shipped file is opened: other tests open the shipped
    // templates themselves at the same time, and an open project file is
    // held by the program that opened it.
    fs::create_directories(File("shipped"));
    const std::string copy = File(std::string("shipped/") + t.fileName);
    fs::copy_file(std::string(QV_SOURCE_ROOT "/data/templates/") + t.fileName, copy,
                  fs::copy_options::overwrite_existing);
    CPrjDoc* shipped = qv::document::OpenProjectFile(GetQuorvelApp(), CString(copy.c_str()));
    ASSERT_NE(shipped, nullptr);
    const CString expected = qv::demo::SummarizeProject(*shipped);
    shipped->OnCloseDocument();
    CPrjDoc* built =
        qv::document::OpenProjectFile(GetQuorvelApp(), CString(File(std::string("built/") + t.fileName).c_str()));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(std::string(qv::demo::SummarizeProject(*built).GetString()), std::string(expected.GetString()));
    built->OnCloseDocument();
  }
}

// Saving a copy for a panel with a system-bar template and page groups
// (QLT-5000, which also has page titles): the copy's subpages stay
// subpages, so the references on its pages still name subpages; the copy
// gets the panel's system bar and page-group indicator; and the copy holds
// what an open keeps, so opening it changes nothing.
TEST_F(TemplatePagesTest, ACopyForAnotherPanelKeepsItsSubpagesAndGetsThePanelsSpecialPages) {
  UseShippedDatabase();
  Use("QV-3500");
  auto source = NewProject("Desk.qvp", "QV-3500");
  CPrjItem* rooms = source->CreatePageItem("Rooms", FALSE);
  CPrjItem* keypad = source->CreatePageItem("Keypad", TRUE);
  Fill(keypad, 2);
  source->SetFirstPage("Rooms", FALSE);
  auto* reference = dynamic_cast<CSubObject*>(CQWNObjectFactory().NewObject(10, TRUE, 10, 10, 60, 60));
  ASSERT_NE(reference, nullptr);
  reference->SetPageItem(rooms);
  reference->SetSubpage(keypad);
  ASSERT_TRUE(rooms->AddObject(reference));
  ASSERT_TRUE(source->OnSaveDocument(CString(File("Desk.qvp").c_str())));
  const CString target(File("Wall.qvp").c_str());
  ASSERT_EQ(source->SaveAsPanel(source->GetPathName(), target, "QV-3500", "QLT-5000"), 1);
  CPrjDoc* copy = qv::document::FindOpenProject(GetQuorvelApp(), target);
  ASSERT_NE(copy, nullptr);
  auto check = [](CPrjDoc& document) {
    CPrjItem* sub = document.FindPageByName("Keypad");
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->IsSubpage());
    CPrjItem* page = document.FindPageByName("Rooms");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetDrawObjList()->GetCount(), 1);
    auto* ref = dynamic_cast<CSubObject*>(static_cast<CObject*>(page->GetDrawObjList()->GetHead()));
    ASSERT_NE(ref, nullptr);
    CPrjItem* named = document.FindPageByName(ref->GetSubpageName());
    ASSERT_NE(named, nullptr);
    EXPECT_TRUE(named->IsSubpage());
    EXPECT_NE(document.FindPageByName("System Bar"), nullptr);
    EXPECT_NE(document.FindPageByName("PageGroupIndicator"), nullptr);
  };
  check(*copy);
  copy->OnCloseDocument();
  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), target);
  ASSERT_NE(reopened, nullptr);
  check(*reopened);
  EXPECT_FALSE(reopened->GetPanelFeatureChanges().changed);
  EXPECT_FALSE(reopened->IsModified());
}

TEST_F(TemplatePagesTest, TheSystemBarIsImportedFromTheTemplateTheDatabaseNames) {
  UseShippedDatabase();
  Use("QLT-5000");
  EXPECT_NE(CPrjDoc::FindSpecialTemplate("QLT-5000", FALSE).Find("SystemBar5000.qvt"), -1);
  EXPECT_TRUE(CPrjDoc::FindSpecialTemplate("QV-3500", FALSE).IsEmpty());  // no template named
  EXPECT_TRUE(CPrjDoc::FindSpecialTemplate("QLT-5000", TRUE).IsEmpty());

  auto document = NewProject("Bar.qvp", "QLT-5000");
  // A new project of the panel got its system bar and page-group indicator
  // from the template when it was made.
  ASSERT_NE(document->FindPageByName("System Bar"), nullptr);
  EXPECT_NE(document->FindPageByName("PageGroupIndicator"), nullptr);
  EXPECT_EQ(document->GetPageCount(), 2);
  document->RemoveSystemBarPages();
  document->CreatePageItem("Main", FALSE);
  document->SetFirstPage("Main", FALSE);
  ASSERT_TRUE(document->OnSaveDocument(CString(File("Bar.qvp").c_str())));
  const std::vector<BYTE> saved = qvtest::ReadFileBytes(File("Bar.qvp"));
  CPrjItem* bar = document->ImportSystemBarPage("QLT-5000", CString(), CString());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetPageName(), "System Bar");
  EXPECT_TRUE(bar->IsSystemBar());
  EXPECT_EQ(bar->GetDrawObjList()->GetCount(), 1);
  EXPECT_EQ(document->HasSystemBarPage(), 1);
  // The template is closed again; the project is modified with its new
  // page, and its file stays as it was until the project is saved.
  EXPECT_EQ(qv::document::FindOpenProject(GetQuorvelApp(), CPrjDoc::FindSpecialTemplate("QLT-5000", FALSE)), nullptr);
  EXPECT_TRUE(document->IsModified());
  EXPECT_TRUE(qvtest::ReadFileBytes(File("Bar.qvp")) == saved);
  ASSERT_TRUE(document->OnSaveDocument(CString(File("Bar.qvp").c_str())));
  CPrjDoc* reopened = qv::document::OpenProjectFile(GetQuorvelApp(), CString(File("Bar.qvp").c_str()));
  ASSERT_NE(reopened, nullptr);
  EXPECT_NE(reopened->FindPageByName("System Bar"), nullptr);
  reopened->OnCloseDocument();
  // A project that has a system bar imports none.
  EXPECT_EQ(document->ImportSystemBarPage("QLT-5000", CString(), CString()), nullptr);
  EXPECT_EQ(document->GetPageCount(), 3);
}

// A template another running copy has open to edit it (held exclusively)
// still gives a new project its page.
TEST_F(TemplatePagesTest, ATemplateHeldOpenForEditingElsewhereIsStillImported) {
  UseShippedDatabase();
  Use("QLT-5000");
  const std::string copy = File("SystemBar5000.qvt");
  fs::copy_file(QV_SOURCE_ROOT "/data/templates/SystemBar5000.qvt", copy, fs::copy_options::overwrite_existing);
  const CString file(copy.c_str());
  // The other copy's hold: the template opened as a project is.
  std::unique_ptr<CCompoundFile> held = CCompoundFile::Open(file, CFile::modeReadWrite | CFile::shareExclusive);
  ASSERT_NE(held, nullptr);
  auto document = NewProject("Held.qvp", "QLT-5000");
  document->RemoveSystemBarPages();
  GetQuorvelApp().SetWizardMode(TRUE);
  CPrjItem* bar = document->ImportSystemBarPage("QLT-5000", CString(), file);
  GetQuorvelApp().SetWizardMode(FALSE);
  ASSERT_NE(bar, nullptr) << (messages.empty() ? std::string() : messages.back());
  EXPECT_EQ(bar->GetPageName(), "System Bar");
  EXPECT_EQ(bar->GetDrawObjList()->GetCount(), 1);
  EXPECT_EQ(qv::document::FindOpenProject(GetQuorvelApp(), file), nullptr);
}

TEST_F(TemplatePagesTest, TheDockingReleasePageFromATemplateTheConfigurationToolNames) {
  UseShippedDatabase();
  Use("QLT-5000");
  auto document = NewProject("Dock.qvp", "QLT-5000");
  // Without a template of the panel nothing happens.
  EXPECT_EQ(document->ImportDockingReleasePage("QLT-5000", CString(), CString()), nullptr);
  // The tool opened the template it names; it stays open afterwards.
  // (A copy of the shipped template: another test opens the shipped file
  // itself at the same time, and an open project file is held.)
  const std::string copy = File("SystemBar5000.qvt");
  fs::copy_file(QV_SOURCE_ROOT "/data/templates/SystemBar5000.qvt", copy, fs::copy_options::overwrite_existing);
  const CString file(copy.c_str());
  // Opened for a page import, the template keeps the pages its panel
  // would not take.
  GetQuorvelApp().m_bPageImport = TRUE;
  CPrjDoc* opened = qv::document::OpenProjectFile(GetQuorvelApp(), file);
  GetQuorvelApp().m_bPageImport = FALSE;
  ASSERT_NE(opened, nullptr);
  GetQuorvelApp().SetWizardMode(TRUE);
  CPrjItem* page = document->ImportDockingReleasePage("QLT-5000", CString(), file);
  GetQuorvelApp().SetWizardMode(FALSE);
  EXPECT_EQ(qv::document::FindOpenProject(GetQuorvelApp(), file), opened);
  ASSERT_NE(page, nullptr) << (messages.empty() ? std::string() : messages.back());
  EXPECT_EQ(page->GetPageName(), "Wallmount Docking Station Release");
  EXPECT_EQ(page->IsDockingReleasePage(), 1);
}

TEST_F(TemplatePagesTest, ANewProjectTakesThePanelsPageColourWhenTheDatabaseGivesOne) {
  // What the project defaults give where the panel gives nothing.
  const COLORREF defaults = NewProject("Plain.qvp", "DOC-KEYS")->GetPrjData()->m_crPageBack;
  struct Case {
    const char* panel;
    bool internal;
    COLORREF colour;
  };
  for (const Case& c : {Case{"DOC-COLOUR", false, 10 + 256 * 20 + 65536 * 30},
                        Case{"DOC-COLOUR-WIDE", false, 10 + 256 * 1 + 65536 * 44},  // low eight bits each
                        Case{"DOC-COLOUR-OLD", false, defaults},                    // an entry older than the setting
                        Case{"DOC-COLOUR", true, defaults}}) {  // a project the program makes for itself
    GetQuorvelApp().m_bInternalOperation = c.internal;
    auto document = NewProject(std::string(c.panel) + (c.internal ? "-i" : "") + ".qvp", c.panel);
    GetQuorvelApp().m_bInternalOperation = FALSE;
    EXPECT_EQ(document->GetPrjData()->m_crPageBack, c.colour) << c.panel << " " << c.internal;
  }
}

}  // namespace
