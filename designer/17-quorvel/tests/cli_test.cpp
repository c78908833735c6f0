// The design program's command line: names arrive as UTF-8 and reach the
// files they name; what it prints is UTF-8 whatever the code page holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qvquorvel/cli.h"
#include "qvapp/app.h"
#include "qvcore/codec.h"
#include "qvcore/paths.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/subobject.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "qvtest/testsupport.h"
#include "qvzip/zip.h"
#include "qvui/msgbox.h"

namespace fs = std::filesystem;

namespace {

// What a run printed and answered.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    qv::SetSettingsFolder(CString(dir.file("settings").c_str()));
    m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      messages.push_back(r.text.GetString());
      return IDOK;
    });
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter(m_previous);
    qv::SetSettingsFolder(CString());
  }

  Outcome Invoke(const std::vector<std::string>& args, bool processEnds = false) {
    std::vector<const char*> argv{"quorvel"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    char* outBuffer = nullptr;
    char* errBuffer = nullptr;
    size_t outLength = 0;
    size_t errLength = 0;
    std::FILE* out = open_memstream(&outBuffer, &outLength);
    std::FILE* err = open_memstream(&errBuffer, &errLength);
    Outcome run;
    run.status = qv::app::RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, nullptr, processEnds);
    std::fclose(out);
    std::fclose(err);
    run.out.assign(outBuffer, outLength);
    run.err.assign(errBuffer, errLength);
    std::free(outBuffer);
    std::free(errBuffer);
    return run;
  }

  qvtest::TempDir dir;
  std::vector<std::string> messages;

 private:
  qv::ui::MessageBoxPresenter m_previous;
};

TEST_F(CommandLineTest, ANameWithCharactersBeyondAsciiNamesTheFileItSays) {
  const std::string path = dir.file(
      "\xC3\x9C"
      "ber.qvp");  // "Über" in UTF-8
  const Outcome made = Invoke({"--make-demo", path});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, "quorvel: wrote the demo project " + path + "\n");
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(std::vector<std::string>{}, [&] {
    std::vector<std::string> others;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename() !=
              "\xC3\x9C"
              "ber.qvp" &&
          e.path().filename() != "settings")
        others.push_back(e.path().filename().string());
    return others;
  }());
  const Outcome summary = Invoke({"--summary", path});
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_EQ(summary.out.rfind(path + ":\npanel type: QLT-5000\n", 0), 0u) << summary.out;
}

TEST_F(CommandLineTest, TheSummaryPrintsPageNamesAsUtf8) {
  const std::string path = dir.file(
      "Gr\xC3\xBC\xC3\x9F"
      "e.qvp");  // "Grüße"
  {
    CPrjDoc document;
    ASSERT_TRUE(document.NewProjectOfType(qv::FromNativePath(path), "QLT-5000"));
    document.CreatePageItem(
        "\xDC"
        "ber",
        FALSE);  // "Über" in the code page
    document.SetFirstPage(
        "\xDC"
        "ber");
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
  }
  const Outcome summary = Invoke({"--summary", path});
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_NE(summary.out.find("first page: \xC3\x9C"
                             "ber\n"),
            std::string::npos)
      << summary.out;
  EXPECT_NE(summary.out.find("  \xC3\x9C"
                             "ber (page): 0 objects\n"),
            std::string::npos)
      << summary.out;
  EXPECT_EQ(summary.out.find('\xDC'), std::string::npos);  // no code-page byte
}

// A file that holds what its panel cannot show: the open leaves it out and
// says so with the conversion report, and the summary lists it apart from
// what the open kept, so that the two add up to what the file holds; what
// the open adds for the panel is named as such.
TEST_F(CommandLineTest, TheSummaryListsWhatAnOpenLeftOutAndWhatItAdded) {
  const std::string desk = dir.file("Desk.qvp");
  {
    CPrjDoc document;
    ASSERT_TRUE(document.NewProjectOfType(qv::FromNativePath(desk), "QV-3500"));
    CPrjItem* main = document.CreatePageItem("Main", FALSE);
    document.SetFirstPage("Main");
    CPrjItem* popup = document.CreatePageItem("Volume Popup", TRUE);
    popup->GetPageData()->m_popup[0] = 1;
    CPrjItem* keypad = document.CreatePageItem("Keypad", TRUE);
    CPrjItem* bar = document.CreatePageItem("System Bar", TRUE);
    bar->GetPageData()->m_bSystemBar = 1;
    bar->GetPageData()->m_popup[0] = 1;
    document.CreatePageItem("PageGroupIndicator", TRUE)->GetPageData()->m_nKind = 7;
    for (CPrjItem* shown : {popup, keypad}) {
      auto* reference = dynamic_cast<CSubObject*>(CQWNObjectFactory().NewObject(10, TRUE, 10, 10, 60, 60));
      ASSERT_NE(reference, nullptr);
      reference->SetPageItem(main);
      reference->SetSubpage(shown);
      ASSERT_TRUE(main->AddObject(reference));
    }
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
  }
  Outcome run = Invoke({"--summary", desk});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, desk +
                         ":\n"
                         "panel type: QV-3500\n"
                         "first page: Main\n"
                         "pages: 2 (1 pages, 1 subpages)\n"
                         "  Main (page): 1 objects\n"
                         "  Keypad (subpage): 0 objects\n"
                         "resources: 0\n"
                         "hard keys: 0\n"
                         "interlock groups: 0\n"
                         "sequence groups: 0\n"
                         "left out on opening, as the panel cannot show it: Popup Windows, System Bar, Page Groups\n"
                         "  Volume Popup (subpage): 0 objects\n"
                         "  System Bar (subpage): 0 objects\n"
                         "  PageGroupIndicator (subpage): 0 objects\n"
                         "  on Main: the reference to Volume Popup\n");
  // The open's notice is a line of the error output, no box.
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(run.err,
            "quorvel: The following objects and features are not supported by the target panel type and were not "
            "converted: Objects: Popup Windows System Bar Page Groups Features:\n");

  // A wall panel's project without the system bar and the page-group
  // indicator its panel needs.
  const std::string wall = dir.file("Wall.qvp");
  {
    CPrjDoc document;
    ASSERT_TRUE(document.NewProjectOfType(qv::FromNativePath(wall), "QLT-5000"));
    document.CreatePageItem("Main", FALSE);
    document.SetFirstPage("Main");
    document.RemoveSystemBarPages();
    while (CPrjItem* indicator = document.FindPageGroupIndicatorPage()) document.DeletePage(indicator, 0);
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
  }
  run = Invoke({"--summary", wall});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\nadded on opening for the panel: System Bar, PageGroupIndicator\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("left out"), std::string::npos) << run.out;
}

TEST_F(CommandLineTest, NamesThatOpenNoProjectEndWithAnError) {
  // Nothing there.
  const std::string missing = dir.file("Missing.qvp");
  Outcome run = Invoke({"--summary", missing});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvel: " + missing + ": no such project file\n");
  // A folder is no project, and none is made there.
  const std::string folder = dir.file("Ordner.qvp");
  fs::create_directory(folder);
  run = Invoke({"--summary", folder});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(run.err,
            "quorvel: The selected file is not a valid Norvane project file. The path names a folder, not a project "
            "file.\n");
  EXPECT_TRUE(fs::is_empty(folder));
  // A name the program's code page cannot hold is not taken for another.
  const std::string chinese = dir.file("\xE9\xA1\xB9\xE7\x9B\xAE.qvp");  // two CJK characters
  const std::string lookalike = dir.file("??.qvp");
  ASSERT_EQ(Invoke({"--make-demo", lookalike}).status, 0);
  run = Invoke({"--summary", chinese});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvel: " + chinese + ": the name has characters that code page 1252 cannot hold\n");
  run = Invoke({"--make-demo", chinese});
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(fs::exists(chinese));
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
}

// An archive named without its folder is taken from the working folder and
// unpacked beside itself there, as one named with "./" is.
TEST_F(CommandLineTest, AnArchiveNamedWithoutAFolderIsUnpackedBesideItselfInTheWorkingFolder) {
  std::vector<BYTE> project;
  {
    const std::string made = dir.file("made/Site.qvp");
    fs::create_directories(dir.file("made"));
    CPrjDoc document;
    ASSERT_TRUE(document.NewProjectOfType(qv::FromNativePath(made), "QLT-5000"));
    document.CreatePageItem("Main", FALSE);
    document.SetFirstPage("Main");
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
    project = qvtest::ReadFileBytes(made);
  }
  for (const char* name : {"Site.qva", "./Site.qva"}) {
    SCOPED_TRACE(name);
    const std::string work = dir.file(std::string("work") + (name[0] == '.' ? "-dotted" : "-bare"));
    fs::create_directories(work);
    {
      qv::zip::Writer archive;
      ASSERT_TRUE(archive.Open(work + "/Site.qva"));
      ASSERT_TRUE(archive.AddBytes("Site.qvp", project.data(), project.size(), 0));
      ASSERT_TRUE(archive.Close());
    }
    const fs::path before = fs::current_path();
    fs::current_path(work);
    const Outcome run = Invoke({"/o", name, "/e"});
    fs::current_path(before);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(qvtest::ReadFileBytes(work + "/Site/Site.qvp"), project);
    EXPECT_NE(run.out.find("Unpacking QVP " + work + "/Site/Site.qvp. Please wait...\n"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(work + "/Site.qva/Site"));
  }
}

// The design program's own command line names a file in its errors as it
// was given (UTF-8), not in the program's code page.
TEST_F(CommandLineTest, ErrorsOfTheActionsNameNonAsciiFilesInUtf8) {
  const std::string missing = dir.file(
      "\xC3\x9C"
      "ber.qvp");  // "Über" in UTF-8
  const Outcome run = Invoke({"/c", missing, "/e"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvel: " + missing + ": no such project file\n");
}

// A compile log that cannot be written beside the project (here a folder
// holds its name) is said on the error output and fails the run, with
// /c as with --compile.
TEST_F(CommandLineTest, ACompileLogThatCannotBeWrittenIsReported) {
  const std::string path = dir.file("Lobby.qvp");
  ASSERT_EQ(Invoke({"--make-demo", path}).status, 0);
  const std::string log = dir.file("Lobby.log");
  fs::create_directory(log);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--compile", path}, std::vector<std::string>{"/c", path, "/e"}}) {
    const Outcome run = Invoke(args);
    EXPECT_NE(run.status, 0) << args[0];
    EXPECT_NE(run.err.find("quorvel: " + log + ": the compile log could not be written\n"), std::string::npos)
        << args[0] << ": " << run.err;
    EXPECT_TRUE(fs::is_directory(log));
  }
}

// The compile of a process that ends next (the program's own run) leaves
// the document's memory to the process end: it compiles and reports as
// always, the project leaves the application's list and the project file
// is released, so that the program ends as after a full close.
TEST_F(CommandLineTest, ACompileWhoseProcessEndsNextClosesTheProjectAsAlways) {
  const std::string path = dir.file("Lobby.qvp");
  ASSERT_EQ(Invoke({"--make-demo", path}).status, 0);
  // A second compile of the project as the one to compare with: the first
  // adds the package, the later ones update it.
  ASSERT_EQ(Invoke({"--compile", path}).status, 0);
  const Outcome full = Invoke({"--compile", path});
  ASSERT_EQ(full.status, 0) << full.err;
  const std::vector<BYTE> log = qvtest::ReadFileBytes(dir.file("Lobby.log"));
  fs::remove(dir.file("Lobby.log"));
  const Outcome ending = Invoke({"--compile", path}, true);
  EXPECT_EQ(ending.status, 0) << ending.err;
  EXPECT_EQ(ending.out, full.out);
  EXPECT_EQ(ending.err, full.err);
  EXPECT_EQ(qvtest::ReadFileBytes(dir.file("Lobby.log")), log);
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  // The file is free: it can be replaced and opened again.
  EXPECT_EQ(Invoke({"--make-demo", path}).status, 0);
  EXPECT_EQ(Invoke({"--summary", path}).status, 0);
}

// A recent-file value of the user's store, empty when there is none.
CString RecentFile(int n) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Norvane\\Quorvel\\Recent File List", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return CString();
  char text[1024] = {0};
  DWORD type = 0;
  DWORD size = sizeof text - 1;
  const std::string name = "File" + std::to_string(n);
  const LONG read = RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  return read == ERROR_SUCCESS && type == REG_SZ ? CString(text) : CString();
}

// A compile from the command line puts its project at the head of the
// user's recent files and keeps the others behind it; a compile that
// finds the list as it would leave it does not write the store again.
TEST_F(CommandLineTest, ACompileHeadsTheRecentFilesAndKeepsTheOthers) {
  const std::string path = dir.file("Lobby.qvp");
  const std::string first = dir.file("First.qvp");
  const std::string second = dir.file("Second.qvp");
  for (const std::string& p : {path, first, second}) ASSERT_EQ(Invoke({"--make-demo", p}).status, 0);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Norvane\\Quorvel\\Recent File List", 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  for (const auto& [name, file] : {std::pair{"File1", first}, std::pair{"File2", second}})
    ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                            static_cast<DWORD>(file.size() + 1)),
              ERROR_SUCCESS);
  RegCloseKey(key);
  // A new process knows no recent files before it reads them.
  GetQuorvelApp().SetRecentFiles({});
  ASSERT_EQ(Invoke({"--compile", path}).status, 0);
  EXPECT_STREQ(RecentFile(1), path.c_str());
  EXPECT_STREQ(RecentFile(2), first.c_str());
  EXPECT_STREQ(RecentFile(3), second.c_str());
  EXPECT_STREQ(RecentFile(4), "");
  // The store is a file put in place whole: the same file (its inode) is
  // there after a compile that changes nothing in it.
  std::vector<fs::path> stores;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir.file("settings")))
    if (e.path().filename().string().find("registry-current-user") != std::string::npos &&
        e.path().extension() == ".txt")
      stores.push_back(e.path());
  ASSERT_EQ(stores.size(), 1u);
  struct stat before {};
  ASSERT_EQ(::stat(stores[0].c_str(), &before), 0);
  GetQuorvelApp().SetRecentFiles({});
  ASSERT_EQ(Invoke({"--compile", path}).status, 0);
  struct stat after {};
  ASSERT_EQ(::stat(stores[0].c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_STREQ(RecentFile(1), path.c_str());
  EXPECT_STREQ(RecentFile(2), first.c_str());
}

// A summary of a process that ends next prints what a summary in a
// process that goes on prints, and releases the project as a full close.
TEST_F(CommandLineTest, ASummaryWhoseProcessEndsNextPrintsAsAlwaysAndReleasesTheProject) {
  const std::string path = dir.file("Lobby.qvp");
  ASSERT_EQ(Invoke({"--make-demo", path}).status, 0);
  const Outcome full = Invoke({"--summary", path});
  ASSERT_EQ(full.status, 0) << full.err;
  const Outcome ending = Invoke({"--summary", path}, true);
  EXPECT_EQ(ending.status, 0) << ending.err;
  EXPECT_EQ(ending.out, full.out);
  EXPECT_EQ(ending.err, full.err);
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  EXPECT_EQ(Invoke({"--make-demo", path}).status, 0);
  EXPECT_EQ(Invoke({"--compile", path}).status, 0);
}

// The command-line compiles find the page templates through the device
// database's settings: a panel with a page template compiles the template's
// pages the project lacks, with /c as with --compile.
TEST_F(CommandLineTest, CommandLineCompilesFindThePageTemplatesOfTheDeviceDatabase) {
  // The source tree's panels and one desk panel with a page template.
  std::ifstream in(QV_SOURCE_ROOT "/data/devices/devices.txt");
  std::stringstream text;
  text << in.rdbuf()
       << "\n[panel TPL-DESK]\nlike = QV-3500\nid = 902\npagetemplate = Desk.qvt\n"
          "builtinobj = Header|0;0;100;20|Title|10|5|0|0\n";
  fs::create_directories(dir.file("db"));
  std::ofstream(dir.file("db/devices.txt")) << text.str();
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase(dir.file("db").c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
  // The template project, in the folder the device database's settings name.
  fs::create_directories(dir.file("templates"));
  ASSERT_EQ(pnlSetCurrentPanelType("TPL-DESK"), PNL_OK);
  {
    CPrjDoc tpl;
    ASSERT_TRUE(tpl.NewProjectOfType(qv::FromNativePath(dir.file("templates/Desk.qvt")), "TPL-DESK"));
    tpl.CreatePageItem("Header", FALSE);
    tpl.SetFirstPage("Header");
    ASSERT_TRUE(tpl.OnSaveDocument(tpl.GetPathName()));
  }
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Device Database", 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::string folder = dir.file("templates");
  ASSERT_EQ(RegSetValueEx(key, "Quorvel Templates", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                          static_cast<DWORD>(folder.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  const std::string path = dir.file("Desk.qvp");
  {
    CPrjDoc document;
    ASSERT_TRUE(document.NewProjectOfType(qv::FromNativePath(path), "TPL-DESK"));
    document.CreatePageItem("Main", FALSE);
    document.SetFirstPage("Main");
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--compile", path}, std::vector<std::string>{"/c", path, "/e"}}) {
    const Outcome run = Invoke(args);
    EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err << run.out;
    // The template's page is compiled (its progress line, no page line of
    // its own), and the compile ends successful.
    EXPECT_NE(run.out.find("] Header\n"), std::string::npos) << args[0] << ": " << run.out;
    EXPECT_NE(run.out.find("---------- Successful ----------"), std::string::npos) << args[0] << ": " << run.out;
  }
  qvpanelcaps::ResetLibrary();
}

// Every action of the command line that fails says why on the error
// output and ends with a status that is not 0; nobody is at the screen,
// so no message box is shown and none waits for a click (a box the work
// would show is a line of the error output, a question's safe answer
// said with it).
TEST_F(CommandLineTest, EveryActionThatFailsSaysWhyOnTheErrorOutputAndShowsNoBox) {
  const std::string good = dir.file("Lobby.qvp");
  ASSERT_EQ(Invoke({"--make-demo", good}).status, 0);
  // A project whose first page is not one of its pages.
  const std::string headless = dir.file("Headless.qvp");
  {
    CPrjDoc document;
    ASSERT_TRUE(document.NewProjectOfType(qv::FromNativePath(headless), "QLT-5000"));
    document.CreatePageItem("Main", FALSE);
    document.SetFirstPage("Gone", FALSE);
    ASSERT_TRUE(document.OnSaveDocument(document.GetPathName()));
  }
  const std::string notes = dir.file("notes.qvp");
  std::ofstream(notes) << "not a project";
  std::ofstream(dir.file("blocker")) << "a file where a folder should be";
  const std::string blocked = dir.file("blocker/Demo.qvp");
  const std::string invalid =
      "quorvel: The selected file is not a valid Norvane project file. The file is not a compound file.\n";
  // The system's folder of temporary files is the test's own.
  const std::string temporary = dir.file("system-tmp");
  fs::create_directories(temporary);
  const char* tmp = std::getenv("TMPDIR");
  const std::string savedTmp = tmp ? tmp : "";
  ::setenv("TMPDIR", temporary.c_str(), 1);
  const std::string noIpId =
      "quorvel: " + good + ": the project has no \"IPID\" property under \"RQLConnection\"; nothing was saved\n";
  const std::string unsaved = "quorvel: The project could not be saved to " + blocked +
                              ". Storage error: the file could not be found (\"" + blocked +
                              "\"): the new file could not be created in its folder: Not a directory.\n";
  // The compile's own errors are lines of its log, on the output.
  const std::string noFirstPage =
      "    [ error ]: There is no First Page named Gone in this project. Compilation cannot proceed.\n";
  const std::string notCompiled = "quorvel: " + headless + ": the project was not compiled\n";
  // What an action lacks: the file it names, a file that is there, the
  // project or the value it works with, a name the code page can hold.
  const std::string missing = dir.file("missing.qvp");
  const std::string noSuchFile = "quorvel: " + missing + ": no such project file\n";
  const std::string noProject = "quorvel: the command line names no project for its action\n";
  // A name of letters code page 1252 has none of.
  const std::string foreign = dir.file("\xD0\x96.qvp");
  struct Case {
    std::vector<std::string> args;
    std::string err;  // the error output, line by line as it must be
    std::string out;  // a line the output holds (empty: not looked at)
  };
  const Case cases[] = {
      {{"--make-demo", blocked}, unsaved, ""},
      {{"--make-runtime-demo", blocked}, unsaved, ""},
      {{"--summary", notes}, invalid, ""},
      {{"--compile", notes}, invalid, ""},
      {{"--compile", headless}, notCompiled, noFirstPage},
      {{"/c", headless}, notCompiled, noFirstPage},
      {{"/c", headless, "/e"}, notCompiled, noFirstPage},
      {{"/c", notes, "/e"}, invalid + "quorvel: " + notes + ": the project could not be opened\n", ""},
      {{"/o", notes}, invalid + "quorvel: " + notes + ": the project could not be opened\n", ""},
      {{"/o", notes, "/e"}, invalid + "quorvel: " + notes + ": the project could not be opened\n", ""},
      {{notes}, invalid + "quorvel: " + notes + ": the project could not be opened\n", ""},
      {{"/s", good, dir.file("Copy.qvp"), "NO-SUCH-PANEL"},
       "quorvel: Quorvel cannot convert this project to panel type NO-SUCH-PANEL.\nquorvel: " + dir.file("Copy.qvp") +
           ": the project could not be saved for panel type NO-SUCH-PANEL\n",
       ""},
      {{"/s", good, temporary + "/Copy.qvp", "QLT-5000", "/e"},
       "quorvel: Could not save the project to the directory designated for Windows temporary files: " + temporary +
           ". Please select a new directory.\nquorvel: " + temporary +
           "/Copy.qvp: the project could not be saved for panel type QLT-5000\n",
       ""},
      {{"/i", good, "6"}, noIpId, ""},
      {{"/i", good, "6", "/e"}, noIpId, ""},
      {{"--make-demo"}, "quorvel: --make-demo: no file was given\n", ""},
      {{"--make-runtime-demo"}, "quorvel: --make-runtime-demo: no file was given\n", ""},
      {{"--summary"}, "quorvel: --summary: no file was given\n", ""},
      {{"--compile"}, "quorvel: --compile: no file was given\n", ""},
      {{"--summary", missing}, noSuchFile, ""},
      {{"--compile", missing}, noSuchFile, ""},
      {{"/c"}, noProject, ""},
      {{"/c", missing}, noSuchFile, ""},
      {{"/c", missing, "/e"}, noSuchFile, ""},
      {{"/o"}, noProject, ""},
      {{"/o", "/e"}, noProject, ""},
      {{"/o", missing}, noSuchFile, ""},
      {{missing}, noSuchFile, ""},
      {{"/s"}, noProject, ""},
      {{"/s", good}, "quorvel: save as: no new project path was given\n", ""},
      {{"/s", good, good}, "quorvel: save as: the new path is the project's own path; nothing was saved\n", ""},
      {{"/s", missing, dir.file("Copy.qvp"), "QLT-5000"}, noSuchFile, ""},
      {{"/i"}, noProject, ""},
      {{"/i", good}, "quorvel: set IP id: no IP id was given\n", ""},
      {{"/i", missing, "6"}, noSuchFile, ""},
      {{foreign}, "quorvel: " + foreign + ": the name has characters that code page 1252 cannot hold\n", ""},
  };
  for (const Case& c : cases) {
    std::string named;
    for (const std::string& a : c.args) named += a + " ";
    SCOPED_TRACE(named);
    messages.clear();
    const Outcome run = Invoke(c.args);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err, c.err);
    if (!c.out.empty()) {
      EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    }
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty());
  }
  EXPECT_FALSE(fs::exists(dir.file("Copy.qvp")));
  EXPECT_FALSE(fs::exists(temporary + "/Copy.qvp"));
  if (tmp)
    ::setenv("TMPDIR", savedTmp.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

TEST_F(CommandLineTest, UsageHelpAndVersion) {
  const std::string usage =
      "usage: quorvel [PROJECT]\n"
      "       quorvel /c PROJECT [/e] | /s OLD NEW [PANEL] [/e] | /i PROJECT ID [/e] | /o PROJECT [/e]\n"
      "       quorvel --version | --help | --make-demo FILE | --make-runtime-demo FILE | --summary FILE | --compile "
      "FILE\n"
      "Without an action the design program opens its main window (with the project named); that needs a display.\n";
  Outcome run = Invoke({});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, usage);
  for (const char* help : {"--help", "-h"}) {
    run = Invoke({help});
    EXPECT_EQ(run.status, 0) << help;
    EXPECT_EQ(run.out, usage) << help;
    EXPECT_EQ(run.err, "") << help;
  }
  run = Invoke({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("quorvel ", 0), 0u);
}

}  // namespace
