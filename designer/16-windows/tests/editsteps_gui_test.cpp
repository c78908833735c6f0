// The steps of the history as a designer makes and walks them under a
// display, with synthetic mouse and keys: undo that empties a new page and
// redo that brings every step back, a click of a drawing tool that takes
// its new object away again, a size typed into the format bar as one step,
// a page deleted from its tab menu and brought back by Ctrl+Z, and a
// pasted page that shows its picture at once.
#include <wx/combobox.h>

#include "qvdemoproject/demoproject.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/resourceitem.h"
#include "qvmodel/propstate.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace cmd = qv::windows::cmd;

class EditSteps : public SyntheticUserTest {
 protected:
  // A project of the demo's panel with pages of the names, saved and
  // opened as the designer opens it (null when any of it failed).
  CPrjDoc* OpenProjectWithPages(const char* file, const std::vector<const char*>& names) {
    std::filesystem::create_directories(File("projects"));
    const CString path = Path(std::string("projects/") + file);
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    if (!made->NewProjectOfType(path, qv::demo::kDemoPanelType)) return nullptr;
    for (const char* name : names)
      if (!made->CreatePageItem(name, FALSE)) return nullptr;
    // The first page is the one the panel starts with (a project without
    // one asks for it when it opens).
    made->SetFirstPage(names.front());
    if (!made->OnSaveDocument(path)) return nullptr;
    DropProject(made);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return nullptr;
    GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "False");
    return shell->GetLastOpenedDocument();
  }
  // Brings the page's tab to the top with a click on it; its view then.
  qv::windows::CPageViewWindow* ShowByTab(CPrjItem* page) {
    if (!WaitUntil([&] { return FindTab(frame, page) >= 0; })) return nullptr;
    ClickTab(page);
    if (!WaitUntil([&] {
          return frame->ActivePageView() && frame->ActivePageView()->Page() == page &&
                 OnScreen(frame->ActivePageView());
        }))
      return nullptr;
    PumpUntilIdle();
    return frame->ActivePageView();
  }
  // Drags with the left button over the page, between two page points.
  void DragOnPage(qv::windows::CPageViewWindow* window, CPoint from, CPoint to) {
    CPageView* view = window->View();
    view->DocToClient(from);
    view->DocToClient(to);
    EXPECT_TRUE(m_mouse.Drag(window, wxPoint(from.x, from.y), wxPoint(to.x, to.y), 5));
  }
  // A click on the page far from its objects, which gives the page the
  // keyboard.
  void FocusPage(qv::windows::CPageViewWindow* window) {
    Click(window, wxPoint(window->GetClientSize().x - 12, window->GetClientSize().y - 12));
    ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  }
  // The label the Edit menu shows for the command.
  wxString MenuLabel(UINT id) {
    frame->GetMenuBar()->UpdateMenus();
    wxMenuItem* item = frame->GetMenuBar()->FindItem(CMainFrame::WindowIdOf(id));
    return item ? item->GetItemLabel() : wxString();
  }
  // Chooses an entry of the page's tab menu (a right click on its tab),
  // the entry so many enabled entries down.
  void ChooseInTabMenu(CPrjItem* page, std::function<int()> downs, const char* shot) {
    const auto place = TabPlace(page);
    ASSERT_TRUE(place.has_value());
    const wxPoint screen = place->first->ClientToScreen(place->second);
    // The menu opens below the pointer and to its right, or to its left
    // near the screen's right edge (the area left of the pointer holds the
    // page, which may be moving: an animation).
    const wxSize display = wxGetDisplaySize();
    const int left = screen.x + 260 > display.x ? screen.x - 260 : screen.x;
    const wxRect area =
        wxRect(wxPoint(left, screen.y), wxSize(260 + (screen.x - left), 220)).Intersect(wxRect(display));
    MenuPickHand hand(frame, std::move(downs), m_sim, area, shot);
    ASSERT_TRUE(m_mouse.MoveTo(place->first, place->second));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return hand.Done(); }));
  }
  // The tab menu's entries Copy Page, Paste Page (only with pages on the
  // page clipboard), Delete Page: how far down Delete Page is.
  static int DownsToDeletePage() {
    return qv::ui::IsClipboardFormatAvailable(qv::document::kPageClipboardFormat) ? 3 : 2;
  }
  static std::vector<CPrjItem*> PagesOf(CPrjDoc* project) { return CMainFrame::VisiblePages(project); }
  // The frame's client area once the screen shows it settled.
  wxImage FrameShot() { return SettledShot(wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize())); }
};

// New page; two buttons drawn; one dragged; Ctrl+Z three times empties the
// page; Ctrl+Y three times brings back the drawings and then the move, the
// Edit menu naming the next redo each time.
TEST_F(EditSteps, RedoAfterUndoHasEmptiedANewPageBringsBackEveryStepInOrder) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectWithPages("Fresh.qvp", {"Main"});
  ASSERT_NE(project, nullptr);
  ASSERT_NE(ShowByTab(project->FindPageByName("Main")), nullptr);
  {
    DialogHand name("Enter New Page Name", [&](wxDialog& dialog) {
      Type(Child<wxTextCtrl>(dialog, "m_name"), "Lobby");
      Click(dialog.FindWindow(wxID_OK));
    });
    ClickTool("ProjectTools", cmd::kNewPage);
    ASSERT_TRUE(WaitUntil([&] { return name.Seen() && project->FindPageByName("Lobby"); }, 10000));
  }
  CPrjItem* page = project->FindPageByName("Lobby");
  qv::windows::CPageViewWindow* window = ShowByTab(page);
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  ASSERT_TRUE(view->GetPageObjects().empty());
  std::vector<std::vector<BYTE>> records{qv::document::WritePageRecord(*page)};

  for (const CRect& place : {CRect(40, 40, 180, 100), CRect(260, 60, 400, 120)}) {
    const size_t before = view->GetPageObjects().size();
    ClickTool("DrawingTools", qv::views::kCmdToolButton);
    DragOnPage(window, place.TopLeft(), place.BottomRight());
    ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == before + 1; }));
    records.push_back(qv::document::WritePageRecord(*page));
  }
  ClickTool("DrawingTools", qv::views::kCmdToolSelect);
  CDrawObj* second = view->GetPageObjects().back();
  const CRect drawn = second->GetPosition();
  DragOnPage(window, drawn.CenterPoint(), drawn.CenterPoint() + CPoint(60, 120));
  ASSERT_TRUE(WaitUntil([&] { return second->GetPosition() != drawn; }));
  records.push_back(qv::document::WritePageRecord(*page));
  EXPECT_EQ(MenuLabel(qv::views::kCmdUndo), "&Undo Move Objects\tCtrl+Z");
  KeepShot(WaitUntilShownAsPainted(window, *view), "edit-steps-1-drawn-and-moved.png");

  FocusPage(window);
  for (int i = 2; i >= 0; --i) {
    SCOPED_TRACE(i);
    Press('z', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return qv::document::WritePageRecord(*page) == records[static_cast<size_t>(i)]; }));
  }
  EXPECT_TRUE(view->GetPageObjects().empty());
  EXPECT_EQ(MenuLabel(qv::views::kCmdRedo), "&Redo Draw Object\tCtrl+Y");
  KeepShot(WaitUntilShownAsPainted(window, *view), "edit-steps-2-undone-to-empty.png");

  const wxString nextRedo[] = {"&Redo Draw Object\tCtrl+Y", "&Redo Move Objects\tCtrl+Y", "Can't &Redo\tCtrl+Y"};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    Press('y', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return qv::document::WritePageRecord(*page) == records[static_cast<size_t>(i)]; }));
    EXPECT_EQ(MenuLabel(qv::views::kCmdRedo), nextRedo[i - 1]);
  }
  // The same two buttons, the second where it was dragged to.
  ASSERT_EQ(view->GetPageObjects().size(), 2u);
  EXPECT_EQ(view->GetPageObjects().back(), second);
  EXPECT_EQ(second->GetPosition(), drawn + CPoint(60, 120));
  KeepShot(WaitUntilShownAsPainted(window, *view), "edit-steps-3-redone.png");
  EXPECT_TRUE(messages.empty()) << Said();
}

// A click (no drag) of a drawing tool takes the object its press began
// away again and selects what is under it: the property grid, which showed
// the new object for the press, lets go of it before it is deleted, and
// paints what the page shows now.
TEST_F(EditSteps, AClickOfADrawingToolTakesItsObjectAwayAndTheGridLetsGoOfIt) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectWithPages("Clicked.qvp", {"Main"});
  ASSERT_NE(project, nullptr);
  qv::windows::CPageViewWindow* window = ShowByTab(project->FindPageByName("Main"));
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()->GetGrid()); }));
  CPropertyGridManager& grid = frame->GetPropertyGridManager();
  ClickTool("DrawingTools", qv::views::kCmdToolButton);
  DragOnPage(window, CPoint(40, 40), CPoint(180, 100));
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == 1; }));
  CDrawObj* drawn = view->GetPageObjects().front();
  ASSERT_TRUE(WaitUntil([&] { return grid.GetCurrentObject() == drawn; }));
  ClickTool("DrawingTools", qv::views::kCmdToolButton);
  CPoint empty(400, 300);
  view->DocToClient(empty);
  Click(window, wxPoint(empty.x, empty.y));
  PumpUntilIdle();
  ASSERT_EQ(view->GetPageObjects(), std::vector<CDrawObj*>{drawn});
  EXPECT_TRUE(grid.GetCurrentObject() == nullptr || grid.GetCurrentObject() == drawn);
  for (CDrawObj* shown : grid.GetSelectedObjects()) EXPECT_EQ(shown, drawn);
  // The grid paints its rows (of the page or of the drawn object).
  wxWindow* rows = frame->GetObjPropBar()->GetGrid();
  rows->Refresh();
  rows->Update();
  PumpUntilIdle();
  EXPECT_TRUE(messages.empty()) << Said();
}

// A size typed into the format bar's size box is one step, taken when the
// designer commits it: Enter, or the focus leaving the box. The keys alone
// change nothing, and undo gives the size from before the typing.
TEST_F(EditSteps, ASizeTypedIntoTheFormatBarIsOneStepWhenCommitted) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenProjectWithPages("Sizes.qvp", {"Main"});
  ASSERT_NE(project, nullptr);
  CPrjItem* page = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = ShowByTab(page);
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  ClickTool("DrawingTools", qv::views::kCmdToolButton);
  DragOnPage(window, CPoint(60, 60), CPoint(300, 160));
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == 1; }));
  ClickTool("DrawingTools", qv::views::kCmdToolSelect);
  CDrawObj* button = view->GetPageObjects().front();
  // Selected by a click, the bar shows its size.
  {
    CPoint centre = button->GetPosition().CenterPoint();
    view->DocToClient(centre);
    Click(window, wxPoint(centre.x, centre.y));
  }
  wxComboBox* sizes = frame->SizeBox();
  ASSERT_TRUE(WaitUntil(
      [&] { return view->GetSelectedObjects().size() == 1 && sizes->IsEnabled() && !sizes->GetValue().empty(); }));
  const wxString shown = sizes->GetValue();
  ASSERT_NE(shown, "22");
  const LONG height = ShownFontOf(button)->lfHeight;
  const std::vector<BYTE> before = qv::document::WritePageRecord(*page);
  CActionHistory& history = *page->GetUndoHistory();
  const int steps = history.GetUndoCount();
  auto heightOf = [](int points) { return -MulDiv(points, GetQuorvelApp().GetScreenPixelsPerInchY(), 72); };

  // Typed, then Enter.
  Click(sizes, wxPoint(12, sizes->GetClientSize().y / 2));
  m_sim.Char('a', wxMOD_CONTROL);
  m_sim.Text("22");
  ASSERT_TRUE(WaitUntil([&] { return sizes->GetValue() == "22"; }));
  PumpUntilIdle();
  EXPECT_EQ(history.GetUndoCount(), steps) << "the keys alone are no step";
  EXPECT_EQ(qv::document::WritePageRecord(*page), before);
  m_sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return ShownFontOf(button)->lfHeight == heightOf(22); }));
  PumpUntilIdle();
  EXPECT_EQ(history.GetUndoCount(), steps + 1);
  EXPECT_EQ(MenuLabel(qv::views::kCmdUndo), "&Undo Font Size\tCtrl+Z");
  KeepShot(FrameShot(), "edit-steps-4-size-typed.png");

  // Ctrl+Z on the page: the size from before the typing, in the bar too.
  FocusPage(window);
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return qv::document::WritePageRecord(*page) == before; }));
  EXPECT_EQ(ShownFontOf(button)->lfHeight, height);
  EXPECT_EQ(history.GetUndoCount(), steps);

  // Typed, then the focus leaves the box for the page (a click on the
  // button, which stays selected).
  auto clickButton = [&] {
    CPoint centre = button->GetPosition().CenterPoint();
    view->DocToClient(centre);
    Click(window, wxPoint(centre.x, centre.y));
  };
  clickButton();
  ASSERT_TRUE(WaitUntil([&] { return sizes->GetValue() == shown; }));
  Click(sizes, wxPoint(12, sizes->GetClientSize().y / 2));
  m_sim.Char('a', wxMOD_CONTROL);
  m_sim.Text("18");
  ASSERT_TRUE(WaitUntil([&] { return sizes->GetValue() == "18"; }));
  PumpUntilIdle();
  EXPECT_EQ(history.GetUndoCount(), steps);
  clickButton();
  ASSERT_TRUE(WaitUntil([&] { return ShownFontOf(button)->lfHeight == heightOf(18); }));
  PumpUntilIdle();
  EXPECT_EQ(history.GetUndoCount(), steps + 1);

  // No number: told once, at the commit; nothing changes.
  ASSERT_TRUE(WaitUntil([&] { return sizes->GetValue() == "18"; }));
  const std::vector<BYTE> sized = qv::document::WritePageRecord(*page);
  messages.clear();
  Click(sizes, wxPoint(12, sizes->GetClientSize().y / 2));
  m_sim.Char('a', wxMOD_CONTROL);
  m_sim.Text("pt");
  ASSERT_TRUE(WaitUntil([&] { return sizes->GetValue() == "pt"; }));
  PumpUntilIdle();
  EXPECT_TRUE(messages.empty()) << Said();
  m_sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
  PumpUntilIdle();
  EXPECT_EQ(Said(), "Font size must be a number.\n");
  EXPECT_EQ(qv::document::WritePageRecord(*page), sized);
  EXPECT_EQ(history.GetUndoCount(), steps + 1);
}

// Two projects open, the first one's last page on top: its tab menu's
// Delete Page (Yes to the question) leaves the view in the same project,
// on the page before it; Ctrl+Z there brings the page back, byte for
// byte, before that page's own drawing.
TEST_F(EditSteps, APageDeletedFromItsTabComesBackWithUndoAndTheViewStaysInItsProject) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* rooms = OpenProjectWithPages("Rooms.qvp", {"Hall", "Kitchen", "Study"});
  ASSERT_NE(rooms, nullptr);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(rooms, demo);
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  CPrjItem* kitchen = rooms->FindPageByName("Kitchen");
  CPrjItem* study = rooms->FindPageByName("Study");
  // A drawing on the kitchen, before the study goes.
  qv::windows::CPageViewWindow* window = ShowByTab(kitchen);
  ASSERT_NE(window, nullptr);
  ClickTool("DrawingTools", qv::views::kCmdToolButton);
  DragOnPage(window, CPoint(40, 40), CPoint(200, 100));
  ASSERT_TRUE(WaitUntil([&] { return kitchen->GetObjectList()->GetCount() == 1; }));
  ClickTool("DrawingTools", qv::views::kCmdToolSelect);
  ASSERT_NE(ShowByTab(study), nullptr);
  const std::vector<CPrjItem*> pages = PagesOf(rooms);
  const std::vector<BYTE> studyRecord = qv::document::WritePageRecord(*study);
  const int studyTab = FindTab(frame, study);

  KeepShot(FrameShot(), "edit-steps-5-before-the-delete.png");
  ChooseInTabMenu(study, DownsToDeletePage, "edit-steps-5-tab-menu.png");
  ASSERT_TRUE(WaitUntil([&] { return rooms->FindPageByName("Study") == nullptr && FindTab(frame, study) < 0; }));
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && OnScreen(frame->ActivePageView()); }));
  window = frame->ActivePageView();
  EXPECT_EQ(window->Page(), kitchen) << "the view went to " << window->Page()->GetPageName().GetString();
  EXPECT_EQ(shell->GetActiveDocument(), rooms);
  EXPECT_EQ(MenuLabel(qv::views::kCmdUndo), "&Undo Delete Page\tCtrl+Z");
  KeepShot(FrameShot(), "edit-steps-6-page-deleted.png");

  FocusPage(window);
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return rooms->FindPageByName("Study") == study && FindTab(frame, study) >= 0; }));
  EXPECT_EQ(PagesOf(rooms), pages);
  EXPECT_EQ(FindTab(frame, study), studyTab) << "its tab back in its place";
  EXPECT_EQ(qv::document::WritePageRecord(*study), studyRecord);
  EXPECT_EQ(kitchen->GetObjectList()->GetCount(), 1) << "the kitchen's drawing stays";
  EXPECT_EQ(frame->ActivePageView()->Page(), kitchen);
  EXPECT_EQ(MenuLabel(qv::views::kCmdUndo), "&Undo Draw Object\tCtrl+Z");
  KeepShot(FrameShot(), "edit-steps-7-page-back.png");
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return kitchen->GetObjectList()->GetCount() == 0; }));
  EXPECT_EQ(rooms->FindPageByName("Study"), study);
  EXPECT_EQ(Said(), "Are you certain you want to delete this entire page?\n");
}

// The demo's media page copied from its tab menu and pasted into another
// project from the tab menu of that project's page: the pasted page shows its picture at once, as the demo's page
// shows it, and its picture is bound to the image that came along.
TEST_F(EditSteps, APastedPageShowsItsPictureAtOnce) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  CPrjItem* media = demo->FindPageByName("Media");
  ASSERT_NE(media, nullptr);
  CDrawObj* picture = nullptr;
  for (POSITION pos = media->GetDrawObjList()->GetHeadPosition(); pos;)
    if (auto* object = static_cast<CDrawObj*>(media->GetDrawObjList()->GetNext(pos));
        object->GetClassID() == 19 && object->GetInactivePropState(-1)->GetResourceItem())
      picture = object;
  ASSERT_NE(picture, nullptr);
  qv::windows::CPageViewWindow* window = ShowByTab(media);
  ASSERT_NE(window, nullptr);
  // The picture as the demo's page shows it.
  auto pictureShot = [](qv::windows::CPageViewWindow* shownIn, const CRect& place) {
    CRect client(place);
    shownIn->View()->DocToClient(client);
    const wxImage shot = WaitUntilShownAsPainted(shownIn, *shownIn->View());
    return shot.GetSubImage(wxRect(client.left, client.top, client.Width(), client.Height()));
  };
  const wxImage original = pictureShot(window, picture->GetPosition());
  ChooseInTabMenu(
      media, [] { return 1; }, nullptr);
  ASSERT_TRUE(WaitUntil([] { return qv::ui::IsClipboardFormatAvailable(qv::document::kPageClipboardFormat); }));

  CPrjDoc* lobby = OpenProjectWithPages("Lobby.qvp", {"Main"});
  ASSERT_NE(lobby, nullptr);
  CPrjItem* main = lobby->FindPageByName("Main");
  ASSERT_NE(ShowByTab(main), nullptr);
  // The paste tells what it left out (the page's sound object) in its
  // report, closed.
  DialogHand report("Warning", [&](wxDialog& dialog) {
    Shoot(dialog, "edit-steps-8-paste-report.png");
    Click(dialog.FindWindow("m_close"));
  });
  ChooseInTabMenu(
      main, [] { return 2; }, "edit-steps-8-paste-menu.png");
  ASSERT_TRUE(WaitUntil([&] { return lobby->FindPageByName("Media") != nullptr; }));
  CPrjItem* pasted = lobby->FindPageByName("Media");
  CDrawObj* copy = nullptr;
  for (POSITION pos = pasted->GetDrawObjList()->GetHeadPosition(); pos;)
    if (auto* object = static_cast<CDrawObj*>(pasted->GetDrawObjList()->GetNext(pos));
        object->GetClassID() == 19 && object->GetPosition() == picture->GetPosition())
      copy = object;
  ASSERT_NE(copy, nullptr);
  CDrawObjPropState* state = copy->GetInactivePropState(-1);
  auto* bound = dynamic_cast<CResourceItem*>(state->GetResourceItem());
  ASSERT_NE(bound, nullptr) << "the pasted picture shows no image";
  EXPECT_EQ(bound->GetDocument(), lobby);
  EXPECT_EQ(bound, lobby->FindImageResource(state->GetImageName(), FALSE));
  qv::windows::CPageViewWindow* shown = ShowByTab(pasted);
  ASSERT_NE(shown, nullptr);
  const wxImage pastedShot = pictureShot(shown, copy->GetPosition());
  KeepShot(FrameShot(), "edit-steps-9-pasted-page.png");
  KeepShot(original, "edit-steps-10-picture-in-the-demo.png");
  KeepShot(pastedShot, "edit-steps-11-picture-pasted.png");
  EXPECT_LT(Difference(pastedShot, original), 0.01);
}

}  // namespace
