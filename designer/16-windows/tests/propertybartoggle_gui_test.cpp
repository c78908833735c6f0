// The Property Grid command of the View menu as a designer meets it: a
// property grid left floating comes back to its dock.
#include <wx/aui/aui.h>

#include "qvwinmodels/framecommands.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

using PropertyBarUse = SyntheticUserTest;

TEST_F(PropertyBarUse, ThePropertyGridCommandDocksAFloatingGridAgain) {
  MakeFrame();
  SizeFrame(1280, 900);
  wxAuiPaneInfo& pane = frame->Aui().GetPane("PropertyGrid");
  ASSERT_TRUE(pane.IsOk());
  if (!pane.IsShown()) Choose(qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil([&] { return pane.window->IsShownOnScreen(); }));
  const int side = pane.dock_direction;
  // Pulled out of its dock, as a drag by its caption leaves it.
  pane.Float().FloatingPosition(400, 300).FloatingSize(300, 400);
  frame->Aui().Update();
  ASSERT_TRUE(WaitUntil([&] { return pane.frame && pane.frame->IsShownOnScreen(); }));

  // Put away: it goes back to its dock, hidden.
  Choose(qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil([&] { return !pane.window->IsShownOnScreen(); }));
  EXPECT_FALSE(pane.IsShown());
  EXPECT_FALSE(pane.IsFloating());
  // Shown again: in its dock, at the side it had.
  Choose(qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil([&] { return pane.window->IsShownOnScreen(); }));
  EXPECT_TRUE(pane.IsDocked());
  EXPECT_EQ(pane.dock_direction, side);
  EXPECT_EQ(wxGetTopLevelParent(pane.window), frame);

  // Closed by the box of its floating frame, the grid floats hidden; the
  // command shows it in its dock.
  pane.Float();
  frame->Aui().Update();
  ASSERT_TRUE(WaitUntil([&] { return pane.frame && pane.frame->IsShownOnScreen(); }));
  frame->Aui().ClosePane(pane);
  frame->Aui().Update();
  ASSERT_TRUE(WaitUntil([&] { return !pane.window->IsShownOnScreen(); }));
  ASSERT_TRUE(pane.IsFloating());
  Choose(qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil([&] { return pane.window->IsShownOnScreen(); }));
  EXPECT_TRUE(pane.IsDocked());
  EXPECT_EQ(wxGetTopLevelParent(pane.window), frame);

  // No window is left where the floating grid was.
  size_t tops = 0;
  for (wxWindow* top : wxTopLevelWindows)
    if (top->IsShown()) ++tops;
  EXPECT_EQ(tops, 1u);
  frame->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(frame)), "property-grid-docked-again.png"), "");
}

// The message log pulled out of its dock by accident (a press on its
// caption, just above the sash, and a drag up) floats; the View menu's
// Message Log puts it back into its dock, and shown again it is there.
// A floating log shown by the program comes over the main window.
TEST_F(PropertyBarUse, AMessageLogPulledOutByItsCaptionGoesBackToItsDockFromTheViewMenu) {
  MakeFrame();
  SizeFrame(1280, 900);
  wxAuiPaneInfo& pane = frame->Aui().GetPane("MessageLog");
  ASSERT_TRUE(pane.IsOk());
  if (!pane.IsShown()) Choose(qv::windows::cmd::kMessageLog);
  ASSERT_TRUE(WaitUntil([&] { return pane.window->IsShownOnScreen() && OnScreen(pane.window); }));
  ASSERT_TRUE(pane.IsDocked());
  const int side = pane.dock_direction;
  // The caption stands over the log's window, inside the frame; the drag
  // goes up over the page area (let go over a docked pane, the log would
  // dock beside it).
  const int caption = frame->Aui().GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
  const wxPoint logTop = frame->ScreenToClient(pane.window->GetScreenPosition());
  const wxPoint grip(logTop.x + pane.window->GetSize().x / 2, logTop.y - caption / 2 - 1);
  ASSERT_TRUE(m_mouse.MoveTo(frame, grip));
  m_sim.MouseDown();
  for (int step = 1; step <= 10; ++step) {
    m_sim.MouseMove(frame->ClientToScreen(grip - wxPoint(0, 20 * step)));
    PumpUntilIdle();
  }
  m_sim.MouseUp();
  WaitForButton(false);
  ASSERT_TRUE(WaitUntil([&] { return pane.IsFloating() && pane.frame && OnScreen(pane.frame); }))
      << "the drag left the log " << (pane.IsFloating() ? "floating" : "docked");
  EXPECT_EQ(CheckShot(SettledShot(wxRect(wxPoint(0, 0), wxGetDisplaySize())), "message-log-pulled-out.png"), "");

  // Shown by the program while it floats (a compile's messages): over the
  // main window.
  frame->Raise();
  PumpUntilIdle();
  frame->ShowPane("MessageLog", true);
  PumpUntilIdle();
  SyncWithServer();

  // The View menu's entry: back into its dock, put away; again: shown there.
  Choose(qv::windows::cmd::kMessageLog);
  ASSERT_TRUE(WaitUntil([&] { return !pane.window->IsShownOnScreen(); }));
  EXPECT_FALSE(pane.IsFloating());
  Choose(qv::windows::cmd::kMessageLog);
  ASSERT_TRUE(WaitUntil([&] { return pane.window->IsShownOnScreen() && OnScreen(pane.window); }));
  EXPECT_TRUE(pane.IsDocked());
  EXPECT_EQ(pane.dock_direction, side);
  EXPECT_EQ(wxGetTopLevelParent(pane.window), frame);
  size_t tops = 0;
  for (wxWindow* top : wxTopLevelWindows)
    if (top->IsShown()) ++tops;
  EXPECT_EQ(tops, 1u);
  frame->Update();
}

// A double click on a rich page brings up the property grid put away
// before, and leaves a shown one shown.
TEST_F(PropertyBarUse, ADoubleClickOnARichPageShowsThePropertyGridAndNeverHidesIt) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.window, nullptr);
  ASSERT_TRUE(session.window->TakesControls());
  wxAuiPaneInfo& pane = frame->Aui().GetPane("PropertyGrid");
  ASSERT_TRUE(pane.IsOk());
  if (pane.IsShown()) Choose(qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil([&] { return !pane.window->IsShownOnScreen(); }));
  auto doubleClick = [&] {
    ASSERT_TRUE(m_mouse.MoveTo(session.window, wxPoint(60, 60)));
    m_sim.MouseDblClick();
    WaitForButton(false);
    PumpUntilIdle();
  };
  doubleClick();
  ASSERT_TRUE(WaitUntil([&] { return pane.window->IsShownOnScreen(); }));
  frame->Update();
  doubleClick();
  PumpUntilIdle();
  EXPECT_TRUE(pane.IsShown());
  EXPECT_TRUE(pane.window->IsShownOnScreen());
}

// Panes left floating when the program closes: the message log, put away
// as the program closes, is back in its dock; a floating property grid
// comes back floating where it was, over the main window, and stays over
// it when the main window comes to the front.
TEST_F(PropertyBarUse, PanesLeftFloatingAtCloseComeBackDockedOrOverTheMainWindow) {
  MakeFrame();
  SizeFrame(1280, 900);
  for (const char* name : {"PropertyGrid", "MessageLog"}) {
    wxAuiPaneInfo& pane = frame->Aui().GetPane(name);
    ASSERT_TRUE(pane.IsOk());
    if (!pane.IsShown()) frame->ShowPane(name, true);
    ASSERT_TRUE(WaitUntil([&] { return pane.window->IsShownOnScreen(); })) << name;
  }
  const int logSide = frame->Aui().GetPane("MessageLog").dock_direction;
  wxAuiPaneInfo& grid = frame->Aui().GetPane("PropertyGrid");
  grid.Float().FloatingPosition(500, 250).FloatingSize(300, 400);
  frame->Aui().GetPane("MessageLog").Float().FloatingPosition(300, 600).FloatingSize(500, 200);
  frame->Aui().Update();
  ASSERT_TRUE(WaitUntil([&] { return grid.frame && OnScreen(grid.frame); }));
  // Closed as by the window's close box, and started again.
  frame->Close();
  ASSERT_TRUE(WaitUntil([&] { return !wxTopLevelWindows.Find(frame); }));
  frame = nullptr;
  MakeFrame();
  SizeFrame(1280, 900);

  wxAuiPaneInfo& log = frame->Aui().GetPane("MessageLog");
  EXPECT_FALSE(log.IsShown());
  EXPECT_FALSE(log.IsFloating());
  wxAuiPaneInfo& floating = frame->Aui().GetPane("PropertyGrid");
  ASSERT_TRUE(floating.IsShown());
  ASSERT_TRUE(floating.IsFloating());
  ASSERT_TRUE(WaitUntil([&] { return floating.frame && OnScreen(floating.frame); }));
  SyncWithServer();
  auto gridInFront = [&] {
    const wxRect r = floating.frame->GetScreenRect();
    return XWindowInFrontAt(qvuiwx::DisplayWindowId(floating.frame), wxPoint(r.x + r.width / 2, r.y + r.height / 2));
  };
  EXPECT_TRUE(WaitUntil(gridInFront, 3000)) << "the floating grid is behind the main window";
  EXPECT_TRUE(frame->GetScreenRect().Contains(floating.frame->GetScreenRect().GetTopLeft()));
  // The main window brought to the front (a click on it): the grid stays
  // over it.
  frame->Raise();
  PumpUntilIdle();
  SyncWithServer();
  EXPECT_TRUE(WaitUntil(gridInFront, 3000)) << "the main window came over the floating grid";
  EXPECT_EQ(
      CheckShot(SettledShot(wxRect(wxPoint(0, 0), wxGetDisplaySize())), "property-grid-floating-after-restart.png"),
      "");

  // The log shown again from the View menu: in its dock, at its side.
  Choose(qv::windows::cmd::kMessageLog);
  ASSERT_TRUE(WaitUntil([&] { return log.window->IsShownOnScreen() && OnScreen(log.window); }));
  EXPECT_TRUE(log.IsDocked());
  EXPECT_EQ(log.dock_direction, logSide);
  EXPECT_EQ(wxGetTopLevelParent(log.window), frame);
}

// The property grid made wider by its sash, as a designer drags it, keeps
// that width when it is put away and shown again, and after a restart,
// shown or put away when the program closed.
TEST_F(PropertyBarUse, APropertyGridWidenedByItsSashKeepsItsWidth) {
  MakeFrame();
  SizeFrame(1280, 900);
  wxAuiPaneInfo* pane = &frame->Aui().GetPane("PropertyGrid");
  ASSERT_TRUE(pane->IsOk());
  auto shown = [&] { return pane->window->IsShownOnScreen() && OnScreen(pane->window); };
  if (!pane->IsShown()) Choose(qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil(shown));
  ASSERT_TRUE(pane->IsDocked());
  ASSERT_EQ(pane->dock_direction, wxAUI_DOCK_RIGHT);
  const int before = pane->window->GetSize().x;
  // The sash stands between the page area and the grid's border.
  wxAuiDockArt* art = frame->Aui().GetArtProvider();
  const int sash = art->GetMetric(wxAUI_DOCKART_SASH_SIZE);
  const int border = art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
  const wxPoint left = frame->ScreenToClient(pane->window->GetScreenPosition());
  const wxPoint grip(left.x - border - sash / 2 - 1, left.y + 100);
  ASSERT_TRUE(m_mouse.MoveTo(frame, grip));
  m_sim.MouseDown();
  WaitForButton(true);
  for (int step = 1; step <= 10; ++step) {
    m_sim.MouseMove(frame->ClientToScreen(grip - wxPoint(15 * step, 0)));
    PumpUntilIdle();
  }
  m_sim.MouseUp();
  WaitForButton(false);
  ASSERT_TRUE(WaitUntil([&] { return pane->window->GetSize().x >= before + 140; }))
      << "the drag left the grid " << pane->window->GetSize().x << " pixels wide (" << before << " before)";
  PumpUntilIdle();
  const int widened = pane->window->GetSize().x;
  frame->Update();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(frame)), "property-grid-widened.png"), "");
  auto keptWidth = [&](const char* when) {
    EXPECT_TRUE(WaitUntil([&] { return std::abs(pane->window->GetSize().x - widened) <= 2; }, 3000))
        << "the grid is " << pane->window->GetSize().x << " pixels wide " << when << ", " << widened << " before";
  };
  auto restart = [&] {
    frame->Close();
    ASSERT_TRUE(WaitUntil([&] { return !wxTopLevelWindows.Find(frame); }));
    frame = nullptr;
    MakeFrame();
    SizeFrame(1280, 900);
    pane = &frame->Aui().GetPane("PropertyGrid");
  };

  // Put away and shown again from the View menu.
  Choose(qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil([&] { return !pane->window->IsShownOnScreen(); }));
  Choose(qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil(shown));
  keptWidth("shown again");

  // Closed with the grid shown.
  restart();
  ASSERT_TRUE(pane->IsShown());
  ASSERT_TRUE(WaitUntil(shown));
  keptWidth("after a restart");

  // Closed with the grid put away, shown after the start.
  Choose(qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil([&] { return !pane->window->IsShownOnScreen(); }));
  restart();
  ASSERT_FALSE(pane->IsShown());
  Choose(qv::windows::cmd::kPropertyGrid);
  ASSERT_TRUE(WaitUntil(shown));
  keptWidth("shown after a restart");
  frame->Update();
}

// A floating message log dragged by its title bar at a hand's speed: let
// go over the middle of the main window it stays floating there; brought
// to the main window's bottom edge it shows where it will dock (the docking
// manager's hint over the bottom of the frame) and let go there it docks.
TEST_F(PropertyBarUse, AFloatingLogDraggedToTheMainWindowsEdgeShowsTheHintAndDocksThere) {
  MakeFrame();
  SizeFrame(1280, 900);
  wxAuiPaneInfo& pane = frame->Aui().GetPane("MessageLog");
  ASSERT_TRUE(pane.IsOk());
  if (!pane.IsShown()) frame->ShowPane("MessageLog", true);
  ASSERT_TRUE(WaitUntil([&] { return pane.window->IsShownOnScreen(); }));
  const int side = pane.dock_direction;
  ASSERT_EQ(side, wxAUI_DOCK_BOTTOM);
  pane.Float().FloatingPosition(400, 250).FloatingSize(400, 200);
  frame->Aui().Update();
  ASSERT_TRUE(WaitUntil([&] { return pane.frame && OnScreen(pane.frame); }));
  SyncWithServer();
  PumpUntilIdle();
  const wxRect main = frame->GetScreenRect();
  // The docking hint as the screen shows it: the docking manager's striped
  // window in the caption colour over the bottom of the page area (above
  // where the log's frame comes).
  const wxRect bottomArea(main.x + 250, main.GetBottom() - 130, 300, 60);
  auto hintShown = [&] {
    const wxImage shot = ScreenShot(bottomArea);
    const unsigned char* p = shot.GetData();
    size_t tinted = 0;
    const size_t count = static_cast<size_t>(shot.GetWidth()) * static_cast<size_t>(shot.GetHeight());
    for (size_t i = 0; i < count; ++i, p += 3)
      if (p[2] > p[0] + 25) ++tinted;
    return tinted * 5 > count;
  };
  ASSERT_FALSE(hintShown());
  // Drags the log's frame by its title bar (the window manager's, above
  // the frame's client area) down to the height, in steps of 10 pixels,
  // each step once the frame has followed.
  auto dragTo = [&](int bottom) {
    const wxPoint client = pane.frame->ClientToScreen(wxPoint(0, 0));
    wxPoint at(client.x + 100, client.y - 8);
    m_sim.MouseMove(at);
    ASSERT_TRUE(WaitUntil([&] { return wxGetMousePosition() == at; }));
    m_sim.MouseDown();
    WaitForButton(true);
    while (at.y < bottom) {
      const int before = pane.frame->GetScreenPosition().y;
      at.y = std::min(at.y + 10, bottom);
      m_sim.MouseMove(at);
      WaitUntil([&] { return pane.frame->GetScreenPosition().y != before; }, 500);
    }
    SyncWithServer();
  };
  auto release = [&] {
    m_sim.MouseUp();
    WaitForButton(false);
  };

  // Let go over the middle of the page area: no hint, still floating.
  dragTo(main.y + main.height / 2 - 60);
  EXPECT_FALSE(WaitUntil(hintShown, 500));
  release();
  EXPECT_FALSE(WaitUntil([&] { return !pane.IsFloating(); }, 1000));
  ASSERT_TRUE(pane.IsFloating());
  ASSERT_TRUE(pane.frame && OnScreen(pane.frame));

  // At the bottom edge: the hint shows where the log will dock.
  dragTo(main.GetBottom() - 40);
  ASSERT_TRUE(WaitUntil(hintShown, 3000)) << "no dock hint over the main window's bottom";
  release();
  ASSERT_TRUE(WaitUntil([&] { return pane.IsDocked(); }, 3000)) << "the log let go at the edge still floats";
  EXPECT_EQ(pane.dock_direction, side);
  ASSERT_TRUE(WaitUntil([&] { return pane.window->IsShownOnScreen() && OnScreen(pane.window); }));
  EXPECT_EQ(wxGetTopLevelParent(pane.window), frame);
  EXPECT_TRUE(WaitUntil([&] { return !hintShown(); }, 3000)) << "the hint stays after the drop";
  EXPECT_TRUE(main.Contains(pane.window->GetScreenRect()));
  frame->Update();
}

}  // namespace
}  // namespace qvguitest
