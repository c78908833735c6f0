// The Join Manager as a designer uses it: opened from the Project menu by
// its keys, a page per join kind with the project's pages, the counts and
// a join map; a page chosen in the list shows its count; Refresh counts a
// join added since; a right click on a used join of the map opens the
// page that uses it; Close keeps the page shown for the next time.
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <chrono>
#include <string>

#include "gui_test_support.h"
#include "objectdialog_driver.h"
#include "qvdocument/prjdoc.h"
#include "qvsettings/profile.h"
#include "qvwindows/joinmanagerwindow.h"

namespace {

using namespace qvguitest;

class JoinManagerTest : public WindowsTest {};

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
    if (!document->IsDigitalJoinUsed(j)) join = j;
  ASSERT_GT(join, 0);
  CPrjItem* porch = document->CreatePageItem("Porch Lights", FALSE);
  ASSERT_NE(porch, nullptr);
  CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 60, 60, 200, 120);
  button->SetPageItem(porch);
  ASSERT_EQ(porch->AddObject(button), 1);
  button->SetMainJoin(join);

  // Alt+P, J: Project, Join Manager.
  frame->Raise();
  frame->SetFocus();
  SyncWithServer();
  wxUIActionSimulator keys;
  keys.Char('p', wxMOD_ALT);
  PumpUntilIdle();
  keys.Char('j');
  ASSERT_TRUE(WaitUntil([&] {
    wxWindow* sheet = qv::windows::FindJoinManager(document);
    return sheet && OnScreen(sheet);
  }));
  auto* sheet = dynamic_cast<wxDialog*>(qv::windows::FindJoinManager(document));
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
  KeepShot(ClientShot(sheet), "join-manager-digital.png");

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
  ModalDriver driver({
      {[&] { return menusOpened >= 1; }, [&] { wxUIActionSimulator().Char('p'); }},
      {[&] { return menusOpened >= 2; }, [&] { wxUIActionSimulator().Char(WXK_RETURN); }},
  }, std::chrono::seconds(20));
  mouse.Simulator().MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return driver.Done() && FindTab(frame, porch) >= 0; }, 25000)) << driver.StepsTaken();
  EXPECT_TRUE(button->HasJoinAnimateCtrl(0));
  EXPECT_EQ(document->GetJoinMapOpenMode(), 1);

  // Close keeps the digital page for the next time.
  ClickOn(Shown<wxButton>(sheet, "m_close"));
  ASSERT_TRUE(WaitUntil([&] { return !qv::windows::FindJoinManager(document) && !document->IsJoinManagerOpen(); }));
  char stored[12] = {};
  GetPrivateProfileString("JoinManager", "ActiveIndex", "", stored, sizeof stored,
                          GetQuorvelApp().GetIniFilePath().GetString());
  EXPECT_STREQ(stored, "1");
}

}  // namespace
