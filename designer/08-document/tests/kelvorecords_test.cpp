// The records of a Kelvo Graphics project built, checked and updated from
// the control library shipped with the program: the project's and its
// pages' property trees, their themes, the check against the library's
// manifest when a project opens and the update of what it finds due.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "document_test_support.h"
#include "richcontrol_records.h"
#include "qvdocument/panelchange.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/flashcontrol.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvpanelcaps/pnl.h"
#include "qvprogress/progresswnd.h"
#include "qvproperties/property.h"
#include "qvui/clipboard.h"
#include "qvundo/actionhistory.h"

using namespace doctest;
namespace fs = std::filesystem;

namespace {

class KelvoRecordsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // A library of our own: the shipped one, copied so that a test can
    // install a newer version of one of its files.
    library = fs::path(File("controls"));
    fs::copy(QV_SHIPPED_CONTROLS, library, fs::copy_options::recursive);
    context.richPages->systemControlsFolder = CString(library.string().c_str());
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{
          {"Carbon.xml", "/themes/Carbon.xml"}, {"Dusk.xml", "/themes/Dusk.xml"}, {"Slate.xml", "/themes/Slate.xml"}};
    };
  }
  void TearDown() override {
    context.richPages->systemControlsFolder.Empty();
    DocumentTest::TearDown();
  }
  static CString Value(const CProperty* root, const char* key) {
    const CProperty* p = root ? root->FindPropertyByKey(key, 0) : nullptr;
    return p ? p->GetValue() : CString("(missing)");
  }
  static int Index(const CProperty* root, const char* key) {
    const CProperty* p = root ? root->FindPropertyByKey(key, 0) : nullptr;
    return p ? p->GetSelectedIndex() : -99;
  }
  // Replaces a text in one file of the library.
  void Edit(const char* file, const std::string& from, const std::string& to) {
    const fs::path path = library / file;
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path) << text;
  }
  fs::path library;
};

TEST_F(KelvoRecordsTest, ANewProjectAndItsPagesTakeTheirTreesAndTheChosenThemeFromTheLibrary) {
  context.themes.chooseForNewProject = [](const std::vector<qv::document::InstalledTheme>&) {
    return CString("Dusk.xml");
  };
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  ASSERT_TRUE(document->IsKelvoGraphicsProject());
  EXPECT_EQ(document->GetProjectThemes(), std::vector<CString>{"Dusk.xml"});
  const mySWF& project = document->GetProjectSWF();
  const CProperty* root = project.PropertyRoot;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), "DOC-KELVO");
  EXPECT_EQ(project.Name, "DOC-KELVO");
  EXPECT_EQ(project.SchemaFlag, 1);
  const struct {
    const char* key;
    const char* value;
  } projectRows[] = {
      {"Root.VersionNumber", "1.0.0.0"},
      {"Root.Properties.ProjectTheme", "Dusk.xml"},
      {"Root.Properties.Themes.NumThemes", "1"},
      {"Root.Properties.Themes.Theme uid=\"0\".Path", "Dusk.xml"},
      {"Root.Properties.PositionAndSize.Left", "0"},
      {"Root.Properties.PositionAndSize.Width", "1024"},
      {"Root.Properties.PositionAndSize.Height", "600"},
  };
  for (const auto& row : projectRows) EXPECT_EQ(Value(root, row.key), row.value) << row.key;
  EXPECT_EQ(Index(root, "Root.Properties.ProjectTheme"), 1);
  // The list's template stays hidden and out of the themes.
  const CProperty* themes = root->FindPropertyByKey("Root.Properties.Themes", 0);
  ASSERT_NE(themes, nullptr);
  EXPECT_EQ(themes->FindPropertyByName("Theme uid=\"1\"", 1), nullptr);

  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  ASSERT_TRUE(main && volume);
  const struct {
    CPrjItem* page;
    const char* isSubpage;
    int subpageFlag;
  } pages[] = {{main, "(missing)", 0}, {volume, "true", 1}};
  for (const auto& row : pages) {
    SCOPED_TRACE(row.page->GetPageName().GetString());
    const mySWF& record = row.page->GetFlashContainer().GetPageRecord();
    const CProperty* tree = record.PropertyRoot;
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetName(), row.page->GetPageName());
    EXPECT_EQ(record.Name, row.page->GetPageName());
    EXPECT_EQ(record.IsSubpageRef, row.subpageFlag);
    EXPECT_EQ(Value(tree, "Root.Properties.UseProjectTheme"), "true");
    EXPECT_EQ(Value(tree, "Root.Properties.ThemeID"), "Dusk.xml");
    EXPECT_EQ(Index(tree, "Root.Properties.ThemeID"), 1);
    EXPECT_EQ(Value(tree, "Root.PageResize.ResizeControls"), "TRUE");
    EXPECT_EQ(Value(tree, "Root.Properties.PositionAndSize.Width"), "1024");
    EXPECT_EQ(Value(tree, "Root.IsSubpage"), row.isSubpage);
    EXPECT_EQ(row.page->GetThemeIndex(), 0);
  }
  // Nothing was due at once.
  EXPECT_TRUE(document->GetKelvo().PagesToUpdate().empty());
}

// Two projects of two owners (shells and their frames): each new project
// is asked its theme by its own frame, from its own shell's themes, and
// takes only a theme its owner has installed.
TEST_F(KelvoRecordsTest, EachProjectTakesItsThemesFromItsOwnersLibraryAndQuestions) {
  qv::document::ProjectContext theirOwner;
  // A program of its own, whose control library holds the same controls.
  theirOwner.richPages = std::make_shared<FlashAppState>();
  theirOwner.richPages->systemControlsFolder = context.richPages->systemControlsFolder;
  theirOwner.themes.installed = [] {
    return std::vector<qv::document::InstalledTheme>{{"Slate.xml", "/other/Slate.xml"},
                                                     {"Onyx.xml", "/other/Onyx.xml"}};
  };
  std::vector<std::vector<CString>> offeredMine, offeredTheirs;
  auto names = [](const std::vector<qv::document::InstalledTheme>& installed) {
    std::vector<CString> out;
    for (const auto& theme : installed) out.push_back(theme.first);
    return out;
  };
  context.themes.chooseForNewProject = [&](const std::vector<qv::document::InstalledTheme>& installed) {
    offeredMine.push_back(names(installed));
    return CString("Dusk.xml");
  };
  theirOwner.themes.chooseForNewProject = [&](const std::vector<qv::document::InstalledTheme>& installed) {
    offeredTheirs.push_back(names(installed));
    return CString("Onyx.xml");
  };
  auto mine = NewProject("Mine.qvp", "DOC-KELVO");
  auto theirs = std::make_unique<CPrjDoc>();
  theirs->UseProjectContext(&theirOwner);
  ASSERT_TRUE(theirs->NewProjectOfType(CString(File("Theirs.qvp").c_str()), "DOC-KELVO"));
  EXPECT_EQ(offeredMine, (std::vector<std::vector<CString>>{{"Carbon.xml", "Dusk.xml", "Slate.xml"}}));
  EXPECT_EQ(offeredTheirs, (std::vector<std::vector<CString>>{{"Slate.xml", "Onyx.xml"}}));
  EXPECT_EQ(mine->GetProjectThemes(), std::vector<CString>{"Dusk.xml"});
  EXPECT_EQ(theirs->GetProjectThemes(), std::vector<CString>{"Onyx.xml"});
  EXPECT_EQ(Value(theirs->GetProjectSWF().PropertyRoot, "Root.Properties.ProjectTheme"), "Onyx.xml");
  // A theme only the other owner installed is not one of this project's.
  mine->AddProjectTheme("Onyx.xml");
  theirs->AddProjectTheme("Carbon.xml");
  theirs->AddProjectTheme("Slate.xml");
  EXPECT_EQ(mine->GetProjectThemes(), std::vector<CString>{"Dusk.xml"});
  EXPECT_EQ(theirs->GetProjectThemes(), (std::vector<CString>{"Onyx.xml", "Slate.xml"}));
  EXPECT_EQ(mine->FindInstalledTheme("Dusk.xml"), 1);
  EXPECT_EQ(theirs->FindInstalledTheme("Slate.xml"), 0);
}

// The installed library keeps its manifest in its "Controls" folder: that
// one is read, and one an earlier program left in the folder itself only
// without it.
TEST_F(KelvoRecordsTest, TheManifestOfTheControlsFolderIsReadBeforeTheOneInTheFolderItself) {
  const std::string page = "<ControlXML>Page.xml</ControlXML>\n    <Version>1.0.0.0</Version>";
  fs::create_directories(library / "Controls");
  fs::copy_file(library / "LibraryManifest.xml", library / "Controls" / "LibraryManifest.xml");
  Edit("Controls/LibraryManifest.xml", page, "<ControlXML>Page.xml</ControlXML>\n    <Version>2.0.0.0</Version>");
  Edit("LibraryManifest.xml", page, "<ControlXML>Page.xml</ControlXML>\n    <Version>1.5.0.0</Version>");
  const auto versionOfPage = [](const CPrjDoc& document) -> std::string {
    const TiXmlDocument* manifest = document.GetManifest();
    if (!manifest) return "(no manifest)";
    for (const TiXmlElement* e = manifest->RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
      const TiXmlElement* xml = e->FirstChildElement("ControlXML");
      const TiXmlElement* version = e->FirstChildElement("Version");
      if (xml && version && xml->GetText() && std::string(xml->GetText()) == "Page.xml" && version->GetText())
        return version->GetText();
    }
    return "(no page entry)";
  };
  {
    CPrjDoc document;
    document.UseProjectContext(&context);
    EXPECT_TRUE(document.IsManifestLoaded());
    EXPECT_EQ(versionOfPage(document), "2.0.0.0");
  }
  fs::remove_all(library / "Controls");
  CPrjDoc document;
  document.UseProjectContext(&context);
  EXPECT_TRUE(document.IsManifestLoaded());
  EXPECT_EQ(versionOfPage(document), "1.5.0.0");
}

// A manifest the reading refuses (100,000 levels deep) leaves the library
// without one and says why in the project's log, once however often the
// project looks for it.
TEST_F(KelvoRecordsTest, ARefusedManifestIsNamedInTheLogOnce) {
  {
    std::ofstream deep(library / "LibraryManifest.xml", std::ios::trunc);
    deep << "<LibraryManifest>";
    for (int i = 0; i < 100000; ++i) deep << "<a>";
  }
  CPrjDoc document;
  document.UseProjectContext(&context);
  document.LoadManifestXmlFlash();
  EXPECT_FALSE(document.IsManifestLoaded());
  const std::string path = (library / "LibraryManifest.xml").string();
  EXPECT_EQ(document.GetLog(), std::vector<CString>{CString(("The control library's manifest " + path +
                                                             " was not read: it nests deeper than 256 elements "
                                                             "at line 1")
                                                                .c_str())});
}

TEST_F(KelvoRecordsTest, AnOpenBringsTheRecordsOfANewerInstalledVersionUpAndKeepsTheirValues) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  richtest::AddControl(*main, 1, "Button", CRect(10, 20, 130, 60), "Lights");
  // The designer gave the page a theme of its own.
  CProperty* tree = main->GetFlashContainer().GetPagePropertyTree();
  tree->FindPropertyByKey("Root.Properties.UseProjectTheme", 0)->SetValue("false");
  tree->FindPropertyByKey("Root.Properties.ThemeID", 0)->SetValue("Slate.xml");
  const std::vector<BYTE> bytes = ArchiveBytes(*document);

  // A newer page schema is installed: one more property.
  Edit("LibraryManifest.xml", "<ControlXML>Page.xml</ControlXML>\n    <Version>1.0.0.0</Version>",
       "<ControlXML>Page.xml</ControlXML>\n    <Version>1.1.0.0</Version>");
  Edit("Page.xsd", "<xs:element name=\"PageThemeJoin\"",
       "<xs:element name=\"PageFlipSound\" type=\"xs:string\"/>\n              <xs:element name=\"PageThemeJoin\"");
  Edit("Page.xml", "<PageThemeJoin>", "<PageFlipSound>Chime</PageFlipSound><PageThemeJoin>");

  CPrjDoc read;
  read.UseProjectContext(&context);
  ASSERT_TRUE(LoadArchive(read, bytes)) << (messages.empty() ? "" : messages[0]);
  CPrjKelvo& kelvo = read.GetKelvo();
  // The installed themes were read as the project was (one description each).
  EXPECT_TRUE(kelvo.AreThemesLoaded());
  EXPECT_EQ(kelvo.ThemeDescriptions()->size(), 3u);
  EXPECT_EQ(kelvo.PagesToUpdate(), std::vector<CString>{"Main"});  // the subpage is a kind of its own
  EXPECT_EQ(kelvo.ControlsToUpdate(), std::vector<CString>{"Main"});
  CPrjItem* readMain = read.FindPageByName("Main");
  ASSERT_NE(readMain, nullptr);
  const mySWF& record = readMain->GetFlashContainer().GetPageRecord();
  const CProperty* updated = record.PropertyRoot;
  ASSERT_NE(updated, nullptr);
  EXPECT_EQ(record.UpdatePending, 0);
  EXPECT_EQ(record.SchemaFlag, 1);
  EXPECT_EQ(record.Version, "1.1.0.0");
  EXPECT_EQ(Value(updated, "Root.VersionNumber"), "1.1.0.0");
  EXPECT_EQ(Value(updated, "Root.Properties.PageFlipSound"), "Chime");  // new, from the description
  EXPECT_EQ(Value(updated, "Root.Properties.ThemeID"), "Slate.xml");    // kept
  EXPECT_EQ(Value(updated, "Root.Properties.UseProjectTheme"), "false");
  EXPECT_TRUE(readMain->IsModified());
  // The subpage and the project were current.
  const CProperty* sub = read.FindPageByName("Volume")->GetFlashContainer().GetPagePropertyTree();
  EXPECT_EQ(Value(sub, "Root.Properties.PageFlipSound"), "(missing)");
  EXPECT_EQ(read.GetProjectSWF().UpdatePending, 0);
  EXPECT_EQ(readMain->GetFlashContainer().Children().size(), 1u);
  const std::vector<CString>& log = read.GetLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "Main was brought up to version 1.1.0.0 of the control library"),
            log.end());
  (void)volume;
}

TEST_F(KelvoRecordsTest, AnOpenBuildsTheRecordsAnOlderFileLeftWithoutProperties) {
  // Without the library the records keep bare roots, as older files of
  // this program have them.
  context.richPages->systemControlsFolder.Empty();
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  main->GetPageData()->m_nWidth = 800;
  main->GetFlashContainer().GetPageRecord().Width = 800;
  document->AddProjectTheme("Slate.xml");
  main->SetThemeIndex(1);
  document->CreatePageItem("Other", FALSE);
  ASSERT_EQ(document->GetProjectSWF().PropertyRoot->GetChildCount(), 0);
  const std::vector<BYTE> bytes = ArchiveBytes(*document);
  const std::vector<CString>& log = document->GetLog();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "ERROR! The control library is not installed: the record of DOC-KELVO was not built"),
            log.end());

  context.richPages->systemControlsFolder = CString(library.string().c_str());
  CPrjDoc read;
  read.UseProjectContext(&context);
  ASSERT_TRUE(LoadArchive(read, bytes)) << (messages.empty() ? "" : messages[0]);
  const CProperty* project = read.GetProjectSWF().PropertyRoot;
  // The project's theme list, its first theme the project theme; the page
  // keeps the theme it had.
  EXPECT_EQ(Value(project, "Root.Properties.Themes.NumThemes"), "2");
  EXPECT_EQ(Value(project, "Root.Properties.Themes.Theme uid=\"0\".Path"), "Carbon.xml");
  EXPECT_EQ(Value(project, "Root.Properties.Themes.Theme uid=\"1\".Path"), "Slate.xml");
  EXPECT_EQ(Value(project, "Root.Properties.ProjectTheme"), "Carbon.xml");
  EXPECT_EQ(Index(project, "Root.Properties.ProjectTheme"), 0);
  const mySWF& page = read.FindPageByName("Main")->GetFlashContainer().GetPageRecord();
  EXPECT_EQ(Value(page.PropertyRoot, "Root.Properties.UseProjectTheme"), "false");
  EXPECT_EQ(Value(page.PropertyRoot, "Root.Properties.ThemeID"), "Slate.xml");
  EXPECT_EQ(Index(page.PropertyRoot, "Root.Properties.ThemeID"), 2);
  const mySWF& other = read.FindPageByName("Other")->GetFlashContainer().GetPageRecord();
  EXPECT_EQ(Value(other.PropertyRoot, "Root.Properties.UseProjectTheme"), "true");
  EXPECT_EQ(Value(other.PropertyRoot, "Root.Properties.ThemeID"), "Carbon.xml");
  EXPECT_EQ(page.Width, 800);
  EXPECT_TRUE(read.FindPageByName("Main")->IsModified());
}

TEST_F(KelvoRecordsTest, DeletingAThemeHandsItsPagesTheProjectTheme) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CFlashObj& manager = document->GetKelvo().Manager();
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  manager.AddThemeToProject(root, 2, "Slate.xml");
  ASSERT_EQ(Value(root, "Root.Properties.Themes.NumThemes"), "2");
  ASSERT_EQ(Value(root, "Root.Properties.Themes.Theme uid=\"1\".Path"), "Slate.xml");
  document->AddProjectTheme("Slate.xml");
  ASSERT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Slate.xml"}));
  root->FindPropertyByKey("Root.Properties.ProjectTheme", 0)->SetValue("Carbon.xml");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CProperty* tree = main->GetFlashContainer().GetPagePropertyTree();
  tree->FindPropertyByKey("Root.Properties.UseProjectTheme", 0)->SetValue("false");
  tree->FindPropertyByKey("Root.Properties.ThemeID", 0)->SetValue("Slate.xml");
  main->SetThemeIndex(1);

  // The project theme is not deleted.
  CProperty* carbon = root->FindPropertyByKey("Root.Properties.Themes.Theme uid=\"0\"", 0);
  EXPECT_EQ(manager.ConfirmThemeDeletion(carbon), 0);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(),
            "Cannot delete the project theme. First select another project theme in order to delete this one");
  // Another one is, once the designer says yes.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CProperty* slate = root->FindPropertyByKey("Root.Properties.Themes.Theme uid=\"1\"", 0);
  EXPECT_EQ(manager.ConfirmThemeDeletion(slate), 1);
  EXPECT_EQ(Value(tree, "Root.Properties.ThemeID"), "Carbon.xml");
  EXPECT_EQ(Value(tree, "Root.Properties.UseProjectTheme"), "true");
  EXPECT_EQ(document->GetProjectThemes(), std::vector<CString>{"Carbon.xml"});
  EXPECT_EQ(Value(root, "Root.Properties.Themes.NumThemes"), "1");
  EXPECT_TRUE(main->IsModified());
}

// A page with its own theme and a project of three themes, two of one
// theme group.
class PageThemeTest : public KelvoRecordsTest {
 protected:
  void SetUp() override {
    KelvoRecordsTest::SetUp();
    InstallThemes({{"Carbon.xml", "Standard"}, {"Dusk.xml", "Standard"}, {"Slate.xml", "Flat"}});
    document = NewProject("Lobby.qvp", "DOC-KELVO");
    for (const char* theme : {"Dusk.xml", "Slate.xml"}) document->AddProjectTheme(theme);
    page = document->CreatePageItem("Main", FALSE);
    tree = page->GetFlashContainer().GetPagePropertyTree();
    use = tree->FindPropertyByKey("Root.Properties.UseProjectTheme", 0);
    id = tree->FindPropertyByKey("Root.Properties.ThemeID", 0);
    ASSERT_TRUE(use && id);
  }
  // The machine's installed themes: each file (name, group) written into
  // the test's folder, in this order.
  void InstallThemes(std::initializer_list<std::pair<const char*, const char*>> themes) {
    std::vector<qv::document::InstalledTheme> installed;
    for (const auto& [file, group] : themes) {
      const std::string path = File(file);
      std::ofstream(path) << "<Theme>\n  <ThemeGroup>" << group << "</ThemeGroup>\n</Theme>\n";
      installed.emplace_back(file, CString(path.c_str()));
    }
    context.themes.installed = [installed] { return installed; };
  }
  // The designer edits a row as the grid does: the value first, then the
  // document is told what it was.
  BOOL Edit(CProperty* row, const char* value) {
    const CString before = row->GetValue();
    row->SetValue(value);
    return document->GetKelvo().ApplyPageProperty(*page, row, before);
  }
  std::unique_ptr<CPrjDoc> document;
  CPrjItem* page = nullptr;
  CProperty *tree = nullptr, *use = nullptr, *id = nullptr;
};

// A rich page pasted into another project settles its theme there: one
// that follows its project's theme, or whose own theme is not installed,
// takes this project's theme; its own theme stays when this project lists
// it and otherwise joins both of this project's lists; its theme index
// names the theme its row holds. (The target lists Carbon.xml only.)
TEST_F(PageThemeTest, APastedPageSettlesItsThemeInTheProjectItIsPastedInto) {
  InstallThemes({{"Carbon.xml", "Standard"}, {"Dusk.xml", "Standard"}, {"Slate.xml", "Flat"}, {"Ivory.xml", "Flat"}});
  document->AddProjectTheme("Ivory.xml");
  const struct {
    const char* what;
    const char* use;
    const char* theme;
    const char* kept;  // the row's theme after the paste
    bool joins;        // the theme joins the target's lists
  } cases[] = {
      {"it follows its project's theme", "true", "Dusk.xml", "Carbon.xml", false},
      {"its own theme is not installed", "false", "Gone.xml", "Carbon.xml", false},
      {"its own theme the target lists", "false", "Carbon.xml", "Carbon.xml", false},
      {"its own theme the target lacks", "false", "Ivory.xml", "Ivory.xml", true},
  };
  qv::ui::SetClipboardFolder(File("clipboard"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto target = NewProject("Target.qvp", "DOC-KELVO");
    ASSERT_EQ(target->GetProjectThemes(), std::vector<CString>{"Carbon.xml"});
    use->SetValue(c.use);
    id->SetValue(c.theme);
    CObList list;
    list.AddTail(page);
    document->CopyPages(list);
    CObList pasted;
    ASSERT_EQ(target->PastePages(nullptr, FALSE, &pasted), 1);
    auto* copy = dynamic_cast<CPrjItem*>(pasted.GetHead());
    ASSERT_NE(copy, nullptr);
    const CProperty* row =
        copy->GetFlashContainer().GetPagePropertyTree()->FindPropertyByKey("Root.Properties.ThemeID", 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetValue(), c.kept);
    const bool listed = std::find(target->GetProjectThemes().begin(), target->GetProjectThemes().end(),
                                  CString(c.theme)) != target->GetProjectThemes().end();
    EXPECT_EQ(listed, c.joins || CString(c.theme) == "Carbon.xml");
    EXPECT_EQ(target->GetProjectThemeListText().Find(c.kept) >= 0, true)
        << target->GetProjectThemeListText().GetString();
    EXPECT_EQ(copy->GetThemeIndex(), target->FindProjectThemeIndex(c.kept));
    EXPECT_NE(copy->GetThemeIndex(), -1);
  }
  qv::ui::SetClipboardFolder(std::string());
}

TEST_F(PageThemeTest, APageTakesAThemeOfItsOwnOnceItNoLongerUsesTheProjectTheme) {
  ASSERT_EQ(id->GetValue(), "Carbon.xml");
  // Refused while the page uses the project theme.
  EXPECT_FALSE(Edit(id, "Dusk.xml"));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "Cannot switch themes while Use Project Theme is checked");
  EXPECT_EQ(id->GetValue(), "Carbon.xml");
  EXPECT_EQ(page->GetThemeIndex(), 0);

  EXPECT_TRUE(Edit(use, "false"));
  messages.clear();
  EXPECT_TRUE(Edit(id, "Dusk.xml"));  // the same group: nothing is asked
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(page->GetThemeIndex(), 1);
  EXPECT_EQ(Index(tree, "Root.Properties.ThemeID"), 1);
  EXPECT_EQ(page->m_themeState.previousThemeIndex, 0);
  EXPECT_TRUE(page->IsModified());

  // Across theme groups the designer is asked; No keeps the theme.
  EXPECT_FALSE(Edit(id, "Slate.xml"));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(),
            "The theme Dusk.xml is from group Standard, while theme Slate.xml is from group Flat. The "
            "controls may not display correctly.\n\nDo you wish to proceed with theme switching?");
  EXPECT_EQ(id->GetValue(), "Dusk.xml");
  EXPECT_EQ(page->GetThemeIndex(), 1);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_TRUE(Edit(id, "Slate.xml"));
  // Dusk, which no page uses any more, leaves the project's list (and its
  // tree's): Slate is second.
  EXPECT_EQ(page->GetThemeIndex(), 1);
  EXPECT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Slate.xml"}));
  EXPECT_EQ(document->GetProjectThemeListText(), "Carbon.xml;Slate.xml;");

  // Each accepted change is one step of the page's undo history.
  CActionHistory* history = page->GetUndoHistory();
  ASSERT_NE(history, nullptr);
  const struct {
    bool undo;
    const char* theme;
    const char* useProject;
    int index;
  } steps[] = {{true, "Dusk.xml", "false", 1},
               {true, "Carbon.xml", "false", 0},
               {true, "Carbon.xml", "true", 0},
               {false, "Carbon.xml", "false", 0},
               {false, "Dusk.xml", "false", 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.theme);
    ASSERT_TRUE(step.undo ? history->Undo() : history->Redo());
    EXPECT_EQ(id->GetValue(), step.theme);
    EXPECT_EQ(use->GetValue(), step.useProject);
    EXPECT_EQ(page->GetThemeIndex(), step.index);
  }
}

TEST_F(PageThemeTest, UsingTheProjectThemeAgainGivesThePageTheProjectTheme) {
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  ASSERT_TRUE(Edit(use, "false"));
  ASSERT_TRUE(Edit(id, "Slate.xml"));
  messages.clear();
  // Slate.xml and the project theme are of different groups.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_FALSE(Edit(use, "true"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "The theme Slate.xml is from group Flat, while theme Carbon.xml is from group Standard. The "
            "controls may not display correctly.\n\nDo you wish to proceed with theme switching?");
  EXPECT_EQ(use->GetValue(), "false");
  EXPECT_EQ(id->GetValue(), "Slate.xml");
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  EXPECT_TRUE(Edit(use, "true"));
  EXPECT_EQ(id->GetValue(), "Carbon.xml");
  EXPECT_EQ(id->GetSavedValue(), "Slate.xml");
  EXPECT_EQ(page->GetThemeIndex(), 0);
  EXPECT_EQ(page->m_themeState.previousThemeIndex, 2);
}

// A container that records what it is sent and answers "Success".
class RecordingControl : public IFlashControl {
 public:
  CString CallFunction(const CString& request) override {
    requests.push_back(request);
    return "<string>Success</string>";
  }
  void SetFlashCallHandler(std::function<void(const CString&)>) override {}
  // The names of the requests, and the kinds of "Set_Object_XML".
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const CString& r : requests) {
      const std::string text = r.GetString();
      const size_t at = text.find("name=\"");
      std::string name = at == std::string::npos ? text : text.substr(at + 6, text.find('"', at + 6) - at - 6);
      if (name == "Set_Object_XML") {
        const size_t kind = text.find("<string>");
        name += ":" + text.substr(kind + 8, text.find("</string>", kind) - kind - 8);
      }
      names.push_back(name);
    }
    return names;
  }
  std::vector<CString> requests;
};

// A theme a page leaves (for the project theme, or for another theme of the
// list) leaves the project's list too when no page of a theme of its own
// still uses it; the project theme never does. One undo step brings list,
// tree and page back.
TEST_F(PageThemeTest, AThemeNoPageOfItsOwnUsesAnyMoreLeavesTheProjectsListAsPartOfTheUndoStep) {
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CFlashObj& manager = document->GetKelvo().Manager();
  CProperty* project = document->GetProjectSWF().PropertyRoot;
  manager.AddThemeToProject(project, 2, "Dusk.xml");
  manager.AddThemeToProject(project, 3, "Slate.xml");
  ASSERT_EQ(Value(project, "Root.Properties.Themes.Theme uid=\"2\".Path"), "Slate.xml");
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  CProperty* otherTree = other->GetFlashContainer().GetPagePropertyTree();
  const auto list = [&] {
    std::string text;
    for (const CString& theme : document->GetProjectThemes()) text += std::string(theme.GetString()) + ";";
    text += " n=" + std::string(Value(project, "Root.Properties.Themes.NumThemes").GetString());
    for (int i = 0; i < 3; ++i) {
      CString key;
      key.Format("Root.Properties.Themes.Theme uid=\"%d\".Path", i);
      text += " " + std::string(Value(project, key).GetString());
    }
    return text;
  };
  const std::string all = "Carbon.xml;Dusk.xml;Slate.xml; n=3 Carbon.xml Dusk.xml Slate.xml";
  const std::string withoutDusk = "Carbon.xml;Slate.xml; n=2 Carbon.xml Slate.xml (missing)";
  const struct {
    const char* what;
    const char* otherTheme;  // the other page's own theme (null: it uses the project's)
    const char* row;         // "use" turns the project theme on, else the theme chosen
    const char* after;       // "all" or "without Dusk"
    int index;               // the page's theme index after the change
  } rows[] = {
      {"the project theme taken, Dusk used by no other page", nullptr, "use", "without Dusk", 0},
      {"the project theme taken, Dusk kept by the other page", "Dusk.xml", "use", "all", 0},
      {"Slate chosen, Dusk used by no other page", nullptr, "Slate.xml", "without Dusk", 1},
      {"Slate chosen, Dusk kept by the other page", "Dusk.xml", "Slate.xml", "all", 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    otherTree->FindPropertyByKey("Root.Properties.UseProjectTheme", 0)->SetValue(row.otherTheme ? "false" : "true");
    otherTree->FindPropertyByKey("Root.Properties.ThemeID", 0)
        ->SetValue(row.otherTheme ? row.otherTheme : "Carbon.xml");
    ASSERT_TRUE(Edit(use, "false"));
    ASSERT_TRUE(Edit(id, "Dusk.xml"));  // Carbon is the project theme: it stays
    ASSERT_EQ(list(), all);
    const bool useProject = std::string(row.row) == "use";
    ASSERT_TRUE(useProject ? Edit(use, "true") : Edit(id, row.row));
    const std::string after = std::string(row.after) == "all" ? all : withoutDusk;
    EXPECT_EQ(list(), after);
    EXPECT_EQ(page->GetThemeIndex(), row.index);
    EXPECT_EQ(id->GetValue(), useProject ? "Carbon.xml" : row.row);
    // Undone, the page and the list are as they were; redone, as after.
    CActionHistory* history = page->GetUndoHistory();
    ASSERT_TRUE(history->Undo());
    EXPECT_EQ(list(), all);
    EXPECT_EQ(id->GetValue(), "Dusk.xml");
    EXPECT_EQ(use->GetValue(), "false");
    EXPECT_EQ(page->GetThemeIndex(), 1);
    ASSERT_TRUE(history->Redo());
    EXPECT_EQ(list(), after);
    EXPECT_EQ(page->GetThemeIndex(), row.index);
    // Back to the three themes for the next row.
    ASSERT_TRUE(history->Undo());
    ASSERT_EQ(list(), all);
  }
}

// An installed theme the project does not list yet, taken by a page,
// joins the project's list: in the place of the theme the page leaves when
// no other page of a theme of its own uses that one and it is not the
// project theme, else at the end. The page shows it; undone, the list and
// the page are as they were.
TEST_F(PageThemeTest, AnInstalledThemeTheProjectDoesNotListJoinsItsListWhenAPageTakesIt) {
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  InstallThemes(
      {{"Carbon.xml", "Standard"}, {"Dusk.xml", "Standard"}, {"Slate.xml", "Standard"}, {"Mist.xml", "Standard"}});
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  CProperty* otherTree = other->GetFlashContainer().GetPagePropertyTree();
  const auto list = [&] {
    std::string text;
    for (const CString& theme : document->GetProjectThemes()) text += std::string(theme.GetString()) + ";";
    return text;
  };
  const struct {
    const char* what;
    const char* from;        // the page's own theme before (null: the project's)
    const char* otherTheme;  // the other page's own theme (null: it uses the project's)
    const char* after;
    int index;
  } rows[] = {
      {"from the project theme", nullptr, nullptr, "Carbon.xml;Dusk.xml;Slate.xml;Mist.xml;", 3},
      {"from Dusk, used by no other page", "Dusk.xml", nullptr, "Carbon.xml;Mist.xml;Slate.xml;", 1},
      {"from Dusk, kept by the other page", "Dusk.xml", "Dusk.xml", "Carbon.xml;Dusk.xml;Slate.xml;Mist.xml;", 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    otherTree->FindPropertyByKey("Root.Properties.UseProjectTheme", 0)->SetValue(row.otherTheme ? "false" : "true");
    otherTree->FindPropertyByKey("Root.Properties.ThemeID", 0)
        ->SetValue(row.otherTheme ? row.otherTheme : "Carbon.xml");
    ASSERT_TRUE(Edit(use, "false"));
    if (row.from) {
      ASSERT_TRUE(Edit(id, row.from));
    }
    const int indexBefore = page->GetThemeIndex();
    ASSERT_EQ(list(), "Carbon.xml;Dusk.xml;Slate.xml;");
    ASSERT_TRUE(Edit(id, "Mist.xml"));
    EXPECT_EQ(list(), row.after);
    EXPECT_EQ(page->GetThemeIndex(), row.index);
    EXPECT_EQ(id->GetValue(), "Mist.xml");
    CActionHistory* history = page->GetUndoHistory();
    ASSERT_TRUE(history->Undo());
    EXPECT_EQ(list(), "Carbon.xml;Dusk.xml;Slate.xml;");
    EXPECT_EQ(page->GetThemeIndex(), indexBefore);
    ASSERT_TRUE(history->Redo());
    EXPECT_EQ(list(), row.after);
    // Back to the project theme and the three themes for the next row.
    ASSERT_TRUE(history->Undo());
    if (row.from) {
      ASSERT_TRUE(history->Undo());
    }
    ASSERT_TRUE(history->Undo());
    ASSERT_EQ(use->GetValue(), "true");
  }
  EXPECT_TRUE(messages.empty()) << messages.front();
}

// A project may list more themes than this machine has installed (its
// "NumThemes"): while it lists as many as are installed, a theme that would
// make its list longer is refused, saying why, and the row keeps its
// theme; a theme that takes the place of one the project no longer needs
// is still taken.
TEST_F(PageThemeTest, AThemeThatWouldListMoreThemesThanAreInstalledIsRefused) {
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  InstallThemes(
      {{"Carbon.xml", "Standard"}, {"Dusk.xml", "Standard"}, {"Slate.xml", "Standard"}, {"Mist.xml", "Standard"}});
  // The project lists a fourth theme, one this machine does not have.
  document->GetProjectThemeList().push_back("Ivory.xml");
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  CProperty* count = root->FindPropertyByName("NumThemes", 1);
  ASSERT_NE(count, nullptr);
  count->SetValue("4");
  const std::vector<CString> listed{"Carbon.xml", "Dusk.xml", "Slate.xml", "Ivory.xml"};
  ASSERT_EQ(document->GetProjectThemes(), listed);
  const char* refusal =
      "Adding this theme will bring the number of themes above the maximum theme count '4'.\nSetting back to previous "
      "value.";

  // A page leaving the project theme for Mist.xml would add it.
  ASSERT_TRUE(Edit(use, "false"));
  messages.clear();
  EXPECT_FALSE(Edit(id, "Mist.xml"));
  EXPECT_EQ(messages, std::vector<std::string>{refusal});
  EXPECT_EQ(id->GetValue(), "Carbon.xml");
  EXPECT_EQ(document->GetProjectThemes(), listed);
  // A theme the project lists is taken; from it (no other page uses it)
  // Mist.xml takes its place in the list.
  messages.clear();
  ASSERT_TRUE(Edit(id, "Dusk.xml"));
  ASSERT_TRUE(Edit(id, "Mist.xml"));
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Mist.xml", "Slate.xml", "Ivory.xml"}));

  // The project theme: the page of its own theme keeps Mist.xml, so Dusk.xml
  // would join the list beside it.
  CProperty* projectTheme = root->FindPropertyByName("ProjectTheme", 1);
  ASSERT_NE(projectTheme, nullptr);
  CPrjItem* own = document->CreatePageItem("Own", FALSE);
  CProperty* ownTree = own->GetFlashContainer().GetPagePropertyTree();
  ownTree->FindPropertyByName("UseProjectTheme", 1)->SetValue("false");
  messages.clear();
  projectTheme->SetValue("Dusk.xml");
  EXPECT_FALSE(document->GetKelvo().ApplyProjectProperty(projectTheme, "Carbon.xml"));
  EXPECT_EQ(messages, std::vector<std::string>{
                          "Current theme is in use by project page(s). Changing the project theme will bring the "
                          "number of themes above the maximum theme count '4'.\nSetting back to previous value."});
  EXPECT_EQ(projectTheme->GetValue(), "Carbon.xml");
  EXPECT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Mist.xml", "Slate.xml", "Ivory.xml"}));
  // With one installed theme more, the switch goes ahead.
  InstallThemes({{"Carbon.xml", "Standard"},
                 {"Dusk.xml", "Standard"},
                 {"Slate.xml", "Standard"},
                 {"Mist.xml", "Standard"},
                 {"Amber.xml", "Standard"}});
  messages.clear();
  projectTheme->SetValue("Dusk.xml");
  EXPECT_TRUE(document->GetKelvo().ApplyProjectProperty(projectTheme, "Carbon.xml"));
  EXPECT_EQ(projectTheme->GetValue(), "Dusk.xml");
}

TEST_F(PageThemeTest, APageOpenInItsContainerIsSentItsNewThemeAndItsTree) {
  RecordingControl control;
  FlashPageView view;
  page->GetFlashContainer().AttachControl(&control, &view);
  ASSERT_TRUE(Edit(use, "false"));
  control.requests.clear();
  ASSERT_TRUE(Edit(id, "Dusk.xml"));
  EXPECT_EQ(control.Names(), (std::vector<std::string>{"Set_Object_XML:SetDefaultThemes", "SetNewPageThemeID"}));
  ASSERT_EQ(control.requests.size(), 2u);
  EXPECT_GE(control.requests[0].Find("<Name>Dusk.xml</Name>"), 0) << control.requests[0].GetString();
  EXPECT_GE(control.requests[1].Find("<number>1</number>"), 0) << control.requests[1].GetString();
  EXPECT_EQ(page->m_themeState.themeChanged, 0);
  // The page's and a child's envelopes go to the container as updates.
  control.requests.clear();
  CPrjKelvo& kelvo = document->GetKelvo();
  kelvo.SendObjectXmlToView(page, "<Page uid='0'>\n<root/>\n</Page>\n", "");
  kelvo.SendObjectXmlToView(page, "<Child uid='3'>\n<root/>\n</Child>\n", "");
  EXPECT_EQ(control.Names(),
            (std::vector<std::string>{"Set_Object_XML:UpdatePageXML", "Set_Object_XML:UpdateChildXML"}));
  ASSERT_EQ(control.requests.size(), 2u);
  EXPECT_GE(control.requests[1].Find("<number>3</number>"), 0) << control.requests[1].GetString();
  page->GetFlashContainer().DetachControl();
}

// A container that has loaded its page applies the page's changed theme
// (mode 1): the page's theme index is found from the theme when it has
// none yet, and only the page theme is sent, not the project's themes.
TEST_F(PageThemeTest, APageThemeAppliedToItsLoadedContainerSendsOnlyThePageTheme) {
  RecordingControl control;
  FlashPageView view;
  page->GetFlashContainer().AttachControl(&control, &view);
  CPrjKelvo& kelvo = document->GetKelvo();
  struct Case {
    int indexBefore;
    int indexAfter;
  };
  for (const Case& c : {Case{-1, 1}, Case{2, 2}}) {
    SCOPED_TRACE(c.indexBefore);
    page->SetThemeIndex(c.indexBefore);
    page->m_themeState.themeChanged = 1;
    control.requests.clear();
    EXPECT_EQ(kelvo.UpdatePageContainerThemes("Dusk.xml", 1, page), 0);
    EXPECT_EQ(page->GetThemeIndex(), c.indexAfter);
    EXPECT_EQ(control.Names(), std::vector<std::string>{"SetNewPageThemeID"});
    ASSERT_EQ(control.requests.size(), 1u);
    CString number;
    number.Format("<number>%d</number>", c.indexAfter);
    EXPECT_GE(control.requests[0].Find(number), 0) << control.requests[0].GetString();
  }
  // Without a page there is nothing to apply.
  control.requests.clear();
  EXPECT_EQ(kelvo.UpdatePageContainerThemes("Dusk.xml", 1, nullptr), -1);
  EXPECT_EQ(kelvo.UpdatePageContainerThemes("Dusk.xml", 0, nullptr), -1);
  EXPECT_TRUE(control.requests.empty());
  page->GetFlashContainer().DetachControl();
}

// The page's controls take the new theme's styles when the page's theme
// changes: a style of the same name, else of the same id, else the
// part's default; the undo puts back the styles the controls had.
TEST_F(PageThemeTest, AControlsStylesFollowThePageThemeByNameElseThePartsDefaultAndUndoPutsThemBack) {
  const auto write = [&](const char* file, const char* ids, const char* styleList, const char* font) {
    std::ofstream(File(file)) << "<Theme>\n  <ThemeGroup>Standard</ThemeGroup>\n</Theme>\n"
                              << "<Fonts><Library><FontClasses FontFamily=\"" << font << "\"/></Library></Fonts>\n"
                              << "<Categorylist><Buttons/></Categorylist>\n<ControlStyles>\n  <Control "
                                 "Category=\"Buttons\" name=\"Button\">\n"
                              << "    <Face title=\"Up\">" << ids << "</Face>\n  </Control>\n</ControlStyles>\n"
                              << "<Styles>\n"
                              << styleList << "</Styles>\n";
  };
  write("Carbon.xml", "<StyleID>1</StyleID><StyleID>2</StyleID>",
        "  <Style uid=\"1\" Name=\"Red\"><Categories><Buttons/></Categories></Style>\n"
        "  <Style uid=\"2\" Name=\"Blue\"><Categories><Buttons/></Categories></Style>\n",
        "DejaVu Sans");
  write("Dusk.xml", "<StyleID>8</StyleID><StyleID>7</StyleID>",
        "  <Style uid=\"7\" Name=\"Blue\"><Categories><Buttons/></Categories></Style>\n"
        "  <Style uid=\"8\" Name=\"Night\"><Categories><Buttons/></Categories>"
        "<Font Type=\"Font\"><Name>DejaVu Serif</Name></Font></Style>\n",
        "DejaVu Serif");
  document->GetKelvo().ReloadThemeDescriptions();
  const auto styled = [&](int swfId, const char* style) {
    mySWF& button =
        richtest::AddControl(*page, swfId, "Button", CRect(20, 20 + 60 * swfId, 140, 70 + 60 * swfId), "Lights");
    CProperty* face =
        button.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0)->AddChildProperty("Face", "Face", 0, 0);
    face->SetAttributes(" title=\"Up\"");
    CProperty* row = face->AddChildProperty("StyleID", "StyleID", 38, 0);
    row->SetValue(style);
    CProperty* label = button.PropertyRoot->FindPropertyByName("Label", 1);
    label->SetKind(45);
    label->SetValue("<FONT face=\"DejaVu Sans\" size=\"16\">Lights</FONT>");
    return row;
  };
  CProperty* blue = styled(1, "2-Blue");
  CProperty* red = styled(2, "1-Red");
  RecordingControl control;
  FlashPageView view;
  page->GetFlashContainer().AttachControl(&control, &view);
  ASSERT_TRUE(Edit(use, "false"));
  control.requests.clear();
  page->SetModified(FALSE);
  // Its own theme (still Carbon) keeps the styles.
  ASSERT_EQ(blue->GetValue(), "2-Blue");
  ASSERT_EQ(red->GetValue(), "1-Red");

  ASSERT_TRUE(Edit(id, "Dusk.xml"));
  EXPECT_EQ(blue->GetValue(), "7-Blue");  // the same name
  EXPECT_EQ(red->GetValue(), "8-Night");  // none of its name or id: the default
  // The default style's font face goes into that control's label.
  const auto label = [&](int swfId) {
    return page->GetFlashContainer().FindChildById(swfId)->PropertyRoot->FindPropertyByName("Label", 1)->GetValue();
  };
  EXPECT_EQ(label(2), "<FONT face=\"DejaVu Serif\" size=\"16\">Lights</FONT>");
  // A face the new theme does not list gives way to the theme's first font.
  EXPECT_EQ(label(1), "<FONT face=\"DejaVu Serif\" size=\"16\">Lights</FONT>");
  EXPECT_TRUE(page->IsModified());
  // The container is told the theme, then each control changed.
  EXPECT_EQ(control.Names(),
            (std::vector<std::string>{"Set_Object_XML:SetDefaultThemes", "SetNewPageThemeID",
                                      "Set_Object_XML:UpdateChildXML", "Set_Object_XML:UpdateChildXML"}));
  ASSERT_EQ(control.requests.size(), 4u);
  EXPECT_GE(control.requests[3].Find("<number>2</number>"), 0) << control.requests[3].GetString();

  // A theme that styles nothing of the button leaves its styles.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  ASSERT_TRUE(Edit(id, "Slate.xml"));
  EXPECT_EQ(blue->GetValue(), "7-Blue");
  // One undo step each: back to Dusk's styles, then to the ones the
  // controls had under Carbon (not Dusk's mapped back), and forward again.
  CActionHistory* history = page->GetUndoHistory();
  ASSERT_TRUE(history->Undo());
  EXPECT_EQ(id->GetValue(), "Dusk.xml");
  EXPECT_EQ(blue->GetValue(), "7-Blue");
  control.requests.clear();
  ASSERT_TRUE(history->Undo());
  EXPECT_EQ(id->GetValue(), "Carbon.xml");
  EXPECT_EQ(blue->GetValue(), "2-Blue");
  EXPECT_EQ(red->GetValue(), "1-Red");
  EXPECT_EQ(label(2), "<FONT face=\"DejaVu Sans\" size=\"16\">Lights</FONT>");
  const std::vector<std::string> sent = control.Names();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "Set_Object_XML:UpdateChildXML"), 2);
  ASSERT_TRUE(history->Redo());
  EXPECT_EQ(blue->GetValue(), "7-Blue");
  EXPECT_EQ(red->GetValue(), "8-Night");
  page->GetFlashContainer().DetachControl();
}

// On a theme change a subpage reference is not restyled: it tells the page
// the project theme when its subpage takes the project theme (by its row,
// else by its record's text); a reference whose subpage is gone ends the
// restyling with a message.
TEST_F(PageThemeTest, ASubpageReferencePassesTheProjectThemeOnAndAMissingSubpageEndsTheRestyling) {
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  ASSERT_TRUE(volume);
  CProperty* volumeUse =
      volume->GetFlashContainer().GetPagePropertyTree()->FindPropertyByKey("Root.Properties.UseProjectTheme", 0);
  ASSERT_TRUE(volumeUse);
  mySWF& reference = richtest::AddControl(*page, 1, "Volume", CRect(10, 10, 210, 110), "");
  reference.IsSubpageRef = 1;
  RecordingControl control;
  FlashPageView view;
  page->GetFlashContainer().AttachControl(&control, &view);
  ASSERT_TRUE(Edit(use, "false"));
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  const auto switchTo = [&](const char* theme) {
    control.requests.clear();
    messages.clear();
    EXPECT_TRUE(Edit(id, theme));
    std::vector<std::string> sent;
    for (const CString& request : control.requests)
      if (request.Find("SetProjectThemeID") >= 0) sent.push_back(request.GetString());
    return sent;
  };
  volumeUse->SetValue("TRUE");
  std::vector<std::string> sent = switchTo("Dusk.xml");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("<number>1</number>"), std::string::npos) << sent[0];  // Dusk's installed place
  EXPECT_TRUE(messages.empty());

  volumeUse->SetValue("false");
  EXPECT_TRUE(switchTo("Carbon.xml").empty());

  // Without the row the record's text says it.
  volumeUse->GetParent()->DeleteChild(volumeUse);
  volume->GetFlashContainer().GetPageRecord().PropertyXml =
      "<Properties><UseProjectTheme>True</UseProjectTheme></Properties>";
  sent = switchTo("Dusk.xml");
  ASSERT_EQ(sent.size(), 1u);

  reference.Name = "Gone";
  EXPECT_TRUE(switchTo("Carbon.xml").empty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "There was an Error! Please update to new controls.");
  page->GetFlashContainer().DetachControl();
}

// The project's theme changed in the project's tree: the pages that use
// the project theme follow it, a page of its own theme keeps its theme and
// the theme it uses stays in the project's list.
TEST_F(PageThemeTest, TheProjectsThemeSwitchesEveryPageThatUsesItAndKeepsThoseOfTheirOwn) {
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  CProperty* projectTheme = root->FindPropertyByName("ProjectTheme", 1);
  ASSERT_NE(projectTheme, nullptr);
  ASSERT_EQ(projectTheme->GetValue(), "Carbon.xml");
  CPrjItem* own = document->CreatePageItem("Own", FALSE);
  CPrjItem* sub = document->CreatePageItem("Sub", TRUE);
  ASSERT_TRUE(own && sub);
  CProperty* ownTree = own->GetFlashContainer().GetPagePropertyTree();
  ownTree->FindPropertyByName("UseProjectTheme", 1)->SetValue("false");
  const auto change = [&](const char* theme) {
    const CString before = projectTheme->GetValue();
    projectTheme->SetValue(theme);
    return document->GetKelvo().ApplyProjectProperty(projectTheme, before);
  };
  const char* prompt =
      "All open pages using Carbon.xml and 'Use Project Level Theme' option set to true will be saved and closed, then "
      "the theme change will be applied, even if the themes belong to different groups. Do you wish to proceed?";

  // Across theme groups the designer is asked first; No keeps everything.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_FALSE(change("Slate.xml"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0],
            "The theme Carbon.xml is from group Standard, while theme Slate.xml is from group Flat. The "
            "controls may not display correctly.\nDo you wish to proceed with theme switching?");
  EXPECT_EQ(projectTheme->GetValue(), "Carbon.xml");
  EXPECT_EQ(id->GetValue(), "Carbon.xml");

  // Within a group only the pages' question comes, and No keeps it all too.
  messages.clear();
  EXPECT_FALSE(change("Dusk.xml"));
  EXPECT_EQ(messages, std::vector<std::string>{prompt});
  EXPECT_EQ(projectTheme->GetValue(), "Carbon.xml");

  // Yes: the page and the subpage that use the project theme take Dusk.xml
  // (its place in the project's list), the page of its own theme keeps
  // Carbon.xml, and the count is told.
  messages.clear();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  ASSERT_TRUE(change("Dusk.xml"));
  EXPECT_EQ(messages, (std::vector<std::string>{prompt, "2 pages were theme switched"}));
  for (CPrjItem* switched : {page, sub}) {
    const CProperty* pageTree = switched->GetFlashContainer().GetPagePropertyTree();
    EXPECT_EQ(pageTree->FindPropertyByName("ThemeID", 1)->GetValue(), "Dusk.xml")
        << switched->GetPageName().GetString();
    EXPECT_EQ(pageTree->FindPropertyByName("ThemeID", 1)->GetSavedValue(), "Carbon.xml");
    EXPECT_EQ(switched->GetThemeIndex(), 1);
    EXPECT_EQ(switched->m_themeState.previousThemeIndex, 0);
    EXPECT_TRUE(switched->IsModified());
  }
  EXPECT_EQ(ownTree->FindPropertyByName("ThemeID", 1)->GetValue(), "Carbon.xml");
  EXPECT_EQ(own->GetThemeIndex(), 0);
  EXPECT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Dusk.xml", "Slate.xml"}));
  EXPECT_EQ(projectTheme->GetValue(), "Dusk.xml");
  EXPECT_EQ(projectTheme->GetSelectedIndex(), 1);
  EXPECT_TRUE(document->GetDummyFlashPage()->IsModified());
}

// A project theme that is not in the project's list takes the old one's
// place there, unless a page of its own theme still uses the old one.
TEST_F(KelvoRecordsTest, TheNewProjectThemeTakesTheOldOnesPlaceInTheListUnlessAPageStillUsesIt) {
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "a page keeps the old theme" : "no page keeps it");
    auto document = NewProject(kept ? "Kept.qvp" : "Lobby.qvp", "DOC-KELVO");
    ASSERT_EQ(document->GetProjectThemes(), std::vector<CString>{"Carbon.xml"});
    CPrjItem* page = document->CreatePageItem("Main", FALSE);
    if (kept)
      page->GetFlashContainer().GetPagePropertyTree()->FindPropertyByName("UseProjectTheme", 1)->SetValue("false");
    CProperty* projectTheme = document->GetProjectSWF().PropertyRoot->FindPropertyByName("ProjectTheme", 1);
    answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
    projectTheme->SetValue("Slate.xml");
    ASSERT_TRUE(document->GetKelvo().ApplyProjectProperty(projectTheme, "Carbon.xml"));
    EXPECT_EQ(document->GetProjectThemes(),
              kept ? (std::vector<CString>{"Carbon.xml", "Slate.xml"}) : std::vector<CString>{"Slate.xml"});
    const CProperty* id = page->GetFlashContainer().GetPagePropertyTree()->FindPropertyByName("ThemeID", 1);
    EXPECT_EQ(id->GetValue(), kept ? "Carbon.xml" : "Slate.xml");
    EXPECT_EQ(page->GetThemeIndex(), 0);
    EXPECT_EQ(messages.back(), kept
                                   ? "All open pages using Carbon.xml and 'Use Project Level Theme' option set to true "
                                     "will be saved and closed, then the theme change will be applied, even if the "
                                     "themes belong to different groups. Do you wish to proceed?"
                                   : "1 page was theme switched");
    messages.clear();
  }
}

// An entry of the project's theme list takes an installed theme the list
// does not hold yet. The project theme's entry, an entry a page of its own
// theme uses and a theme listed already are refused, each saying why; a
// theme that is not installed is refused and named in the log. A refused
// entry shows its theme again and the list stays as it was.
TEST_F(KelvoRecordsTest, AThemeListEntryTakesAnInstalledThemeAndRefusesWhatTheProjectCannotLose) {
  const auto installed = std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"},
                                                                   {"Dusk.xml", "/themes/Dusk.xml"},
                                                                   {"Slate.xml", "/themes/Slate.xml"},
                                                                   {"Mist.xml", "/themes/Mist.xml"}};
  context.themes.installed = [installed] { return installed; };
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  // A page of a theme of its own gives the project a second entry.
  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  CProperty* pageTree = page->GetFlashContainer().GetPagePropertyTree();
  CProperty* use = pageTree->FindPropertyByKey("Root.Properties.UseProjectTheme", 0);
  CProperty* id = pageTree->FindPropertyByKey("Root.Properties.ThemeID", 0);
  ASSERT_TRUE(use && id);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  const auto editPage = [&](CProperty* row, const char* value) {
    const CString before = row->GetValue();
    row->SetValue(value);
    return document->GetKelvo().ApplyPageProperty(*page, row, before);
  };
  ASSERT_TRUE(editPage(use, "false"));
  ASSERT_TRUE(editPage(id, "Dusk.xml"));
  ASSERT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Dusk.xml"}));
  const auto entry = [&](const char* theme) {
    CProperty* found = nullptr;
    const std::function<void(CProperty*)> find = [&](CProperty* p) {
      if (!found && p->GetKindName() == "prop_systhemecombo" && p->GetValue() == theme) found = p;
      for (int i = 0; i < p->GetChildCount(); ++i) find(p->GetChildAt(i));
    };
    find(root);
    return found;
  };
  ASSERT_NE(entry("Carbon.xml"), nullptr);
  ASSERT_NE(entry("Dusk.xml"), nullptr);
  const auto change = [&](CProperty* row, const char* value) {
    const CString before = row->GetValue();
    row->SetValue(value);
    return document->GetKelvo().ApplyProjectProperty(row, before);
  };
  const struct {
    const char* from;
    const char* to;
    bool pageOfItsOwn;  // the page still draws in Dusk, a theme of its own
    const char* said;   // the box (empty: none)
  } refusals[] = {
      {"Carbon.xml", "Mist.xml", true,
       "Invalid selection - Carbon.xml is the project theme. This may not be changed here - Modify the 'Project "
       "Theme' property instead."},
      {"Carbon.xml", "Carbon.xml", true,
       "Invalid selection - Carbon.xml is the project theme. This may not be changed here - Modify the 'Project "
       "Theme' property instead."},
      {"Dusk.xml", "Mist.xml", true,
       "Theme Dusk.xml is used on project page(s) - May not be replaced. Please add a new theme instead."},
      {"Dusk.xml", "Carbon.xml", false, "Theme Carbon.xml is already in project theme list."},
      {"Dusk.xml", "Dusk.xml", false, "Theme Dusk.xml is already in project theme list."},
      {"Dusk.xml", "Missing.xml", false, ""},
  };
  for (const auto& r : refusals) {
    SCOPED_TRACE(std::string(r.from) + " to " + r.to);
    // The page follows the project theme again (its row set alone, so
    // that Dusk keeps its entry).
    if (!r.pageOfItsOwn) use->SetValue("true");
    messages.clear();
    CProperty* row = entry(r.from);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(change(row, r.to));
    EXPECT_EQ(row->GetValue(), r.from);
    EXPECT_EQ(row->GetSelectedIndex(), std::string(r.from) == "Carbon.xml" ? 0 : 1);
    EXPECT_EQ(messages, r.said[0] ? std::vector<std::string>{r.said} : std::vector<std::string>{});
    EXPECT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Dusk.xml"}));
    EXPECT_EQ(root->FindPropertyByName("ProjectTheme", 1)->GetValue(), "Carbon.xml");
  }
  // The entry no page uses takes a theme the list does not hold.
  CProperty* dusk = entry("Dusk.xml");
  document->GetDummyFlashPage()->SetModified(FALSE);
  messages.clear();
  EXPECT_TRUE(change(dusk, "/themes/Mist.xml"));
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(dusk->GetValue(), "Mist.xml");
  EXPECT_EQ(dusk->GetImagePath(), "/themes/Mist.xml");
  EXPECT_EQ(dusk->GetSelectedIndex(), 3);
  EXPECT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Mist.xml"}));
  EXPECT_TRUE(document->GetDummyFlashPage()->IsModified());
}

// The project theme's entry stays, and its pages with it; the project
// theme's own row takes every page that follows it to the new theme, the
// list's entry with them, and the project's listeners hear the theme
// changed (once, for the row's one change).
TEST_F(KelvoRecordsTest, TheProjectThemesEntryIsRefusedAndItsOwnRowTakesThePagesAndTheListAlong) {
  using qv::document::CDocumentEvent;
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  const auto themeId = [](CPrjItem* page) {
    return page->GetFlashContainer().GetPagePropertyTree()->FindPropertyByName("ThemeID", 1);
  };
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  CProperty* entry = nullptr;
  const std::function<void(CProperty*)> find = [&](CProperty* p) {
    if (!entry && p->GetKindName() == "prop_systhemecombo" && p->GetValue() == "Carbon.xml") entry = p;
    for (int i = 0; i < p->GetChildCount(); ++i) find(p->GetChildAt(i));
  };
  find(root);
  ASSERT_NE(entry, nullptr);
  for (CPrjItem* page : {main, volume}) {
    ASSERT_EQ(themeId(page)->GetValue(), "Carbon.xml");
    page->SetModified(FALSE);
  }
  struct Heard : qv::document::CDocumentListener {
    int themes = 0;
    void OnDocumentChanged(const CDocumentEvent& event) override {
      themes += event.kind == CDocumentEvent::kThemeChanged;
    }
  } heard;
  heard.ListenTo(document.get());

  entry->SetValue("/themes/Dusk.xml");
  EXPECT_FALSE(document->GetKelvo().ApplyProjectProperty(entry, "Carbon.xml"));
  EXPECT_EQ(messages, std::vector<std::string>{"Invalid selection - Carbon.xml is the project theme. This may not be "
                                               "changed here - Modify the 'Project Theme' property instead."});
  EXPECT_EQ(entry->GetValue(), "Carbon.xml");
  for (CPrjItem* page : {main, volume}) {
    EXPECT_EQ(themeId(page)->GetValue(), "Carbon.xml");
    EXPECT_FALSE(page->IsModified());
  }
  EXPECT_EQ(heard.themes, 0);

  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CProperty* projectTheme = root->FindPropertyByName("ProjectTheme", 1);
  projectTheme->SetValue("Dusk.xml");
  ASSERT_TRUE(document->GetKelvo().ApplyProjectProperty(projectTheme, "Carbon.xml"));
  EXPECT_EQ(projectTheme->GetValue(), "Dusk.xml");
  EXPECT_EQ(entry->GetValue(), "Dusk.xml");
  EXPECT_EQ(document->GetProjectThemes(), std::vector<CString>{"Dusk.xml"});
  for (CPrjItem* page : {main, volume}) {
    SCOPED_TRACE(page->GetPageName().GetString());
    EXPECT_EQ(themeId(page)->GetValue(), "Dusk.xml");
    EXPECT_EQ(themeId(page)->GetSavedValue(), "Carbon.xml");
    EXPECT_EQ(page->GetThemeIndex(), 0);
    EXPECT_TRUE(page->IsModified());
  }
  EXPECT_EQ(heard.themes, 1);
}

// A project theme set by name (a missing theme's replacement on opening)
// joins the project's list, its row chooses it among the installed themes,
// and the listeners hear the theme changed; the same theme again tells
// nothing.
TEST_F(KelvoRecordsTest, AProjectThemeSetByNameJoinsTheListAndTellsTheListeners) {
  using qv::document::CDocumentEvent;
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  struct Heard : qv::document::CDocumentListener {
    int themes = 0;
    void OnDocumentChanged(const CDocumentEvent& event) override {
      themes += event.kind == CDocumentEvent::kThemeChanged;
    }
  } heard;
  heard.ListenTo(document.get());
  CProperty* projectTheme = document->GetProjectSWF().PropertyRoot->FindPropertyByName("ProjectTheme", 1);
  ASSERT_NE(projectTheme, nullptr);
  document->SetProjectTheme("Slate.xml");
  EXPECT_EQ(projectTheme->GetValue(), "Slate.xml");
  EXPECT_EQ(projectTheme->GetSelectedIndex(), 2);
  EXPECT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Slate.xml"}));
  EXPECT_EQ(heard.themes, 1);
  document->SetProjectTheme("Slate.xml");
  document->SetProjectTheme("");
  EXPECT_EQ(heard.themes, 1);
  EXPECT_EQ(projectTheme->GetValue(), "Slate.xml");
}

// The project's theme look-ups: between its own list, the theme list of
// its tree and the themes installed here (Carbon, Dusk, Slate).
// A theme joins the project's list and the list of its tree (which the
// property grid edits and the compile checks the pages' themes against),
// each once; a theme not installed here is only logged.
TEST_F(KelvoRecordsTest, AnAddedThemeJoinsTheProjectsListAndItsTreesOnceAndAnUninstalledOneIsOnlyLogged) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  ASSERT_EQ(document->GetProjectThemeListText(), "Carbon.xml;");
  std::vector<std::string> log;
  context.messageLog = [&](const CString& line) { log.push_back(line.str()); };
  using Names = std::vector<CString>;
  const struct {
    const char* what;
    const char* added;
    Names list;
    const char* tree;
  } cases[] = {
      {"a theme new to both", "Slate.xml", {"Carbon.xml", "Slate.xml"}, "Carbon.xml;Slate.xml;"},
      {"the same again", "Slate.xml", {"Carbon.xml", "Slate.xml"}, "Carbon.xml;Slate.xml;"},
      {"a path names its file",
       "/themes/Dusk.xml",
       {"Carbon.xml", "Slate.xml", "Dusk.xml"},
       "Carbon.xml;Slate.xml;Dusk.xml;"},
      {"a theme not installed", "Mist.xml", {"Carbon.xml", "Slate.xml", "Dusk.xml"}, "Carbon.xml;Slate.xml;Dusk.xml;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    document->AddProjectTheme(c.added);
    EXPECT_EQ(document->GetProjectThemes(), c.list);
    EXPECT_EQ(document->GetProjectThemeListText(), c.tree);
  }
  EXPECT_EQ(document->GetProjectThemeCount(), 3);
  EXPECT_EQ(log, std::vector<std::string>{"Could not find the referenced theme installed on this machine: Mist.xml"});
  context.messageLog = {};

  // A theme the project's list holds but its tree does not: only the tree
  // takes it, as its next entry.
  auto other = NewProject("Hall.qvp", "DOC-KELVO");
  other->GetProjectThemeList().push_back("Dusk.xml");
  other->AddProjectTheme("Dusk.xml");
  EXPECT_EQ(other->GetProjectThemes(), (Names{"Carbon.xml", "Dusk.xml"}));
  EXPECT_EQ(other->GetProjectThemeListText(), "Carbon.xml;Dusk.xml;");
  EXPECT_EQ(other->FindProjectThemeEntry("Dusk.xml"), 1);
}

TEST_F(KelvoRecordsTest, TheThemeLookUpsAnswerFromTheProjectsListItsTreeAndTheInstalledThemes) {
  std::unique_ptr<CPrjDoc> empty = std::make_unique<CPrjDoc>();
  empty->UseProjectContext(&context);
  // A project without a theme or a tree answers none of them.
  EXPECT_EQ(empty->FindInstalledTheme("Dusk.xml"), -1);
  EXPECT_EQ(empty->GetInstalledThemeIndex(0), -1);
  EXPECT_EQ(empty->GetInstalledThemeIndex(-1), 0);
  EXPECT_EQ(empty->GetProjectThemeId(), -1);
  EXPECT_EQ(empty->GetProjectThemeCount(), -1);
  EXPECT_EQ(empty->GetProjectThemeListText(), "");
  EXPECT_EQ(empty->FindProjectThemeEntry("Carbon.xml"), -1);

  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  // The theme joins the project's list and the list of its tree.
  document->AddProjectTheme("Slate.xml");
  ASSERT_EQ(document->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Slate.xml"}));
  EXPECT_EQ(document->GetProjectThemeListText(), "Carbon.xml;Slate.xml;");
  EXPECT_EQ(document->GetProjectThemeCount(), 2);
  EXPECT_EQ(document->GetProjectThemeId(), 0);
  struct Installed {
    int projectIndex;
    int installed;
  };
  // -1 gives 0; beyond the list gives the first theme's; Slate is third.
  for (const Installed& c : {Installed{-1, 0}, Installed{0, 0}, Installed{1, 2}, Installed{5, 0}}) {
    SCOPED_TRACE(c.projectIndex);
    EXPECT_EQ(document->GetInstalledThemeIndex(c.projectIndex), c.installed);
  }
  struct Name {
    const char* name;
    int installed;
    int entry;
  };
  // Names are compared exactly, case and all.
  for (const Name& c : {Name{"Slate.xml", 2, 1}, Name{"Carbon.xml", 0, 0}, Name{"slate.xml", -1, -1},
                        Name{"Dusk.xml", 1, -1}, Name{"", -1, -1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(document->FindInstalledTheme(c.name), c.installed);
    EXPECT_EQ(document->FindProjectThemeEntry(c.name), c.entry);
  }
  // The project theme's place in the list, and a theme not listed.
  CProperty* projectTheme = root->FindPropertyByName("ProjectTheme", 1);
  ASSERT_NE(projectTheme, nullptr);
  projectTheme->SetValue("Slate.xml");
  EXPECT_EQ(document->GetProjectThemeId(), 1);
  projectTheme->SetValue("Dusk.xml");
  EXPECT_EQ(document->GetProjectThemeId(), -1);
  // Fewer themes counted than listed: only those counted are read.
  CProperty* count = root->FindPropertyByName("NumThemes", 1);
  ASSERT_NE(count, nullptr);
  count->SetValue("1");
  EXPECT_EQ(document->GetProjectThemeListText(), "Carbon.xml;");
  EXPECT_EQ(document->FindProjectThemeEntry("Slate.xml"), -1);
  count->SetValue("");
  EXPECT_EQ(document->GetProjectThemeCount(), 0);
  EXPECT_EQ(document->GetProjectThemeListText(), "");
}

TEST_F(KelvoRecordsTest, UpdateControlRebuildsEveryPlacedUserControlOfThatNameFromItsFilesAndKeepsItsValues) {
  // A control of the user's own, in the user folder, placed on two pages.
  const fs::path user = fs::path(File("Pelix/UserCtrls"));
  fs::create_directories(user / "controls");
  for (const char* ext : {".xml", ".xsd"})
    fs::copy_file(library / "controls" / (std::string("Button") + ext),
                  user / "controls" / (std::string("Knob") + ext));
  const auto edit = [&](const char* file, const std::string& from, const std::string& to) {
    const fs::path path = user / "controls" / file;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos);
    s.replace(at, from.size(), to);
    std::ofstream(path) << s;
  };
  edit("Knob.xml", "<TargetXSD>Button.xsd</TargetXSD>", "<TargetXSD>Knob.xsd</TargetXSD>");
  edit("Knob.xml", "<TargetControl>Button</TargetControl>", "<TargetControl>Knob</TargetControl>");
  context.richPages->userControlsFolder = CString(user.string().c_str());
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  CFlashObj& manager = document->GetKelvo().Manager();
  std::vector<mySWF*> knobs;
  for (CPrjItem* page : {main, volume}) {
    mySWF& knob = richtest::AddControl(*page, 1, "Knob", CRect(10, 20, 130, 60), "Lights");
    knob.ControlXmlPath = CString((user / "controls" / "Knob.xml").string().c_str());
    knob.SwfPath = "Knob";
    ASSERT_NE(manager.BuildObjectProperties(knob.PropertyRoot, &knob, 1), nullptr);
    knob.PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0)->SetValue("Lights");
    page->SetModified(FALSE);
    knobs.push_back(&knob);
  }
  richtest::AddControl(*main, 2, "Button", CRect(200, 20, 320, 60), "Other");
  std::vector<CString> logged;
  main->GetFlashContainer().SetLogTarget([&](const CString& line) { logged.push_back(line); });
  ASSERT_EQ(Value(knobs[0]->PropertyRoot, "Root.Properties.Hint"), "(missing)");

  // The designer edited the control's files: one more property.
  edit("Knob.xsd", "<xs:element name=\"Label\"",
       "<xs:element name=\"Hint\" type=\"xs:string\"/>\n<xs:element name=\"Label\"");
  edit("Knob.xml", "<Label>", "<Hint>Turn me</Hint><Label>");

  messages.clear();
  EXPECT_EQ(document->GetKelvo().UpdateControlOnPages("Knob"), 2);
  EXPECT_EQ(messages, std::vector<std::string>{"Control has been updated."});
  for (mySWF* knob : knobs) {
    EXPECT_EQ(Value(knob->PropertyRoot, "Root.Properties.Hint"), "Turn me");  // new, from the description
    EXPECT_EQ(Value(knob->PropertyRoot, "Root.Properties.Label"), "Lights");  // kept
    EXPECT_EQ(knob->UpdatePending, 0);
  }
  EXPECT_TRUE(main->IsModified());
  EXPECT_TRUE(volume->IsModified());
  // The other control is left as it was; the page's container log names the update.
  const CProperty* other = main->GetFlashContainer().Children()[1]->PropertyRoot->FindPropertyByName("Label", 1);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetValue(), "Other");
  EXPECT_EQ(logged, std::vector<CString>{"Swf Object updated: ID = 1 , Name = Knob, Path = Knob"});
  // The pages' own update marks are as they were.
  EXPECT_EQ(main->m_kelvoUpdate.force, 0);

  messages.clear();
  EXPECT_EQ(document->GetKelvo().UpdateControlOnPages("Dial"), 0);
  EXPECT_EQ(messages, std::vector<std::string>{"Control NOT found on any of the pages."});

  // "Update Selected Controls": every control of the project marked, then
  // the marked ones rebuilt, without a message.
  edit("Knob.xsd", "<xs:element name=\"Label\"",
       "<xs:element name=\"Tip\" type=\"xs:string\"/>\n<xs:element name=\"Label\"");
  edit("Knob.xml", "<Label>", "<Tip>Slowly</Tip><Label>");
  messages.clear();
  logged.clear();
  main->SetModified(FALSE);
  EXPECT_EQ(document->MarkRichControlsForUpdate(), 3);
  EXPECT_EQ(main->GetFlashContainer().Children()[1]->UpdatePending, 1);
  // The two knobs; the button placed here without its files is logged as
  // not rebuilt.
  EXPECT_EQ(document->UpdateRichControls(), 2);
  EXPECT_TRUE(messages.empty());
  for (mySWF* knob : knobs) {
    EXPECT_EQ(Value(knob->PropertyRoot, "Root.Properties.Tip"), "Slowly");
    EXPECT_EQ(Value(knob->PropertyRoot, "Root.Properties.Label"), "Lights");
    EXPECT_EQ(knob->UpdatePending, 0);
  }
  EXPECT_EQ(main->GetFlashContainer().Children()[1]->UpdatePending, 0);
  EXPECT_TRUE(main->IsModified());
  EXPECT_EQ(logged, (std::vector<CString>{"Swf Object updated: ID = 1 , Name = Knob, Path = Knob",
                                          "Failed to Swf Object: ID = 2 , Name = Button, Path = "}));
  // Nothing marked: nothing rebuilt.
  EXPECT_EQ(document->UpdateRichControls(), 0);
  main->GetFlashContainer().SetLogTarget({});
  context.richPages->userControlsFolder.Empty();
}

TEST_F(KelvoRecordsTest, AnUpdatedControlKeepsItsQuickEditRowAndItsTurnedPlaceUnlessTheOrientationIsLocked) {
  const struct {
    const char* lock;
    int rotatedLeft, rotatedWidth;
    const char* rotatedLeftRow;
  } rows[] = {{"false", 40, 120, "40"}, {"true", -1, 0, "-1"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.lock);
    auto document = NewProject("Lobby.qvp", "DOC-KELVO");
    CPrjItem* main = document->CreatePageItem("Main", FALSE);
    CProperty* lock = document->GetProjectSWF().PropertyRoot->FindPropertyByName("LockOrientation", 1);
    ASSERT_NE(lock, nullptr);
    lock->SetValue(r.lock);
    mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(10, 20, 130, 70), "Lights");
    button.ControlXmlPath = CString((library / "controls" / "Button.xml").string().c_str());
    button.SwfPath = "Button";
    ASSERT_NE(document->GetKelvo().Manager().BuildObjectProperties(button.PropertyRoot, &button, 1), nullptr);
    CProperty* root = button.PropertyRoot;
    root->FindPropertyByKey("Root.Properties.Label", 0)->SetValue("Lights");
    // The designer placed it in the turned layout and chose its label for
    // quick edit.
    button.RotatedLeft = 40, button.RotatedTop = 30, button.RotatedWidth = 120, button.RotatedHeight = 50;
    root->FindPropertyByKey("Root.Properties.RotatedPositionAndSize.Left", 0)->SetValue("40");
    root->FindPropertyByKey("Root.Properties.Label", 0)->SetControlCommandValue("dblClk=Edit", 0);
    root->SetControlCommandValue("Root.Properties.Label", 0);
    root->FindPropertyByKey("Root.Properties.PositionAndSize.Left", 0)->SetValue("10");

    EXPECT_EQ(document->GetKelvo().UpdateControlOnPages("Button"), 1);
    EXPECT_EQ(Value(root, "Root.Properties.Label"), "Lights");
    EXPECT_EQ(root->FindPropertyByKey("Root.Properties.Label", 0)->GetControlCommandValue(), "dblClk=Edit");
    EXPECT_EQ(root->GetControlCommandValue(), "Root.Properties.Label");
    EXPECT_EQ(button.RotatedLeft, r.rotatedLeft);
    EXPECT_EQ(button.RotatedWidth, r.rotatedWidth);
    EXPECT_EQ(Value(root, "Root.Properties.RotatedPositionAndSize.Left"), r.rotatedLeftRow);
    // The plain layout is left alone.
    EXPECT_EQ(button.Left, 10);
    EXPECT_EQ(Value(root, "Root.Properties.PositionAndSize.Left"), "10");
  }
}

TEST_F(KelvoRecordsTest, AnUpdatedControlWithALabelTakesItsTextFormatFromItsLabelsThemeStyle) {
  // The page's container knows the "Carbon" theme's font styles.
  const struct {
    const char* style;
    const char* fontInfo;
  } rows[] = {
      {"3-Carbon", "Verdana|18|#00FF00|<B>|<U>|<AC>|"},
      {"4-Carbon", "Arial|16|#FFFFFF|<I>|<AR>|"},  // a style's empty texts take the defaults
      {"3-Slate", "Tahoma|10|#123456|"},           // no such style: the format stays
      {"Default", "Tahoma|10|#123456|"},           // no style chosen
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.style);
    auto document = NewProject("Lobby.qvp", "DOC-KELVO");
    CPrjItem* main = document->CreatePageItem("Main", FALSE);
    main->GetFlashContainer().m_fontStyles = {
        {3, "Carbon", "Title", "Verdana", "true", "false", "18", "#00FF00", "Center", "TRUE"},
        {4, "Carbon", "Body", "", "false", "true", "", "", "right", "false"}};
    mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(10, 20, 130, 70), "Lights");
    button.ControlXmlPath = CString((library / "controls" / "Button.xml").string().c_str());
    button.SwfPath = "Button";
    ASSERT_NE(document->GetKelvo().Manager().BuildObjectProperties(button.PropertyRoot, &button, 1), nullptr);
    CProperty* style = button.PropertyRoot->FindPropertyByKey("Root.Properties.Style", 0);
    ASSERT_NE(style, nullptr);
    style->SetValue(r.style);
    button.FontInfo = "Tahoma|10|#123456|";

    EXPECT_EQ(document->GetKelvo().UpdateControlOnPages("Button"), 1);
    EXPECT_EQ(Value(button.PropertyRoot, "Root.Properties.Style"), r.style);
    EXPECT_EQ(button.FontInfo, r.fontInfo);
  }
}

TEST_F(KelvoRecordsTest, AnOpenedProjectTakesItsResizeOptionsAndOrientationLockFromItsSavedTrees) {
  auto document = NewProject("Stage.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjKelvo& kelvo = document->GetKelvo();
  CProperty* tree = document->GetProjectSWF().PropertyRoot;
  ASSERT_NE(tree, nullptr);
  // The project no longer decides the pages' scaling; the page keeps its
  // controls' size; the orientation is locked.
  CProperty* all = tree->FindPropertyByKey("Root.PageResize.ApplyToAllPages", 0);
  ASSERT_NE(all, nullptr);
  all->SetValue("false");
  ASSERT_TRUE(kelvo.ApplyProjectProperty(all, "true"));
  CProperty* own =
      main->GetFlashContainer().GetPagePropertyTree()->FindPropertyByKey("Root.PageResize.ResizeControls", 0);
  ASSERT_NE(own, nullptr);
  own->SetValue("false");
  ASSERT_TRUE(kelvo.ApplyPageProperty(*main, own, "true"));
  CProperty* lock = tree->FindPropertyByName("LockOrientation", 1);
  ASSERT_NE(lock, nullptr);
  lock->SetValue("true");
  ASSERT_FALSE(kelvo.GetResizeOption(*main, 2));
  const std::vector<BYTE> bytes = ArchiveBytes(*document);

  CPrjDoc read;
  read.UseProjectContext(&context);
  ASSERT_TRUE(LoadArchive(read, bytes)) << (messages.empty() ? "" : messages[0]);
  CPrjKelvo& opened = read.GetKelvo();
  CPrjItem* readMain = read.FindPageByName("Main");
  ASSERT_NE(readMain, nullptr);
  EXPECT_FALSE(opened.PanelState()->resizeAllPages);
  EXPECT_FALSE(opened.GetResizeOption(*readMain, 2));
  EXPECT_TRUE(opened.GetResizeOption(*readMain, 1));
  EXPECT_TRUE(opened.PanelState()->hasLockOrientation);
  EXPECT_TRUE(opened.PanelState()->orientationLocked);
  // Nothing was due: the opened project is as it was saved.
  EXPECT_FALSE(readMain->IsModified());
  EXPECT_FALSE(read.GetDummyFlashPage()->IsModified());
}

TEST_F(KelvoRecordsTest, AnOpenedProjectOfAPanelThatTurnsKnowsItTurnsAndTheRoomItsAppKeeps) {
  // The panel keeps 40 pixels of a turned 1024 by 600 page for its app.
  const struct {
    const char* panel;
    bool rotation;
    int offset;
  } rows[] = {{"DOC-KELVO-TURN", true, 40}, {"DOC-KELVO", false, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.panel);
    auto document = NewProject("Turn.qvp", r.panel);
    EXPECT_EQ(document->GetKelvo().PanelState()->rotationOffset, r.offset);
    const std::vector<BYTE> bytes = ArchiveBytes(*document);
    CPrjDoc read;
    read.UseProjectContext(&context);
    ASSERT_TRUE(LoadArchive(read, bytes)) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(read.GetKelvo().PanelState()->rotation, r.rotation);
    EXPECT_EQ(read.GetKelvo().PanelState()->rotationOffset, r.offset);
  }
}

TEST_F(KelvoRecordsTest, AControlsObjectNameIsMadeUniqueButNotAgainstItselfAndAnUpdateGivesItItsKindsQuickEditRow) {
  // A control of the user's own with an object name and no control join.
  const fs::path user = fs::path(File("Pelix/UserCtrls"));
  fs::create_directories(user / "controls");
  for (const char* ext : {".xml", ".xsd"})
    fs::copy_file(library / "controls" / (std::string("Button") + ext),
                  user / "controls" / (std::string("Lamp") + ext));
  const auto edit = [&](const char* file, const std::string& from, const std::string& to) {
    const fs::path path = user / "controls" / file;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    const size_t at = all.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    all.replace(at, from.size(), to);
    std::ofstream(path) << all;
  };
  edit("Lamp.xml", "<TargetXSD>Button.xsd</TargetXSD>", "<TargetXSD>Lamp.xsd</TargetXSD>");
  edit("Lamp.xml", "<TargetControl>Button</TargetControl>", "<TargetControl>Lamp</TargetControl>");
  edit("Lamp.xml", "<ControlName>Button</ControlName>", "<ControlName>Lamp</ControlName><ObjectName>Lamp</ObjectName>");
  edit("Lamp.xml", "<ControlJoin>0</ControlJoin>", "");
  edit("Lamp.xsd", "<xs:element name=\"ControlJoin\" type=\"ControlJoin\" title=\"Control Join\"/>", "");
  edit("Lamp.xsd", "<xs:element name=\"CategoryName\"",
       "<xs:element name=\"ObjectName\" type=\"xs:string\"/>\n        <xs:element name=\"CategoryName\"");
  context.richPages->userControlsFolder = CString(user.string().c_str());
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  std::vector<mySWF*> lamps;
  for (int id : {1, 2}) {
    mySWF& lamp = richtest::AddControl(*main, id, "Lamp", CRect(10, 20 + 60 * id, 130, 70 + 60 * id), "Hall");
    lamp.ControlXmlPath = CString((user / "controls" / "Lamp.xml").string().c_str());
    lamp.SwfPath = "Lamp";
    ASSERT_NE(document->GetKelvo().Manager().BuildObjectProperties(lamp.PropertyRoot, &lamp, 1), nullptr);
    lamps.push_back(&lamp);
  }
  // The first keeps its name (its own does not count), the second is
  // numbered.
  EXPECT_EQ(Value(lamps[0]->PropertyRoot, "Root.ObjectName"), "Lamp");
  EXPECT_EQ(Value(lamps[1]->PropertyRoot, "Root.ObjectName"), "Lamp_2");

  // The program keeps a quick-edit row for lamps: an update gives it them
  // and leaves their names as they are.
  std::vector<FlashControlCommand>& commands = context.richPages->controlCommands;
  commands.push_back({"Lamp", "Root.Properties.Label", "dblClk=Edit"});
  EXPECT_EQ(document->GetKelvo().UpdateControlOnPages("Lamp"), 2);
  commands.pop_back();
  for (const mySWF* lamp : lamps) {
    EXPECT_EQ(lamp->PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0)->GetControlCommandValue(),
              "dblClk=Edit");
    EXPECT_EQ(lamp->PropertyRoot->GetControlCommandValue(), "Root.Properties.Label");
  }
  EXPECT_EQ(Value(lamps[0]->PropertyRoot, "Root.ObjectName"), "Lamp");
  EXPECT_EQ(Value(lamps[1]->PropertyRoot, "Root.ObjectName"), "Lamp_2");
  context.richPages->userControlsFolder.Empty();
}

TEST_F(KelvoRecordsTest, OnlyASubpageIsSizedInItsTreeAndNeverBeyondTheProjectsPages) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  CPrjKelvo& kelvo = document->GetKelvo();
  const auto row = [](CPrjItem* page, const char* key) {
    return page->GetFlashContainer().GetPagePropertyTree()->FindPropertyByKey(key, 0);
  };
  // A page's size rows are greyed (shown, not edited); a subpage's are
  // edited, and so are the project's on this panel of many page sizes.
  for (const char* key : {"Root.Properties.PositionAndSize.Width", "Root.Properties.PositionAndSize.Height"}) {
    ASSERT_NE(row(main, key), nullptr) << key;
    EXPECT_FALSE(row(main, key)->IsReadOnly()) << key;
    EXPECT_FALSE(row(main, key)->IsVisible()) << key;
    EXPECT_FALSE(row(volume, key)->IsReadOnly()) << key;
    EXPECT_TRUE(row(volume, key)->IsVisible()) << key;
    const CProperty* project = document->GetProjectSWF().PropertyRoot->FindPropertyByKey(key, 0);
    if (project) {
      EXPECT_TRUE(project->IsVisible()) << key;
      EXPECT_EQ(project->GetKindName(), "prop_widthheightctrl") << key;
    }
  }
  // A page's size typed anyhow is refused.
  CProperty* width = row(main, "Root.Properties.PositionAndSize.Width");
  width->SetValue("300");
  EXPECT_FALSE(kelvo.ApplyPageProperty(*main, width, "1024"));
  EXPECT_EQ(width->GetValue(), "1024");
  EXPECT_EQ(main->GetPageSize(), CSize(1024, 600));

  // The subpage: wider than the project's pages is cut to them; its height taken.
  volume->SetModified(FALSE);
  const struct {
    const char* key;
    const char* typed;
    BOOL taken;
    const char* shown;
    CSize size;
  } rows[] = {
      {"Root.Properties.PositionAndSize.Width", "5000", TRUE, "1024", CSize(1024, 600)},
      {"Root.Properties.PositionAndSize.Height", "300", TRUE, "300", CSize(1024, 300)},
      {"Root.Properties.PositionAndSize.Width", "400", TRUE, "400", CSize(400, 300)},
      {"Root.Properties.PositionAndSize.Width", "0", FALSE, "400", CSize(400, 300)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    CProperty* p = row(volume, r.key);
    const CString before = p->GetValue();
    p->SetValue(r.typed);
    EXPECT_EQ(kelvo.ApplyPageProperty(*volume, p, before), r.taken);
    EXPECT_EQ(p->GetValue(), r.shown);
    EXPECT_EQ(volume->GetPageSize(), r.size);
  }
  const mySWF& record = volume->GetFlashContainer().GetPageRecord();
  EXPECT_EQ(record.Width, 400);
  EXPECT_EQ(record.Height, 300);
  EXPECT_TRUE(volume->IsModified());
}

}  // namespace

namespace {

// The program's message log as the windows lend it to the project.
class LogWindows : public IKelvoWindows {
 public:
  CString PropertyXml(CPrjDoc&, CProperty*, const CString&, bool) override { return CString(); }
  bool HasObjectPropertyGrid() const override { return false; }
  void ShowPageProperties(CPrjItem*) override {}
  void RestoreSelectedRow() override {}
  void RefreshPropertyRow(CProperty*) override {}
  void ShowMessageLog() override { events += "show;"; }
  void ClearMessageLog() override { events += "clear;"; }
  std::string events;
};

}  // namespace

TEST_F(KelvoRecordsTest, AnImportantLineBringsTheMessageLogIntoViewAndAClearFirstLineEmptiesItFirst) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  LogWindows windows;
  context.kelvoWindows = &windows;
  struct Lent {
    qv::document::ProjectContext& lent;
    ~Lent() { lent.kelvoWindows = nullptr; }
  } lent{context};
  CFlashObj& manager = document->GetKelvo().Manager();
  const struct {
    const char* text;
    int clearFirst;
    const char* events;
    const char* added;  // null: nothing added
  } rows[] = {
      {"plain line", 0, "", nullptr},
      {"  ERROR! Control did not update  ", 0, "show;", "ERROR! Control did not update"},
      {"~Note for the designer", 1, "clear;show;", "Note for the designer"},
      {"WARNING! kept", 0, "show;", "WARNING! kept"},
      {"#Mem:Page,Button", 0, "", nullptr},
      {"~   ", 0, "show;", nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    windows.events.clear();
    const std::size_t before = document->GetMessageLog().size();
    manager.LogMessage(row.text, row.clearFirst);
    EXPECT_EQ(windows.events, row.events);
    if (row.added) {
      ASSERT_EQ(document->GetMessageLog().size(), before + 1);
      EXPECT_EQ(document->GetMessageLog().back(), row.added);
    } else {
      EXPECT_EQ(document->GetMessageLog().size(), before);
    }
  }
}

namespace {

class PageChanges : public qv::document::CDocumentListener {
 public:
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
    if (event.kind == qv::document::CDocumentEvent::kRichPageChanged) pages.push_back(event.page);
  }
  std::vector<CPrjItem*> pages;
};

}  // namespace

TEST_F(KelvoRecordsTest, ASubpageReferenceRestackedByItsContainerHasItsPageToldSoThatItsLabelIsWrittenAgain) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(main, nullptr);
  CFlashContainer& container = main->GetFlashContainer();
  for (int id : {4, 5}) {
    mySWF& child = richtest::AddControl(*main, id, id == 4 ? "SubpageRef" : "Button", CRect(0, 0, 10, 10), "x");
    child.IsSubpageRef = id == 4 ? 1 : 0;
    child.PropertyRoot->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0)
        ->AddChildProperty("Z", "Z", 1, 0)
        ->SetValue("1");
  }
  PageChanges changes;
  changes.ListenTo(document.get());
  CFlashObj& manager = document->GetKelvo().Manager();
  // Only the button moves: nothing to write again.
  manager.ApplyContainerZOrder(
      container, "<array><string>s4</string><number>1</number><string>c5</string><number>2</number></array>");
  EXPECT_TRUE(changes.pages.empty());
  // The reference moves: its page is told.
  manager.ApplyContainerZOrder(container, "<array><string>s4</string><number>3</number></array>");
  EXPECT_EQ(changes.pages, std::vector<CPrjItem*>{main});
  EXPECT_EQ(container.FindChildById(4)->ZOrder, 3);
  changes.StopListeningAll();
}

TEST_F(KelvoRecordsTest, AVideoSourceRowTakesTheFirstVideoInputOfTheProjectsPanel) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  int id = -7;
  CString name;
  // The rich-control panel has no video input.
  EXPECT_FALSE(document->GetKelvo().FirstVideoInputSource(id, name));
  EXPECT_EQ(id, -7);
  // A panel with inputs answers its first, by its id; the panel in use
  // before stays in use.
  ASSERT_EQ(pnlSetCurrentPanelType("DOC-KELVO"), PNL_OK);
  document->SetPanelType("DOC-KEYS");
  EXPECT_TRUE(document->GetKelvo().FirstVideoInputSource(id, name));
  EXPECT_EQ(name, "Camera");
  EXPECT_EQ(id, 1);
  char current[PNL_TEXT_SIZE] = {};
  pnlGetCurrentPanelType(current, sizeof current);
  EXPECT_STREQ(current, "DOC-KELVO");
}

TEST_F(KelvoRecordsTest, WithTheDebuggingSwitchTheMemoryAndDebugLinesGoToTheirFilesBesideTheProject) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  const fs::path folder = fs::path(document->GetPathName().GetString()).parent_path();
  // The switch of the project's program (the test's own state).
  context.richPages->verboseContainerLog = true;
  CFlashObj& manager = document->GetKelvo().Manager();
  const std::size_t before = document->GetMessageLog().size();
  manager.LogMessage("#Mem:Page,Main,1024 x 600", 0);
  manager.LogMessage("#Dbg:container loaded", 0);
  manager.LogMessage("#Dbg:second line", 0);
  const auto read = [](const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  EXPECT_EQ(read(folder / "pelix_Memory.log"), "Page,Main,1024 x 600\n");
  EXPECT_EQ(read(folder / "pelixdbg.log"), "container loaded\nsecond line\n");
  EXPECT_EQ(document->GetMessageLog().size(), before);
  // Every other line is shown while the switch is on.
  manager.LogMessage("plain line", 0);
  ASSERT_EQ(document->GetMessageLog().size(), before + 1);
  EXPECT_EQ(document->GetMessageLog().back(), "plain line");
}
namespace {

// The project's page-resize, connection and size rows edited in its tree.
TEST_F(KelvoRecordsTest, TheProjectsResizeOptionsAndItsSizeReachTheDocumentAndItsPages) {
  auto document = NewProject("Stage.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjKelvo& kelvo = document->GetKelvo();
  CProperty* tree = document->GetProjectSWF().PropertyRoot;
  ASSERT_NE(tree, nullptr);
  CProperty* all = tree->FindPropertyByKey("Root.PageResize.ApplyToAllPages", 0);
  CProperty* subpages = tree->FindPropertyByKey("Root.PageResize.ResizeSubpages", 0);
  CProperty* controls = tree->FindPropertyByKey("Root.PageResize.ResizeControls", 0);
  ASSERT_TRUE(all && subpages && controls);
  EXPECT_TRUE(kelvo.GetResizeOption(*main, 2));
  // Off: the project no longer decides, its options cleared and greyed;
  // the page's own option holds.
  all->SetValue("FALSE");
  EXPECT_TRUE(kelvo.ApplyProjectProperty(all, "TRUE"));
  EXPECT_FALSE(kelvo.PanelState()->resizeAllPages);
  EXPECT_EQ(subpages->GetValue(), "false");
  EXPECT_EQ(controls->GetValue(), "false");
  EXPECT_FALSE(subpages->IsVisible());
  EXPECT_FALSE(controls->IsVisible());
  EXPECT_TRUE(kelvo.GetResizeOption(*main, 2));
  CProperty* own =
      main->GetFlashContainer().GetPagePropertyTree()->FindPropertyByKey("Root.PageResize.ResizeControls", 0);
  ASSERT_NE(own, nullptr);
  own->SetValue("false");
  EXPECT_TRUE(kelvo.ApplyPageProperty(*main, own, "TRUE"));
  EXPECT_FALSE(kelvo.GetResizeOption(*main, 2));
  // On again: the project's (cleared) options hold for every page.
  all->SetValue("true");
  EXPECT_TRUE(kelvo.ApplyProjectProperty(all, "FALSE"));
  EXPECT_TRUE(subpages->IsVisible());
  controls->SetValue("TRUE");
  EXPECT_TRUE(kelvo.ApplyProjectProperty(controls, "false"));
  EXPECT_TRUE(kelvo.GetResizeOption(*main, 2));
  EXPECT_FALSE(kelvo.GetResizeOption(*main, 1));

  // The project's size: every page follows; below 1 is refused.
  EXPECT_FALSE(kelvo.SetProjectPageSize(0, 400));
  EXPECT_EQ(document->GetProjectPageSize(), CSize(1024, 600));
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };  // not saved now
  EXPECT_TRUE(kelvo.SetProjectPageSize(800, 480));
  EXPECT_EQ(document->GetProjectPageSize(), CSize(800, 480));
  EXPECT_EQ(main->GetPageSize(), CSize(800, 480));
  EXPECT_EQ(document->GetProjectSWF().Width, 800);
  const CProperty* width = tree->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0);
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(width->GetValue(), "800");
}

}  // namespace

namespace {

// A control placed on a rich page with the rows of its place and size.
mySWF& AddPlacedControl(CPrjItem& page, int id, const CRect& place) {
  mySWF& child = richtest::AddControl(page, id, "Button", place, "Hall");
  CProperty* group = child.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0)
                         ->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0);
  for (const char* name : {"Left", "Top", "Width", "Height"}) group->AddChildProperty(name, name, 1, 0)->SetValue("0");
  child.AssignUniquePropId(child.PropertyRoot);
  return child;
}

// The pages whose views were told to load them again, in order.
struct RefitListener : qv::document::CDocumentListener {
  void OnDocumentChanged(const qv::document::CDocumentEvent& event) override {
    if (event.kind == qv::document::CDocumentEvent::kRichPageRefitted) pages.push_back(event.page->GetPageName().str());
  }
  std::vector<std::string> pages;
};

CString PlaceRows(const mySWF& record) {
  CString text;
  for (const char* name : {"Left", "Top", "Width", "Height"}) {
    const CProperty* p = record.PropertyRoot->FindPropertyByNameAndParent(name, "PositionAndSize", 1);
    text += (p ? p->GetValue() : CString("?")) + " ";
  }
  return text;
}

// The project's page size changed: every rich page is fitted by the
// page-resize options, its controls' places and rows with it, a reference
// taking its subpage's new size; a page shown in its view is asked for and
// its view told to load it again.
TEST_F(KelvoRecordsTest, AProjectSizeChangeFitsItsRichPagesByTheirResizeOptions) {
  const struct {
    bool scaleSubpages, scaleControls;
    const char* subpageSize;
    const char* control;
    const char* reference;
  } cases[] = {
      {true, true, "500 x 375", "125 75 250 50 ", "250 125 500 375 "},
      {false, true, "400 x 300", "125 75 250 50 ", "250 125 400 300 "},
      {true, false, "500 x 375", "100 60 200 40 ", "200 100 500 375 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subpageSize);
    auto document = NewProject("Stage.qvp", "DOC-KELVO");
    ASSERT_EQ(document->GetProjectPageSize(), CSize(1024, 600));
    CPrjItem* main = document->CreatePageItem("Main", FALSE);
    CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
    ASSERT_TRUE(main && volume);
    volume->SetPageSize(400, 300);
    volume->GetFlashContainer().GetPageRecord().Width = 400;
    volume->GetFlashContainer().GetPageRecord().Height = 300;
    mySWF& control = AddPlacedControl(*main, 1, CRect(100, 60, 300, 100));
    mySWF& reference = AddPlacedControl(*main, 2, CRect(200, 100, 600, 400));
    reference.Name = "Volume";
    reference.IsSubpageRef = 1;
    mySWF& inner = AddPlacedControl(*volume, 1, CRect(40, 40, 80, 60));
    main->AddUndoAction(std::make_unique<CActionStep>());
    CPrjKelvo::ProjectPanelState& options = *document->GetKelvo().PanelState();
    options.resizeAllPages = true;
    options.resizeSubpages = c.scaleSubpages;
    options.resizeControls = c.scaleControls;

    qv::document::WindowServices services;
    services.hasPageView = [&](CPrjItem* page) { return page == main ? TRUE : FALSE; };
    context.windows = services;
    RefitListener refits;
    refits.ListenTo(document.get());
    messages.clear();
    answer = [](const qv::ui::MessageBoxRequest& box) { return box.text.Find("Proceed") >= 0 ? IDYES : IDNO; };
    EXPECT_TRUE(document->GetKelvo().SetProjectPageSize(1280, 750));
    context.windows = {};

    // The shown page was asked for; every rich page's view is told, the
    // subpages first.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0],
              "This will require to save and close all open pages.\nEvery page in this project will be "
              "scaled and saved.\nProceed ?");
    EXPECT_EQ(refits.pages, (std::vector<std::string>{"Volume", "Main"}));
    // The page always takes the panel's size; the subpage by its option.
    EXPECT_EQ(main->GetPageSize(), CSize(1280, 750));
    const mySWF& pageRecord = main->GetFlashContainer().GetPageRecord();
    EXPECT_EQ(PlaceRows(pageRecord), "0 0 1280 750 ");
    const CSize subpage = volume->GetPageSize();
    EXPECT_EQ(std::to_string(subpage.cx) + " x " + std::to_string(subpage.cy), c.subpageSize);
    EXPECT_EQ(PlaceRows(control), c.control);
    EXPECT_EQ(PlaceRows(inner), c.scaleControls ? "50 50 50 25 " : "40 40 40 20 ");
    EXPECT_EQ(PlaceRows(reference), c.reference);
    EXPECT_EQ(reference.Width, volume->GetFlashContainer().GetPageRecord().Width);
    // The steps recorded before would bring back places of the old size.
    EXPECT_EQ(main->GetUndoHistory(), nullptr);
    EXPECT_TRUE(main->IsModified());
  }
}

// A project changed to a rich-control panel of a smaller page: its rich
// pages are fitted to it as to a new project page size, the labels' fonts
// following the direction that shrank most.
TEST_F(KelvoRecordsTest, APanelChangeFitsTheRichPagesToTheNewPanelsPageSize) {
  auto document = NewProject("Stage.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  ASSERT_TRUE(main && volume);
  volume->SetPageSize(400, 300);
  mySWF& control = AddPlacedControl(*main, 1, CRect(100, 60, 300, 100));
  mySWF& inner = AddPlacedControl(*volume, 1, CRect(40, 40, 80, 60));
  CPrjKelvo::ProjectPanelState& options = *document->GetKelvo().PanelState();
  options.resizeAllPages = true;
  options.resizeSubpages = false;
  options.resizeControls = true;
  ASSERT_EQ(pnlSetCurrentPanelType("DOC-KELVO"), PNL_OK);
  RefitListener refits;
  refits.ListenTo(document.get());
  document->SetPanelType("DOC-KELVO-SMALL");
  ASSERT_EQ(document->PanelChange().ChangePanelType("DOC-KELVO-SMALL", "DOC-KELVO"), 1)
      << document->PanelChange().GetPanelChangeError().str();
  EXPECT_EQ(document->GetProjectPageSize(), CSize(800, 480));
  EXPECT_EQ(main->GetPageSize(), CSize(800, 480));
  EXPECT_EQ(PlaceRows(main->GetFlashContainer().GetPageRecord()), "0 0 800 480 ");
  // Across by 800/1024, down by 480/600, each to the nearest pixel.
  EXPECT_EQ(PlaceRows(control), "78 48 156 32 ");
  EXPECT_EQ(control.FontInfo, "Arial|12|#FFFFFF|");
  const CProperty* label = control.PropertyRoot->FindPropertyByName("Label", 1);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetValue(), "<FONT size=\"12\">Hall</FONT>");
  // The subpage fits and does not scale itself: it keeps its size, its
  // control scaled all the same.
  EXPECT_EQ(volume->GetPageSize(), CSize(400, 300));
  EXPECT_EQ(PlaceRows(inner), "31 32 31 16 ");
  EXPECT_EQ(refits.pages, (std::vector<std::string>{"Volume", "Main"}));
}

}  // namespace

namespace {

// "Update All Controls" and "Update Project XSD": newer schemas installed
// for the project, the page and a control; each record taken up to them
// with its values kept, the list emptied, the project stamped with the
// installed package's version and the designer asked to save.
TEST_F(KelvoRecordsTest, UpdateAllControlsBringsEveryRecordToTheInstalledSchemasStampsTheProjectAndAsksToSave) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  ASSERT_TRUE(document->OnSaveDocument(CString(File("Lobby.qvp").c_str())));
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(10, 20, 130, 60), "Lights");
  button.ControlXmlPath = CString((library / "controls" / "Button.xml").string().c_str());
  button.SwfPath = "Button";
  ASSERT_NE(document->GetKelvo().Manager().BuildObjectProperties(button.PropertyRoot, &button, 1), nullptr);
  button.PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0)->SetValue("Lights");
  EXPECT_EQ(document->GetProjectVersionNumber(), 1000);

  Edit("Project.xsd", "<xs:element name=\"ProjectThemeJoin\"",
       "<xs:element name=\"Owner\" type=\"xs:string\"/>\n<xs:element name=\"ProjectThemeJoin\"");
  Edit("Project.xml", "<ProjectThemeJoin>", "<Owner>Hall</Owner><ProjectThemeJoin>");
  Edit("Page.xsd", "<xs:element name=\"PageThemeJoin\"",
       "<xs:element name=\"PageFlipSound\" type=\"xs:string\"/>\n<xs:element name=\"PageThemeJoin\"");
  Edit("Page.xml", "<PageThemeJoin>", "<PageFlipSound>Chime</PageFlipSound><PageThemeJoin>");
  Edit("controls/Button.xsd", "<xs:element name=\"Label\"",
       "<xs:element name=\"Hint\" type=\"xs:string\"/>\n<xs:element name=\"Label\"");
  Edit("controls/Button.xml", "<Label>", "<Hint>Press</Hint><Label>");
  Edit("LibraryManifest.xml", "<ControlXML>Project.xml</ControlXML>\n    <Version>1.0.0.0</Version>",
       "<ControlXML>Project.xml</ControlXML>\n    <Version>3.1.12</Version>");

  // "Update Project XSD": the project record alone.
  messages.clear();
  EXPECT_EQ(document->UpdateControls(1), 1);
  EXPECT_EQ(Value(document->GetProjectSWF().PropertyRoot, "Root.Properties.Owner"), "Hall");
  EXPECT_EQ(Value(document->GetProjectSWF().PropertyRoot, "Root.VersionNumber"), "3.1.12");
  EXPECT_EQ(document->GetProjectVersionNumber(), 3112);
  EXPECT_EQ(Value(main->GetFlashContainer().GetPagePropertyTree(), "Root.Properties.PageFlipSound"), "(missing)");
  EXPECT_EQ(Value(button.PropertyRoot, "Root.Properties.Hint"), "(missing)");
  EXPECT_TRUE(messages.empty());
  const std::vector<CString>& log = document->GetLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "DOC-KELVO was brought up to version 3.1.12 of the control library"),
            log.end());

  // "Update All Controls", the save question answered No, then Yes.
  for (const int reply : {IDNO, IDYES}) {
    SCOPED_TRACE(reply);
    Edit("LibraryManifest.xml", reply == IDNO ? "<Version>3.1.12</Version>" : "<Version>3.1.13</Version>",
         reply == IDNO ? "<Version>3.1.13</Version>" : "<Version>3.2.0</Version>");
    main->SetModified(FALSE);
    RefitListener refits;
    refits.ListenTo(document.get());
    messages.clear();
    answer = [&](const qv::ui::MessageBoxRequest& box) {
      EXPECT_EQ(box.style & MB_YESNO, UINT(MB_YESNO));
      return reply;
    };
    EXPECT_EQ(document->UpdateControls(0), 1);
    answer = nullptr;
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Success! All controls have been updated to the new version.\nSave Project Now?"});
    EXPECT_EQ(Value(main->GetFlashContainer().GetPagePropertyTree(), "Root.Properties.PageFlipSound"), "Chime");
    EXPECT_EQ(Value(volume->GetFlashContainer().GetPagePropertyTree(), "Root.Properties.PageFlipSound"), "(missing)");
    EXPECT_EQ(Value(button.PropertyRoot, "Root.Properties.Hint"), "Press");
    EXPECT_EQ(Value(button.PropertyRoot, "Root.Properties.Label"), "Lights");  // kept
    EXPECT_EQ(button.UpdatePending, 0);
    EXPECT_EQ(Value(document->GetProjectSWF().PropertyRoot, "Root.Properties.Owner"), "Hall");
    EXPECT_EQ(document->GetProjectVersionNumber(), reply == IDNO ? 3113 : 320);
    EXPECT_TRUE(document->GetKelvo().PagesToUpdate().empty());
    EXPECT_EQ(main->m_kelvoUpdate.force, 0);
    // Subpages first; each view told to load its page again.
    EXPECT_EQ(refits.pages, (std::vector<std::string>{"Volume", "Main"}));
    EXPECT_EQ(document->IsModified() != FALSE, reply == IDNO);
  }
  const std::vector<BYTE> saved = ReadContents(File("Lobby.qvp"));
  CPrjDoc read;
  read.UseProjectContext(&context);
  ASSERT_TRUE(LoadArchive(read, saved));
  EXPECT_EQ(read.GetProjectVersionNumber(), 320);

  // A project without a project tree has no version.
  CPrjDoc bare;
  bare.UseProjectContext(&context);
  EXPECT_EQ(bare.GetProjectVersionNumber(), -1);
}

// A turning panel's project whose record had no orientation lock is told to
// be saved as a new project instead of being asked to save; a Cancel in the
// progress window stops before the first page, and the list is emptied all
// the same.
TEST_F(KelvoRecordsTest, AnUpdateOfATurningProjectWithoutOrientationLockAsksForSaveAsAndACancelStopsBeforeTheNextPage) {
  auto document = NewProject("Turn.qvp", "DOC-KELVO-TURN");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CProperty* root = document->GetProjectSWF().PropertyRoot;
  CProperty* lock = root->FindPropertyByKey("Root.Properties.LockOrientation", 0);
  ASSERT_NE(lock, nullptr);
  lock->GetParent()->DeleteChild(lock);
  Edit("Page.xsd", "<xs:element name=\"PageThemeJoin\"",
       "<xs:element name=\"PageFlipSound\" type=\"xs:string\"/>\n<xs:element name=\"PageThemeJoin\"");
  Edit("Page.xml", "<PageThemeJoin>", "<PageFlipSound>Chime</PageFlipSound><PageThemeJoin>");
  struct Cancelling : qv::IProgressWndView {
    void Pump(CProgressWnd& window) override { window.Cancel(); }
  };
  qv::ProgressWndViewMaker before =
      std::exchange(context.progressViews, [](CProgressWnd&) { return std::make_unique<Cancelling>(); });
  messages.clear();
  styles.clear();
  EXPECT_EQ(document->UpdateControls(0), CPrjDoc::kUpdateWantsSaveAs);
  context.progressViews = std::move(before);
  EXPECT_EQ(
      messages,
      std::vector<std::string>{
          "Success! All controls have been updated to the new version.\nPlease perform a Save As to New Project."});
  EXPECT_EQ(styles, std::vector<UINT>{MB_ICONQUESTION | MB_OK});
  EXPECT_EQ(Value(main->GetFlashContainer().GetPagePropertyTree(), "Root.Properties.PageFlipSound"), "(missing)");
  EXPECT_TRUE(document->GetKelvo().PagesToUpdate().empty());
  EXPECT_FALSE(document->IsProgressShown());
  // Told once: the next update asks to save.
  messages.clear();
  EXPECT_EQ(document->UpdateControls(0), 1);
  EXPECT_EQ(Value(main->GetFlashContainer().GetPagePropertyTree(), "Root.Properties.PageFlipSound"), "Chime");
  EXPECT_EQ(messages,
            std::vector<std::string>{"Success! All controls have been updated to the new version.\nSave Project Now?"});
}

// Shows the update's progress window as lines "text | bar | inner bar":
// one line for every change of what it shows, one for every pump (a page
// begins), and presses Cancel on the given pump (0: never).
class UpdateProgressView : public qv::IProgressWndView {
 public:
  UpdateProgressView(std::vector<std::string>& lines, int cancelOnPump)
      : m_lines(lines), m_cancelOnPump(cancelOnPump) {}
  void Changed(const CProgressWnd& window) override {
    const std::string line = window.GetText() + " | " + Bars(window);
    if (line != m_last) m_lines.push_back(line);
    m_last = line;
  }
  void Pump(CProgressWnd& window) override {
    m_lines.push_back("pump | " + Bars(window));
    if (++m_pumps == m_cancelOnPump) window.Cancel();
  }

 private:
  static std::string Bars(const CProgressWnd& window) {
    const CProgressWnd::Bar& inner = window.GetInnerBar();
    return std::to_string(window.GetPos()) + "/" + std::to_string(window.GetUpper()) + " | " +
           (window.IsInnerBarShown() ? std::to_string(inner.pos) + "/" + std::to_string(inner.upper) : "hidden");
  }
  std::vector<std::string>& m_lines;
  int m_cancelOnPump;
  int m_pumps = 0;
  std::string m_last;
};

// "Update All Controls" counts the pages on the bar and the controls of the
// page being updated on the inner bar: each page sets it to 0 .. its
// controls and each control steps it before its text. A Cancel is heard
// between pages: the pages before it are updated, the others are not, and
// the list is emptied all the same.
TEST_F(KelvoRecordsTest, UpdateAllControlsCountsThePagesControlsOnTheInnerBarAndACancelStopsBetweenPages) {
  const std::vector<std::string> whole = {
      " | 0/100 | hidden",
      " | 0/3 | hidden",
      "Updating controls. Please wait... | 0/3 | hidden",
      "Updating controls. Please wait... | 0/3 | 0/100",
      "pump | 0/3 | 0/100",
      "Updating controls. Please wait... | 1/3 | 0/100",
      "Updating controls. Please wait... | 1/3 | 0/1",
      "Updating controls. Please wait... | 1/3 | 1/1",
      "Updating Page 'Volume'\nControl 'Slider' 1 out of 1.\nPlease wait... | 1/3 | 1/1",
      "pump | 1/3 | 1/1",
      "Updating Page 'Volume'\nControl 'Slider' 1 out of 1.\nPlease wait... | 2/3 | 1/1",
      "Updating Page 'Volume'\nControl 'Slider' 1 out of 1.\nPlease wait... | 2/3 | 0/1",
      "Updating Page 'Volume'\nControl 'Slider' 1 out of 1.\nPlease wait... | 2/3 | 0/2",
      "Updating Page 'Volume'\nControl 'Slider' 1 out of 1.\nPlease wait... | 2/3 | 1/2",
      "Updating Page 'Main'\nControl 'Button' 1 out of 2.\nPlease wait... | 2/3 | 1/2",
      "Updating Page 'Main'\nControl 'Button' 1 out of 2.\nPlease wait... | 2/3 | 2/2",
      "Updating Page 'Main'\nControl 'Gauge' 2 out of 2.\nPlease wait... | 2/3 | 2/2",
      "pump | 2/3 | 2/2",
      "Updating Page 'Main'\nControl 'Gauge' 2 out of 2.\nPlease wait... | 3/3 | 2/2",
      "Updating Page 'Main'\nControl 'Gauge' 2 out of 2.\nPlease wait... | 3/3 | 0/2",
      "Updating Page 'Main'\nControl 'Gauge' 2 out of 2.\nPlease wait... | 3/3 | 0/0",
  };
  // The lines up to the given pump (all of them for 0).
  auto upToPump = [&](int pump) {
    std::vector<std::string> out;
    int pumps = 0;
    for (const std::string& line : whole) {
      out.push_back(line);
      if (line.rfind("pump", 0) == 0 && ++pumps == pump) break;
    }
    return out;
  };
  const struct {
    int cancelOnPump;
    std::vector<const char*> updated;
  } cases[] = {
      {0, {"Main", "Lobby"}},
      {1, {}},
      {2, {}},
      {3, {"Main"}},
  };
  // A project for each case, made before a newer page schema is installed.
  std::vector<std::unique_ptr<CPrjDoc>> documents;
  for (const auto& c : cases) {
    auto document = NewProject("Hall" + std::to_string(c.cancelOnPump) + ".qvp", "DOC-KELVO");
    CPrjItem* main = document->CreatePageItem("Main", FALSE);
    CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
    document->CreatePageItem("Lobby", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(10, 20, 130, 60), "Lights");
    richtest::AddControl(*main, 2, "Gauge", CRect(10, 80, 130, 120), "Level");
    richtest::AddControl(*volume, 1, "Slider", CRect(10, 20, 130, 60), "Volume");
    documents.push_back(std::move(document));
  }
  Edit("Page.xsd", "<xs:element name=\"PageThemeJoin\"",
       "<xs:element name=\"PageFlipSound\" type=\"xs:string\"/>\n<xs:element name=\"PageThemeJoin\"");
  Edit("Page.xml", "<PageThemeJoin>", "<PageFlipSound>Chime</PageFlipSound><PageThemeJoin>");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.cancelOnPump);
    CPrjDoc* document = documents[i].get();
    std::vector<std::string> lines;
    const int cancelOnPump = c.cancelOnPump;
    qv::ProgressWndViewMaker before = std::exchange(context.progressViews, [&lines, cancelOnPump](CProgressWnd&) {
      return std::make_unique<UpdateProgressView>(lines, cancelOnPump);
    });
    answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
    EXPECT_EQ(document->UpdateControls(0), 1);
    context.progressViews = std::move(before);
    EXPECT_EQ(lines, upToPump(c.cancelOnPump));
    std::vector<std::string> updated;
    for (CPrjItem* page : {document->FindPageByName("Main"), document->FindPageByName("Lobby")})
      if (Value(page->GetFlashContainer().GetPagePropertyTree(), "Root.Properties.PageFlipSound") == "Chime")
        updated.push_back(page->GetPageName().GetString());
    EXPECT_EQ(updated, std::vector<std::string>(c.updated.begin(), c.updated.end()));
    EXPECT_TRUE(document->GetKelvo().PagesToUpdate().empty());
    EXPECT_FALSE(document->IsProgressShown());
    EXPECT_EQ(messages.back(), "Success! All controls have been updated to the new version.\nSave Project Now?");
  }
}

}  // namespace

namespace {

// The next free join of a rich control's join row: the project's, its
// pages' and its controls' rows of the same kind and the joins written in
// label markup are used; a row whose key names a text is served as serial.
TEST_F(KelvoRecordsTest, TheNextFreeJoinOfARichRowSkipsEveryJoinOfItsKindTheProjectUses) {
  EXPECT_EQ(CPrjDoc::GetJoinFromMarkup("<nwxa>", "Level <nwxa>25?"), 25);
  EXPECT_EQ(CPrjDoc::GetJoinFromMarkup("<nwxa>", "<nwxa>0? then <nwxa>7?"), 7);
  EXPECT_EQ(CPrjDoc::GetJoinFromMarkup("<nwxa>", "<nwxd>25?"), 0);
  EXPECT_EQ(CPrjDoc::GetJoinFromMarkup("<nwxs>", "<nwxs>12"), 0);  // no "?" after it

  auto document = NewProject("Lobby.qvp", "DOC-KELVO-JOINS");  // digital 1-6, analog 1-3, serial 1-4
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  constexpr int kDigital = 8, kAnalog = 7, kSerial = 9, kLabel = 45;
  mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(10, 20, 130, 60), "Lights");
  CProperty* press = button.PropertyRoot->AddChildProperty("PressJoin", "Press Join", kDigital, 0);
  press->SetValue("0");
  // Nothing of its kind in use yet.
  EXPECT_EQ(document->AssignFreePropertyJoin(*press), 1);
  button.PropertyRoot->AddChildProperty("FeedbackJoin", "Feedback Join", kDigital, 0)->SetValue("1");
  mySWF& slider = richtest::AddControl(*volume, 1, "Slider", CRect(10, 20, 130, 60), "Volume");
  slider.PropertyRoot->AddChildProperty("PressJoin", "Press Join", kDigital, 0)->SetValue("2");
  CProperty* level = slider.PropertyRoot->AddChildProperty("LevelJoin", "Level Join", kAnalog, 0);
  level->SetValue("1");
  // Label markup names joins of every kind.
  button.PropertyRoot->AddChildProperty("Caption", "Caption", kLabel, 0)->SetValue("On <nwxd>3? at <nwxa>2?");
  mySWF& text = richtest::AddControl(*main, 2, "Text", CRect(10, 80, 130, 120), "Name");
  CProperty* name = text.PropertyRoot->AddChildProperty("TextJoin", "Text Join", kDigital, 0);
  name->SetValue("0");
  text.PropertyRoot->AddChildProperty("SerialJoin", "Serial Join", kSerial, 0)->SetValue("1");
  text.PropertyRoot->AddChildProperty("Caption", "Caption", kLabel, 0)->SetValue("<nwxs>2?");
  // The page's own rows count too.
  main->GetFlashContainer()
      .GetPagePropertyTree()
      ->AddChildProperty("PageJoin", "Page Join", kDigital, 0)
      ->SetValue("4");
  // A control taken off the page does not.
  mySWF& gone = richtest::AddControl(*main, 3, "Button", CRect(200, 20, 300, 60), "Gone");
  gone.PropertyRoot->AddChildProperty("PressJoin", "Press Join", kDigital, 0)->SetValue("5");
  gone.Removed = true;
  const struct {
    CProperty* row;
    int expected;
  } rows[] = {{press, 5}, {level, 3}, {name, 3}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row->GetName().GetString());
    EXPECT_EQ(document->AssignFreePropertyJoin(*r.row), r.expected);
  }
  std::vector<CProperty*> found;
  // Four rows of the controls, the page's row and the caption.
  EXPECT_EQ(document->CollectJoinProperties(kDigital, found, "<nwxd>"), 6);
}

}  // namespace

namespace {

// A control's rows of both layouts, scales included, with their values.
void AddLayoutRows(mySWF& child) {
  CProperty* properties = child.PropertyRoot->FindPropertyByKey("Root.Properties", 0);
  if (!properties) properties = child.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0);
  for (const char* group : {"PositionAndSize", "RotatedPositionAndSize"}) {
    const bool rotated = group[0] == 'R';
    CProperty* rows = properties->AddChildProperty(group, group, 0, 0);
    const int place[] = {rotated ? child.RotatedLeft : child.Left, rotated ? child.RotatedTop : child.Top,
                         rotated ? child.RotatedWidth : child.Width, rotated ? child.RotatedHeight : child.Height};
    int i = 0;
    for (const char* name : {"Left", "Top", "Width", "Height"})
      rows->AddChildProperty(name, name, 1, 0)->SetValue(CString(std::to_string(place[i++]).c_str()));
    for (const char* name : {"ScaleX", "ScaleY"}) rows->AddChildProperty(name, name, 1, 0)->SetValue("1.5");
  }
  child.AssignUniquePropId(child.PropertyRoot);
}

// Both layouts' rows of a record: "Left Top Width Height ScaleX ScaleY | ...".
CString LayoutRows(const mySWF& record) {
  CString text;
  for (const char* group : {"PositionAndSize", "RotatedPositionAndSize"}) {
    if (group[0] == 'R') text += "| ";
    for (const char* name : {"Left", "Top", "Width", "Height", "ScaleX", "ScaleY"}) {
      const CProperty* p = record.PropertyRoot->FindPropertyByKey(CString("Root.Properties.") + group + "." + name, 0);
      text += (p ? p->GetValue() : CString("?")) + " ";
    }
  }
  return text;
}

}  // namespace

// "Reset Rotated Project Layout": the designer is asked; on Yes every page
// shown turned goes back to its primary layout and every subpage
// reference forgets its turned place, size and scales, while the other
// controls keep theirs; the hidden page is left alone. Refused while
// another long task holds the project.
TEST_F(KelvoRecordsTest, ResettingTheProjectsRotatedLayoutTurnsEveryPageBackAndPlacesItsReferencesAfresh) {
  auto document = NewProject("Turn.qvp", "DOC-KELVO-TURN");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* hall = document->CreatePageItem("Hall", FALSE);
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  ASSERT_TRUE(main && hall && volume);
  mySWF& button = AddPlacedControl(*main, 1, CRect(10, 20, 130, 70));
  button.RotatedLeft = 40, button.RotatedTop = 30, button.RotatedWidth = 120, button.RotatedHeight = 50;
  mySWF& reference = richtest::AddControl(*main, 2, "Volume", CRect(200, 100, 600, 400), "");
  reference.IsSubpageRef = 1;
  reference.RotatedLeft = 60, reference.RotatedTop = 70, reference.RotatedWidth = 300, reference.RotatedHeight = 200;
  reference.ScaleX = reference.ScaleY = reference.RotatedScaleX = reference.RotatedScaleY = 1.5f;
  AddLayoutRows(reference);
  mySWF& hallReference = richtest::AddControl(*hall, 1, "Volume", CRect(0, 0, 400, 300), "");
  hallReference.IsSubpageRef = 1;
  mySWF& hidden = richtest::AddControl(*document->GetDummyFlashPage(), 1, "Volume", CRect(0, 0, 400, 300), "");
  hidden.IsSubpageRef = 1;
  hidden.RotatedLeft = 5;
  main->SetRotatedLayout(TRUE);
  const CString before = LayoutRows(reference);
  ASSERT_EQ(before, "200 100 400 300 1.5 1.5 | 60 70 300 200 1.5 1.5 ");
  for (CPrjItem* page : {main, hall, volume}) page->SetModified(FALSE);

  RefitListener refits;
  refits.ListenTo(document.get());
  // Refused while the project's progress window is held by another task.
  document->ShowProgress(3, 0);
  messages.clear();
  EXPECT_EQ(document->ResetAllPagesOrientation(), -1);
  document->EndProgress();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Application is busy. Please wait until previous task has finished and try again.");
  // Answered No: nothing changes.
  messages.clear();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_EQ(document->ResetAllPagesOrientation(), -1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "All pages will be set back to primary orientation. Proceed?");
  EXPECT_TRUE(main->GetRotatedLayout());
  EXPECT_EQ(LayoutRows(reference), before);
  EXPECT_TRUE(refits.pages.empty());

  answer = [](const qv::ui::MessageBoxRequest& box) {
    return box.style == (MB_YESNO | MB_ICONQUESTION) ? IDYES : IDNO;
  };
  // Main turned back and its reference reset; Hall's reference has no
  // turned place to forget: Hall is not counted.
  EXPECT_EQ(document->ResetAllPagesOrientation(), 1);
  EXPECT_FALSE(main->GetRotatedLayout());
  EXPECT_EQ(LayoutRows(reference), "200 100 400 300 1 1 | -1 -1 0 0 1 1 ");
  EXPECT_EQ(reference.RotatedLeft, -1);
  EXPECT_EQ(reference.RotatedTop, -1);
  EXPECT_EQ(reference.RotatedWidth, 0);
  EXPECT_EQ(reference.RotatedHeight, 0);
  for (float scale : {reference.ScaleX, reference.ScaleY, reference.RotatedScaleX, reference.RotatedScaleY})
    EXPECT_EQ(scale, 1.0f);
  // The primary place of the reference and the other control's turned place stay.
  EXPECT_EQ(reference.Left, 200);
  EXPECT_EQ(button.RotatedLeft, 40);
  EXPECT_EQ(button.RotatedWidth, 120);
  EXPECT_EQ(hidden.RotatedLeft, 5);
  EXPECT_TRUE(main->IsModified());
  EXPECT_FALSE(hall->IsModified());
  EXPECT_FALSE(volume->IsModified());
  // The view of the page changed is told to load it again; the progress is gone.
  EXPECT_EQ(refits.pages, std::vector<std::string>{"Main"});
  EXPECT_FALSE(document->IsProgressShown());
  // Nothing left to reset.
  refits.pages.clear();
  EXPECT_EQ(document->ResetAllPagesOrientation(), 0);
  EXPECT_TRUE(refits.pages.empty());
}

// Before the pages are fitted to a new project size, each takes the size
// its container's page record holds: a subpage whose own size fell behind
// its record is fitted (and found too large) by its record's size.
TEST_F(KelvoRecordsTest, ARescaleFitsEachRichPageFromTheSizeItsContainerHolds) {
  auto document = NewProject("Stage.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* volume = document->CreatePageItem("Volume", TRUE);
  ASSERT_TRUE(main && volume);
  volume->GetFlashContainer().GetPageRecord().Width = 600;
  volume->GetFlashContainer().GetPageRecord().Height = 400;
  volume->SetPageSize(320, 240);
  // A record without a size leaves its page's size alone.
  CPrjItem* bare = document->CreatePageItem("Bare", TRUE);
  bare->GetFlashContainer().GetPageRecord().Width = 0;
  bare->SetPageSize(200, 100);
  EXPECT_EQ(document->ApplyContainerPageSizes(), 1);
  EXPECT_EQ(volume->GetPageSize(), CSize(600, 400));
  EXPECT_EQ(bare->GetPageSize(), CSize(200, 100));
  EXPECT_EQ(document->ApplyContainerPageSizes(), 0);

  volume->SetPageSize(320, 240);
  document->GetKelvo().PanelState()->resizeSubpages = false;
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  EXPECT_EQ(document->RescaleAllPages(500, 300, 1024, 600), 2);
  EXPECT_TRUE(document->GetForceScaling());
  const CSize fitted = volume->GetPageSize();
  EXPECT_LE(fitted.cx, 500);
  EXPECT_LE(fitted.cy, 300);
}

// The pages of a project scaled to another size: a label scaled below 12
// is raised to 12, unless the project's new page size is that of the
// project pages were last copied from (the program's copy source), whose
// labels may be small.
TEST_F(KelvoRecordsTest, LabelsScaledBelowTwelveKeepTheirSizeOnlyForTheCopySourcesPageSize) {
  auto source = NewProject("Small.qvp", "DOC-KELVO");
  source->GetPrjData()->m_nPageWidth = 800;
  source->GetPrjData()->m_nPageHeight = 400;
  for (const bool copiedFrom : {false, true}) {
    SCOPED_TRACE(copiedFrom ? "copied from an 800 x 400 project" : "no copy source");
    auto document = NewProject(copiedFrom ? "Big2.qvp" : "Big1.qvp", "DOC-KELVO");
    CPrjItem* main = document->CreatePageItem("Main", FALSE);
    ASSERT_NE(main, nullptr);
    mySWF& button =
        richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "<FONT size=\"14\">Lights</FONT>");
    button.FontInfo = "Arial|14|#FFFFFF|";
    document->GetKelvo().PanelState()->resizeAllPages = true;
    document->GetKelvo().PanelState()->resizeControls = true;
    GetQuorvelApp().SetCopySourceDoc(copiedFrom ? source.get() : nullptr);
    EXPECT_EQ(document->GetKelvo().IsCopySourcePageSize(CSize(800, 400)), copiedFrom);
    EXPECT_FALSE(document->GetKelvo().IsCopySourcePageSize(CSize(1024, 600)));
    answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
    EXPECT_EQ(document->RescaleAllPages(800, 400, 1024, 600), 2);
    // 14 by 400 / 600 (the direction that shrank most), cut toward zero: 9.
    const std::string shown = copiedFrom ? "<FONT size=\"9\">Lights</FONT>" : "<FONT size=\"12\">Lights</FONT>";
    EXPECT_EQ(std::string(button.PropertyRoot->FindPropertyByName("Label", 1)->GetValue().GetString()), shown);
    EXPECT_EQ(std::string(button.FontInfo.GetString()), copiedFrom ? "Arial|9|#FFFFFF|" : "Arial|12|#FFFFFF|");
    GetQuorvelApp().SetCopySourceDoc(nullptr);
  }
}

namespace {

// A record with the rows of both layouts' sizes.
mySWF& AddSizedRecord(CPrjItem& page, int id, int reference, CSize size, CSize rotated) {
  mySWF& record = richtest::AddControl(page, id, "Volume", CRect(CPoint(0, 0), size), "");
  record.IsSubpageRef = reference;
  record.RotatedWidth = rotated.cx;
  record.RotatedHeight = rotated.cy;
  AddLayoutRows(record);
  return record;
}

CString SizeRows(const mySWF& record) {
  CString text;
  for (const char* key : {"PositionAndSize.Width", "PositionAndSize.Height", "RotatedPositionAndSize.Width",
                          "RotatedPositionAndSize.Height"}) {
    const CProperty* p = record.PropertyRoot->FindPropertyByKey(CString("Root.Properties.") + key, 0);
    text += (p ? p->GetValue() : CString("?")) + " ";
  }
  return text;
}

}  // namespace

// On a phone panel that turns (a 1024 x 600 project, 40 pixels kept by the
// app when turned) the sizes of both layouts are kept in step: a page's
// turned size follows from its own, a subpage reference fills the layout
// it does not show from the one it shows, keeping what it has. Another
// compiler's panel leaves every size alone.
TEST_F(KelvoRecordsTest, TheSizesOfBothLayoutsAreKeptInStepOnAPhonePanelThatTurns) {
  const struct {
    const char* panel;
    int reference;
    bool turned;
    CSize size, rotated;
    const char* rows;
  } cases[] = {
      {"DOC-KELVO-PHONE", 0, false, {1024, 600}, {0, 0}, "1024 600 640 984 "},
      // Shown turned, a page's turned size still follows from its primary one.
      {"DOC-KELVO-PHONE", 0, true, {1024, 600}, {700, 900}, "1024 600 640 984 "},
      {"DOC-KELVO-PHONE", 1, false, {1024, 600}, {0, 0}, "1024 600 640 984 "},
      {"DOC-KELVO-PHONE", 1, false, {500, 300}, {0, 0}, "500 300 500 300 "},
      {"DOC-KELVO-PHONE", 1, false, {500, 300}, {700, 0}, "500 300 640 300 "},
      {"DOC-KELVO-PHONE", 1, true, {0, 0}, {640, 984}, "1024 600 640 984 "},
      {"DOC-KELVO-PHONE", 1, true, {0, 0}, {640, 500}, "1024 500 640 500 "},
      {"DOC-KELVO-PHONE", 1, true, {300, 0}, {200, 150}, "300 150 200 150 "},
      {"DOC-KELVO-TURN", 1, false, {1024, 600}, {0, 0}, "1024 600 0 0 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " " + std::to_string(c.size.cx) + "x" + std::to_string(c.size.cy) + " / " +
                 std::to_string(c.rotated.cx) + "x" + std::to_string(c.rotated.cy) + (c.turned ? " turned" : ""));
    auto document = NewProject("Phone.qvp", c.panel);
    ASSERT_EQ(document->GetProjectPageSize(), CSize(1024, 600));
    CPrjItem* main = document->CreatePageItem("Main", FALSE);
    main->SetRotatedLayout(c.turned ? TRUE : FALSE);
    mySWF& record = AddSizedRecord(*main, c.reference ? 1 : 0, c.reference, c.size, c.rotated);
    document->GetKelvo().SyncControlSizeProperties(record, 1);
    EXPECT_EQ(SizeRows(record), c.rows);
    CString fields;
    fields.Format("%d %d %d %d ", record.Width, record.Height, record.RotatedWidth, record.RotatedHeight);
    EXPECT_EQ(fields, c.rows);
  }
}

namespace {

// The rows the project's index of Kelvo Graphics objects reads.
void AddObjectRows(mySWF& control, const char* join, const char* name) {
  CProperty* root = control.PropertyRoot;
  root->AddChildProperty("ControlName", "ControlName", 1, 0)->SetValue(control.Name);
  root->AddChildProperty("TargetControl", "TargetControl", 1, 0)->SetValue("");
  if (join) root->AddChildProperty("ControlJoin", "ControlJoin", 2, 0)->SetValue(join);
  if (name) root->AddChildProperty("ObjectName", "ObjectName", 1, 0)->SetValue(name);
}

}  // namespace

TEST_F(KelvoRecordsTest, AnOpenedProjectIndexesItsObjectsAndADroppedOrRemovedControlKeepsTheIndexInStep) {
  auto document = NewProject("Index.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* menu = document->CreatePageItem("Menu", FALSE);
  mySWF& play = richtest::AddControl(*main, 1, "Button", CRect(0, 0, 10, 10), "Play");
  AddObjectRows(play, "5", "Play");
  play.Guid = "G-PLAY";
  mySWF& title = richtest::AddControl(*menu, 1, "Label", CRect(0, 0, 10, 10), "Title");
  AddObjectRows(title, nullptr, "Title");
  // A project data source holding id 7.
  CProperty* project = document->GetProjectSWF().PropertyRoot;
  ASSERT_NE(project, nullptr);
  CProperty* sources = project->FindPropertyByName("DataSources", 1);
  if (!sources) sources = project->AddChildProperty("DataSources", "DataSources", 32, 0);
  CProperty* count = sources->FindPropertyByName("DataSourceCount", 1);
  if (!count) count = sources->AddChildProperty("DataSourceCount", "DataSourceCount", 2, 0);
  count->SetValue("1");
  CProperty* source = sources->AddChildProperty("DataSource uid=\"1\"", "DataSource uid=\"1\"", 32, 0);
  source->AddChildProperty("ControlJoin", "ControlJoin", 2, 0)->SetValue("7");
  source->AddChildProperty("FriendlyName", "FriendlyName", 1, 0)->SetValue("Amp");
  source->AddChildProperty("DSPGUID", "DSPGUID", 1, 0)->SetValue("G-DSP");

  CPrjKelvo& kelvo = document->GetKelvo();
  kelvo.RebuildKelvoObjectTables();
  CKelvoObjectTable& index = kelvo.KelvoObjects();
  ASSERT_EQ(index.Entries().size(), 2u);
  EXPECT_EQ(index.Entries()[0].controlName, "Button");
  EXPECT_EQ(index.Entries()[0].page, "Main");
  EXPECT_EQ(index.Entries()[0].key, "G-PLAY");
  EXPECT_EQ(index.Entries()[0].id, 5);
  const CKelvoObjectTable::Entry& dsp = index.Entries()[1];
  EXPECT_EQ(dsp.controlName, "DataSource uid=\"1\"");
  EXPECT_EQ(dsp.targetControl, "Amp");
  EXPECT_EQ(dsp.id, 7);
  EXPECT_EQ(dsp.page, "~DummyFlashPage");
  EXPECT_EQ(dsp.key, "G-DSP");
  ASSERT_EQ(index.NamedEntries().size(), 1u);
  EXPECT_EQ(index.NamedEntries()[0].objectName, "Title");
  EXPECT_EQ(title.KelvoObjectId, index.NamedEntries()[0].number);
  EXPECT_EQ(kelvo.GetDataSourceName(7), "DataSource uid=\"1\"");
  EXPECT_EQ(kelvo.GetDataSourceName(8), "");

  // A button dropped on the menu with the name already taken: a GUID, the
  // next free name and its entry; taken off again, it leaves the index.
  mySWF& again = richtest::AddControl(*menu, 2, "Button", CRect(0, 0, 10, 10), "Play");
  AddObjectRows(again, "6", "Play");
  kelvo.RegisterAddedKelvoObject(again, menu);
  EXPECT_FALSE(again.Guid.IsEmpty());
  EXPECT_EQ(again.PropertyRoot->FindPropertyByName("ObjectName", 1)->GetValue(), "Play_2");
  ASSERT_EQ(index.Entries().size(), 3u);
  EXPECT_EQ(index.Entries()[2].objectName, "Play_2");
  EXPECT_EQ(index.Entries()[2].page, "Menu");
  EXPECT_EQ(index.FindFreeKelvoObjectId(), 1);
  EXPECT_EQ(index.GetNextKelvoObjectId(), 8);
  kelvo.ForgetKelvoObject(again.Guid, again.KelvoObjectId, menu);
  EXPECT_EQ(index.Entries().size(), 2u);
  // A plain control registered by name, then removed by its number.
  mySWF& caption = richtest::AddControl(*main, 2, "Label", CRect(0, 0, 10, 10), "Caption");
  AddObjectRows(caption, nullptr, "Caption");
  kelvo.RegisterObjectNames(caption, main);
  ASSERT_EQ(index.NamedEntries().size(), 2u);
  EXPECT_EQ(caption.KelvoObjectId, index.NamedEntries()[1].number);
  kelvo.ForgetKelvoObject(caption.Guid, caption.KelvoObjectId, main);
  EXPECT_EQ(index.NamedEntries().size(), 1u);
  // A renamed page takes its objects' entries along.
  document->RenamePage(main, "Lobby", FALSE, FALSE);
  EXPECT_EQ(index.Entries()[0].page, "Lobby");
  kelvo.ForgetKelvoObject("G-PLAY", -1, main);
  EXPECT_EQ(index.Entries().size(), 1u);
}

namespace {

// The object property grid as the windows lend it to the project, its
// calls written down.
class GridRefreshWindows : public IKelvoWindows {
 public:
  CString PropertyXml(CPrjDoc&, CProperty*, const CString&, bool) override { return CString(); }
  bool HasObjectPropertyGrid() const override { return true; }
  void ShowPageProperties(CPrjItem* page) override {
    calls += "bind " + std::string(page ? page->GetPageName().GetString() : "(project)") + ";";
  }
  void RestoreSelectedRow() override { calls += "reselect;"; }
  void RefreshPropertyRow(CProperty*) override {}
  void ShowMessageLog() override {}
  void ClearMessageLog() override {}
  static std::string Name(const CProperty* root) { return root->GetName().GetString(); }
  std::string calls;
};

}  // namespace

// A record's tree shown in the grid: the grid is bound to the record's
// page, loaded with the tree and put back on the row the designer was on;
// a control's tree becomes the one its page's manager previews rows of.
TEST_F(KelvoRecordsTest, ARecordsGridRefreshBindsTheGridToItsPageReselectsTheRowAndHandsAControlsTreeToTheManager) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  GridRefreshWindows windows;
  context.kelvoWindows = &windows;
  // The grid loads the tree the document shows (kPropertyTreeShown).
  doctest::EventTap shown(qv::document::CDocumentEvent::kPropertyTreeShown, [&](const auto& event) {
    windows.calls += event.tree ? "load " + GridRefreshWindows::Name(event.tree) + ";" : "clear;";
  });
  shown.ListenTo(document.get());
  struct Lent {
    qv::document::ProjectContext& lent;
    ~Lent() { lent.kelvoWindows = nullptr; }
  } lent{context};
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  ASSERT_NE(main, nullptr);
  mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(20, 20, 140, 70), "Lights");
  CFlashObj& manager = document->GetKelvo().Manager();
  manager.m_pCurrentPageItem = nullptr;
  manager.m_pCurrentRoot = nullptr;
  const struct {
    mySWF* record;
    const char* calls;
  } rows[] = {
      {&document->GetProjectSWF(), "clear;bind ~DummyFlashPage;load DOC-KELVO;reselect;"},
      {&main->GetFlashContainer().GetPageRecord(), "clear;bind Main;load Main;reselect;"},
      {&button, "clear;bind Main;load Button;reselect;"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.calls);
    windows.calls.clear();
    manager.RedrawPropertyGrid(*row.record);
    EXPECT_EQ(windows.calls, row.calls);
  }
  EXPECT_EQ(manager.m_pCurrentPageItem, main);
  EXPECT_EQ(manager.m_pCurrentRoot, button.PropertyRoot);
  EXPECT_EQ(manager.m_pCurrentRecord, &button);
}
