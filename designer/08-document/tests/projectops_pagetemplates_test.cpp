// Join sounds, upload readiness and new pages from page templates and page
// layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "document_test_support.h"
#include "qvapp/app.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/projectops.h"
#include "qvmodel/objfactory.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"

using namespace doctest;

namespace {

namespace fs = std::filesystem;

// NameTemplateFolder and ForgetTemplateFolder both open this key, so the value a SetUp writes is
// the one its TearDown removes.
constexpr const char* kDeviceDatabaseKey = "SOFTWARE\\Norvane Electronics Inc.\\Device Database";

// The device database's setting that names the folder of the template
// projects, as the installation writes it, and its removal.
void NameTemplateFolder(const std::string& folder) {
  // A failed assertion here returns from this helper but not from its caller, which is why the
  // SetUp methods wrap the call in ASSERT_NO_FATAL_FAILURE.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kDeviceDatabaseKey, &key), ERROR_SUCCESS);
  // REG_SZ data includes its terminating zero, hence the size plus one: a folder string of 12
  // characters is stored as 13 bytes.
  ASSERT_EQ(RegSetValueEx(key, "Quorvel Templates", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                          static_cast<DWORD>(folder.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

void ForgetTemplateFolder() {
  HKEY key = nullptr;
  // A key that cannot be opened is passed over without a failure, so TearDown can call this even
  // when SetUp stopped before the value was written.
  if (RegOpenKey(HKEY_LOCAL_MACHINE, kDeviceDatabaseKey, &key) == ERROR_SUCCESS) {
    RegDeleteValue(key, "Quorvel Templates");
    RegCloseKey(key);
  }
}

class ProjectOpsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The library is reset before the database is opened, so the PO- panel names are looked up in
    // the test data folder and not in what an earlier test loaded.
    qvpanelcaps::ResetLibrary();
    ASSERT_EQ(pnlOpenNewDatabase((std::string(QV_TEST_DATA_DIR) + "/projectops").c_str()), PNL_OK);
  }
  // Puts an object of the given type at one fixed rectangle on the page's list. The position does
  // not matter to these tests; type and join do. The pointer stays in use after the object joins
  // the list, and the tests do not delete it.
  CDrawObj* Add(CPrjItem* page, int type, int join) {
    CQWNObjectFactory factory;
    CDrawObj* object = factory.NewObject(type, TRUE, 10, 10, 60, 40);
    object->SetMainJoin(join);
    page->GetObjectList()->AddTail(object);
    return object;
  }
};

// ---- Join sounds --------------------------------------------------------------------------

TEST_F(ProjectOpsTest, ObjectsAndPagesOfOneJoinShareOneSound) {
  Use("PO-BIG");
  auto document = NewProject("J.qvp", "PO-BIG");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  // Only "Other" is given join 12 as a page, which is what separates the two page sounds checked
  // below: "Other" goes to 4 while "Main" stays at 1.
  other->GetPageData()->GetJoin().SetNumber(12);
  CDrawObj* first = Add(main, 20, 12);
  CDrawObj* second = Add(other, 20, 12);
  CDrawObj* elsewhere = Add(other, 20, 13);
  CDrawObj* text = Add(main, 5, 12);  // carries no sound
  // Both kinds are checked up front, because the later expectation that the text keeps sound 1
  // means something only if type 5 really cannot carry a sound.
  ASSERT_TRUE(first->CanCarrySound());
  ASSERT_FALSE(text->CanCarrySound());
  first->SetSoundNumber(4);
  // Given on: every object of the join takes it, and the page of the join.
  EXPECT_EQ(document->SyncSoundsForJoin(first, FALSE), 1);
  EXPECT_EQ(second->GetSoundNumber(), 4);
  EXPECT_EQ(elsewhere->GetSoundNumber(), 1);
  EXPECT_EQ(text->GetSoundNumber(), 1);
  EXPECT_EQ(other->GetPageData()->m_nPageSound, 4);
  EXPECT_EQ(main->GetPageData()->m_nPageSound, 1);
  // Taken over: a new object of the join takes the join's sound.
  CDrawObj* newcomer = Add(main, 20, 12);
  // TRUE turns the direction round. The newcomer starts at sound 1 on a join that has 4; with
  // FALSE its 1 would be handed to the others.
  EXPECT_EQ(document->SyncSoundsForJoin(newcomer, TRUE), 1);
  EXPECT_EQ(newcomer->GetSoundNumber(), 4);
  // Alone on its join the object keeps its sound; no page has the join.
  elsewhere->SetSoundNumber(7);
  // Nothing else has join 13, so there is no sound to take over: the result is 0 and the 7 set
  // just before survives.
  EXPECT_EQ(document->SyncSoundsForJoin(elsewhere, TRUE), 0);
  EXPECT_EQ(elsewhere->GetSoundNumber(), 7);
  // The pages and (asked) the objects of a join.
  EXPECT_EQ(document->SetPageSoundForJoin(12, 9, TRUE), 1);
  EXPECT_EQ(second->GetSoundNumber(), 9);
  EXPECT_EQ(other->GetPageData()->m_nPageSound, 9);
  // No page has join 99, so the result is 0 and not an error.
  EXPECT_EQ(document->SetPageSoundForJoin(99, 2, TRUE), 0);
  // Reset: objects back to the default sound, pages untouched.
  document->ResetSoundsForJoin(12);
  EXPECT_EQ(first->GetSoundNumber(), 1);
  EXPECT_EQ(second->GetSoundNumber(), 1);
  // The page still has the 9 from SetPageSoundForJoin, so a page sound can differ from its
  // objects' sounds after a reset.
  EXPECT_EQ(other->GetPageData()->m_nPageSound, 9);
  // A panel without sounds: nothing carries one.
  document->SetPanelType("PO-SMALL");
  // This is the same object that could carry a sound at the start; changing the project's panel is
  // enough to alter the answer.
  EXPECT_FALSE(first->CanCarrySound());
}

// ---- Upload readiness ---------------------------------------------------------------------

class UploadTest : public ProjectOpsTest {
 protected:
  // Leaves a project that is saved, unmodified and without a compiled file. Each test then adds
  // the one condition it is about: a compiled file, its age, or a modification.
  void SetUp() override {
    ProjectOpsTest::SetUp();
    Use("PO-BIG");
    document = NewProject("U.qvp", "PO-BIG");
    document->CreatePageItem("Main", FALSE);
    document->SetFirstPage("Main", FALSE);
    // The project must exist on disk, since its file time is compared with that of the compiled
    // file.
    ASSERT_TRUE(document->OnSaveDocument(CString(File("U.qvp").c_str())));
    // Comes after the save, so that the tests start without the question about a modified project.
    document->MarkUndoSavePoint();
    // A reference, so the functions set below land in the fixture's own context and not in a copy.
    qv::document::UploadServices& services = context.upload;
    // Plays the compiler: it counts the call and leaves an empty file, because the tests look at
    // the file's existence and time and not at its content. The file is written even when
    // compileResult is 0.
    services.compile = [this](CPrjDoc&) {
      ++compiles;
      std::FILE* f = std::fopen(File("U.qvz").c_str(), "wb");
      if (f) std::fclose(f);
      return compileResult;
    };
    services.compiledFilePath = [this](CPrjDoc&) { return CString(File("U.qvz").c_str()); };
    services.uploadToolInstalled = [this] { return installed; };
    // Keeps the request text in a list instead of starting an upload, so a test can check both how
    // many requests were made and their exact wording.
    services.requestUpload = [this](const CString& text) { requests.push_back(text.GetString()); };
  }
  void TearDown() override {
    // The project goes before the base fixture is torn down, the reverse of the order in which
    // SetUp built them.
    document.reset();
    ProjectOpsTest::TearDown();
  }
  // Dates a file relative to now, a negative number meaning the past. The file must already exist,
  // as this form of last_write_time throws otherwise.
  void Touch(const std::string& name, int secondsFromNow) {
    fs::last_write_time(File(name), fs::file_time_type::clock::now() + std::chrono::seconds(secondsFromNow));
  }
  std::unique_ptr<CPrjDoc> document;
  int compiles = 0;
  // The compile function reads this through the fixture on each call, so a test can change the
  // outcome between two uploads.
  int compileResult = 1;
  // Read at each request as well, which lets one test upload first with the tool and then without
  // it.
  BOOL installed = TRUE;
  std::vector<std::string> requests;
};

TEST_F(UploadTest, ACompiledFileAtLeastAsNewAsTheProjectIsUsedWithoutAQuestion) {
  {
    std::FILE* f = std::fopen(File("U.qvz").c_str(), "wb");
    std::fclose(f);
  }
  // Touch reads the clock on each call, so the project is dated first; in the other order the
  // compiled file could come out a trace older and raise the recompile question.
  Touch("U.qvp", -10);
  Touch("U.qvz", -10);  // the same time
  EXPECT_EQ(document->EnsureCompiledForUpload(), 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(compiles, 0);
}

// Two projects of two owners (two shells): each compiles and uploads
// through its own owner's services, never through the other's.
TEST_F(UploadTest, EachProjectUploadsThroughItsOwnersServices) {
  // Declared before the project that will point to it and so destroyed after it; the project is
  // also reset at the end of the test, while the counters its functions refer to still exist.
  qv::document::ProjectContext otherContext;
  std::vector<std::string> otherRequests;
  int otherCompiles = 0;
  otherContext.upload.compile = [&](CPrjDoc&) {
    ++otherCompiles;
    std::FILE* f = std::fopen(File("V.qvz").c_str(), "wb");
    if (f) std::fclose(f);
    return 1;
  };
  otherContext.upload.compiledFilePath = [this](CPrjDoc&) { return CString(File("V.qvz").c_str()); };
  otherContext.upload.uploadToolInstalled = [] { return TRUE; };
  otherContext.upload.requestUpload = [&](const CString& text) { otherRequests.push_back(text.GetString()); };
  auto other = NewProject("V.qvp", "PO-BIG");
  other->CreatePageItem("Main", FALSE);
  other->SetFirstPage("Main", FALSE);
  ASSERT_TRUE(other->OnSaveDocument(CString(File("V.qvp").c_str())));
  other->MarkUndoSavePoint();
  // NewProject made this project in the fixture like any other; from this call on its uploads go
  // through otherContext.
  other->UseProjectContext(&otherContext);
  // Neither project has a compiled file yet, so each upload first asks whether to compile, and Yes
  // lets both go through to the request.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  other->UploadProject(0);
  EXPECT_EQ(otherCompiles, 1);
  EXPECT_EQ(otherRequests, std::vector<std::string>{File("V.qvz")});
  // The first upload must leave the fixture's counters alone; after the second upload the same is
  // checked the other way round, with the other owner's counts still at one.
  EXPECT_EQ(compiles, 0);
  EXPECT_TRUE(requests.empty());
  document->UploadProject(0);
  EXPECT_EQ(compiles, 1);
  EXPECT_EQ(requests, std::vector<std::string>{File("U.qvz")});
  EXPECT_EQ(otherCompiles, 1);
  EXPECT_EQ(otherRequests.size(), 1u);
  other.reset();
}

TEST_F(UploadTest, AnOlderCompiledFileIsOfferedARecompile) {
  {
    std::FILE* f = std::fopen(File("U.qvz").c_str(), "wb");
    std::fclose(f);
  }
  // Only the compiled file is dated back. The project was saved moments ago in SetUp, so the
  // compiled file is about twenty seconds older.
  Touch("U.qvz", -20);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  // No does not stop the upload: the result is 1 and the old compiled file is used as it is.
  EXPECT_EQ(document->EnsureCompiledForUpload(), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Compiled file is older than project file. Re-compile ?");
  EXPECT_EQ(compiles, 0);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  compileResult = 0;
  // Declining left the old file in place, so the same question comes up again. This time it is
  // answered Yes, and the 0 from the compiler is handed back.
  EXPECT_EQ(document->EnsureCompiledForUpload(), 0);  // the compile's result
  EXPECT_EQ(compiles, 1);
}

TEST_F(UploadTest, ANeverCompiledProjectIsNotUploadedWhenTheCompileIsDeclined) {
  // Unlike an outdated file, a missing one leaves nothing to upload, so here No gives 0.
  EXPECT_EQ(document->EnsureCompiledForUpload(), 0);  // the quiet answer is No
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "This project has not been compiled. Compile now ?");
  // UploadProject goes through the same check, and its 0 ends the upload before any request is
  // made.
  document->UploadProject(0);
  EXPECT_TRUE(requests.empty());
}

TEST_F(UploadTest, AModifiedProject) {
  {
    // Written after the project was saved, so the file is not out of date; the question that
    // follows comes from the modification alone.
    std::FILE* f = std::fopen(File("U.qvz").c_str(), "wb");
    std::fclose(f);
  }
  document->CreatePageItem("More", FALSE);
  document->SetProjectModified(TRUE, FALSE);
  // No: the old compiled file.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_EQ(document->EnsureCompiledForUpload(), 1);
  EXPECT_EQ(messages.back(),
            "This project or its pages were modified. Save current state and re-compile before uploading ?\n");
  EXPECT_EQ(compiles, 0);
  // Cancel: nothing.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDCANCEL; };
  // No and Cancel differ: No goes on with the existing compiled file and gives 1, Cancel gives 0
  // and the upload is off.
  EXPECT_EQ(document->EnsureCompiledForUpload(), 0);
  // Yes: saved (not modified any more) and compiled.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_EQ(document->EnsureCompiledForUpload(), 1);
  // The count covers all three calls, so it also shows that No and Cancel compiled nothing.
  EXPECT_EQ(compiles, 1);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(UploadTest, TheRequestCarriesTheDeviceContextOfOsdDevices) {
  {
    std::FILE* f = std::fopen(File("U.qvz").c_str(), "wb");
    std::fclose(f);
  }
  // Puts the project clearly behind the compiled file, so the upload reaches the request without a
  // question.
  Touch("U.qvp", -10);
  document->UploadProject(0);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], File("U.qvz"));
  document->SetPanelType("PO-OSD");
  document->UploadProject(0);
  ASSERT_EQ(requests.size(), 2u);
  // The path comes first and the device context follows on a line of its own; for the PO-BIG
  // project the text was the bare path.
  EXPECT_EQ(requests[1], File("U.qvz") + "\nDeviceContext=OSD");
  // Without the tool nothing is sent and nothing is said.
  installed = FALSE;
  // Cleared so that the check for silence covers the last upload alone.
  messages.clear();
  document->UploadProject(0);
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_TRUE(messages.empty());
}

// ---- Page templates and page layouts --------------------------------------------------------

class PageTemplateTest : public ProjectOpsTest {
 protected:
  void SetUp() override {
    ProjectOpsTest::SetUp();
    Use("PO-TMPL");
    fs::create_directories(File("templates"));
    // Without the wrapper a failed registry write would end the helper only, and the tests would
    // run with no template folder named.
    ASSERT_NO_FATAL_FAILURE(NameTemplateFolder(File("templates")));
    {
      // The template project: two keypads, the layout page and one of its
      // subpages.
      auto keys = NewProject("templates/Keys.qvt", "PO-TMPL");
      for (const char* name : {"Keypad Small", "Keypad Large", "Rooms Layout"}) {
        CPrjItem* page = keys->CreatePageItem(name, FALSE);
        Add(page, 20, 30);
      }
      // A second object on this page makes the variants countable: a page made from "Keypad Small"
      // holds one object, one made from "Keypad Large" two.
      Add(keys->FindPageByName("Keypad Large"), 20, 31);
      keys->CreatePageItem("Room List", TRUE);
      keys->CreatePageItem("Source List", TRUE);
      keys->SetFirstPage("Keypad Small", FALSE);
      // The template is saved and then closed at the end of this block, so a test that asks for a
      // page has to get it from the file in the template folder.
      ASSERT_TRUE(keys->OnSaveDocument(CString(File("templates/Keys.qvt").c_str())));
    }
    document = NewProject("P.qvp", "PO-TMPL");
    document->CreatePageItem("Main", FALSE);
  }
  void TearDown() override {
    RegDeleteValue(HKEY_LOCAL_MACHINE, "Quorvel Templates");
    // The setting is kept in the registry and not in the fixture, so it would otherwise still be
    // there for the next test.
    ForgetTemplateFolder();
    document.reset();
    ProjectOpsTest::TearDown();
  }
  std::unique_ptr<CPrjDoc> document;
};

TEST_F(PageTemplateTest, TheVariantChoosesBetweenTheTwoPagesOfATemplate) {
  CPrjItem* small = document->CreatePageFromTemplate("Keypad", "Keys 1", FALSE, CString());
  ASSERT_NE(small, nullptr);
  // The page takes the name passed in, not the name of the template page it was made from.
  EXPECT_EQ(small->GetPageName(), "Keys 1");
  EXPECT_EQ(small->GetDrawObjList()->GetCount(), 1);
  CPrjItem* large = document->CreatePageFromTemplate("Keypad", "Keys 2", TRUE, CString());
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(large->GetDrawObjList()->GetCount(), 2);
  // The template is closed again and the flags are down.
  EXPECT_EQ(qv::document::FindOpenProject(GetQuorvelApp(), CString(File("templates/Keys.qvt").c_str())), nullptr);
  EXPECT_FALSE(GetQuorvelApp().m_bPageImport);
  EXPECT_FALSE(GetQuorvelApp().m_bInternalOperation);
  // "Main" from SetUp plus the two new pages; no page of the template project came along unasked.
  EXPECT_EQ(document->GetPageCount(), 3);
}

TEST_F(PageTemplateTest, TemplatesThatGiveNoPage) {
  struct Case {
    const char* name;
    // The variant asked for, as in the CreatePageFromTemplate call: TRUE means the template's
    // second page.
    BOOL second;
  };
  const Case cases[] = {
      {"Single", TRUE},    // no "|": no second variant
      {"NoColon", FALSE},  // no ":"
      {"Unknown", FALSE},  // the panel knows no such template
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(document->CreatePageFromTemplate(c.name, "X", c.second, CString()), nullptr);
  }
  // The file name stays inside the template folder: "..\..\Keys.qvt" is
  // the folder's own Keys.qvt.
  EXPECT_NE(document->CreatePageFromTemplate("Outside", "Y", FALSE, CString()), nullptr);
  // A missing template file gives nothing.
  fs::remove(File("templates/Keys.qvt"));
  EXPECT_EQ(document->CreatePageFromTemplate("Single", "Z", FALSE, CString()), nullptr);
  // While the configuration tool drives the program only layouts are made.
  GetQuorvelApp().SetWizardMode(TRUE);
  EXPECT_EQ(document->CreatePageFromTemplate("Keypad", "W", FALSE, CString()), nullptr);
  // The mode belongs to the shared application object, so it is switched back before the test goes
  // on.
  GetQuorvelApp().SetWizardMode(FALSE);
  // "Main" and the page "Y" made from "Outside". Every refused request must have left the project
  // without a half-made page.
  EXPECT_EQ(document->GetPageCount(), 2);
}

TEST_F(PageTemplateTest, APageLayoutBringsTheSubpagesTheProjectLacks) {
  // The project gets its own "Room List" first, so that the layout finds one of its two subpages
  // already present and the other missing.
  document->CreatePageItem("Room List", TRUE);
  CPrjItem* page = document->CreatePageFromTemplate("Rooms", "Rooms", FALSE, "Rooms Layout");
  ASSERT_NE(page, nullptr);
  // The index is set on the new page, marking it as made from a layout.
  EXPECT_EQ(page->GetPageData()->m_nLayoutIndex, 1);
  EXPECT_NE(document->FindPageByName("Source List"), nullptr);
  // The project's own "Room List" stays the only one.
  EXPECT_EQ(document->GetPageCount(), 4);
}

// ---- The panel's page template project --------------------------------------------------------

class PanelTemplateTest : public ProjectOpsTest {
 protected:
  // Names the template folder but puts no file in it. Tests that need the template project write
  // it themselves, so the case of a missing file can be tried first.
  void SetUp() override {
    ProjectOpsTest::SetUp();
    Use("PO-PGTMPL");
    fs::create_directories(File("templates"));
    ASSERT_NO_FATAL_FAILURE(NameTemplateFolder(File("templates")));
  }
  void TearDown() override {
    ForgetTemplateFolder();
    // Repeated here because a failed assertion may leave a test before it reaches its own reset of
    // the mode.
    GetQuorvelApp().SetWizardMode(FALSE);
    ProjectOpsTest::TearDown();
  }
  std::string TemplatePath() const { return File("templates/Panel.qvt"); }
  // The panel's template project with settings a new project lacks.
  void WriteSettingsTemplate() {
    auto tmpl = NewProject("templates/Panel.qvt", "PO-PGTMPL");
    CPrjData& data = *tmpl->GetPrjData();
    // These values differ from a new project's (the grid, for one, starts at 32), so a copied
    // setting can be told from an untouched one.
    data.m_nGridX = 16, data.m_nGridY = 8;
    data.m_strStartPage = "Start.html";
    data.m_nHeartbeat = 9;
    data.m_strProjectText[0] = "Template dealer";
    // A value that must not travel: the new project has to keep its own identifier.
    data.m_strGuid = "{TEMPLATE}";
    // Fatal on purpose, since the next line indexes the list.
    ASSERT_EQ(data.m_hardKeys.size(), 2u);
    data.m_hardKeys[0]->m_strLabel = "Tmpl Home";
    // The template has a page of its own, so a page count of 0 in the new project shows that pages
    // are left behind.
    tmpl->CreatePageItem("Main", FALSE);
    tmpl->SetFirstPage("Main", FALSE);
    ASSERT_TRUE(tmpl->OnSaveDocument(CString(TemplatePath().c_str())));
  }
  // The join is 0 for all of these objects, as the text transfer is tested by name and by type.
  CDrawObj* AddNamed(CPrjItem* page, int type, const char* name, const char* description) {
    CDrawObj* object = Add(page, type, 0);
    object->SetObjectName(name);
    object->SetDescription(description);
    return object;
  }
};

TEST_F(PanelTemplateTest, ANewProjectTakesTheSettingsOfThePanelsTemplateProject) {
  WriteSettingsTemplate();
  auto document = NewProject("New.qvp", "PO-PGTMPL");
  // A reference that is read again after the template is applied, so the settings are expected to
  // be filled into this same object.
  CPrjData& data = *document->GetPrjData();
  data.m_strProjectText[0] = "Our dealer";
  // Taken as a copy before the call; a reference would follow any change and the later comparison
  // would prove nothing.
  const CString guid = data.m_strGuid;
  EXPECT_EQ(document->ApplyPanelPageTemplate("PO-PGTMPL"), 1);
  EXPECT_EQ(data.m_nGridX, 16);
  EXPECT_EQ(data.m_nGridY, 8);
  EXPECT_EQ(data.m_strStartPage, "Start.html");
  EXPECT_EQ(data.m_nHeartbeat, 9);
  // Same panel: the template's keys come along.
  ASSERT_EQ(data.m_hardKeys.size(), 2u);
  EXPECT_EQ(data.m_hardKeys[0]->m_strLabel, "Tmpl Home");
  // What makes the project its own stays.
  EXPECT_EQ(data.m_strProjectText[0], "Our dealer");
  EXPECT_EQ(data.m_strGuid, guid);
  EXPECT_EQ(data.m_strPanelType, "PO-PGTMPL");
  EXPECT_EQ(document->GetPageCount(), 0);  // settings only, no pages
  EXPECT_TRUE(document->IsModified());
  // The template is closed again, off the recent-file list, flags down.
  EXPECT_EQ(qv::document::FindOpenProject(GetQuorvelApp(), CString(TemplatePath().c_str())), nullptr);
  // The list is searched by bare file name, so an entry for the template is found whatever its
  // folder; Find gives -1 when the text is absent.
  for (const CString& recent : GetQuorvelApp().GetRecentFiles())
    EXPECT_EQ(recent.Find("Panel.qvt"), -1) << recent.GetString();
  EXPECT_FALSE(GetQuorvelApp().m_bPageImport);
  EXPECT_FALSE(GetQuorvelApp().m_bInternalOperation);
}

TEST_F(PanelTemplateTest, WithoutATemplateProjectANewProjectKeepsItsDefaults) {
  auto document = NewProject("New.qvp", "PO-PGTMPL");
  // No file in the template folder.
  EXPECT_EQ(document->ApplyPanelPageTemplate("PO-PGTMPL"), 0);
  // A panel that names no page template.
  WriteSettingsTemplate();
  EXPECT_EQ(document->ApplyPanelPageTemplate("PO-TMPL"), 0);
  // Still 32 although a template with a grid of 16 is now on disk, because the panel asked about
  // does not lead to that file.
  EXPECT_EQ(document->GetPrjData()->m_nGridX, 32);
  EXPECT_FALSE(GetQuorvelApp().m_bPageImport);
  // While the configuration tool drives the program: 1, nothing taken.
  GetQuorvelApp().SetWizardMode(TRUE);
  // A result of 1 does not by itself mean that settings were taken: the template exists here, yet
  // the grid stays at 32.
  EXPECT_EQ(document->ApplyPanelPageTemplate("PO-PGTMPL"), 1);
  GetQuorvelApp().SetWizardMode(FALSE);
  EXPECT_EQ(document->GetPrjData()->m_nGridX, 32);
}

TEST_F(PanelTemplateTest, SettingsOfAnotherPanelLeaveTheHardKeysAlone) {
  auto other = NewProject("Other.qvp", "PO-TMPL");
  // Neither the default 32 nor the template's 16, so a 24 in the other project can only have come
  // from this copy.
  other->GetPrjData()->m_nGridX = 24;
  auto document = NewProject("Own.qvp", "PO-PGTMPL");
  CPrjData& data = *document->GetPrjData();
  ASSERT_EQ(data.m_hardKeys.size(), 2u);
  data.m_hardKeys[1]->m_strLabel = "Own Back";
  data.m_hardKeyLabels.Add("kept label");
  // Called directly, without a template file, to test the copy rule for two different panels: the
  // grid goes over, while the panel type, the hard keys and their labels stay.
  data.CopySettingsFrom(*other->GetPrjData());
  EXPECT_EQ(data.m_nGridX, 24);
  EXPECT_EQ(data.m_strPanelType, "PO-PGTMPL");
  EXPECT_EQ(data.m_nHardKeyCount, 2);
  ASSERT_EQ(data.m_hardKeys.size(), 2u);
  EXPECT_EQ(data.m_hardKeys[1]->m_strLabel, "Own Back");
  ASSERT_EQ(data.m_hardKeyLabels.GetSize(), 1);
  EXPECT_EQ(data.m_hardKeyLabels[0], "kept label");
}

TEST_F(PanelTemplateTest, PagesTakeTheObjectTextsOfTheTemplatePageTheyWereMadeFrom) {
  {
    auto tmpl = NewProject("templates/Panel.qvt", "PO-PGTMPL");
    CPrjItem* model = tmpl->CreatePageItem("Main", FALSE);
    // The number that ties a project page to its template page. The two pages below have different
    // names, "Main" and "Home", and are matched by this value alone.
    model->GetPageData()->m_nRow29 = 7;
    AddNamed(model, 20, "Power", "Power on");
    // Comes after a filled text of the same name, so "Power on" must remain; had the empty text
    // counted as the last one, the description would be lost.
    AddNamed(model, 20, "Power", "");  // an empty text changes nothing
    AddNamed(model, 20, "Volume", "Level");
    AddNamed(model, 20, "Volume", "Volume level");  // the last one wins
    AddNamed(model, 39, "Rooms", "Room list");
    // A second list, there to show that the project's list takes its name and text from the first
    // one, "Rooms".
    AddNamed(model, 39, "Second", "Not the first list");
    CPrjItem* sub = tmpl->CreatePageItem("Sub", TRUE);
    sub->GetPageData()->m_nRow29 = 8;
    AddNamed(sub, 20, "Power", "From a subpage");
    tmpl->SetFirstPage("Main", FALSE);
    ASSERT_TRUE(tmpl->OnSaveDocument(CString(TemplatePath().c_str())));
  }
  auto document = NewProject("Old.qvp", "PO-PGTMPL");
  CPrjItem* home = document->CreatePageItem("Home", FALSE);
  home->GetPageData()->m_nRow29 = 7;
  CDrawObj* power = AddNamed(home, 20, "Power", "");
  CDrawObj* volume = AddNamed(home, 20, "Volume", "old");
  CDrawObj* other = AddNamed(home, 20, "Other", "keep");
  CDrawObj* unnamed = AddNamed(home, 20, "", "none");
  // Has no name to match by, and yet ends up as "Rooms" with "Room list": lists are paired by
  // kind, and they take the name as well as the text.
  CDrawObj* list = AddNamed(home, 39, "", "");
  CPrjItem* lone = document->CreatePageItem("Lone", FALSE);
  lone->GetPageData()->m_nRow29 = 8;  // only a template subpage has this id
  // Has the same name as an object on the template's subpage, so keeping "mine" shows that the
  // subpage was not used as a source.
  CDrawObj* lonePower = AddNamed(lone, 20, "Power", "mine");
  CPrjItem* sub = document->CreatePageItem("Own Sub", TRUE);
  sub->GetPageData()->m_nRow29 = 7;  // subpages take nothing
  CDrawObj* subPower = AddNamed(sub, 20, "Power", "sub");

  document->TakeObjectTextsFromPageTemplate();
  struct Expect {
    CDrawObj* object;
    const char* name;
    const char* description;
  };
  const Expect expected[] = {
      {power, "Power", "Power on"}, {volume, "Volume", "Volume level"}, {other, "Other", "keep"},
      {unnamed, "", "none"},        {list, "Rooms", "Room list"},       {lonePower, "Power", "mine"},
      {subPower, "Power", "sub"},
  };
  // Names are compared too, since apart from the list each object must keep the name it had.
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.object->GetObjectName(), e.name);
    EXPECT_EQ(e.object->GetDescription(), e.description);
  }
  // "Own Sub" carries id 7 as well, but the page found is "Home".
  EXPECT_EQ(document->FindPageByTemplateId(7), home);
  EXPECT_EQ(document->FindPageByTemplateId(9), nullptr);
  EXPECT_EQ(qv::document::FindOpenProject(GetQuorvelApp(), CString(TemplatePath().c_str())), nullptr);
  EXPECT_FALSE(GetQuorvelApp().m_bPageImport);
  // Without the template file nothing happens.
  power->SetDescription("");
  fs::remove(TemplatePath());
  document->TakeObjectTextsFromPageTemplate();
  EXPECT_EQ(power->GetDescription(), "");
}

}  // namespace
