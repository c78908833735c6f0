// The hard-key manager under a display: opened from the Tools menu on the
// demo, a page picked in its tree, the page made to keep keys of its own,
// a key's join and template text typed into the grid, the key's row
// applied to every page from the grid's context menu, OK as one undo
// step, the compile's hard-key records of the pages carrying the join,
// and Cancel. The splitters dragged, and the size the grid's "Size" menu
// keeps for the next opening.
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qvdocument/joinusage.h"
#include "qvcompile/compiledriver.h"
#include "qvcompile/compilelog.h"
#include "qvapp/app.h"
#include "qvdocument/pagedata.h"
#include "qvsettings/profile.h"
#include "qvundo/actionhistory.h"
#include "qvui/msgbox.h"
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvwinmodels/commandtable.h"
#include "qvconvert/panelpage.h"
#include "qvconvert/panelproject.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
using qv::windows::cmd::kHardButtonManager;

// A generic conversion that keeps, per page, the joins of the hard-key
// records the compile gave the page.
class RecordsHardKeys : public CPanelProjectConversion {
 public:
  explicit RecordsHardKeys(std::map<std::string, std::vector<int>>& joins) : m_joins(joins) {}
  CPageConversion* AddPage(CPageConversion* page) override {
    if (auto* panelPage = dynamic_cast<CPanelPageConversion*>(page); panelPage && panelPage->GetName()) {
      std::vector<int>& joins = m_joins[panelPage->GetName()];
      for (int i = 0; i < panelPage->GetMaxHardKeys(); ++i) joins.push_back(panelPage->GetHardKeysJoin(i));
    }
    return CPanelProjectConversion::AddPage(page);
  }

 private:
  std::map<std::string, std::vector<int>>& m_joins;
};

class HardButtonManagerUse : public SyntheticUserTest {
 protected:
  // The demo opened in a frame of 1280 by 900 and the manager on it,
  // chosen from the Tools menu, once it is on the screen.
  wxDialog* OpenManagerOnDemo(CPrjDoc*& demo) {
    MakeFrame();
    SizeFrame(1280, 900);
    demo = OpenDemo();
    if (!demo || !WaitForActivePageView()) return nullptr;
    Choose(kHardButtonManager);
    wxDialog* manager = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
      manager = qv::windows::FindHardButtonManager(*demo);
      return manager && OnScreen(manager);
    }));
    return manager;
  }
  // Project Properties from the Project menu: on its Hard Keys tab the key
  // chosen in "Button:", its page flip picked, OK.
  void FlipInProjectProperties(const char* key, const char* page) {
    DialogHand hand("Project Properties", [&](wxDialog& sheet) {
      auto* book = dynamic_cast<wxNotebook*>(sheet.FindWindow("m_pages"));
      ASSERT_NE(book, nullptr);
      int tab = wxNOT_FOUND;
      for (size_t i = 0; i < book->GetPageCount(); ++i)
        if (book->GetPageText(i) == "Hard Keys") tab = static_cast<int>(i);
      ASSERT_NE(tab, wxNOT_FOUND);
      std::optional<wxPoint> at;
      for (int y = 2; y < 60 && !at; y += 3)
        for (int x = 2; x < book->GetClientSize().x && !at; x += 4)
          if (book->HitTest(wxPoint(x, y)) == tab) at = wxPoint(x + 6, y + 4);
      ASSERT_TRUE(at.has_value());
      Click(book, *at);
      ASSERT_TRUE(WaitUntil([&] { return book->GetSelection() == tab; }));
      Pick(dynamic_cast<wxChoice*>(sheet.FindWindow("m_button")), key);
      Pick(dynamic_cast<wxChoice*>(sheet.FindWindow("m_pageFlip")), page);
      Click(sheet.FindWindow(wxID_OK));
    });
    Choose(qv::windows::cmd::kProjectProperties);
    EXPECT_TRUE(hand.Seen());
  }
};

// The manager open while the project's keys change in Project Properties
// (the sheet's Hard Keys tab: a key chosen, its page flip picked, OK): a
// page that uses the project's keys shows the project's new page flip,
// so does the project level, and the manager's OK keeps it.
TEST_F(HardButtonManagerUse, ThePagesAndTheProjectsRowsFollowKeysChangedInProjectProperties) {
  CPrjDoc* demo = nullptr;
  wxDialog* manager = OpenManagerOnDemo(demo);
  ASSERT_NE(manager, nullptr);
  wxGrid* grid = qv::windows::HardButtonManagerGrid(manager);
  ASSERT_EQ(demo->FindPageByName("Settings")->GetPageData()->m_bUseProjectKeys, 1);
  // "Left", the fourth key, flips nowhere in the project.
  const int left = 3, flipColumn = 6;
  ASSERT_EQ(demo->GetPrjData()->m_hardKeys[left]->m_strPageFlip, "(None)");
  ClickTreeItem(qv::windows::HardButtonManagerTree(manager), "Settings");
  ASSERT_TRUE(WaitUntil([&] { return grid->GetCellValue(left, flipColumn) == "(None)"; }));
  FlipInProjectProperties("Left", "Rooms");
  EXPECT_EQ(demo->GetPrjData()->m_hardKeys[left]->m_strPageFlip, "Rooms");
  EXPECT_TRUE(WaitUntil([&] { return grid->GetCellValue(left, flipColumn) == "Rooms"; }))
      << grid->GetCellValue(left, flipColumn);
  Shoot(*manager, "hard-button-manager-project-properties-page.png");

  ClickTreeItem(qv::windows::HardButtonManagerTree(manager), "<Project-Level>");
  ASSERT_TRUE(WaitUntil([&] { return grid->GetCellValue(left, flipColumn) == "Rooms"; }));
  FlipInProjectProperties("Left", "Media");
  EXPECT_TRUE(WaitUntil([&] { return grid->GetCellValue(left, flipColumn) == "Media"; }))
      << grid->GetCellValue(left, flipColumn);
  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*demo) == nullptr; }));
  EXPECT_EQ(demo->GetPrjData()->m_hardKeys[left]->m_strPageFlip, "Media");
  EXPECT_EQ(demo->FindPageByName("Settings")->GetPageData()->m_hardKeys[left]->m_strPageFlip, "Rooms");
}

// What Project Properties changed while the manager was open is the
// sheet's, confirmed with its OK: the manager's Cancel takes back only its
// own edits.
TEST_F(HardButtonManagerUse, CancelKeepsWhatProjectPropertiesChangedWhileTheManagerWasOpen) {
  CPrjDoc* demo = nullptr;
  wxDialog* manager = OpenManagerOnDemo(demo);
  ASSERT_NE(manager, nullptr);
  FlipInProjectProperties("Left", "Rooms");
  ASSERT_EQ(demo->GetPrjData()->m_hardKeys[3]->m_strPageFlip, "Rooms");
  Click(manager->FindWindow(wxID_CANCEL));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*demo) == nullptr; }));
  EXPECT_EQ(demo->GetPrjData()->m_hardKeys[3]->m_strPageFlip, "Rooms");
}

TEST_F(HardButtonManagerUse, AKeySetOnOnePageIsAppliedToAllPagesTakenBackAsOneStepAndCompiled) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitForActivePageView());
  CPageData& lights = *demo->FindPageByName("Lights")->GetPageData();
  CPageData& main = *demo->FindPageByName("Main")->GetPageData();
  ASSERT_EQ(lights.m_bUseProjectKeys, 1);
  ASSERT_EQ(main.m_bUseProjectKeys, 0);
  const int undoBefore = demo->GetUndoHistory()->GetUndoCount();

  Choose(kHardButtonManager);
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*demo);
    return manager && OnScreen(manager);
  }));
  EXPECT_EQ(manager->GetTitle(), "Hard Button Manager - demo.qvp");
  wxGrid* grid = qv::windows::HardButtonManagerGrid(manager);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetRowLabelValue(0), "Menu");
  Shoot(*manager, "hard-button-manager-project.png");

  // Lights: the page takes keys of its own (the check box cleared).
  ClickTreeItem(qv::windows::HardButtonManagerTree(manager), "Lights");
  auto* useProject = Child<wxCheckBox>(*manager, "m_useProject");
  ASSERT_NE(useProject, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return useProject->IsShownOnScreen() && useProject->GetValue(); }));
  Click(useProject);
  ASSERT_TRUE(WaitUntil([&] { return lights.m_bUseProjectKeys == 0; }));

  // Key 2 ("Up"): its join and its template text typed in.
  TypeIntoCell(grid, 1, 1, "3333");
  ASSERT_TRUE(WaitUntil([&] { return lights.m_hardKeys[1]->m_strJoin == "3333"; })) << lights.m_hardKeys[1]->m_strJoin;
  TypeIntoLongTextCell(grid, 1, 7, "volume up", "hard-button-manager-template-popup.png");
  ASSERT_TRUE(WaitUntil([&] { return lights.m_hardKeys[1]->m_strTemplateData == "volume up"; }));
  // A letter typed in the join column ends the edit and keeps the join.
  ASSERT_TRUE(m_mouse.MoveTo(grid->GetGridWindow(), CellCentre(grid, 1, 1)));
  ASSERT_TRUE(m_mouse.Click(grid->GetGridWindow()));
  m_sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return grid->IsCellEditControlShown(); }));
  PumpUntilIdle();
  m_sim.Char('x');
  ASSERT_TRUE(WaitUntil([&] { return !grid->IsCellEditControlShown(); }));
  PumpUntilIdle();
  EXPECT_EQ(lights.m_hardKeys[1]->m_strJoin, "3333");
  EXPECT_EQ(grid->GetCellValue(1, 1), "3333");

  // The row selected at its label and applied to every page from the
  // grid's context menu (its third entry).
  ASSERT_TRUE(
      m_mouse.MoveTo(grid->GetGridRowLabelWindow(), wxPoint(grid->GetRowLabelSize() / 2, CellCentre(grid, 1, 0).y)));
  ASSERT_TRUE(m_mouse.Click(grid->GetGridRowLabelWindow()));
  ASSERT_TRUE(WaitUntil([&] { return grid->IsInSelection(1, 0) && grid->IsInSelection(1, 6); }));
  auto pending = std::make_shared<bool>(true);
  manager->Bind(wxEVT_MENU_OPEN, [this, pending](wxMenuEvent& event) {
    event.Skip();
    if (!*pending) return;
    *pending = false;
    for (int i = 0; i < 3; ++i) m_sim.Char(WXK_DOWN);
    m_sim.Char(WXK_RETURN);
  });
  // The warning that pages using the project's keys keep them: its box
  // ticked, it is not shown again.
  ASSERT_EQ(shell->GetHardBtnWarning(), 1);
  DialogHand warning("Quorvel Feedback Settings Warning", [&](wxDialog& dialog) {
    auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow("m_dontShow"));
    ASSERT_NE(box, nullptr);
    Click(box);
    ASSERT_TRUE(WaitUntil([&] { return box->GetValue(); }));
    Click(dialog.FindWindow(wxID_OK));
  });
  ASSERT_TRUE(m_mouse.MoveTo(grid->GetGridWindow(), CellCentre(grid, 1, 1)));
  m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return !*pending && main.m_hardKeys[1]->m_strJoin == "3333"; }, 20000))
      << main.m_hardKeys[1]->m_strJoin;
  EXPECT_TRUE(warning.Seen());
  EXPECT_EQ(shell->GetHardBtnWarning(), 0);
  EXPECT_EQ(main.m_hardKeys[1]->m_strTemplateData, "volume up");
  EXPECT_EQ(main.m_hardKeys[0]->m_strJoin, "200");  // only the selected row
  // Settings uses the project's keys: left as it was.
  CPageData& settings = *demo->FindPageByName("Settings")->GetPageData();
  EXPECT_EQ(settings.m_bUseProjectKeys, 1);
  Shoot(*manager, "hard-button-manager-lights.png");

  // OK: one undo step.
  auto* ok = dynamic_cast<wxButton*>(manager->FindWindow(wxID_OK));
  ASSERT_NE(ok, nullptr);
  Click(ok);
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*demo) == nullptr; }));
  EXPECT_EQ(demo->GetUndoHistory()->GetUndoCount(), undoBefore + 1);

  // The compile hands each page's hard-key records (join and page flip
  // per key) to the conversion: Lights and Main carry the join.
  std::map<std::string, std::vector<int>> joins;
  qv::compile::CCompileLogWindow log;
  qv::compile::CProjectCompiler compiler(*demo, &log);
  compiler.SetGenericConversionFactory([&joins] { return std::make_unique<RecordsHardKeys>(joins); });
  const int compiled = compiler.RunCompile(FALSE, FALSE);
  std::string said;
  for (const CString& line : log.GetLines()) said += std::string(line.GetString()) + "\n";
  ASSERT_EQ(compiled, 1) << said;
  ASSERT_EQ(joins.count("Lights"), 1u);
  EXPECT_EQ(joins["Lights"].size(), 6u);
  EXPECT_EQ(joins["Lights"][1], 3333);
  EXPECT_EQ(joins["Main"][1], 3333);
  EXPECT_EQ(joins["Main"][0], 200);

  // Undo takes both pages back.
  demo->Undo();
  EXPECT_EQ(lights.m_bUseProjectKeys, 1);
  EXPECT_NE(main.m_hardKeys[1]->m_strJoin, "3333");
}

TEST_F(HardButtonManagerUse, CancelLeavesTheKeysAsTheyWere) {
  MakeFrame();
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitForActivePageView());
  CPageData& main = *demo->FindPageByName("Main")->GetPageData();
  const CString join = main.m_hardKeys[0]->m_strJoin;
  Choose(kHardButtonManager);
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*demo);
    return manager && OnScreen(manager);
  }));
  // A second choice of the command brings the same window up.
  Choose(kHardButtonManager);
  EXPECT_EQ(qv::windows::FindHardButtonManager(*demo), manager);
  ClickTreeItem(qv::windows::HardButtonManagerTree(manager), "Main");
  wxGrid* grid = qv::windows::HardButtonManagerGrid(manager);
  TypeIntoCell(grid, 0, 1, "77");
  ASSERT_TRUE(WaitUntil([&] { return main.m_hardKeys[0]->m_strJoin == "77"; }));
  // Alt+A on the next key's join: the next free join.
  const CString second = main.m_hardKeys[1]->m_strJoin;
  // (Enter left the cursor there; a click on the current cell would open
  // its editor.)
  if (grid->GetGridCursorRow() != 1 || grid->GetGridCursorCol() != 1) {
    ASSERT_TRUE(m_mouse.MoveTo(grid->GetGridWindow(), CellCentre(grid, 1, 1)));
    ASSERT_TRUE(m_mouse.Click(grid->GetGridWindow()));
  }
  ASSERT_TRUE(WaitUntil([&] { return grid->GetGridCursorRow() == 1 && grid->GetGridCursorCol() == 1; }));
  m_sim.Char('a', wxMOD_ALT);
  ASSERT_TRUE(WaitUntil([&] { return main.m_hardKeys[1]->m_strJoin != second; }));
  EXPECT_EQ(grid->GetCellValue(1, 1), wxString(main.m_hardKeys[1]->m_strJoin.GetString()));
  Shoot(*manager, "hard-button-manager-main.png");
  auto* cancel = dynamic_cast<wxButton*>(manager->FindWindow(wxID_CANCEL));
  ASSERT_NE(cancel, nullptr);
  Click(cancel);
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*demo) == nullptr; }));
  EXPECT_EQ(main.m_hardKeys[0]->m_strJoin, join);
  EXPECT_EQ(main.m_hardKeys[1]->m_strJoin, second);
}

TEST_F(HardButtonManagerUse, TheJoinCellsButtonsTheJoinMapAndAltRGiveKeysTheirJoins) {
  CPrjDoc* demo = nullptr;
  wxDialog* manager = OpenManagerOnDemo(demo);
  ASSERT_NE(manager, nullptr);
  CPageData& main = *demo->FindPageByName("Main")->GetPageData();
  ClickTreeItem(qv::windows::HardButtonManagerTree(manager), "Main");
  wxGrid* grid = qv::windows::HardButtonManagerGrid(manager);
  ASSERT_TRUE(
      WaitUntil([&] { return grid->GetCellValue(0, 1) == wxString(main.m_hardKeys[0]->m_strJoin.GetString()); }));
  // The zones at the join cell's right end, each a scroll bar wide: 0 the
  // arrow, 1 "...", 2 "A".
  const int zone = std::max(16, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, grid));
  auto zoneAt = [&](int row, int fromRight) {
    const wxRect rect = grid->CellToRect(row, 1);
    return grid->CalcScrolledPosition(rect.GetPosition()) +
           wxPoint(rect.width - zone * fromRight - zone / 2, rect.height / 2);
  };
  auto clickAt = [&](const wxPoint& at) {
    ASSERT_TRUE(m_mouse.MoveTo(grid->GetGridWindow(), at));
    ASSERT_TRUE(m_mouse.Click(grid->GetGridWindow()));
  };
  Shoot(*manager, "hard-button-manager-join-buttons.png");

  // "...": the join map, where NONE takes the join away.
  {
    DialogHand map("Join Map", [&](wxDialog& dialog) {
      wxWindow* none = dialog.FindWindow("m_none");
      ASSERT_TRUE(none && WaitUntil([&] { return OnScreen(none); }));
      Shoot(dialog, "hard-button-manager-join-map.png");
      Click(none);
    });
    clickAt(zoneAt(0, 1));
    ASSERT_TRUE(WaitUntil([&] { return map.Seen() && main.m_hardKeys[0]->m_strJoin == "None"; }))
        << main.m_hardKeys[0]->m_strJoin;
    ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Join Map") && grid->GetCellValue(0, 1) == "None"; }));
    EXPECT_FALSE(grid->IsCellEditControlShown());
  }
  // The arrow opens the map too; Escape leaves the join as it was.
  {
    DialogHand map("Join Map", [&](wxDialog& dialog) {
      ASSERT_TRUE(WaitUntil([&] { return OnScreen(dialog.FindWindow("m_none")); }));
      m_sim.Char(WXK_ESCAPE);
    });
    clickAt(zoneAt(0, 0));
    ASSERT_TRUE(WaitUntil([&] { return map.Seen() && !ShownDialog("Join Map"); }));
    PumpUntilIdle();
    EXPECT_EQ(main.m_hardKeys[0]->m_strJoin, "None");
  }
  // "A": the next free join.
  const int free = demo->Joins().GetFreeDigitalJoin(std::atoi(main.m_hardKeys[1]->m_strJoin));
  ASSERT_GT(free, 0);
  clickAt(zoneAt(1, 2));
  ASSERT_TRUE(WaitUntil([&] { return main.m_hardKeys[1]->m_strJoin == CString(std::to_string(free).c_str()); }))
      << main.m_hardKeys[1]->m_strJoin;
  EXPECT_EQ(grid->GetCellValue(1, 1), wxString::Format("%d", free));

  // Alt+R: a list of the panel's named joins over the cell; one taken with
  // the keys.
  const wxRect third = grid->CellToRect(2, 1);
  clickAt(grid->CalcScrolledPosition(third.GetPosition()) + wxPoint(8, third.height / 2));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetGridCursorRow() == 2 && grid->GetGridCursorCol() == 1; }));
  PumpUntilIdle();
  Press('r', wxMOD_ALT);
  wxListBox* names = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (wxWindow* child : grid->GetGridWindow()->GetChildren())
      if (auto* list = dynamic_cast<wxListBox*>(child); list && list->IsShownOnScreen()) names = list;
    return names != nullptr && wxWindow::FindFocus() == names;
  }));
  EXPECT_EQ(names->GetString(0), "(None)");
  const int mute = names->FindString("System Sound Mute");
  ASSERT_NE(mute, wxNOT_FOUND);
  Shoot(*manager, "hard-button-manager-join-names.png");
  for (int i = names->GetSelection(); i < mute; ++i) m_sim.Char(WXK_DOWN);
  ASSERT_TRUE(WaitUntil([&] { return names->GetSelection() == mute; }));
  m_sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return main.m_hardKeys[2]->m_strJoin == "17902"; })) << main.m_hardKeys[2]->m_strJoin;
  EXPECT_EQ(grid->GetCellValue(2, 1), "System Sound Mute");
  EXPECT_EQ(qv::windows::FindHardButtonManager(*demo), manager) << "Enter took the name; the manager stays";

  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*demo) == nullptr; }));
  EXPECT_EQ(main.m_hardKeys[2]->m_strJoin, "17902");
}

TEST_F(HardButtonManagerUse, APageAddedFromTheProjectMenuJoinsAnOpenManagerAndF12Compiles) {
  CPrjDoc* demo = nullptr;
  wxDialog* manager = OpenManagerOnDemo(demo);
  ASSERT_NE(manager, nullptr);
  wxTreeCtrl* tree = qv::windows::HardButtonManagerTree(manager);
  auto listed = [&](const wxString& text) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
      if (tree->GetItemText(item) == text) return true;
    return false;
  };
  ASSERT_FALSE(listed("Porch"));
  {
    DialogHand naming("Enter New Page Name", [&](wxDialog& dialog) {
      auto* name = Child<wxTextCtrl>(dialog, "m_name");
      ASSERT_NE(name, nullptr);
      name->SelectAll();
      name->SetFocus();
      ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == name; }));
      m_sim.Char('a', wxMOD_CONTROL);
      m_sim.Text("Porch");
      ASSERT_TRUE(WaitUntil([&] { return name->GetValue() == "Porch"; }));
      Click(dialog.FindWindow(wxID_OK));
    });
    shell->SetActiveDocument(demo, TRUE, FALSE);
    Choose(qv::windows::cmd::kNewPage);
    ASSERT_TRUE(WaitUntil([&] { return naming.Seen() && demo->FindPageByName("Porch") != nullptr; }, 10000)) << Said();
  }
  // The manager lists the page and shows its keys.
  ASSERT_TRUE(WaitUntil([&] { return listed("Porch") && tree->GetItemText(tree->GetSelection()) == "Porch"; }));
  auto* useProject = Child<wxCheckBox>(*manager, "m_useProject");
  ASSERT_TRUE(WaitUntil([&] { return useProject->IsShownOnScreen(); }));
  Shoot(*manager, "hard-button-manager-page-added.png");

  // F12 in the key grid compiles the project.
  wxGrid* grid = qv::windows::HardButtonManagerGrid(manager);
  manager->Raise();
  ASSERT_TRUE(m_mouse.MoveTo(grid->GetGridWindow(), CellCentre(grid, 0, 2)));
  ASSERT_TRUE(m_mouse.Click(grid->GetGridWindow()));
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() && grid->IsDescendant(wxWindow::FindFocus()); }));
  // The question whether to save first is answered Yes.
  const auto previous = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& request) {
    return std::string(request.text.GetString()).find("save it before compiling") != std::string::npos ? IDYES : IDOK;
  });
  frame->Output().ClearLog();
  Press(WXK_F12);
  ASSERT_TRUE(WaitUntil([&] { return LogHas(" Successful ") || LogHas(" Failed "); }, 60000)) << Said();
  EXPECT_TRUE(LogHas("---------- Successful")) << Said();
  qv::ui::SetMessageBoxPresenter(previous);
  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*demo) == nullptr; }));
}

TEST_F(HardButtonManagerUse, TheSplittersMoveThePanesAndTheCurrentSizeIsKeptForTheNextOpening) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitForActivePageView());
  Choose(kHardButtonManager);
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*demo);
    return manager && OnScreen(manager);
  }));
  auto* trees = Child<wxSplitterWindow>(*manager, "m_treeSplitter");
  auto* pictures = Child<wxSplitterWindow>(*manager, "m_pictureSplitter");
  ASSERT_NE(trees, nullptr);
  ASSERT_NE(pictures, nullptr);
  EXPECT_EQ(trees->GetSplitMode(), wxSPLIT_VERTICAL);
  EXPECT_EQ(pictures->GetSplitMode(), wxSPLIT_HORIZONTAL) << "the tabs below the picture";
  wxTreeCtrl* tree = qv::windows::HardButtonManagerTree(manager);
  wxWindow* picture = qv::windows::HardButtonManagerKeyImage(manager);
  ASSERT_NE(picture, nullptr);

  // The tree widens by what its splitter is dragged; the picture narrows.
  const int treeWidth = tree->GetSize().x, pictureWidth = picture->GetSize().x;
  const int sash = trees->GetSashPosition() + trees->GetSashSize() / 2, middle = trees->GetSize().y / 2;
  ASSERT_TRUE(m_mouse.Drag(trees, wxPoint(sash, middle), wxPoint(sash + 60, middle)));
  ASSERT_TRUE(WaitUntil([&] { return tree->GetSize().x >= treeWidth + 50; })) << tree->GetSize().x;
  EXPECT_LE(picture->GetSize().x, pictureWidth - 50);
  // Never closer than 20 pixels to the window's edge.
  const int moved = trees->GetSashPosition() + trees->GetSashSize() / 2;
  ASSERT_TRUE(m_mouse.Drag(trees, wxPoint(moved, middle), wxPoint(2, middle)));
  ASSERT_TRUE(WaitUntil([&] { return trees->GetSashPosition() < treeWidth; }));
  EXPECT_GE(trees->GetSashPosition(), 20);
  // The picture grows by what the second splitter is dragged down.
  const int pictureHeight = picture->GetSize().y;
  const int across = pictures->GetSize().x / 2, down = pictures->GetSashPosition() + pictures->GetSashSize() / 2;
  ASSERT_TRUE(m_mouse.Drag(pictures, wxPoint(across, down), wxPoint(across, down + 40)));
  ASSERT_TRUE(WaitUntil([&] { return picture->GetSize().y >= pictureHeight + 30; })) << picture->GetSize().y;
  Shoot(*manager, "hard-button-manager-splitters.png");

  // "Size" > "Set Current Size" from the grid's context menu (Copy, Paste,
  // Size): the size the window has when it closes comes back next time.
  ASSERT_EQ(shell->GetHbmResizeFlag(), 0);
  wxGrid* grid = qv::windows::HardButtonManagerGrid(manager);
  ASSERT_TRUE(m_mouse.MoveTo(grid->GetGridWindow(), CellCentre(grid, 0, 1)));
  ASSERT_TRUE(m_mouse.Click(grid->GetGridWindow()));
  auto pending = std::make_shared<bool>(true);
  manager->Bind(wxEVT_MENU_OPEN, [this, pending](wxMenuEvent& event) {
    event.Skip();
    if (!*pending) return;
    *pending = false;
    for (int i = 0; i < 3; ++i) m_sim.Char(WXK_DOWN);
    m_sim.Char(WXK_RIGHT);
    m_sim.Char(WXK_DOWN);
    m_sim.Char(WXK_RETURN);
  });
  m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return shell->GetHbmResizeFlag() == 1; }, 10000));
  PumpUntilIdle();
  const wxSize size = manager->GetSize() + wxSize(80, 40);
  manager->SetSize(size);
  ASSERT_TRUE(WaitUntil([&] { return manager->GetSize() == size; }));
  Click(manager->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*demo) == nullptr; }));
  char width[80] = {};
  GetPrivateProfileString("HBMWidth", "Width", "", width, sizeof width, GetQuorvelApp().GetIniFilePath());
  EXPECT_EQ(std::atoi(width), size.x);
  Choose(kHardButtonManager);
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*demo);
    return manager && OnScreen(manager);
  }));
  // (The window manager frames the new window in its own time.)
  EXPECT_TRUE(WaitUntil([&] { return manager->GetSize() == size; }))
      << manager->GetSize().x << "x" << manager->GetSize().y << " for " << size.x << "x" << size.y;
  Click(manager->FindWindow(wxID_CANCEL));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*demo) == nullptr; }));
}

}  // namespace
