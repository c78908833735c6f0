// The page-resize options of a rich project as a designer meets them: the
// project's item clicked in the project tree shows its "Page Resize" group
// in the property grid; "Apply to entire project" taken off there greys
// the project's two scale options and clears them. The bare page clicked
// (reached through the page's item) shows the page's own "Scale
// Controls", which the page takes. The project's width, typed in its size
// popup, scales every page to it.
#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <filesystem>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjkelvo.h"
#include "qvpageview/richpagesession.h"
#include "qvproperties/property.h"
#include "qvsettings/settings_folder.h"
#include "qvwinmodels/androidlist.h"
#include "qvwinmodels/framecommands.h"
#include "qvuiwx/icons.h"
#include "qvwindows/propertybar.h"
#include "qvcontainer/container.h"
#include "richcontrol_records.h"
#include "synthetic_user.h"

namespace qvguitest {
namespace {

class KelvoPageResizeUse : public RichPageUserTest {
 protected:
  // The row of the property selected (its groups opened), then its "..."
  // pressed; the cell is taken before the press opens what it opens.
  bool PressRowButton(qv::windows::CObjPropGrid& grid, CProperty* property, wxRect& cell) {
    int index = -1;
    const bool ready = WaitUntil([&] {
      index = grid.Rows().FindRow(property);
      wxPGProperty* shown = index >= 0 ? grid.GetRowProperty(index) : nullptr;
      if (!shown) return false;
      if (grid.GetSelection() != shown) {
        for (int parent = grid.Rows().Rows()[static_cast<size_t>(index)].parent; parent >= 0;
             parent = grid.Rows().Rows()[static_cast<size_t>(parent)].parent)
          grid.Expand(grid.GetRowProperty(parent));
        grid.SelectProperty(shown, true);
      }
      return grid.GetSelection() == shown && grid.GetEditorControlSecondary() != nullptr;
    });
    if (!ready) return false;
    cell = grid.ValueCellOnScreen(index);
    Click(grid.GetEditorControlSecondary());
    return true;
  }
  // What the frame shows of the page: its view and its controls' places
  // in the record and in the container.
  std::string Shown(CPrjItem* page) {
    qv::windows::CPageViewWindow* shown = frame->ActivePageView();
    std::string text = shown ? (shown->Page() == page ? "page shown" : "another page shown") : "no page shown";
    CRichPageSession* rich = shown && shown->View() ? shown->View()->GetRichPage() : nullptr;
    for (const auto& child : page->GetFlashContainer().Children()) {
      text += "; C" + std::to_string(child->SwfId) + " record " + std::to_string(child->Left) + "," +
              std::to_string(child->Top) + " " + std::to_string(child->Width) + "x" + std::to_string(child->Height);
      const qv::container::Child* inside =
          rich ? rich->Inside().FindChild("C" + std::to_string(child->SwfId)) : nullptr;
      if (inside)
        text += " shown " + std::to_string(inside->normal.left) + "," + std::to_string(inside->normal.top) + " " +
                std::to_string(inside->normal.width) + "x" + std::to_string(inside->normal.height);
    }
    return text;
  }
  // The page view's picture on the screen once the view painted it.
  wxImage PageShotOf(qv::windows::CPageViewWindow* window) {
    window->Refresh(false);
    window->Update();
    return WaitUntilShownAsPainted(window, *window->View());
  }
};

TEST_F(KelvoPageResizeUse, TheProjectsApplyToEntireProjectGreysItsScaleOptionsAndAPageTakesItsOwn) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  CProperty* all = root->FindPropertyByKey("Root.PageResize.ApplyToAllPages", 0);
  CProperty* subpages = root->FindPropertyByKey("Root.PageResize.ResizeSubpages", 0);
  CProperty* controls = root->FindPropertyByKey("Root.PageResize.ResizeControls", 0);
  ASSERT_TRUE(all && subpages && controls) << "the project's tree has no page-resize options";
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);

  // The project's item, clicked.
  wxTreeCtrl* tree = WorkspaceTree();
  ASSERT_NE(tree, nullptr);
  const wxTreeItemId item = ProjectItem(*project);
  ASSERT_TRUE(item.IsOk()) << Said();
  const auto clickItem = [&](const wxTreeItemId& which) { return ClickProjectTreeItem(which); };
  ASSERT_TRUE(clickItem(item));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  // The group opened as a designer opens it: its row clicked, then the
  // right arrow.
  CProperty* group = root->FindPropertyByKey("Root.PageResize", 0);
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().FindRow(group) >= 0; })) << Said();
  wxPGProperty* groupCell = grid->GetRowProperty(grid->Rows().FindRow(group));
  ASSERT_NE(groupCell, nullptr);
  EXPECT_EQ(groupCell->GetLabel(), "Page Resize");
  const wxRect groupRect = grid->GetPropertyRect(groupCell, groupCell);
  Click(grid, wxPoint(groupRect.x + 60, groupRect.y + groupRect.height / 2));
  ASSERT_TRUE(WaitUntil([&] { return grid->GetSelection() == groupCell; })) << Said();
  Press(WXK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return groupCell->IsExpanded(); })) << Said();
  const auto row = [&](CProperty* property) { return grid->Rows().GetRow(grid->Rows().FindRow(property)); };
  ASSERT_TRUE(row(all) && row(subpages) && row(controls));
  EXPECT_EQ(row(all)->name, "Apply to entire project");
  EXPECT_TRUE(row(subpages)->visible);
  EXPECT_TRUE(row(controls)->visible);
  KeepShot(ClientShot(frame), "kelvo-page-resize-project.png");

  // Taken off: the project no longer decides for every page, and its two
  // scale options are cleared and greyed.
  CPrjKelvo& kelvo = project->GetKelvo();
  ASSERT_TRUE(kelvo.PanelState()->resizeAllPages);
  grid->EditRow(grid->Rows().FindRow(all), "false");
  ASSERT_TRUE(WaitUntil([&] { return !kelvo.PanelState()->resizeAllPages; })) << Said();
  EXPECT_EQ(subpages->GetValue(), "false");
  EXPECT_EQ(controls->GetValue(), "false");
  EXPECT_FALSE(kelvo.PanelState()->resizeSubpages);
  EXPECT_FALSE(kelvo.PanelState()->resizeControls);
  ASSERT_TRUE(WaitUntil([&] {
    return grid->Rows().GetRootProperty() == root && row(subpages) && !row(subpages)->visible && row(controls) &&
           !row(controls)->visible;
  })) << Said();
  KeepShot(ClientShot(frame), "kelvo-page-resize-project-off.png");

  // The bare page clicked: its own scale option, taken by the page.
  qv::windows::CPageViewWindow* window = session.window;
  CPrjItem* page = session.page;
  CProperty* pageTree = page->GetFlashContainer().GetPagePropertyTree();
  ASSERT_NE(pageTree, nullptr);
  CProperty* pageControls = pageTree->FindPropertyByKey("Root.PageResize.ResizeControls", 0);
  ASSERT_NE(pageControls, nullptr);
  EXPECT_EQ(pageTree->FindPropertyByKey("Root.PageResize.ResizeSubpages", 0), nullptr);  // a page has no subpage option
  ASSERT_TRUE(page->m_bScaleControls);
  // The page's item clicked in the project tree, then the bare page.
  wxTreeItemIdValue cookie;
  wxTreeItemId mainItem;
  tree->Expand(item);
  for (wxTreeItemId i = tree->GetFirstChild(item, cookie); i.IsOk(); i = tree->GetNextChild(item, cookie))
    if (tree->GetItemText(i).StartsWith("Main")) mainItem = i;
  ASSERT_TRUE(mainItem.IsOk());
  ASSERT_TRUE(clickItem(mainItem));
  const CPoint inset = window->View()->GetPageInset();
  Click(window, wxPoint(inset.x + 40, inset.y + 40));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == pageTree; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().FindRow(pageControls) >= 0; })) << Said();
  grid->EditRow(grid->Rows().FindRow(pageControls), "false");
  ASSERT_TRUE(WaitUntil([&] { return !page->m_bScaleControls; })) << Said();
  EXPECT_TRUE(page->IsModified());
  EXPECT_FALSE(kelvo.GetResizeOption(*page, 2));
  KeepShot(ClientShot(frame), "kelvo-page-resize-page.png");
  EXPECT_TRUE(messages.empty()) << Said();

  // The project's own size on this panel of many page sizes: its width
  // row opens the size popup, and every page is scaled to what is typed
  // there (the project not saved at once).
  ASSERT_TRUE(clickItem(item));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  CProperty* width = root->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0);
  ASSERT_NE(width, nullptr);
  ASSERT_EQ(width->GetValue(), "1024");
  int widthRow = -1;
  ASSERT_TRUE(WaitUntil([&] {
    widthRow = grid->Rows().FindRow(width);
    wxPGProperty* shown = widthRow >= 0 ? grid->GetRowProperty(widthRow) : nullptr;
    if (!shown) return false;
    if (grid->GetSelection() != shown) {
      for (int parent = grid->Rows().Rows()[static_cast<size_t>(widthRow)].parent; parent >= 0;
           parent = grid->Rows().Rows()[static_cast<size_t>(parent)].parent)
        grid->Expand(grid->GetRowProperty(parent));
      grid->SelectProperty(shown, true);
    }
    return grid->GetSelection() == shown && grid->GetEditorControlSecondary() != nullptr;
  })) << Said();
  EXPECT_EQ(grid->Rows().Rows()[static_cast<size_t>(widthRow)].control, qv::propgrid::kControlWidthHeight);
  answer = [](const qv::ui::MessageBoxRequest& box) { return box.text.Find("Save project now") >= 0 ? IDNO : IDYES; };
  DialogHand sizes("Width and Height", [&](wxDialog& dialog) {
    auto* boxWidth = Child<wxTextCtrl>(dialog, "m_width");
    ASSERT_TRUE(boxWidth);
    EXPECT_EQ(boxWidth->GetValue(), "1024");
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == boxWidth; }));
    boxWidth->SelectAll();
    m_sim.Text("800");
    ASSERT_TRUE(WaitUntil([&] { return boxWidth->GetValue() == "800"; }));
    Shoot(dialog, "kelvo-project-size-popup.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(grid->GetEditorControlSecondary());
  ASSERT_TRUE(WaitUntil([&] { return sizes.Seen() && !ShownDialog("Width and Height"); }, 15000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return project->GetProjectPageSize() == CSize(800, 600); })) << Said();
  EXPECT_EQ(page->GetPageSize(), CSize(800, 600));
  EXPECT_EQ(project->GetProjectSWF().Width, 800);
  EXPECT_NE(Said().find("Success! All pages have been updated to the new size."), std::string::npos) << Said();
  ASSERT_TRUE(WaitUntil([&] {
    const int shown = grid->Rows().FindRow(width);
    return grid->Rows().GetRootProperty() == root && shown >= 0 && grid->Rows().GetRow(shown)->value == "800";
  })) << Said();
  KeepShot(ClientShot(frame), "kelvo-project-size-set.png");
}

// The rotation button of the project bar, pressed on a page of a panel
// that turns: the page shows its rotated layout and the button pictures
// the page turned; pressed again, upright.
TEST_F(KelvoPageResizeUse, TheRotationButtonPicturesThePageTheWayItIsShown) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("Norvane App");
  ASSERT_NE(session.page, nullptr) << Said();
  CRichPageSession* rich = session.window->View()->GetRichPage();
  ASSERT_NE(rich, nullptr);
  auto* bar = dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane("ProjectTools").window);
  ASSERT_NE(bar, nullptr);
  const int id = qv::windows::ToWxId(qv::windows::cmd::kRotateLayout);
  const int size = bar->GetToolBitmapSize().GetWidth();
  auto shows = [&](const std::string& picture) {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxAuiToolBarItem* tool = bar->FindTool(id);
    if (!tool) return false;
    const wxImage shown = tool->GetBitmapBundle().GetBitmap(wxSize(size, size)).ConvertToImage();
    const wxImage wanted = qvuiwx::ToolIcon(picture, size).GetBitmap(wxSize(size, size)).ConvertToImage();
    return shown.IsOk() && wanted.IsOk() && shown.GetSize() == wanted.GetSize() &&
           std::equal(shown.GetData(), shown.GetData() + shown.GetWidth() * shown.GetHeight() * 3, wanted.GetData());
  };
  ASSERT_TRUE(WaitUntil([&] { return shows("layout-rotate"); })) << "the button does not picture the upright page";
  ClickTool("ProjectTools", qv::windows::cmd::kRotateLayout);
  ASSERT_TRUE(WaitUntil([&] { return rich->ShowsRotatedLayout(); })) << Said();
  EXPECT_TRUE(WaitUntil([&] { return shows(qv::windows::CMainFrame::kRotatedPicture); }))
      << "the button still pictures the upright page";
  EXPECT_FALSE(shows("layout-rotate"));
  // The button with its neighbour, four times its size, to look at.
  auto shot = [&](const char* name) {
    PumpUntilIdle();
    wxRect around = bar->GetToolRect(id);
    around.Inflate(around.width, 4);
    around.SetPosition(bar->ClientToScreen(around.GetPosition()));
    const wxImage image = SettledShot(around);
    KeepShot(image.Scale(image.GetWidth() * 4, image.GetHeight() * 4, wxIMAGE_QUALITY_NEAREST), name);
  };
  shot("rotation-button-turned.png");
  ClickTool("ProjectTools", qv::windows::cmd::kRotateLayout);
  ASSERT_TRUE(WaitUntil([&] { return !rich->ShowsRotatedLayout(); })) << Said();
  EXPECT_TRUE(WaitUntil([&] { return shows("layout-rotate"); }));
  shot("rotation-button-upright.png");
}

// A project of an app panel (a panel that turns) locked to one
// orientation in its tree: told so, its page leaves the rotated layout and
// cannot turn again until the lock is taken off.
TEST_F(KelvoPageResizeUse, LockingTheOrientationTakesThePageOutOfItsRotatedLayout) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("Norvane App");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  CProperty* lock = root->FindPropertyByKey("Root.Properties.LockOrientation", 0);
  ASSERT_NE(lock, nullptr);
  EXPECT_FALSE(lock->IsReadOnly());  // the panel turns: the row is offered
  qv::windows::CPageViewWindow* window = session.window;
  CRichPageSession* rich = window->View()->GetRichPage();
  ASSERT_NE(rich, nullptr);
  const CPoint inset = window->View()->GetPageInset();
  Click(window, wxPoint(inset.x + 40, inset.y + 40));
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('r', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return rich->ShowsRotatedLayout(); })) << Said();

  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  const wxTreeItemId item = ProjectItem(*project);
  ASSERT_TRUE(item.IsOk()) << Said();
  ASSERT_TRUE(ClickProjectTreeItem(item));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root && grid->Rows().FindRow(lock) >= 0; }))
      << Said();
  grid->EditRow(grid->Rows().FindRow(lock), "true");
  ASSERT_TRUE(WaitUntil([&] { return !rich->ShowsRotatedLayout(); })) << Said();
  EXPECT_TRUE(project->GetKelvo().PanelState()->orientationLocked);
  EXPECT_NE(Said().find("Rotated page views are not displayed or accessible while lock is set."), std::string::npos)
      << Said();
  EXPECT_FALSE(rich->CanRotate());
  // The Project menu's rotation item is released and greyed.
  wxMenuItem* rotate = frame->GetMenuBar()->FindItem(qv::windows::ToWxId(qv::windows::cmd::kRotateLayout));
  ASSERT_NE(rotate, nullptr);
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(rotate->IsChecked());
  EXPECT_FALSE(rotate->IsEnabled());
  // So is the project bar's button.
  auto* bar = dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane("ProjectTools").window);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(WaitUntil([&] {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return !bar->GetToolToggled(qv::windows::ToWxId(qv::windows::cmd::kRotateLayout));
  })) << "the rotation button stayed pressed";
  KeepShot(ClientShot(frame), "kelvo-orientation-locked.png");
  // Taken off again: told what rotation asks of the pages.
  messages.clear();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root && grid->Rows().FindRow(lock) >= 0; }));
  grid->EditRow(grid->Rows().FindRow(lock), "false");
  ASSERT_TRUE(WaitUntil([&] { return !project->GetKelvo().PanelState()->orientationLocked; })) << Said();
  EXPECT_NE(Said().find("Support for rotation will require a layout for all pages and subpages in the rotated view."),
            std::string::npos)
      << Said();
  EXPECT_TRUE(rich->CanRotate());
}

// An app project's size comes from a device: the project's width row
// drops the device list under its cell; a device chosen there in
// landscape sizes the pages to its landscape size less its bar, the
// rotated layout to its portrait size, and names the project's device.
// Cancel leaves all as it was.
TEST_F(KelvoPageResizeUse, AnAppProjectsWidthRowPicksItsDeviceFromTheDeviceList) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("Norvane App");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  CProperty* width = root->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0);
  CProperty* device = root->FindPropertyByName("DeviceName2", 1);
  ASSERT_TRUE(width && device);
  const CSize before = project->GetProjectPageSize();
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  const wxTreeItemId item = ProjectItem(*project);
  ASSERT_TRUE(item.IsOk()) << Said();
  ASSERT_TRUE(ClickProjectTreeItem(item));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  // The width row selected (its groups opened), then its "..." pressed;
  // the cell is taken before the press opens the list.
  wxRect cell;
  const auto pressWidth = [&] {
    int index = -1;
    const bool ready = WaitUntil([&] {
      index = grid->Rows().FindRow(width);
      wxPGProperty* shown = index >= 0 ? grid->GetRowProperty(index) : nullptr;
      if (!shown) return false;
      if (grid->GetSelection() != shown) {
        for (int parent = grid->Rows().Rows()[static_cast<size_t>(index)].parent; parent >= 0;
             parent = grid->Rows().Rows()[static_cast<size_t>(parent)].parent)
          grid->Expand(grid->GetRowProperty(parent));
        grid->SelectProperty(shown, true);
      }
      return grid->GetSelection() == shown && grid->GetEditorControlSecondary() != nullptr;
    });
    if (!ready) return false;
    cell = grid->ValueCellOnScreen(index);
    Click(grid->GetEditorControlSecondary());
    return true;
  };

  // Cancelled: nothing changes.
  DialogHand cancelled("Select Resolutions", [&](wxDialog& dialog) { Click(dialog.FindWindow(wxID_CANCEL)); });
  ASSERT_TRUE(pressWidth()) << Said();
  ASSERT_TRUE(WaitUntil([&] { return cancelled.Seen() && !ShownDialog("Select Resolutions"); }, 15000)) << Said();
  EXPECT_EQ(project->GetProjectPageSize(), before);
  EXPECT_FALSE(ShownDialog("Width and Height"));

  answer = [](const qv::ui::MessageBoxRequest& box) { return box.text.Find("Save project now") >= 0 ? IDNO : IDYES; };
  DialogHand chosen("Select Resolutions", [&](wxDialog& dialog) {
    // Dropped under the cell.
    const wxRect placed = dialog.GetScreenRect();
    EXPECT_NEAR(placed.y, cell.y + 17, 3) << "list top " << placed.y << ", cell top " << cell.y;
    auto* list = Child<wxListCtrl>(dialog, "m_list");
    ASSERT_TRUE(list);
    long tablet = -1;
    for (long i = 0; i < list->GetItemCount(); ++i)
      if (list->GetItemText(i) == "Tablet 10 inch") tablet = i;
    ASSERT_GE(tablet, 0) << "no tablet in the device list";
    // The row clicked in the list's window that has the rows, once the
    // dialog is laid out where the toolkit finds it.
    wxPoint screen;
    wxWindow* rows = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      wxRect line;
      if (!list->GetItemRect(tablet, line)) return false;
      screen = list->ClientToScreen(wxPoint(line.x + 30, line.y + line.height / 2));
      rows = wxFindWindowAtPoint(screen);
      return rows && (rows == list || rows->GetParent() == list);
    })) << "the tablet's row is not over the list";
    Click(rows, rows->ScreenToClient(screen));
    ASSERT_TRUE(WaitUntil([&] { return Child<wxTextCtrl>(dialog, "m_landscapeWidth")->GetValue() == "1280"; }));
    Click(Child<wxRadioButton>(dialog, "m_landscape"));
    ASSERT_TRUE(WaitUntil([&] { return Child<wxRadioButton>(dialog, "m_landscape")->GetValue(); }));
    Shoot(dialog, "grid-device-list.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  ASSERT_TRUE(pressWidth()) << Said();
  ASSERT_TRUE(WaitUntil([&] { return chosen.Seen() && !ShownDialog("Select Resolutions"); }, 15000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return project->GetProjectPageSize() == CSize(1280, 736); })) << Said();
  EXPECT_EQ(session.page->GetPageSize(), CSize(1280, 736));
  EXPECT_EQ(project->GetProjectSWF().RotatedWidth, 800);
  EXPECT_EQ(project->GetProjectSWF().RotatedHeight, 1216);
  EXPECT_EQ(device->GetValue(), "Tablet 10 inch");
  ASSERT_TRUE(WaitUntil([&] {
    const int shown = grid->Rows().FindRow(width);
    return grid->Rows().GetRootProperty() == root && shown >= 0 && grid->Rows().GetRow(shown)->value == "1280";
  })) << Said();
  KeepShot(ClientShot(frame), "grid-device-size-set.png");

  // Enter on the height row opens the list too; Escape there keeps the
  // size and gives the keys back to the grid.
  CProperty* height = root->FindPropertyByKey("Root.Properties.PositionAndSize.Height", 0);
  ASSERT_NE(height, nullptr);
  DialogHand escaped("Select Resolutions", [&](wxDialog& dialog) {
    ASSERT_TRUE(WaitUntil([&] { return dialog.IsDescendant(wxWindow::FindFocus()); }));
    Press(WXK_ESCAPE);
  });
  ASSERT_TRUE(WaitUntil([&] {
    const int index = grid->Rows().FindRow(height);
    wxPGProperty* shown = index >= 0 ? grid->GetRowProperty(index) : nullptr;
    if (!shown) return false;
    if (grid->GetSelection() != shown) grid->SelectProperty(shown, true);
    return grid->GetSelection() == shown;
  })) << Said();
  grid->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return grid->HasFocus(); }));
  Press(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return escaped.Seen() && !ShownDialog("Select Resolutions"); }, 15000)) << Said();
  EXPECT_EQ(project->GetProjectPageSize(), CSize(1280, 736));
  EXPECT_EQ(device->GetValue(), "Tablet 10 inch");
  EXPECT_TRUE(WaitUntil([&] { return grid->HasFocus(); }));
}

// The device list dropped under the width cell is cancelled when the
// designer goes to another window: a device picked and a row added in it
// are dropped, the project keeps its size and the designer's file is not
// written; the list then opens again from the same cell.
TEST_F(KelvoPageResizeUse, TheDeviceListUnderACellIsCancelledWhenAnotherWindowIsClicked) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("Norvane App");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  CProperty* width = root->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0);
  CProperty* device = root->FindPropertyByName("DeviceName2", 1);
  ASSERT_TRUE(width && device);
  const CSize before = project->GetProjectPageSize();
  const CString deviceBefore = device->GetValue();
  CString folder = shell->GetControlsPath(1);
  if (folder.IsEmpty()) folder = qv::GetSettingsFolder();
  const std::filesystem::path file =
      std::filesystem::path(folder.GetString()) / qv::windows::CAndroidListModel::kFileName;
  std::filesystem::remove(file);
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  const wxTreeItemId item = ProjectItem(*project);
  ASSERT_TRUE(item.IsOk()) << Said();
  ASSERT_TRUE(ClickProjectTreeItem(item));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();

  wxFrame* other = nullptr;
  DialogHand left("Select Resolutions", [&](wxDialog& dialog) {
    auto* list = Child<wxListCtrl>(dialog, "m_list");
    auto* name = Child<wxTextCtrl>(dialog, "m_name");
    ASSERT_TRUE(list && name);
    ASSERT_TRUE(WaitUntil([&] { return dialog.IsActive(); })) << "the list is not the active window";
    // A device typed and added, landscape chosen: all of it in the list only.
    name->SetFocus();
    name->ChangeValue("Left Behind");
    Click(Child<wxButton>(dialog, "m_add"));
    ASSERT_TRUE(WaitUntil([&] { return list->GetItemText(list->GetItemCount() - 1) == "Left Behind"; }));
    Click(Child<wxRadioButton>(dialog, "m_landscape"));
    ASSERT_TRUE(WaitUntil([&] { return Child<wxRadioButton>(dialog, "m_landscape")->GetValue(); }));
    // A window the list does not hold back: one made while it runs, away
    // from the list.
    const wxRect placed = dialog.GetScreenRect();
    KeepShot(SettledShot(frame->GetScreenRect().Union(placed)), "device-list-before-leaving.png");
    const wxSize size(220, 140);
    const wxPoint at = placed.x > size.x + 40 ? wxPoint(10, placed.y) : wxPoint(placed.GetRight() + 20, placed.y);
    other = new wxFrame(nullptr, wxID_ANY, "Another window", at, size);
    ASSERT_TRUE(ShowAndWait(other));
    ASSERT_FALSE(other->GetScreenRect().Intersects(placed));
    // Shown, the other window may have taken the activation already;
    // clicked, it has it.
    Click(other);
  });
  wxRect cell;
  ASSERT_TRUE(PressRowButton(*grid, width, cell)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return left.Seen() && !ShownDialog("Select Resolutions"); }, 15000)) << Said();
  KeepShot(SettledShot(frame->GetScreenRect()), "device-list-left.png");
  EXPECT_EQ(project->GetProjectPageSize(), before);
  EXPECT_EQ(device->GetValue(), deviceBefore);
  EXPECT_FALSE(std::filesystem::exists(file)) << "a cancelled list wrote the designer's devices";
  EXPECT_FALSE(ShownDialog("Width and Height"));
  if (other) {
    EXPECT_TRUE(DestroyAndWait(other));
  }

  // The same cell opens the list again, without the row added before.
  bool without = false;
  DialogHand again("Select Resolutions", [&](wxDialog& dialog) {
    auto* list = Child<wxListCtrl>(dialog, "m_list");
    ASSERT_TRUE(list);
    without = list->FindItem(-1, "Left Behind") == wxNOT_FOUND;
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  ASSERT_TRUE(PressRowButton(*grid, width, cell)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return again.Seen() && !ShownDialog("Select Resolutions"); }, 15000)) << Said();
  EXPECT_TRUE(without) << "the row added in the cancelled list came back";
  EXPECT_EQ(project->GetProjectPageSize(), before);
}

// A page holding controls, shown while the project's width is typed in
// the project's size popup: asked first, the page is fitted to the new size
// with its controls and its view shows them scaled, the grid staying on the
// project.
TEST_F(KelvoPageResizeUse, ThePagesControlsFollowTheProjectsNewSizeInItsOpenView) {
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  std::filesystem::create_directories(File("panels"));
  const CString path = Path("panels/Hall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI"));
    CPrjItem* main = made->CreatePageItem("Main", FALSE);
    ASSERT_NE(main, nullptr);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "Lights");
    richtest::AddControl(*main, 2, "Slider", CRect(40, 140, 400, 180), "Volume");
    ASSERT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  CPrjItem* main = project->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, main) >= 0; }));
  frame->ShowPage(*project, *main);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; }));
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_TRUE(window && window->View()->GetRichPage());
  const auto place = [](CRichPageSession* rich, const char* id) {
    const qv::container::Child* child = rich ? rich->Inside().FindChild(id) : nullptr;
    return child ? child->normal : qv::container::Geometry{-9, -9, -9, -9};
  };
  ASSERT_TRUE(WaitUntil([&] {
    return place(window->View()->GetRichPage(), "C1") == qv::container::Geometry{40, 40, 160, 60};
  }));
  KeepShot(ClientShot(frame), "kelvo-project-size-page-before.png");

  // The project's item clicked, its width's popup opened from the grid.
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  const wxTreeItemId item = ProjectItem(*project);
  ASSERT_TRUE(item.IsOk()) << Said();
  ASSERT_TRUE(ClickProjectTreeItem(item));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  CProperty* width = root->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0);
  ASSERT_NE(width, nullptr);
  ASSERT_EQ(width->GetValue(), "1024");
  ASSERT_TRUE(WaitUntil([&] {
    const int row = grid->Rows().FindRow(width);
    wxPGProperty* shown = row >= 0 ? grid->GetRowProperty(row) : nullptr;
    if (!shown) return false;
    if (grid->GetSelection() != shown) {
      for (int parent = grid->Rows().Rows()[static_cast<size_t>(row)].parent; parent >= 0;
           parent = grid->Rows().Rows()[static_cast<size_t>(parent)].parent)
        grid->Expand(grid->GetRowProperty(parent));
      grid->SelectProperty(shown, true);
    }
    return grid->GetSelection() == shown && grid->GetEditorControlSecondary() != nullptr;
  })) << Said();
  answer = [](const qv::ui::MessageBoxRequest& box) { return box.text.Find("Save project now") >= 0 ? IDNO : IDYES; };
  DialogHand sizes("Width and Height", [&](wxDialog& dialog) {
    auto* boxWidth = Child<wxTextCtrl>(dialog, "m_width");
    ASSERT_TRUE(boxWidth);
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == boxWidth; }));
    boxWidth->SelectAll();
    m_sim.Text("800");
    ASSERT_TRUE(WaitUntil([&] { return boxWidth->GetValue() == "800"; }));
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(grid->GetEditorControlSecondary());
  ASSERT_TRUE(WaitUntil([&] { return sizes.Seen() && !ShownDialog("Width and Height"); }, 15000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return project->GetProjectPageSize() == CSize(800, 600); })) << Said();
  // Asked first, since the page was open.
  EXPECT_NE(Said().find("This will require to save and close all open pages."), std::string::npos) << Said();

  // The page's view shows its controls scaled across by 800/1024, each to
  // the nearest pixel (the height stays 600).
  ASSERT_TRUE(WaitUntil([&] {
    qv::windows::CPageViewWindow* shown = frame->ActivePageView();
    return shown && shown->Page() == main && shown->View()->GetRichPage() &&
           place(shown->View()->GetRichPage(), "C1") == qv::container::Geometry{31, 40, 125, 60} &&
           place(shown->View()->GetRichPage(), "C2") == qv::container::Geometry{31, 140, 281, 40};
  })) << Said()
      << Shown(main);
  EXPECT_EQ(main->GetPageSize(), CSize(800, 600));
  EXPECT_EQ(main->GetFlashContainer().GetPageRecord().Width, 800);
  EXPECT_TRUE(main->IsModified());
  EXPECT_EQ(frame->ActivePageView(), window);  // the same view, loaded again
  ASSERT_TRUE(WaitUntil([&] {
    const int shown = grid->Rows().FindRow(width);
    return grid->Rows().GetRootProperty() == root && shown >= 0 && grid->Rows().GetRow(shown)->value == "800";
  })) << Said();
  KeepShot(PageShotOf(window), "kelvo-project-size-page-after.png");
  KeepShot(ClientShot(frame), "kelvo-project-size-frame-after.png");
}

// On the panel rack that lists its page sizes the project's width row
// opens "Width and Height" with the panel's sizes below its two numbers,
// which take no typing; the size chosen in the list becomes the project's.
TEST_F(KelvoPageResizeUse, TheProjectsWidthRowOnTheListRackChoosesAListedSize) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("ZBK-2");
  ASSERT_NE(session.page, nullptr) << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  CProperty* root = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(root, nullptr);
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  const wxTreeItemId item = ProjectItem(*project);
  ASSERT_TRUE(item.IsOk()) << Said();
  ASSERT_TRUE(ClickProjectTreeItem(item));
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == root; })) << Said();
  CProperty* width = root->FindPropertyByKey("Root.Properties.PositionAndSize.Width", 0);
  ASSERT_NE(width, nullptr);
  const CString before = width->GetValue();
  answer = [](const qv::ui::MessageBoxRequest& asked) {
    return asked.text.Find("Save project now") >= 0 ? IDNO : IDYES;
  };
  std::vector<std::string> entries;
  bool typeable = true;
  DialogHand sizes("Width and Height", [&](wxDialog& dialog) {
    auto* list = Child<wxChoice>(dialog, "m_sizes");
    auto* boxWidth = Child<wxTextCtrl>(dialog, "m_width");
    auto* boxHeight = Child<wxTextCtrl>(dialog, "m_height");
    ASSERT_TRUE(list && boxWidth && boxHeight);
    EXPECT_TRUE(list->IsShown());
    for (unsigned i = 0; i < list->GetCount(); ++i) entries.push_back(std::string(list->GetString(i).utf8_str()));
    // The current size is the entry selected.
    EXPECT_EQ(list->GetStringSelection(), wxString(before.GetString()) + " x " + boxHeight->GetValue());
    typeable = boxWidth->IsEnabled() || boxHeight->IsEnabled();
    // Picked as from the list (the drop-down is the toolkit's own).
    list->SetSelection(list->FindString("1280 x 800"));
    wxCommandEvent chosen(wxEVT_CHOICE, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(list->GetSelection());
    list->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(boxWidth->GetValue(), "1280");
    EXPECT_EQ(boxHeight->GetValue(), "800");
    Shoot(dialog, "grid-page-size-list.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  wxRect cell;
  ASSERT_TRUE(PressRowButton(*grid, width, cell)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return sizes.Seen() && !ShownDialog("Width and Height"); }, 15000)) << Said();
  EXPECT_EQ(entries, (std::vector<std::string>{"800 x 480", "1024 x 600", "1280 x 800"}));
  EXPECT_FALSE(typeable);
  ASSERT_TRUE(WaitUntil([&] { return project->GetProjectPageSize() == CSize(1280, 800); })) << Said();
  EXPECT_EQ(session.page->GetPageSize(), CSize(1280, 800));
}

}  // namespace
}  // namespace qvguitest
