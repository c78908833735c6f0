// A designer's use of the page canvas and the main window under a window
// manager: zoom and scrolling, dragging, objects at the page edge, window
// geometry; synthetic mouse and keys, screenshots kept.
#include <wx/weakref.h>
#include <dlfcn.h>

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/slider.h>

#include <algorithm>
#include <map>

#include "gui_test_support.h"
#include "synthetic_user.h"
#include "qvdemoproject/demoproject.h"
#include "qvmodel/propstate.h"
#include "qvmodel/unknown.h"
#include "qvobjects/pushbutton.h"
#include "qvsettings/profile.h"
#include "qvwizard/logicgroup.h"
#include "qvwizard/wizarddialogs.h"
#include "qvwizardgui/wxviews.h"
#include "qvproperties/catalogueids.h"

namespace {

namespace prop = qv::propgrid::prop;

using namespace qvguitest;

// A turn of the mouse wheel through the X server (buttons 4 and 5 are the
// wheel), as a mouse gives it; false when the server cannot be asked.
bool TurnWheel(int notches) {
  using FakeButton = int (*)(Display*, unsigned int, int, unsigned long);
  static void* library = dlopen("libXtst.so.6", RTLD_NOW);
  static auto fake = library ? reinterpret_cast<FakeButton>(dlsym(library, "XTestFakeButtonEvent")) : nullptr;
  if (!fake) return false;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const unsigned button = notches > 0 ? 4 : 5;
  for (int i = 0; i < std::abs(notches); ++i) {
    fake(display, button, 1, 0);
    fake(display, button, 0, 0);
  }
  XFlush(display);
  XCloseDisplay(display);
  return true;
}

class DesignerUse : public WindowsTest {
 protected:
  // The frame with the demo open, showing its page of that name.
  qv::windows::CPageViewWindow* ShowDemoPage(const char* name) {
    MakeFrame();
    SizeFrame(1280, 900);
    demo = OpenDemo();
    if (!demo) return nullptr;
    frame->SyncProjects();
    CPrjItem* page = demo->FindPageByName(name);
    if (!page) return nullptr;
    frame->ShowPage(*demo, *page);
    WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; });
    qv::windows::CPageViewWindow* window = frame->ActivePageView();
    if (!window || window->Page() != page) return nullptr;
    window->Raise();
    window->SetFocus();
    WaitUntil([&] { return window->IsShownOnScreen() && window->GetClientSize().x > 0; });
    return window;
  }
  // The window's picture on the screen against the view's own for the same
  // area, kept under the name.
  // What the screen shows of the page view against what the view paints.
  // With repaint, the whole view is painted again first; without, the
  // screen is taken as the gesture left it (only what the view itself
  // asked to repaint is new), so that marks it failed to erase show.
  void CheckShot(qv::windows::CPageViewWindow* window, const char* name, bool repaint = true) {
    if (repaint) {
      window->Refresh(false);
      window->Update();
    }
    wxImage shot;
    const wxImage expected = ExpectedPicture(*window->View(), window->GetClientSize());
    // The screen catches up with the window's last paint.
    WaitUntil([&] {
      shot = ClientShot(window);
      return Difference(shot, expected) < 0.0005;
    });
    EXPECT_EQ(qvguitest::CheckShot(shot, name), "");
    if (Difference(shot, expected) >= 0.0005) KeepShot(expected, (std::string("expected-") + name).c_str());
    EXPECT_LT(Difference(shot, expected), 0.0005) << name;
  }
  CPrjDoc* demo = nullptr;
};

// The status bar's zoom controls: the text, the - and + buttons, the slider.
struct ZoomControls {
  wxStaticText* text = nullptr;
  wxButton* out = nullptr;
  wxButton* in = nullptr;
  wxSlider* slider = nullptr;
};

ZoomControls FindZoomControls(wxWindow* statusBar) {
  ZoomControls c;
  std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
    for (wxWindow* child : w->GetChildren()) {
      if (auto* t = dynamic_cast<wxStaticText*>(child)) c.text = t;
      if (auto* b = dynamic_cast<wxButton*>(child)) (b->GetLabel() == "+" ? c.in : c.out) = b;
      if (auto* s = dynamic_cast<wxSlider*>(child)) c.slider = s;
      walk(child);
    }
  };
  walk(statusBar);
  return c;
}

wxPoint Middle(wxWindow* window) {
  return window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
}

TEST_F(DesignerUse, TheZoomControlsTheWheelAndThePresetsZoomAndScrollThePage) {
  qv::windows::CPageViewWindow* window = ShowDemoPage("Lights");
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  const ZoomControls zoom = FindZoomControls(frame->GetStatusBar());
  ASSERT_TRUE(zoom.text && zoom.out && zoom.in && zoom.slider);
  EXPECT_EQ(zoom.text->GetLabel(), "100%");
  Mouse mouse;
  wxUIActionSimulator& sim = mouse.Simulator();
  // A click on a zoom button, given again only when it moved nothing (a
  // click that did arrive is never repeated: the zoom has moved by then).
  auto click = [&](wxWindow* target) {
    const int before = view->GetZoomPercent();
    for (int attempt = 0; attempt < 3; ++attempt) {
      EXPECT_TRUE(mouse.MoveTo(target, target->ScreenToClient(Middle(target))));
      sim.MouseClick();
      if (WaitUntil([&] { return view->GetZoomPercent() != before; })) return;
    }
  };

  // Three presses of +: 130 %, the label follows, the page outgrows the
  // window and gets its scroll bars.
  for (int i = 0; i < 3; ++i) {
    const int before = view->GetZoomPercent();
    click(zoom.in);
    ASSERT_TRUE(WaitUntil([&] { return view->GetZoomPercent() == before + 10; })) << i;
  }
  EXPECT_EQ(zoom.text->GetLabel(), "130%");
  EXPECT_EQ(zoom.slider->GetValue(), 13);
  EXPECT_EQ(view->GetScrollSize(), CSize(1040, 780));
  EXPECT_TRUE(WaitUntil([&] { return window->HasScrollbar(wxVERTICAL); }));
  CheckShot(window, "zoom-1-plus-three-times.png");
  click(zoom.out);
  ASSERT_TRUE(WaitUntil([&] { return view->GetZoomPercent() == 120; }));
  EXPECT_EQ(zoom.text->GetLabel(), "120%");

  // A click on the slider's track moves its thumb: the page follows.
  const wxSize track = zoom.slider->GetClientSize();
  ASSERT_TRUE(mouse.MoveTo(zoom.slider, wxPoint(track.GetWidth() / 6, track.GetHeight() / 2)));
  sim.MouseClick();
  ASSERT_TRUE(WaitUntil(
      [&] { return zoom.slider->GetValue() != 12 && view->GetZoomPercent() == zoom.slider->GetValue() * 10; }));
  EXPECT_EQ(zoom.text->GetLabel(), wxString::Format("%d%%", view->GetZoomPercent()));

  // The 2x preset of the Display menu: the page's zoom, scroll bars, and
  // the slider at its end with the label 200%.
  frame->RunCommand(static_cast<int>(qv::views::kCmdZoom2));
  ASSERT_TRUE(WaitUntil([&] { return view->GetZoomPercent() == 200; }));
  EXPECT_EQ(window->Page()->GetZoomFactor(), 2);
  EXPECT_EQ(window->GetVirtualSize(), wxSize(1600, 1200));
  EXPECT_TRUE(window->HasScrollbar(wxHORIZONTAL));
  EXPECT_TRUE(window->HasScrollbar(wxVERTICAL));
  EXPECT_EQ(zoom.text->GetLabel(), "200%");
  EXPECT_EQ(zoom.slider->GetValue(), 20);

  // The wheel scrolls down, and sideways with Shift.
  const wxPoint pointer(300, 200);
  ASSERT_TRUE(mouse.MoveTo(window, pointer));
  ASSERT_TRUE(TurnWheel(-6));
  ASSERT_TRUE(WaitUntil([&] { return view->GetScrollPosition() == CPoint(0, 6 * CPageView::kWheelScroll); }));
  sim.KeyDown(WXK_SHIFT);
  TurnWheel(-8);
  const bool sideways = WaitUntil([&] { return view->GetScrollPosition().x == 8 * CPageView::kWheelScroll; });
  sim.KeyUp(WXK_SHIFT);
  ASSERT_TRUE(sideways);
  int x = 0, y = 0;
  window->GetViewStart(&x, &y);
  EXPECT_EQ(CPoint(x, y), view->GetScrollPosition());
  CheckShot(window, "zoom-2-2x-scrolled-with-the-wheel.png");

  // Ctrl and the wheel zoom about the pointer: the page point under it
  // stays under it.
  CPoint under(pointer.x, pointer.y);
  view->ClientToDoc(under);
  sim.KeyDown(WXK_CONTROL);
  ASSERT_TRUE(TurnWheel(-2));
  const bool zoomed = WaitUntil([&] { return view->GetZoomPercent() == 180; });
  sim.KeyUp(WXK_CONTROL);
  ASSERT_TRUE(zoomed) << view->GetZoomPercent();
  EXPECT_EQ(zoom.text->GetLabel(), "180%");
  CPoint now(pointer.x, pointer.y);
  view->ClientToDoc(now);
  EXPECT_NEAR(now.x, under.x, 1);
  EXPECT_NEAR(now.y, under.y, 1);
  CheckShot(window, "zoom-3-ctrl-wheel-about-the-pointer.png");

  // Panned to the page's bottom right with the wheel.
  for (int i = 0; i < 30; ++i) TurnWheel(-1);
  sim.KeyDown(WXK_SHIFT);
  for (int i = 0; i < 30; ++i) TurnWheel(-1);
  const bool panned = WaitUntil([&] {
    const wxSize client = window->GetClientSize();
    return view->GetScrollPosition() == CPoint(1440 - client.x, 1080 - client.y);
  });
  sim.KeyUp(WXK_SHIFT);
  EXPECT_TRUE(panned);
  CheckShot(window, "zoom-4-panned-to-the-corner.png");
}

TEST_F(DesignerUse, DraggingAnObjectLeavesNoTrailAndHidesItsToolTip) {
  qv::windows::CPageViewWindow* window = ShowDemoPage("Lights");
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  // The first of the coloured buttons.
  CDrawObj* button = nullptr;
  for (CDrawObj* object : view->GetPageObjects())
    if (object->GetDescription() == "Lights button variant") {
      button = object;
      break;
    }
  ASSERT_NE(button, nullptr);
  const CRect start = button->GetPosition();
  CRect shown(start);
  view->DocToClient(shown);
  Mouse mouse;
  wxUIActionSimulator& sim = mouse.Simulator();
  const wxPoint grip(shown.CenterPoint().x, shown.CenterPoint().y);
  // Resting over the object shows its tooltip.
  ASSERT_TRUE(mouse.MoveTo(window, grip + wxPoint(-3, 0)));
  ASSERT_TRUE(mouse.MoveTo(window, grip));
  ASSERT_TRUE(WaitUntil([&] { return window->GetToolTip() != nullptr; }));
  sim.MouseDown();
  ASSERT_TRUE(WaitUntil([&] { return view->HasCapture(); }));
  // The press hides it, and it stays away while the object moves.
  EXPECT_EQ(window->GetToolTip(), nullptr);
  // Down and right over other objects, then back up and left past where
  // it started: every picture on the way is the page as it is then.
  const int path[][2] = {{23, 17}, {46, 34}, {69, 51}, {92, 68}, {60, 40}, {20, 10}, {-15, -12}, {-30, -5}};
  int step = 0;
  for (const auto& to : path) {
    ++step;
    const CRect before = button->GetPosition();
    ASSERT_TRUE(mouse.MoveTo(window, grip + wxPoint(to[0], to[1])));
    WaitUntil([&] { return button->GetPosition() != before; }, 1000);
    EXPECT_EQ(window->GetToolTip(), nullptr) << step;
    CheckShot(window, wxString::Format("drag-1-step-%d.png", step).utf8_str(), false);
  }
  sim.MouseUp();
  ASSERT_TRUE(WaitUntil([&] { return !view->HasCapture(); }));
  EXPECT_NE(button->GetPosition(), start);
  CheckShot(window, "drag-2-released.png");

  // At 200 % the same: the marks of the selection, drawn at the scale,
  // leave nothing behind.
  frame->RunCommand(static_cast<int>(qv::views::kCmdZoom2));
  ASSERT_TRUE(WaitUntil([&] { return view->GetZoomPercent() == 200; }));
  CRect zoomed(button->GetPosition());
  view->DocToClient(zoomed);
  const wxPoint hold(zoomed.CenterPoint().x, zoomed.CenterPoint().y);
  ASSERT_TRUE(mouse.MoveTo(window, hold));
  sim.MouseDown();
  ASSERT_TRUE(WaitUntil([&] { return view->HasCapture(); }));
  step = 0;
  for (const auto& to : {wxPoint(30, 20), wxPoint(70, 44), wxPoint(40, 70), wxPoint(10, 30)}) {
    ++step;
    const CRect before = button->GetPosition();
    ASSERT_TRUE(mouse.MoveTo(window, hold + to));
    WaitUntil([&] { return button->GetPosition() != before; }, 1000);
    CheckShot(window, wxString::Format("drag-3-at-200-step-%d.png", step).utf8_str(), false);
  }
  sim.MouseUp();
  ASSERT_TRUE(WaitUntil([&] { return !view->HasCapture(); }));
  CheckShot(window, "drag-4-at-200-released.png");
}

TEST_F(DesignerUse, AnObjectOverThePageEdgeShowsWhereItTakesClicks) {
  // The Lights page (800 x 600) holds a reference to the 800 x 600 volume
  // popup at (320, 280): most of it lies beyond the page's right and bottom
  // edges, and the popup shows over the page with nothing of its own.
  qv::windows::CPageViewWindow* window = ShowDemoPage("Lights");
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  CDrawObj* reference = nullptr;
  for (CDrawObj* object : view->GetPageObjects())
    if (object->GetClassID() == 10) reference = object;
  ASSERT_NE(reference, nullptr);
  const CRect area = reference->GetPosition();
  ASSERT_GT(area.right, 800);
  ASSERT_GT(area.bottom, 600);
  // Its frame shows on the page and beyond the page's right edge; the view
  // paints what the screen shows.
  auto framed = [&](const wxImage& shot) {
    CPoint onPage(area.left, area.top + 40), beyond(820, area.top);
    view->DocToClient(onPage);
    view->DocToClient(beyond);
    auto grey = [&](CPoint p) {
      for (int d = 0; d < 2; ++d)
        if (shot.GetRed(p.x + (p.y == beyond.y ? d : 0), p.y + (p.y == beyond.y ? 0 : d)) == 128) return true;
      return false;
    };
    return grey(onPage) && grey(beyond);
  };
  CheckShot(window, "edge-1-reference-framed.png");
  EXPECT_TRUE(framed(ClientShot(window)));
  // A click inside the frame selects the reference, as the frame says.
  CPoint inside(area.left + 100, area.top + 100);
  view->DocToClient(inside);
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(inside.x, inside.y)));
  mouse.Simulator().MouseClick();
  ASSERT_TRUE(WaitUntil([&] { return view->IsSelected(reference); }));
  // At 50 % the whole reference is in the window, beyond the page edge
  // too.
  frame->RunCommand(static_cast<int>(qv::views::kCmdZoomHalf));
  ASSERT_TRUE(WaitUntil([&] { return view->GetZoomPercent() == 50; }));
  CheckShot(window, "edge-2-at-50-percent.png");
  EXPECT_TRUE(framed(ClientShot(window)));
}

TEST_F(DesignerUse, AColourTypedIntoItsCellColoursTheObjectAndAWrongFormIsExplained) {
  GridSession session;
  session.window = ShowDemoPage("Lights");
  ASSERT_NE(session.window, nullptr);
  session.view = session.window->View();
  session.page = session.window->Page();
  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && frame->GetObjPropBar()->GetGrid(); }));
  session.grid = frame->GetObjPropBar()->GetGrid();
  qv::windows::CObjPropGrid* grid = session.grid;
  qv::propgrid::CPropertyGridRows& rows = grid->Rows();
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 40, 300, 160, 360);
  ASSERT_NE(button, nullptr);
  // A flat face shows its colour itself (a shaded one runs from light to
  // dark through it).
  button->GetInactivePropState(0)->SetStyle(0);
  button->SetPageItem(session.page);
  ASSERT_EQ(session.page->AddObject(button), 1);
  session.view->SelectDrawObj(button);
  ASSERT_TRUE(WaitUntil([&] { return rows.GetRootProperty() == button->GetPropertyTree() && rows.GetRowCount() > 0; }));
  wxUIActionSimulator sim;
  // Types into the face colour's cell and presses Enter.
  auto type = [&](const char* text) {
    int face = -1;
    for (int i = 0; i < rows.GetRowCount() && face < 0; ++i)
      if (rows.Rows()[static_cast<size_t>(i)].control == qv::propgrid::kControlColour &&
          rows.Rows()[static_cast<size_t>(i)].property->GetPropertyId() == prop::FaceColour)
        face = i;
    ASSERT_GE(face, 0);
    wxPGProperty* cell = grid->GetRowProperty(face);
    ASSERT_NE(cell, nullptr);
    for (int parent = rows.Rows()[static_cast<size_t>(face)].parent; parent >= 0;
         parent = rows.Rows()[static_cast<size_t>(parent)].parent)
      grid->Expand(grid->GetRowProperty(parent));
    grid->EnsureVisible(cell);
    grid->SelectProperty(cell, true);
    ASSERT_TRUE(WaitUntil([&] { return dynamic_cast<wxTextCtrl*>(grid->GetEditorControl()) != nullptr; }));
    auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    editor->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return editor->HasFocus(); }));
    editor->SelectAll();
    sim.Text(text);
    ASSERT_TRUE(WaitUntil([&] { return editor->GetValue() == text; }));
    sim.Char(WXK_RETURN);
  };
  type("RGB(255,0,0)");
  CDrawObjPropState* state = button->GetInactivePropState(-1);
  ASSERT_TRUE(WaitUntil([&] { return state->GetFaceColor() == RGB(255, 0, 0); }));
  // The canvas shows it.
  CPoint middle = button->GetPosition().CenterPoint();
  session.view->DocToClient(middle);
  EXPECT_TRUE(WaitUntil([&] {
    const wxImage shot = ClientShot(session.window);
    return shot.GetRed(middle.x, middle.y + 12) == 255 && shot.GetGreen(middle.x, middle.y + 12) == 0;
  }));
  EXPECT_EQ(qvguitest::CheckShot(WaitUntilShownAsPainted(session.window, *session.view), "colour-1-typed-red.png"), "");
  // A form the cell does not take: the colour stays, and a message says why.
  messages.clear();
  type("#00FF00");
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
  EXPECT_EQ(messages.back(),
            "\"#00FF00\" is not a colour. Type a colour as RGB(red,green,blue), each part from 0 to "
            "255, for example RGB(255,0,0) for red.");
  EXPECT_EQ(state->GetFaceColor(), RGB(255, 0, 0));
}

TEST_F(DesignerUse, LargeIconsKeepEveryToolBarWholeAndSmallIconsPutThemBack) {
  MakeFrame();
  SizeFrame(1280, 900);
  const char* const bars[] = {"ProjectTools", "FormatBar", "ClickAssign", "LayoutTools", "DrawingTools"};
  struct Place {
    int row, pos, width;
    bool operator==(const Place&) const = default;
  };
  auto places = [&] {
    std::map<std::string, Place> out;
    for (const char* name : bars) {
      const wxAuiPaneInfo& pane = frame->Aui().GetPane(name);
      out[name] = {pane.dock_row, pane.dock_pos, pane.window->GetSize().x};
    }
    return out;
  };
  // Every bar as wide as it wants to be, or as the frame when it wants more.
  auto whole = [&] {
    for (const char* name : bars) {
      const wxAuiPaneInfo& pane = frame->Aui().GetPane(name);
      if (pane.window->GetSize().x < std::min(pane.best_size.x, frame->GetClientSize().x - 8)) return false;
    }
    return true;
  };
  ASSERT_TRUE(WaitUntil(whole));
  const std::map<std::string, Place> small = places();

  frame->RunCommand(static_cast<int>(qv::windows::cmd::kLargeIcons));
  EXPECT_TRUE(frame->IsLargeIcons());
  EXPECT_TRUE(WaitUntil(whole));
  // The layout bar left the click-assign bar's row for one of its own,
  // and stands at its start.
  const wxAuiPaneInfo& layout = frame->Aui().GetPane("LayoutTools");
  EXPECT_EQ(layout.dock_row, small.at("ClickAssign").row + 1);
  EXPECT_EQ(layout.dock_pos, 0);
  EXPECT_EQ(layout.window->GetScreenRect().GetLeft(),
            frame->Aui().GetPane("ClickAssign").window->GetScreenRect().GetLeft());

  frame->RunCommand(static_cast<int>(qv::windows::cmd::kSmallIcons));
  EXPECT_FALSE(frame->IsLargeIcons());
  EXPECT_TRUE(WaitUntil([&] { return places() == small; }));
}

// The frame is drawn on the screen (its menu bar is no longer black).
bool FrameDrawn(CMainFrame* frame) {
  if (!frame->IsShownOnScreen()) return false;
  const wxImage shot = ClientShot(frame);
  return shot.IsOk() && shot.GetWidth() > 20 && shot.GetRed(10, 5) + shot.GetGreen(10, 5) + shot.GetBlue(10, 5) > 0;
}

TEST_F(DesignerUse, TheMainWindowOpensOnTheScreenAndIsRememberedWhereItWasLeft) {
  WritePrivateProfileString("Application", "RestoreAppDims", "True", shell->GetIniFilePath());
  ASSERT_TRUE(shell->CreateSettings(shell->GetIniFilePath()));
  // Nothing saved yet: the default place, inside the screen's work area.
  frame = new CMainFrame(*shell, profile);
  frame->Show();
  const wxRect work = wxDisplay(0u).GetClientArea();
  ASSERT_TRUE(WaitUntil([&] { return FrameDrawn(frame); }));
  EXPECT_TRUE(work.Contains(frame->GetScreenRect())) << frame->GetScreenRect().GetBottom() << " " << work.GetBottom();
  // Moved and resized by the user, then closed as the program closes.
  SizeFrame(900, 640, 150, 120);
  ASSERT_TRUE(WaitUntil(
      [&] {
        return frame->GetRect() == wxRect(150, 120, 900, 640) &&
               shell->GetMainWindowRect() == CRect(150, 120, 1050, 760);
      },
      10000))
      << shell->GetMainWindowRect().left << "," << shell->GetMainWindowRect().top << " "
      << shell->GetMainWindowRect().Width() << "x" << shell->GetMainWindowRect().Height();
  frame->Close();
  ASSERT_TRUE(WaitUntil([&] { return wxTopLevelWindows.IsEmpty(); }));
  frame = nullptr;
  ASSERT_TRUE(shell->GetAppSettings()->Save());  // as the program does at exit
  const CString ini = shell->GetIniFilePath();
  EXPECT_EQ(GetPrivateProfileInt("MainWindow", "Left", -1, ini), 150u);
  EXPECT_EQ(GetPrivateProfileInt("MainWindow", "Top", -1, ini), 120u);
  EXPECT_EQ(GetPrivateProfileInt("MainWindow", "Width", -1, ini), 900u);
  EXPECT_EQ(GetPrivateProfileInt("MainWindow", "Height", -1, ini), 640u);
  // The next start reads it back and opens there.
  ASSERT_TRUE(shell->CreateSettings(ini));
  frame = new CMainFrame(*shell, profile);
  frame->Show();
  ASSERT_TRUE(WaitUntil([&] { return FrameDrawn(frame) && frame->GetRect() == wxRect(150, 120, 900, 640); }))
      << frame->GetRect().x << "," << frame->GetRect().y << " " << frame->GetRect().width << "x"
      << frame->GetRect().height;
}

TEST_F(DesignerUse, TheWizardsFeedbackComesBackFromItsGroupsWithItsTypeAndOpensWhereItWasLeft) {
  // The program keeps dialog places, and runs the queue of its message
  // layer, as it does when it runs.
  qvui::CWxQueuePump pump;
  const auto store = qv::windows::MakeDialogPlacementStore(profile);
  qvui::SetPlacementStore(store.get());
  struct Unset {
    ~Unset() { qvui::SetPlacementStore(nullptr); }
  } unset;
  // A project on a panel with logic of its own: a page with a button on
  // join 20 and the interlock group "Lights".
  {
    std::filesystem::create_directories(File("projects"));
    CPrjDoc made;
    made.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made.NewProjectOfType(Path("projects/logic.qvp"), "QV-3500"));
    CPrjItem* page = made.CreatePageItem("Lights", FALSE);
    ASSERT_NE(page, nullptr);
    made.SetFirstPage("Lights");
    CDrawObj* object = CQWNObjectFactory().NewObject(20, TRUE, 40, 60, 200, 120);
    ASSERT_NE(object, nullptr);
    object->SetMainJoin(20);
    object->SetPageItem(page);
    ASSERT_EQ(page->AddObject(object), 1);
    CLogicGroup* group = made.CreateLogicGroup();
    group->AddInterlock("Lights");
    group->AddInterlockJoin("Lights", 12);
    ASSERT_TRUE(made.OnSaveDocument(made.GetPathName()));
  }
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_EQ(shell->OpenProjectFile(Path("projects/logic.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  frame->SyncProjects();
  frame->ShowPage(*project, *project->FindPageByName("Lights"));
  ASSERT_TRUE(WaitUntil([&] {
    return frame->ActivePageView() && frame->ActivePageView()->Page() == project->FindPageByName("Lights") &&
           frame->ActivePageView()->IsShownOnScreen();
  }));
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPageView* view = window->View();
  ASSERT_EQ(view->GetPageObjects().size(), 1u);
  CDrawObj* button = view->GetPageObjects().front();
  auto* push = dynamic_cast<CPushButton*>(button);
  ASSERT_NE(push, nullptr);
  CLogicGroup* logic = project->GetLogicGroup();
  ASSERT_NE(logic, nullptr);
  Mouse mouse;
  wxUIActionSimulator& sim = mouse.Simulator();
  // A click on a window once it has had the pointer's move (the window
  // may still be coming to its place; the click may close it, so it is
  // not waited on here).
  auto clickAt = [&](wxWindow* target) {
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(mouse.MoveTo(target, wxPoint(target->GetClientSize().x / 2, target->GetClientSize().y / 2)))
        << target->GetName();
    sim.MouseClick();
  };
  // Clicks until what the click does is seen (a click can be lost to a
  // loaded X server), at most five times; a target gone or hidden
  // meanwhile had the click and is not clicked again.
  auto clickUntil = [&](wxWindow* target, const std::function<bool()>& done) {
    const wxWeakRef<wxWindow> kept(target);
    bool first = true;
    return RepeatUntil(
        [&] {
          if (first || (kept && kept->IsShownOnScreen())) clickAt(target);
          first = false;
        },
        done);
  };
  // The feedback dialog from the button's context menu: a right click, and
  // the menu's first entry ("Feedback...") with the keys once the menu is
  // on the screen (keys sent as it is only announced can reach the page
  // before the menu has the keyboard, on a loaded machine).
  auto openFeedback = [&]() -> wxDialog* {
    CRect shown(button->GetPosition());
    view->DocToClient(shown);
    const wxPoint at(shown.CenterPoint().x, shown.CenterPoint().y);
    EXPECT_TRUE(mouse.MoveTo(window, at));
    PumpUntilIdle();
    const wxPoint screen = window->ClientToScreen(at);
    const wxRect area = wxRect(screen - wxPoint(300, 300), wxSize(600, 600)).Intersect(wxRect(wxGetDisplaySize()));
    MenuPickHand pick(
        window, [] { return 1; }, sim, area, nullptr, 0.005);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    wxDialog* dialog = nullptr;
    WaitUntil([&] {
      CFeedback* feedback = logic->GetFeedbackDialogObject();
      dialog = feedback ? qvwizard::WxDialogOf(*feedback) : nullptr;
      return pick.Done() && dialog && dialog->IsShownOnScreen();
    });
    return dialog;
  };
  wxDialog* dialog = openFeedback();
  ASSERT_NE(dialog, nullptr);
  auto* type = dynamic_cast<wxChoice*>(dialog->FindWindow("m_typeCombo"));
  ASSERT_NE(type, nullptr);
  // The user makes it an interlock button.
  type->SetSelection(3);
  wxCommandEvent choice(wxEVT_CHOICE, type->GetId());
  choice.SetEventObject(type);
  choice.SetInt(3);
  type->GetEventHandler()->ProcessEvent(choice);
  ASSERT_TRUE(WaitUntil([&] { return push->GetFeedbackType() == 3; })) << push->GetFeedbackType();
  // Groups... hides the dialog for the interlock groups; OK there brings it
  // back, still an interlock.
  ASSERT_TRUE(clickUntil(dialog->FindWindow("m_groupsButton"),
                         [&] { return logic->GetEditInterlockDialog() && !dialog->IsShown(); }));
  wxDialog* groups = qvwizard::WxDialogOf(*logic->GetEditInterlockDialog());
  ASSERT_TRUE(groups && WaitUntil([&] { return groups->IsShownOnScreen(); }));
  EXPECT_EQ(qvguitest::CheckShot(SettledShot(ScreenPlaceOf(groups)), "wizard-1-groups.png"), "");
  // New... opens the create dialog, whose hint is shown whole.
  ASSERT_TRUE(clickUntil(groups->FindWindow("m_newButton"), [&] {
    CEditInterlock* edit = logic->GetEditInterlockDialog();
    return edit && edit->GetCreateDialog() && qvwizard::WxDialogOf(*edit->GetCreateDialog()) &&
           qvwizard::WxDialogOf(*edit->GetCreateDialog())->IsShownOnScreen();
  }));
  wxDialog* create = qvwizard::WxDialogOf(*logic->GetEditInterlockDialog()->GetCreateDialog());
  wxStaticText* hint = nullptr;
  for (wxWindow* child : create->GetChildren())
    if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel().Contains("interlock group"))
      hint = text;
  ASSERT_NE(hint, nullptr);
  EXPECT_GE(hint->GetSize().x, hint->GetBestSize().x);
  EXPECT_GE(hint->GetSize().y, hint->GetBestSize().y);
  EXPECT_LE(hint->GetRect().GetRight(), create->GetClientSize().x);
  EXPECT_EQ(qvguitest::CheckShot(SettledShot(ScreenPlaceOf(create)), "wizard-2-create-interlock.png"), "");
  ASSERT_TRUE(clickUntil(create->FindWindow(wxID_OK), [&] { return groups->IsShownOnScreen(); }));
  ASSERT_TRUE(clickUntil(groups->FindWindow(wxID_OK), [&] { return dialog->IsShownOnScreen(); }));
  EXPECT_EQ(type->GetSelection(), 3);
  EXPECT_EQ(push->GetFeedbackType(), 3);
  EXPECT_EQ(qvguitest::CheckShot(SettledShot(ScreenPlaceOf(dialog)), "wizard-3-feedback-back.png"), "");

  // Hidden behind its groups again, a second Feedback opens over the main
  // window (no place kept yet), not in a corner of the screen.
  ASSERT_TRUE(clickUntil(dialog->FindWindow("m_groupsButton"), [&] { return !dialog->IsShown(); }));
  dialog = openFeedback();
  ASSERT_NE(dialog, nullptr);
  const wxPoint middle = dialog->GetScreenRect().GetPosition() + dialog->GetSize() / 2;
  const wxPoint frameMiddle = frame->GetScreenRect().GetPosition() + frame->GetSize() / 2;
  EXPECT_NEAR(middle.x, frameMiddle.x, 30);
  EXPECT_NEAR(middle.y, frameMiddle.y, 30);

  // Closed where the user left it, it opens there again.
  dialog->Move(500, 300);
  ASSERT_TRUE(WaitUntil([&] { return dialog->GetScreenRect().GetTopLeft() == wxPoint(500, 300); }));
  ASSERT_TRUE(clickUntil(dialog->FindWindow(wxID_OK), [&] { return !dialog->IsShown(); }));
  dialog = openFeedback();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return dialog->GetScreenRect().GetTopLeft() == wxPoint(500, 300); }))
      << dialog->GetScreenRect().x << "," << dialog->GetScreenRect().y;

  // The interlock groups left open behind the first dialog are closed.
  ASSERT_NE(logic->GetEditInterlockDialog(), nullptr);
  wxDialog* groupsLeft = qvwizard::WxDialogOf(*logic->GetEditInterlockDialog());
  ASSERT_NE(groupsLeft, nullptr);
  wxWindow* groupsOk = groupsLeft->FindWindow(wxID_OK);
  ASSERT_NE(groupsOk, nullptr);
  // They lie under the feedback dialog: moved out from under it, as the
  // user drags a window aside, their OK is clicked.
  const wxRect over = dialog->GetScreenRect();
  const wxSize size = groupsLeft->GetSize();
  const wxRect screen = wxDisplay(wxDisplay::GetFromWindow(frame)).GetClientArea();
  wxPoint aside(over.GetRight() + 10, over.GetTop());
  if (aside.x + size.x > screen.GetRight())
    aside = wxPoint(std::max(screen.GetLeft(), over.GetLeft() - size.x - 10), over.GetTop());
  if (wxRect(aside, size).Intersects(over))
    aside = wxPoint(over.GetLeft(), std::max(screen.GetTop(), over.GetTop() - size.y - 10));
  ASSERT_FALSE(wxRect(aside, size).Intersects(over)) << "no room beside the feedback dialog";
  groupsLeft->Move(aside);
  ASSERT_TRUE(WaitUntil([&] { return !groupsLeft->GetScreenRect().Intersects(dialog->GetScreenRect()); }));
  ASSERT_TRUE(
      clickUntil(groupsOk, [&] { return !frame->WizardLink().HoldsInterlockRequest() && dialog->IsShownOnScreen(); }));
  // While the feedback dialog is open, Delete on the page leaves the
  // button; Escape closes it (nothing applied) and Delete then deletes the
  // button.
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == window; }));
  sim.Char(WXK_DELETE);
  wxWindow* shownType = dialog->FindWindow("m_typeCombo");
  ASSERT_NE(shownType, nullptr);
  // The keys go to the feedback dialog once the user has clicked into it
  // (its margin): a window of another one takes no focus meanwhile.
  ASSERT_TRUE(RepeatUntil(
      [&] {
        EXPECT_TRUE(mouse.MoveTo(dialog, wxPoint(3, 3)));
        sim.MouseClick();
      },
      [&] { return dialog->IsActive(); }));
  shownType->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == shownType; }));
  sim.Char(WXK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return !dialog->IsShown() && !shell->GetFeedbackDialog(); }));
  EXPECT_EQ(view->GetPageObjects().size(), 1u);
  EXPECT_EQ(push->GetFeedbackType(), 3);
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == window; }));
  sim.Char(WXK_DELETE);
  EXPECT_TRUE(WaitUntil([&] { return view->GetPageObjects().empty(); }));
  EXPECT_EQ(qvguitest::CheckShot(WaitUntilShownAsPainted(window, *view), "wizard-6-cancelled-then-deleted.png"), "");
}

TEST_F(DesignerUse, ThePromptsForJoinsAndPageNamesShowTheirWholeTitles) {
  qv::windows::CPageViewWindow* window = ShowDemoPage("Lights");
  ASSERT_NE(window, nullptr);
  // The dialogs are modal: what they are is looked at while they are up,
  // and they are cancelled then.
  struct Seen {
    wxString title;
    int width = 0, needed = 0;
  };
  std::vector<Seen> seen;
  // The pictures' names: the click-assign prompts', then the page name's.
  std::string pictures = "click-assign-title";
  wxTimer watcher;
  watcher.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(w);
      if (!dialog || !dialog->IsModal() || !dialog->IsShownOnScreen()) continue;
      wxFont bold = dialog->GetFont();
      bold.MakeBold();
      Seen s;
      s.title = dialog->GetTitle();
      s.width = dialog->GetSize().x;
      s.needed = dialog->GetTextExtent(s.title).x;
      {
        wxClientDC measure(dialog);
        measure.SetFont(bold);
        s.needed = measure.GetTextExtent(s.title).x;
      }
      seen.push_back(s);
      // (The watch waits while the dialog is pictured once it stays.)
      watcher.Stop();
      const wxString name = wxString::Format("%s-%d.png", pictures.c_str(), static_cast<int>(seen.size()));
      // (The click-assign prompts are kept: their height is the toolkit's
      // of the moment; their titles' room is measured above.)
      if (pictures == "click-assign-title")
        KeepShot(SettledShot(ScreenPlaceOf(dialog)), name.utf8_str());
      else
        EXPECT_EQ(qvguitest::CheckShot(SettledShot(ScreenPlaceOf(dialog)), name.utf8_str()), "");
      dialog->EndModal(wxID_CANCEL);
      watcher.Start(50);
      return;
    }
  });
  watcher.Start(50);
  for (UINT command : {static_cast<UINT>(qv::views::kCmdCaScrollTextJoin), 33137u, 33141u}) {
    const size_t before = seen.size();
    frame->RunCommand(static_cast<int>(command));
    EXPECT_EQ(seen.size(), before + 1) << command;
  }
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.title.utf8_string());
    EXPECT_TRUE(s.title.StartsWith("Click Assign"));
    // The title, the window's buttons of the caption and margins fit.
    EXPECT_GE(s.width, s.needed + 100);
  }
  // The new page's name prompt reads "Enter New Page Name", without a
  // blank in front.
  shell->SetActiveDocument(demo, FALSE, FALSE);
  seen.clear();
  pictures = "new-page-name-prompt";
  frame->RunCommand(static_cast<int>(qv::windows::cmd::kNewPage));
  watcher.Stop();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, "Enter New Page Name");
}

// The demo the program writes for a user is the room panel: every page
// opens in the canvas as a designer would show it (no placeholders of
// kinds, every page flip leading to a page of the project), and the
// screen shows what the view paints of it.
TEST_F(DesignerUse, TheRoomDemoOpensWithEveryPageDrawnFromRealObjects) {
  MakeFrame();
  SizeFrame(1280, 900);
  const CString path = Path("projects/room.qvp");
  std::filesystem::create_directories(File("projects"));
  {
    CPrjDoc made;
    made.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made.NewProjectOfType(path, qv::demo::kDemoPanelType));
    qv::demo::BuildRoomControlDemo(made);
    ASSERT_TRUE(made.OnSaveDocument(made.GetPathName()));
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  demo = shell->GetLastOpenedDocument();
  ASSERT_NE(demo, nullptr);
  frame->SyncProjects();
  EXPECT_EQ(demo->GetFirstPageName(), "Home");
  // The panel's own pages (its system bar, its page-group indicator) come
  // with opening; the demo's follow in their order.
  std::vector<CString> names;
  CPrjDocIterator it(demo);
  for (CPrjItem* page = it.GetFirstPage(); page; page = it.GetNextPage()) names.push_back(page->GetPageName());
  const std::vector<CString> pages = {"Home", "Lights", "Audio", "Sources", "Climate", "Keypad", "Volume Zones"};
  // The objects each page is built of.
  const std::map<CString, INT_PTR> built = {{"Home", 23},    {"Lights", 24}, {"Audio", 23},      {"Sources", 19},
                                            {"Climate", 22}, {"Keypad", 12}, {"Volume Zones", 8}};
  ASSERT_GE(names.size(), pages.size());
  EXPECT_EQ(std::vector<CString>(names.end() - static_cast<std::ptrdiff_t>(pages.size()), names.end()), pages);
  for (const CString& name : pages) {
    SCOPED_TRACE(name.GetString());
    CPrjItem* page = demo->FindPageByName(name);
    ASSERT_NE(page, nullptr);
    CObList& objects = *page->GetDrawObjList();
    EXPECT_EQ(objects.GetCount(), built.at(name));
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
      auto* object = dynamic_cast<CDrawObj*>(objects.GetNext(pos));
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(dynamic_cast<CUnknown*>(object), nullptr);
      if (auto* button = dynamic_cast<CPanelPushButton*>(object)) {
        const CString& flip = button->m_strPageFlip;
        if (!flip.IsEmpty() && flip != "None" && flip[0] != '(') {
          EXPECT_NE(demo->FindPageByName(flip), nullptr) << flip.GetString();
        }
      }
    }
    frame->ShowPage(*demo, *page);
    ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
    qv::windows::CPageViewWindow* window = frame->ActivePageView();
    ASSERT_TRUE(WaitUntil([&] { return window->IsShownOnScreen() && window->GetClientSize().x > 0; }));
    CString shot = name;
    shot.Replace(" ", "-");
    CheckShot(window, ("room-" + std::string(shot.GetString()) + ".png").c_str());
  }
}

}  // namespace
