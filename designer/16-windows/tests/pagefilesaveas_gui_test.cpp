// "Save Page As" as the designer uses it: a right click on a page's tab
// offers it, the dialog lists the project's pages, a click on one puts its
// name into the name box (a name taken keeps OK disabled), a new name
// typed and OK pressed copies the page, whose tab opens; Undo takes the
// copy away again.
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "qvdocument/prjitem.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/pagefilesaveas.h"

#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace cmd = qv::windows::cmd;

class PageFileSaveAsUse : public SyntheticUserTest {
 protected:
  // Right-clicks the page's tab in the tab row.
  void RightClickTab(CPrjItem* page) {
    const auto place = TabPlace(page);
    ASSERT_TRUE(place.has_value()) << "the tab row shows no tab of the page";
    ASSERT_TRUE(m_mouse.MoveTo(place->first, place->second));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
  }
};

TEST_F(PageFileSaveAsUse, TheTabsMenuSavesThePageUnderANewNameWhichOpensAndUndoTakesItAway) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenDemo();
  ASSERT_NE(project, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  // The tab of the project's first page, with another page's tab clicked
  // first so that it is not the one on top: the right click brings it up
  // before its menu opens.
  CPrjItem* page = project->FindPageByName("Main");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, page) >= 0; }));
  CPrjItem* lights = project->FindPageByName("Lights");
  ASSERT_NE(lights, nullptr);
  ClickTab(lights);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == lights; }));
  ASSERT_NE(frame->ActivePageView()->Page(), page);
  const CString name = page->GetPageName();
  const CString copyName = name + " Copy";
  const int pages = project->GetPageCount();
  // An embedded application's placeholder stands for the project's one
  // record and is never duplicated; every other object comes along.
  int objects = 0;
  for (POSITION at = page->GetDrawObjList()->GetHeadPosition(); at;)
    if (static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(at))->GetClassID() != 30) ++objects;

  bool listed = false, refused = false;
  DialogHand hand(qv::windows::CPageFileSaveAsModel::kTitle, [&](wxDialog& dialog) {
    auto* list = Child<wxListBox>(dialog, "m_pages");
    auto* box = Child<wxTextCtrl>(dialog, "m_newName");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(box, nullptr);
    // A subpage's entry carries its mark.
    const CString entry = page->IsSubpage() ? name + qv::windows::CPageFileSaveAsModel::kSubpageMark : name;
    const int at = list->FindString(wxString::FromUTF8(entry.GetString()));
    listed = at != wxNOT_FOUND;
    ASSERT_TRUE(listed) << entry.GetString() << " among " << list->GetCount();
    // A click on the page's own entry: its name (without the mark), which
    // the project has.
    list->EnsureVisible(at);
    std::optional<wxPoint> point;
    WaitUntil(
        [&] {
          for (int y = 1; y < list->GetClientSize().y && !point; y += 2)
            if (list->HitTest(wxPoint(20, y)) == at) point = wxPoint(20, y + 4);
          return point.has_value();
        },
        3000);
    ASSERT_TRUE(point.has_value()) << "the entry is not on the screen";
    // The list's rows sit inside its frame: the pointer goes to the row's
    // place on the screen and clicks there.
    const wxPoint screen = list->ClientToScreen(*point);
    m_sim.MouseMove(screen);
    WaitUntil([&] { return wxGetMousePosition() == screen; }, 3000);
    m_sim.MouseClick();
    WaitUntil([&] { return box->GetValue() == wxString::FromUTF8(name.GetString()); }, 3000);
    EXPECT_EQ(box->GetValue(), wxString::FromUTF8(name.GetString()));
    refused = !dialog.FindWindow(wxID_OK)->IsEnabled();
    Type(box, copyName.GetString());
    EXPECT_TRUE(dialog.FindWindow(wxID_OK)->IsEnabled());
    Shoot(dialog, "page-save-as-dialog.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  {
    // Copy, Delete and Rename come first (nothing to paste): Save Page As
    // is the fourth that can be chosen.
    MenuPickHand menu(
        frame, [] { return 4; }, m_sim, frame->GetScreenRect(), "page-save-as-tab-menu.png", 0.002);
    RightClickTab(page);
    ASSERT_TRUE(WaitUntil([&] { return menu.Done(); }, 20000));
  }
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && project->FindPageByName(copyName); }, 20000)) << Said();
  EXPECT_TRUE(listed);
  EXPECT_TRUE(refused);
  CPrjItem* copy = project->FindPageByName(copyName);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(project->GetPageCount(), pages + 1);
  EXPECT_EQ(static_cast<int>(copy->GetObjectList()->GetCount()), objects);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, copy) >= 0; })) << "the copy has no tab";
  ASSERT_TRUE(WaitUntil([&] {
    return frame->ActivePageView() && frame->ActivePageView()->Page() == copy && OnScreen(frame->ActivePageView());
  })) << "the copy's tab is not on top";
  ActivePageShot(frame);
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "page-save-as-copy-open.png"), "");

  // Edit > Undo takes the copy away with its tab.
  Choose(qv::windows::cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return !project->FindPageByName(copyName); })) << Said();
  EXPECT_EQ(project->GetPageCount(), pages);
  EXPECT_TRUE(WaitUntil([&] { return FindTab(frame, copy) < 0; }));
}

}  // namespace
