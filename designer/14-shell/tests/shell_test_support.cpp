/*
 * Isolates each shell test from the machine it runs on and builds the projects the tests open.
 * SetUp points process-wide state (folders, clipboard, TMPDIR, message boxes, the application
 * object) at the fixture, and TearDown undoes it, so a setting added to one needs its counterpart
 * in the other. Boxes raised in between land in messages and styles, and the shell's error output
 * goes to a temporary file that ErrorText reads back. The project builders go through the
 * program's own document and compile classes, and the free functions at the end turn files and
 * property trees into comparable text.
 */
#include "shell_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvdemoproject/demoproject.h"
#include "qvdocument/prjkelvo.h"
#include "qvproperties/property.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/richpages.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "qvui/clipboard.h"
#include "qvshell/installpaths.h"
#include "qvthemes/themeapp.h"
#include "qvzip/zip.h"

namespace shelltest {

void ShellTest::SetUp() {
  // The panel library is shared by the whole process, so it is reset before the source tree's
  // database is opened. A failed open leaves SetUp here, and the test body does not run.
  qvpanelcaps::ResetLibrary();
  ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK) << qvpanelcaps::LastLoadError().message;
  for (const char* folder : {"settings", "cache", "state", "program", "data", "system-tmp"})
    std::filesystem::create_directories(File(folder));
  qv::SetSettingsFolder(Path("settings"));
  qv::SetCacheFolder(Path("cache"));
  qv::SetStateFolder(Path("state"));
  qv::shell::SetProgramFolderOverride(Path("program"));
  qv::shell::SetDataFolderOverride(Path("data"));
  // The clipboard is the test's own: tests running side by side would
  // otherwise paste each other's copies.
  qv::ui::SetClipboardFolder(File("clipboard"));
  // Save As refuses folders of temporary files: the system's is the test's.
  if (const char* tmp = std::getenv("TMPDIR")) m_previousTmp = tmp;
  // An unset TMPDIR and an empty one both leave an empty string, so this flag tells TearDown
  // whether to restore or unset. It has to be read before the variable is replaced below.
  m_hadTmp = std::getenv("TMPDIR") != nullptr;
  ::setenv("TMPDIR", File("system-tmp").c_str(), 1);
  SetQuietMode(0);
  // The application object outlives the test, so flags and recent files left by an earlier one are
  // cleared here.
  CQuorvelApp& app = GetQuorvelApp();
  app.SetSerializeError(FALSE);
  app.SetWizardMode(FALSE);
  app.m_bMemoryLimitReached = FALSE;
  app.SetRecentFiles({});
  // The lambda looks at answer each time a box is raised, so a test can set or clear it midway. It
  // holds this pointer, so TearDown has to put the previous presenter back before the fixture
  // goes.
  m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
    messages.push_back(r.text.GetString());
    styles.push_back(r.style);
    return answer ? answer(r) : qv::ui::SafeAnswer(r.style);
  });
  errors = std::tmpfile();
}

// The new section is appended to the text of the shipped devices.txt and opened from the test's
// folder, so the source tree is not written to. The newline in front keeps the section header on a
// line of its own.
void ShellTest::UseAppsPanel() {
  std::ifstream shipped(QV_SOURCE_ROOT "/data/devices/devices.txt");
  std::stringstream text;
  text << shipped.rdbuf() << "\n[panel " << kAppsPanel
       << "]\nlike = VELKOR\ncompiler = 5\nid = 996\ntypenumber = 20\n"
          "objects = 1 2 4 5 6 7 8 10 11 12 13 14 16 17 18 19 20 23 24 25 26 27 30 34 35\n"
          "embedapp = 23|640|480|0|7;8;9;11|3023\nembedapp = 26|640|480|0|7;8|3026\n";
  std::filesystem::create_directories(File("apps-db"));
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // database is opened.
  std::ofstream(File("apps-db/devices.txt")) << text.str();
  // The current panel type stays current: the database holds it still.
  ASSERT_EQ(pnlOpenNewDatabase(File("apps-db").c_str()), PNL_OK) << qvpanelcaps::LastLoadError().message;
}

// Runs even when SetUp stopped at its assertion, which is why errors is checked for null. Fixtures
// that hold open documents close them before they call this.
void ShellTest::TearDown() {
  if (errors) std::fclose(errors);
  qv::ui::SetMessageBoxPresenter(m_previous);
  if (m_hadTmp)
    ::setenv("TMPDIR", m_previousTmp.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  // Documents, templates and windows belong to the test that ends, so the application must not
  // keep pointers to them.
  CQuorvelApp& app = GetQuorvelApp();
  app.SetActiveDocument(nullptr);
  app.SetDocTemplate(nullptr);
  app.SetIniFilePath(CString());
  app.SetRecentFiles({});
  app.SetMainWindow(nullptr);
  app.m_bMemoryLimitReached = FALSE;
  qv::ui::SetClipboardFolder("");
  qv::SetSettingsFolder(CString());
  qv::SetCacheFolder(CString());
  qv::SetStateFolder(CString());
  qv::shell::SetProgramFolderOverride(CString());
  qv::shell::SetDataFolderOverride(CString());
  SetQuietMode(0);
  qvpanelcaps::ResetLibrary();
}

// A control of the library on a rich page, its tree built from its schema.
static mySWF& PlaceControl(CPrjDoc& project, CPrjItem& page, int id, const char* control, int left, int top) {
  auto record = std::make_unique<mySWF>();
  record->PageItem = &page;
  record->SwfId = id;
  record->Name = control;
  record->ControlXmlPath = project.GetKelvo().ControlsFolder(0) + "/controls/" + control + ".xml";
  record->CreateRootProperty(&page, control);
  // The root made on the line before is what gets filled here. A failure is only recorded, with
  // the control's name, because the function still has to return a reference.
  EXPECT_TRUE(project.GetKelvo().Manager().BuildObjectProperties(record->PropertyRoot, record.get(), 1)) << control;
  record->Left = left;
  record->Top = top;
  // The place is kept twice, in the record's fields and in its rows, and RichRecords prints both.
  // The control's schema must offer Left and Top rows, since the lookup result is used directly.
  for (const auto& [row, value] : {std::pair{"Left", left}, std::pair{"Top", top}})
    record->PropertyRoot->FindPropertyByName(row, 1)->SetValue(CString(std::to_string(value).c_str()));
  page.GetFlashContainer().Children().push_back(std::move(record));
  return *page.GetFlashContainer().Children().back();
}

// Every shown row of a record's tree below its root: "key=value".
static void ShownRows(const CProperty* node, const std::string& path, std::vector<std::string>& rows) {
  for (int i = 0; i < node->GetChildCount(); ++i) {
    const CProperty* row = node->GetChildAt(i);
    // A hidden row takes its whole subtree with it, even rows that are visible themselves.
    if (!row->IsVisible()) continue;
    const std::string key = path + "/" + row->GetDisplayName().GetString();
    // A row of kind 0 is a group: it adds only its name to the path. With an empty starting path,
    // a group A holding B with value 30 gives "/A/B=30". Children of other kinds of row are not
    // visited.
    if (row->GetKind() == 0)
      ShownRows(row, key, rows);
    else
      rows.push_back(key + "=" + row->GetValue().GetString());
  }
}

std::vector<std::string> ShellTest::RichRecords(CPrjDoc& project) {
  std::vector<std::string> lines;
  CPrjDocIterator it(&project);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) {
    if (!page->IsFlashPage() || page->GetPageName() == CPrjItem::kDummyFlashPage) continue;
    lines.push_back(std::string(page->IsSubpage() ? "subpage " : "page ") + page->GetPageName().GetString());
    for (const auto& child : page->GetFlashContainer().Children()) {
      // snprintf cuts the line at 159 characters, so a very long name shortens the text instead of
      // overrunning the buffer.
      char head[160];
      std::snprintf(head, sizeof head, "  %d %s%s at %d,%d size %dx%d", child->SwfId,
                    child->IsSubpageRef ? "reference to " : "", child->Name.GetString(), child->Left, child->Top,
                    child->Width, child->Height);
      lines.push_back(head);
      std::vector<std::string> rows;
      if (child->PropertyRoot) ShownRows(child->PropertyRoot, "", rows);
      for (const std::string& row : rows) lines.push_back("    " + row);
    }
  }
  return lines;
}

bool ShellTest::MakeRichProject(CPrjDoc& project, const CString& path) {
  if (!project.NewProjectOfType(path, "PELIX-UI") || !project.IsKelvoGraphicsProject()) return false;
  // The rows a control library's project record gives the panel type and
  // the first page in.
  CProperty* root = project.GetProjectSWF().PropertyRoot;
  root->AddChildProperty("PanelType", "PanelType", 2, 0);
  root->AddChildProperty("FirstToLoad", "FirstToLoad", 1, 0)->SetValue("0");
  // Pages are created before anything is placed on them, and Keys must exist before Main can refer
  // to it. Child ids are unique within a page only: Main uses 1, 2 and 3, and Keys starts at 1
  // again.
  CPrjItem* main = project.CreatePageItem("Main", FALSE);
  CPrjItem* lights = project.CreatePageItem("Lights", FALSE);
  CPrjItem* keys = project.CreatePageItem("Keys", TRUE);
  if (!main || !keys || !lights) return false;
  project.SetFirstPage("Main");
  mySWF& go = PlaceControl(project, *main, 1, "Button", 10, 20);
  go.PropertyRoot->FindPropertyByName("Label", 1)->SetValue("Go & see");
  go.PropertyRoot->FindPropertyByName("PressJoin", 1)->SetValue("12");
  PlaceControl(project, *main, 2, "Slider", 40, 200).PropertyRoot->FindPropertyByName("Level", 1)->SetValue("30");
  PlaceControl(project, *keys, 1, "Label", 5, 5);
  main->GetFlashContainer().Children().push_back(
      main->MakeSubpageRefRecord(*keys, 3, 300, 100, project.GetKelvo().ControlsFolder(0)));
  return true;
}

// The library is loaded and its stub files written first, then the library callback may change
// them, and only then is the project made. The current panel type is process-wide and stays
// PELIX-UI afterwards.
CString ShellTest::WriteCompiledRichPackage(CQuorvelShell& shell, const std::string& name,
                                            std::vector<std::string>* records,
                                            const std::function<void(const std::string&)>& library,
                                            const std::function<void(CPrjDoc&)>& fill) {
  namespace fs = std::filesystem;
  shell.LoadControlLibrary();
  // The container and the shared library a rich page's panel loads, and
  // the runtime's installers the package goes with.
  const std::string system = shell.GetFlashCtrlMgr().GetFolder(0).GetString();
  std::ofstream(system + "/container10.swf") << "container";
  std::ofstream(system + "/controls/BaseObjectsRSL.swf") << "rsl";
  const std::string runtime = fs::path(system).parent_path().string() + "/PelixVelkor";
  fs::create_directories(runtime);
  for (const char* installer : {"NorvaneVelkor installer.exe", "NorvaneVelkor installer.air"})
    std::ofstream(runtime + "/" + installer) << "installer";
  if (library) library(system);
  if (pnlSetCurrentPanelType("PELIX-UI") != PNL_OK) return CString();
  CPrjDoc project;
  project.UseProjectContext(&shell.GetProjectContext());
  fs::create_directories(File("source"));
  if (!MakeRichProject(project, Path("source/Lobby.qvp"))) return CString();
  if (fill) fill(project);
  // Taken after fill and before the compile, so the records describe exactly what the compiler is
  // given.
  if (records) *records = RichRecords(project);
  qv::compile::CCompileLogWindow log;
  qv::compile::CProjectCompiler compiler(project, &log);
  const int compiled = compiler.RunCompile(FALSE, FALSE);
  std::string compileLines;
  for (const CString& line : log.GetLines()) compileLines += std::string(line.GetString()) + "\n";
  // The compile log becomes the failure message, so a failing test shows why the compile stopped.
  EXPECT_EQ(compiled, 1) << compileLines;
  const fs::path package = File("source/Lobby.pkxprj/Lobby.pkxp");
  std::error_code ec;
  fs::create_directories(fs::path(File(name)).parent_path(), ec);
  // Checking the result first keeps a package left by an earlier compile from being passed off as
  // this one. A failed copy also gives the empty string, through ec instead of an exception.
  if (compiled != 1 || !fs::copy_file(package, File(name), fs::copy_options::overwrite_existing, ec)) return CString();
  return Path(name);
}

// Creates the settings directly, for tests that call the shell's methods without Run. The shell
// writes to the fixture's errors and opened, so it must go before the fixture does.
std::unique_ptr<CQuorvelShell> ShellTest::MakeShell() {
  auto shell = std::make_unique<CQuorvelShell>(GetQuorvelApp());
  shell->SetErrorStream(errors);
  shell->SetUrlOpener(std::make_unique<RecordingOpener>(&opened));
  shell->CreateSettings(Ini());
  return shell;
}

// The document is local and gone on return, so callers open the project from disk. The path is
// returned even when a step failed; the failure is recorded in the test.
CString ShellTest::WriteDemoProject(const std::string& name) {
  const CString path = Path(name);
  std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
  CPrjDoc document;
  EXPECT_TRUE(document.NewProjectOfType(path, qv::demo::kDemoPanelType));
  qv::demo::BuildDemoProject(document);
  EXPECT_TRUE(document.OnSaveDocument(document.GetPathName()));
  return path;
}

CPrjDoc* ShellTest::OpenDemoWithoutItsPages(CQuorvelShell& shell, CQPCDocTemplate& docTemplate, const std::string& name,
                                            bool keepSoundPage) {
  const CString path = WriteDemoProject(name);
  shell.SetDocTemplate(&docTemplate);
  shell.RegisterDocTemplates();
  if (shell.OpenProjectFile(path) != CQuorvelShell::kOpened) return nullptr;
  CPrjDoc* document = shell.GetLastOpenedDocument();
  if (!document) return nullptr;
  // Pages are gathered first and deleted after the walk, so a deletion cannot upset the list
  // position in use. Items that are not pages fail the cast and stay.
  std::vector<CPrjItem*> pages;
  const CObList& items = document->GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos;)
    if (auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos));
        page && !(keepSoundPage && page->IsSoundManagerPage()))
      pages.push_back(page);
  for (CPrjItem* page : pages) document->DeletePage(page, 0);
  return document;
}

// Only the pointers are copied. A temporary such as File("x").c_str() is good here because it
// lives until the caller's full expression ends.
int ShellTest::RunProgram(CQuorvelShell& shell, std::vector<const char*> args) {
  args.insert(args.begin(), "quorvel");
  return shell.Run(static_cast<int>(args.size()), args.data());
}

CString ShellTest::ReadRegistry(void* root, const char* key, const char* value) {
  HKEY handle = nullptr;
  if (RegOpenKeyEx(static_cast<HKEY>(root), key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return CString();
  char buffer[512] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  const LONG rc = RegQueryValueEx(handle, value, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
  // Closed before the result is examined, so a failed query releases the key too. A missing value
  // and an empty one both come back as an empty string.
  RegCloseKey(handle);
  return rc == ERROR_SUCCESS ? CString(buffer) : CString();
}

void ShellTest::WriteRegistry(void* root, const char* key, const char* value, const char* text) {
  HKEY handle = nullptr;
  ASSERT_EQ(RegCreateKeyEx(static_cast<HKEY>(root), key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(handle, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(std::strlen(text) + 1)),
            ERROR_SUCCESS);
  RegCloseKey(handle);
}

// Returns everything written since SetUp, so several shells run in one test add to the same text.
// The rewind also makes the switch from writing to reading valid, and reading to the end leaves
// the position where later output is appended.
std::string ShellTest::ErrorText() {
  std::string text;
  if (!errors) return text;
  std::fflush(errors);
  std::rewind(errors);
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, errors)) > 0) text.append(buffer, n);
  return text;
}

std::string FileBytes(const CString& path) {
  std::error_code error;
  // The missing-file text cannot pass for expected content in a comparison, and it names the path
  // when the test fails.
  if (!std::filesystem::is_regular_file(path.GetString(), error)) return "no file " + std::string(path.GetString());
  const std::vector<unsigned char> bytes = qvtest::ReadFileBytes(path.GetString());
  return std::string(bytes.begin(), bytes.end());
}

std::string CompiledContent(const CString& path) {
  const std::string bytes = FileBytes(path);
  // rfind with position 0 tests only the start of the text, here for the zip signature. Anything
  // without it, including the missing-file line, is returned unchanged.
  if (bytes.rfind("PK\x03\x04", 0) != 0) return bytes;
  qv::zip::Reader archive;
  std::string error;
  if (!archive.Open(path.GetString(), &error)) return "unreadable archive: " + error;
  std::string entries;
  for (std::size_t i = 0; i < archive.Entries().size(); ++i) {
    std::vector<std::uint8_t> entry;
    if (!archive.ReadBytes(i, entry, 1u << 26, &error)) return "unreadable entry: " + error;
    entries += archive.Entries()[i].name + "\n" + std::string(entry.begin(), entry.end()) + "\n";
  }
  return entries;
}

// Unlike ShownRows, this prints the starting row and hidden rows as well. It appends to out, two
// spaces per level, so a row at depth 2 starts with four spaces; a null row adds nothing.
void DescribeRows(const CProperty* row, int depth, std::string& out) {
  if (!row) return;
  out += std::string(std::size_t(depth) * 2, ' ') + std::to_string(row->GetPropertyId()) + " " +
         row->GetName().GetString() + " = " + row->GetValue().GetString() + (row->IsVisible() ? "" : " (hidden)") +
         "\n";
  for (int i = 0; i < row->GetChildCount(); ++i) DescribeRows(row->GetChildAt(i), depth + 1, out);
}

}  // namespace shelltest
