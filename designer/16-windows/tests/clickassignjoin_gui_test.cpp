// The click-assign dialogs under a display. "Click Assign Join": opened
// from the Digital Join tool of the click-assign bar, the start choice made
// with the mouse, OK, and two buttons clicked on the page, each taking its
// join as one undo step; the choice comes back the next time the tool is
// chosen. "Select Shape": opened from the Shape tool, a shape chosen, a
// button clicked.
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include <array>
#include <chrono>
#include <string>

#include "clickassign_user.h"
#include "qvdemoproject/demoproject.h"
#include "qvwinmodels/clickassignjoin.h"

namespace {

using namespace qvguitest;

class ClickAssignJoinUse : public ClickAssignUser {};

TEST_F(ClickAssignJoinUse, TheFirstUnusedJoinGoesToEachButtonClickedAsOneUndoStepEach) {
  CPageView* view = OpenTwoButtons();
  ASSERT_NE(view, nullptr);
  CPrjDoc& project = *view->GetDocument();
  CPrjItem& page = *view->GetPageItem();
  // What the project leaves free (its hard keys and pages may use joins).
  qv::windows::CClickAssignJoinModel candidates(&project);
  candidates.kind = 1;
  candidates.FindUnusedJoins();
  const int first = candidates.firstUnused;
  ASSERT_GT(first, 0);
  auto dialog = [] { return ShownDialog("Click Assign Digital Join"); };
  wxString shownJoin;
  bool listEnabled = true;
  {
    ModalDriver driver(
        {
            {[&] { return dialog() && Shown<wxRadioButton>(dialog(), "m_firstUnused"); },
             [&] { Click(Shown<wxRadioButton>(dialog(), "m_firstUnused")); }},
            {[&] { return dialog() && Shown<wxRadioButton>(dialog(), "m_firstUnused")->GetValue(); },
             [&] {
               auto* list = Shown<wxComboBox>(dialog(), "m_joinList");
               shownJoin = list->GetValue();
               listEnabled = list->IsEnabled();
               Shoot(*dialog(), "click-assign-join.png");
               Click(dialog()->FindWindow(wxID_OK));
             }},
        },
        std::chrono::seconds(45));
    ClickTool("ClickAssign", qv::views::kCmdCaDigitalJoin);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
  EXPECT_EQ(shownJoin, wxString::Format("%d", first));
  EXPECT_FALSE(listEnabled);
  EXPECT_EQ(project.GetClickAssignMode(), 1);
  EXPECT_EQ(project.GetClickAssignTool().m_nValue, first);
  EXPECT_EQ(project.GetClickAssignTool().m_nJoinStart, 0);

  const std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  const int stepsBefore = UndoSteps(page);
  ClickObject(*view, *buttons[0]);
  ASSERT_TRUE(WaitUntil([&] { return buttons[0]->GetMainJoin() == first; })) << buttons[0]->GetMainJoin();
  EXPECT_EQ(UndoSteps(page), stepsBefore + 1);
  ClickObject(*view, *buttons[1]);
  ASSERT_TRUE(WaitUntil([&] { return buttons[1]->GetMainJoin() != 0; }));
  EXPECT_GT(buttons[1]->GetMainJoin(), first);
  EXPECT_EQ(UndoSteps(page), stepsBefore + 2);
  EXPECT_EQ(CheckShot(SettledClientShot(frame->ActivePageView()), "click-assign-join-assigned.png"), "");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(buttons[1]->GetMainJoin(), 0);
  EXPECT_EQ(buttons[0]->GetMainJoin(), first);
  frame->RunCommand(qv::views::kCmdCaOff);

  // The next time the tool is chosen the dialog opens on the same choice;
  // a join typed after "Always Use the Selected Join" and then Cancel
  // changes nothing.
  bool reopenedOnFirstUnused = false;
  {
    ModalDriver driver(
        {
            {[&] { return dialog() && Shown<wxRadioButton>(dialog(), "m_alwaysSelected"); },
             [&] {
               reopenedOnFirstUnused = Shown<wxRadioButton>(dialog(), "m_firstUnused")->GetValue();
               Click(Shown<wxRadioButton>(dialog(), "m_alwaysSelected"));
             }},
            {[&] { return dialog() && Shown<wxComboBox>(dialog(), "m_joinList")->IsEnabled(); },
             [&] { Click(dialog()->FindWindow(wxID_CANCEL)); }},
        },
        std::chrono::seconds(45));
    ClickTool("ClickAssign", qv::views::kCmdCaDigitalJoin);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
  EXPECT_TRUE(reopenedOnFirstUnused);
  EXPECT_EQ(project.GetClickAssignTool().m_nJoinStart, 0);
  EXPECT_FALSE(project.GetClickAssignTool().m_bSameJoin);
}

TEST_F(ClickAssignJoinUse, TheShapeChosenInSelectShapeGoesToTheButtonClicked) {
  CPageView* view = OpenTwoButtons();
  ASSERT_NE(view, nullptr);
  CPrjDoc& project = *view->GetDocument();
  CPrjItem& page = *view->GetPageItem();
  auto dialog = [] { return ShownDialog("Select Shape"); };
  wxArrayString offered;
  {
    ModalDriver driver(
        {
            {[&] { return dialog() && Shown<wxComboBox>(dialog(), "m_shapeList"); },
             [&] {
               auto* list = Shown<wxComboBox>(dialog(), "m_shapeList");
               offered = list->GetStrings();
               EXPECT_EQ(list->GetStringSelection(), "Rectangular");
               PickEntry(list, "Elliptical");
             }},
            {[&] {
               return dialog() && Shown<wxComboBox>(dialog(), "m_shapeList")->GetStringSelection() == "Elliptical";
             },
             [&] {
               Shoot(*dialog(), "click-assign-shape.png");
               Click(dialog()->FindWindow(wxID_OK));
             }},
        },
        std::chrono::seconds(45));
    ClickTool("ClickAssign", qv::views::kCmdCaShape);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
  // Not a rich panel family: the one "Radius" entry.
  EXPECT_EQ(offered,
            wxArrayString(4, std::array<const char*, 4>{"Rectangular", "Elliptical", "Obround", "Radius"}.data()));
  EXPECT_EQ(project.GetClickAssignMode(), 10);
  EXPECT_EQ(project.GetClickAssignTool().m_nValue, 1);
  const std::vector<CDrawObj*> buttons = view->GetPageObjects();
  ASSERT_EQ(buttons.size(), 2u);
  const int stepsBefore = UndoSteps(page);
  ClickObject(*view, *buttons[1]);
  ASSERT_TRUE(WaitUntil([&] { return buttons[1]->GetShape() == 1; })) << buttons[1]->GetShape() << Said();
  EXPECT_EQ(buttons[0]->GetShape(), 0);
  EXPECT_EQ(UndoSteps(page), stepsBefore + 1);
  EXPECT_EQ(CheckShot(SettledClientShot(frame->ActivePageView()), "click-assign-shape-assigned.png"), "");
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(buttons[1]->GetShape(), 0);
  frame->RunCommand(qv::views::kCmdCaOff);
}

}  // namespace

namespace {

using namespace qvguitest;

class ClickAssignReplaceUse : public ClickAssignUser {
 protected:
  // How many entries that can be chosen lead down the menu to the entry
  // that is the command or the submenu that holds it (0 when none does),
  // and within that submenu to the command.
  static std::pair<int, int> DownsTo(wxMenu* menu, UINT id) {
    const int wxId = qv::windows::ToWxId(id);
    int downs = 0;
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->IsSeparator() || !item->IsEnabled()) continue;
      ++downs;
      if (item->GetId() == wxId) return {downs, 0};
      if (wxMenu* sub = item->GetSubMenu(); sub && sub->FindItem(wxId)) {
        const auto inner = DownsTo(sub, id);
        return {inner.first > 0 ? downs : 0, inner.first};
      }
    }
    return {0, 0};
  }
  // A click on the object, press and release sent together: the press
  // may ask a question, whose own loop then has the release (the caller
  // waits on what the click does).
  void ClickAsking(CPageView& view, CDrawObj& object) {
    CPoint centre = object.GetPosition().CenterPoint();
    view.DocToClient(centre);
    ASSERT_TRUE(m_mouse.MoveTo(frame->ActivePageView(), wxPoint(centre.x, centre.y)));
    m_sim.MouseClick();
  }
  // Edit > Click Assign > Digital Join, chosen with the keyboard as the
  // menu opens; in the start dialog "Start at the Selected Join" is
  // clicked, the join typed and OK clicked.
  void StartDigitalJoinAt(const char* join, const char* menuShot = nullptr) {
    wxMenuBar* bar = frame->GetMenuBar();
    const int editIndex = bar->FindMenu("Edit");
    ASSERT_NE(editIndex, wxNOT_FOUND);
    wxMenu* edit = bar->GetMenu(static_cast<size_t>(editIndex));
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    const auto downs = DownsTo(edit, qv::views::kCmdCaDigitalJoin);
    ASSERT_GT(downs.first, 0) << "no Digital Join in the Edit menu";
    auto dialog = [] { return ShownDialog("Click Assign Digital Join"); };
    ModalDriver driver(
        {
            {[&] { return dialog() && OnScreen(dialog()) && Shown<wxRadioButton>(dialog(), "m_selectedJoin"); },
             [&] { Click(Shown<wxRadioButton>(dialog(), "m_selectedJoin")); }},
            {[&] { return dialog() && Shown<wxComboBox>(dialog(), "m_joinList")->IsEnabled(); },
             [&] {
               // The box is the next stop after the start choices.
               Press(WXK_TAB);
             }},
            {[&] { return dialog() && Shown<wxComboBox>(dialog(), "m_joinList")->IsDescendant(wxWindow::FindFocus()); },
             [&] {
               m_sim.Char('a', wxMOD_CONTROL);
               m_sim.Text(join);
             }},
            {[&] { return dialog() && Shown<wxComboBox>(dialog(), "m_joinList")->GetValue() == join; },
             [&] { Click(dialog()->FindWindow(wxID_OK)); }},
        },
        std::chrono::seconds(45));
    // A click on the page far from its objects gives the frame the keyboard.
    qv::windows::CPageViewWindow* window = frame->ActivePageView();
    ASSERT_NE(window, nullptr);
    Click(window, wxPoint(window->GetClientSize().x - 12, window->GetClientSize().y - 12));
    ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
    MenuPickHand pick(
        frame, [&] { return downs.first; }, m_sim, frame->GetScreenRect(), menuShot, 0.002, downs.second);
    SyncWithServer();
    Press('e', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the Edit menu did not open";
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !dialog(); }, 60000)) << driver.StepsTaken() << Said();
  }
};

// A button that has a digital join clicked while the tool gives 421: the
// "Object Already Joined" question, and what each of its answers does to
// the join, the next join and the history.
TEST_F(ClickAssignReplaceUse, TheAnswerToObjectAlreadyJoinedDecidesTheJoinOfTheClickedButton) {
  struct Case {
    const char* answer;  // the button clicked in the question
    bool dontShowAgain;
    bool replaced;  // the clicked button takes 421
    int steps;      // steps the click adds to the history
  };
  const Case cases[] = {
      {"m_replace", false, true, 1},
      {"m_skip", false, false, 0},
      {"m_cancel", false, false, 0},
      // Replace all: the next joined button is replaced without a question.
      {"m_replace", true, true, 1},
  };
  // The demo's Home page, as a new designer meets it: its buttons have
  // their digital joins.
  std::filesystem::create_directories(File("projects"));
  const CString room = Path("projects/Room.qvp");
  {
    CPrjDoc made;
    made.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made.NewProjectOfType(room, qv::demo::kDemoPanelType));
    qv::demo::BuildRoomControlDemo(made);
    ASSERT_TRUE(made.OnSaveDocument(room));
  }
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_EQ(shell->OpenProjectFile(room), CQuorvelShell::kOpened);
  GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "False");
  qv::windows::CPageViewWindow* window = ShowOpenedPage("Home");
  ASSERT_NE(window, nullptr);
  CPageView* view = window->View();
  CPrjDoc& project = *view->GetDocument();
  CPrjItem& page = *view->GetPageItem();
  std::vector<CDrawObj*> buttons;
  for (const char* name : {"All Off button", "Movie Night button"})
    for (CDrawObj* object : view->GetPageObjects())
      if (object->GetDescription() == name) buttons.push_back(object);
  ASSERT_EQ(buttons.size(), 2u);
  const int firstJoin = buttons[0]->GetMainJoin(), secondJoin = buttons[1]->GetMainJoin();
  ASSERT_GT(firstJoin, 0);
  ASSERT_GT(secondJoin, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.dontShowAgain ? " for all" : ""));
    ASSERT_EQ(buttons[0]->GetMainJoin(), firstJoin);
    ASSERT_EQ(buttons[1]->GetMainJoin(), secondJoin);
    StartDigitalJoinAt("421", &c == &cases[0] ? "click-assign-edit-menu.png" : nullptr);
    ASSERT_EQ(project.GetClickAssignMode(), 1);
    EXPECT_EQ(project.GetClickAssignTool().m_nValue, 421);
    EXPECT_EQ(project.GetClickAssignTool().m_nJoinStart, 2);
    const int before = UndoSteps(page);
    bool asked = false;
    DialogHand question("Object Already Joined", [&](wxDialog& dialog) {
      asked = true;
      if (c.dontShowAgain) {
        Click(Child<wxCheckBox>(dialog, "m_dontShow"));
        WaitUntil([&] { return Child<wxCheckBox>(dialog, "m_dontShow")->GetValue(); });
      }
      if (c.answer == std::string("m_replace") && !c.dontShowAgain) Shoot(dialog, "click-assign-already-joined.png");
      Click(dialog.FindWindow(c.answer));
    });
    ClickAsking(*view, *buttons[0]);
    ASSERT_TRUE(WaitUntil([&] { return question.Seen() && !ShownDialog("Object Already Joined"); }, 30000)) << Said();
    const int expected = c.replaced ? 421 : firstJoin;
    EXPECT_TRUE(WaitUntil([&] { return buttons[0]->GetMainJoin() == expected; })) << buttons[0]->GetMainJoin();
    EXPECT_EQ(UndoSteps(page), before + c.steps);
    // The join is taken whatever the answer.
    EXPECT_EQ(project.GetClickAssignTool().m_nValue, 422);
    if (c.dontShowAgain) {
      asked = false;
      DialogHand again("Object Already Joined", [&](wxDialog& dialog) {
        asked = true;
        Click(dialog.FindWindow("m_skip"));
      });
      ClickAsking(*view, *buttons[1]);
      EXPECT_TRUE(WaitUntil([&] { return buttons[1]->GetMainJoin() == 422; })) << buttons[1]->GetMainJoin();
      EXPECT_FALSE(asked);
      EXPECT_EQ(UndoSteps(page), before + 2);
      frame->RunCommand(qv::views::kCmdUndo);
      EXPECT_EQ(buttons[1]->GetMainJoin(), secondJoin);
    } else if (c.steps == 1) {
      EXPECT_EQ(CheckShot(SettledClientShot(window), "click-assign-replaced.png"), "");
    }
    // Ctrl+Z on the page takes the click back.
    if (c.steps == 1) {
      frame->RunCommand(qv::views::kCmdCaOff);
      // (Away from the place the next start clicks: no double click.)
      Click(window, wxPoint(window->GetClientSize().x - 12, window->GetClientSize().y / 2));
      ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
      Press('z', wxMOD_CONTROL);
      EXPECT_TRUE(WaitUntil([&] { return buttons[0]->GetMainJoin() == firstJoin; })) << buttons[0]->GetMainJoin();
      EXPECT_EQ(UndoSteps(page), before);
    }
    frame->RunCommand(qv::views::kCmdCaOff);
    EXPECT_TRUE(messages.empty()) << Said();
  }
}

}  // namespace
