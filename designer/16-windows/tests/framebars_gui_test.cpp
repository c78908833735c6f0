// The frame's docking bars as a designer meets them: a bar left floating
// past the edge of the screen comes back onto it when it is shown again;
// the control browser holds the data-source controls of the Kelvo
// Graphics project whose page is on top.
#include <wx/aui/aui.h>
#include <wx/display.h>

#include <filesystem>
#include <fstream>

#include "qvbridge/myswf.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvdocument/prjdsp.h"
#include "qvwinmodels/framecommands.h"
#include "richcontrol_records.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

using FrameBarsUse = SyntheticUserTest;

// Embedded in the configuration tool's window the frame shows no bars:
// its tool bars, the workspace and the status bar go; back out of it they
// all come back.
TEST_F(FrameBarsUse, EmbeddedByTheToolTheFrameShowsNoBarsAndBackOutOfItTheyAllReturn) {
  ASSERT_NE(MakeFrame(), nullptr);
  auto shown = [&](const char* name) {
    wxAuiPaneInfo& pane = frame->Aui().GetPane(name);
    return pane.IsOk() && pane.IsShown() && pane.window && pane.window->IsShownOnScreen();
  };
  ASSERT_TRUE(WaitUntil([&] { return shown("ProjectTools") && shown("Workspace"); }));
  ASSERT_NE(frame->GetStatusBar(), nullptr);
  ASSERT_TRUE(frame->GetStatusBar()->IsShown());
  shell->SetWizardEmbeddedMode(TRUE);
  ASSERT_TRUE(WaitUntil([&] { return !shown("ProjectTools") && !shown("Workspace"); }));
  EXPECT_FALSE(frame->GetStatusBar()->IsShown());
  SyncWithServer();
  EXPECT_EQ(CheckFrameShot(frame, "frame-embedded-without-bars.png"), "");
  shell->SetWizardEmbeddedMode(FALSE);
  ASSERT_TRUE(WaitUntil([&] { return shown("ProjectTools") && shown("Workspace"); }));
  EXPECT_TRUE(frame->GetStatusBar()->IsShown());
  SyncWithServer();
  EXPECT_EQ(CheckFrameShot(frame, "frame-bars-back.png"), "");
}

// View > Kelvo Graphics Control Browser, put away while the browser floats
// partly beyond the right edge of the screen and chosen again: the browser
// shows 30 pixels inside the edge, its size kept.
TEST_F(FrameBarsUse, TheControlBrowserShownAgainComesBackOntoTheScreen) {
  shell->LoadControlLibrary();
  ASSERT_NE(OpenProjectOfPanel("PELIX-UI").page, nullptr);
  ASSERT_TRUE(shell->GetActiveDocument()->IsKelvoGraphicsProject());
  wxAuiPaneInfo& pane = frame->Aui().GetPane("ControlBrowser");
  ASSERT_TRUE(pane.IsOk());
  if (!pane.IsShown()) Choose(qv::windows::cmd::kControlBrowser);
  ASSERT_TRUE(WaitUntil([&] { return pane.window->IsShownOnScreen(); }));
  const wxRect screen = wxDisplay(0u).GetClientArea();
  pane.Float().FloatingPosition(screen.width - 120, 150).FloatingSize(300, 400);
  frame->Aui().Update();
  ASSERT_TRUE(WaitUntil([&] { return pane.frame && pane.frame->IsShownOnScreen(); }));
  // Moved there as a drag by its caption leaves it.
  pane.frame->Move(screen.width - 120, 150);
  wxRect before;
  ASSERT_TRUE(WaitUntil([&] {
    before = pane.frame->GetScreenRect();
    return before.GetRight() >= screen.width;
  })) << "the window manager kept the browser on the screen: "
      << before.x << "," << before.width;

  Choose(qv::windows::cmd::kControlBrowser);
  ASSERT_TRUE(WaitUntil([&] { return !pane.window->IsShownOnScreen(); }));
  EXPECT_TRUE(pane.IsFloating());
  Choose(qv::windows::cmd::kControlBrowser);
  ASSERT_TRUE(WaitUntil([&] { return pane.frame && pane.frame->IsShownOnScreen(); }));
  wxRect after;
  EXPECT_TRUE(WaitUntil([&] {
    after = pane.frame->GetScreenRect();
    return after.x == screen.width - before.width - 30;
  })) << after.x
      << " " << screen.width << " " << before.width;
  EXPECT_EQ(after.GetSize(), before.GetSize());
  EXPECT_EQ(after.y, before.y);
  EXPECT_LT(after.GetRight(), screen.width);
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(pane.frame)), "control-browser-back-on-screen.png"), "");
}

// Two Kelvo Graphics projects, the first with a device's data source: its
// category of controls is in the library while its page is on top, goes
// when the other project's tab is chosen, and comes back with its own tab.
TEST_F(FrameBarsUse, TheControlBrowserHoldsTheDataSourceControlsOfTheProjectOnTop) {
  shell->LoadControlLibrary();
  const GridSession hall = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(hall.page, nullptr);
  CPrjDoc* first = shell->GetActiveDocument();
  richtest::AddDataSourceRows(first->GetProjectSWF().PropertyRoot);
  const std::string dsx = File("panels/Amp.dsx");
  std::ofstream(dsx, std::ios::binary)
      << "<?xml version=\"1.0\"?>\n<Device DeviceType=\"DSP-Quad\">\n"
         "  <ZKGObject "
         "Type=\"Digital\"><ControlTitle>Mute</ControlTitle><DSPParameterId>mute</DSPParameterId></ZKGObject>\n"
         "</Device>\n";
  // "Add DSP Device" answered as its defaults stand: a new data source 1.
  // (The frame's own hooks, with the dialog answered.)
  qv::document::DspImportHooks& hooks = shell->GetProjectContext().dspImport;
  const qv::document::DspImportHooks installed = hooks;
  qv::document::DspImportHooks answering = installed;
  answering.addDeviceDialog = [](CPrjDoc&, AddDeviceRequest& request) {
    request.addAsNew = 1;
    request.number = 1;
    return true;
  };
  hooks = answering;
  ASSERT_TRUE(first->ImportDspFile(CString(dsx.c_str())));
  hooks = installed;
  CFlashCtrlMgr& library = shell->GetFlashCtrlMgr();
  const CString category = "DSP1-[Quad]-Amp";
  ASSERT_GE(library.GetCategoryIndex(category), 0);

  // A second project of rich pages, opened: its page comes to the top.
  const CString path = Path("panels/Lobby.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI"));
    ASSERT_NE(made->CreatePageItem("Lobby", FALSE), nullptr);
    ASSERT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* second = shell->GetActiveDocument();
  ASSERT_NE(second, first);
  CPrjItem* lobby = second->FindPageByName("Lobby");
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, lobby) >= 0; }));
  ClickTab(lobby);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == lobby; }));
  EXPECT_TRUE(WaitUntil([&] { return library.GetCategoryIndex(category) < 0; }));
  EXPECT_FALSE(GetQuorvelApp().m_bDataSourceBusy);

  // Back on the first project's page: its device's controls again.
  ClickTab(hall.page);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == hall.page; }));
  EXPECT_TRUE(WaitUntil([&] { return library.GetCategoryIndex(category) >= 0; }));
  EXPECT_TRUE(GetQuorvelApp().m_bDataSourceControlsLoaded);
  Choose(qv::windows::cmd::kControlBrowser);
  wxWindow* browser = frame->Aui().GetPane("ControlBrowser").window;
  ASSERT_TRUE(WaitUntil([&] { return browser && browser->IsShownOnScreen(); }));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(browser)), "control-browser-data-source-controls.png"), "");
}

}  // namespace
}  // namespace qvguitest
