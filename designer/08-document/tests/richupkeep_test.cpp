// Upkeep of Kelvo Graphics projects: which subpages a reference or a
// subpage host keeps from being removed or shown twice, with the exact
// refusals; the page positions references record; the work files of a
// temporary import; a folder moved; the sound rows of the project record
// on a panel without sounds; the container's wide text in the code page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "document_test_support.h"
#include "richcontrol_records.h"
#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcore/paths.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvproperties/property.h"

using namespace doctest;
namespace fs = std::filesystem;

namespace {

class RichUpkeepTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon.xml"}};
    };
  }
  void TearDown() override { DocumentTest::TearDown(); }
  // A subpage host on the page showing the subpage, named by its type row.
  static mySWF& AddHost(CPrjItem& page, int id, const char* subpage) {
    mySWF& host = richtest::AddControl(page, id, "SubpageList", CRect(10, 10, 200, 200), "List");
    host.IsSubpageHost = 1;
    host.PropertyRoot->AddChildProperty("ControlName", "ControlName", 1, 0)->SetValue("List");
    host.PropertyRoot->AddChildProperty("Subpage", "Subpage", 49, 0)->SetValue(subpage);
    return host;
  }
  static mySWF& AddReference(CPrjItem& page, int id, const char* subpage) {
    mySWF& reference = richtest::AddControl(page, id, subpage, CRect(10, 220, 200, 300), subpage);
    reference.IsSubpageRef = 1;
    reference.PropertyRoot->AddChildProperty("PageID", "PageID", 1, 0)->SetValue("0");
    return reference;
  }
};

TEST_F(RichUpkeepTest, ASubpageThatAReferenceOrAHostShowsIsRefusedWithItsMessage) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  CPrjItem* other = document->CreatePageItem("Other", FALSE);
  document->CreatePageItem("Popup", TRUE);
  AddHost(*main, 1, "Popup");
  AddReference(*other, 1, "Popup");
  const std::string inUse =
      " is currently use by a Subpage Reference List control on page \"%\".\n Please remove the reference and try "
      "again.";
  auto warning = [&](const char* subpage, const char* page) {
    std::string text = "WARNING! \"" + std::string(subpage) + "\"" + inUse;
    text.replace(text.find('%'), 1, page);
    return text;
  };
  auto error = [](const char* subpage, const char* page) {
    return "ERROR! Subpage \"" + std::string(subpage) + "\" is already used in \"List\" on page \"" + page +
           "\".\n Can not add.";
  };
  const struct {
    const char* subpage;
    CPrjItem* page;
    int mode;
    std::string message;  // empty: not refused
  } cases[] = {
      {"Popup", nullptr, 1, warning("Popup", "Main")},
      {"Menu", nullptr, 1, ""},
      {"Popup", nullptr, 2, warning("Popup", "Other")},
      {"Menu", nullptr, 2, ""},
      {"Popup", other, 3, error("Popup", "Main")},
      {"Popup", main, 3, ""},  // the host is on the page itself
      {"Menu", other, 3, ""},
      {"Menu", other, 4, error("Menu", "Main")},  // any subpage a host on another page shows
      {"Menu", main, 4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.subpage) + " mode " + std::to_string(c.mode));
    messages.clear();
    EXPECT_EQ(document->CheckSubpageRefListUse(c.subpage, c.page, c.mode, FALSE), c.message.empty() ? 0 : 1);
    if (c.message.empty())
      EXPECT_TRUE(messages.empty());
    else
      EXPECT_EQ(messages, std::vector<std::string>{c.message});
  }
  // With the output flag the refusal goes to the message log.
  messages.clear();
  EXPECT_EQ(document->CheckSubpageRefListUse("Popup", nullptr, 2, TRUE), 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(document->GetLog().back(), CString(warning("Popup", "Other").c_str()));
}

TEST_F(RichUpkeepTest, AReferenceRecordsThePositionOfThePageItShowsWhenTheProjectIsWritten) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  document->CreatePageItem("Menu", TRUE);
  document->CreatePageItem("Popup", TRUE);
  mySWF& reference = AddReference(*main, 1, "Popup");
  mySWF& lost = AddReference(*main, 2, "Gone");
  document->UpdateSubpageReferencePageIds();
  const CString expected = std::to_string(document->GetPageIndex("Popup")).c_str();
  EXPECT_NE(expected, "0");
  EXPECT_EQ(reference.PropertyRoot->FindPropertyByName("PageID", 1)->GetValue(), expected);
  EXPECT_EQ(lost.PropertyRoot->FindPropertyByName("PageID", 1)->GetValue(), "0");  // no such page
  reference.PropertyRoot->FindPropertyByName("PageID", 1)->SetValue("7");
  ASSERT_TRUE(document->OnSaveDocument(CString(File("Lobby.qvp").c_str())));
  EXPECT_EQ(reference.PropertyRoot->FindPropertyByName("PageID", 1)->GetValue(), expected);
}

TEST_F(RichUpkeepTest, ThePagesAreCountedByKindAndAKindWithoutPagesCountsOne) {
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  using Counts = CPrjDoc::PageKindCounts;
  auto counted = [&] {
    document->CountPagesByKind();
    const Counts& c = document->GetPageKindCounts();
    return std::vector<int>{c.popups, c.subpages, c.pages};
  };
  // Only the project's own pages: every kind counts one.
  EXPECT_EQ(counted(), (std::vector<int>{1, 1, 1}));
  document->CreatePageItem("Main", FALSE);
  document->CreatePageItem("Setup", FALSE);
  document->CreatePageItem("Other", FALSE);
  document->CreatePageItem("Menu", TRUE);
  document->CreatePageItem("Keypad", TRUE)->GetPageData()->m_popup[0] = 1;
  document->CreatePageItem("Dialog", TRUE)->GetPageData()->m_popup[0] = 1;
  EXPECT_EQ(counted(), (std::vector<int>{2, 1, 3}));
  document->CreatePageItem("Help", TRUE);
  document->CreatePageItem("Tools", TRUE);
  EXPECT_EQ(counted(), (std::vector<int>{2, 3, 3}));
}

TEST_F(RichUpkeepTest, TheWorkFilesOfATemporaryImportGoAndOthersStay) {
  auto document = NewProject("Import.qvp", "DOC-KELVO");
  ASSERT_TRUE(document->OnSaveDocument(CString(File("Import.qvp").c_str())));
  fs::create_directories(File("swf/deep"));
  for (const char* name :
       {"Import.qvx", "Velkor.ini", "~.Manifest.dat", "~.HardKey.qvpage", "swf/a.swf", "swf/deep/b.swf", "Notes.txt"})
    std::ofstream(File(name)) << "x";
  document->DeleteWorkFiles();
  for (const char* gone : {"Import.qvp", "Import.qvx", "Velkor.ini", "~.Manifest.dat", "~.HardKey.qvpage", "swf"})
    EXPECT_FALSE(fs::exists(File(gone))) << gone;
  EXPECT_TRUE(fs::exists(File("Notes.txt")));
}

TEST_F(RichUpkeepTest, AFolderTreeMovesWithItsFilesOverwritingThoseOfTheTarget) {
  fs::create_directories(File("from/sub"));
  fs::create_directories(File("to"));
  std::ofstream(File("from/a.txt")) << "new a";
  std::ofstream(File("from/sub/b.txt")) << "b";
  std::ofstream(File("to/a.txt")) << "old a";
  CPrjDoc::MoveFolderTree(File("from").c_str(), File("to").c_str());
  EXPECT_FALSE(fs::exists(File("from")));
  std::ifstream a(File("to/a.txt"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), "new a");
  EXPECT_TRUE(fs::exists(File("to/sub/b.txt")));
}

TEST_F(RichUpkeepTest, ThePanelsSoundRowsFollowItsVersionAndWhatItHas) {
  for (const char* panel : {"DOC-KELVO", "DOC-KELVO-QUIET"}) {
    SCOPED_TRACE(panel);
    auto document = NewProject(std::string(panel) + ".qvp", panel);
    CProperty* root = document->GetProjectSWF().PropertyRoot;
    ASSERT_NE(root, nullptr);
    CProperty* properties = root->AddChildProperty("Properties", "Properties", 32, 0);
    properties->AddChildProperty("Sounds", "Sounds", 0, 0)
        ->AddChildProperty("NumSounds", "NumSounds", 1, 0)
        ->SetValue("0");
    properties->AddChildProperty("KeyClicks", "KeyClicks", 1, 0);
    document->SyncSoundProperties(CString());
    // Below 21290000 a panel's rows stay whatever it has.
    const bool kept = std::string(panel) == "DOC-KELVO";
    EXPECT_EQ(properties->FindPropertyByName("Sounds", 1) != nullptr, kept);
    EXPECT_EQ(properties->FindPropertyByName("KeyClicks", 1) != nullptr, kept);
  }
}

// The project's key-click sounds read from its tree: the list's sounds up
// to its count, each with its join, then the key-click rows' sounds; a
// file without its full path is found in the folder given. A count that
// is missing reads no list sound; one that is no whole number reads none
// and says so.
TEST_F(RichUpkeepTest, TheProjectsKeyClickSoundsAreReadFromItsTreeUpToItsSoundCount) {
  using Sound = CPrjDoc::KeyClickSound;
  const struct {
    const char* count;  // nullptr: no "NumSounds"
    int result;
    std::vector<std::string> read;  // file, path, join, key click
  } cases[] = {
      {"2", 3, {"chime.wav /media/chime.wav 15 0", "bell.wav /sounds/bell.wav 3 0", "click.wav /sounds/click.wav 0 1"}},
      {"3", 3, {"chime.wav /media/chime.wav 15 0", "bell.wav /sounds/bell.wav 3 0", "click.wav /sounds/click.wav 0 1"}},
      {"0", 1, {"click.wav /sounds/click.wav 0 1"}},
      {nullptr, 1, {"click.wav /sounds/click.wav 0 1"}},
      {"two", -1, {"click.wav /sounds/click.wav 0 1"}},
      {"-1", -1, {"click.wav /sounds/click.wav 0 1"}},
      {"", -1, {"click.wav /sounds/click.wav 0 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count ? c.count : "(none)");
    auto document = NewProject("Chimes.qvp", "DOC-KELVO");
    CProperty* root = document->GetProjectSWF().PropertyRoot;
    ASSERT_NE(root, nullptr);
    CProperty* properties = root->FindPropertyByName("Properties", 1);
    if (!properties) properties = root->AddChildProperty("Properties", "Properties", 32, 0);
    CProperty* sounds = properties->AddChildProperty("Sounds", "Sounds", 0, 0);
    if (c.count) sounds->AddChildProperty("NumSounds", "NumSounds", 1, 0)->SetValue(c.count);
    // Sound 1 before sound 0: the list is read by its numbers; sound 2
    // names no file.
    for (const auto& [uid, file, join] :
         {std::tuple{1, "bell.wav", "3"}, std::tuple{0, "chime.wav", "15"}, std::tuple{2, "<None>", "4"}}) {
      CString label;
      label.Format("Sound uid=\"%d\"", uid);
      CProperty* item = sounds->AddChildProperty(label, label, 0, 0);
      CProperty* path = item->AddChildProperty("Path", "Path", 47, 0);
      path->SetValue(file);
      if (uid == 0) path->SetSoundPath("/media/chime.wav");
      item->AddChildProperty("SoundJoin", "SoundJoin", 8, 0)->SetValue(join);
    }
    CProperty* clicks = properties->AddChildProperty("KeyClicks", "KeyClicks", 0, 0);
    clicks->AddChildProperty("KeyClickOn", "KeyClickOn", 16, 0)->SetValue("true");
    clicks->AddChildProperty("KeyClickSound", "KeyClickSound", 47, 0)->SetValue("click.wav");
    EXPECT_EQ(document->ReadKeyClickSounds("/sounds"), c.result);
    std::vector<std::string> read;
    for (const Sound& sound : document->GetKeyClickSounds())
      read.push_back(std::string(sound.file.GetString()) + " " + sound.path.GetString() + " " +
                     std::to_string(sound.join) + " " + (sound.keyClick ? "1" : "0"));
    EXPECT_EQ(read, c.read);
    // Without a folder a bare file keeps no path; the list is read anew.
    document->ReadKeyClickSounds(CString());
    ASSERT_FALSE(document->GetKeyClickSounds().empty());
    EXPECT_TRUE(document->GetKeyClickSounds().back().path.IsEmpty());
    EXPECT_EQ(document->GetKeyClickSounds().size(), c.read.size());
  }
  // A project without the rows reads none.
  auto bare = NewProject("Bare.qvp", "DOC-KELVO");
  EXPECT_EQ(bare->ReadKeyClickSounds("/sounds"), 0);
  EXPECT_TRUE(bare->GetKeyClickSounds().empty());
}

TEST_F(RichUpkeepTest, TheContainersWideTextKeepsItsBlanksAndDropsWhatTheCodePageLacks) {
  const struct {
    std::u16string wide;
    const char* text;
  } cases[] = {
      {u"", ""},
      {u"Level up", "Level up"},                // a single blank is kept
      {u"Level   up", "Level!#160;!#160; up"},  // three blanks: two marks and a blank
      {u"a  b  c", "a!#160; b!#160; c"},
      {u"Caf\u00e9  bar", "Caf\xe9!#160; bar"},
      {u"What?", "What?"},
      {u"x\u4e2d y?  z", "x y  z"},  // a character the code page lacks: every '?' goes, blanks as they are
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CPrjDoc::ConvertWideText(c.wide, 1033), CString(c.text));
  }
  EXPECT_EQ(CPrjDoc::ConvertWideText(u"a  b", 1049), CString("a!#160; b"));
}

}  // namespace

namespace {

// The page views as the zoom reads and sets them: each page's zoom, one
// client area, the zooms set.
class ZoomWindows : public IKelvoWindows {
 public:
  CString PropertyXml(CPrjDoc&, CProperty*, const CString&, bool) override { return CString(); }
  bool HasObjectPropertyGrid() const override { return false; }
  void ShowPageProperties(CPrjItem*) override {}
  void RestoreSelectedRow() override {}
  void RefreshPropertyRow(CProperty*) override {}
  void ShowMessageLog() override {}
  void ClearMessageLog() override {}
  int PageViewZoomPercent(CPrjItem* page) const override {
    const auto at = zooms.find(page);
    return at == zooms.end() ? 0 : at->second;
  }
  CSize PageViewClientSize(CPrjItem*) const override { return CSize(1000, 500); }
  void SetPageViewZoom(CPrjItem* page, double scale) override {
    zooms[page] = static_cast<int>(scale * 100 + 0.5);
    set.push_back(scale);
  }
  std::map<CPrjItem*, int> zooms;
  std::vector<double> set;
};

}  // namespace

TEST_F(RichUpkeepTest, TheActiveRichPageZoomsToAShareOfItsSizeOrItsWindowAndKeepsTheSlidersPlace) {
  ZoomWindows windows;
  context.kelvoWindows = &windows;
  struct Reset {
    qv::document::ProjectContext& lent;
    ~Reset() { lent.kelvoWindows = nullptr; }
  } reset{context};
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  CPrjItem* main = document->CreatePageItem("Main", FALSE);
  main->SetPageSize(800, 480);
  CPrjKelvo& kelvo = document->GetKelvo();
  // No active page, then a page without an open view: nothing is zoomed.
  EXPECT_FALSE(kelvo.ZoomActivePage(150, 14, 0, false));
  document->SetActivePageItem(main);
  EXPECT_FALSE(kelvo.ZoomActivePage(150, 14, 0, false));
  windows.zooms[main] = 100;
  const struct {
    int percent, position, fit;
    bool store;
    bool zoomed;
    CSize display;
    int stored;
  } cases[] = {
      {150, 14, 0, true, true, CSize(1200, 720), 14},    // 150 % of 800 x 480
      {150, 15, 0, false, false, CSize(1200, 720), 14},  // the same size again: nothing
      {50, 5, 1, false, true, CSize(500, 250), 14},      // half the window's client area
      {100, 10, 0, false, true, CSize(800, 480), 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    const size_t before = windows.set.size();
    EXPECT_EQ(kelvo.ZoomActivePage(c.percent, c.position, c.fit, c.store), c.zoomed);
    EXPECT_EQ(windows.set.size(), before + (c.zoomed ? 1 : 0));
    const RichPageZoom& zoom = *kelvo.PageZoom(main);
    EXPECT_EQ(zoom.sliderPosition, c.position);
    EXPECT_EQ(zoom.storedPosition, c.stored);
    EXPECT_EQ(zoom.displaySize, c.display);
  }
  EXPECT_EQ(kelvo.PageZoom(main)->fitSize, CSize(500, 250));
  EXPECT_EQ(kelvo.PageZoom(main)->baseDisplaySize, CSize(400, 240));  // what the half zoom showed
  // To the page's size, unless the window is asked for.
  EXPECT_TRUE(kelvo.ZoomActivePageToSize(200, 17, 0, true));
  EXPECT_EQ(windows.zooms[main], 200);
  EXPECT_EQ(kelvo.PageZoom(main)->displaySize, CSize(1600, 960));
  EXPECT_FALSE(kelvo.ZoomActivePageToSize(50, 5, 1, false));
  EXPECT_EQ(windows.zooms[main], 200);
  EXPECT_EQ(kelvo.PageZoom(main)->sliderPosition, 5);
  kelvo.ScaleActivePage(0.5);
  EXPECT_EQ(kelvo.PageZoom(main)->scaledSize, CSize(400, 240));
  // A project of another panel has no rich pages to zoom.
  auto classic = NewProject("Classic.qvp", "QV-3500");
  CPrjItem* page = classic->CreatePageItem("Main", FALSE);
  classic->SetActivePageItem(page);
  windows.zooms[page] = 100;
  EXPECT_FALSE(classic->GetKelvo().ZoomActivePage(150, 14, 0, false));
}

// A project of a rich-control panel is made or read only with the installed
// player and controls its owner knows of, the controls at 2.12.16.00 or
// later unless the version is ignored; every other panel needs neither.
TEST_F(RichUpkeepTest, ARichProjectNeedsTheInstalledPlayerAndControlsOfTheMinimumVersion) {
  const std::string missing = "Error! Cannot create project.\n";
  const std::string tooOld = "Error! Minimum version of Kelvo Graphics controls required to run quorvel is 2.12.16.00.";
  const struct {
    const char* panel;
    bool player, controls;
    const char* version;
    bool ignore;
    bool made;
    std::string report;
    UINT icon;
  } rows[] = {
      {"DOC-KELVO", true, true, "2.12.16.00", false, true, "", 0},
      {"DOC-KELVO", true, true, "2.13.0.00", false, true, "", 0},
      {"DOC-KELVO", true, true, "3", false, true, "", 0},
      {"DOC-KELVO", true, true, "2.12.15.99", false, false, tooOld, MB_ICONERROR},
      {"DOC-KELVO", true, true, "2.9.99.99", false, false, tooOld, MB_ICONERROR},
      {"DOC-KELVO", true, true, "2.12", false, false, tooOld, MB_ICONERROR},
      {"DOC-KELVO", true, true, "", false, false, tooOld, MB_ICONERROR},
      {"DOC-KELVO", true, true, "2.12.15.99", true, true, "", 0},
      {"DOC-KELVO", true, false, "", false, false, missing + "Kelvo Graphics controls are not installed.", MB_OK},
      {"DOC-KELVO", false, true, "2.12.16.00", false, false, missing + "Flash player is not installed.", MB_OK},
      {"DOC-KELVO", false, false, "", true, false,
       missing + "Flash player and Kelvo Graphics controls are not installed.", MB_OK},
      {"DOC-KEYS", false, false, "", false, true, "", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.panel) + " " + row.version);
    reports.clear();
    styles.clear();
    context.kelvoControls = {true, row.player, row.controls, row.version, row.ignore};
    auto document = std::make_unique<CPrjDoc>();
    document->UseProjectContext(&context);
    EXPECT_EQ(document->NewProjectOfType(CString(File("New.qvp").c_str()), row.panel) != FALSE, row.made);
    EXPECT_EQ(document->IsKelvoGraphicsProject() != FALSE, row.made && std::string(row.panel) == "DOC-KELVO");
    if (row.report.empty()) {
      EXPECT_TRUE(reports.empty()) << reports.front();
      continue;
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], row.report);
    EXPECT_EQ(styles.back(), MB_OK | row.icon);
  }
}

// A rich project written where the controls were installed is not read
// where they are older; an owner that knows no installation reads it.
TEST_F(RichUpkeepTest, ARichProjectIsNotReadWhereTheInstalledControlsAreOlder) {
  context.kelvoControls = {true, true, true, "2.12.16.00", false};
  auto document = NewProject("Lobby.qvp", "DOC-KELVO");
  document->CreatePageItem("Main", FALSE);
  const std::vector<BYTE> bytes = ArchiveBytes(*document);
  context.kelvoControls.version = "2.12.15.99";
  reports.clear();
  CPrjDoc older;
  older.UseProjectContext(&context);
  EXPECT_FALSE(LoadArchive(older, bytes));
  EXPECT_TRUE(GetQuorvelApp().IsSerializeErrorShown());
  EXPECT_EQ(reports, std::vector<std::string>{
                         "Error! Minimum version of Kelvo Graphics controls required to run quorvel is 2.12.16.00."});
  context.kelvoControls = {};
  CPrjDoc unknown;
  unknown.UseProjectContext(&context);
  EXPECT_TRUE(LoadArchive(unknown, bytes));
  EXPECT_TRUE(unknown.IsKelvoGraphicsProject());
}
