// The join map as a designer uses it: a press on the drop-down part of a
// join box in a push button's dialog opens the map under the box, the
// used joins filled in the digital colour; a click on a free join picks it
// and closes the map; NONE and Escape as they answer; OK stores the join.
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>

#include <chrono>
#include <string>

#include "gui_test_support.h"
#include "joinmap_user.h"
#include "objectdialog_driver.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvobjdialogs/joinpicker.h"
#include "qvproperties/property.h"
#include "qvwindows/joinmapwindow.h"
#include "qvwindows/propertybar.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

constexpr int kButtonClass = 20;

CDrawObj* PlaceJoinedButton(CPrjItem& page, CPageView& view, int join, CRect at = CRect(220, 180, 360, 250)) {
  CDrawObj* button = CQWNObjectFactory().NewObject(kButtonClass, TRUE, at.left, at.top, at.right, at.bottom);
  if (!button) return nullptr;
  button->SetPageItem(&page);
  if (page.AddObject(button) != 1) {
    delete button;
    return nullptr;
  }
  button->SetMainJoin(join);
  view.InvalidateAll();
  return button;
}

void OpenDialogOf(qv::windows::CPageViewWindow& window, CPageView& view, CDrawObj& object) {
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(&window, window.ScreenToClient(ScreenCentre(window, view, object))));
  mouse.Simulator().MouseDblClick();
}

// The sound manager on the screen, or null.
wxDialog* ShownSoundManager() {
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* dialog = dynamic_cast<wxDialog*>(window);
        dialog && dialog->IsShown() && dialog->GetTitle() == "Sound Manager")
      return dialog;
  return nullptr;
}

// What the use-menu tests share: the button's dialog on "Digital Press
// Join", a press on the join box's drop-down, the map's cell of the join
// pointed at and right clicked once it tells the use given; the menus
// opened are counted.
struct UseMenuRoad {
  wxComboBox* box = nullptr;
  wxDialog* map = nullptr;
  int menusOpened = 0;
  std::vector<ModalDriver::Step> Steps(int join, const wxString& use) {
    return {
        {[] { return ShownObjectDialog() != nullptr; },
         [this] {
           wxDialog& dialog = *ShownObjectDialog();
           ChooseCategory(dialog, "Digital Press Join");
           box = Shown<wxComboBox>(&dialog, "m_joinNumber");
         }},
        {[this] { return box && OnScreen(box); }, [this] { PressDropDown(box); }},
        {[this] { return (map = ShownJoinMap()) != nullptr && OnScreen(map); },
         [this, join] {
           map->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
             ++menusOpened;
             event.Skip();
           });
           Mouse mouse;
           EXPECT_TRUE(mouse.MoveTo(MapCells(map), MapCellCentre(join, 1)));
         }},
        {[this, use] { return MapCells(map)->GetToolTipText() == use; },
         [] { Mouse().Simulator().MouseClick(wxMOUSE_BTN_RIGHT); }},
    };
  }
};

class JoinMapTest : public WindowsTest {
 protected:
  // The first join of 1 to 20 the project does not use, other than `not`.
  int FreeJoin(CPrjDoc& document, int skip) {
    for (int join = 1; join <= 20; ++join)
      if (join != skip && !document.Joins().IsDigitalJoinUsed(join)) return join;
    return 0;
  }
};

TEST_F(JoinMapTest, ThePressOnAJoinBoxsDropDownOpensTheMapAndAClickPicksAFreeJoin) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  // A button on 3 beside the one edited: the map shows 3 and 7 as used.
  ASSERT_NE(PlaceJoinedButton(*session.page, *session.view, 3, CRect(400, 300, 480, 340)), nullptr);
  CDrawObj* button = PlaceJoinedButton(*session.page, *session.view, 7);
  ASSERT_NE(button, nullptr);
  const int free = FreeJoin(*document, 7);
  ASSERT_GT(free, 0);

  wxComboBox* box = nullptr;
  wxDialog* map = nullptr;
  wxString tooltipOfUsed, tooltipOfFree;
  ModalDriver driver(
      {
          {[] { return ShownObjectDialog() != nullptr; },
           [&] {
             wxDialog& dialog = *ShownObjectDialog();
             ChooseCategory(dialog, "Digital Press Join");
             box = Shown<wxComboBox>(&dialog, "m_joinNumber");
           }},
          {[&] { return box && OnScreen(box); }, [&] { PressDropDown(box); }},
          // The map under the box, on the page of joins 1 to 20.
          {[&] { return (map = ShownJoinMap()) != nullptr && OnScreen(map); },
           [&] {
             Mouse mouse;
             EXPECT_TRUE(mouse.MoveTo(MapCells(map), MapCellCentre(3, 1)));
           }},
          {[&] { return MapCells(map)->GetToolTipText() != ""; },
           [&] {
             tooltipOfUsed = MapCells(map)->GetToolTipText();
             EXPECT_EQ(CheckShot(SettledClientShot(map), "join-map-digital.png"), "");
             Mouse mouse;
             EXPECT_TRUE(mouse.MoveTo(MapCells(map), MapCellCentre(free, 1)));
           }},
          {[&] { return MapCells(map)->GetToolTipText() == "Not Used"; },
           [&] {
             tooltipOfFree = MapCells(map)->GetToolTipText();
             Mouse().Simulator().MouseClick();
           }},
          // The map closed with the join: the box shows it.
          {[&] { return !ShownJoinMap() && box->GetValue() == wxString::Format("%d", free); },
           [&] { ClickOn(ShownObjectDialog()->FindWindow(wxID_OK)); }},
      },
      std::chrono::seconds(100));
  OpenDialogOf(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 105000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 6u);
  EXPECT_EQ(tooltipOfUsed, "Press Join");
  EXPECT_EQ(tooltipOfFree, "Not Used");
  EXPECT_EQ(button->GetMainJoin(), free);
}

TEST_F(JoinMapTest, NonePicksNoJoinAndEscapeKeepsTheJoinTheBoxHad) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CDrawObj* button = PlaceJoinedButton(*session.page, *session.view, 25);
  ASSERT_NE(button, nullptr);

  wxComboBox* box = nullptr;
  wxDialog* map = nullptr;
  wxString firstLabel;
  ModalDriver driver(
      {
          {[] { return ShownObjectDialog() != nullptr; },
           [&] {
             wxDialog& dialog = *ShownObjectDialog();
             ChooseCategory(dialog, "Digital Press Join");
             box = Shown<wxComboBox>(&dialog, "m_joinNumber");
           }},
          {[&] { return box && OnScreen(box); }, [&] { PressDropDown(box); }},
          // Escape: the key-click answer, which a push button refuses: the
          // box keeps 25.
          {[&] { return (map = ShownJoinMap()) != nullptr && OnScreen(map); },
           [&] {
             // The page of join 25: 21 to 40, its cell framed.
             EXPECT_EQ(CheckShot(SettledClientShot(map), "join-map-current-join.png"), "");
             wxUIActionSimulator().Char(WXK_ESCAPE);
           }},
          {[&] { return !ShownJoinMap() && box->GetValue() == "25"; }, [&] { PressDropDown(box); }},
          {[&] { return (map = ShownJoinMap()) != nullptr && OnScreen(map); },
           [&] { ClickOn(Shown<wxButton>(map, "m_none")); }},
          {[&] { return !ShownJoinMap() && box->GetValue() == "None"; },
           [&] { ClickOn(ShownObjectDialog()->FindWindow(wxID_OK)); }},
      },
      std::chrono::seconds(100));
  OpenDialogOf(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 105000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 6u);
  EXPECT_EQ(button->GetMainJoin(), 0);
}

TEST_F(JoinMapTest, ARightClickOnAUsedJoinOffersItsPagesAndOpensTheChosenOneWithTheUsersMarked) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  CDrawObj* button = PlaceJoinedButton(*session.page, *session.view, 7);
  ASSERT_NE(button, nullptr);
  // A page of its own with a button on a join nothing else uses.
  const int join = FreeJoin(*document, 7);
  ASSERT_GT(join, 0);
  CPrjItem* lights = document->CreatePageItem("Garden Lights", FALSE);
  ASSERT_NE(lights, nullptr);
  CDrawObj* user = CQWNObjectFactory().NewObject(kButtonClass, TRUE, 60, 60, 200, 120);
  user->SetPageItem(lights);
  ASSERT_EQ(lights->AddObject(user), 1);
  user->SetMainJoin(join);

  // A right click on the used join: its menu, "&Pages with join %d"
  // first; the mnemonic opens it and Enter takes its first page.
  UseMenuRoad road;
  std::vector<ModalDriver::Step> steps = road.Steps(join, "Press Join");
  const int& menusOpened = road.menusOpened;
  steps.insert(steps.end(),
               {
                   {[&] { return menusOpened >= 1; }, [&] { wxUIActionSimulator().Char('p'); }},
                   {[&] { return menusOpened >= 2; }, [&] { wxUIActionSimulator().Char(WXK_RETURN); }},
                   // The page opened; the map is still there for the button edited.
                   {[&] { return FindTab(frame, lights) >= 0 && ShownJoinMap() != nullptr; },
                    [&] { wxUIActionSimulator().Char(WXK_ESCAPE); }},
                   {[&] { return !ShownJoinMap(); }, [&] { ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL)); }},
               });
  ModalDriver driver(std::move(steps), std::chrono::seconds(100));
  OpenDialogOf(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 105000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 8u);
  EXPECT_TRUE(user->HasJoinAnimateCtrl(0));
  EXPECT_EQ(document->GetJoinMapMode(), 1);
  EXPECT_EQ(document->GetJoinMapPage(), lights);
  // The new page shows its button framed in the digital colour.
  frame->ShowPage(*document, *lights);
  qv::windows::CPageViewWindow* shown = WaitForActivePageView();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->Page(), lights);
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(shown, *shown->View()), "join-map-marked-page.png"), "");
}

// The search behind a used join's menu frames its users; Cancel in that
// menu takes the frames off every page again.
TEST_F(JoinMapTest, CancelInAUsedJoinsMenuTakesTheMarksOfItsUsersOffAgain) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  CDrawObj* button = PlaceJoinedButton(*session.page, *session.view, 7);
  ASSERT_NE(button, nullptr);
  const int join = FreeJoin(*document, 7);
  ASSERT_GT(join, 0);
  CPrjItem* lights = document->CreatePageItem("Porch Lights", FALSE);
  ASSERT_NE(lights, nullptr);
  CDrawObj* user = CQWNObjectFactory().NewObject(kButtonClass, TRUE, 60, 60, 200, 120);
  user->SetPageItem(lights);
  ASSERT_EQ(lights->AddObject(user), 1);
  user->SetMainJoin(join);

  UseMenuRoad road;
  std::vector<ModalDriver::Step> steps = road.Steps(join, "Press Join");
  const int& menusOpened = road.menusOpened;
  bool markedWhileOpen = false;
  steps.insert(steps.end(),
               {
                   {[&] { return menusOpened >= 1; },
                    [&] {
                      markedWhileOpen = user->HasJoinAnimateCtrl(0) != FALSE;
                      wxUIActionSimulator().Char('c');
                    }},
                   {[&] { return !user->HasJoinAnimateCtrl(0) && ShownJoinMap() != nullptr; },
                    [&] { wxUIActionSimulator().Char(WXK_ESCAPE); }},
                   {[&] { return !ShownJoinMap(); }, [&] { ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL)); }},
               });
  ModalDriver driver(std::move(steps), std::chrono::seconds(100));
  OpenDialogOf(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 105000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 7u);
  EXPECT_TRUE(markedWhileOpen);
  EXPECT_FALSE(user->HasJoinAnimateCtrl(0));
  // The page shows its button without the digital colour's frame.
  frame->ShowPage(*document, *lights);
  qv::windows::CPageViewWindow* shown = WaitForActivePageView();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->Page(), lights);
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(shown, *shown->View()), "join-map-marks-cancelled.png"), "");
}

TEST_F(JoinMapTest, ASoundUseChosenFromAUsedJoinsMenuOpensTheSoundManagerOnThatJoin) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  CDrawObj* button = PlaceJoinedButton(*session.page, *session.view, 7);
  ASSERT_NE(button, nullptr);
  // The project's sound feedback on a join nothing else uses.
  const int join = FreeJoin(*document, 7);
  ASSERT_GT(join, 0);
  document->GetPrjData()->m_nDigitalJoin2 = join;

  wxDialog* sounds = nullptr;
  wxString playingJoin;
  // The menu holds the sound section alone: its mnemonic opens it and
  // Enter takes "Feed Back".
  UseMenuRoad road;
  std::vector<ModalDriver::Step> steps = road.Steps(join, "Sound Join");
  const int& menusOpened = road.menusOpened;
  steps.insert(steps.end(),
               {
                   {[&] { return menusOpened >= 1; }, [&] { wxUIActionSimulator().Char('s'); }},
                   {[&] { return menusOpened >= 2; }, [&] { wxUIActionSimulator().Char(WXK_RETURN); }},
                   {[&] { return (sounds = ShownSoundManager()) != nullptr && OnScreen(sounds); },
                    [&] {
                      if (auto* playing = dynamic_cast<wxComboBox*>(sounds->FindWindow("m_soundPlaying")))
                        playingJoin = playing->GetValue();
                      EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(sounds)), "join-map-sound-manager.png"), "");
                      ClickOn(sounds->FindWindow(wxID_CANCEL));
                    }},
                   {[&] { return ShownJoinMap() != nullptr && !ShownSoundManager(); },
                    [&] { wxUIActionSimulator().Char(WXK_ESCAPE); }},
                   {[&] { return !ShownJoinMap(); }, [&] { ClickOn(ShownObjectDialog()->FindWindow(wxID_CANCEL)); }},
               });
  ModalDriver driver(std::move(steps), std::chrono::seconds(100));
  OpenDialogOf(*session.window, *session.view, *button);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownObjectDialog(); }, 105000)) << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 9u);
  EXPECT_EQ(playingJoin, wxString::Format("%d", join));
  EXPECT_EQ(document->GetPrjData()->m_nDigitalJoin2, join);
}

TEST_F(JoinMapTest, AltJOnAJoinRowOfThePropertyGridPicksTheJoinFromTheMap) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.grid, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  CDrawObj* button = PlaceJoinedButton(*session.page, *session.view, 9);
  ASSERT_NE(button, nullptr);
  qv::windows::CObjPropGrid& grid = *session.grid;
  qv::propgrid::CPropertyGridRows& rows = grid.Rows();
  session.view->SelectDrawObj(button);
  ASSERT_TRUE(WaitUntil([&] { return rows.GetRootProperty() == button->GetPropertyTree(); }));
  // The button's digital join row.
  int joinRow = -1;
  for (size_t i = 0; i < rows.Rows().size() && joinRow < 0; ++i) {
    const qv::propgrid::GridRow& row = rows.Rows()[i];
    if (row.control == qv::propgrid::kControlJoin && row.property && row.property->GetKind() == 8 && row.value == "9")
      joinRow = static_cast<int>(i);
  }
  ASSERT_GE(joinRow, 0);
  if (rows.Rows()[static_cast<size_t>(joinRow)].parent >= 0)
    grid.Expand(grid.GetRowProperty(rows.Rows()[static_cast<size_t>(joinRow)].parent));
  wxPGProperty* cell = grid.GetRowProperty(joinRow);
  ASSERT_NE(cell, nullptr);
  grid.SelectProperty(cell, true);
  grid.SetFocus();
  ASSERT_TRUE(
      WaitUntil([&] { return grid.HasFocus() || (grid.GetEditorControl() && grid.GetEditorControl()->HasFocus()); }));
  const int free = FreeJoin(*document, 9);
  ASSERT_GT(free, 0);

  wxDialog* map = nullptr;
  ModalDriver driver(
      {
          {[&] { return (map = ShownJoinMap()) != nullptr && OnScreen(map); },
           [&] {
             Mouse mouse;
             EXPECT_TRUE(mouse.MoveTo(MapCells(map), MapCellCentre(free, 1)));
           }},
          {[&] { return MapCells(map)->GetToolTipText() == "Not Used"; },
           [&] {
             // The map as the screen shows it (the grid around it is laid
             // out as the frame's bars are at the moment).
             EXPECT_EQ(CheckShot(SettledShot(map->GetScreenRect()), "join-map-property-grid.png"), "");
             Mouse().Simulator().MouseClick();
           }},
      },
      std::chrono::seconds(30));
  wxUIActionSimulator().Char('j', wxMOD_ALT);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && !ShownJoinMap() && button->GetMainJoin() == free; }, 35000))
      << driver.StepsTaken();
  EXPECT_EQ(driver.StepsTaken(), 2u);
}

// Each frame keeps its own join map: a join box in a dialog over the
// program's frame, or over a second frame, or in a panel of it, picks from
// that frame's map, never from the map of the frame made last; a box of a
// window that no frame owns has none (it drops its list instead).
class FrameJoinMapTest : public WindowsTest {};

TEST_F(FrameJoinMapTest, AJoinBoxPicksFromTheMapOfTheFrameItIsIn) {
  MakeFrame();
  struct Map : qv::objdialogs::IJoinMapDialog {
    int DoModal(const qv::objdialogs::JoinMapRequest&) override { return 0; }
  };
  struct Frame : wxFrame, qv::windows::IJoinMapOwner {
    Frame() : wxFrame(nullptr, wxID_ANY, "frame") {}
    qv::objdialogs::IJoinMapDialog* GetJoinMap() override { return &map; }
    Map map;
  };
  qv::objdialogs::IJoinMapDialog* program = frame->GetJoinMap();
  ASSERT_NE(program, nullptr);
  auto* second = new Frame;
  auto* overProgram = new wxDialog(frame, wxID_ANY, "over the program's frame");
  auto* inProgram = new wxComboBox(overProgram, wxID_ANY);
  auto* overSecond = new wxDialog(second, wxID_ANY, "over the second frame");
  auto* inSecond = new wxComboBox(overSecond, wxID_ANY);
  auto* panel = new wxPanel(second);
  auto* inPanel = new wxComboBox(panel, wxID_ANY);
  auto* alone = new wxDialog(nullptr, wxID_ANY, "alone");
  auto* unowned = new wxComboBox(alone, wxID_ANY);
  EXPECT_EQ(qv::windows::FindJoinMap(inProgram), program);
  EXPECT_EQ(qv::windows::FindJoinMap(inSecond), &second->map);
  EXPECT_EQ(qv::windows::FindJoinMap(inPanel), &second->map);
  EXPECT_EQ(qv::windows::FindJoinMap(unowned), nullptr);
  EXPECT_EQ(qv::windows::FindJoinMap(nullptr), nullptr);
  alone->Destroy();
  overSecond->Destroy();
  overProgram->Destroy();
  second->Destroy();
}

}  // namespace
