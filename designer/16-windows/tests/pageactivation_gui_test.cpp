// A page editor brought to the top as a designer does it, a click on its
// tab: its page becomes the project's active page and the project tree
// selects the page; a subpage reference selected on the page is selected
// in the tree too while the tree shows the page's references.
#include <wx/aui/auibook.h>

#include <algorithm>

#include "objectdialog_driver.h"
#include "qvmodel/pathname.h"
#include "qvwinmodels/prjtree.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;

using PageActivation = SyntheticUserTest;

TEST_F(PageActivation, AClickedTabMakesItsPageTheActiveOneAndTheTreeSelectsItsPageAndItsSelectedReferences) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(WaitForActivePageView(), nullptr);
  // A page that holds a subpage reference.
  CPrjItem* holder = nullptr;
  CDrawObj* reference = nullptr;
  for (CPrjItem* page : CMainFrame::VisiblePages(demo)) {
    if (holder || page == frame->ActivePageView()->Page()) continue;
    CObList& list = *page->GetDrawObjList();
    for (POSITION pos = list.GetHeadPosition(); pos && !reference;) {
      auto* object = static_cast<CDrawObj*>(list.GetNext(pos));
      if (object->GetClassID() == 10) reference = object;
    }
    if (reference) holder = page;
  }
  ASSERT_NE(holder, nullptr) << "the demo has a page with a subpage reference";
  qv::windows::CPrjTreeModel& tree = frame->GetWorkspaceBar()->ProjectModel();
  const qv::windows::TreeItem pageItem = tree.GetPageItem(holder);
  ASSERT_NE(pageItem, qv::windows::kNoTreeItem);
  ASSERT_FALSE(tree.IsSelected(pageItem));

  // The page's tab: it comes up, and the tree and the project follow.
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, holder) >= 0; }));
  ClickTab(holder);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == holder; }));
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(demo->GetActivePageItem(), holder);
  EXPECT_TRUE(WaitUntil([&] { return tree.IsSelected(pageItem) && tree.GetSelection().size() == 1; }));

  // The page's references shown in the tree: the reference clicked on the
  // page (reached with Tab) is the tree's selection.
  tree.SetExpanded(pageItem, true);
  frame->GetWorkspaceBar()->ShowModels();
  const qv::windows::TreeItem referenceItem = tree.GetObjectItem(reference);
  ASSERT_NE(referenceItem, qv::windows::kNoTreeItem);
  // An object clicked, then Tab from object to object until the
  // reference is the one selected.
  CPageView& page = *window->View();
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2)));
  ASSERT_TRUE(mouse.Click(window));
  ASSERT_TRUE(WaitUntil([&] { return page.GetSelectedObjects().size() == 1; }));
  for (size_t presses = 0; presses <= page.GetPageObjects().size() && !page.IsSelected(reference); ++presses) {
    CDrawObj* before = page.GetSelectedObjects().empty() ? nullptr : page.GetSelectedObjects().front();
    Press(WXK_TAB);
    WaitUntil([&] { return page.GetSelectedObjects().size() == 1 && page.GetSelectedObjects().front() != before; },
              2000);
  }
  ASSERT_TRUE(page.IsSelected(reference));
  EXPECT_TRUE(WaitUntil([&] { return tree.GetSelection() == std::vector<qv::windows::TreeItem>{referenceItem}; }));
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "page-activation-tree.png"), "");
}

// A page's tab as the page's handle: its tip names the page and its
// project, and a double click on it (with an object of the page selected
// and the grid put away) brings the grid back with the page's own rows.
TEST_F(PageActivation, ADoubleClickOnAPagesTabShowsThePagesPropertiesAndItsTipNamesIt) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPrjItem* page = window->Page();
  CPageView& view = *window->View();
  ASSERT_FALSE(view.GetPageObjects().empty());
  // An object of the page clicked: the topmost one, at its middle.
  CRect place = view.GetPageObjects().back()->GetPosition();
  view.DocToClient(place);
  place.NormalizeRect();
  const CPoint middle = place.CenterPoint();
  Mouse mouse;
  ASSERT_TRUE(mouse.MoveTo(window, wxPoint(middle.x, middle.y)));
  ASSERT_TRUE(mouse.Click(window));
  ASSERT_TRUE(WaitUntil([&] { return !view.GetSelectedObjects().empty(); }));
  if (frame->IsPaneShown("PropertyGrid")) frame->ShowPane("PropertyGrid", false);
  ASSERT_FALSE(frame->IsPaneShown("PropertyGrid"));

  auto* notebook = dynamic_cast<wxAuiNotebook*>(frame->Aui().GetPane(CMainFrame::kPageArea).window);
  ASSERT_NE(notebook, nullptr);
  const int tab = FindTab(frame, page);
  ASSERT_GE(tab, 0);
  const wxString expected = wxString("Page ") + wxString::FromUTF8(page->GetPageName().GetString()) + " (" +
                            wxString::FromUTF8(CPathName(demo->GetProjectFilePath()).GetFileName().GetString()) + ")";
  EXPECT_EQ(notebook->GetPageToolTip(static_cast<size_t>(tab)), expected);

  const auto onTab = TabPlace(page);
  ASSERT_TRUE(onTab.has_value());
  ASSERT_TRUE(mouse.MoveTo(onTab->first, onTab->second));
  // The row shows the tip of the tab under the pointer.
  EXPECT_TRUE(WaitUntil([&] { return onTab->first->GetToolTipText() == expected; }));
  m_sim.MouseDblClick();
  WaitForButton(false);
  EXPECT_TRUE(WaitUntil([&] { return frame->IsPaneShown("PropertyGrid"); }));
  EXPECT_TRUE(WaitUntil([&] {
    return view.GetSelectedObjects().empty() && frame->GetPropertyGridManager().GetCurrentObject() == nullptr &&
           frame->GetPropertyGridManager().GetCurrentPage() == page;
  }));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "page-tab-double-click.png"), "");
}

}  // namespace
