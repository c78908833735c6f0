#include "shell_test_support.h"

#include <cstdlib>
#include <filesystem>

#include "qvdemoproject/demoproject.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvapp/app.h"
#include "qvapp/appmsgbox.h"
#include "qvpanelcaps/database.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvsettings/settings_folder.h"
#include "qvui/clipboard.h"
#include "qvshell/installpaths.h"
#include "qvthemes/themeapp.h"

namespace shelltest {

void ShellTest::SetUp() {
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
  m_hadTmp = std::getenv("TMPDIR") != nullptr;
  ::setenv("TMPDIR", File("system-tmp").c_str(), 1);
  SetQuietMode(0);
  CQuorvelApp& app = GetQuorvelApp();
  app.SetSerializeError(FALSE);
  app.SetWizardMode(FALSE);
  app.m_bMemoryLimitReached = FALSE;
  app.SetRecentFiles({});
  m_previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
    messages.push_back(r.text.GetString());
    styles.push_back(r.style);
    return answer ? answer(r) : qv::ui::SafeAnswer(r.style);
  });
  errors = std::tmpfile();
}

void ShellTest::TearDown() {
  if (errors) std::fclose(errors);
  qv::ui::SetMessageBoxPresenter(m_previous);
  if (m_hadTmp) ::setenv("TMPDIR", m_previousTmp.c_str(), 1);
  else ::unsetenv("TMPDIR");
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
  qv::themes::ResetThemePath();
  SetQuietMode(0);
  qvpanelcaps::ResetLibrary();
}

std::unique_ptr<CQuorvelShell> ShellTest::MakeShell() {
  auto shell = std::make_unique<CQuorvelShell>(GetQuorvelApp());
  shell->SetErrorStream(errors);
  shell->SetUrlOpener(std::make_unique<RecordingOpener>(&opened));
  shell->CreateSettings(Ini());
  return shell;
}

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
  std::vector<CPrjItem*> pages;
  const CObList& items = document->GetItemList();
  for (POSITION pos = items.GetHeadPosition(); pos;)
    if (auto* page = dynamic_cast<CPrjItem*>(items.GetNext(pos)); page && !(keepSoundPage && page->IsSoundManagerPage()))
      pages.push_back(page);
  for (CPrjItem* page : pages) document->DeletePage(page, 0);
  return document;
}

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

}  // namespace shelltest
