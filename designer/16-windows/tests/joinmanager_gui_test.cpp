// The Join Manager as a designer uses it: opened from the Project menu by
// its keys, a page per join kind with the project's pages, the counts and
// a join map; a page chosen in the list shows its count; Refresh counts a
// join added since; a right click on a used join of the map opens the
// page that uses it; Close keeps the page shown for the next time. On the
// room demo each tab marks the joins of its own kind only, and a slider's
// join row in the property grid is its analog join.
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "joinmap_user.h"
#include "objectdialog_driver.h"
#include "qvdemoproject/demoproject.h"
#include "qvdocument/joinusage.h"
#include "qvdocument/prjdoc.h"
#include "qvsettings/profile.h"
#include "qvwindows/joinmanagerwindow.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

class JoinManagerTest : public WindowsTest {
 protected:
  // Alt+P, J: Project, Join Manager; the project's manager once it is on
  // the screen (null when none comes).
  wxDialog* OpenFromTheProjectMenu(CPrjDoc* document) {
    frame->Raise();
    frame->SetFocus();
    SyncWithServer();
    wxUIActionSimulator keys;
    keys.Char('p', wxMOD_ALT);
    PumpUntilIdle();
    keys.Char('j');
    WaitUntil([&] {
      wxWindow* sheet = qv::windows::FindJoinManager(document);
      return sheet && OnScreen(sheet);
    });
    return dynamic_cast<wxDialog*>(qv::windows::FindJoinManager(document));
  }
};

// The centre of a join's cell on a map showing joins from 1.
wxPoint JoinCellCentre(int join) {
  const int index = join - 1;
  return wxPoint(12 + 40 * (index % 4) + 18, 13 + 25 * (index / 4) + 9);
}

TEST_F(JoinManagerTest, TheProjectMenuOpensItAndItsDigitalPageCountsAndOpensThePagesOfAJoin) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);
  // A page of its own with a button on a join nothing else uses.
  int join = 0;
  for (int j = 1; j <= 20 && !join; ++j)
    if (!document->Joins().IsDigitalJoinUsed(j)) join = j;
  ASSERT_GT(join, 0);
  CPrjItem* porch = document->CreatePageItem("Porch Lights", FALSE);
  ASSERT_NE(porch, nullptr);
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 60, 60, 200, 120);
  button->SetPageItem(porch);
  ASSERT_EQ(porch->AddObject(button), 1);
  button->SetMainJoin(join);

  wxDialog* sheet = OpenFromTheProjectMenu(document);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(document->IsJoinManagerOpen());
  auto* pages = Shown<wxNotebook>(sheet, "m_pages");
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->GetPageCount(), 3u);  // the panel's analog, digital and serial joins
  EXPECT_EQ(pages->GetPageText(0), "Analog");
  EXPECT_EQ(pages->GetPageText(1), "Digital");
  pages->SetSelection(1);
  wxWindow* digital = pages->GetPage(1);
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(digital); }));

  // The list: the page chosen shows its one join.
  auto* list = Shown<wxListBox>(digital, "m_pageList");
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->FindString("Porch Lights"), wxNOT_FOUND);
  Mouse mouse;
  // Chosen as a person picks an entry of the list.
  list->SetStringSelection("Porch Lights");
  wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
  chosen.SetEventObject(list);
  chosen.SetInt(list->GetSelection());
  list->GetEventHandler()->ProcessEvent(chosen);
  auto* pageCount = Shown<wxStaticText>(digital, "m_pageCount");
  auto* projectCount = Shown<wxStaticText>(digital, "m_projectCount");
  ASSERT_TRUE(pageCount && projectCount);
  ASSERT_TRUE(WaitUntil([&] { return list->GetStringSelection() == "Porch Lights" && pageCount->GetLabel() == "1"; }));
  EXPECT_EQ(Shown<wxStaticText>(digital, "m_pageJoin")->GetLabel(), "0");
  EXPECT_EQ(CheckShot(SettledClientShot(sheet), "join-manager-digital.png"), "");

  // Refresh counts a join added since the map was built.
  const long before = std::stol(projectCount->GetLabel().ToStdString());
  CDrawObj* second = CQWNObjectFactory().NewObject(20, TRUE, 260, 60, 400, 120);
  second->SetPageItem(porch);
  ASSERT_EQ(porch->AddObject(second), 1);
  second->SetMainJoin(3999);
  ClickOn(Shown<wxButton>(digital, "m_refresh"));
  ASSERT_TRUE(WaitUntil([&] { return projectCount->GetLabel() == std::to_string(before + 1); }));

  // A right click on the join's cell: its menu opens the page that uses it.
  wxWindow* cells = digital->FindWindow("m_cells");
  ASSERT_NE(cells, nullptr);
  int menusOpened = 0;
  cells->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    ++menusOpened;
    event.Skip();
  });
  ASSERT_TRUE(mouse.MoveTo(cells, JoinCellCentre(join)));
  // The menu runs its own loop: the keys come from inside it.
  ModalDriver driver(
      {
          {[&] { return menusOpened >= 1; }, [&] { wxUIActionSimulator().Char('p'); }},
          {[&] { return menusOpened >= 2; }, [&] { wxUIActionSimulator().Char(WXK_RETURN); }},
      },
      std::chrono::seconds(20));
  mouse.Simulator().MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && FindTab(frame, porch) >= 0; }, 25000)) << driver.StepsTaken();
  EXPECT_TRUE(button->HasJoinAnimateCtrl(0));
  EXPECT_EQ(document->GetJoinMapMode(), 1);

  // Close keeps the digital page for the next time.
  ClickOn(Shown<wxButton>(sheet, "m_close"));
  ASSERT_TRUE(WaitUntil([&] { return !qv::windows::FindJoinManager(document) && !document->IsJoinManagerOpen(); }));
  char stored[12] = {};
  GetPrivateProfileString("JoinManager", "ActiveIndex", "", stored, sizeof stored,
                          GetQuorvelApp().GetIniFilePath().GetString());
  EXPECT_STREQ(stored, "1");
}

// The join manager is a window of the frame that owns the project: a
// project of another owner (here a template no shell or frame gives
// windows, as on the command line) opens none in this frame, while the
// frame's own project opens its manager from the Project menu, over the
// frame.
TEST_F(JoinManagerTest, OnlyTheProjectsOfTheFramesShellOpenTheirJoinManagerInIt) {
  GridSession session = OpenDemoWithPropertyGrid();
  ASSERT_NE(session.view, nullptr);
  CPrjDoc* document = shell->GetActiveDocument();
  ASSERT_NE(document, nullptr);

  // The frame's project opens its manager from the Project menu.
  wxDialog* sheet = OpenFromTheProjectMenu(document);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(document->IsJoinManagerOpen());
  EXPECT_EQ(sheet->GetParent(), frame);

  // A project of a template that no shell or frame gives windows.
  CQPCDocTemplate elsewhere;
  std::filesystem::create_directories(File("elsewhere"));
  auto made = std::make_unique<CPrjDoc>();
  ASSERT_TRUE(made->NewProjectOfType(Path("elsewhere/other.qvp"), qv::demo::kDemoPanelType));
  CPrjDoc* other = elsewhere.AdoptDocument(std::move(made));
  other->OpenJoinManager(nullptr, FALSE);
  PumpUntilIdle();
  EXPECT_FALSE(other->IsJoinManagerOpen());
  EXPECT_EQ(qv::windows::FindJoinManager(other), nullptr);
  EXPECT_EQ(qv::windows::FindJoinManager(document), sheet);
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(sheet)), "join-manager-of-the-frames-project.png"), "");

  ClickOn(Shown<wxButton>(sheet, "m_close"));
  ASSERT_TRUE(WaitUntil([&] { return !qv::windows::FindJoinManager(document) && !document->IsJoinManagerOpen(); }));
}

class JoinManagerUse : public SyntheticUserTest {
 protected:
  CPrjDoc* OpenRoomDemo() {
    const CString path = Path("projects/demo.qvp");
    std::filesystem::create_directories(File("projects"));
    {
      auto made = std::make_unique<CPrjDoc>();
      made->UseProjectContext(&shell->GetProjectContext());
      EXPECT_TRUE(made->NewProjectOfType(path, qv::demo::kDemoPanelType));
      qv::demo::BuildRoomControlDemo(*made);
      EXPECT_TRUE(made->OnSaveDocument(path));
      DropProject(made);
    }
    GetQuorvelApp().WriteProfileString("Properties", "WarnOnObjectsOffPage", "False");
    EXPECT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
    return shell->GetLastOpenedDocument();
  }
};

// The demo's Home holds digital-joined buttons only (1 to 5 on the bar,
// 11 to 17 on the page): the Digital tab marks those joins, the Analog tab
// none of them. A right click on a used join offers the pages that use it
// and opens the one chosen with its objects on the join marked.
TEST_F(JoinManagerUse, OnTheRoomDemoEachTabMarksTheJoinsOfItsKindAndARightClickFindsWhereOneIsUsed) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* document = OpenRoomDemo();
  ASSERT_NE(document, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  CPrjItem* home = document->FindPageByName("Home");
  ASSERT_NE(home, nullptr);
  // Alt+P, J: Project, Join Manager.
  frame->Raise();
  frame->SetFocus();
  SyncWithServer();
  m_sim.Char('p', wxMOD_ALT);
  PumpUntilIdle();
  m_sim.Char('j');
  ASSERT_TRUE(WaitUntil([&] {
    wxWindow* sheet = qv::windows::FindJoinManager(document);
    return sheet && OnScreen(sheet);
  }));
  auto* sheet = dynamic_cast<wxDialog*>(qv::windows::FindJoinManager(document));
  ASSERT_NE(sheet, nullptr);
  auto* pages = Shown<wxNotebook>(sheet, "m_pages");
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->GetPageText(0), "Analog");
  ASSERT_EQ(pages->GetPageText(1), "Digital");
  // The first twenty joins of a tab as the screen shows them: the used
  // ones filled with the kind's colour.
  auto usedJoins = [&](size_t tab, const wxColour& kind, const char* shot) {
    pages->SetSelection(tab);
    wxWindow* page = pages->GetPage(tab);
    EXPECT_TRUE(WaitUntil([&] { return OnScreen(page); }));
    wxWindow* cells = page->FindWindow("m_cells");
    EXPECT_NE(cells, nullptr);
    std::vector<int> used;
    if (!cells) return used;
    Shoot(*sheet, shot);
    const wxImage picture = SettledShot(wxRect(cells->ClientToScreen(wxPoint(0, 0)), cells->GetClientSize()));
    for (int join = 1; join <= 20; ++join) {
      // A corner of the cell away from its number.
      const wxPoint at = MapCellCentre(join, 1) + wxPoint(14, 8);
      if (wxColour(picture.GetRed(at.x, at.y), picture.GetGreen(at.x, at.y), picture.GetBlue(at.x, at.y)) == kind)
        used.push_back(join);
    }
    return used;
  };
  EXPECT_EQ(usedJoins(0, wxColour(255, 0, 0), "join-manager-room-analog.png"), std::vector<int>{});
  const std::vector<int> digital = usedJoins(1, wxColour(0, 0, 255), "join-manager-room-digital.png");
  EXPECT_EQ(digital, (std::vector<int>{1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17}));

  // A right click on 11 (the Lights tile of Home): its pages, Home among
  // them, chosen with the keys inside the menu's own loop.
  wxWindow* cells = pages->GetPage(1)->FindWindow("m_cells");
  ASSERT_NE(cells, nullptr);
  int menusOpened = 0;
  cells->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    ++menusOpened;
    event.Skip();
  });
  ASSERT_TRUE(m_mouse.MoveTo(cells, MapCellCentre(11, 1)));
  ModalDriver driver(
      {
          {[&] { return menusOpened >= 1; }, [&] { wxUIActionSimulator().Char('p'); }},
          {[&] { return menusOpened >= 2; }, [&] { wxUIActionSimulator().Char(WXK_RETURN); }},
      },
      std::chrono::seconds(20));
  m_mouse.Simulator().MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitUntil(
      [&] { return driver.Done() && frame->ActivePageView() && frame->ActivePageView()->Page() == home; }, 25000))
      << driver.StepsTaken();
  int marked = 0;
  CObList& objects = *home->GetDrawObjList();
  for (POSITION pos = objects.GetHeadPosition(); pos;) {
    auto* object = static_cast<CDrawObj*>(objects.GetNext(pos));
    if (object->HasJoinAnimateCtrl(0)) {
      ++marked;
      EXPECT_EQ(object->GetMainJoin(), 11);
    }
  }
  EXPECT_EQ(marked, 1);
  ClickOn(Shown<wxButton>(sheet, "m_close"));
  ASSERT_TRUE(WaitUntil([&] { return !qv::windows::FindJoinManager(document); }));
}

// The Lights page's dimmer is a slider on analog join 101: the property
// grid names its join row "Analog Join", and the digital row is not there.
TEST_F(JoinManagerUse, ASlidersMainJoinIsItsAnalogJoinInThePropertyGrid) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* document = OpenRoomDemo();
  ASSERT_NE(document, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  qv::windows::CPageViewWindow* window = ShowOpenedPage("Lights");
  ASSERT_NE(window, nullptr);
  CDrawObj* slider = nullptr;
  for (CDrawObj* object : window->View()->GetPageObjects())
    if (object->GetClassID() == 17 && object->GetMainJoin() == 101) slider = object;
  ASSERT_NE(slider, nullptr);
  frame->ShowPane("PropertyGrid", true);
  ASSERT_TRUE(WaitUntil([&] { return frame->GetObjPropBar() && OnScreen(frame->GetObjPropBar()); }));
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar()->GetGrid();
  CPoint centre = slider->GetPosition().CenterPoint();
  window->View()->DocToClient(centre);
  Click(window, wxPoint(centre.x, centre.y));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == slider->GetPropertyTree(); }));
  auto row = [&](const char* name) {
    const qv::propgrid::CPropertyGridRows& rows = grid->Rows();
    for (int i = 0; i < rows.GetRowCount(); ++i) {
      const qv::propgrid::GridRow& r = rows.Rows()[static_cast<size_t>(i)];
      if (r.name == name && r.parent >= 0 && rows.Rows()[static_cast<size_t>(r.parent)].name == "General") return i;
    }
    return -1;
  };
  const int analog = row("Analog Join");
  ASSERT_GE(analog, 0);
  EXPECT_EQ(row("Digital Join"), -1);
  EXPECT_EQ(grid->Rows().Rows()[static_cast<size_t>(analog)].property->GetValue(), "101");
  // The row as the grid shows it, its group opened.
  wxPGProperty* cell = grid->GetRowProperty(analog);
  ASSERT_NE(cell, nullptr);
  grid->EnsureVisible(cell);
  ASSERT_TRUE(WaitUntil([&] { return cell->IsVisible() && cell->GetValueAsString() == "101"; }));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "property-grid-slider-analog-join.png"), "");
}

}  // namespace
