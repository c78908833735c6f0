// The panel memory estimate of a Kelvo Graphics project in the status bar:
// with the memory check on, a project of a panel with a display-list
// capacity shows its share in the gauge once it is open, and a control
// placed on its page raises it.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvpanelcaps/pnl.h"
#include "richcontrol_records.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

class ProjectMemoryUse : public RichPageUserTest {};

TEST_F(ProjectMemoryUse, AnOpenRichProjectShowsItsShareOfThePanelsMemoryWhichAControlRaises) {
  GetQuorvelApp().SetMemoryCheck(TRUE);
  // The shipped rich-control panel with a capacity of 200000 bytes.
  std::ifstream in(QV_SOURCE_ROOT "/data/devices/devices.txt");
  std::stringstream text;
  text << in.rdbuf() << "\n[panel PELIX-MEM]\nlike = PELIX-UI\nid = 991\nmaxdisplaylist = 200000\n";
  std::filesystem::create_directories(File("db"));
  std::ofstream(File("db/devices.txt")) << text.str();
  ASSERT_EQ(pnlOpenNewDatabase(File("db").c_str()), PNL_OK);
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  std::filesystem::create_directories(File("panels"));
  const CString path = Path("panels/Hall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-MEM"));
    CPrjItem* main = made->CreatePageItem("Main", FALSE);
    ASSERT_NE(main, nullptr);
    richtest::AddControl(*main, 1, "Button", CRect(10, 10, 110, 60), "Lights");  // 100 x 50 x 4 bytes
    ASSERT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  wxWindow* gauge = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    gauge = wxWindow::FindWindowByName("ProjectMemoryGauge", frame);
    return gauge && gauge->IsShown() && gauge->GetLabel() == "Project Memory 10%";
  })) << (gauge ? gauge->GetLabel().utf8_string() : std::string("no gauge"));
  EXPECT_EQ(project->GetProjectMemoryUsed(), 20000);
  // The gauge lies in the status bar's sixth pane.
  wxRect pane;
  ASSERT_TRUE(frame->GetStatusBar()->GetFieldRect(5, pane));
  EXPECT_TRUE(pane.Contains(gauge->GetPosition())) << pane.x << "," << gauge->GetPosition().x;
  EXPECT_EQ(CheckShot(SettledClientShot(frame->GetStatusBar()), "project-memory-gauge.png"), "");

  // A second control of its own size: the project asks for a recount.
  CPrjItem* main = project->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  richtest::AddControl(*main, 2, "Slider", CRect(10, 100, 410, 200), "");  // 400 x 100 x 4 bytes
  project->Notify(qv::document::CDocumentEvent::kRichPageChanged, main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return gauge->GetLabel() == "Project Memory 90%"; })) << gauge->GetLabel().utf8_string();
  EXPECT_EQ(project->GetProjectMemoryUsed(), 180000);
}

}  // namespace
}  // namespace qvguitest
