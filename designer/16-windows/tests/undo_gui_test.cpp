// The one undo history and the document's notices under a display: click
// assignment of joins through its questions, the menu names of the steps,
// the property grid following the edits, the list under the Undo button and
// the question about objects left off the page, all with synthetic mouse.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>

#include "gui_test_support.h"
#include "qvproperties/catalogueids.h"

namespace {

namespace prop = qv::propgrid::prop;

using namespace qvguitest;

// Acts on the modal dialogs the program opens while a case runs: each
// expected one, found by its title once it is on the screen, gets its
// action (values set, then a synthetic click on one of its buttons). A
// timer looks for them, so the dialog's own loop runs the action.
class DialogAnswers : public wxEvtHandler {
 public:
  using Act = std::function<void(wxDialog&)>;
  DialogAnswers() {
    m_timer.SetOwner(this);
    Bind(wxEVT_TIMER, &DialogAnswers::OnTick, this);
    m_timer.Start(50);
  }
  ~DialogAnswers() override { m_timer.Stop(); }
  void Expect(const wxString& title, Act act) { m_expected.push_back({title, std::move(act)}); }
  bool AllAnswered() const { return m_expected.empty(); }
  std::vector<wxString> answered;

 private:
  struct Expected {
    wxString title;
    Act act;
  };
  void OnTick(wxTimerEvent&) {
    if (m_expected.empty()) return;
    for (wxWindow* top : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(top);
      if (!dialog || !dialog->IsModal() || !dialog->IsShownOnScreen() || dialog->GetTitle() != m_expected.front().title)
        continue;
      // Two looks before acting: the window manager has placed it then.
      if (m_seen != dialog) {
        m_seen = dialog;
        return;
      }
      m_seen = nullptr;
      Act act = std::move(m_expected.front().act);
      m_expected.erase(m_expected.begin());
      answered.push_back(dialog->GetTitle());
      act(*dialog);
      return;
    }
  }
  wxTimer m_timer;
  std::vector<Expected> m_expected;
  wxDialog* m_seen = nullptr;
};

// The dialog's button of that label (mnemonics left out), null when none.
wxButton* FindButton(wxWindow& parent, const wxString& label) {
  for (wxWindow* child : parent.GetChildren()) {
    if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabelText() == label) return button;
    if (wxButton* inner = FindButton(*child, label)) return inner;
  }
  return nullptr;
}

// A synthetic click in the middle of a window.
void ClickOn(wxWindow& window) {
  wxUIActionSimulator sim;
  const wxRect rect = window.GetScreenRect();
  sim.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
  sim.MouseClick();
}

// Compares the dialog with its reference picture and clicks its button.
DialogAnswers::Act ClickButton(const wxString& label, const char* shot) {
  return [label, shot](wxDialog& dialog) {
    if (shot) EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), shot), "");
    wxButton* button = FindButton(dialog, label);
    if (button)
      ClickOn(*button);
    else
      dialog.EndModal(wxID_CANCEL);
  };
}

// "Click Assign Join": the start choice of the radio button, the join
// typed into the join box, OK.
DialogAnswers::Act ChooseStartJoin(const char* radioName, int join, const char* shot) {
  return [radioName, join, shot](wxDialog& dialog) {
    auto* radio = dynamic_cast<wxRadioButton*>(dialog.FindWindow(radioName));
    auto* list = dynamic_cast<wxComboBox*>(dialog.FindWindow("m_joinList"));
    if (!radio || !list) {
      ADD_FAILURE() << "no start choice " << radioName << " or join box";
      dialog.EndModal(wxID_CANCEL);
      return;
    }
    radio->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, radio->GetId());
    chosen.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(chosen);
    list->SetValue(wxString::Format("%d", join));
    if (shot) EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), shot), "");
    if (wxWindow* ok = dialog.FindWindow(wxID_OK))
      ClickOn(*ok);
    else
      dialog.EndModal(wxID_CANCEL);
  };
}

// A synthetic click on an object of the page, once the window has had the
// pointer's move there (the click may open a dialog, whose own loop has the
// release: the caller waits on what the click does).
void ClickObject(qv::windows::CPageViewWindow* window, CPageView* view, CDrawObj* object) {
  CPoint centre = object->GetPosition().CenterPoint();
  view->DocToClient(centre);
  Mouse mouse;
  EXPECT_TRUE(mouse.MoveTo(window, wxPoint(centre.x, centre.y)));
  mouse.Simulator().MouseClick();
}

// The label the menu shows for a command, after the menus were brought up
// to date.
wxString MenuLabel(CMainFrame* frame, int id) {
  frame->GetMenuBar()->UpdateMenus();
  wxMenuItem* item = frame->GetMenuBar()->FindItem(CMainFrame::WindowIdOf(static_cast<UINT>(id)));
  return item ? item->GetItemLabel() : wxString();
}

// A button of the page at the place, with no join.
CDrawObj* AddButton(CPrjItem* page, int left, int top, int width = 100) {
  CQWNObjectFactory factory;
  CDrawObj* button = factory.NewObject(20, TRUE, left, top, left + width, top + 50);
  if (!button) return nullptr;
  button->SetPageItem(page);
  if (page->AddObject(button) != 1) return nullptr;
  button->SetMainJoin(0);
  return button;
}

// The digital-join tool started by its command: the start join and "Always
// Use the Selected Join?" asked, every click on a button gives it the next
// join as one step named by its action, a button already joined asks
// whether to replace its join, and every step undoes and redoes on the
// same objects.
TEST_F(WindowsTest, ClickAssignGivesEachClickedButtonTheNextDigitalJoinAsOneStep) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() != nullptr; }));
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  ASSERT_TRUE(view && page);
  window->Raise();
  page->SetPageSize(1200, 900);
  std::vector<CDrawObj*> buttons;
  // In a row where the page is empty (beyond its first size).
  for (int i = 0; i < 3; ++i) buttons.push_back(AddButton(page, 520 + 70 * i, 560, 60));
  CDrawObj* joined = AddButton(page, 730, 560, 60);
  for (CDrawObj* button : buttons) ASSERT_NE(button, nullptr);
  ASSERT_NE(joined, nullptr);
  // All of them in the window, once the frame's layout has given the page
  // view its size.
  const auto inside = [&](CDrawObj* button) {
    CPoint centre = button->GetPosition().CenterPoint();
    view->DocToClient(centre);
    return wxRect(window->GetClientSize()).Contains(wxPoint(centre.x, centre.y));
  };
  WaitUntil([&] { return inside(buttons[0]) && inside(buttons[1]) && inside(buttons[2]) && inside(joined); });
  for (CDrawObj* button : {buttons[0], buttons[1], buttons[2], joined}) {
    CPoint centre = button->GetPosition().CenterPoint();
    view->DocToClient(centre);
    ASSERT_TRUE(wxRect(window->GetClientSize()).Contains(wxPoint(centre.x, centre.y))) << centre.x << ", " << centre.y;
  }
  joined->SetMainJoin(77);
  window->Refresh(false);
  PumpUntilIdle();
  auto undoCount = [&] { return page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0; };
  const int before = undoCount();

  // The tool's question: start at the selected join 10.
  DialogAnswers dialogs;
  dialogs.Expect("Click Assign Digital Join", ChooseStartJoin("m_selectedJoin", 10, "click-assign-1-start-join.png"));
  frame->RunCommand(qv::views::kCmdCaDigitalJoin);
  EXPECT_TRUE(dialogs.AllAnswered());
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(demo->GetClickAssignMode(), 1);
  EXPECT_EQ(demo->GetClickAssignTool().m_nValue, 10);

  // Each click: the next join, one step more, named by its action.
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(i);
    ClickObject(window, view, buttons[i]);
    const int join = 10 + static_cast<int>(i);
    EXPECT_TRUE(WaitUntil([&] { return buttons[i]->GetMainJoin() == join; })) << buttons[i]->GetMainJoin();
    EXPECT_EQ(undoCount(), before + static_cast<int>(i) + 1);
    EXPECT_EQ(MenuLabel(frame, qv::views::kCmdUndo), "&Undo Digital Join\tCtrl+Z");
  }
  // A button that has a join: "Object Already Joined", Replace.
  dialogs.Expect("Object Already Joined", ClickButton("Replace", "click-assign-2-already-joined.png"));
  ClickObject(window, view, joined);
  EXPECT_TRUE(WaitUntil([&] { return joined->GetMainJoin() == 13; })) << joined->GetMainJoin();
  EXPECT_TRUE(dialogs.AllAnswered());
  EXPECT_EQ(undoCount(), before + 4);
  window->Refresh(false);
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(window, *view), "click-assign-3-joined.png"), "");

  // Undone step by step, the same objects get their joins back; redone,
  // the assigned ones again.
  const std::vector<CDrawObj*> objects = view->GetPageObjects();
  for (int i = 0; i < 4; ++i) frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(view->GetPageObjects(), objects);
  for (CDrawObj* button : buttons) EXPECT_EQ(button->GetMainJoin(), 0);
  EXPECT_EQ(joined->GetMainJoin(), 77);
  EXPECT_EQ(MenuLabel(frame, qv::views::kCmdRedo), "&Redo Digital Join\tCtrl+Y");
  for (int i = 0; i < 4; ++i) frame->RunCommand(qv::views::kCmdRedo);
  EXPECT_EQ(view->GetPageObjects(), objects);
  for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->GetMainJoin(), 10 + static_cast<int>(i));
  EXPECT_EQ(joined->GetMainJoin(), 13);

  // "Always Use the Selected Join": every click gives the same join.
  messages.clear();
  dialogs.Expect("Click Assign Digital Join", ChooseStartJoin("m_alwaysSelected", 20, nullptr));
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  frame->RunCommand(qv::views::kCmdCaDigitalJoin);
  EXPECT_TRUE(dialogs.AllAnswered());
  for (CDrawObj* button : {buttons[0], buttons[1]}) {
    dialogs.Expect("Object Already Joined", ClickButton("Replace", nullptr));
    ClickObject(window, view, button);
    EXPECT_TRUE(WaitUntil([&] { return button->GetMainJoin() == 20; })) << button->GetMainJoin();
  }
  EXPECT_EQ(demo->GetClickAssignTool().m_nValue, 20);
  EXPECT_EQ(undoCount(), before + 6);
  frame->RunCommand(qv::views::kCmdCaOff);
  EXPECT_EQ(demo->GetClickAssignMode(), 0);
  EXPECT_TRUE(messages.empty());
}

// Every step is named in the Undo and Redo menu items by its own action:
// a value typed into the property grid, a move by key, an arrange command.
TEST_F(WindowsTest, TheUndoAndRedoItemsNameEachStepByItsAction) {
  const GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CPageView* view = session.view;
  CPrjItem* page = session.page;
  qv::propgrid::CPropertyGridRows& rows = session.grid->Rows();
  CDrawObj* first = AddButton(page, 40, 60);
  CDrawObj* second = AddButton(page, 200, 90);
  ASSERT_TRUE(first && second);
  view->SelectDrawObj(first);
  ASSERT_TRUE(WaitUntil([&] { return rows.GetRootProperty() == first->GetPropertyTree(); }));

  ASSERT_GE(rows.FindRowById(prop::Width, 0), 0);
  session.grid->EditRow(rows.FindRowById(prop::Width, 0), "120");
  WaitUntil([&] { return first->GetPosition().Width() == 120; });
  EXPECT_EQ(MenuLabel(frame, qv::views::kCmdUndo), "&Undo Property Grid Change\tCtrl+Z");
  view->OnKeyDown(qv::views::kVkRight, FALSE, FALSE, FALSE);
  EXPECT_EQ(MenuLabel(frame, qv::views::kCmdUndo), "&Undo Move Objects\tCtrl+Z");
  view->SelectDrawObj(second, TRUE);
  frame->RunCommand(qv::views::kCmdAlignLeft);
  EXPECT_EQ(MenuLabel(frame, qv::views::kCmdUndo), "&Undo Align Left\tCtrl+Z");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(MenuLabel(frame, qv::views::kCmdRedo), "&Redo Align Left\tCtrl+Y");
  EXPECT_EQ(MenuLabel(frame, qv::views::kCmdUndo), "&Undo Move Objects\tCtrl+Z");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(MenuLabel(frame, qv::views::kCmdUndo), "&Undo Property Grid Change\tCtrl+Z");
  EXPECT_TRUE(messages.empty());
}

// The property grid follows what the document tells: a move by the mouse
// and its undo show in the position rows, a button drawn shows its size,
// and the label column keeps its width from one selection to the next.
TEST_F(WindowsTest, ThePropertyGridFollowsTheDocumentsNotices) {
  const GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  qv::windows::CPageViewWindow* window = session.window;
  CPageView* view = session.view;
  CPrjItem* page = session.page;
  qv::windows::CObjPropGrid* grid = session.grid;
  qv::propgrid::CPropertyGridRows& rows = grid->Rows();
  CDrawObj* button = AddButton(page, 40, 60);
  CDrawObj* other = AddButton(page, 200, 60);
  ASSERT_TRUE(button && other);
  view->SelectDrawObj(button);
  ASSERT_TRUE(WaitUntil([&] { return rows.GetRootProperty() == button->GetPropertyTree(); }));
  auto value = [&](int id) {
    const int row = rows.FindRowById(id, 0);
    return row >= 0 ? std::string(rows.Rows()[static_cast<size_t>(row)].value.GetString()) : std::string("-");
  };
  // The rows of the place: 102 the left edge, 101 the top.
  EXPECT_EQ(value(102), "40");
  EXPECT_EQ(value(101), "60");

  // Dragged 30 to the right and 20 down by the mouse.
  CPoint from = button->GetPosition().CenterPoint();
  view->DocToClient(from);
  Mouse mouse;
  ASSERT_TRUE(mouse.Drag(window, wxPoint(from.x, from.y), wxPoint(from.x + 30, from.y + 20), 2));
  ASSERT_TRUE(WaitUntil([&] { return button->GetPosition().left != 40; }));
  const CRect moved = button->GetPosition();
  EXPECT_TRUE(WaitUntil([&] {
    return value(102) == std::to_string(moved.left) && value(101) == std::to_string(moved.top);
  })) << value(102)
      << ", " << value(101);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-follows-1-moved.png"), "");
  // The undo puts it back, and the rows show it.
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(button->GetPosition().TopLeft(), CPoint(40, 60));
  EXPECT_TRUE(WaitUntil([&] { return value(102) == "40" && value(101) == "60"; })) << value(102) << ", " << value(101);

  // The label column: dragged wider (the value column keeps its 51
  // pixels), it keeps that width as the selection goes from object to
  // object.
  grid->SetSplitterPosition(std::min(150, grid->GetClientSize().x - 51));
  PumpUntilIdle();
  const int splitter = grid->GetSplitterPosition();
  for (CDrawObj* next : {other, button, other}) {
    view->SelectDrawObj(next);
    ASSERT_TRUE(WaitUntil([&] { return rows.GetRootProperty() == next->GetPropertyTree(); }));
    EXPECT_EQ(grid->GetSplitterPosition(), splitter);
  }

  // A button drawn with the button tool: its size, never 0.
  frame->RunCommand(qv::views::kCmdToolButton);
  const size_t count = view->GetPageObjects().size();
  ASSERT_TRUE(mouse.Drag(window, wxPoint(60, 200), wxPoint(160, 250), 2));
  ASSERT_TRUE(WaitUntil([&] { return view->GetPageObjects().size() == count + 1; }));
  CDrawObj* drawn = view->GetPageObjects().back();
  ASSERT_TRUE(WaitUntil([&] { return rows.GetRootProperty() == drawn->GetPropertyTree(); }));
  EXPECT_TRUE(WaitUntil([&] {
    return value(104) == std::to_string(drawn->GetPosition().Width()) &&
           value(103) == std::to_string(drawn->GetPosition().Height());
  })) << value(104)
      << " x " << value(103);
  EXPECT_GT(drawn->GetPosition().Width(), 0);
  EXPECT_GT(drawn->GetPosition().Height(), 0);
  EXPECT_EQ(grid->GetSplitterPosition(), splitter);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "grid-follows-2-drawn.png"), "");
  EXPECT_TRUE(messages.empty());
}

// The arrow beside the Undo button drops the list of the steps; the mouse
// over the third selects the first three, and a click undoes them.
TEST_F(WindowsTest, TheListUnderTheUndoButtonUndoesTheStepsDownToTheOneClicked) {
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() != nullptr; }));
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  CDrawObj* button = AddButton(page, 40, 60);
  ASSERT_NE(button, nullptr);
  view->SelectDrawObj(button);
  // Four steps: three moves to the right and one down.
  std::vector<CRect> places{button->GetPosition()};
  for (UINT key : {qv::views::kVkRight, qv::views::kVkRight, qv::views::kVkRight, qv::views::kVkDown}) {
    view->OnKeyDown(key, FALSE, FALSE, FALSE);
    places.push_back(button->GetPosition());
  }
  CActionHistory* history = page->GetUndoHistory();
  ASSERT_NE(history, nullptr);
  const int steps = history->GetUndoCount();
  ASSERT_GE(steps, 4);
  PumpUntilIdle();

  // The Undo button's arrow.
  auto* bar = dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane("ProjectTools").window);
  ASSERT_NE(bar, nullptr);
  const wxRect tool = bar->GetToolRect(CMainFrame::WindowIdOf(qv::views::kCmdUndo));
  ASSERT_FALSE(tool.IsEmpty());
  DialogAnswers dialogs;
  dialogs.Expect("Undo", [](wxDialog& dialog) {
    wxListBox* list = nullptr;
    for (wxWindow* child : dialog.GetChildren())
      if (auto* box = dynamic_cast<wxListBox*>(child)) list = box;
    if (!list || list->GetCount() < 3) {
      dialog.EndModal(wxID_CANCEL);
      return;
    }
    // The mouse onto the third entry (found by the list itself).
    wxPoint third(20, -1);
    for (int y = 0; y < list->GetClientSize().y && third.y < 0; ++y)
      if (list->HitTest(wxPoint(20, y)) == 2) third.y = y + 3;
    if (third.y < 0) {
      dialog.EndModal(wxID_CANCEL);
      return;
    }
    wxUIActionSimulator sim;
    sim.MouseMove(list->ClientToScreen(wxPoint(20, third.y - 8)));
    sim.MouseMove(list->ClientToScreen(third));
    EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), "undo-list.png"), "");
    sim.MouseClick();
  });
  // The click opens the list, whose own loop has the release: the wait is
  // on the steps undone.
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(bar, wxPoint(tool.GetRight() - 3, tool.y + tool.height / 2)));
  mouse.Simulator().MouseClick();
  ASSERT_TRUE(WaitUntil([&] { return dialogs.AllAnswered() && history->GetUndoCount() == steps - 3; }))
      << history->GetUndoCount();
  EXPECT_EQ(history->GetRedoCount(), 3);
  // Three steps undone: the place after the first move.
  EXPECT_EQ(button->GetPosition(), places[1]);
  EXPECT_TRUE(messages.empty());
}

// An object dragged past the page's edge asks "Object Position is Off the
// Page"; Yes brings it back inside the page, and the drag is one step.
TEST_F(WindowsTest, AnObjectDraggedOffThePageIsBroughtBackWhenTheQuestionSaysYes) {
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() != nullptr; }));
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPageView* view = window->View();
  CPrjItem* page = window->Page();
  page->SetPageSize(600, 400);
  GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "True");
  CDrawObj* button = AddButton(page, 460, 200);
  ASSERT_NE(button, nullptr);
  view->SelectDrawObj(button);
  window->Refresh(false);
  PumpUntilIdle();
  auto undoCount = [&] { return page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0; };
  const int before = undoCount();

  DialogAnswers dialogs;
  dialogs.Expect("Object Position is Off the Page", ClickButton("Yes", "object-off-page.png"));
  CPoint from = button->GetPosition().CenterPoint();
  view->DocToClient(from);
  // The release asks the question, whose own loop has the answer's click:
  // the wait is on the answer and the step.
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(from.x, from.y)));
  ASSERT_TRUE(mouse.Down(window));
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(from.x + 60, from.y)));
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(from.x + 120, from.y)));
  mouse.Simulator().MouseUp();
  ASSERT_TRUE(WaitUntil([&] { return dialogs.AllAnswered() && undoCount() > before; }));
  PumpUntilIdle();
  const CRect rect = button->GetPosition();
  EXPECT_LE(rect.right, 600);
  EXPECT_GT(rect.left, 460);
  EXPECT_EQ(undoCount(), before + 1);
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(button->GetPosition(), CRect(460, 200, 560, 250));
  EXPECT_TRUE(messages.empty());
}

}  // namespace
