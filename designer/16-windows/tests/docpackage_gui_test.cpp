// File > Generate Project Document from QVZ and File > Import Project QVZ
// as a designer uses them: Alt+F opens the File menu, the entry is chosen
// with the keys, the package is typed into the file dialog; the report of
// the package lands beside it, the program saying where, or the package
// becomes an editable project beside it.
#include <wx/listbox.h>
#include <wx/menu.h>

#include <algorithm>
#include <filesystem>

#include "qvwinmodels/commandtable.h"
#include "qvwindows/workspacebar.h"
#include "qvzip/zip.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace cmd = qv::windows::cmd;

template <class User>
class PackageUse : public User {
 protected:
  // File > Import Project QVZ chosen with the keys (Alt+F, then down to
  // the entry), the package typed into the file dialog; returns once the
  // imported project is open beside the one that was (pictures of the
  // menu and the dialog kept under the names given).
  void ImportThroughTheFileMenu(const std::string& package, const char* menuShot, const char* dialogShot) {
    wxMenu* file = this->frame->GetMenuBar()->GetMenu(0);
    ASSERT_NE(file, nullptr);
    const size_t open = GetQuorvelApp().GetProjectList().size();
    std::unique_ptr<FileDialogHand> files = this->ChooseFile("Open", package, dialogShot);
    MenuPickHand pick(
        this->frame, [&] { return MenuDownsTo(file, cmd::kImportProjectPackage); }, this->m_sim,
        this->frame->GetScreenRect(), menuShot);
    this->frame->Raise();
    this->frame->SetFocus();
    SyncWithServer();
    this->Press('f', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the File menu did not open";
    ASSERT_TRUE(WaitUntil([&] { return files->Seen(); }, 20000)) << "no file dialog";
    ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().size() == open + 1; }, 60000)) << this->Said();
  }
};
using DocPackageUse = PackageUse<SyntheticUserTest>;
// An application package makes a project of rich pages: their controls
// load through the queue pump.
using AppPackageUse = PackageUse<RichPageUserTest>;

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
    MenuPickHand pick(
        frame, [&] { return MenuDownsTo(file, cmd::kGenerateDocFromPackage); }, m_sim, frame->GetScreenRect(),
        "docpackage-file-menu.png");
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
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "package-import-leaves-the-project-tree-focused.png"), "");
  std::vector<std::string> lines;
  for (const CString& line : shell->Output().GetLines()) lines.push_back(line.GetString());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "---------- Begin QVZ Import ----------"), lines.end());
  EXPECT_EQ(lines.back(), "Success...");
  EXPECT_EQ(CheckShot(PaneShot(frame, "MessageLog"), "docpackage-message-log.png"), "");
}

// Import Project QVZ turns a compiled package into a project of its own,
// unpacked and saved beside the package, the message log telling the
// steps; the project that was open stays open.
TEST_F(DocPackageUse, TheFileMenuImportsACompiledPackageAsAProject) {
  MakeFrame();
  SizeFrame(1280, 900);
  const CString package = WriteCompiledRichPackage(*shell, "packages/Lobby.qvz", nullptr);
  ASSERT_FALSE(package.IsEmpty());
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  const std::string project = File("packages/Lobby/Lobby.qvp");
  ASSERT_NO_FATAL_FAILURE(
      ImportThroughTheFileMenu(package.GetString(), "importpackage-file-menu.png", "importpackage-file-dialog.png"));
  PumpUntilIdle();
  EXPECT_EQ(Said(), "");
  CPrjDoc* imported = nullptr;
  for (CPrjDoc* open : GetQuorvelApp().GetProjectList())
    if (open != demo) imported = open;
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(std::string(imported->GetPathName().GetString()), project);
  EXPECT_TRUE(std::filesystem::is_regular_file(project)) << "the project is saved beside the package";
  EXPECT_NE(imported->FindPageByName("Main"), nullptr);
  EXPECT_NE(imported->FindPageByName("Lights"), nullptr);
  std::vector<std::string> lines;
  for (const CString& line : shell->Output().GetLines()) lines.push_back(line.GetString());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "---------- Begin QVZ Import ----------"), lines.end());
  EXPECT_EQ(lines.back(), "Success...");
  frame->Raise();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "importpackage-imported.png"), "");
}

// Without a project open the entry is there, grey; a package that is not
// a compiled one is refused in the message log and leaves nothing beside
// it.
TEST_F(DocPackageUse, ImportProjectQvzRefusesAPackageWithoutItsEnvironment) {
  MakeFrame();
  SizeFrame(1280, 900);
  frame->SyncProjects();
  wxMenuItem* entry = frame->GetMenuBar()->FindItem(qv::windows::ToWxId(cmd::kImportProjectPackage));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetItemLabelText(), "Import Project QVZ");
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  PumpUntilIdle();
  EXPECT_FALSE(entry->IsEnabled()) << "offered only while a project is open";
  ASSERT_NE(OpenDemo(), nullptr);
  frame->SyncProjects();
  PumpUntilIdle();
  const std::string bogus = File("packages/Bogus.qvz");
  std::filesystem::create_directories(File("packages"));
  {
    // A zip archive with one entry that is no environment file.
    qv::zip::Writer writer;
    ASSERT_TRUE(writer.Open(bogus));
    const std::string text = "not a package";
    ASSERT_TRUE(writer.AddBytes("readme.txt", text.data(), text.size(), 0));
    ASSERT_TRUE(writer.Close());
  }
  shell->SetPackageChooser([&](const CString&) -> std::optional<CString> { return CString(bogus.c_str()); });
  Choose(cmd::kImportProjectPackage);
  PumpUntilIdle();
  std::vector<std::string> lines;
  for (const CString& line : shell->Output().GetLines()) lines.push_back(line.GetString());
  ASSERT_GE(lines.size(), 2u);
  const std::string environment = File("packages/Bogus/swf/Environment.xml");
  EXPECT_EQ(lines[lines.size() - 2],
            "File Read Error! Only Kelvo Graphic .qvz can be imported. File \"" + environment + "\" is missing");
  EXPECT_EQ(lines.back(), "---------- Failed ! ----------");
  EXPECT_EQ(GetQuorvelApp().GetProjectList().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(File("packages/Bogus")));
  // The designer reads why in the message log, which comes into view.
  wxListBox* log = MessageLogList(*frame);
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return log->IsShownOnScreen() && log->GetCount() == lines.size(); }));
  log->Refresh();
  log->Update();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "MessageLog"), "importpackage-refused.png"), "");
}

// An application package imported through the File menu gives the new
// project the size its environment names, and the rotated size it names
// is the project's own: kept through a save and an open, not worked out
// from the page size again.
TEST_F(AppPackageUse, AnImportedApplicationPackageGivesItsProjectItsSizeAndItsRotatedSize) {
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  const std::string package = File("packages/Kiosk.qvz");
  std::filesystem::create_directories(File("packages"));
  {
    qv::zip::Writer writer;
    ASSERT_TRUE(writer.Open(package));
    const std::string environment =
        "<Norvane><PanelType>Norvane App Kiosk</PanelType><Properties><PositionAndSize><Width>1280</Width>"
        "<Height>720</Height></PositionAndSize><RotatedPositionAndSize><Width>700</Width><Height>1200</Height>"
        "</RotatedPositionAndSize></Properties><Page_Count>1</Page_Count><Pages><Page uid=\"1\" Name=\"Main\"/>"
        "</Pages></Norvane>";
    ASSERT_TRUE(writer.AddBytes("swf/Environment.xml", environment.data(), environment.size(), 0));
    ASSERT_TRUE(writer.Close());
  }
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  ASSERT_NO_FATAL_FAILURE(ImportThroughTheFileMenu(package, nullptr, nullptr));
  PumpUntilIdle();
  std::vector<std::string> lines;
  for (const CString& line : shell->Output().GetLines()) lines.push_back(line.GetString());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Success...");
  const auto sizes = [](CPrjDoc& project) {
    const mySWF& record = project.GetProjectSWF();
    return std::to_string(project.GetPrjData()->m_nPageWidth) + "x" +
           std::to_string(project.GetPrjData()->m_nPageHeight) + " rotated " +
           (record.IsRotatedSizeGiven() ? "given " : "worked out ") + std::to_string(record.RotatedWidth) + "x" +
           std::to_string(record.RotatedHeight);
  };
  CPrjDoc* imported = nullptr;
  for (CPrjDoc* open : GetQuorvelApp().GetProjectList())
    if (open != demo) imported = open;
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(sizes(*imported), "1280x720 rotated given 700x1200");
  // The project in the tree, beside the demo.
  wxTreeCtrl* tree = WorkspaceTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(ProjectItem(*imported).IsOk());
  frame->Raise();
  MovePointerAway();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(tree)), "importpackage-application-in-the-tree.png"), "");
  // Closed and opened again, it keeps both sizes.
  const CString path = imported->GetPathName();
  imported->OnCloseDocument();
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  ASSERT_NE(shell->GetLastOpenedDocument(), nullptr);
  EXPECT_EQ(sizes(*shell->GetLastOpenedDocument()), "1280x720 rotated given 700x1200");
}

}  // namespace
