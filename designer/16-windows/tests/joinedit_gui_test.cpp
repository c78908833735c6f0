// The in-place join editor as a designer uses it in the property grid: a
// push button's join row is clicked, and its cell's buttons ("A" for the
// next free join, "..." for the join map) or the keys (Enter to type a
// number, Alt+R for the panel's described joins) open the editor over the
// cell; the join it gives goes to the button as one undo step.
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/propgrid/editors.h>
#include <wx/settings.h>

#include <chrono>
#include <filesystem>

#include "gui_test_support.h"
#include "objectdialog_driver.h"
#include "qvmodel/modelhost.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvproperties/property.h"
#include "qvobjects/propdialogs.h"
#include "qvobjects/pushbutton.h"
#include "qvundo/actionhistory.h"
#include "qvwindows/propertybar.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

// The join editor on the screen, or null.
wxDialog* ShownJoinEditor() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsShown() && dialog->IsModal() && dialog->GetTitle() == "Join")
      return dialog;
  return nullptr;
}

wxDialog* ShownMap() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsShown() && dialog->IsModal() && dialog->GetTitle() == "Join Map")
      return dialog;
  return nullptr;
}

wxComboBox* EditorBox(wxDialog* editor) {
  return editor ? dynamic_cast<wxComboBox*>(editor->FindWindow("m_join")) : nullptr;
}

class JoinEditTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    session = OpenDemoWithPropertyGrid();
    ASSERT_NE(session.grid, nullptr);
    document = shell->GetActiveDocument();
    ASSERT_NE(document, nullptr);
    button = CQWNObjectFactory().NewObject(20, TRUE, 220, 180, 360, 250);
    ASSERT_NE(button, nullptr);
    button->SetPageItem(session.page);
    ASSERT_EQ(session.page->AddObject(button), 1);
    button->SetMainJoin(9);
    session.view->InvalidateAll();
    session.view->SelectDrawObj(button);
    ASSERT_TRUE(WaitUntil([&] { return Rows().GetRootProperty() == button->GetPropertyTree(); }));
    // The divider dragged to the left, as a designer makes room for the
    // values: a join cell then has its buttons beside the number.
    qv::windows::CObjPropGrid& grid = *session.grid;
    PumpUntilIdle();
    wxPGProperty* second = grid.GetRowProperty(1);
    ASSERT_NE(second, nullptr);
    const wxRect place = grid.GetPropertyRect(second, second);
    const wxPoint from = grid.CalcScrolledPosition(wxPoint(grid.GetSplitterPosition(), place.y + place.height / 2));
    Mouse mouse;
    ASSERT_TRUE(mouse.Drag(&grid, from, wxPoint(90, from.y), 8));
    ASSERT_TRUE(WaitUntil([&] { return std::abs(grid.GetSplitterPosition() - 90) <= 1; }))
        << grid.GetSplitterPosition();
  }
  qv::propgrid::CPropertyGridRows& Rows() { return session.grid->Rows(); }
  int UndoSteps() const {
    const CActionHistory* history = session.page->GetUndoHistory();
    return history ? history->GetUndoCount() : 0;
  }
  // The button's digital join row, clicked on its name as a designer
  // selects it.
  int ClickJoinRow() {
    int index = -1;
    for (size_t i = 0; i < Rows().Rows().size() && index < 0; ++i) {
      const qv::propgrid::GridRow& row = Rows().Rows()[i];
      if (row.control == qv::propgrid::kControlJoin && row.property && row.property->GetKind() == 8 && row.value == "9")
        index = static_cast<int>(i);
    }
    if (index < 0) return -1;
    qv::windows::CObjPropGrid& grid = *session.grid;
    if (const int parent = Rows().Rows()[static_cast<size_t>(index)].parent; parent >= 0)
      grid.Expand(grid.GetRowProperty(parent));
    wxPGProperty* cell = grid.GetRowProperty(index);
    grid.EnsureVisible(cell);
    PumpUntilIdle();
    // A press on the value's text: the grid selects the row and shows the
    // cell's editor (the release goes to the editor the press made).
    const wxRect onScreen = grid.ValueCellOnScreen(index);
    const wxPoint middle =
        grid.ScreenToClient(onScreen.GetTopLeft()) + wxPoint(onScreen.width / 4, onScreen.height / 2);
    Mouse mouse;
    EXPECT_TRUE(mouse.MoveTo(&grid, middle));
    EXPECT_TRUE(mouse.Down(&grid));
    mouse.Simulator().MouseUp();
    const bool selected = WaitUntil([&] {
      return grid.GetSelection() == cell && grid.GetEditorControlSecondary() &&
             OnScreen(grid.GetEditorControlSecondary());
    });
    if (!selected)
      ADD_FAILURE() << "selected " << (grid.GetSelection() ? grid.GetSelection()->GetLabel() : wxString("none"))
                    << " want " << cell->GetLabel();
    return selected ? index : -1;
  }
  // A value button of the selected join cell, by its label.
  wxWindow* CellButton(const wxString& label) {
    auto* buttons = dynamic_cast<wxPGMultiButton*>(session.grid->GetEditorControlSecondary());
    if (!buttons) return nullptr;
    for (unsigned i = 0; i < buttons->GetCount(); ++i)
      if (auto* b = dynamic_cast<wxButton*>(buttons->GetButton(i)); b && b->GetLabel() == label) return b;
    return nullptr;
  }
  // The click is not waited on: the button goes with the cell's editor
  // once the join is taken.
  void Press(wxWindow* window) {
    Mouse mouse;
    ASSERT_TRUE(mouse.MoveTo(window, wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2)));
    mouse.Simulator().MouseClick();
  }
  // The free digital join the document offers after the button's.
  int NextFree() { return document->Joins().GetFreeDigitalJoin(9); }

  GridSession session;
  CPrjDoc* document = nullptr;
  CDrawObj* button = nullptr;
};

TEST_F(JoinEditTest, TheAButtonOfAJoinCellGivesTheNextFreeJoinAsOneUndoStep) {
  ASSERT_GE(ClickJoinRow(), 0);
  wxWindow* a = CellButton("A");
  ASSERT_NE(a, nullptr);
  // The join cell with its three buttons.
  const wxRect grid = session.grid->GetScreenRect();
  KeepShot(ScreenShot(wxRect(grid.x, grid.y, grid.width, std::min(grid.height, 420))), "join-cell-buttons.png");
  const int free = NextFree();
  ASSERT_GT(free, 0);
  const int steps = UndoSteps();
  Press(a);
  ASSERT_TRUE(WaitUntil([&] { return button->GetMainJoin() == free && !ShownJoinEditor(); }));
  EXPECT_EQ(UndoSteps(), steps + 1);
  session.page->Undo();
  EXPECT_EQ(button->GetMainJoin(), 9);
}

TEST_F(JoinEditTest, EnterOnAJoinRowOpensTheEditorOverTheCellAndATypedNumberIsTaken) {
  ASSERT_GE(ClickJoinRow(), 0);
  const int steps = UndoSteps();
  ModalDriver driver(
      {
          {[&] {
             return EditorBox(ShownJoinEditor()) && OnScreen(EditorBox(ShownJoinEditor())) &&
                    EditorBox(ShownJoinEditor())->GetValue() == "9";
           },
           [&] {
             PumpUntilIdle();
             // The editor over the cell, with the grid around it.
             const wxRect at = ShownJoinEditor()->GetScreenRect();
             KeepShot(
                 ScreenShot(wxRect(at.x - 220, at.y - 60, at.width + 300, 140).Intersect(wxRect(wxGetDisplaySize()))),
                 "join-editor-over-cell.png");
             // A letter is not taken; the number replaces the selected text.
             wxUIActionSimulator().Text("5x7");
           }},
          {[&] { return EditorBox(ShownJoinEditor()) && EditorBox(ShownJoinEditor())->GetValue() == "57"; },
           [&] { wxUIActionSimulator().Char(WXK_RETURN); }},
      },
      std::chrono::seconds(30));
  session.grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return session.grid->HasFocus(); }));
  wxUIActionSimulator().Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownJoinEditor(); }, 35000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 2u);
  EXPECT_EQ(button->GetMainJoin(), 57);
  EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(JoinEditTest, TheMapButtonOpensTheJoinMapFromTheEditorAndAFreeJoinIsPicked) {
  ASSERT_GE(ClickJoinRow(), 0);
  wxWindow* map = CellButton("...");
  ASSERT_NE(map, nullptr);
  // The first join of 1 to 20 the project does not use.
  int free = 0;
  for (int join = 1; join <= 20 && !free; ++join)
    if (join != 9 && !document->Joins().IsDigitalJoinUsed(join)) free = join;
  ASSERT_GT(free, 0);
  wxDialog* shown = nullptr;
  ModalDriver driver(
      {
          {[&] { return (shown = ShownMap()) != nullptr && OnScreen(shown); },
           [&] {
             Mouse mouse;
             const int index = free - 1;
             EXPECT_TRUE(mouse.MoveTo(shown->FindWindow("m_cells"),
                                      wxPoint(12 + 40 * (index % 4) + 18, 13 + 25 * (index / 4) + 9)));
           }},
          {[&] { return shown->FindWindow("m_cells")->GetToolTipText() == "Not Used"; },
           [&] { Mouse().Simulator().MouseClick(); }},
      },
      std::chrono::seconds(30));
  Press(map);
  ASSERT_TRUE(WaitUntil(
      [&] { return driver.Done() && !ShownMap() && !ShownJoinEditor() && button->GetMainJoin() == free; }, 35000))
      << driver.StepsTaken();
}

// Chooses the dropped list's first described join. (Keys sent while the
// dropped list holds the keyboard can leave the synthetic keyboard waiting
// for ever on a loaded server, so the choice comes as the list reports a
// click on an entry.)
void ChooseEntry(wxComboBox* box, int index) {
  box->Dismiss();
  box->SetSelection(index);
  wxCommandEvent chosen(wxEVT_COMBOBOX, box->GetId());
  chosen.SetEventObject(box);
  chosen.SetInt(index);
  chosen.SetString(box->GetString(index));
  box->GetEventHandler()->ProcessEvent(chosen);
}
void ChooseFirstDescribed(wxComboBox* box) { ChooseEntry(box, 1); }

TEST_F(JoinEditTest, AltROpensThePanelsDescribedJoinsAndAChoiceTakesItsJoin) {
  const int clicked = ClickJoinRow();
  ASSERT_GE(clicked, 0);
  const int id = Rows().Rows()[static_cast<size_t>(clicked)].property->GetPropertyId();
  char first[81] = {};
  ASSERT_TRUE(pnlGetFirstDigitalJoinDescription(first, 80));
  const int described = pnlGetJoinValue(first);
  ASSERT_GT(described, 0);
  auto listShown = [&] {
    return EditorBox(ShownJoinEditor()) && OnScreen(EditorBox(ShownJoinEditor())) &&
           EditorBox(ShownJoinEditor())->GetCount() > 1;
  };
  // Alt+R with the grid holding the keys, the driver's steps run in the
  // editor's modal loop.
  auto altR = [&](ModalDriver& driver) {
    session.grid->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return session.grid->HasFocus(); }));
    wxUIActionSimulator().Char('r', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownJoinEditor(); }, 35000)) << driver.StepsTaken();
  };
  ModalDriver driver(
      {
          {listShown,
           [&] {
             wxComboBox* box = EditorBox(ShownJoinEditor());
             EXPECT_EQ(box->GetString(0), "(None)");
             EXPECT_EQ(box->GetString(1), first);
             const wxRect at = ShownJoinEditor()->GetScreenRect();
             KeepShot(
                 ScreenShot(wxRect(at.x - 220, at.y - 60, at.width + 300, 240).Intersect(wxRect(wxGetDisplaySize()))),
                 "join-editor-reserved-list.png");
             ChooseFirstDescribed(box);
           }},
      },
      std::chrono::seconds(30));
  altR(driver);
  EXPECT_EQ(button->GetMainJoin(), described);
  // The cell shows the join by its description.
  auto shown = [&] {
    wxPGProperty* cell = session.grid->GetRowProperty(Rows().FindRowById(id, 0));
    return cell ? cell->GetValueAsString() : wxString();
  };
  ASSERT_TRUE(WaitUntil([&] { return shown() == first; })) << shown();
  KeepShot(ClientShot(session.grid), "grid-join-described.png");
  // The same join chosen again changes nothing.
  const int steps = UndoSteps();
  ModalDriver again({{listShown, [] { ChooseFirstDescribed(EditorBox(ShownJoinEditor())); }}},
                    std::chrono::seconds(30));
  altR(again);
  EXPECT_EQ(button->GetMainJoin(), described);
  EXPECT_EQ(UndoSteps(), steps);
}

// "(None)" chosen from the described joins (Alt+R): the button has no
// join, and the cell says "None".
TEST_F(JoinEditTest, NoneChosenFromTheDescribedJoinsShowsNoneInTheCell) {
  const int clicked = ClickJoinRow();
  ASSERT_GE(clicked, 0);
  const int id = Rows().Rows()[static_cast<size_t>(clicked)].property->GetPropertyId();
  ModalDriver driver(
      {
          {[&] {
             return EditorBox(ShownJoinEditor()) && OnScreen(EditorBox(ShownJoinEditor())) &&
                    EditorBox(ShownJoinEditor())->GetCount() > 1;
           },
           [&] {
             wxComboBox* box = EditorBox(ShownJoinEditor());
             ASSERT_EQ(box->GetString(0), "(None)");
             ChooseEntry(box, 0);
           }},
      },
      std::chrono::seconds(30));
  session.grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return session.grid->HasFocus(); }));
  wxUIActionSimulator().Char('r', wxMOD_ALT);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownJoinEditor(); }, 35000)) << driver.StepsTaken();
  EXPECT_EQ(button->GetMainJoin(), 0);
  auto shown = [&] {
    wxPGProperty* cell = session.grid->GetRowProperty(Rows().FindRowById(id, 0));
    return cell ? cell->GetValueAsString() : wxString();
  };
  ASSERT_TRUE(WaitUntil([&] { return shown() == "None"; })) << shown();
  // The row above's name pressed: the join's cell is the grid's drawing,
  // not its editor's.
  const int join = Rows().FindRowById(id, 0);
  ASSERT_GT(join, 0);
  const wxRect above = session.grid->ValueCellOnScreen(join - 1);
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(
      session.grid, session.grid->ScreenToClient(above.GetTopLeft()) + wxPoint(-above.height, above.height / 2)));
  mouse.Simulator().MouseClick();
  ASSERT_TRUE(WaitUntil([&] {
    return session.grid->GetSelection() == session.grid->GetRowProperty(join - 1) &&
           !session.grid->GetEditorControlSecondary();
  }));
  MovePointerAway();
  // (The row above's editor, whose frame shows whether it has the
  // keyboard yet, is left out.)
  ShotTolerance aside;
  aside.masks.push_back(wxRect(session.grid->ScreenToClient(above.GetTopLeft()), above.GetSize()).Inflate(2));
  EXPECT_EQ(CheckShot(ClientShot(session.grid), "grid-join-none.png", aside), "");
}

// A join typed beyond the panel's range of digital joins (0 to 65535) is
// refused saying so; the button keeps its join and the cell shows it.
TEST_F(JoinEditTest, AJoinTypedBeyondThePanelsRangeIsRefusedWithTheRangeMessage) {
  const int clicked = ClickJoinRow();
  ASSERT_GE(clicked, 0);
  const int id = Rows().Rows()[static_cast<size_t>(clicked)].property->GetPropertyId();
  const int steps = UndoSteps();
  ModalDriver driver(
      {
          {[&] {
             return EditorBox(ShownJoinEditor()) && OnScreen(EditorBox(ShownJoinEditor())) &&
                    EditorBox(ShownJoinEditor())->GetValue() == "9";
           },
           [&] { wxUIActionSimulator().Text("99999"); }},
          {[&] { return EditorBox(ShownJoinEditor()) && EditorBox(ShownJoinEditor())->GetValue() == "99999"; },
           [&] { wxUIActionSimulator().Char(WXK_RETURN); }},
      },
      std::chrono::seconds(30));
  messages.clear();
  session.grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return session.grid->HasFocus(); }));
  wxUIActionSimulator().Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownJoinEditor(); }, 35000)) << driver.StepsTaken();
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
  EXPECT_EQ(messages, std::vector<std::string>{"Invalid entry - valid entries range from 0 to 65535"});
  EXPECT_EQ(button->GetMainJoin(), 9);
  EXPECT_EQ(UndoSteps(), steps);
  wxPGProperty* cell = session.grid->GetRowProperty(Rows().FindRowById(id, 0));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetValueAsString(), "9");
}

// Keys pressed and let go through the X server, by their key names, not
// waited on (a dropped list holds the keyboard: the program's windows never
// see the keys, and the toolkit's simulator would wait for them for ever);
// false when the server cannot be asked.
bool PressKeysThroughServer(std::initializer_list<const char*> names) {
  using FakeKey = int (*)(Display*, unsigned int, int, unsigned long);
  static void* library = dlopen("libXtst.so.6", RTLD_NOW);
  static auto fake = library ? reinterpret_cast<FakeKey>(dlsym(library, "XTestFakeKeyEvent")) : nullptr;
  Display* display = fake ? XOpenDisplay(nullptr) : nullptr;
  if (!display) return false;
  for (const char* name : names) {
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
    fake(display, code, 1, 0);
    fake(display, code, 0, 0);
  }
  XFlush(display);
  XCloseDisplay(display);
  return true;
}

// Whether the list under the box is dropped down: its chosen entry is
// drawn in the highlight colour below the box.
bool ListDroppedUnder(const wxRect& box) {
  const wxRect below =
      wxRect(box.x - 200, box.GetBottom() + 2, box.width + 200, 60).Intersect(wxRect(wxGetDisplaySize()));
  if (below.IsEmpty()) return false;
  const wxImage shot = ScreenShot(below);
  const wxColour lit = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  int count = 0;
  for (int y = 0; y < shot.GetHeight(); ++y)
    for (int x = 0; x < shot.GetWidth(); ++x)
      count += std::abs(shot.GetRed(x, y) - lit.Red()) + std::abs(shot.GetGreen(x, y) - lit.Green()) +
                   std::abs(shot.GetBlue(x, y) - lit.Blue()) <
               60;
  return count > 200;
}

// The panel's described joins dropped down from the cell's list button,
// "(None)" chosen and selected in the box: "12" typed over it closes the
// list and is the box's text, and Enter gives the button join 12.
TEST_F(JoinEditTest, ANumberTypedWhileTheDescribedJoinsAreDroppedReplacesTheChosenEntry) {
  const int clicked = ClickJoinRow();
  ASSERT_GE(clicked, 0);
  const int id = Rows().Rows()[static_cast<size_t>(clicked)].property->GetPropertyId();
  wxWindow* list = CellButton(wxString::FromUTF8("\u25BE"));
  ASSERT_NE(list, nullptr);
  const int steps = UndoSteps();
  ModalDriver driver(
      {
          {[&] {
             wxComboBox* box = EditorBox(ShownJoinEditor());
             return box && OnScreen(box) && box->GetCount() > 1 && box->GetValue() == "(None)" &&
                    ListDroppedUnder(box->GetScreenRect());
           },
           [&] {
             const wxRect at = ShownJoinEditor()->GetScreenRect();
             KeepShot(
                 ScreenShot(wxRect(at.x - 260, at.y - 60, at.width + 300, 200).Intersect(wxRect(wxGetDisplaySize()))),
                 "join-list-dropped-before-typing.png");
             EXPECT_TRUE(PressKeysThroughServer({"1", "2"}));
           }},
          {[&] { return EditorBox(ShownJoinEditor()) && EditorBox(ShownJoinEditor())->GetValue() == "12"; },
           [&] {
             const wxRect at = ShownJoinEditor()->GetScreenRect();
             KeepShot(
                 ScreenShot(wxRect(at.x - 260, at.y - 60, at.width + 300, 200).Intersect(wxRect(wxGetDisplaySize()))),
                 "join-typed-over-dropped-list.png");
             EXPECT_FALSE(ListDroppedUnder(EditorBox(ShownJoinEditor())->GetScreenRect()));
             wxUIActionSimulator().Char(WXK_RETURN);
           }},
      },
      std::chrono::seconds(30));
  Press(list);
  const bool done = WaitUntil([&] { return driver.Done() && !ShownJoinEditor(); }, 35000);
  if (!done && ShownJoinEditor()) {
    const wxString left = EditorBox(ShownJoinEditor())->GetValue();
    // The list and the box closed without a change.
    PressKeysThroughServer({"Escape"});
    WaitUntil([&] { return !ListDroppedUnder(EditorBox(ShownJoinEditor())->GetScreenRect()); });
    PressKeysThroughServer({"Escape"});
    WaitUntil([&] { return !ShownJoinEditor(); });
    FAIL() << "the box shows \"" << left << "\" after 12 was typed; steps " << driver.StepsTaken();
  }
  ASSERT_TRUE(done) << driver.StepsTaken();
  EXPECT_EQ(button->GetMainJoin(), 12);
  EXPECT_EQ(UndoSteps(), steps + 1);
  auto shown = [&] {
    wxPGProperty* cell = session.grid->GetRowProperty(Rows().FindRowById(id, 0));
    return cell ? cell->GetValueAsString() : wxString();
  };
  ASSERT_TRUE(WaitUntil([&] { return shown() == "12"; })) << shown();
  KeepShot(ClientShot(session.grid), "grid-join-typed-over-list.png");
}

using ClickEditJoinUse = SyntheticUserTest;

TEST_F(ClickEditJoinUse, TheJoinNumberToolOpensTheEditorOverTheClickedButtonAndTakesTheTypedJoin) {
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_TRUE(OpenDemo());
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPageView& view = *window->View();
  CPrjItem& page = *window->Page();
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 220, 180, 360, 250);
  ASSERT_NE(button, nullptr);
  button->SetPageItem(&page);
  ASSERT_EQ(page.AddObject(button), 1);
  button->SetMainJoin(9);
  view.InvalidateAll();
  frame->ShowPane("ClickAssign", true);
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(frame->Aui().GetPane("ClickAssign").window); }));
  PumpUntilIdle();
  const int steps = page.GetUndoHistory() ? page.GetUndoHistory()->GetUndoCount() : 0;
  ClickTool("ClickAssign", 33246);
  ModalDriver driver(
      {
          {[&] {
             return EditorBox(ShownJoinEditor()) && OnScreen(EditorBox(ShownJoinEditor())) &&
                    EditorBox(ShownJoinEditor())->GetValue() == "9";
           },
           [&] { wxUIActionSimulator().Text("33"); }},
          {[&] { return EditorBox(ShownJoinEditor()) && EditorBox(ShownJoinEditor())->GetValue() == "33"; },
           [&] {
             PumpUntilIdle();
             const wxRect at = ShownJoinEditor()->GetScreenRect();
             KeepShot(ScreenShot(wxRect(at.x - 120, at.y - 80, 360, 200).Intersect(wxRect(wxGetDisplaySize()))),
                      "join-editor-click-edit.png");
             wxUIActionSimulator().Char(WXK_RETURN);
           }},
      },
      std::chrono::seconds(40));
  CPoint centre = button->GetPosition().CenterPoint();
  view.DocToClient(centre);
  Click(window, wxPoint(centre.x, centre.y));
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownJoinEditor(); }, 45000)) << driver.StepsTaken();
  EXPECT_EQ(button->GetMainJoin(), 33);
  EXPECT_EQ(page.GetUndoHistory()->GetUndoCount(), steps + 1);
  frame->RunCommand(qv::views::kCmdUndo);
  EXPECT_EQ(button->GetMainJoin(), 9);
}

// The "Join" tab of the page properties: opened by a double click on the
// bare page, "&Auto" gives the page the next free digital join, and OK
// keeps it as one undo step.
TEST_F(ClickEditJoinUse, TheJoinTabOfThePagePropertiesGivesThePageTheNextFreeJoin) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  CPrjItem* page = demo->CreatePageItem("Hall", FALSE);
  ASSERT_NE(page, nullptr);
  frame->SyncProjects();
  frame->ShowPage(*demo, *page);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_TRUE(window && window->Page() == page);
  const int free = demo->Joins().GetFreeDigitalJoin(page->GetPageData()->GetJoin().GetNumber());
  ASSERT_GT(free, 0);
  const int steps = page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0;
  auto sheet = [] { return ShownDialog("Page Properties"); };
  wxString shown;
  ModalDriver driver(
      {
          {[&] { return sheet() && OnScreen(sheet()); },
           [&] {
             // The "Join" tab, clicked where the notebook has it.
             auto* tabs = dynamic_cast<wxNotebook*>(sheet()->FindWindow("m_pages"));
             ASSERT_NE(tabs, nullptr);
             for (int y = 2; y < 60; y += 4)
               for (int x = 2; x < tabs->GetClientSize().x; x += 6) {
                 const int hit = tabs->HitTest(wxPoint(x, y));
                 if (hit != wxNOT_FOUND && tabs->GetPageText(static_cast<size_t>(hit)) == "Join") {
                   Click(tabs, wxPoint(x + 4, y));
                   return;
                 }
               }
             ADD_FAILURE() << "no Join tab";
           }},
          {[&] { return sheet() && Shown<wxButton>(sheet(), "m_auto") != nullptr; },
           [&] { Click(Shown<wxButton>(sheet(), "m_auto")); }},
          {[&] {
             wxComboBox* box = sheet() ? Shown<wxComboBox>(sheet(), "m_join") : nullptr;
             return box && box->GetValue() == wxString::Format("%d", free);
           },
           [&] {
             shown = Shown<wxComboBox>(sheet(), "m_join")->GetValue();
             Shoot(*sheet(), "page-properties-join.png");
             Click(sheet()->FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(40));
  // A double click on the bare page opens its properties.
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2)));
  mouse.Simulator().MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !sheet(); }, 45000)) << driver.StepsTaken() << Said();
  EXPECT_EQ(page->GetPageData()->GetJoin().GetNumber(), free);
  EXPECT_EQ(page->GetUndoHistory()->GetUndoCount(), steps + 1);
}

// On a panel with its own logic a new press join makes a toggle button
// momentary: "Quorvel Feedback Settings Warning" says so, and its check
// box keeps it from being shown again.
TEST_F(ClickEditJoinUse, ANewPressJoinOfAToggleButtonWarnsThatItBecameMomentary) {
  // A project of a panel with its own logic: one toggle button on join 9.
  const CString path = Path("projects/logic.qvp");
  std::filesystem::create_directories(File("projects"));
  {
    CPrjDoc made;
    made.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made.NewProjectOfType(path, "QV-3500"));
    CPrjItem* start = made.CreatePageItem("Start", FALSE);
    auto* toggle = dynamic_cast<CPushButton*>(CQWNObjectFactory().NewObject(20, TRUE, 220, 180, 360, 250));
    ASSERT_NE(toggle, nullptr);
    toggle->SetPageItem(start);
    start->AddObject(toggle);
    toggle->SetMainJoin(9);
    toggle->SetFeedbackType(2);
    made.SetFirstPage("Start", FALSE);
    ASSERT_TRUE(made.OnSaveDocument(path));
  }
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  CPrjItem* start = project->FindPageByName("Start");
  ASSERT_NE(start, nullptr);
  frame->SyncProjects();
  frame->ShowPage(*project, *start);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == start; }));
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(pnlLogicEnabled());
  CPageView& view = *window->View();
  ASSERT_EQ(view.GetPageObjects().size(), 1u);
  auto* button = dynamic_cast<CPushButton*>(view.GetPageObjects()[0]);
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(button->GetFeedbackType(), 2);
  // The choice is the program's that owns the project.
  CModelHost* program = qv::model::HostOf(*button);
  ASSERT_NE(program, nullptr);
  program->SetShowsFeedbackWarning(TRUE);
  auto warning = [] { return ShownDialog("Quorvel Feedback Settings Warning"); };
  wxComboBox* box = nullptr;
  wxString message;
  ModalDriver driver(
      {
          {[] { return ShownObjectDialog() != nullptr; },
           [&] {
             ChooseCategory(*ShownObjectDialog(), "Digital Press Join");
             box = Shown<wxComboBox>(ShownObjectDialog(), "m_joinNumber");
           }},
          {[&] { return box && OnScreen(box); },
           [&] {
             // The box's text replaced by a new join, as typed.
             box->SetFocus();
             box->SelectAll();
             wxUIActionSimulator().Text("55");
           }},
          {[&] { return box->GetValue() == "55"; }, [&] { ClickOn(ShownObjectDialog()->FindWindow(wxID_OK)); }},
          {[&] { return warning() && OnScreen(warning()); },
           [&] {
             message = dynamic_cast<wxStaticText*>(warning()->FindWindow("m_message"))->GetLabel();
             Click(Shown<wxCheckBox>(warning(), "m_dontShow"));
           }},
          {[&] { return Shown<wxCheckBox>(warning(), "m_dontShow")->GetValue(); },
           [&] {
             Shoot(*warning(), "feedback-settings-warning.png");
             Click(warning()->FindWindow(wxID_OK));
           }},
      },
      std::chrono::seconds(60));
  CPoint centre = button->GetPosition().CenterPoint();
  view.DocToClient(centre);
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(centre.x, centre.y)));
  mouse.Simulator().MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !warning() && !ShownObjectDialog(); }, 65000))
      << driver.StepsTaken();
  // The label is wrapped to the dialog's width.
  message.Replace("\n", " ");
  EXPECT_EQ(message.ToStdString(), "The feedback type is changed from Toggle to Momentary.");
  EXPECT_EQ(button->GetMainJoin(), 55);
  EXPECT_EQ(button->GetFeedbackType(), 1);
  EXPECT_FALSE(program->ShowsFeedbackWarning());
}

}  // namespace
