// File > Generate Project Document from QVZ as a designer uses it: Alt+F
// opens the File menu, the entry is chosen with the keys, the package is
// typed into the file dialog, and the report of the package lands beside
// it, the program saying where.
#include <wx/menu.h>

#include <algorithm>
#include <filesystem>

#include "qvwinmodels/commandtable.h"
#include "qvwindows/workspacebar.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace cmd = qv::windows::cmd;

class DocPackageUse : public SyntheticUserTest {};

// How many entries that can be chosen lead to the command in the menu (1
// for the first); 0 when it is not there.
int DownsTo(wxMenu* menu, UINT id) {
  int downs = 0;
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator() || !item->IsEnabled()) continue;
    ++downs;
    if (item->GetId() == qv::windows::ToWxId(id)) return downs;
  }
  return 0;
}

TEST_F(DocPackageUse, TheFileMenuReportsACompiledPackageBesideIt) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  const CString package = WriteCompiledRichPackage(*shell, "packages/Lobby.qvz", nullptr);
  ASSERT_FALSE(package.IsEmpty());
  frame->SyncProjects();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  wxMenuBar* bar = frame->GetMenuBar();
  wxMenu* file = bar->GetMenu(0);
  ASSERT_NE(file, nullptr);
  std::unique_ptr<FileDialogHand> files = ChooseFile("Open", package.GetString(), "docpackage-file-dialog.png");
  {
    MenuPickHand pick(frame, [&] { return DownsTo(file, cmd::kGenerateDocFromPackage); }, m_sim,
                      frame->GetScreenRect(), "docpackage-file-menu.png");
    frame->Raise();
    frame->SetFocus();
    SyncWithServer();
    Press('f', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the File menu did not open";
    ASSERT_TRUE(WaitUntil([&] { return files->Seen(); }, 20000)) << "no file dialog";
    ASSERT_TRUE(WaitUntil([&] { return !opened.empty(); }, 60000)) << Said();
  }
  const std::string report = File("packages/Lobby.doc");
  EXPECT_EQ(Said(), "The project's documentation file has been created at " + report + "\\\n");
  EXPECT_EQ(opened.back(), report);
  EXPECT_TRUE(std::filesystem::is_regular_file(report + "/Lobby.htm"));
  EXPECT_TRUE(GetQuorvelApp().GetProjectList().empty()) << "the temporary project is closed";
  EXPECT_FALSE(std::filesystem::exists(File("system-tmp/Lobby"))) << "nothing stays in the temporary folder";
  EXPECT_FALSE(std::filesystem::exists(File("system-tmp/Lobby.qvz")));
}

// The message log tells the import's steps while the report is made.
TEST_F(DocPackageUse, TheMessageLogTellsTheStepsOfThePackagesImport) {
  MakeFrame();
  frame->SetSize(0, 0, 1280, 900);
  const CString package = WriteCompiledRichPackage(*shell, "packages/Lobby.qvz", nullptr);
  ASSERT_FALSE(package.IsEmpty());
  frame->SyncProjects();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  shell->SetPackageChooser([&](const CString&) -> std::optional<CString> { return package; });
  qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
  ASSERT_NE(bar, nullptr);
  bar->SelectTab(0);
  Choose(cmd::kGenerateDocFromPackage);
  PumpUntilIdle();
  // The import leaves the designer in the project tree.
  EXPECT_EQ(bar->GetSelectedTab(), 1);
  EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == bar->ProjectTree(); }));
  KeepShot(ClientShot(frame), "package-import-leaves-the-project-tree-focused.png");
  std::vector<std::string> lines;
  for (const CString& line : shell->Output().GetLines()) lines.push_back(line.GetString());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "---------- Begin QVZ Import ----------"), lines.end());
  EXPECT_EQ(lines.back(), "Success...");
  KeepShot(SettledShot(frame->GetScreenRect()), "docpackage-message-log.png");
}

}  // namespace
