// The project tree's items as a designer uses them: a subpage dragged from
// the tree onto a page view becomes a reference there, a page dragged onto
// a button lights it and becomes its page flip, a page locked from its
// menu is no longer opened, and a project of the PC runtime shows its
// embedded applications and the widgets made from its menu.
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "qvdocument/toolsession.h"
#include "qvcore/paths.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvimage/image.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvobjects/projectapps.h"
#include "qvobjects/pushbutton.h"
#include "qvobjects/subobject.h"
#include "qvpageview/pageview.h"
#include "qvshell/toollink.h"
#include "qvwindows/hardbuttonmgrwindow.h"
#include "qvwindows/mainframe.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/commandtable.h"
#include "qvwinmodels/prjtree.h"
#include "projecttree_user.h"

namespace {

using namespace qvguitest;
using qv::windows::CPageViewWindow;
using qv::windows::CPrjTreeModel;
using qv::windows::CTreeMenuEntry;
using qv::windows::TreeItem;

class ProjectTreeItemsTest : public ProjectTreeUserTest {
 protected:
  void SetUp() override {
    ProjectTreeUserTest::SetUp();
    OpenDemoInTree();
  }
  // The page shown in the page area, its view once it is the active one.
  CPageViewWindow* ShowInView(CPrjItem* page) {
    frame->ShowPage(*demo, *page);
    EXPECT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
    PumpUntilIdle();
    return frame->ActivePageView();
  }
  // A point of the page (page coordinates) in the tree's coordinates, for
  // a drag that starts in the tree.
  wxPoint TreePointOf(CPageViewWindow* view, CPoint page) {
    CRect rect(page, CSize(1, 1));
    view->View()->DocToClient(rect);
    return tree->ScreenToClient(view->ClientToScreen(wxPoint(rect.left, rect.top)));
  }
  void ClickNearStart(TreeItem item) {
    WaitForModifiersUp();
    ASSERT_TRUE(m_mouse.MoveTo(tree, PressPoint(item)));
    ASSERT_TRUE(m_mouse.Click(tree));
    ASSERT_TRUE(WaitUntil([&] { return model->IsSelected(item); }));
  }
  // The Rooms page shown in the page area, with its item of the reference
  // to Room Controls and the reference.
  struct RoomControls {
    CPrjItem* rooms = nullptr;
    CPageViewWindow* view = nullptr;
    TreeItem item = 0;
    CSubObject* reference = nullptr;
  };
  void ShowRoomControls(RoomControls& shown) {
    shown.rooms = demo->FindPageByName("Rooms");
    ASSERT_NE(shown.rooms, nullptr);
    shown.view = ShowInView(shown.rooms);
    ASSERT_NE(shown.view, nullptr);
    shown.item = Find({"Rooms", "Room Controls"});
    ASSERT_NE(shown.item, 0);
    shown.reference = dynamic_cast<CSubObject*>(model->GetObjectOfItem(shown.item));
    ASSERT_NE(shown.reference, nullptr);
  }
  static std::vector<CSubObject*> References(CPrjItem* page, const char* subpage) {
    std::vector<CSubObject*> out;
    for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;)
      if (auto* reference = dynamic_cast<CSubObject*>(page->GetDrawObjList()->GetNext(pos));
          reference && reference->GetSubpageName() == subpage)
        out.push_back(reference);
    return out;
  }
};

// Keypad, dragged from the tree onto the Settings page's view, is shown
// there where it was dropped; the tree lists the reference below the
// page, and Edit > Undo takes it away.
TEST_F(ProjectTreeItemsTest, ASubpageDraggedOntoAPageViewBecomesAReferenceWhereItIsDropped) {
  CPrjItem* settings = demo->FindPageByName("Settings");
  ASSERT_NE(settings, nullptr);
  CPageViewWindow* view = ShowInView(settings);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(References(settings, "Keypad").empty());
  const TreeItem keypad = Find({"Keypad"});
  ASSERT_NE(keypad, 0);
  // The press on the item selects it and starts the drag.
  const CPoint drop(120, 90);
  ASSERT_TRUE(m_mouse.Drag(tree, PointOf(keypad), TreePointOf(view, drop), 8));
  ASSERT_TRUE(WaitUntil([&] { return References(settings, "Keypad").size() == 1; })) << Said();
  const CRect placed = References(settings, "Keypad").front()->GetPosition();
  EXPECT_LE(std::abs(placed.left - drop.x), 3) << placed.left;
  EXPECT_LE(std::abs(placed.top - drop.y), 3) << placed.top;
  ASSERT_TRUE(WaitUntil([&] { return !model->GetChildren(Find({"Settings"})).empty(); }));
  // The new reference is the one selected, on the page and in the tree.
  CSubObject* dropped = References(settings, "Keypad").front();
  ASSERT_TRUE(WaitUntil([&] { return view->View()->GetSelectedObjects() == std::vector<CDrawObj*>{dropped}; }))
      << Said();
  EXPECT_EQ(model->GetSelection(), std::vector<TreeItem>{model->GetObjectItem(dropped)});
  view->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "projecttree-subpage-dropped-on-view.png"), "");
  Choose(qv::windows::cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return References(settings, "Keypad").empty(); })) << Said();
}

// The Rooms page's reference to Room Controls, dragged from the tree onto
// the Settings page's view: a copy lies there with its corner where it
// was dropped (not where the original lies on Rooms) and is the one
// selected; Rooms keeps its reference; Undo takes the copy away in one
// step.
TEST_F(ProjectTreeItemsTest, AReferenceDraggedOntoAnotherPagesViewLiesWhereItIsDroppedAndIsSelected) {
  CPrjItem* rooms = demo->FindPageByName("Rooms");
  CPrjItem* settings = demo->FindPageByName("Settings");
  ASSERT_NE(rooms, nullptr);
  ASSERT_NE(settings, nullptr);
  const TreeItem item = Find({"Rooms", "Room Controls"});
  ASSERT_NE(item, 0);
  auto* original = dynamic_cast<CSubObject*>(model->GetObjectOfItem(item));
  ASSERT_NE(original, nullptr);
  const CRect was = original->GetPosition();
  ASSERT_TRUE(References(settings, "Room Controls").empty());
  CPageViewWindow* view = ShowInView(settings);
  ASSERT_NE(view, nullptr);
  const CPoint drop(300, 220);
  ASSERT_GT(std::abs(was.left - drop.x) + std::abs(was.top - drop.y), 40) << "the drop point is the old place";
  // The press selects the reference and starts the drag.
  WaitForModifiersUp();
  const wxPoint from = PressPoint(item), to = TreePointOf(view, drop);
  ASSERT_TRUE(m_mouse.MoveTo(tree, from));
  ASSERT_TRUE(m_mouse.Down(tree));
  for (int step = 1; step <= 8; ++step) ASSERT_TRUE(m_mouse.MoveTo(tree, from + (to - from) * step / 8));
  ASSERT_TRUE(WaitUntil([&] { return tree->IsDragging(); })) << Said();
  ASSERT_TRUE(m_mouse.Up(tree));
  ASSERT_TRUE(WaitUntil([&] { return References(settings, "Room Controls").size() == 1; })) << Said();
  CSubObject* copy = References(settings, "Room Controls").front();
  CRect placed = copy->GetPosition();
  placed.NormalizeRect();
  EXPECT_LE(std::abs(placed.left - drop.x), 3) << placed.left;
  EXPECT_LE(std::abs(placed.top - drop.y), 3) << placed.top;
  EXPECT_EQ(placed.Width(), CRect(was).Width());
  EXPECT_EQ(original->GetPosition(), was) << "the original stays where it was";
  ASSERT_TRUE(WaitUntil([&] { return view->View()->GetSelectedObjects() == std::vector<CDrawObj*>{copy}; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return model->GetSelection() == std::vector<TreeItem>{model->GetObjectItem(copy)}; }));
  EXPECT_NE(model->GetObjectItem(copy), 0);
  view->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "projecttree-reference-dropped-on-view.png"), "");
  Choose(qv::windows::cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return References(settings, "Room Controls").empty(); })) << Said();
  EXPECT_EQ(References(rooms, "Room Controls").size(), 1u);
}

// The Lights page held over a button of Main lights the button; dropped,
// the button flips to Lights and shows its own state again; Undo gives
// it its old page flip back.
TEST_F(ProjectTreeItemsTest, APageDraggedOntoAButtonLightsItAndBecomesItsPageFlip) {
  CPrjItem* main = demo->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  CPageViewWindow* view = ShowInView(main);
  ASSERT_NE(view, nullptr);
  CDrawObj* object = CQWNObjectFactory().NewObject(20, TRUE, 540, 300, 720, 380);
  ASSERT_NE(object, nullptr);
  object->SetPageItem(main);
  ASSERT_EQ(main->AddObject(object), 1);
  auto* button = dynamic_cast<CPushButton*>(object);
  ASSERT_NE(button, nullptr);
  const CString before = button->m_strPageFlip;
  view->Refresh();
  const TreeItem lights = Find({"Lights"});
  ASSERT_NE(lights, 0);
  const wxPoint from = PointOf(lights), to = TreePointOf(view, CPoint(630, 340));
  ASSERT_TRUE(m_mouse.MoveTo(tree, from));
  ASSERT_TRUE(m_mouse.Down(tree));
  for (int step = 1; step <= 8; ++step) ASSERT_TRUE(m_mouse.MoveTo(tree, from + (to - from) * step / 8));
  ASSERT_TRUE(WaitUntil([&] { return button->m_bShowsActive == 1; })) << "the button under the page is lit";
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "projecttree-page-over-button.png"), "");
  ASSERT_TRUE(m_mouse.Up(tree));
  ASSERT_TRUE(WaitUntil([&] { return button->m_strPageFlip == "Lights"; })) << Said();
  EXPECT_EQ(button->m_bShowsActive, 0);
  EXPECT_EQ(demo->FindPageByName("Lights"), model->GetPageOfItem(Find({"Lights"}))) << "the page did not move";
  Choose(qv::windows::cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return button->m_strPageFlip == before; })) << Said();
}

// "&Page Locked" from the page's menu: a double click on the page brings
// it to the front no more, the menu shows the lock; the same entry
// unlocks it.
TEST_F(ProjectTreeItemsTest, APageLockedFromItsMenuIsNotOpenedFromTheTree) {
  CPrjItem* lights = demo->FindPageByName("Lights");
  ASSERT_NE(lights, nullptr);
  const TreeItem item = Find({"Lights"});
  ClickItem(item);
  ChooseWithShot(item, CPrjTreeModel::kCmdPageLocked, "projecttree-menu-page-lock.png");
  ASSERT_TRUE(WaitUntil([&] { return lights->IsPageLocked() != FALSE; }));
  // With Main in front, a double click on Lights leaves Main there.
  CPrjItem* main = demo->FindPageByName("Main");
  ASSERT_NE(ShowInView(main), nullptr);
  ASSERT_TRUE(m_mouse.MoveTo(tree, PointOf(item)));
  m_sim.MouseDblClick();
  PumpUntilIdle();
  EXPECT_EQ(frame->ActivePageView()->Page(), main);
  ChooseWithShot(item, CPrjTreeModel::kCmdPageLocked, "projecttree-menu-page-locked.png");
  ASSERT_TRUE(WaitUntil([&] { return lights->IsPageLocked() == FALSE; }));
  ASSERT_TRUE(m_mouse.MoveTo(tree, PointOf(item)));
  m_sim.MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == lights; }));
}

// "Mark as Preview Page" from a page's menu writes the project's picture
// beside the project file in the page's size; chosen again, the page is
// no longer the preview page and the picture goes.
TEST_F(ProjectTreeItemsTest, MarkingThePreviewPageWritesTheProjectsPictureAndUnmarkingRemovesIt) {
  CPrjItem* lights = demo->FindPageByName("Lights");
  ASSERT_NE(lights, nullptr);
  demo->GetPrjData()->m_strPreviewPage.Empty();
  CString path = demo->GetProjectFilePath();
  path = path.Left(path.ReverseFind('.')) + ".jpg";
  const std::string picture = qv::NativePath(path);
  std::filesystem::remove(picture);
  const TreeItem item = Find({"Lights"});
  ClickItem(item);
  ChooseWithShot(item, CPrjTreeModel::kCmdPreviewPage, "projecttree-menu-preview-page.png");
  ASSERT_TRUE(WaitUntil([&] { return demo->GetPrjData()->m_strPreviewPage == "Lights"; }));
  qv::image::Image written;
  ASSERT_TRUE(qv::image::Load(picture, qv::image::Format::Jpeg, written)) << picture;
  EXPECT_EQ(written.Width(), lights->GetPageSize().cx);
  EXPECT_EQ(written.Height(), lights->GetPageSize().cy);
  {
    wxImage shown;
    ASSERT_TRUE(shown.LoadFile(wxString::FromUTF8(picture), wxBITMAP_TYPE_JPEG));
    EXPECT_EQ(CheckShot(shown, "project-preview-picture.png"), "");
  }
  ChooseWithShot(item, CPrjTreeModel::kCmdPreviewPage, "projecttree-menu-preview-page-again.png");
  ASSERT_TRUE(WaitUntil([&] { return demo->GetPrjData()->m_strPreviewPage.IsEmpty(); }));
  EXPECT_FALSE(std::filesystem::exists(picture));
}

// The configuration tool's end of the link: what the program posts to it.
class ToolPosts : public qv::automation::CToolChannel {
 public:
  std::string FindToolWindow() override { return ":1.7"; }
  void Post(const std::string&, UINT message, int wparam, int lparam) override {
    const char* name = qv::automation::ToolMessageName(message);
    posted.push_back(std::string(name ? name : "?") + "(" + std::to_string(wparam) + "," + std::to_string(lparam) +
                     ")");
  }
  void SendData(const std::string&, int, const CString&) override {}
  std::vector<std::string> posted;
};

// While a configuration tool drives the program, a right click on a page
// in the tree shows the tool's own entries at the top of the menu and at
// its end (a disabled one grey); the one chosen is posted to the tool by
// its index.
TEST_F(ProjectTreeItemsTest, WhileAToolDrivesTheProgramAPagesMenuOffersTheToolsEntries) {
  ToolPosts heard;
  auto owned = std::make_unique<qv::automation::CToolLink>(*shell);
  owned->SetChannel(&heard);
  std::unique_ptr<CConfigToolLink> before = GetQuorvelApp().SetConfigToolLink(std::move(owned));
  GetQuorvelApp().SetWizardMode(TRUE);
  struct Restore {
    std::unique_ptr<CConfigToolLink>& before;
    CPrjDoc* document;
    ~Restore() {
      document->ToolSession().ClearCustomMenuItems();
      GetQuorvelApp().SetWizardMode(FALSE);
      GetQuorvelApp().SetConfigToolLink(std::move(before));
    }
  } restore{before, demo};
  ASSERT_EQ(demo->ToolSession().AddCustomMenuItem("Program Scene", 1, 1), 1);
  ASSERT_EQ(demo->ToolSession().AddCustomMenuItem("Learn IR", 0, 0), 2);
  ASSERT_EQ(demo->ToolSession().AddCustomMenuItem("Test Join", 1, 1), 3);
  const TreeItem item = Find({"Lights"});
  ClickItem(item);
  model->OnRightDown(item);
  const std::vector<CTreeMenuEntry> menu = model->BuildContextMenu(item);
  ASSERT_GE(menu.size(), 3u);
  EXPECT_EQ(menu[0].text, "Program Scene");
  EXPECT_EQ(menu[1].text, "Test Join");
  EXPECT_TRUE(menu[2].IsSeparator());
  const auto learn = std::find_if(menu.begin(), menu.end(), [](const CTreeMenuEntry& e) { return e.id == 51; });
  ASSERT_NE(learn, menu.end());
  EXPECT_TRUE(learn->IsGrayed());
  heard.posted.clear();
  ChooseWithShot(item, 52, "projecttree-menu-tool-entries.png");
  ASSERT_TRUE(WaitUntil([&] {
    return std::count(heard.posted.begin(), heard.posted.end(), "WM_WIZARD_ONCLICKCUSTOMMENU(2,0)") == 1;
  })) << ::testing::PrintToString(heard.posted);
  EXPECT_EQ(demo->ToolSession().GetCustomMenuItemText(2), "Test Join");
}

// The demo's last page of a folder deleted: the folder stays with its
// "<No pages added>" placeholder; Ctrl+Z brings the page back into it.
TEST_F(ProjectTreeItemsTest, AFolderKeepsItsPlaceWhenItsLastPageIsDeleted) {
  demo->CreatePageItem("[Garden] Pond", FALSE);
  ASSERT_TRUE(WaitUntil([&] { return Find({"Garden", "Pond"}) != 0; }));
  ClickItem(Find({"Garden", "Pond"}));
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return demo->FindPageByName("[Garden] Pond") == nullptr; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return Find({"Garden", "<No pages added>"}) != 0; }));
  model->SetExpanded(Find({"Garden"}), true);
  Shot("projecttree-folder-placeholder.png");
  ClickItem(Find({"Garden"}));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return Find({"Garden", "Pond"}) != 0 && Find({"Garden", "<No pages added>"}) == 0; }));
  EXPECT_EQ(demo->FindPageByName("[Garden]"), nullptr);
}

// The Rooms page's reference to Room Controls, from its menu: Properties
// opens the reference's dialog (Cancel keeps it as it was), "&Visible"
// hides it (the item's image keeps telling that it can be picked) and Undo
// shows it again.
TEST_F(ProjectTreeItemsTest, AReferencesMenuOpensItsPropertiesAndHidesIt) {
  CPrjItem* rooms = demo->FindPageByName("Rooms");
  ASSERT_NE(rooms, nullptr);
  const TreeItem item = Find({"Rooms", "Room Controls"});
  ASSERT_NE(item, 0);
  auto* reference = dynamic_cast<CSubObject*>(model->GetObjectOfItem(item));
  ASSERT_NE(reference, nullptr);
  ASSERT_TRUE(reference->IsVisible());
  ClickNearStart(item);
  {
    // A reference to a popup window edits the popup's page properties.
    CPrjItem* subpage = demo->FindPageByName(reference->GetSubpageName());
    ASSERT_NE(subpage, nullptr);
    const char* title = subpage->IsPopupWindow() ? "Subpage Properties" : "Subpage Reference Properties";
    DialogHand hand(title, [&](wxDialog& dialog) {
      Shoot(dialog, "projecttree-reference-properties.png");
      Click(dialog.FindWindow(wxID_CANCEL));
    });
    ChooseWithShot(item, CPrjTreeModel::kCmdObjectProperties, "projecttree-menu-reference.png");
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog(title); }, 10000)) << Said();
  }
  ChooseWithShot(item, CPrjTreeModel::kCmdRefVisible, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return !reference->IsVisible(); }));
  PumpUntilIdle();
  EXPECT_EQ(model->GetImage(model->GetObjectItem(reference)), CPrjTreeModel::kImageVisibleReference);
  ASSERT_NE(ShowInView(rooms), nullptr);
  Choose(qv::windows::cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return reference->IsVisible() != FALSE; })) << Said();
}

// The Rooms page's reference to Room Controls made not pickable from its
// menu: its item shows the not-pickable image, and a click on it on the
// page picks nothing (what was selected goes, as on an empty spot); made
// pickable again from the menu, the same click selects it.
TEST_F(ProjectTreeItemsTest, AReferenceMadeNotPickableFromItsMenuIsPassedOverByAClickOnThePage) {
  RoomControls shown;
  ASSERT_NO_FATAL_FAILURE(ShowRoomControls(shown));
  CPrjItem* rooms = shown.rooms;
  CPageViewWindow* view = shown.view;
  const TreeItem item = shown.item;
  CSubObject* reference = shown.reference;
  ASSERT_TRUE(reference->IsPickable());
  EXPECT_EQ(model->GetImage(item), CPrjTreeModel::kImageVisibleReference);
  // The last of the page's buttons, the one in no group.
  CDrawObj* button = nullptr;
  for (POSITION pos = rooms->GetDrawObjList()->GetHeadPosition(); pos;)
    if (auto* object = dynamic_cast<CDrawObj*>(rooms->GetDrawObjList()->GetNext(pos)); object->GetClassID() == 20)
      button = object;
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->m_groupIds.IsEmpty());
  auto clickOnPage = [&](CDrawObj* object) {
    CRect place(object->GetPosition());
    place.NormalizeRect();
    view->View()->DocToClient(place);
    WaitForModifiersUp();
    Click(view, wxPoint(place.CenterPoint().x, place.CenterPoint().y));
  };
  using Objects = std::vector<CDrawObj*>;

  ClickNearStart(item);
  ChooseWithShot(item, CPrjTreeModel::kCmdRefPickable, "projecttree-menu-pickable.png");
  ASSERT_TRUE(WaitUntil([&] { return !reference->IsPickable(); })) << Said();
  ASSERT_TRUE(
      WaitUntil([&] { return model->GetImage(model->GetObjectItem(reference)) == CPrjTreeModel::kImageReference; }));
  Shot("projecttree-reference-not-pickable.png");

  // A button clicked first, then the reference: nothing is picked.
  clickOnPage(button);
  ASSERT_TRUE(WaitUntil([&] { return view->View()->GetSelectedObjects() == Objects{button}; })) << Said();
  clickOnPage(reference);
  ASSERT_TRUE(WaitUntil([&] { return view->View()->GetSelectedObjects() != Objects{button}; })) << Said();
  EXPECT_TRUE(view->View()->GetSelectedObjects().empty());
  view->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "projecttree-reference-not-picked-on-page.png"), "");

  const TreeItem again = model->GetObjectItem(reference);
  ClickNearStart(again);
  ChooseWithShot(again, CPrjTreeModel::kCmdRefPickable, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return reference->IsPickable() != FALSE; })) << Said();
  EXPECT_EQ(model->GetImage(model->GetObjectItem(reference)), CPrjTreeModel::kImageVisibleReference);
  clickOnPage(reference);
  ASSERT_TRUE(WaitUntil([&] { return view->View()->GetSelectedObjects() == Objects{reference}; })) << Said();
}

// A reference clicked in the tree is the one selected on its page's view
// (which marks it and shows it in the property grid); a hidden one is not
// marked there and keeps its tree selection.
TEST_F(ProjectTreeItemsTest, AReferenceClickedInTheTreeIsSelectedOnItsOpenPage) {
  RoomControls shown;
  ASSERT_NO_FATAL_FAILURE(ShowRoomControls(shown));
  CPageViewWindow* view = shown.view;
  const TreeItem item = shown.item;
  CSubObject* reference = shown.reference;
  ASSERT_TRUE(view->View()->GetSelectedObjects().empty());
  ClickItem(item);
  ASSERT_TRUE(WaitUntil([&] { return view->View()->GetSelectedObjects() == std::vector<CDrawObj*>{reference}; }))
      << Said();
  PumpUntilIdle();
  EXPECT_EQ(model->GetSelection(), std::vector<TreeItem>{item}) << "the tree keeps its selection";
  view->Refresh();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "projecttree-reference-selected-on-page.png"), "");
  // The down arrow to the next reference: that one is selected there.
  const std::vector<TreeItem> references = model->GetChildren(Find({"Rooms"}));
  ASSERT_GE(references.size(), 2u);
  ASSERT_EQ(references[0], item);
  CDrawObj* next = model->GetObjectOfItem(references[1]);
  ASSERT_NE(next, nullptr);
  Press(WXK_DOWN);
  ASSERT_TRUE(WaitUntil([&] { return view->View()->GetSelectedObjects() == std::vector<CDrawObj*>{next}; })) << Said();
  // The page item clicked: the view keeps what it had; the reference
  // hidden and clicked again: nothing is marked, the tree keeps it.
  reference->m_bVisible = FALSE;
  ClickItem(Find({"Rooms"}));
  ClickItem(item);
  ASSERT_TRUE(WaitUntil([&] { return view->View()->GetSelectedObjects().empty(); })) << Said();
  PumpUntilIdle();
  EXPECT_EQ(model->GetSelection(), std::vector<TreeItem>{item});
  reference->m_bVisible = TRUE;
}

// A project of a panel with widgets and embedded applications beside the
// demo: its embedded applications show below "Embedded Applications";
// "Create Widget" from its menu asks the widget's name, F2 renames it
// through "Rename Widget", and Delete takes it away after the question.
TEST_F(ProjectTreeItemsTest, AWidgetIsMadeFromTheProjectsMenuRenamedWithF2AndDeleted) {
  UseAppsPanel();
  const CString path(File("projects/apps.qvp").c_str());
  {
    auto written = std::make_unique<CPrjDoc>();
    written->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(written->NewProjectOfType(path, shelltest::kAppsPanel));
    ASSERT_NE(written->CreatePageItem("Home", FALSE), nullptr);
    // The new project has its panel's embedded applications.
    ASSERT_GT(written->GetPrjData()->m_embedApps.GetCount(), 0);
    ASSERT_TRUE(written->OnSaveDocument(path));
    DropProject(written);
  }
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened);
  CPrjDoc* appsProject = shell->GetLastOpenedDocument();
  frame->SyncProjects();
  ASSERT_TRUE(WaitUntil([&] { return model->GetProjectItemOf(appsProject) != 0; }));
  const TreeItem root = model->GetProjectItemOf(appsProject);
  model->SetExpanded(model->GetProjectItemOf(demo), false);
  const CEmbedAppList& apps = appsProject->GetPrjData()->m_embedApps;
  ASSERT_GT(apps.GetCount(), 0);
  const TreeItem branch = FindBelow(root, {"Embedded Applications"});
  ASSERT_NE(branch, 0);
  EXPECT_EQ(model->GetChildren(branch).size(), static_cast<size_t>(apps.GetCount()));
  model->SetExpanded(branch, true);
  Shot("projecttree-embedded-apps.png");
  model->SetExpanded(branch, false);
  {
    DialogHand hand("Enter New Widget Name", [&](wxDialog& dialog) {
      Type(Child<wxTextCtrl>(dialog, "m_name"), "Clock");
      Shoot(dialog, "projecttree-new-widget.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    ChooseWithShot(root, CPrjTreeModel::kCmdCreateWidget, "projecttree-menu-apps-project.png");
    ASSERT_TRUE(
        WaitUntil([&] { return hand.Seen() && appsProject->GetPrjData()->m_widgets.FindByName("Clock"); }, 10000))
        << Said();
  }
  CWidget* widget = appsProject->GetPrjData()->m_widgets.FindByName("Clock");
  ASSERT_TRUE(WaitUntil([&] { return FindBelow(root, {"Widgets", "Clock"}) != 0; }));
  const TreeItem item = FindBelow(root, {"Widgets", "Clock"});
  EXPECT_EQ(model->GetImage(item), CPrjTreeModel::kImageWidget);
  Shot("projecttree-widget-made.png");
  // Home's "Preview Widget" puts the widget on the page.
  CPrjItem* home = appsProject->FindPageByName("Home");
  ASSERT_NE(home, nullptr);
  const TreeItem homeItem = FindBelow(root, {"Home"});
  ASSERT_NE(homeItem, 0);
  ClickItem(homeItem);
  ChooseWithShot(homeItem, 142, "projecttree-menu-preview.png", "Preview Widget");
  ASSERT_TRUE(WaitUntil([&] { return home->HasWidget("Clock") != 0; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == home; }));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(ActivePageShot(frame), "projecttree-widget-previewed.png"), "");
  // F2: "Rename Widget".
  ClickItem(item);
  {
    DialogHand hand("Rename Widget", [&](wxDialog& dialog) {
      Type(Child<wxTextCtrl>(dialog, "m_newName"), "Alarm");
      Shoot(dialog, "projecttree-rename-widget.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    Press(WXK_F2);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && widget->m_strName == "Alarm"; }, 10000)) << Said();
  }
  ASSERT_TRUE(WaitUntil([&] { return FindBelow(root, {"Widgets", "Alarm"}) != 0; }));
  // Ctrl+P: the widget's own dialog; what it sets is the widget's.
  ClickItem(FindBelow(root, {"Widgets", "Alarm"}));
  {
    DialogHand hand("Widget Properties", [&](wxDialog& dialog) {
      Shoot(dialog, "projecttree-widget-properties.png");
      Click(dialog.FindWindow(wxID_OK));
    });
    Press('p', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("Widget Properties"); }, 10000)) << Said();
  }
  // Delete, Yes to the question.
  ClickItem(FindBelow(root, {"Widgets", "Alarm"}));
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return appsProject->GetPrjData()->m_widgets.GetCount() == 0; })) << Said();
  EXPECT_NE(Said().find("Are you certain you want to delete this Widget?"), std::string::npos) << Said();
  ASSERT_TRUE(WaitUntil([&] { return FindBelow(root, {"Widgets"}) == 0; }));
}

// The hard-key manager open beside the tree: a page clicked in the project
// tree shows its keys in the manager, the project's item the project's.
TEST_F(ProjectTreeItemsTest, AnOpenHardKeyManagerShowsTheKeysOfThePageClickedInTheTree) {
  Choose(qv::windows::cmd::kHardButtonManager);
  wxDialog* manager = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    manager = qv::windows::FindHardButtonManager(*demo);
    return manager && OnScreen(manager);
  })) << Said();
  wxTreeCtrl* pages = qv::windows::HardButtonManagerTree(manager);
  ASSERT_NE(pages, nullptr);
  auto shown = [&] {
    const wxTreeItemId selected = pages->GetSelection();
    return selected.IsOk() ? pages->GetItemText(selected).utf8_string() : std::string();
  };
  // Out of the tree's way, so that its items can be clicked.
  manager->Move(frame->GetScreenRect().GetRight() - manager->GetSize().x, frame->GetScreenRect().GetTop() + 60);
  PumpUntilIdle();
  CPrjItem* page = nullptr;
  for (CPrjItem* candidate : qv::windows::CMainFrame::VisiblePages(demo))
    if (!candidate->IsSubpage() && candidate->GetPageName() != CString(shown().c_str()) &&
        model->GetPageItem(candidate) && model->IsPageItem(model->GetPageItem(candidate)))
      page = candidate;
  ASSERT_NE(page, nullptr);
  const std::string name = page->GetPageName().GetString();
  ClickNearStart(model->GetPageItem(page));
  ASSERT_TRUE(WaitUntil([&] { return shown() == name; })) << shown();
  Shoot(*manager, "projecttree-hard-key-manager-follows.png");
  ClickNearStart(model->GetProjectItemOf(demo));
  const std::string projectLevel = pages->GetItemText(pages->GetRootItem()).utf8_string();
  ASSERT_TRUE(WaitUntil([&] { return shown() == projectLevel; })) << shown();
  Click(manager->FindWindow(wxID_CANCEL));
  ASSERT_TRUE(WaitUntil([&] { return qv::windows::FindHardButtonManager(*demo) == nullptr; }));
}

}  // namespace
