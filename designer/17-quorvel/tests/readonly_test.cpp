// Commands that only read a project never write it: --summary, the copy of
// /s (whose source stays as it was) and an open by the application shell
// leave the project file byte for byte as it was and add no file beside it
// (a compile, /c or --compile, adds its log and its output and no more),
// for a project of one panel of every family the device database knows,
// whether the file holds every special page or none of them. The copy of
// /s keeps the project's interlock and sequence groups.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qvquorvel/cli.h"
#include "qvapp/app.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/subobject.h"
#include "qvdocument/richpages.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"
#include "qvwizard/logicgroup.h"

namespace fs = std::filesystem;

namespace {

// Every file below the folder with its bytes.
std::map<std::string, std::vector<BYTE>> FolderContents(const fs::path& folder) {
  std::map<std::string, std::vector<BYTE>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).string()] = qvtest::ReadFileBytes(entry.path());
  return files;
}

std::vector<std::string> Names(const std::map<std::string, std::vector<BYTE>>& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  return names;
}

// One panel of every family (panel code and compiler type) of the device
// database, the first of each in the database's order.
std::vector<std::string> OnePanelOfEveryFamily() {
  if (pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices") != PNL_OK) return {};
  std::vector<std::string> all;
  char name[PNL_TEXT_SIZE] = {};
  for (int rc = pnlGetFirstPanelType(name, sizeof name); rc == PNL_OK; rc = pnlGetNextPanelType(name, sizeof name))
    all.emplace_back(name);
  std::vector<std::string> panels;
  std::set<std::pair<int, int>> families;
  for (const std::string& panel : all)
    if (families.insert({pnlGetPanelCodeForPanel(panel.c_str()), pnlGetCompilerTypeForPanel(panel.c_str())}).second)
      panels.push_back(panel);
  return panels;
}

class ReadOnlyCommandsTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    qv::SetSettingsFolder(CString(dir.file("settings").c_str()));
    // The unpacked themes too stay in the test's folder, not the user's cache.
    qv::SetCacheFolder(CString(dir.file("cache").c_str()));
    // Save As keeps out of the folder of temporary files: the test's own.
    fs::create_directories(dir.file("tmp"));
    if (const char* tmp = std::getenv("TMPDIR")) m_tmp = tmp;
    m_hadTmp = std::getenv("TMPDIR") != nullptr;
    ::setenv("TMPDIR", dir.file("tmp").c_str(), 1);
    m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      messages.push_back(r.text.GetString());
      return qv::ui::SafeAnswer(r.style);
    });
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(m_previous);
    if (m_hadTmp)
      ::setenv("TMPDIR", m_tmp.c_str(), 1);
    else
      ::unsetenv("TMPDIR");
    qv::SetSettingsFolder(CString());
    qv::SetCacheFolder(CString());
  }

  // Runs the program; the exit status (its output kept in `out`).
  int Run(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"quorvel"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    char* buffer = nullptr;
    size_t length = 0;
    std::FILE* stream = open_memstream(&buffer, &length);
    std::FILE* err = std::tmpfile();
    const int status = qv::app::RunCommandLine(static_cast<int>(argv.size()), argv.data(), stream, err);
    std::fclose(stream);
    errors.clear();
    std::rewind(err);
    for (int c; (c = std::fgetc(err)) != EOF;) errors += static_cast<char>(c);
    std::fclose(err);
    out.assign(buffer, length);
    std::free(buffer);
    return status;
  }

  // A small project of the panel in the folder `projects`: a page with a
  // reference to a subpage, two interlock groups and a sequence group.
  // With `everySpecialPage` it also holds every special page (a popup
  // window the page refers to, a system bar, a window layout, a docking
  // release page and a page-group indicator); without it none of them,
  // not even those a new project of the panel gets.
  std::string MakeProject(const std::string& panel, bool everySpecialPage) {
    std::string file = panel + (everySpecialPage ? "-every" : "-none") + ".qvp";
    for (char& c : file)
      if (c == ' ') c = '_';
    const std::string path = dir.file("projects/" + file);
    fs::create_directories(dir.file("projects"));
    // A rich-control panel's project is made with a theme of the control
    // library installed (a program run installs its own library's).
    context.themes.installed = [] {
      return std::vector<qv::document::InstalledTheme>{{"Carbon.xml", "/themes/Carbon [System]/Carbon.xml"}};
    };
    CPrjDoc document;
    document.UseProjectContext(&context);
    EXPECT_TRUE(document.NewProjectOfType(qv::FromNativePath(path), panel.c_str())) << panel;
    CPrjItem* main = document.CreatePageItem("Main", FALSE);
    CPrjItem* sub = document.CreatePageItem("Sub", TRUE);
    document.SetFirstPage("Main");
    auto refer = [&](CPrjItem* to, int left) {
      CDrawObj* object = CQWNObjectFactory().NewObject(10, TRUE, left, 10, left + 40, 50);
      auto* reference = dynamic_cast<CSubObject*>(object);
      if (!reference) {
        delete object;
        return;
      }
      reference->SetPageItem(main);
      reference->SetSubpage(to);
      if (!main->AddObject(reference)) delete reference;
    };
    refer(sub, 10);
    if (everySpecialPage) {
      CPrjItem* popup = document.CreatePageItem("Volume Popup", TRUE);
      popup->GetPageData()->m_popup[0] = 1;
      refer(popup, 60);
      if (!document.HasSystemBarPage()) {
        CPrjItem* bar = document.CreatePageItem("System Bar", TRUE);
        bar->GetPageData()->m_bSystemBar = 1;
        bar->GetPageData()->m_popup[0] = 1;
      }
      document.CreatePageItem("Window Layout 1", FALSE)->GetPageData()->m_nKind = 6;
      document.CreatePageItem("Wallmount Docking Station Release", TRUE)->GetPageData()->m_nKind = 4;
      if (!document.FindPageGroupIndicatorPage())
        document.CreatePageItem("PageGroupIndicator", TRUE)->GetPageData()->m_nKind = 7;
    } else {
      document.RemoveSystemBarPages();
      document.RemoveDockingReleasePages();
      document.RemoveWindowLayoutPages();
      while (CPrjItem* indicator = document.FindPageGroupIndicatorPage()) document.DeletePage(indicator, 0);
    }
    CLogicGroup* logic = document.CreateLogicGroup();
    logic->AddInterlock("Lights");
    logic->AddInterlockJoin("Lights", 12);
    logic->AddInterlockJoin("Lights", 13);
    logic->AddInterlock("Sources");
    logic->AddInterlockJoin("Sources", 21);
    logic->AddSequenceGroup(500, "1,2,3");
    EXPECT_TRUE(document.OnSaveDocument(document.GetPathName())) << panel;
    return path;
  }

  qvtest::TempDir dir;
  std::vector<std::string> messages;
  // What the owner of the projects the test writes has installed (a
  // program run installs its own library's).
  qv::document::ProjectContext context;
  std::string out;
  // What the last run wrote to its error stream.
  std::string errors;

 private:
  qv::ui::MessageBoxPresenter m_previous;
  std::string m_tmp;
  bool m_hadTmp = false;
};

TEST_P(ReadOnlyCommandsTest, ReadingAProjectOfThePanelLeavesItsFileAsItWas) {
  const std::string panel = GetParam();
  for (const bool every : {true, false}) {
    const std::string what = panel + (every ? " with every special page" : " without special pages");
    const std::string path = MakeProject(panel, every);
    const fs::path folder = fs::path(path).parent_path();
    const auto before = FolderContents(folder);
    ASSERT_EQ(before.size(), 1u) << what;
    auto files = [&] { return ::testing::PrintToString(Names(FolderContents(folder))); };

    // A rich-control project is read with the control library's themes,
    // which the summary loads as the compile does.
    EXPECT_EQ(Run({"--summary", path}), 0) << what << "\n" << errors;
    EXPECT_TRUE(FolderContents(folder) == before) << what << " after --summary: " << files();
    EXPECT_NE(out.find("interlock groups: 2\nsequence groups: 1\n"), std::string::npos) << what << "\n" << out;

    EXPECT_EQ(Run({"/o", path, "/e"}), 0) << what << "\n" << errors << out;
    EXPECT_TRUE(FolderContents(folder) == before) << what << " after an open: " << files();

    // A compile writes its log and its output beside the project, and
    // nothing else: the project file and everything else there stay.
    for (const std::vector<std::string>& compile :
         {std::vector<std::string>{"/c", path, "/e"}, std::vector<std::string>{"--compile", path}}) {
      Run(compile);
      const auto after = FolderContents(folder);
      const std::string stem = fs::path(path).stem().string() + ".";
      // The rich-page families' project archive: "<title>_Project.zip" and
      // its copy named for the rack.
      const std::string archive = fs::path(path).stem().string() + "_Project.";
      for (const auto& [name, bytes] : before)
        EXPECT_TRUE(after.count(name) && after.at(name) == bytes) << what << " " << compile[0] << ": " << name;
      for (const auto& [name, bytes] : after) {
        if (before.count(name)) continue;
        const std::string ext = fs::path(name).extension().string();
        EXPECT_TRUE((name.rfind(stem, 0) == 0 || name.rfind(archive, 0) == 0) && ext != ".qvp" && ext != ".qvt" &&
                    ext != ".ASV")
            << what << " " << compile[0] << " wrote " << name;
        fs::remove(folder / name);
      }
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory()) fs::remove_all(entry.path(), ec);
    }
    ASSERT_TRUE(FolderContents(folder) == before) << what;

    const std::string copy = dir.file("copies/" + fs::path(path).filename().string());
    fs::create_directories(dir.file("copies"));
    // Browser projects are no longer saved at all (the copy is refused).
    const bool browser = pnlGetPanelCodeForPanel(panel.c_str()) == 2;
    EXPECT_EQ(Run({"/s", path, copy, "/e"}), browser ? 1 : 0) << what << "\n" << errors << out;
    EXPECT_TRUE(FolderContents(folder) == before) << what << " after /s: " << files();
    EXPECT_EQ(fs::exists(copy), !browser) << what;
    if (!browser) {
      // The copy keeps the logic groups, and reading it writes nothing either.
      const auto copies = FolderContents(dir.file("copies"));
      EXPECT_EQ(Run({"--summary", copy}), 0) << what << "\n" << errors;
      EXPECT_NE(out.find("interlock groups: 2\nsequence groups: 1\n"), std::string::npos) << what << "\n" << out;
      EXPECT_TRUE(FolderContents(dir.file("copies")) == copies) << what;
    }
    fs::remove_all(dir.file("copies"));
    fs::remove(path);
  }
}

INSTANTIATE_TEST_SUITE_P(OnePanelOfEveryFamily, ReadOnlyCommandsTest, ::testing::ValuesIn(OnePanelOfEveryFamily()),
                         [](const ::testing::TestParamInfo<std::string>& panel) {
                           std::string name = panel.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
