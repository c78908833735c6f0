// File > Export Archive... under a display: the open project goes into
// "<title>.qva" beside it, the progress window says when it is finished,
// and the message log says where.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <wx/listbox.h>

#include "qvdocument/prjdoc.h"
#include "qvprogress/progresswnd.h"
#include "qvwinmodels/commandtable.h"
#include "qvzip/zip.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

class ProjectArchiveUse : public SyntheticUserTest {
 protected:
  bool OutputHas(const CString& text) const {
    for (const CString& line : frame->Output().GetLines())
      if (line.Find(text) >= 0) return true;
    return false;
  }
  void TearDown() override {
    if (shell) shell->GetProjectContext().progressHoldPause = {};
    SyntheticUserTest::TearDown();
  }
};

TEST_F(ProjectArchiveUse, ExportArchiveWritesTheProjectBesideItAndTellsWhereInTheMessageLog) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  const std::filesystem::path project(demo->GetProjectFilePath().GetString());
  const std::filesystem::path archive = std::filesystem::path(project).replace_extension(".qva");
  ASSERT_FALSE(std::filesystem::exists(archive));
  Choose(qv::windows::cmd::kExportArchive);
  ASSERT_TRUE(WaitUntil([&] { return OutputHas(CString("    [ output ]: ") + archive.string().c_str()); }, 10000))
      << Said();
  EXPECT_TRUE(OutputHas("---------- DONE ----------")) << [&] {
    std::string all;
    for (const CString& line : frame->Output().GetLines()) all += std::string(line.GetString()) + "\n";
    return all;
  }();
  // The message log shows the four lines.
  wxListBox* log = MessageLogList(*frame);
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(
      WaitUntil([&] { return frame->IsPaneShown("MessageLog") && OnScreen(log) && log->GetCount() == 4; }, 3000));
  qv::zip::Reader reader;
  ASSERT_TRUE(reader.Open(archive.string()));
  ASSERT_EQ(reader.Entries().size(), 1u);
  EXPECT_EQ(reader.Entries()[0].name, project.filename().string());
}

// Chosen from the File menu with the keyboard: the progress window holds
// each stage's text a moment, the last "Archive Finished. See log window
// for more details.", and the archive holds the project file as it is.
TEST_F(ProjectArchiveUse, TheFileMenusExportArchiveShowsWhenItIsFinishedAndTheArchiveHoldsTheProject) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  const std::filesystem::path project(demo->GetProjectFilePath().GetString());
  const std::filesystem::path archive = std::filesystem::path(project).replace_extension(".qva");
  // What the progress window says while the archive holds it on the
  // screen, and for how long.
  std::vector<std::pair<std::string, int>> held;
  shell->GetProjectContext().progressHoldPause = [&](CProgressWnd& window, int ms) {
    held.emplace_back(window.GetText(), ms);
    wxDialog* shown = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
      shown = ShownDialog("Progress");
      return shown && OnScreen(shown);
    })) << window.GetText();
    if (shown && window.GetText() == "Archive Finished. See log window for more details.")
      Shoot(*shown, "export-archive-finished.png");
  };
  wxMenu* file = frame->GetMenuBar()->GetMenu(0);
  ASSERT_NE(file, nullptr);
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  {
    MenuPickHand pick(
        frame, [&] { return MenuDownsTo(file, qv::windows::cmd::kExportArchive); }, m_sim, frame->GetScreenRect(),
        "export-archive-file-menu.png");
    frame->Raise();
    SyncWithServer();
    Press('f', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the File menu did not open";
    ASSERT_TRUE(WaitUntil([&] { return OutputHas("---------- DONE ----------"); }, 30000)) << Said();
  }
  const std::vector<std::pair<std::string, int>> expected{{"Copying files.", 1000},
                                                          {"Archive Finished. See log window for more details.", 1000}};
  EXPECT_EQ(held, expected);
  EXPECT_TRUE(WaitUntil([&] { return !ShownDialog("Progress"); }));
  EXPECT_TRUE(OutputHas(CString("    [ output ]: ") + archive.string().c_str()));
  EXPECT_TRUE(messages.empty()) << Said();
  // The archive opens and holds the project's file byte for byte.
  qv::zip::Reader reader;
  ASSERT_TRUE(reader.Open(archive.string()));
  ASSERT_EQ(reader.Entries().size(), 1u);
  EXPECT_EQ(reader.Entries()[0].name, project.filename().string());
  std::string stored, why;
  ASSERT_TRUE(reader.Read(
      0,
      [&](const std::uint8_t* data, std::size_t size) {
        stored.append(reinterpret_cast<const char*>(data), size);
        return true;
      },
      &why))
      << why;
  std::ifstream in(project, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(stored, written);
}

}  // namespace
