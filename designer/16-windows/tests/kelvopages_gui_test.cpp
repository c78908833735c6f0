// Kelvo Graphics projects as a designer meets them: File > New Project on a
// rich-control panel, a page added from the project bar and shown by its
// container in the page view; a project with controls opened, its page
// opened from the project tree, a control clicked and selected, moved
// with an arrow key, another deleted (undone and redone), joins given by
// clicking with the click-assign tool, the project saved and opened again
// with its controls.
#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <tuple>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvcontainer/container.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvdocument/clickassignrecord.h"
#include "qvmodel/drawtool.h"
#include "qvpageview/clickassign.h"
#include "qvpageview/richpagesession.h"
#include "qvpageview/viewcommands.h"
#include "qvproperties/property.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwinmodels/framecommands.h"
#include "qvwinmodels/themeselect.h"
#include "qvwinmodels/pagegridsize.h"
#include "qvcore/paths.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/resourceitem.h"
#include "qvimage/image.h"
#include "qvdocument/richpages.h"
#include <wx/combobox.h>
#include <wx/odcombo.h>
#include <wx/statbmp.h>
#include "qvwindows/controlbrowserwindow.h"
#include "qvwindows/propertybar.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/restree.h"
#include <wx/dnd.h>
#include <wx/listctrl.h>
#include "qvzip/zip.h"
#include "richcontrol_records.h"
#include "synthetic_user.h"
#include "qvsettings/registry.h"
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/slider.h>

namespace qvguitest {
namespace {

namespace cmd = qv::windows::cmd;

class KelvoPagesUse : public RichPageUserTest {
 protected:
  // A click on the rich page at a point of the page: the control named is
  // then the only one selected, and the page's window has the keys.
  bool ClickToSelectAndFocus(qv::windows::CPageViewWindow* window, CPoint at, const char* name) {
    CRichPageSession* rich = window->View()->GetRichPage();
    window->View()->DocToClient(at);
    Click(window, wxPoint(at.x, at.y));
    if (!WaitUntil([&] { return rich->Inside().Selection() == std::vector<std::string>{name}; })) return false;
    window->SetFocus();
    return WaitUntil([&] { return window->HasFocus(); });
  }
  // Names a new page in its dialog: the name typed, OK clicked.
  std::unique_ptr<DialogHand> NamePage(const char* name) {
    return std::make_unique<DialogHand>("Enter New Page Name", [this, name](wxDialog& dialog) {
      Type(Child<wxTextCtrl>(dialog, "m_name"), name);
      Click(dialog.FindWindow(wxID_OK));
    });
  }
  // A Kelvo Graphics project of PELIX-UI saved in "panels" with the pages
  // the filler makes, opened in the program; the open project, or null.
  CPrjDoc* OpenSavedRichProject(const char* file, const std::function<void(CPrjDoc&)>& fill,
                                const char* panel = "PELIX-UI") {
    MakeFrame();
    SizeFrame(1280, 900);
    shell->LoadControlLibrary();
    std::filesystem::create_directories(File("panels"));
    const CString path = Path((std::string("panels/") + file).c_str());
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    if (!made->NewProjectOfType(path, panel)) return nullptr;
    fill(*made);
    if (!made->OnSaveDocument(path)) return nullptr;
    DropProject(made);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return nullptr;
    return shell->GetActiveDocument();
  }
  // The page opened from the project tree, as a designer opens it: its
  // window once active, with the page's container.
  qv::windows::CPageViewWindow* OpenRichPageFromTree(CPrjItem* page) {
    if (!WaitUntil([&] { return FindTab(frame, page) >= 0; })) return nullptr;
    OpenFromTree(page);
    if (!WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; })) return nullptr;
    qv::windows::CPageViewWindow* window = WaitForActivePageView();
    return window && window->View()->GetRichPage() ? window : nullptr;
  }
  // Opens the container's menu at a page point with the right button and
  // chooses the entry of that label with the keys, once the menu is drawn
  // (kept as a picture when a name is given).
  void ChooseInPageMenu(qv::windows::CPageViewWindow* window, CPoint at, const wxString& label,
                        const char* shot = nullptr) {
    auto pending = std::make_shared<bool>(true);
    auto found = std::make_shared<int>(-1);
    auto labels = std::make_shared<wxString>();
    auto handler = [pending, found, labels, label, shot, this, window](wxMenuEvent& e) {
      e.Skip();
      if (!*pending || !e.GetMenu()) return;
      *pending = false;
      const wxMenuItemList& items = e.GetMenu()->GetMenuItems();
      int index = 0;
      for (const wxMenuItem* item : items) {
        if (item->GetItemLabelText() == label) *found = index;
        *labels += item->GetItemLabelText() + "|";
        ++index;
      }
      const int downs = *found + 1;
      window->CallAfter([this, window, downs, shot] {
        if (shot) {
          const wxRect around(window->GetScreenPosition(), window->GetSize());
          EXPECT_EQ(CheckShot(PopupsPart(SettledShot(around, 3000), around), shot), "");
        }
        for (int i = 0; i < downs; ++i) m_sim.Char(WXK_DOWN);
        m_sim.Char(downs > 0 ? WXK_RETURN : WXK_ESCAPE);
      });
    };
    window->Bind(wxEVT_MENU_OPEN, handler);
    window->View()->DocToClient(at);
    // A press that comes while the last menu still lets go of the pointer
    // opens none: it is pressed again.
    EXPECT_TRUE(RepeatUntil(
        [&] {
          ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(at.x, at.y)));
          m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
        },
        [&] { return !*pending; }, 3, 3000))
        << "no menu";
    window->Unbind(wxEVT_MENU_OPEN, handler);
    EXPECT_GE(*found, 0) << label << " among " << *labels;
  }
  // The page view's picture on the screen once the view painted it.
  wxImage PageShot(qv::windows::CPageViewWindow* window) {
    window->Refresh(false);
    window->Update();
    return WaitUntilShownAsPainted(window, *window->View());
  }
};

TEST_F(KelvoPagesUse, ANewProjectOfARichControlPanelShowsItsPagesThroughTheContainer) {
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  ASSERT_FALSE(shell->GetFlashCtrlMgr().GetThemes().empty());
  std::filesystem::create_directories(File("work"));

  DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
    Type(Child<wxTextCtrl>(dialog, "m_fileName"), "Wall");
    Pick(Child<wxChoice>(dialog, "m_panelType"), "PELIX-UI");
    Shoot(dialog, "kelvo-1-new-project.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  // The theme is chosen next: the shipped theme, the one listed, is
  // preselected and shows its preview; "Choose" takes it.
  DialogHand setTheme(CThemeSelectModel::kTitle, [&](wxDialog& dialog) {
    auto* list = Child<wxListCtrl>(dialog, "m_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0), "Carbon.xml");
    EXPECT_EQ(list->GetItemText(0, 1), "Standard");
    EXPECT_EQ(Child<wxStaticText>(dialog, "m_prompt")->GetLabel(), CThemeSelectModel::kDefaultPrompt);
    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    auto* preview = Child<wxStaticBitmap>(dialog, "m_preview");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return preview->GetBitmap().IsOk(); }));
    EXPECT_FALSE(dialog.FindWindow(wxID_CANCEL)->IsShown());
    Shoot(dialog, "kelvo-0-set-theme.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  frame->SetFocus();
  Press('n', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return newProject.Seen() && shell->GetActiveDocument() != nullptr; }, 10000)) << Said();
  EXPECT_TRUE(setTheme.Seen());
  CPrjDoc* project = shell->GetActiveDocument();
  EXPECT_TRUE(project->IsKelvoGraphicsProject());
  EXPECT_EQ(project->GetProjectThemes(), std::vector<CString>{"Carbon.xml"});
  ASSERT_NE(project->GetDummyFlashPage(), nullptr);

  {
    auto hand = NamePage("Entrance");
    ClickTool("ProjectTools", cmd::kNewPage);
    ASSERT_TRUE(WaitUntil([&] { return hand->Seen() && project->FindPageByName("Entrance"); }, 10000)) << Said();
  }
  CPrjItem* entrance = project->FindPageByName("Entrance");
  EXPECT_TRUE(entrance->IsFlashPage());
  // The hidden page gets no tab and no entry in the tree.
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, entrance) >= 0; }));
  EXPECT_LT(FindTab(frame, project->GetDummyFlashPage()), 0);
  frame->ShowPage(*project, *entrance);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == entrance; }));
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->Inside().PageName(), "Entrance");
  EXPECT_EQ(rich->Inside().PageWidth(), entrance->GetPageSize().cx);
  // The empty page in the container's colours.
  const wxImage shot = PageShot(window);
  EXPECT_EQ(CheckShot(shot, "kelvo-2-new-page.png"), "");
  const CPoint inset = window->View()->GetPageInset();
  const wxPoint inside(inset.x + 30, inset.y + 30);
  const COLORREF page = qv::container::ThemeColours{}.page;
  EXPECT_EQ(
      wxColour(shot.GetRed(inside.x, inside.y), shot.GetGreen(inside.x, inside.y), shot.GetBlue(inside.x, inside.y)),
      wxColour(GetRValue(page), GetGValue(page), GetBValue(page)));

  // Saved with Ctrl+S and still a Kelvo Graphics project when opened again.
  window->SetFocus();
  Press('s', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !project->IsModified(); }, 10000)) << Said();
  EXPECT_TRUE(messages.empty()) << Said();
  const std::string copy = File("work/Copy.qvp");
  std::filesystem::copy_file(File("work/Wall.qvp"), copy);
  ASSERT_EQ(shell->OpenProjectFile(CString(copy.c_str())), CQuorvelShell::kOpened) << Said();
  CPrjDoc* reopened = shell->GetActiveDocument();
  ASSERT_NE(reopened, project);
  EXPECT_TRUE(reopened->IsKelvoGraphicsProject());
  ASSERT_NE(reopened->FindPageByName("Entrance"), nullptr);
  EXPECT_TRUE(reopened->FindPageByName("Entrance")->IsFlashPage());
  EXPECT_EQ(reopened->GetProjectThemes(), std::vector<CString>{"Carbon.xml"});
}

// File > Save of a Kelvo Graphics project shows the "Progress" window over
// the frame with the page text; it stays a moment after the write and then
// goes by itself.
TEST_F(KelvoPagesUse, SavingShowsTheProgressWindowWithThePageTextUntilAMomentAfterTheWrite) {
  CPrjDoc* project = OpenSavedRichProject("Porch.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "Lights");
  });
  ASSERT_NE(project, nullptr) << Said();
  // The open reads the installed themes under a window of the same caption.
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Progress") && frame->IsEnabled(); })) << Said();
  PumpUntilIdle();
  project->SetProjectModified(TRUE, TRUE);
  wxString shownText, shownCaption;
  bool frameWasDisabled = false;
  DialogHand hand("Progress", [&](wxDialog& dialog) {
    // The hand acts inside the save's own pumping, which closes the window
    // when its moment is over: the picture is taken at once, not after
    // waiting for the window to settle.
    frameWasDisabled = !frame->IsEnabled();
    shownCaption = dialog.GetTitle();
    shownText = Child<wxStaticText>(dialog, "m_text")->GetLabel();
    dialog.Update();
    KeepShot(QuickShot(dialog.GetScreenRect()), "kelvo-save-progress.png");
  });
  Choose(cmd::kSave);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("Progress") && frame->IsEnabled(); }, 10000))
      << Said();
  EXPECT_TRUE(frameWasDisabled);
  EXPECT_EQ(shownCaption, "Progress");
  EXPECT_EQ(shownText, "Saving pages. Please wait...");
  EXPECT_FALSE(project->IsModified());
  EXPECT_TRUE(messages.empty()) << Said();
}

// The project's working folder of the rich-page platform: the open fills
// it with its sub folders and the images the page's controls show, File >
// Save (under its progress window) leaves it so, and File > Close takes it
// away with the project.
TEST_F(KelvoPagesUse, TheWorkingFolderTheOpenFillsKeepsThePagesImagesThroughASaveAndGoesWithClose) {
  CPrjDoc* project = OpenSavedRichProject("Atrium.qvp", [](CPrjDoc& made) {
    qv::image::Image picture(4, 2, {30, 90, 200, 255});
    std::vector<std::uint8_t> png;
    qv::image::EncodePng(picture, png);
    auto sky = std::make_unique<CResourceItem>(&made, CResourceItem::kImage, CString("sky.png"), FALSE);
    sky->SetData(std::vector<BYTE>(png.begin(), png.end()));
    made.AddItem(std::move(sky));
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "Lights").ImageFile = "sky.png";
  });
  ASSERT_NE(project, nullptr) << Said();
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Progress") && frame->IsEnabled(); })) << Said();
  PumpUntilIdle();
  const std::string folder = qv::NativePath(project->GetPelixProjectFolder());
  // Below the control library's temporary folder, where the grid's picture
  // rows and the compile look for it too.
  const std::string pelix = qv::NativePath(shell->GetControlLibraryFolder(2)) + "/Pelix";
  EXPECT_EQ(folder, pelix + "/Atrium");
  const auto entries = [](const std::string& where) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(where, error))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> subFolders{"controls", "icons", "images", "sounds", "swfs", "themes"};
  EXPECT_EQ(entries(folder), subFolders);
  EXPECT_EQ(entries(folder + "/images"), std::vector<std::string>{"sky.png"});

  project->SetProjectModified(TRUE, TRUE);
  wxString shownText;
  DialogHand hand("Progress", [&](wxDialog& dialog) {
    shownText = Child<wxStaticText>(dialog, "m_text")->GetLabel();
    dialog.Update();
    KeepShot(QuickShot(dialog.GetScreenRect()), "kelvo-save-working-folder.png");
  });
  Choose(cmd::kSave);
  ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog("Progress") && frame->IsEnabled(); }, 10000))
      << Said();
  EXPECT_EQ(shownText, "Saving pages. Please wait...");
  EXPECT_FALSE(project->IsModified());
  EXPECT_EQ(entries(folder), subFolders);
  EXPECT_EQ(entries(folder + "/images"), std::vector<std::string>{"sky.png"});
  qv::image::Image written;
  ASSERT_TRUE(qv::image::Load(folder + "/images/sky.png", qv::image::Format::Png, written));
  EXPECT_EQ(written.Width(), 4);
  EXPECT_EQ(written.Pixel(3, 1), (qv::image::Rgba{30, 90, 200, 255}));

  Choose(cmd::kClose);
  ASSERT_TRUE(WaitUntil([&] { return GetQuorvelApp().GetProjectList().empty() && frame->GetPageTabCount() == 0; }))
      << Said();
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_TRUE(std::filesystem::exists(pelix));
  EXPECT_TRUE(messages.empty()) << Said();
}

TEST_F(KelvoPagesUse, AProjectsControlsShowOnTheirPageAndAClickSelectsOne) {
  CPrjDoc* project = OpenSavedRichProject("Lobby.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "Lights");
    richtest::AddControl(*main, 2, "Slider", CRect(40, 140, 400, 180), "Volume");
    richtest::AddControl(*main, 3, "Gauge", CRect(260, 220, 560, 380), "Level");
  });
  ASSERT_NE(project, nullptr) << Said();
  const CString path = project->GetPathName();
  ASSERT_TRUE(project->IsKelvoGraphicsProject());
  CPrjItem* main = project->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->GetFlashContainer().Children().size(), 3u);

  // The page opened from the project tree, as a designer opens it.
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  ASSERT_EQ(rich->Inside().Children().size(), 3u);
  EXPECT_EQ(rich->Inside().FindChild("C2")->label, "Volume");
  MovePointerAway();
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-3-controls.png"), "");

  // A click on the button selects it in the container, which draws it so.
  CPoint centre(120, 70);
  window->View()->DocToClient(centre);
  Click(window, wxPoint(centre.x, centre.y));
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection() == std::vector<std::string>{"C1"}; })) << Said();
  const wxImage selected = PageShot(window);
  EXPECT_EQ(CheckShot(selected, "kelvo-4-button-selected.png"), "");
  CPoint corner(40, 40);
  window->View()->DocToClient(corner);
  const COLORREF mark = qv::container::ThemeColours{}.selection;
  EXPECT_EQ(wxColour(selected.GetRed(corner.x, corner.y), selected.GetGreen(corner.x, corner.y),
                     selected.GetBlue(corner.x, corner.y)),
            wxColour(GetRValue(mark), GetGValue(mark), GetBValue(mark)));

  // The gauge sent to the back from its right-button menu (the third entry,
  // with the keys): the page keeps its controls in that order.
  auto answerMenu = std::make_shared<int>(0);
  window->Bind(wxEVT_MENU_OPEN, [answerMenu, this, window](wxMenuEvent& e) {
    e.Skip();
    const int downs = *answerMenu;
    if (downs <= 0) return;
    *answerMenu = 0;
    // The menu as the designer sees it, once drawn (the menu's own loop
    // runs this), then the entry chosen with the keys.
    window->CallAfter([this, window, downs] {
      const wxRect around(window->GetScreenPosition() + wxPoint(300, 250), wxSize(360, 260));
      EXPECT_EQ(CheckShot(PopupsPart(SettledShot(around, 3000), around), "kelvo-8-control-menu.png"), "");
      for (int i = 0; i < downs; ++i) m_sim.Char(WXK_DOWN);
      m_sim.Char(WXK_RETURN);
    });
  });
  CPoint gauge(400, 300);
  window->View()->DocToClient(gauge);
  ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(gauge.x, gauge.y)));
  *answerMenu = 3;
  m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return main->GetFlashContainer().Children()[0]->Name == "Gauge"; })) << Said();
  EXPECT_EQ(rich->Inside().FindChild("C3")->z, 0);

  // The Right arrow moves the button by a pixel; Delete takes the slider
  // off after a click selected it; Ctrl+S saves, and the file opened again
  // has the page as it was left.
  Click(window, wxPoint(centre.x, centre.y));
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection() == std::vector<std::string>{"C1"}; }));
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  mySWF* button = main->GetFlashContainer().FindChildById(1);
  Press(WXK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return button->Left == 41; })) << button->Left;
  CPoint slider(220, 160);
  window->View()->DocToClient(slider);
  Click(window, wxPoint(slider.x, slider.y));
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection() == std::vector<std::string>{"C2"}; }));
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return main->GetFlashContainer().Children().size() == 2; }));
  EXPECT_EQ(rich->Inside().FindChild("C2"), nullptr);
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-6-moved-and-deleted.png"), "");
  // Ctrl+Z brings the slider back on the page and into the container;
  // Ctrl+Y takes it off again.
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild("C2") != nullptr; })) << Said();
  EXPECT_EQ(main->GetFlashContainer().Children().size(), 3u);
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-7-delete-undone.png"), "");
  Press('y', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild("C2") == nullptr; })) << Said();
  EXPECT_EQ(main->GetFlashContainer().Children().size(), 2u);
  Press('s', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !project->IsModified(); }, 10000)) << Said();
  const std::string copy = File("panels/Copy.qvp");
  std::filesystem::copy_file(std::string(path.GetString()), copy);
  ASSERT_EQ(shell->OpenProjectFile(CString(copy.c_str())), CQuorvelShell::kOpened) << Said();
  CPrjItem* reopened = shell->GetActiveDocument()->FindPageByName("Main");
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->GetFlashContainer().Children().size(), 2u);
  EXPECT_EQ(reopened->GetFlashContainer().Children()[0]->Name, "Gauge");
  EXPECT_EQ(reopened->GetFlashContainer().Children()[1]->Left, 41);
  EXPECT_TRUE(messages.empty()) << Said();
}

// Every control locked, nothing selected, and "Unlock all locked objects"
// chosen over a control: the right press selected it on its way, the
// unlock lets the selection go, and the container asks for the page's own
// rows: the grid shows them (leaving the project's tree it showed) and
// nothing stays selected.
TEST_F(KelvoPagesUse, UnlockingEveryControlLeavesNothingSelectedAndTheGridShowsThePagesOwnRows) {
  CPrjDoc* project = OpenSavedRichProject("Locks.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "Lights");
    richtest::AddControl(*main, 2, "Slider", CRect(40, 140, 400, 180), "Volume");
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  CFlashContainer& box = main->GetFlashContainer();
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  CProperty* pageRows = box.GetPageRecord().PropertyRoot;
  ASSERT_NE(pageRows, nullptr);
  auto at = [&](int x, int y) {
    CPoint point(x, y);
    window->View()->DocToClient(point);
    return wxPoint(point.x, point.y);
  };
  // Both locked from the menu, then a click on the empty page.
  ChooseInPageMenu(window, CPoint(120, 70), "Lock/Unlock object");
  ChooseInPageMenu(window, CPoint(220, 160), "Lock/Unlock object");
  ASSERT_TRUE(WaitUntil([&] { return rich->AllLocked(); })) << Said();
  Click(window, at(700, 400));
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection().empty() && box.m_selection.empty(); })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == pageRows; })) << Said();
  // The project's item clicked in the tree: the grid shows the project's
  // own tree.
  CProperty* projectRows = project->GetProjectSWF().PropertyRoot;
  ASSERT_NE(projectRows, nullptr);
  ClickTreeItem(WorkspaceTree(), "Locks.qvp");
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == projectRows; })) << Said();

  ChooseInPageMenu(window, CPoint(120, 70), "Unlock all locked objects");
  ASSERT_TRUE(WaitUntil([&] { return !box.FindChildById(1)->Locked && !box.FindChildById(2)->Locked; })) << Said();
  EXPECT_TRUE(WaitUntil([&] {
    return box.m_selection.empty() && rich->Inside().Selection().empty() && grid->Rows().GetRootProperty() == pageRows;
  })) << "selected "
      << box.m_selection.size() << ", grid on " << grid->Rows().GetRootProperty();
  EXPECT_EQ(rich->SelectedChild(), nullptr);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-unlocked-page-rows.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

TEST_F(KelvoPagesUse, AButtonDraggedFromTheControlBrowserIsPlacedDraggedResizedAndEditedInTheGrid) {
  shell->LoadControlLibrary();
  GridSession session = OpenProjectOfPanel("PELIX-UI");
  ASSERT_NE(session.page, nullptr) << Said();
  qv::windows::CPageViewWindow* window = session.window;
  CRichPageSession* rich = window->View()->GetRichPage();
  ASSERT_NE(rich, nullptr);
  CFlashContainer& box = session.page->GetFlashContainer();
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);

  // The browser from the View menu, its Buttons folder in large icons.
  Choose(cmd::kControlBrowser);
  auto* bar = dynamic_cast<qv::windows::CControlBrowserBar*>(frame->Aui().GetPane("ControlBrowser").window);
  ASSERT_NE(bar, nullptr);
  bar->SetViewMode(CControlBrowserModel::kListLarge);
  qv::windows::CFolderBarModel& folders = bar->Folders();
  ASSERT_TRUE(WaitUntil([&] { return bar->IsShownOnScreen() && folders.GetFolderCount() == 5; }));
  ASSERT_TRUE(RepeatUntil(
      [&] {
        const wxSize size = bar->GetClientSize();
        const CRect r = folders.FolderRect(0, CRect(0, 0, size.x, size.y));
        Click(bar, wxPoint(r.CenterPoint().x, r.CenterPoint().y));
      },
      [&] { return folders.GetSelected() == 0; }, 3, 3000));
  wxListCtrl* list = bar->List();
  // The folder holds the Advanced Button beside it.
  ASSERT_TRUE(WaitUntil([&] { return list->FindItem(-1, "Button") != wxNOT_FOUND; }));
  const long shown = list->FindItem(-1, "Button");

  // The button dragged onto the page: what the browser's drag carries is
  // let go over the page, at the point under the pointer. (The toolkit's
  // drag runs a loop of its own that synthetic input does not finish under
  // the test server, so the drop is handed to the page's drop target as
  // the toolkit hands it.)
  CPoint target(120, 100);
  window->View()->DocToClient(target);
  auto* drop = dynamic_cast<wxTextDropTarget*>(window->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->OnDragOver(target.x, target.y, wxDragCopy), wxDragCopy);
  ASSERT_TRUE(drop->OnDropText(
      target.x, target.y,
      qv::windows::CControlBrowserBar::DragText(CString(list->GetItemText(shown).utf8_string().c_str()))))
      << Said();
  ASSERT_EQ(box.Children().size(), 1u);
  mySWF* button = box.Children().front().get();
  EXPECT_EQ(button->Name, "Button");
  EXPECT_EQ(CRect(button->Left, button->Top, button->Left + button->Width, button->Top + button->Height),
            CRect(120, 100, 240, 150));
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection() == std::vector<std::string>{"C1"}; })) << Said();
  // Its tree in the grid.
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == button->PropertyRoot; })) << Said();
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-9-button-dropped.png"), "");
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-10-button-in-grid.png"), "");

  // Dragged by (60, 40) with the mouse, then its corner pulled by (40, 20).
  auto drag = [&](CPoint a, CPoint b) {
    window->View()->DocToClient(a);
    window->View()->DocToClient(b);
    ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(a.x, a.y)));
    m_sim.MouseDown();
    WaitForButton(true);
    for (int i = 1; i <= 8; ++i)
      m_sim.MouseMove(window->ClientToScreen(wxPoint(a.x + (b.x - a.x) * i / 8, a.y + (b.y - a.y) * i / 8)));
    m_sim.MouseUp();
    WaitForButton(false);
  };
  drag(CPoint(160, 120), CPoint(220, 160));
  ASSERT_TRUE(WaitUntil([&] { return button->Left == 180 && button->Top == 140; }))
      << button->Left << "," << button->Top;
  drag(CPoint(298, 188), CPoint(338, 208));
  ASSERT_TRUE(WaitUntil([&] { return button->Width == 160 && button->Height == 70; }))
      << button->Width << "x" << button->Height;
  EXPECT_EQ(rich->Inside().FindChild("C1")->normal, (qv::container::Geometry{180, 140, 160, 70}));
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-11-button-moved-and-sized.png"), "");
  // The grid's place and size rows show where the control is now.
  const auto gridCell = [&](const char* key) {
    const int row = grid->Rows().FindRow(button->PropertyRoot->FindPropertyByKey(key, 0));
    const wxPGProperty* cell = row >= 0 ? grid->GetRowProperty(row) : nullptr;
    return cell ? cell->GetValueAsString() : wxString("(no row)");
  };
  EXPECT_TRUE(WaitUntil([&] {
    return gridCell("Root.Properties.PositionAndSize.Left") == "180" &&
           gridCell("Root.Properties.PositionAndSize.Top") == "140" &&
           gridCell("Root.Properties.PositionAndSize.Width") == "160" &&
           gridCell("Root.Properties.PositionAndSize.Height") == "70";
  })) << gridCell("Root.Properties.PositionAndSize.Left")
      << " " << gridCell("Root.Properties.PositionAndSize.Width");
  SyncWithServer();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-11-grid-after-move.png"), "");

  // Its label typed into the grid reaches the control; Ctrl+Z takes it back.
  const int labelRow = grid->Rows().FindRow(button->PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0));
  ASSERT_GE(labelRow, 0);
  grid->EditRow(labelRow, "Lights");
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild("C1")->label == "Lights"; })) << Said();
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(window, *window->View()), "kelvo-12-label-edited.png"), "");
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild("C1")->label == "Button"; })) << Said();
  // The control stays selected, and the grid keeps showing its tree with
  // the value the undo gave back.
  auto gridShowsButton = [&](const char* text) {
    if (grid->Rows().GetRootProperty() != button->PropertyRoot) return false;
    const int row = grid->Rows().FindRow(button->PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0));
    const wxPGProperty* cell = grid->GetRowProperty(row);
    return cell && cell->GetValueAsString() == text;
  };
  ASSERT_TRUE(WaitUntil([&] { return gridShowsButton("Button"); })) << grid->Rows().GetRootProperty();
  // The resize, the move and the drop go back one step each.
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return button->Width == 120; }));
  ASSERT_TRUE(WaitUntil([&] {
    return rich->Inside().Selection() == std::vector<std::string>{"C1"} && gridShowsButton("Button");
  })) << grid->Rows().GetRootProperty();
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return button->Left == 120; }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return box.Children().empty() && rich->Inside().Children().empty(); })) << Said();
  // Ctrl+Y four times gives it all back; Ctrl+S saves, and the file opened
  // again has the button as it was left, its tree with it.
  for (int i = 0; i < 4; ++i) Press('y', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] {
    return rich->Inside().FindChild("C1") && rich->Inside().FindChild("C1")->label == "Lights";
  })) << Said();
  button = box.Children().front().get();
  EXPECT_EQ(CRect(button->Left, button->Top, button->Left + button->Width, button->Top + button->Height),
            CRect(180, 140, 340, 210));
  CPrjDoc* project = shell->GetActiveDocument();
  Press('s', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !project->IsModified(); }, 10000)) << Said();
  const std::string copy = File("panels/Copy.qvp");
  std::filesystem::copy_file(std::string(project->GetPathName().GetString()), copy);
  ASSERT_EQ(shell->OpenProjectFile(CString(copy.c_str())), CQuorvelShell::kOpened) << Said();
  CPrjItem* reopened = shell->GetActiveDocument()->FindPageByName("Main");
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->GetFlashContainer().Children().size(), 1u);
  const mySWF& saved = *reopened->GetFlashContainer().Children().front();
  EXPECT_EQ(saved.Name, "Button");
  EXPECT_EQ(CRect(saved.Left, saved.Top, saved.Left + saved.Width, saved.Top + saved.Height),
            CRect(180, 140, 340, 210));
  ASSERT_NE(saved.PropertyRoot, nullptr);
  const CProperty* label = saved.PropertyRoot->FindPropertyByKey("Root.Properties.Label", 0);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetValue(), "Lights");
  EXPECT_TRUE(messages.empty()) << Said();
}

TEST_F(KelvoPagesUse, ControlsAreCopiedAndPastedOnTheirPageAndAnotherAndThePageMenuSetsGridJoinsAndLocks) {
  CPrjDoc* project = OpenSavedRichProject("Hall.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    made.CreatePageItem("Other", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "Lights")
        .PropertyRoot->AddChildProperty("PressJoin", "PressJoin", 1, 0)
        ->SetValue("12");
    richtest::AddControl(*main, 2, "Slider", CRect(40, 140, 400, 180), "Volume")
        .PropertyRoot->AddChildProperty("AnalogJoin", "AnalogJoin", 1, 0)
        ->SetValue("3");
    richtest::AddControl(*main, 3, "Gauge", CRect(460, 220, 760, 380), "Level");
    CPrjItem* popup = made.CreatePageItem("Popup", TRUE);
    popup->SetPageSize(200, 100);
    richtest::AddControl(*popup, 1, "Button", CRect(10, 10, 110, 50), "Close");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  CPrjItem* other = project->FindPageByName("Other");
  ASSERT_TRUE(main && other);
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  CFlashContainer& box = main->GetFlashContainer();
  auto at = [&](int x, int y) {
    CPoint point(x, y);
    window->View()->DocToClient(point);
    return wxPoint(point.x, point.y);
  };

  // The button, and the slider with Ctrl, copied with Edit > Copy and
  // pasted with Ctrl+V: the copies 8 right and down, selected.
  Click(window, at(120, 70));
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection() == std::vector<std::string>{"C1"}; })) << Said();
  ASSERT_TRUE(m_mouse.MoveTo(window, at(220, 160)));
  m_sim.KeyDown(WXK_CONTROL);
  m_sim.MouseClick();
  m_sim.KeyUp(WXK_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection().size() == 2; })) << Said();
  Choose(cmd::kCopy);
  EXPECT_EQ(shell->RichClipboard().controls.size(), 2u);
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return box.Children().size() == 5; })) << Said();
  EXPECT_EQ(CRect(box.Children()[3]->Left, box.Children()[3]->Top, 0, 0), CRect(48, 48, 0, 0));
  EXPECT_EQ(box.Children()[4]->Top, 148);
  EXPECT_EQ(rich->Inside().Selection(), (std::vector<std::string>{"C4", "C5"}));
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-13-controls-pasted.png"), "");
  // Ctrl+Z takes the whole paste back.
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return box.Children().size() == 3 && !rich->Inside().FindChild("C4"); })) << Said();

  // On the other page, Edit > Paste puts them on the copied places.
  frame->ShowPage(*project, *other);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == other; }));
  qv::windows::CPageViewWindow* second = WaitForActivePageView();
  ASSERT_NE(second, nullptr);
  Choose(cmd::kPaste);
  ASSERT_EQ(other->GetFlashContainer().Children().size(), 2u);
  EXPECT_EQ(other->GetFlashContainer().Children()[0]->Left, 40);
  EXPECT_EQ(other->GetFlashContainer().Children()[1]->Top, 140);
  EXPECT_EQ(CheckShot(PageShot(second), "kelvo-14-pasted-on-another-page.png"), "");

  // Back on the first page: its menu over empty space sets the grid's
  // spacing in the Page Grid Size dialog.
  frame->ShowPage(*project, *main);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; }));
  window = WaitForActivePageView();
  rich = window->View()->GetRichPage();
  DialogHand gridSize(qv::windows::CPageGridSizeModel::kTitle, [&](wxDialog& dialog) {
    for (const char* name : {"m_width", "m_height"}) {
      auto* combo = Child<wxComboBox>(dialog, name);
      ASSERT_NE(combo, nullptr) << name;
      EXPECT_EQ(combo->GetValue(), "32");
      EXPECT_EQ(combo->GetCount(), 5u);
      Click(combo, wxPoint(12, combo->GetClientSize().y / 2));
      m_sim.Char('a', wxMOD_CONTROL);
      m_sim.Text("16");
      EXPECT_TRUE(WaitUntil([&] { return combo->GetValue() == "16"; }, 2000));
    }
    Shoot(dialog, "kelvo-15-page-grid-size.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  ChooseInPageMenu(window, CPoint(900, 100), "Set grid pixel size", "kelvo-16-page-menu.png");
  ASSERT_TRUE(WaitUntil([&] { return gridSize.Seen() && main->GetPageData()->m_nGridX == 16; }, 10000)) << Said();
  EXPECT_EQ(main->GetPageData()->m_nGridY, 16);
  EXPECT_EQ(rich->Inside().EditingAids().gridX, 16);

  // Show Assigns: every control shows its joins.
  ChooseInPageMenu(window, CPoint(900, 100), "Show Assigns");
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().EditingAids().joins; })) << Said();
  EXPECT_EQ(rich->Inside().FindChild("C1")->joins, "D12");
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-17-joins-shown.png"), "");
  ChooseInPageMenu(window, CPoint(900, 100), "Show Assigns");
  ASSERT_TRUE(WaitUntil([&] { return !rich->Inside().EditingAids().joins; })) << Said();

  // Lock Selected Objects over the selected button and slider: the arrows
  // move them no more; Unlock all locked objects frees them again.
  Click(window, at(120, 70));
  ASSERT_TRUE(m_mouse.MoveTo(window, at(220, 160)));
  m_sim.KeyDown(WXK_CONTROL);
  m_sim.MouseClick();
  m_sim.KeyUp(WXK_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection().size() == 2; })) << Said();
  ChooseInPageMenu(window, CPoint(120, 70), "Lock Selected Objects");
  ASSERT_TRUE(WaitUntil([&] { return box.FindChildById(1)->Locked && box.FindChildById(2)->Locked; })) << Said();
  EXPECT_EQ(box.FindChildById(3)->Locked, 0);
  ChooseInPageMenu(window, CPoint(600, 300), "Lock Selected Objects");
  ASSERT_TRUE(WaitUntil([&] { return box.FindChildById(3)->Locked; })) << Said();
  ChooseInPageMenu(window, CPoint(600, 300), "Unlock all locked objects");
  ASSERT_TRUE(WaitUntil([&] { return !box.FindChildById(1)->Locked && !box.FindChildById(3)->Locked; })) << Said();

  // Draw > Subpage... and a click near the page's corner: the subpage
  // chosen in its sheet is placed where it fits, the container having it.
  Choose(qv::views::kCmdToolSubpage);
  DialogHand sheet("Insert Subpage Reference Object", [&](wxDialog& dialog) {
    Shoot(dialog, "kelvo-18-subpage-sheet.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(window, at(950, 560));
  ASSERT_TRUE(WaitUntil([&] { return sheet.Seen() && box.Children().size() == 4; }, 10000)) << Said();
  const mySWF& reference = *box.Children().back();
  EXPECT_TRUE(reference.IsSubpageRef);
  EXPECT_EQ(reference.Name, "Popup");
  EXPECT_EQ(CRect(reference.Left, reference.Top, reference.Left + reference.Width, reference.Top + reference.Height),
            CRect(824, 500, 1024, 600));
  const std::string idText = "S" + std::to_string(reference.SwfId);
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild(idText) != nullptr; })) << Said();
  EXPECT_EQ(rich->Inside().Subpages().size(), 1u);
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-19-subpage-reference.png"), "");
  // Ctrl+Z takes it off again.
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return box.Children().size() == 3 && !rich->Inside().FindChild(idText); })) << Said();

  // Another project opened beside it: Edit > Paste on its page puts the
  // copied controls there.
  const CString otherPath = Path("panels/Annex.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(otherPath, "PELIX-UI"));
    made->CreatePageItem("Foyer", FALSE);
    ASSERT_TRUE(made->OnSaveDocument(otherPath));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(otherPath), CQuorvelShell::kOpened) << Said();
  CPrjDoc* annex = shell->GetActiveDocument();
  ASSERT_NE(annex, project);
  CPrjItem* foyer = annex->FindPageByName("Foyer");
  qv::windows::CPageViewWindow* there = OpenRichPageFromTree(foyer);
  ASSERT_NE(there, nullptr);
  Choose(cmd::kPaste);
  ASSERT_EQ(foyer->GetFlashContainer().Children().size(), 2u) << Said();
  EXPECT_EQ(foyer->GetFlashContainer().Children()[0]->Left, 40);
  EXPECT_EQ(there->View()->GetRichPage()->Inside().Selection(), (std::vector<std::string>{"C1", "C2"}));
  EXPECT_TRUE(annex->IsModified());
  EXPECT_EQ(CheckShot(PageShot(there), "kelvo-20-pasted-in-another-project.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
  shell->RichClipboard().Clear();
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// A subpage shown on a page through a reference: placed with Draw >
// Subpage..., the reference shows the subpage's controls once the
// container has the subpage; the subpage edited in its own view, the page
// shows the change; the reference's placement undone.
TEST_F(KelvoPagesUse, AReferenceShowsItsSubpagesControlsAndFollowsTheSubpagesEdits) {
  CPrjDoc* project = OpenSavedRichProject("Lobby.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Gauge", CRect(40, 40, 340, 200), "Level");
    CPrjItem* popup = made.CreatePageItem("Popup", TRUE);
    popup->SetPageSize(400, 240);
    richtest::AddControl(*popup, 1, "Button", CRect(20, 20, 180, 80), "Close");
    richtest::AddControl(*popup, 2, "Slider", CRect(20, 120, 380, 170), "Volume");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  CPrjItem* popup = project->FindPageByName("Popup");
  ASSERT_TRUE(main && popup);
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  CFlashContainer& box = main->GetFlashContainer();
  auto at = [&](qv::windows::CPageViewWindow* in, int x, int y) {
    CPoint point(x, y);
    in->View()->DocToClient(point);
    return wxPoint(point.x, point.y);
  };
  Choose(qv::views::kCmdToolSubpage);
  DialogHand sheet("Insert Subpage Reference Object", [&](wxDialog& dialog) { Click(dialog.FindWindow(wxID_OK)); });
  Click(window, at(window, 500, 300));
  ASSERT_TRUE(WaitUntil([&] { return sheet.Seen() && box.Children().size() == 2; }, 10000)) << Said();
  const int id = box.Children().back()->SwfId;
  const std::string idText = "S" + std::to_string(id);
  const int pageId = project->GetPageIndex("Popup");
  // Loaded once the container confirmed the subpage, and selected.
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild(idText) && box.m_pendingSubpageRefs.empty(); }))
      << Said();
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection() == std::vector<std::string>{idText}; })) << Said();
  ASSERT_NE(rich->Inside().FindSubpage(pageId), nullptr);
  EXPECT_EQ(rich->Inside().FindSubpage(pageId)->children.size(), 2u);
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-21-reference-shows-subpage.png"), "");
  Choose(qv::views::kCmdToolSelect);

  // The subpage opened from the tree: its button clicked and moved right
  // with the arrow key.
  qv::windows::CPageViewWindow* onPopup = OpenRichPageFromTree(popup);
  ASSERT_NE(onPopup, nullptr);
  CRichPageSession* popupRich = onPopup->View()->GetRichPage();
  Click(onPopup, at(onPopup, 100, 50));
  ASSERT_TRUE(WaitUntil([&] { return popupRich->Inside().Selection() == std::vector<std::string>{"C1"}; })) << Said();
  onPopup->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return onPopup->HasFocus(); }));
  for (int i = 0; i < 3; ++i) Press(WXK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return popup->GetFlashContainer().FindChildById(1)->Left > 20; })) << Said();
  const int left = popup->GetFlashContainer().FindChildById(1)->Left;
  // The page showing it has the subpage again, with the button moved.
  ASSERT_TRUE(WaitUntil([&] {
    const qv::container::SubpageContents* shown = rich->Inside().FindSubpage(pageId);
    return shown && !shown->children.empty() && shown->children[0].normal.left == left;
  })) << Said();
  // The slider deleted there: the reference shows the button alone.
  Click(onPopup, at(onPopup, 200, 145));
  ASSERT_TRUE(WaitUntil([&] { return popupRich->Inside().Selection() == std::vector<std::string>{"C2"}; })) << Said();
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] {
    const qv::container::SubpageContents* shown = rich->Inside().FindSubpage(pageId);
    return shown && shown->children.size() == 1;
  })) << Said();
  frame->ShowPage(*project, *main);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; }));
  window = WaitForActivePageView();
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-22-reference-follows-subpage.png"), "");

  // Ctrl+Z on the page takes the reference off again.
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return box.Children().size() == 1 && !rich->Inside().FindChild(idText); })) << Said();
  EXPECT_TRUE(messages.empty()) << Said();
}

// A subpage dragged with the mouse from the project tree onto a rich
// page's view: the page's container shows a reference to it where it was
// let go, with the subpage's controls; the reference is the one selected,
// the tree lists it below the page, and Ctrl+Z on the page takes it away.
class KelvoSubpageDropUse : public KelvoPagesUse {};

TEST_F(KelvoSubpageDropUse, ASubpageDraggedFromTheTreeOntoARichPageBecomesAReferenceWhereItIsDropped) {
  CPrjDoc* project = OpenSavedRichProject("Dropped.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Gauge", CRect(40, 40, 340, 200), "Level");
    CPrjItem* popup = made.CreatePageItem("Popup", TRUE);
    popup->SetPageSize(300, 120);
    richtest::AddControl(*popup, 1, "Button", CRect(20, 20, 180, 80), "Close");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  CPrjItem* popup = project->FindPageByName("Popup");
  ASSERT_TRUE(main && popup);
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  CFlashContainer& box = main->GetFlashContainer();
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild("C1") != nullptr; })) << Said();
  ASSERT_EQ(box.Children().size(), 1u);
  PumpUntilIdle();

  // The subpage's item in the project tree, where the tree shows it.
  qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
  ASSERT_NE(bar, nullptr);
  qv::windows::CWorkspaceTree* tree = bar->ProjectTree();
  qv::windows::CPrjTreeModel& model = bar->ProjectModel();
  const qv::windows::TreeItem item = model.GetPageItem(popup);
  ASSERT_NE(item, qv::windows::kNoTreeItem);
  bar->ShowModels();
  const wxTreeItemId shown = tree->ItemOf(item);
  ASSERT_TRUE(shown.IsOk());
  tree->EnsureVisible(shown);
  wxRect label;
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(tree) && tree->GetBoundingRect(shown, label, true); }));
  const wxPoint from(label.x + std::min(label.width / 2, 20), label.y + label.height / 2);
  // Let go over the page's free part, right of the gauge.
  CPoint drop(420, 60);
  window->View()->DocToClient(drop);
  const wxPoint to = tree->ScreenToClient(window->ClientToScreen(wxPoint(drop.x, drop.y)));
  ASSERT_TRUE(m_mouse.Drag(tree, from, to, 10));

  ASSERT_TRUE(WaitUntil([&] { return box.Children().size() == 2; }, 10000)) << Said();
  mySWF* reference = box.Children().back().get();
  EXPECT_TRUE(reference->IsSubpageRef);
  EXPECT_EQ(reference->Name, "Popup");
  EXPECT_LE(std::abs(reference->Left - 420), 3) << reference->Left;
  EXPECT_LE(std::abs(reference->Top - 60), 3) << reference->Top;
  const std::string idText = "S" + std::to_string(reference->SwfId);
  const int pageId = project->GetPageIndex("Popup");
  // Shown once the container has the subpage, and selected.
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild(idText) && box.m_pendingSubpageRefs.empty(); }))
      << Said();
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection() == std::vector<std::string>{idText}; })) << Said();
  ASSERT_NE(rich->Inside().FindSubpage(pageId), nullptr);
  EXPECT_EQ(rich->Inside().FindSubpage(pageId)->children.size(), 1u);
  // The tree lists the reference below the page.
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<qv::windows::TreeItem> below = model.GetChildren(model.GetPageItem(main));
    return below.size() == 1 && qv::windows::CPrjTreeModel::CutJoin(model.GetText(below.front())) == "Popup";
  })) << Said();
  EXPECT_TRUE(main->IsModified());
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-subpage-dropped-from-tree.png"), "");

  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return box.Children().size() == 1 && !rich->Inside().FindChild(idText); })) << Said();
  EXPECT_TRUE(messages.empty()) << Said();
}

// A subpage edited in its own view while a page shows it through a
// reference (the page follows the edit), and its changes discarded as the
// editors close (Window > Close All with the keys: No for the subpage,
// Cancel for the page, which so stays open): the page shows the subpage as
// it was again, and so does the subpage's own view.
TEST_F(KelvoPagesUse, ASubpageWhoseChangesAreDiscardedIsShownAsItWasOnThePageThatShowsIt) {
  CPrjDoc* project = OpenSavedRichProject("Discard.qvp", [](CPrjDoc& made) {
    // The subpage first: Close All asks about it before the page.
    CPrjItem* popup = made.CreatePageItem("Popup", TRUE);
    popup->SetPageSize(400, 240);
    richtest::AddControl(*popup, 1, "Button", CRect(20, 20, 180, 80), "Close");
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Gauge", CRect(40, 40, 340, 200), "Level");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  CPrjItem* popup = project->FindPageByName("Popup");
  ASSERT_TRUE(main && popup);
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CFlashContainer& box = main->GetFlashContainer();
  auto at = [&](qv::windows::CPageViewWindow* in, int x, int y) {
    CPoint point(x, y);
    in->View()->DocToClient(point);
    return wxPoint(point.x, point.y);
  };
  Choose(qv::views::kCmdToolSubpage);
  DialogHand sheet("Insert Subpage Reference Object", [&](wxDialog& dialog) { Click(dialog.FindWindow(wxID_OK)); });
  Click(window, at(window, 400, 260));
  ASSERT_TRUE(WaitUntil([&] { return sheet.Seen() && box.Children().size() == 2; }, 10000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return box.m_pendingSubpageRefs.empty(); })) << Said();
  Choose(qv::views::kCmdToolSelect);
  const int pageId = project->GetPageIndex("Popup");
  const auto shownLeft = [&] {
    qv::windows::CPageViewWindow* shows = frame->PageViewOfTab(FindTab(frame, main));
    CRichPageSession* session = shows && shows->View() ? shows->View()->GetRichPage() : nullptr;
    const qv::container::SubpageContents* shown = session ? session->Inside().FindSubpage(pageId) : nullptr;
    return shown && !shown->children.empty() ? shown->children[0].normal.left : -1;
  };
  ASSERT_TRUE(WaitUntil([&] { return shownLeft() == 20; })) << Said();

  // The subpage's button moved right with the arrow keys: the page follows.
  qv::windows::CPageViewWindow* onPopup = OpenRichPageFromTree(popup);
  ASSERT_NE(onPopup, nullptr);
  CRichPageSession* popupRich = onPopup->View()->GetRichPage();
  Click(onPopup, at(onPopup, 100, 50));
  ASSERT_TRUE(WaitUntil([&] { return popupRich->Inside().Selection() == std::vector<std::string>{"C1"}; })) << Said();
  onPopup->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return onPopup->HasFocus(); }));
  for (int i = 0; i < 6; ++i) Press(WXK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return popup->GetFlashContainer().FindChildById(1)->Left > 20; })) << Said();
  const int moved = popup->GetFlashContainer().FindChildById(1)->Left;
  ASSERT_TRUE(WaitUntil([&] { return shownLeft() == moved; })) << Said();

  ASSERT_TRUE(popup->IsModified());
  ASSERT_TRUE(main->IsModified());
  ASSERT_GT(popup->GetSnapshotCount(), 0);
  ASSERT_GT(main->GetSnapshotCount(), 0);
  // Window > Close All: the subpage's changes discarded, the page kept open.
  std::vector<std::string> asked;
  const auto askedText = [&] {
    std::string all;
    for (const std::string& text : asked) all += text + "\n";
    return all;
  };
  std::optional<shelltest::ScopedAnswer> answering;
  answering.emplace(answer, [&](const qv::ui::MessageBoxRequest& request) {
    asked.push_back(request.text.GetString());
    return request.text.Find("Popup") >= 0 ? IDNO : IDCANCEL;
  });
  wxMenu* windowMenu = frame->GetMenuBar()->GetMenu(static_cast<size_t>(frame->GetMenuBar()->FindMenu("Window")));
  ASSERT_NE(windowMenu, nullptr);
  const auto downsTo = [&] {
    windowMenu->UpdateUI();
    int downs = 0;
    for (wxMenuItem* entry : windowMenu->GetMenuItems()) {
      if (entry->IsSeparator() || !entry->IsEnabled()) continue;
      ++downs;
      if (entry->GetId() == qv::windows::ToWxId(cmd::kCloseAll)) return downs;
    }
    return 0;
  };
  {
    const wxRect area = frame->GetScreenRect().Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    MenuPickHand pick(frame, downsTo, m_sim, area, nullptr, 0.002);
    SyncWithServer();
    Press('w', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the Window menu did not open";
    ASSERT_TRUE(WaitUntil([&] { return asked.size() == 2; }, 20000))
        << askedText() << Said() << " tabs " << frame->GetPageTabCount();
  }
  answering.reset();
  EXPECT_EQ(asked,
            (std::vector<std::string>{"The page Popup has been modified. Would you like to keep your changes ?",
                                      "The page Main has been modified. Would you like to keep your changes ?"}));
  PumpUntilIdle();
  EXPECT_EQ(popup->GetFlashContainer().FindChildById(1)->Left, 20);
  ASSERT_TRUE(WaitUntil([&] { return shownLeft() == 20; })) << Said();
  frame->ShowPage(*project, *main);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; }));
  window = WaitForActivePageView();
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-discarded-subpage-shown-as-it-was.png"), "");
  EXPECT_EQ(messages, asked) << Said();
}

// A subpage shown on a page by a subpage host: the subpage edited in its
// own view with the arrow keys, the page's container has it again.
TEST_F(KelvoPagesUse, ASubpageHostFollowsTheEditsOfTheSubpageItShows) {
  CPrjDoc* project = OpenSavedRichProject("Hall.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    mySWF& list = richtest::AddControl(*main, 1, "List", CRect(40, 40, 440, 280), "Rooms");
    list.IsSubpageHost = 1;
    list.PropertyRoot->AddChildProperty("Subpage", "Subpage", 49, 0)->SetValue("Popup");
    CPrjItem* popup = made.CreatePageItem("Popup", TRUE);
    popup->SetPageSize(400, 240);
    richtest::AddControl(*popup, 1, "Button", CRect(20, 20, 180, 80), "Close");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  CPrjItem* popup = project->FindPageByName("Popup");
  ASSERT_TRUE(main && popup);
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  const int pageId = project->GetPageIndex("Popup");
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild("C1") != nullptr; })) << Said();
  auto at = [&](qv::windows::CPageViewWindow* in, int x, int y) {
    CPoint point(x, y);
    in->View()->DocToClient(point);
    return wxPoint(point.x, point.y);
  };
  qv::windows::CPageViewWindow* onPopup = OpenRichPageFromTree(popup);
  ASSERT_NE(onPopup, nullptr);
  CRichPageSession* popupRich = onPopup->View()->GetRichPage();
  Click(onPopup, at(onPopup, 100, 50));
  ASSERT_TRUE(WaitUntil([&] { return popupRich->Inside().Selection() == std::vector<std::string>{"C1"}; })) << Said();
  onPopup->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return onPopup->HasFocus(); }));
  for (int i = 0; i < 4; ++i) Press(WXK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return popup->GetFlashContainer().FindChildById(1)->Left > 20; })) << Said();
  const int left = popup->GetFlashContainer().FindChildById(1)->Left;
  ASSERT_TRUE(WaitUntil([&] {
    const qv::container::SubpageContents* shown = rich->Inside().FindSubpage(pageId);
    return shown && !shown->children.empty() && shown->children[0].normal.left == left;
  })) << Said();
  frame->ShowPage(*project, *main);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; }));
  window = WaitForActivePageView();
  // The live update is over: the page's selection reaches the designer again.
  ASSERT_TRUE(
      WaitUntil([&] { return window->View()->GetRichPage()->Container().GetPageView()->liveUpdateCount == 0; }));
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-subpage-host-follows-subpage.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// A page whose placement grid snaps: the container holds the snap off
// while the page's controls load and until the first control moves (an
// arrow key) or comes (a drop from the library); a press on a row of the
// page's tree in the grid turns it off again. The page keeps its setting.
TEST_F(KelvoPagesUse, ThePagesSnapWaitsForTheFirstMoveOrDropAfterLoadingAndAGridPressTurnsItOff) {
  CPrjDoc* project = OpenSavedRichProject("Snap.qvp", [](CPrjDoc& made) {
    for (const char* name : {"Main", "Other"}) {
      CPrjItem* page = made.CreatePageItem(name, FALSE);
      page->GetPageData()->m_bSnapToGrid = 1;
      page->GetPageData()->m_nGridX = page->GetPageData()->m_nGridY = 20;
      richtest::AddControl(*page, 1, "Button", CRect(40, 40, 200, 100), "Lights");
    }
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  CFlashContainer& box = main->GetFlashContainer();
  const auto snapping = [&] { return rich->Inside().EditingAids().snap; };
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild("C1") != nullptr; })) << Said();
  PumpUntilIdle();
  EXPECT_FALSE(snapping());
  EXPECT_FALSE(box.IsPlacementGridSnapOn());
  EXPECT_EQ(main->GetPageData()->m_bSnapToGrid, 1);
  // The button clicked and moved with the Right arrow: the snap is back.
  ASSERT_TRUE(ClickToSelectAndFocus(window, CPoint(120, 70), "C1")) << Said();
  Press(WXK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return box.FindChildById(1)->Left != 40; })) << Said();
  ASSERT_TRUE(WaitUntil(snapping)) << Said();
  EXPECT_TRUE(box.IsPlacementGridSnapOn());
  // A press on the name of one of the button's rows in the grid.
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetRootProperty() == box.FindChildById(1)->PropertyRoot; }));
  PumpUntilIdle();
  const int row = grid->Rows().FindRow(box.FindChildById(1)->PropertyRoot->FindPropertyByName("Label", 1));
  ASSERT_GE(row, 0);
  grid->EnsureVisible(grid->GetRowProperty(row));
  PumpUntilIdle();
  const wxRect cell = grid->ValueCellOnScreen(row);
  Click(grid, grid->ScreenToClient(wxPoint(grid->ClientToScreen(wxPoint(0, 0)).x + grid->GetSplitterPosition() / 2,
                                           cell.y + cell.height / 2)));
  ASSERT_TRUE(WaitUntil([&] { return !snapping(); })) << Said();
  EXPECT_FALSE(box.IsPlacementGridSnapOn());
  EXPECT_EQ(main->GetPageData()->m_bSnapToGrid, 1);

  // Another page: loaded with the snap held off, which a control dropped
  // from the library brings back.
  CPrjItem* other = project->FindPageByName("Other");
  qv::windows::CPageViewWindow* second = OpenRichPageFromTree(other);
  ASSERT_NE(second, nullptr);
  CRichPageSession* secondRich = second->View()->GetRichPage();
  ASSERT_TRUE(WaitUntil([&] { return secondRich->Inside().FindChild("C1") != nullptr; })) << Said();
  PumpUntilIdle();
  EXPECT_FALSE(secondRich->Inside().EditingAids().snap);
  CPoint at(300, 300);
  second->View()->DocToClient(at);
  auto* drop = dynamic_cast<wxTextDropTarget*>(second->GetDropTarget());
  ASSERT_NE(drop, nullptr);
  ASSERT_TRUE(drop->OnDropText(at.x, at.y, qv::windows::CControlBrowserBar::DragText("Button")));
  ASSERT_TRUE(WaitUntil([&] { return other->GetFlashContainer().Children().size() == 2; })) << Said();
  EXPECT_TRUE(secondRich->Inside().EditingAids().snap);
  EXPECT_TRUE(messages.empty()) << Said();
}

// The shipped library's Subpage List, dropped on a page from the control
// browser: the subpage chosen in its "Subpage" row is sent to the page's
// container and the list shown with it; a second list on another page
// cannot take a subpage the first one shows (the designer is told why).
TEST_F(KelvoPagesUse, ASubpageListFromTheLibraryShowsTheSubpageChosenInItsRowOnOnePageOnly) {
  CPrjDoc* project = OpenSavedRichProject("Lists.qvp", [](CPrjDoc& made) {
    made.CreatePageItem("Main", FALSE);
    made.CreatePageItem("Other", FALSE);
    CPrjItem* popup = made.CreatePageItem("Popup", TRUE);
    popup->SetPageSize(300, 80);
    richtest::AddControl(*popup, 1, "Button", CRect(10, 10, 150, 60), "Close");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  const int popupId = project->GetPageIndex("Popup");
  ASSERT_NE(shell->GetFlashCtrlMgr().GetControlByName("Subpage List"), nullptr);
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  // The list dropped on a page as the browser's drop hands it over; its
  // rows in the grid.
  auto dropList = [&](CPrjItem* page) -> mySWF* {
    qv::windows::CPageViewWindow* window = OpenRichPageFromTree(page);
    if (!window) return nullptr;
    CPoint at(40, 40);
    window->View()->DocToClient(at);
    auto* drop = dynamic_cast<wxTextDropTarget*>(window->GetDropTarget());
    if (!drop || !drop->OnDropText(at.x, at.y, qv::windows::CControlBrowserBar::DragText("Subpage List")))
      return nullptr;
    CFlashContainer& box = page->GetFlashContainer();
    if (box.Children().size() != 1) return nullptr;
    mySWF* list = box.Children().front().get();
    if (!WaitUntil([&] { return grid->Rows().GetRootProperty() == list->PropertyRoot; })) return nullptr;
    return list;
  };
  // The list's "Subpage" row opened with Enter and the subpage's entry
  // chosen, as the list reports a click on it.
  auto chooseSubpage = [&](mySWF& list, const char* name) {
    CProperty* row = list.PropertyRoot->FindPropertyByKey("Root.Properties.Subpage", 0);
    ASSERT_NE(row, nullptr);
    wxOwnerDrawnComboBox* box = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      const int index = grid->Rows().FindRow(row);
      wxPGProperty* cell = index >= 0 ? grid->GetRowProperty(index) : nullptr;
      if (!cell) return false;
      grid->EnsureVisible(cell);
      if (grid->GetSelection() != cell) grid->SelectProperty(cell, true);
      box = dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControl());
      return box && box->IsShownOnScreen();
    }));
    const int entry = box->FindString(name);
    ASSERT_GE(entry, 0) << name;
    box->Dismiss();
    box->SetSelection(entry);
    wxCommandEvent chosen(wxEVT_COMBOBOX, box->GetId());
    chosen.SetEventObject(box);
    chosen.SetInt(entry);
    chosen.SetString(box->GetString(static_cast<unsigned>(entry)));
    box->GetEventHandler()->ProcessEvent(chosen);
  };
  CPrjItem* main = project->FindPageByName("Main");
  mySWF* list = dropList(main);
  ASSERT_NE(list, nullptr) << Said();
  EXPECT_EQ(list->IsSubpageHost, 1);
  CRichPageSession* rich = frame->ActivePageView()->View()->GetRichPage();
  ASSERT_NO_FATAL_FAILURE(chooseSubpage(*list, "Popup"));
  // The container has the subpage and the list's new document.
  ASSERT_TRUE(WaitUntil([&] {
    const qv::container::Child* shown = rich->Inside().FindChild("C" + std::to_string(list->SwfId));
    return rich->Inside().FindSubpage(popupId) != nullptr && shown &&
           shown->xml.find("<Subpage>Popup</Subpage>") != std::string::npos;
  })) << Said();
  EXPECT_EQ(list->PropertyRoot->FindPropertyByKey("Root.Properties.Subpage", 0)->GetValue(), "Popup");
  // Its rows show the subpage.
  const qv::container::Child* shown = rich->Inside().FindChild("C" + std::to_string(list->SwfId));
  EXPECT_TRUE(shown->subpageHost);
  EXPECT_EQ(shown->pageId, popupId);
  EXPECT_TRUE(main->IsModified());
  EXPECT_EQ(CheckShot(PageShot(frame->ActivePageView()), "kelvo-subpage-list-chosen.png"), "");

  // Another page's list: the subpage is shown on Main already.
  mySWF* other = dropList(project->FindPageByName("Other"));
  ASSERT_NE(other, nullptr) << Said();
  messages.clear();
  ASSERT_NO_FATAL_FAILURE(chooseSubpage(*other, "Popup"));
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
  EXPECT_EQ(messages, std::vector<std::string>{"ERROR! Subpage \"Popup\" is already used in \"Subpage List\" on page "
                                               "\"Main\".\n Can not add."});
  EXPECT_NE(other->PropertyRoot->FindPropertyByKey("Root.Properties.Subpage", 0)->GetValue(), "Popup");
}

// A subpage's slider label copied in the grid with Ctrl+C and pasted onto
// the subpage's button with Ctrl+V: the page showing the subpage through a
// reference shows the button with its new label, and with its old one
// again once Ctrl+Z on the subpage took the paste back.
TEST_F(KelvoPagesUse, AValuePastedInTheGridOntoASubpagesControlShowsOnThePageThatShowsTheSubpage) {
  CPrjDoc* project = OpenSavedRichProject("Hall.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Gauge", CRect(40, 40, 340, 200), "Level");
    CPrjItem* popup = made.CreatePageItem("Popup", TRUE);
    popup->SetPageSize(400, 240);
    richtest::AddControl(*popup, 1, "Button", CRect(20, 20, 180, 80), "Close");
    richtest::AddControl(*popup, 2, "Slider", CRect(20, 120, 380, 170), "Volume");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  CPrjItem* popup = project->FindPageByName("Popup");
  ASSERT_TRUE(main && popup);
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  CFlashContainer& box = main->GetFlashContainer();
  auto at = [&](qv::windows::CPageViewWindow* in, int x, int y) {
    CPoint point(x, y);
    in->View()->DocToClient(point);
    return wxPoint(point.x, point.y);
  };
  // The reference placed on the page with Draw > Subpage...
  Choose(qv::views::kCmdToolSubpage);
  DialogHand sheet("Insert Subpage Reference Object", [&](wxDialog& dialog) { Click(dialog.FindWindow(wxID_OK)); });
  Click(window, at(window, 500, 300));
  ASSERT_TRUE(WaitUntil([&] { return sheet.Seen() && box.Children().size() == 2; }, 10000)) << Said();
  const int pageId = project->GetPageIndex("Popup");
  ASSERT_TRUE(WaitUntil([&] {
    const qv::container::SubpageContents* shown = rich->Inside().FindSubpage(pageId);
    return shown && shown->children.size() == 2 && box.m_pendingSubpageRefs.empty();
  })) << Said();
  Choose(qv::views::kCmdToolSelect);
  auto labelOnMain = [&](int id) {
    const qv::container::SubpageContents* shown = rich->Inside().FindSubpage(pageId);
    if (shown)
      for (const qv::container::Child& child : shown->children)
        if (child.id == id) return child.label;
    return std::string("(none)");
  };
  ASSERT_EQ(labelOnMain(1), "Close");

  // On the subpage: the slider's label row clicked in the grid, Ctrl+C.
  qv::windows::CPageViewWindow* onPopup = OpenRichPageFromTree(popup);
  ASSERT_NE(onPopup, nullptr);
  CFlashContainer& popupBox = popup->GetFlashContainer();
  auto labelRowOf = [&](int id) {
    const mySWF* control = popupBox.FindChildById(id);
    return control && control->PropertyRoot
               ? grid->Rows().FindRow(control->PropertyRoot->FindPropertyByName("Label", 1))
               : -1;
  };
  auto clickLabelRow = [&](int id) {
    const mySWF* control = popupBox.FindChildById(id);
    ASSERT_TRUE(WaitUntil([&] { return control && grid->Rows().GetRootProperty() == control->PropertyRoot; }))
        << Said();
    int row = -1;
    ASSERT_TRUE(WaitUntil([&] {
      row = labelRowOf(id);
      return row >= 0 && grid->GetRowProperty(row);
    }));
    grid->EnsureVisible(grid->GetRowProperty(row));
    SyncWithServer();
    const wxRect cell = grid->ValueCellOnScreen(row);
    const wxPoint name = grid->ScreenToClient(
        wxPoint(grid->ClientToScreen(wxPoint(0, 0)).x + grid->GetSplitterPosition() / 2, cell.y + cell.height / 2));
    Click(grid, name);
    ASSERT_TRUE(WaitUntil([&] { return grid->Rows().GetSelectedRow() == row && wxWindow::FindFocus() == grid; }))
        << Said();
  };
  Click(onPopup, at(onPopup, 200, 145));
  ASSERT_NO_FATAL_FAILURE(clickLabelRow(2));
  Press('c', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return grid->Clipboard().root != nullptr; })) << Said();
  EXPECT_EQ(grid->Clipboard().root->GetValue(), "Volume");
  // The button's label row, Ctrl+V.
  Click(onPopup, at(onPopup, 100, 50));
  ASSERT_NO_FATAL_FAILURE(clickLabelRow(1));
  const int steps = popup->GetUndoHistory() ? popup->GetUndoHistory()->GetUndoCount() : 0;
  Press('v', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] {
    return popupBox.FindChildById(1)->PropertyRoot->FindPropertyByName("Label", 1)->GetValue() == "Volume";
  })) << Said();
  EXPECT_EQ(popup->GetUndoHistory()->GetUndoCount(), steps + 1);
  SyncWithServer();
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-subpage-label-pasted.png"), "");
  // The page showing the subpage has it again, the button with its label.
  ASSERT_TRUE(WaitUntil([&] { return labelOnMain(1) == "Volume"; })) << labelOnMain(1) << Said();
  EXPECT_EQ(labelOnMain(2), "Volume");
  auto showPage = [&](CPrjItem* page) {
    frame->ShowPage(*project, *page);
    EXPECT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; }));
    return WaitForActivePageView();
  };
  EXPECT_EQ(CheckShot(PageShot(showPage(main)), "kelvo-reference-shows-pasted-label.png"), "");
  // Ctrl+Z on the subpage: the page showing it follows.
  onPopup = showPage(popup);
  ASSERT_NE(onPopup, nullptr);
  onPopup->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return onPopup->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] {
    return popupBox.FindChildById(1)->PropertyRoot->FindPropertyByName("Label", 1)->GetValue() == "Close";
  })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return labelOnMain(1) == "Close"; })) << labelOnMain(1) << Said();
  EXPECT_EQ(CheckShot(PageShot(showPage(main)), "kelvo-reference-paste-undone.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

// The labels of the selected controls formatted as a designer does it:
// Ctrl+B, then a size typed in the format bar's size box; each change one
// step that Ctrl+Z takes back.
TEST_F(KelvoPagesUse, BoldAndASizeFromTheFormatBarFormatTheSelectedControlsLabels) {
  CPrjDoc* project = OpenSavedRichProject("Studio.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 340, 140), "Lights")
        .PropertyRoot->FindPropertyByName("Label", 1)
        ->SetKind(45);
    richtest::AddControl(*main, 2, "Slider", CRect(40, 200, 540, 260), "Volume")
        .PropertyRoot->FindPropertyByName("Label", 1)
        ->SetKind(45);
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  const qv::container::Container& inside = rich->Inside();
  CPoint point(190, 90);
  window->View()->DocToClient(point);
  Click(window, wxPoint(point.x, point.y));
  ASSERT_TRUE(WaitUntil([&] { return inside.Selection() == std::vector<std::string>{"C1"}; })) << Said();
  // The format bar shows the control's text format.
  ASSERT_TRUE(WaitUntil([&] { return frame->SizeBox()->IsEnabled() && frame->SizeBox()->GetValue() == "16"; }))
      << Said();
  EXPECT_EQ(frame->FontBox()->GetValue(), "Arial");
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('b', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return inside.FindChild("C1")->labelStyle.bold; })) << Said();
  EXPECT_EQ(main->GetFlashContainer().FindChildById(1)->FontInfo, "Arial|16|#FFFFFF|<B>|");
  EXPECT_FALSE(inside.FindChild("C2")->labelStyle.bold);
  // A size typed into the size box.
  wxComboBox* sizes = frame->SizeBox();
  Click(sizes, wxPoint(12, sizes->GetClientSize().y / 2));
  m_sim.Char('a', wxMOD_CONTROL);
  m_sim.Text("36");
  m_sim.Char(WXK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return inside.FindChild("C1")->labelStyle.size == 36; })) << Said();
  EXPECT_EQ(main->GetFlashContainer().FindChildById(1)->FontInfo, "Arial|36|#FFFFFF|<B>|");
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-23-label-bold-and-sized.png"), "");
  EXPECT_EQ(CheckShot(PaneShot(frame, "FormatBar"), "kelvo-24-format-bar.png"), "");
  // Ctrl+Z on the page takes the size back, then the bold: each press one
  // change.
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  const mySWF& button = *main->GetFlashContainer().FindChildById(1);
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return button.FontInfo == "Arial|16|#FFFFFF|<B>|"; }))
      << Said() << button.FontInfo.GetString();
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !inside.FindChild("C1")->labelStyle.bold; })) << Said();
  EXPECT_EQ(main->GetFlashContainer().FindChildById(1)->FontInfo, kDefaultFontInfo);
  EXPECT_EQ(main->GetFlashContainer().FindChildById(1)->PropertyRoot->FindPropertyById(45)->GetValue(), "Lights");
  // The page's menu over empty space shows the rulers, and hides them.
  ChooseInPageMenu(window, CPoint(800, 400), "Show/Hide Ruler", "kelvo-27-ruler-menu.png");
  ASSERT_TRUE(WaitUntil([&] { return inside.EditingAids().rulers; })) << Said();
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-28-rulers.png"), "");
  ChooseInPageMenu(window, CPoint(800, 400), "Show/Hide Ruler");
  ASSERT_TRUE(WaitUntil([&] { return !inside.EditingAids().rulers; })) << Said();
  EXPECT_TRUE(messages.empty()) << Said();
}

// The container's debug screen, which the registry value "ShowFlashDlg"
// turns on: it comes up with the page, lists its children, runs a
// function chosen in its list on the child chosen, and its Delete key
// takes that child off the page after the question.
TEST_F(KelvoPagesUse, TheDebugScreenComesWithThePageWhenTheSettingAsksAndRunsItsFunctions) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane\\Quorvel", &key), ERROR_SUCCESS);
  const char kTrue[] = "True";
  ASSERT_EQ(RegSetValueEx(key, "ShowFlashDlg", 0, REG_SZ, reinterpret_cast<const BYTE*>(kTrue), sizeof kTrue),
            ERROR_SUCCESS);
  RegCloseKey(key);
  CPrjDoc* project = OpenSavedRichProject("Debug.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 240, 100), "Lights");
    richtest::AddControl(*main, 2, "Slider", CRect(40, 160, 440, 200), "Volume");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  wxDialog* screen = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (wxWindow* top : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<wxDialog*>(top);
          dialog && dialog->GetTitle() == "Kelvo Graphics Functions" && dialog->IsShown())
        screen = dialog;
    return screen != nullptr;
  })) << Said();
  auto* children = Child<wxListBox>(*screen, "m_children");
  auto* functions = Child<wxChoice>(*screen, "m_function");
  ASSERT_TRUE(children && functions);
  ASSERT_TRUE(WaitUntil([&] { return children->GetCount() == 2; })) << Said();
  EXPECT_EQ(children->GetString(0), "1.Button");
  EXPECT_EQ(functions->GetCount(), 17u);
  // The slider's line, then "Show Ruler" from the list.
  // The second line, chosen with the arrow keys.
  children->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return children->HasFocus(); }));
  for (int press = 0; press < 3 && children->GetSelection() != 1; ++press) {
    const int before = children->GetSelection();
    Press(WXK_DOWN);
    WaitUntil([&] { return children->GetSelection() != before; }, 2000);
  }
  ASSERT_EQ(children->GetSelection(), 1) << Said();
  functions->SetFocus();
  functions->SetSelection(5);
  wxCommandEvent chosen(wxEVT_CHOICE, functions->GetId());
  chosen.SetEventObject(functions);
  chosen.SetInt(5);
  functions->GetEventHandler()->ProcessEvent(chosen);
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().EditingAids().rulers; })) << Said();
  EXPECT_EQ(functions->GetSelection(), wxNOT_FOUND);
  EXPECT_TRUE(main->GetModifiedFlag());
  Shoot(*screen, "kelvo-25-debug-screen.png");
  // Delete on the screen: asked, and the slider goes.
  answer = [](const qv::ui::MessageBoxRequest& request) {
    return request.text.str() == "Delete selected Swf object?" ? IDYES : IDOK;
  };
  children->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return children->HasFocus(); }));
  Press(WXK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return !rich->Inside().FindChild("C2") && children->GetCount() == 1; })) << Said();
  EXPECT_EQ(main->GetFlashContainer().FindChildById(2), nullptr);
  EXPECT_EQ(messages, std::vector<std::string>{"Delete selected Swf object?"}) << Said();
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-26-debug-screen-deleted.png"), "");
  // OK puts the screen away.
  Click(screen->FindWindow(wxID_OK));
  ASSERT_TRUE(WaitUntil([&] { return !screen->IsShown(); })) << Said();
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// The Display menu's zoom items follow the page shown: Zoom In, Zoom Out
// and Zoom Reset on a rich page (chosen there, they zoom the page), the
// five scales on an ordinary one, never both and never twice.
TEST_F(KelvoPagesUse, TheDisplayMenuOffersTheRichPagesZoomItemsInPlaceOfTheScales) {
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  std::filesystem::create_directories(File("panels"));
  const CString path = Path("panels/Foyer.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI"));
    CPrjItem* main = made->CreatePageItem("Main", FALSE);
    ASSERT_NE(main, nullptr);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "Lights");
    ASSERT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
  }
  // The labels of the Display menu's items, in order.
  const auto display = [this] {
    std::vector<wxString> labels;
    wxMenuBar* bar = frame->GetMenuBar();
    const int at = bar->FindMenu("Display");
    if (at == wxNOT_FOUND) return labels;
    for (wxMenuItem* item : bar->GetMenu(static_cast<size_t>(at))->GetMenuItems())
      if (!item->IsSeparator()) labels.push_back(item->GetItemLabelText());
    return labels;
  };
  const auto count = [](const std::vector<wxString>& labels, const char* label) {
    return std::count(labels.begin(), labels.end(), wxString(label));
  };
  const auto scalesOnly = [&] {
    const std::vector<wxString> labels = display();
    return count(labels, "1x") == 1 && count(labels, "4x") == 1 && count(labels, "Zoom In") == 0;
  };
  ASSERT_TRUE(WaitUntil(scalesOnly));
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened) << Said();
  CPrjItem* main = shell->GetActiveDocument()->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, main) >= 0; }));
  OpenFromTree(main);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; }));
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitUntil([&] {
    const std::vector<wxString> labels = display();
    return count(labels, "Zoom In") == 1 && count(labels, "Zoom Out") == 1 && count(labels, "Zoom Reset") == 1 &&
           count(labels, "1x") == 0 && count(labels, "1/4x") == 0;
  })) << Said();
  // The items sit where the scales were: right after the highlight item.
  {
    const std::vector<wxString> labels = display();
    const auto highlight = std::find(labels.begin(), labels.end(), wxString("Highlight All SubPages"));
    ASSERT_NE(highlight, labels.end());
    ASSERT_LT(highlight + 1, labels.end());
    EXPECT_EQ(*(highlight + 1), "Zoom In");
  }
  const int before = window->View()->GetZoomPercent();
  const qv::container::Container& inside = window->View()->GetRichPage()->Inside();
  Choose(cmd::kZoomIn);
  ASSERT_TRUE(WaitUntil([&] { return window->View()->GetZoomPercent() > before; })) << window->View()->GetZoomPercent();
  // The page's container is told each zoom; the page is drawn larger.
  Choose(cmd::kZoomIn);
  ASSERT_TRUE(WaitUntil([&] { return window->View()->GetZoomPercent() == 120; })) << window->View()->GetZoomPercent();
  EXPECT_DOUBLE_EQ(inside.Zoom(), 1.2);
  {
    window->Refresh(false);
    window->Update();
    const wxImage zoomed = WaitUntilShownAsPainted(window, *window->View());
    EXPECT_EQ(CheckShot(zoomed, "kelvo-29-page-zoomed.png"), "");
    // The button (page x 40 to 200) is stretched with the page: its face
    // at page x 185 lies where an unscaled page shows none.
    const auto colour = [&](CPoint point) {
      window->View()->DocToClient(point);
      return std::make_tuple(zoomed.GetRed(point.x, point.y), zoomed.GetGreen(point.x, point.y),
                             zoomed.GetBlue(point.x, point.y));
    };
    EXPECT_NE(colour(CPoint(185, 70)), colour(CPoint(215, 70)));
  }
  Choose(cmd::kZoomReset);
  ASSERT_TRUE(WaitUntil([&] { return window->View()->GetZoomPercent() == 100; }));
  EXPECT_DOUBLE_EQ(inside.Zoom(), 1.0);
  // An ordinary page shown: the scales come back, once.
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitUntil([&] {
    return frame->ActivePageView() && frame->ActivePageView()->Page() &&
           !frame->ActivePageView()->Page()->IsFlashPage();
  }));
  ASSERT_TRUE(WaitUntil(scalesOnly));
}

// The Display menu opened with its key and walked with the arrow keys, as
// a designer does: on a rich page its Zoom In zooms the page; on a design
// page its 2x doubles the page's scale. The open menu is kept in a picture
// each time.
TEST_F(KelvoPagesUse, TheDisplayMenuOpenedByItsKeyZoomsTheRichPageAndScalesTheDesignPage) {
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  std::filesystem::create_directories(File("panels"));
  const CString path = Path("panels/Foyer.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(path, "PELIX-UI"));
    CPrjItem* main = made->CreatePageItem("Main", FALSE);
    ASSERT_NE(main, nullptr);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "Lights");
    ASSERT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
  }
  wxMenuBar* bar = frame->GetMenuBar();
  const int at = bar->FindMenu("Display");
  ASSERT_NE(at, wxNOT_FOUND);
  wxMenu* display = bar->GetMenu(static_cast<size_t>(at));
  // The presses of Down from the menu's first entry to the command's: the
  // keys pass over separators and greyed entries.
  const auto downsTo = [display](UINT id) {
    display->UpdateUI();
    int downs = 0;
    for (wxMenuItem* item : display->GetMenuItems()) {
      if (item->IsSeparator() || !item->IsEnabled()) continue;
      ++downs;
      if (item->GetId() == qv::windows::ToWxId(id)) return downs;
    }
    return 0;
  };
  // A click on the page far from its objects gives the frame the keyboard;
  // the open menu is a small part of the frame's picture.
  const auto pickFromDisplayMenu = [&](qv::windows::CPageViewWindow* window, UINT id, const char* shot) {
    Click(window, wxPoint(window->GetClientSize().x - 12, window->GetClientSize().y - 12));
    ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
    // The frame's place on the screen (its border may reach past the
    // screen's edge by a pixel).
    const wxRect area = frame->GetScreenRect().Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    MenuPickHand pick(
        frame, [&] { return downsTo(id); }, m_sim, area, shot, 0.002);
    SyncWithServer();
    Press('i', wxMOD_ALT);
    EXPECT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the Display menu did not open";
  };
  ASSERT_EQ(shell->OpenProjectFile(path), CQuorvelShell::kOpened) << Said();
  CPrjItem* main = shell->GetActiveDocument()->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, main) >= 0; }));
  OpenFromTree(main);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; }));
  qv::windows::CPageViewWindow* rich = WaitForActivePageView();
  ASSERT_NE(rich, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return display->FindChildItem(qv::windows::ToWxId(cmd::kZoomIn)) != nullptr; }));
  EXPECT_EQ(display->FindChildItem(qv::windows::ToWxId(qv::views::kCmdZoom2)), nullptr);
  const int before = rich->View()->GetZoomPercent();
  pickFromDisplayMenu(rich, cmd::kZoomIn, "display-menu-rich-page.png");
  ASSERT_TRUE(WaitUntil([&] { return rich->View()->GetZoomPercent() > before; })) << rich->View()->GetZoomPercent();
  EXPECT_GT(rich->View()->GetRichPage()->Inside().Zoom(), 1.0);
  // A design page shown: its menu has the scales, and 2x scales it.
  CPrjDoc* demo = OpenDemo();
  ASSERT_NE(demo, nullptr);
  ASSERT_TRUE(WaitUntil([&] {
    return frame->ActivePageView() && frame->ActivePageView()->Page() &&
           !frame->ActivePageView()->Page()->IsFlashPage();
  }));
  qv::windows::CPageViewWindow* design = WaitForActivePageView();
  ASSERT_NE(design, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return display->FindChildItem(qv::windows::ToWxId(qv::views::kCmdZoom2)) != nullptr; }));
  EXPECT_EQ(display->FindChildItem(qv::windows::ToWxId(cmd::kZoomIn)), nullptr);
  ASSERT_NE(design->View()->GetZoomPercent(), 200);
  pickFromDisplayMenu(design, qv::views::kCmdZoom2, "display-menu-design-page.png");
  ASSERT_TRUE(WaitUntil([&] { return design->View()->GetZoomPercent() == 200; })) << design->View()->GetZoomPercent();
  design->Refresh(false);
  design->Update();
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(design, *design->View()), "display-menu-design-page-at-2x.png"), "");
}

// A double click on a rich page's tab brings the grid back (put away
// before) with what the page has selected: the control clicked keeps its
// selection and its rows; with nothing selected, the page's own rows.
TEST_F(KelvoPagesUse, ADoubleClickOnARichPagesTabShowsItsSelectedControlOrElseThePagesRows) {
  CPrjDoc* project = OpenSavedRichProject("Tabs.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "Lights");
    richtest::AddControl(*main, 2, "Slider", CRect(40, 140, 400, 180), "Volume");
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr) << Said();
  CRichPageSession* rich = window->View()->GetRichPage();
  CFlashContainer& box = main->GetFlashContainer();
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  CProperty* pageRows = box.GetPageRecord().PropertyRoot;
  ASSERT_NE(pageRows, nullptr);
  ASSERT_NE(box.FindChildById(1), nullptr);
  CProperty* buttonRows = box.FindChildById(1)->PropertyRoot;
  ASSERT_NE(buttonRows, nullptr);
  auto at = [&](int x, int y) {
    CPoint point(x, y);
    window->View()->DocToClient(point);
    return wxPoint(point.x, point.y);
  };
  const auto tab = TabPlace(main);
  ASSERT_TRUE(tab.has_value());
  const auto doubleClickTab = [&] {
    frame->ShowPane("PropertyGrid", false);
    ASSERT_FALSE(frame->IsPaneShown("PropertyGrid"));
    Mouse mouse;
    ASSERT_TRUE(mouse.MoveTo(tab->first, tab->second));
    m_sim.MouseDblClick();
    WaitForButton(false);
    ASSERT_TRUE(WaitUntil([&] { return frame->IsPaneShown("PropertyGrid"); }));
  };
  // The button clicked: it is the selection, and stays so.
  Click(window, at(120, 70));
  ASSERT_TRUE(WaitUntil([&] { return box.m_selection == std::vector<int>{1}; })) << Said();
  doubleClickTab();
  EXPECT_TRUE(WaitUntil([&] {
    return box.m_selection == std::vector<int>{1} && rich->Inside().Selection() == std::vector<std::string>{"C1"} &&
           grid->Rows().GetRootProperty() == buttonRows;
  })) << "selected "
      << box.m_selection.size() << ", grid on " << grid->Rows().GetRootProperty();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-tab-double-click-control.png"), "");
  // The empty page clicked: nothing selected, the page's own rows.
  Click(window, at(700, 400));
  ASSERT_TRUE(WaitUntil([&] { return box.m_selection.empty() && rich->Inside().Selection().empty(); })) << Said();
  doubleClickTab();
  EXPECT_TRUE(WaitUntil([&] { return box.m_selection.empty() && grid->Rows().GetRootProperty() == pageRows; }))
      << "selected " << box.m_selection.size() << ", grid on " << grid->Rows().GetRootProperty();
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-tab-double-click-page.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// Edit > Clear Join Numbers on Page > Digital Only on a rich page: asked
// (it cannot be undone), then every control's digital join is 0 and the
// container has the controls again; the analog join stays.
TEST_F(KelvoPagesUse, ClearingTheDigitalJoinsOfARichPageFromTheEditMenuAsksThenClearsTheControlsJoins) {
  CPrjDoc* project = OpenSavedRichProject("Lobby.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(40, 40, 240, 120), "Lights");
    button.PropertyRoot->AddChildProperty("DigitalPressJoin", "DigitalPressJoin", 8, 0)->SetValue("12");
    button.PropertyRoot->AddChildProperty("LevelJoin", "LevelJoin", 7, 0)->SetValue("3");
    richtest::AddControl(*main, 2, "Slider", CRect(40, 200, 440, 260), "Volume")
        .PropertyRoot->AddChildProperty("DigitalPressJoin", "DigitalPressJoin", 8, 0)
        ->SetValue("13");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CFlashContainer& box = main->GetFlashContainer();
  const auto join = [&](int id, const char* name) {
    const mySWF* child = box.FindChildById(id);
    const CProperty* row = child && child->PropertyRoot ? child->PropertyRoot->FindPropertyByName(name, 1) : nullptr;
    return row ? row->GetValue().str() : std::string("none");
  };
  ASSERT_EQ(join(1, "DigitalPressJoin"), "12") << Said();
  ASSERT_EQ(join(2, "DigitalPressJoin"), "13");
  // Cancel leaves them.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDCANCEL; };
  Choose(33180);
  ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
  EXPECT_EQ(messages, std::vector<std::string>{
                          "This is NOT a undoable operation!\nAre you sure you wish to delete all the digital joins?"});
  EXPECT_EQ(join(1, "DigitalPressJoin"), "12");
  // OK clears them.
  messages.clear();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  Choose(33180);
  ASSERT_TRUE(WaitUntil([&] { return join(1, "DigitalPressJoin") == "0" && join(2, "DigitalPressJoin") == "0"; }))
      << Said();
  EXPECT_EQ(join(1, "LevelJoin"), "3");
  EXPECT_TRUE(main->GetModifiedFlag());
  EXPECT_EQ(messages.size(), 1u) << Said();
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-30-digital-joins-cleared.png"), "");
}

// Options > ToolBars > "Kelvo Graphics Font Bar" shows the bar beside the
// format bar: its name box offers the page theme's fonts, its buttons and
// boxes format the selected control's labels, each one step that Ctrl+Z
// takes back.
TEST_F(KelvoPagesUse, TheKelvoGraphicsFontBarFormatsTheSelectedControlFromItsButtonsAndBoxes) {
  CPrjDoc* project = OpenSavedRichProject("Fonts.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 340, 140), "Lights")
        .PropertyRoot->FindPropertyByName("Label", 1)
        ->SetKind(45);
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  const qv::container::Container& inside = rich->Inside();
  EXPECT_FALSE(frame->IsPaneShown("KelvoFontBar"));
  Choose(cmd::kKelvoFontBar);
  ASSERT_TRUE(WaitUntil([&] { return frame->IsPaneShown("KelvoFontBar"); }));
  CPoint point(190, 90);
  window->View()->DocToClient(point);
  Click(window, wxPoint(point.x, point.y));
  ASSERT_TRUE(WaitUntil([&] { return inside.Selection() == std::vector<std::string>{"C1"}; })) << Said();
  // The boxes show the control's face among the theme's fonts and its size.
  wxComboBox* faces = frame->KelvoFaceBox();
  ASSERT_TRUE(WaitUntil([&] { return faces->IsEnabled() && frame->KelvoSizeBox()->GetValue() == "16"; })) << Said();
  const std::vector<CString> themeFonts = frame->KelvoFontBarModel().FontNames();
  ASSERT_FALSE(themeFonts.empty()) << "the page theme names no fonts";
  EXPECT_EQ(faces->GetCount(), themeFonts.size());
  const mySWF& button = *main->GetFlashContainer().FindChildById(1);
  // Bold and centre from the bar's buttons; the buttons show them pressed.
  ClickTool("KelvoFontBar", cmd::kKelvoBold);
  ASSERT_TRUE(WaitUntil([&] { return inside.FindChild("C1")->labelStyle.bold; })) << Said();
  ClickTool("KelvoFontBar", cmd::kKelvoAlignCenter);
  ASSERT_TRUE(WaitUntil([&] { return button.FontInfo.Find("<AC>|") >= 0; })) << Said();
  auto* bar = dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane("KelvoFontBar").window);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(WaitUntil([&] {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return bar->GetToolToggled(qv::windows::ToWxId(cmd::kKelvoBold)) &&
           bar->GetToolToggled(qv::windows::ToWxId(cmd::kKelvoAlignCenter)) &&
           !bar->GetToolToggled(qv::windows::ToWxId(cmd::kKelvoItalic));
  }));
  // Larger twice: 16, 18, 20.
  ClickTool("KelvoFontBar", cmd::kKelvoGrowFont);
  ASSERT_TRUE(WaitUntil([&] { return button.GetFontSize() == "18"; })) << Said() << button.FontInfo.GetString();
  ClickTool("KelvoFontBar", cmd::kKelvoGrowFont);
  ASSERT_TRUE(WaitUntil([&] { return inside.FindChild("C1")->labelStyle.size == 20; })) << Said();
  ASSERT_TRUE(WaitUntil([&] { return frame->KelvoSizeBox()->GetValue() == "20"; }));
  // The last of the theme's faces picked in the name box.
  const CString lastFace = themeFonts.back();
  faces->SetSelection(static_cast<int>(themeFonts.size()) - 1);
  wxCommandEvent picked(wxEVT_COMBOBOX, faces->GetId());
  picked.SetEventObject(faces);
  picked.SetInt(faces->GetSelection());
  faces->GetEventHandler()->ProcessEvent(picked);
  ASSERT_TRUE(WaitUntil([&] { return button.FontInfo.Left(lastFace.GetLength() + 1) == lastFace + "|"; }))
      << Said() << button.FontInfo.GetString();
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-31-font-bar-formatted.png"), "");
  EXPECT_EQ(CheckShot(PaneShot(frame, "KelvoFontBar"), "kelvo-32-font-bar.png"), "");
  // Each change one step: Ctrl+Z five times brings the plain label back.
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  for (int press = 0; press < 5; ++press) {
    const CString before = button.FontInfo;
    Press('z', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return button.FontInfo != before; })) << press << " " << Said();
  }
  EXPECT_EQ(button.FontInfo, kDefaultFontInfo);
  EXPECT_FALSE(inside.FindChild("C1")->labelStyle.bold);
  EXPECT_TRUE(messages.empty()) << Said();
}

// The font bar's alignment buttons move the selected control's label to
// the side they name, on the page as the designer sees it.
TEST_F(KelvoPagesUse, TheFontBarsAlignmentButtonsMoveTheLabelOnThePage) {
  CPrjDoc* project = OpenSavedRichProject("Aligned.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 440, 120), "Lights")
        .PropertyRoot->FindPropertyByName("Label", 1)
        ->SetKind(45);
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  const qv::container::Container& inside = window->View()->GetRichPage()->Inside();
  Choose(cmd::kKelvoFontBar);
  ASSERT_TRUE(WaitUntil([&] { return frame->IsPaneShown("KelvoFontBar"); }));
  CPoint point(60, 50);
  window->View()->DocToClient(point);
  Click(window, wxPoint(point.x, point.y));
  ASSERT_TRUE(WaitUntil([&] { return inside.Selection() == std::vector<std::string>{"C1"}; })) << Said();
  // The leftmost and rightmost page columns of the button that hold the
  // label's colour (the shipped theme's text).
  const COLORREF text = RGB(0xF2, 0xF4, 0xF7);
  const auto columns = [&](const wxImage& shot) {
    std::pair<int, int> span{-1, -1};
    for (int x = 44; x < 436; ++x)
      for (int y = 48; y < 112; ++y) {
        CPoint at(x, y);
        window->View()->DocToClient(at);
        if (RGB(shot.GetRed(at.x, at.y), shot.GetGreen(at.x, at.y), shot.GetBlue(at.x, at.y)) != text) continue;
        if (span.first < 0) span.first = x;
        span.second = x;
        break;
      }
    return span;
  };
  const auto centred = columns(PageShot(window));
  ASSERT_GT(centred.first, 140) << "the shipped style centres the label";
  ASSERT_LT(centred.second, 340);
  const mySWF& button = *main->GetFlashContainer().FindChildById(1);
  struct Step {
    UINT command;
    const char* mark;  // what the control's text format takes
    const char* name;
    std::function<bool(std::pair<int, int>)> placed;
  } steps[] = {
      {cmd::kKelvoAlignRight, "<AR>|", "right", [](std::pair<int, int> span) { return span.first > 300; }},
      {cmd::kKelvoAlignLeft, "<AL>|", "left", [](std::pair<int, int> span) { return span.second < 180; }},
      {cmd::kKelvoAlignCenter, "<AC>|", "centre", [&](std::pair<int, int> span) { return span == centred; }},
  };
  for (const Step& step : steps) {
    ClickTool("KelvoFontBar", step.command);
    ASSERT_TRUE(WaitUntil([&] { return button.FontInfo.Find(step.mark) >= 0; })) << step.name << Said();
    wxImage shot;
    EXPECT_TRUE(WaitUntil([&] {
      shot = PageShot(window);
      return step.placed(columns(shot));
    })) << step.name
        << " " << columns(shot).first << ".." << columns(shot).second;
    EXPECT_EQ(CheckShot(shot, (std::string("kelvo-label-aligned-") + step.name + ".png").c_str()), "");
  }
  EXPECT_TRUE(messages.empty()) << Said();
}

// A subpage opened with nothing selected shows its own rows: its width's
// button opens the size popup, and the subpage takes the numbers (a width
// below 1 taken as 1) as one undo step.
TEST_F(KelvoPagesUse, ASubpagesWidthAndHeightAreSetInTheSizePopupAsOneUndoStep) {
  CPrjDoc* project = OpenSavedRichProject("Porch.qvp", [](CPrjDoc& made) {
    made.CreatePageItem("Main", FALSE);
    CPrjItem* popup = made.CreatePageItem("Popup", TRUE);
    richtest::AddControl(*popup, 1, "Button", CRect(20, 20, 180, 80), "Close");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* popup = project->FindPageByName("Popup");
  ASSERT_NE(popup, nullptr);
  // A new subpage has the project's size.
  const CSize before = popup->GetPageSize();
  ASSERT_EQ(before, CSize(1024, 600));
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(popup);
  ASSERT_NE(window, nullptr);
  mySWF& record = popup->GetFlashContainer().GetPageRecord();
  ASSERT_TRUE(WaitUntil([&] { return record.PropertyRoot && grid->Rows().GetRootProperty() == record.PropertyRoot; }))
      << Said();
  auto rowOf = [&](const char* name) {
    const CProperty* p = record.PropertyRoot->FindPropertyByNameAndParent(name, "PositionAndSize", 1);
    return p ? grid->Rows().FindRow(p) : -1;
  };
  int widthRow = -1;
  ASSERT_TRUE(WaitUntil([&] {
    widthRow = rowOf("Width");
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
  const int steps = popup->GetUndoHistory() ? popup->GetUndoHistory()->GetUndoCount() : 0;
  DialogHand sizes("Width and Height", [&](wxDialog& dialog) {
    auto* width = Child<wxTextCtrl>(dialog, "m_width");
    auto* height = Child<wxTextCtrl>(dialog, "m_height");
    ASSERT_TRUE(width && height);
    EXPECT_EQ(width->GetValue(), "1024");
    EXPECT_EQ(height->GetValue(), "600");
    // A subpage has no list of page sizes.
    EXPECT_FALSE(Child<wxChoice>(dialog, "m_sizes")->IsShown());
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == width; }));
    m_sim.Text("0");
    ASSERT_TRUE(WaitUntil([&] { return width->GetValue() == "0"; }));
    Press(WXK_TAB);
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == height; }));
    height->SelectAll();
    m_sim.Text("150");
    ASSERT_TRUE(WaitUntil([&] { return height->GetValue() == "150"; }));
    Shoot(dialog, "kelvo-subpage-size-popup.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Click(grid->GetEditorControlSecondary());
  ASSERT_TRUE(WaitUntil([&] { return sizes.Seen() && !ShownDialog("Width and Height"); }, 15000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return popup->GetPageSize() == CSize(1, 150); }))
      << popup->GetPageSize().cx << "x" << popup->GetPageSize().cy;
  EXPECT_EQ(record.Width, 1);
  EXPECT_EQ(popup->GetUndoHistory()->GetUndoCount(), steps + 1);
  ASSERT_TRUE(WaitUntil([&] {
    const int row = rowOf("Width");
    return row >= 0 && grid->Rows().GetRow(row)->value == "1";
  }));
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-subpage-size-set.png"), "");
  // Ctrl+Z in the page gives the subpage its size back in one step.
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return popup->GetPageSize() == before; }))
      << popup->GetPageSize().cx << "x" << popup->GetPageSize().cy;
  ASSERT_TRUE(WaitUntil([&] {
    const int row = rowOf("Height");
    return row >= 0 && grid->Rows().GetRow(row)->value == "600";
  }));
  EXPECT_TRUE(messages.empty()) << Said();
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// A page of an app panel (a panel that turns): Ctrl+R shows its rotated
// layout, the page turned and a control never placed there moved inside
// it; the Project menu's item is checked; Ctrl+Z turns the page back.
TEST_F(KelvoPagesUse, CtrlRTurnsARichPageOfAnAppPanelToItsRotatedLayoutAndCtrlZTurnsItBack) {
  CPrjDoc* project = OpenSavedRichProject(
      "Phone.qvp",
      [](CPrjDoc& made) {
        CPrjItem* main = made.CreatePageItem("Main", FALSE);
        main->SetPageSize(640, 400);
        mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(40, 40, 240, 120), "Lights");
        // Placed in the rotated layout already; that layout's rows show in
        // it only.
        button.RotatedLeft = button.RotatedTop = 40;
        button.RotatedWidth = 200;
        button.RotatedHeight = 80;
        CProperty* properties = button.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0);
        CProperty* rotated = properties->AddChildProperty("RotatedPositionAndSize", "RotatedPositionAndSize", 0, 0);
        for (const char* name : {"Left", "Top", "Width", "Height"})
          rotated->AddChildProperty(name, name, 1, 0)
              ->SetValue(name[0] == 'L' || name[0] == 'T' ? "40"
                         : name[0] == 'W'                 ? "200"
                                                          : "80");
        rotated->SetMarked(2);
        rotated->SetVisible(0);
        richtest::AddControl(*main, 2, "Slider", CRect(360, 300, 600, 360), "Volume");
        made.SetFirstPage("Main", FALSE);
      },
      "Norvane App");
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  const qv::container::Container& inside = window->View()->GetRichPage()->Inside();
  wxMenuItem* item = frame->GetMenuBar()->FindItem(qv::windows::ToWxId(cmd::kRotateLayout));
  ASSERT_NE(item, nullptr);
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(item->IsEnabled());
  EXPECT_FALSE(item->IsChecked());
  // The button clicked: the page has the keys, the grid the button's rows,
  // without the rotated layout's.
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  const mySWF* button = main->GetFlashContainer().FindChildById(1);
  const CProperty* rotatedRows = button->PropertyRoot->FindPropertyByKey("Root.Properties.RotatedPositionAndSize", 0);
  ASSERT_NE(rotatedRows, nullptr);
  CPoint onButton(100, 60);
  window->View()->DocToClient(onButton);
  Click(window, wxPoint(onButton.x, onButton.y));
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus() && grid->Rows().GetRootProperty() == button->PropertyRoot; }))
      << Said();
  const auto rotatedRowsShown = [&] {
    const qv::propgrid::GridRow* row = grid->Rows().GetRow(grid->Rows().FindRow(rotatedRows));
    return row && row->visible;
  };
  EXPECT_FALSE(rotatedRowsShown());
  Press('r', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return inside.RotatedLayout(); })) << Said();
  // The grid shows the rotated place now.
  ASSERT_TRUE(WaitUntil(rotatedRowsShown)) << Said();
  EXPECT_EQ(button->PropertyRoot->FindPropertyByKey("Root.Properties.RotatedPositionAndSize.Left", 0)->GetValue(),
            "40");
  EXPECT_EQ(window->View()->GetShownPageSize(), CSize(400, 640));
  // The slider, at 360 in the primary layout, is moved inside the turned
  // page (400 wide); the button keeps its place.
  const mySWF* slider = main->GetFlashContainer().FindChildById(2);
  ASSERT_TRUE(WaitUntil([&] { return slider->RotatedLeft == 160; })) << slider->RotatedLeft;
  EXPECT_EQ(slider->RotatedTop, 300);
  EXPECT_EQ(slider->Left, 360);
  EXPECT_EQ(inside.FindChild("C1")->rotated, (qv::container::Geometry{40, 40, 200, 80}));
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(item->IsChecked());
  {
    const wxImage turned = PageShot(window);
    EXPECT_EQ(CheckShot(turned, "kelvo-31-rotated-layout.png"), "");
    // The slider's face is drawn at its rotated place (page x 170), where
    // the primary layout has none.
    CPoint face(170, 330), outside(500, 200);
    window->View()->DocToClient(face);
    window->View()->DocToClient(outside);
    EXPECT_NE(std::make_tuple(turned.GetRed(face.x, face.y), turned.GetGreen(face.x, face.y)),
              std::make_tuple(turned.GetRed(outside.x, outside.y), turned.GetGreen(outside.x, outside.y)));
  }
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !inside.RotatedLayout(); })) << Said();
  EXPECT_EQ(window->View()->GetShownPageSize(), CSize(640, 400));
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(item->IsChecked());
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-32-primary-layout-again.png"), "");
  // Project > Reset Rotated Page/Subpage Layout, answered Yes: the page
  // turns back and the controls' rotated places are forgotten.
  Press('r', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return inside.RotatedLayout(); })) << Said();
  messages.clear();
  answer = [](const qv::ui::MessageBoxRequest&) { return IDYES; };
  Choose(cmd::kResetRotatedLayout);
  ASSERT_TRUE(WaitUntil([&] { return !inside.RotatedLayout() && slider->RotatedLeft == -1; })) << Said();
  EXPECT_EQ(messages.size(), 1u) << Said();
  EXPECT_EQ(inside.FindChild("C2")->rotated, (qv::container::Geometry{-1, -1, 0, 0}));
  EXPECT_EQ(slider->Left, 360);
  EXPECT_TRUE(main->GetModifiedFlag());
}

// A rich page left in its rotated layout when its editor closes (Window >
// Close All, chosen with the keys, while another page is on top) edits its
// primary layout again: opened once more it shows the page upright, the
// Project menu's rotation item unchecked and the rows of the primary
// layout in the grid.
TEST_F(KelvoPagesUse, ARichPageWhoseEditorClosesInItsRotatedLayoutOpensAgainInItsPrimaryLayout) {
  CPrjDoc* project = OpenSavedRichProject(
      "Turning.qvp",
      [](CPrjDoc& made) {
        CPrjItem* main = made.CreatePageItem("Main", FALSE);
        main->SetPageSize(640, 400);
        mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(40, 40, 240, 120), "Lights");
        CProperty* properties = button.PropertyRoot->AddChildProperty("Properties", "Properties", 0, 0);
        properties->AddChildProperty("PositionAndSize", "PositionAndSize", 0, 0)->SetMarked(1);
        CProperty* rotated = properties->AddChildProperty("RotatedPositionAndSize", "RotatedPositionAndSize", 0, 0);
        rotated->SetMarked(2);
        rotated->SetVisible(0);
        made.CreatePageItem("Other", FALSE)->SetPageSize(640, 400);
        made.SetFirstPage("Main", FALSE);
      },
      "Norvane App");
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  CPrjItem* other = project->FindPageByName("Other");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('r', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return window->View()->GetRichPage()->Inside().RotatedLayout(); })) << Said();
  EXPECT_EQ(window->View()->GetShownPageSize(), CSize(400, 640));
  const CProperty* rotatedRows = main->GetFlashContainer().FindChildById(1)->PropertyRoot->FindPropertyByKey(
      "Root.Properties.RotatedPositionAndSize", 0);
  ASSERT_NE(rotatedRows, nullptr);
  EXPECT_TRUE(rotatedRows->GetVisibleFlag());
  qv::windows::CPageViewWindow* otherWindow = OpenRichPageFromTree(other);
  ASSERT_NE(otherWindow, nullptr);
  // Window > Close All with the keys: the page windows close (the turned
  // page asks whether to keep its changes: kept).
  std::vector<std::string> asked;
  const shelltest::ScopedAnswer keeping(answer, [&](const qv::ui::MessageBoxRequest& request) {
    asked.push_back(request.text.GetString());
    return IDYES;
  });
  const auto mainHasEditor = [&] {
    for (int tab = 0; tab < frame->GetPageTabCount(); ++tab)
      if (qv::windows::CPageViewWindow* view = frame->PageViewOfTab(tab); view && view->Page() == main) return true;
    return false;
  };
  wxMenu* windowMenu = frame->GetMenuBar()->GetMenu(static_cast<size_t>(frame->GetMenuBar()->FindMenu("Window")));
  ASSERT_NE(windowMenu, nullptr);
  const auto downsTo = [&] {
    windowMenu->UpdateUI();
    int downs = 0;
    for (wxMenuItem* entry : windowMenu->GetMenuItems()) {
      if (entry->IsSeparator() || !entry->IsEnabled()) continue;
      ++downs;
      if (entry->GetId() == qv::windows::ToWxId(cmd::kCloseAll)) return downs;
    }
    return 0;
  };
  {
    // A click on the page on top far from its objects gives the frame the
    // keyboard; the open menu is a small part of the frame's picture.
    Click(otherWindow, wxPoint(otherWindow->GetClientSize().x - 12, otherWindow->GetClientSize().y - 12));
    ASSERT_TRUE(WaitUntil([&] { return otherWindow->HasFocus(); }));
    const wxRect area = frame->GetScreenRect().Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    MenuPickHand pick(frame, downsTo, m_sim, area, "kelvo-close-all-window-menu.png", 0.002);
    SyncWithServer();
    Press('w', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the Window menu did not open";
    ASSERT_TRUE(WaitUntil([&] { return !mainHasEditor(); }, 20000)) << Said();
  }
  PumpUntilIdle();
  EXPECT_FALSE(rotatedRows->GetVisibleFlag());
  // Its tab went with it: the tree opens the page again.
  EXPECT_LT(FindTab(frame, main), 0);
  OpenFromTree(main);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; }));
  qv::windows::CPageViewWindow* again = WaitForActivePageView();
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->View()->GetRichPage(), nullptr);
  const qv::container::Container& inside = again->View()->GetRichPage()->Inside();
  ASSERT_TRUE(WaitUntil([&] { return inside.Children().size() == 1u; })) << Said();
  EXPECT_FALSE(inside.RotatedLayout());
  EXPECT_EQ(inside.PageWidth(), 640);
  EXPECT_EQ(again->View()->GetShownPageSize(), CSize(640, 400));
  wxMenuItem* item = frame->GetMenuBar()->FindItem(qv::windows::ToWxId(cmd::kRotateLayout));
  ASSERT_NE(item, nullptr);
  frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_FALSE(item->IsChecked());
  EXPECT_EQ(CheckShot(PageShot(again), "kelvo-reopened-in-primary-layout.png"), "");
  EXPECT_EQ(asked, std::vector<std::string>{"The page Main has been modified. Would you like to keep your changes ?"});
  EXPECT_EQ(messages, asked) << Said();
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// A project whose record is older than the installed control library is
// brought up to it as it opens, and the message log comes into view to say
// so.
TEST_F(KelvoPagesUse, OpeningAProjectOlderThanTheLibraryBringsTheMessageLogUpToSayItWasUpdated) {
  CPrjDoc* project = OpenSavedRichProject("older.qvp", [this](CPrjDoc& made) {
    made.CreatePageItem("Main", FALSE);
    CProperty* version = made.GetProjectSWF().PropertyRoot->FindPropertyByKey("Root.VersionNumber", 0);
    ASSERT_NE(version, nullptr);
    version->SetValue("0.9.0.0");
    frame->ShowPane("MessageLog", false);
    PumpUntilIdle();
    ASSERT_FALSE(frame->IsPaneShown("MessageLog"));
  });
  ASSERT_NE(project, nullptr);
  const CString expected = project->GetPanelType() + " was brought up to version 1.0.0.0 of the control library";
  const auto said = [&] {
    const std::vector<CString>& lines = frame->Output().GetLines();
    return std::find(lines.begin(), lines.end(), expected) != lines.end();
  };
  ASSERT_TRUE(WaitUntil([&] { return frame->IsPaneShown("MessageLog") && said(); }))
      << ::testing::PrintToString(frame->Output().GetLines());
  EXPECT_EQ(project->GetProjectSWF().Version, "1.0.0.0");
  EXPECT_EQ(project->GetProjectSWF().UpdatePending, 0);
  // The log's list shows the line.
  wxListBox* log = MessageLogList(*frame);
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(WaitUntil([&] {
    return log->IsShownOnScreen() && log->FindString(wxString(expected.GetString())) != wxNOT_FOUND;
  })) << log->GetCount()
      << " lines";
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "MessageLog"), "kelvo-33-message-log-record-updated.png"), "");
}

// The Page Layout bar on a rich page: two controls picked with the mouse
// (the button first), Align Top and Space Evenly Across Page clicked, each
// undone with Ctrl+Z.
TEST_F(KelvoPagesUse, ThePageLayoutBarAlignsAndSpacesTheSelectedControlsAndCtrlZUndoesEach) {
  CPrjDoc* project = OpenSavedRichProject("Layout.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "Lights");
    richtest::AddControl(*main, 2, "Slider", CRect(300, 200, 500, 240), "Volume");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  const qv::container::Container& inside = window->View()->GetRichPage()->Inside();
  const mySWF& button = *main->GetFlashContainer().FindChildById(1);
  const mySWF& slider = *main->GetFlashContainer().FindChildById(2);
  auto at = [&](int x, int y) {
    CPoint point(x, y);
    window->View()->DocToClient(point);
    return wxPoint(point.x, point.y);
  };
  Click(window, at(120, 70));
  ASSERT_TRUE(WaitUntil([&] { return inside.Selection() == std::vector<std::string>{"C1"}; })) << Said();
  ASSERT_TRUE(m_mouse.MoveTo(window, at(400, 220)));
  m_sim.KeyDown(WXK_CONTROL);
  const bool clicked = m_mouse.Click(window);
  m_sim.KeyUp(WXK_CONTROL);
  WaitForModifiersUp();
  ASSERT_TRUE(clicked);
  ASSERT_TRUE(WaitUntil([&] { return inside.Selection() == (std::vector<std::string>{"C1", "C2"}); })) << Said();

  if (!frame->IsPaneShown("LayoutTools")) frame->ShowPane("LayoutTools", true);
  ClickTool("LayoutTools", qv::views::kCmdAlignTop);
  ASSERT_TRUE(WaitUntil([&] { return slider.Top == 40 && inside.FindChild("C2")->normal.top == 40; })) << Said();
  EXPECT_EQ(slider.Left, 300);
  EXPECT_EQ(button.Top, 40);
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-34-layout-aligned-top.png"), "");
  EXPECT_EQ(CheckShot(PaneShot(frame, "LayoutTools"), "kelvo-35-layout-bar.png"), "");

  // Widths 160 + 200 on a page of 640 (the shipped panel's): gaps of 93.
  const int gap = (main->GetPageSize().cx - 360) / 3;
  ClickTool("LayoutTools", qv::views::kCmdSpaceAcross);
  ASSERT_TRUE(WaitUntil([&] { return button.Left == gap && slider.Left == gap + 160 + gap; }))
      << Said() << " " << button.Left << " " << slider.Left;
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-36-layout-spaced.png"), "");

  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return button.Left == 40 && slider.Left == 300; })) << Said();
  EXPECT_EQ(slider.Top, 40);
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return slider.Top == 200 && inside.FindChild("C2")->normal.top == 200; })) << Said();
  EXPECT_TRUE(messages.empty()) << Said();
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// Project > Clear Join Numbers on Project on a Kelvo Graphics project:
// Kelvo Object Only asks (it cannot be undone), then the controls of every
// page, the one in the editor and the other, lose their object ids and
// keep their joins; All Joins then clears their joins as well.
TEST_F(KelvoPagesUse, ClearingTheProjectsKelvoObjectIdsAndThenAllItsJoinsReachesTheControlsOfEveryPage) {
  CPrjDoc* project = OpenSavedRichProject("Ids.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    mySWF& button = richtest::AddControl(*main, 1, "Button", CRect(40, 40, 240, 120), "Lights");
    button.PropertyRoot->AddChildProperty("DigitalPressJoin", "DigitalPressJoin", 8, 0)->SetValue("12");
    button.PropertyRoot->AddChildProperty("KelvoObjectID", "KelvoObjectID", 48, 0)->SetValue("500");
    CPrjItem* lights = made.CreatePageItem("Lights", FALSE);
    mySWF& slider = richtest::AddControl(*lights, 2, "Slider", CRect(40, 200, 440, 260), "Volume");
    slider.PropertyRoot->AddChildProperty("LevelJoin", "LevelJoin", 7, 0)->SetValue("3");
    slider.PropertyRoot->AddChildProperty("KelvoObjectID", "KelvoObjectID", 48, 0)->SetValue("501");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  CPrjItem* lights = project->FindPageByName("Lights");
  ASSERT_TRUE(main && lights);
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  const auto row = [](CPrjItem* page, int id, const char* name) {
    const mySWF* child = page->GetFlashContainer().FindChildById(id);
    const CProperty* found = child && child->PropertyRoot ? child->PropertyRoot->FindPropertyByName(name, 1) : nullptr;
    return found ? found->GetValue().str() : std::string("none");
  };
  ASSERT_EQ(row(main, 1, "KelvoObjectID"), "500") << Said();
  ASSERT_EQ(row(lights, 2, "KelvoObjectID"), "501");

  answer = [](const qv::ui::MessageBoxRequest&) { return IDOK; };
  Choose(cmd::kClearKelvoObjectIds);
  ASSERT_TRUE(WaitUntil([&] { return row(main, 1, "KelvoObjectID") == "0" && row(lights, 2, "KelvoObjectID") == "0"; }))
      << Said();
  EXPECT_EQ(messages,
            std::vector<std::string>{
                "This is NOT a undoable operation!\nAre you sure you wish to delete all the Kelvo Object ID?"});
  EXPECT_EQ(row(main, 1, "DigitalPressJoin"), "12");
  EXPECT_EQ(row(lights, 2, "LevelJoin"), "3");
  EXPECT_TRUE(main->GetModifiedFlag());
  EXPECT_TRUE(lights->GetModifiedFlag());

  messages.clear();
  Choose(cmd::kClearAllJoins);
  ASSERT_TRUE(WaitUntil([&] { return row(main, 1, "DigitalPressJoin") == "0" && row(lights, 2, "LevelJoin") == "0"; }))
      << Said();
  EXPECT_EQ(messages, std::vector<std::string>{
                          "This is NOT a undoable operation!\nAre you sure you wish to delete all the joins?"});
  // Nothing to undo: the questions say so.
  EXPECT_TRUE(!main->GetUndoHistory() || main->GetUndoHistory()->GetUndoCount() == 0);
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-project-joins-cleared.png"), "");
}

TEST_F(KelvoPagesUse, AControlPastedFromAnotherProjectTakesAFreeKelvoObjectIdThatItsUndoAndRedoTakeAndGiveBack) {
  // A Kelvo Object: its type, id and name rows.
  const auto kelvoObject = [](CPrjItem& page, int id, const char* type, CRect place, const char* join,
                              const char* name) -> mySWF& {
    mySWF& child = richtest::AddControl(page, id, type, place, name);
    child.PropertyRoot->AddChildProperty("ControlName", "ControlName", 1, 0)->SetValue(type);
    child.PropertyRoot->AddChildProperty("ControlJoin", "ControlJoin", 48, 0)->SetValue(join);
    child.PropertyRoot->AddChildProperty("ObjectName", "ObjectName", 1, 0)->SetValue(name);
    child.PropertyRoot->AddChildProperty("TargetControl", "TargetControl", 1, 0);
    return child;
  };
  CPrjDoc* hall = OpenSavedRichProject("Hall.qvp", [&](CPrjDoc& made) {
    CPrjItem* stage = made.CreatePageItem("Stage", FALSE);
    kelvoObject(*stage, 1, "Button", CRect(40, 40, 240, 120), "5", "Play");
    made.SetFirstPage("Stage", FALSE);
  });
  ASSERT_NE(hall, nullptr) << Said();
  // The button of the hall's stage, clicked and copied with Edit > Copy.
  CPrjItem* stage = hall->FindPageByName("Stage");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(stage);
  ASSERT_NE(window, nullptr);
  CPoint button(140, 80);
  window->View()->DocToClient(button);
  Click(window, wxPoint(button.x, button.y));
  ASSERT_TRUE(WaitUntil([&] {
    return window->View()->GetRichPage()->Inside().Selection() == std::vector<std::string>{"C1"};
  })) << Said();
  Choose(cmd::kCopy);
  ASSERT_EQ(shell->RichClipboard().controls.size(), 1u);

  const CString lobbyPath = Path("panels/Lobby.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(lobbyPath, "PELIX-UI"));
    CPrjItem* main = made->CreatePageItem("Main", FALSE);
    kelvoObject(*main, 1, "Slider", CRect(40, 300, 440, 360), "5", "Fader");
    made->SetFirstPage("Main", FALSE);
    ASSERT_TRUE(made->OnSaveDocument(lobbyPath));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(lobbyPath), CQuorvelShell::kOpened) << Said();
  CPrjDoc* lobby = shell->GetActiveDocument();
  ASSERT_NE(lobby, hall);
  CPrjItem* main = lobby->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  qv::windows::CPageViewWindow* there = OpenRichPageFromTree(main);
  ASSERT_NE(there, nullptr);
  const CKelvoObjectTable& index = lobby->GetKelvo().KelvoObjects();
  ASSERT_EQ(index.Entries().size(), 1u);
  const auto row = [](const mySWF* child, const char* name) {
    const CProperty* found = child && child->PropertyRoot ? child->PropertyRoot->FindPropertyByName(name, 1) : nullptr;
    return found ? found->GetValue().str() : std::string("none");
  };

  // Edit > Paste on the lobby's page: the lobby's slider has id 5, so the
  // button takes the smallest free id, 1, and keeps its name.
  Choose(cmd::kPaste);
  CFlashContainer& box = main->GetFlashContainer();
  ASSERT_TRUE(WaitUntil([&] { return box.Children().size() == 2; })) << Said();
  const mySWF* pasted = box.Children()[1].get();
  EXPECT_EQ(row(pasted, "ControlJoin"), "1");
  EXPECT_EQ(row(pasted, "ObjectName"), "Play");
  EXPECT_EQ(row(box.Children()[0].get(), "ControlJoin"), "5");
  EXPECT_EQ(row(stage->GetFlashContainer().Children()[0].get(), "ControlJoin"), "5");
  ASSERT_EQ(index.Entries().size(), 2u);
  EXPECT_EQ(index.Entries()[1].id, 1);
  EXPECT_EQ(index.Entries()[1].key, pasted->Guid);
  EXPECT_FALSE(pasted->Guid.IsEmpty());
  EXPECT_EQ(CheckShot(PageShot(there), "kelvo-pasted-from-another-project.png"), "");

  // Ctrl+Z takes the button off the page and out of the index; Ctrl+Y
  // brings it back with its id.
  there->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return there->HasFocus(); }));
  Press('z', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return box.Children().size() == 1; })) << Said();
  EXPECT_EQ(index.Entries().size(), 1u);
  EXPECT_EQ(CheckShot(PageShot(there), "kelvo-pasted-from-another-project-undone.png"), "");
  Press('y', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return box.Children().size() == 2; })) << Said();
  ASSERT_EQ(index.Entries().size(), 2u);
  EXPECT_EQ(index.Entries()[1].id, 1);
  EXPECT_EQ(row(box.Children()[1].get(), "ControlJoin"), "1");
}

// A control with a picture copied from one rich project and pasted into
// another with the Edit menu: the picture becomes an image of the target
// project (undone apart from the paste), which, saved, opened again and
// compiled from the Project menu, packs the picture.
TEST_F(KelvoPagesUse, AControlPastedIntoAnotherProjectBringsItsPictureWhichTheTargetsCompilePacks) {
  qv::image::Image picture(4, 2, {30, 90, 200, 255});
  std::vector<std::uint8_t> png;
  qv::image::EncodePng(picture, png);
  CPrjDoc* hall = OpenSavedRichProject("Hall.qvp", [&](CPrjDoc& made) {
    auto sky = std::make_unique<CResourceItem>(&made, CResourceItem::kImage, CString("sky.png"), FALSE);
    sky->SetData(std::vector<BYTE>(png.begin(), png.end()));
    made.AddItem(std::move(sky));
    CPrjItem* stage = made.CreatePageItem("Stage", FALSE);
    mySWF& button = richtest::AddControl(*stage, 1, "Button", CRect(40, 40, 240, 120), "Sky");
    button.PropertyRoot->AddChildProperty("BackgroundImage", "BackgroundImage", 6, 0)->SetValue("sky.png");
    made.SetFirstPage("Stage", FALSE);
  });
  ASSERT_NE(hall, nullptr) << Said();
  MakeRichCompileSupport(shell->GetControlLibraryFolder(0).GetString());
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Progress") && frame->IsEnabled(); })) << Said();
  // The button of the hall's stage, clicked and copied with Edit > Copy.
  CPrjItem* stage = hall->FindPageByName("Stage");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(stage);
  ASSERT_NE(window, nullptr);
  CPoint button(140, 80);
  window->View()->DocToClient(button);
  Click(window, wxPoint(button.x, button.y));
  ASSERT_TRUE(WaitUntil([&] {
    return window->View()->GetRichPage()->Inside().Selection() == std::vector<std::string>{"C1"};
  })) << Said();
  Choose(cmd::kCopy);
  ASSERT_EQ(shell->RichClipboard().controls.size(), 1u);

  const CString lobbyPath = Path("panels/Lobby.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(lobbyPath, "PELIX-UI"));
    made->CreatePageItem("Main", FALSE);
    made->SetFirstPage("Main", FALSE);
    ASSERT_TRUE(made->OnSaveDocument(lobbyPath));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(lobbyPath), CQuorvelShell::kOpened) << Said();
  CPrjDoc* lobby = shell->GetActiveDocument();
  ASSERT_NE(lobby, hall);
  ASSERT_EQ(lobby->FindResource(CResourceItem::kImage, "sky.png"), nullptr);
  CPrjItem* main = lobby->FindPageByName("Main");
  qv::windows::CPageViewWindow* there = OpenRichPageFromTree(main);
  ASSERT_NE(there, nullptr);
  Choose(cmd::kPaste);
  CFlashContainer& box = main->GetFlashContainer();
  ASSERT_TRUE(WaitUntil([&] { return box.Children().size() == 1; })) << Said();
  CResourceItem* sky = lobby->FindResource(CResourceItem::kImage, "sky.png");
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->GetData(), std::vector<BYTE>(png.begin(), png.end()));
  const CProperty* row = box.Children()[0]->PropertyRoot->FindPropertyByName("BackgroundImage", 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(qv::NativePath(row->GetImagePath()), qv::NativePath(lobby->GetPelixProjectFolder()) + "/images/sky.png");
  EXPECT_TRUE(std::filesystem::exists(qv::NativePath(row->GetImagePath())));
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PageShot(there), "kelvo-control-pasted-into-another-project.png"), "");

  // File > Save, the project closed (File > Close) and opened again, then
  // Project > Compile Project: the package holds the picture.
  there->SetFocus();
  Press('s', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return !lobby->IsModified() && !ShownDialog("Progress"); }, 10000)) << Said();
  Choose(cmd::kClose);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::vector<CPrjDoc*>& open = shell->App().GetProjectList();
        return std::find(open.begin(), open.end(), lobby) == open.end();
      },
      10000))
      << Said();
  ASSERT_EQ(shell->OpenProjectFile(lobbyPath), CQuorvelShell::kOpened) << Said();
  lobby = shell->GetActiveDocument();
  ASSERT_NE(lobby->FindResource(CResourceItem::kImage, "sky.png"), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Progress") && frame->IsEnabled(); })) << Said();
  const shelltest::ScopedAnswer saving(answer, [](const qv::ui::MessageBoxRequest& request) {
    return std::string(request.text.GetString()).find("save it before compiling") != std::string::npos ? IDYES
           : (request.style & MB_YESNOCANCEL) == MB_YESNOCANCEL                                        ? IDCANCEL
                                                                                                       : IDOK;
  });
  Choose(cmd::kCompileProject);
  ASSERT_TRUE(WaitUntil([&] { return LogHas(" Successful ") || LogHas(" Failed ") || LogHas(" Canceled "); }, 60000))
      << Log();
  EXPECT_TRUE(LogHas("---------- Successful")) << Log();
  std::vector<std::uint8_t> packed;
  EXPECT_TRUE(qv::zip::ReadEntry(File("panels/Lobby.pkxprj/Lobby.pkxp"), "swf/images/sky.png", packed, 1 << 20))
      << Log();
  EXPECT_EQ(packed, png);
}

TEST_F(KelvoPagesUse, ADataSourceControlPastedIntoAnotherProjectComesWithItsDeviceFileOrStaysBehind) {
  constexpr char kScript[] =
      "<Device DeviceType=\"DSP-Mixer\"><ZKGObject Type=\"Fader\">"
      "<DSPParameterId>Gain</DSPParameterId></ZKGObject></Device>";
  // A fader bound to data source n, serving the DSP control id.
  const auto fader = [](CPrjItem& page, int id, CRect place, const char* controlId, const char* instance) {
    mySWF& child = richtest::AddControl(page, id, "Slider", place, controlId);
    child.IsDsp = 1;
    CProperty* root = child.PropertyRoot;
    root->AddChildProperty("IsDSP", "IsDSP", 1, 0)->SetValue("true");
    root->AddChildProperty("DSPControlId", "DSPControlId", 1, 0)->SetValue(controlId);
    root->AddChildProperty("DataSourceInstance", "DataSourceInstance", 1, 0)->SetValue(instance);
    root->AddChildProperty("NumberParameter", "NumberParameter", 1, 0)->SetValue(CString("Gain:DSP(") + instance + ")");
    root->AddChildProperty("Device", "Device", 51, 0)->SetValue(CString("Gain:DSP(") + instance + ")");
  };
  CPrjDoc* hall = OpenSavedRichProject("Hall.qvp", [&](CPrjDoc& made) {
    CPrjItem* stage = made.CreatePageItem("Stage", FALSE);
    fader(*stage, 1, CRect(40, 40, 240, 120), "EQ", "2");
    fader(*stage, 2, CRect(300, 40, 500, 120), "Comp", "3");
    richtest::AddDataSource(made.GetProjectSWF().PropertyRoot, 2, "Mixer", "EQ", kScript);
    richtest::AddDataSource(made.GetProjectSWF().PropertyRoot, 3, "Amp", "Comp", "");
    made.SetFirstPage("Stage", FALSE);
  });
  ASSERT_NE(hall, nullptr) << Said();
  CPrjItem* stage = hall->FindPageByName("Stage");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(stage);
  ASSERT_NE(window, nullptr);
  // A fader clicked on the hall's stage and copied with Edit > Copy.
  const auto copyFader = [&](CPoint at, const char* id) {
    window->View()->DocToClient(at);
    Click(window, wxPoint(at.x, at.y));
    ASSERT_TRUE(WaitUntil([&] {
      return window->View()->GetRichPage()->Inside().Selection() == std::vector<std::string>{id};
    })) << Said();
    Choose(cmd::kCopy);
  };
  copyFader(CPoint(140, 80), "C1");
  const CString lobbyPath = Path("panels/Lobby.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(lobbyPath, "PELIX-UI"));
    CPrjItem* main = made->CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 300, 240, 360), "Lights");
    made->SetFirstPage("Main", FALSE);
    ASSERT_TRUE(made->OnSaveDocument(lobbyPath));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(lobbyPath), CQuorvelShell::kOpened) << Said();
  CPrjDoc* lobby = shell->GetActiveDocument();
  CPrjItem* main = lobby->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  qv::windows::CPageViewWindow* there = OpenRichPageFromTree(main);
  ASSERT_NE(there, nullptr);
  CFlashContainer& box = main->GetFlashContainer();
  const auto logged = [&](const char* text) {
    const auto& log = there->View()->GetRichPage()->Log();
    return std::find(log.begin(), log.end(), CString(text)) != log.end();
  };
  // Edit > Paste on the lobby's page: no data source here serves EQ, so
  // the fader comes with the hall's device file.
  Choose(cmd::kPaste);
  ASSERT_TRUE(WaitUntil([&] { return logged("Pasted DSP control EQ (instance 2, Gain:DSP(2)) loaded"); })) << Said();
  ASSERT_EQ(box.Children().size(), 2u);
  EXPECT_EQ(CheckShot(PageShot(there), "kelvo-dsp-pasted-with-its-device.png"), "");

  // The other fader's device file does not read: it stays behind.
  ClickTab(stage);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == stage; })) << Said();
  copyFader(CPoint(400, 80), "C2");
  ClickTab(main);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == main; })) << Said();
  Choose(cmd::kPaste);
  ASSERT_TRUE(WaitUntil([&] {
    return logged("Pasted DSP control Comp (instance 3, Gain:DSP(3)) refused: its device file does not read");
  })) << Said();
  EXPECT_EQ(box.Children().size(), 2u);
  EXPECT_EQ(CheckShot(PageShot(there), "kelvo-dsp-paste-refused.png"), "");
  EXPECT_EQ(box.Children()[1]->PropertyRoot->FindPropertyByName("DSPControlId", 1)->GetValue(), "EQ");
  // The fader whose device came along waits for a data source here.
  ASSERT_EQ(lobby->GetKelvo().PendingInstances().size(), 2u);
  EXPECT_EQ(lobby->GetKelvo().PendingInstances()[0], (std::vector<CString>{"EQ", "2"}));
}

TEST_F(KelvoPagesUse, TheZoomSliderZoomsARichPageThroughItsProjectWhichKeepsTheSlidersPlaceWithThePage) {
  CPrjDoc* project = OpenSavedRichProject("Zoom.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 240, 120), "Lights");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->View()->GetZoomPercent(), 100);
  auto* slider = dynamic_cast<wxSlider*>(FindByClass(frame->GetStatusBar(), "wxSlider"));
  ASSERT_NE(slider, nullptr);
  // The slider's thumb moved one step right with the arrow key: the page
  // is shown larger and keeps the slider's place.
  const int start = slider->GetValue();
  slider->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return slider->HasFocus(); }));
  ASSERT_TRUE(RepeatUntil([&] { Press(WXK_RIGHT); }, [&] { return window->View()->GetZoomPercent() > 100; }, 3, 5000))
      << Said();
  const RichPageZoom* zoom = project->GetKelvo().PageZoom(main);
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->sliderPosition, slider->GetValue());
  EXPECT_GT(slider->GetValue(), start);
  EXPECT_EQ(zoom->baseDisplaySize, main->GetPageSize());
  const int percent = window->View()->GetZoomPercent();
  EXPECT_EQ(zoom->displaySize, CSize(main->GetPageSize().cx * percent / 100, main->GetPageSize().cy * percent / 100));
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-page-zoomed-by-slider.png"), "");
  // Back to its place: the page at its size.
  ASSERT_TRUE(RepeatUntil([&] { Press(WXK_LEFT); }, [&] { return window->View()->GetZoomPercent() == 100; }, 3, 5000))
      << Said();
  EXPECT_EQ(zoom->displaySize, main->GetPageSize());
  EXPECT_EQ(zoom->sliderPosition, start);
}

// Ctrl and + zoom a rich page about its selected control: clicked, the
// control stays under the pointer's view and comes to the middle of the
// page's window at each step; Ctrl+0 shows the page at its size again.
TEST_F(KelvoPagesUse, ZoomingInWithAControlSelectedBringsItToTheMiddleOfTheView) {
  CPrjDoc* project = OpenSavedRichProject("ZoomTo.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Slider", CRect(40, 40, 400, 90), "Volume");
    richtest::AddControl(*main, 2, "Button", CRect(440, 260, 600, 320), "Lights");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  ASSERT_EQ(window->View()->GetZoomPercent(), 100);
  ASSERT_TRUE(ClickToSelectAndFocus(window, CPoint(520, 290), "C2")) << Said();
  const auto middleOfButton = [&] {
    CPoint middle(520, 290);
    window->View()->DocToClient(middle);
    return middle;
  };
  // Step by step in, the pointer resting on the button. The first steps
  // bring the scroll bars (the client area shrinks) and leave the page
  // little room to scroll; from 130 % on the button's middle is the view's.
  for (const int percent : {110, 120, 130, 140, 150}) {
    ASSERT_TRUE(RepeatUntil([&] { Press(WXK_NUMPAD_ADD, wxMOD_CONTROL); },
                            [&] { return window->View()->GetZoomPercent() == percent; }, 3, 5000))
        << window->View()->GetZoomPercent() << Said();
    if (percent < 130) continue;
    const wxSize client = window->GetClientSize();
    const CPoint middle = middleOfButton();
    EXPECT_NEAR(middle.x, client.x / 2, 1) << percent;
    EXPECT_NEAR(middle.y, client.y / 2, 1) << percent;
  }
  const wxSize client = window->GetClientSize();
  EXPECT_EQ(rich->Inside().Selection(), std::vector<std::string>{"C2"});
  const wxImage zoomed = PageShot(window);
  EXPECT_EQ(CheckShot(zoomed, "kelvo-zoom-selection-centred.png"), "");
  // What the view shows there is the button: its face beside its label,
  // left of the middle.
  CPoint beside(452, 290);
  window->View()->DocToClient(beside);
  ASSERT_TRUE(beside.x > 0 && beside.x < client.x) << beside.x;
  const COLORREF face = RGB(0x3A, 0x3F, 0x47);
  EXPECT_EQ(wxColour(zoomed.GetRed(beside.x, beside.y), zoomed.GetGreen(beside.x, beside.y),
                     zoomed.GetBlue(beside.x, beside.y)),
            wxColour(GetRValue(face), GetGValue(face), GetBValue(face)));
  // Ctrl+0: the page at its size, shown from its start.
  Press('0', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return window->View()->GetZoomPercent() == 100; })) << Said();
  EXPECT_EQ(rich->Inside().Zoom(), 1.0);
  EXPECT_TRUE(messages.empty()) << Said();
}

// A subpage drawn in a theme the page's container does not have: placed
// on the page with Draw > Subpage..., the container is handed that theme
// first, the project's resource tree lists the theme's fonts, and the
// reference shows the subpage.
TEST_F(KelvoPagesUse, ASubpageOfAnotherThemePlacedOnAPageBringsItsThemeAndItsFonts) {
  CPrjDoc* project = OpenSavedRichProject("Gallery.qvp", [this](CPrjDoc& made) {
    // A second installed theme, the shipped one's look under its own name
    // and font family.
    std::vector<qv::document::InstalledTheme> installed = qv::document::InstalledThemes(made);
    ASSERT_FALSE(installed.empty());
    std::ifstream in(installed.front().second.GetString());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = text.find("Carbon"); at != std::string::npos; at = text.find("Carbon", at))
      text.replace(at, 6, "Ivory");
    for (std::size_t at = text.find("FontFamily=\"DejaVu"); at != std::string::npos;
         at = text.find("FontFamily=\"DejaVu", at + 1))
      text.replace(at, 18, "FontFamily=\"Ivory");
    const std::string ivory = File("Ivory.xml");
    std::ofstream(ivory) << text;
    installed.emplace_back("Ivory.xml", CString(ivory.c_str()));
    shell->GetProjectContext().themes.installed = [installed] { return installed; };
    made.AddProjectTheme("Ivory.xml");
    made.CreatePageItem("Main", FALSE);
    CPrjItem* popup = made.CreatePageItem("Popup", TRUE);
    popup->SetPageSize(400, 240);
    popup->SetThemeIndex(1);
    richtest::AddControl(*popup, 1, "Button", CRect(20, 20, 180, 80), "Close");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  ASSERT_EQ(project->GetProjectThemes(), (std::vector<CString>{"Carbon.xml", "Ivory.xml"}));
  CPrjItem* main = project->FindPageByName("Main");
  ASSERT_EQ(project->FindPageByName("Popup")->GetThemeIndex(), 1);
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  CFlashContainer& box = main->GetFlashContainer();
  const auto themeNames = [&] {
    std::vector<std::string> names;
    for (const auto& theme : rich->Inside().Themes()) names.push_back(theme.name);
    return names;
  };
  qv::windows::CResTreeModel& resources = frame->GetWorkspaceBar()->ResourceModel();
  const auto fonts = [&] {
    std::vector<std::string> names;
    for (qv::windows::TreeItem item : resources.GetFontItems(resources.GetProjectItemOf(project)))
      names.push_back(resources.GetText(item).str());
    return names;
  };
  // Opened: the container has the page's theme, the tree its fonts.
  ASSERT_TRUE(WaitUntil([&] { return box.m_bPageLoaded && themeNames() == std::vector<std::string>{"Carbon.xml"}; }))
      << Said();
  EXPECT_EQ(fonts(), (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"}));
  Choose(qv::views::kCmdToolSubpage);
  DialogHand sheet("Insert Subpage Reference Object", [&](wxDialog& dialog) { Click(dialog.FindWindow(wxID_OK)); });
  CPoint point(500, 300);
  window->View()->DocToClient(point);
  Click(window, wxPoint(point.x, point.y));
  ASSERT_TRUE(WaitUntil([&] { return sheet.Seen() && box.Children().size() == 1; }, 10000)) << Said();
  const std::string idText = "S" + std::to_string(box.Children().back()->SwfId);
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().FindChild(idText) && box.m_pendingSubpageRefs.empty(); }))
      << Said();
  EXPECT_EQ(themeNames(), (std::vector<std::string>{"Carbon.xml", "Ivory.xml"}));
  // The project lists the subpage's theme in its tree too, which the grid
  // shows and the compile checks each page's theme against.
  EXPECT_EQ(project->GetProjectThemeListText(), "Carbon.xml;Ivory.xml;");
  EXPECT_EQ(fonts(), (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Ivory Sans",
                                               "Ivory Sans Mono", "Ivory Serif"}));
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-subpage-of-another-theme.png"), "");
  // The resource tab clicked shows the fonts below the project.
  qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
  Click(bar->TabButton(0));
  ASSERT_TRUE(WaitUntil([&] { return bar->GetSelectedTab() == 0; })) << Said();
  // The project and its fonts folder opened to show the fonts.
  qv::windows::CWorkspaceTree* tree = bar->ResourceTree();
  const qv::windows::TreeItem projectItem = resources.GetProjectItemOf(project);
  const qv::windows::TreeItem folder = resources.GetParent(resources.GetFontItems(projectItem).front());
  for (const qv::windows::TreeItem item : {projectItem, folder}) {
    tree->Expand(tree->ItemOf(item));
    ASSERT_TRUE(WaitUntil([&] { return tree->IsExpanded(tree->ItemOf(item)); })) << Said();
  }
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(SettledShot(wxRect(bar->GetScreenPosition(), bar->GetSize()), 3000),
                      "kelvo-subpage-theme-fonts-in-resources.png"),
            "");
  Choose(qv::views::kCmdToolSelect);
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// A double click, or Enter, on a control of a rich page puts the property
// grid on the row that holds the control's command, choosing the mode that
// shows it; the page has taken the arrow keys once it loaded.
TEST_F(KelvoPagesUse, ADoubleClickOrEnterOnAControlOpensItsCommandRowInTheGridThroughItsMode) {
  CPrjDoc* project = OpenSavedRichProject("Command.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    main->SetPageSize(640, 400);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 240, 120), "Lights");
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  mySWF* button = main->GetFlashContainer().FindChildById(1);
  ASSERT_NE(button, nullptr);
  // The button's "Action" row shows in its mode "Advanced"; "Simple" is chosen.
  CProperty* modes = button->PropertyRoot->AddChildProperty("Mode", "Mode", 0, 0);
  modes->SetKind(44);
  modes->AddChoiceText("Simple");
  modes->AddChoiceText("Advanced");
  modes->SetValue("Simple");
  modes->AddChildProperty("Caption", "Caption", 1, 0)->SetModeName("Simple");
  CProperty* action = modes->AddChildProperty("Action", "Action", 1, 0);
  action->SetModeName("Advanced");
  action->SetValue("Lights On");
  modes->ApplyModeVisibility("Simple");
  // A group of other rows, which the grid closes when it goes to the row.
  CProperty* look = button->PropertyRoot->AddChildProperty("Look", "Look", 0, 0);
  look->AddChildProperty("Colour", "Colour", 1, 0)->SetValue("Red");
  button->AssignUniquePropId(button->PropertyRoot);
  ASSERT_FALSE(action->GetKey().IsEmpty());
  FlashAppState& app = shell->RichPageState();
  const std::vector<FlashControlCommand> oldCommands = app.controlCommands;
  const int oldMode = app.commandPropertyMode;
  app.controlCommands = {{"Button", action->GetKey(), "dblClk=Edit"}};
  app.commandPropertyMode = 1;
  struct Restore {
    FlashAppState& app;
    std::vector<FlashControlCommand> commands;
    int mode;
    ~Restore() {
      app.controlCommands = commands;
      app.commandPropertyMode = mode;
    }
  } restore{app, oldCommands, oldMode};

  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  const qv::container::Container& inside = window->View()->GetRichPage()->Inside();
  EXPECT_TRUE(inside.ArrowKeysTaken());
  frame->ShowPane("PropertyGrid", true);
  qv::windows::CObjPropGrid* grid = frame->GetObjPropBar() ? frame->GetObjPropBar()->GetGrid() : nullptr;
  ASSERT_NE(grid, nullptr);
  CPoint onButton(100, 60);
  window->View()->DocToClient(onButton);
  Click(window, wxPoint(onButton.x, onButton.y));
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus() && grid->Rows().GetRootProperty() == button->PropertyRoot; }))
      << Said();
  // Hidden in the chosen mode, the row is not shown yet.
  EXPECT_FALSE(action->GetVisibleFlag());
  ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(onButton.x, onButton.y)));
  m_sim.MouseDblClick();
  const auto onActionRow = [&] {
    const int row = grid->Rows().FindRow(action);
    wxWindow* focus = wxWindow::FindFocus();
    return row >= 0 && grid->Rows().GetSelectedRow() == row && focus && (focus == grid || grid->IsDescendant(focus));
  };
  const auto where = [&] {
    wxWindow* focus = wxWindow::FindFocus();
    return "mode " + modes->GetValue().str() + ", row " + std::to_string(grid->Rows().FindRow(action)) + ", selected " +
           std::to_string(grid->Rows().GetSelectedRow()) + ", focus " +
           (focus ? std::string(wxString(focus->GetClassInfo()->GetClassName()).utf8_str()) : std::string("none"));
  };
  ASSERT_TRUE(WaitUntil(onActionRow)) << where() << Said();
  EXPECT_EQ(modes->GetValue(), "Advanced");
  EXPECT_TRUE(action->GetVisibleFlag());
  EXPECT_TRUE(grid->Rows().GetRow(grid->Rows().FindRow(action))->visible);
  // Only the way to the row stays open; the project remembers where the
  // grid stood on a button, with the button's rows.
  const int lookRow = grid->Rows().FindRow(look);
  ASSERT_GE(lookRow, 0);
  EXPECT_TRUE(grid->Rows().GetRow(lookRow)->collapsed);
  EXPECT_FALSE(grid->Rows().GetRow(grid->Rows().FindRow(modes))->collapsed);
  const CPrjDoc::RememberedRows* kept = project->FindGridState("Button");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->selectedRow, grid->Rows().FindRow(action));
  EXPECT_EQ(app.gridSelectedRow, kept->selectedRow);
  ASSERT_NE(kept->tree, nullptr);
  EXPECT_NE(kept->tree->FindPropertyByName("Action", 1), nullptr);
  EXPECT_EQ(CheckShot(PaneShot(frame, "PropertyGrid"), "kelvo-command-row-opened-by-double-click.png"), "");
  // The row is open: the page's selection requests reach its container
  // again.
  EXPECT_EQ(app.pendingCommandProperty, 0);
  // Back on the page, the mode chosen again by hand, Enter does the same.
  if (grid->IsEditorFocused()) grid->CommitChangesFromEditor();
  modes->SetValue("Simple");
  modes->ApplyModeVisibility("Simple");
  CPoint empty(500, 300);
  window->View()->DocToClient(empty);
  Click(window, wxPoint(empty.x, empty.y));
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); })) << where() << Said();
  Click(window, wxPoint(onButton.x, onButton.y));
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus() && grid->Rows().GetRootProperty() == button->PropertyRoot; }))
      << Said();
  Press(WXK_RETURN);
  ASSERT_TRUE(WaitUntil(onActionRow)) << where() << Said();
  EXPECT_EQ(modes->GetValue(), "Advanced");
  // Without a row remembered for the type nothing opens and the log says why.
  app.commandPropertyMode = 0;
  EXPECT_EQ(window->View()->GetRichPage()->OpenCommandProperty(), 0);
}

// A rich page renamed from the project tree with F2: the tree labels it by
// its new name, with the page join its container's page tree holds.
TEST_F(KelvoPagesUse, ARichPageRenamedInTheTreeIsLabelledByItsNewNameAndPageJoin) {
  CPrjDoc* project = OpenSavedRichProject("Labels.qvp", [](CPrjDoc& made) {
    made.CreatePageItem("Main", FALSE)->SetPageSize(640, 400);
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  ASSERT_NE(main, nullptr);
  CProperty* pageTree = main->GetFlashContainer().GetPagePropertyTree();
  ASSERT_NE(pageTree, nullptr);
  CProperty* properties = pageTree->FindPropertyByName("Properties", 1);
  if (!properties) properties = pageTree->AddChildProperty("Properties", "Properties", 0, 0);
  CProperty* join = properties->FindPropertyByName("DigitalJoin", 1);
  if (!join) join = properties->AddChildProperty("DigitalJoin", "DigitalJoin", 1, 0);
  wxTreeCtrl* tree = WorkspaceTree();
  ASSERT_NE(tree, nullptr);
  // The page's item under the project's, by its label.
  const auto itemLabelled = [&](const wxString& label) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId top = tree->GetFirstChild(tree->GetRootItem(), cookie); top.IsOk();
         top = tree->GetNextChild(tree->GetRootItem(), cookie)) {
      wxTreeItemIdValue inner;
      for (wxTreeItemId item = tree->GetFirstChild(top, inner); item.IsOk(); item = tree->GetNextChild(top, inner))
        if (tree->GetItemText(item) == label) return item;
    }
    return wxTreeItemId();
  };
  wxTreeItemId item;
  ASSERT_TRUE(WaitUntil([&] { return (item = itemLabelled("Main")).IsOk(); })) << Said();
  tree->EnsureVisible(item);
  wxRect rect;
  ASSERT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(item, rect, true); }));
  ASSERT_TRUE(m_mouse.MoveTo(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
  ASSERT_TRUE(m_mouse.Click(tree));
  ASSERT_TRUE(WaitUntil([&] { return tree->GetSelection() == item; }));
  // The page's join, as its rows hold it.
  join->SetValue("12");
  DialogHand rename("Rename Page", [&](wxDialog& dialog) {
    auto* name = Child<wxTextCtrl>(dialog, "m_newName");
    ASSERT_NE(name, nullptr);
    Type(name, "Lobby");
    Click(dialog.FindWindow(wxID_OK));
  });
  Press(WXK_F2);
  ASSERT_TRUE(WaitUntil([&] { return rename.Seen(); }, 10000)) << Said();
  ASSERT_TRUE(WaitUntil([&] { return main->GetPageName() == "Lobby"; })) << Said();
  EXPECT_TRUE(WaitUntil([&] { return itemLabelled("Lobby (join:12)").IsOk(); })) << Said();
  EXPECT_FALSE(itemLabelled("Main").IsOk());
  PumpUntilIdle();
  EXPECT_EQ(CheckShot(PaneShot(frame, "Workspace"), "kelvo-page-renamed-in-tree.png"), "");
}

}  // namespace
}  // namespace qvguitest

namespace qvguitest {
namespace {

// Click Assign > Analog Join on a rich page: the join chosen in its dialog
// goes to each slider clicked, the next one to the next; a slider joined
// already asks "Object Already Joined" first. The page shows the joins
// while the tool runs; the selection tool ends it.
TEST_F(KelvoPagesUse, TheAnalogJoinToolGivesEachClickedSliderOfARichPageTheNextJoin) {
  CPrjDoc* project = OpenSavedRichProject("Joins.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    const CRect places[] = {CRect(40, 40, 400, 100), CRect(40, 160, 400, 220), CRect(40, 280, 400, 340)};
    const char* labels[] = {"Volume", "Bass", "Treble"};
    const char* joins[] = {"0", "0", "4"};
    for (int i = 0; i < 3; ++i)
      richtest::AddControl(*main, i + 1, "Slider", places[i], labels[i])
          .PropertyRoot->AddChildProperty("AnalogJoin", "AnalogJoin", CFlashContainer::JoinPropertyId(2), 0)
          ->SetValue(joins[i]);
    made.SetFirstPage("Main", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr);
  CRichPageSession* rich = window->View()->GetRichPage();
  CFlashContainer& box = main->GetFlashContainer();
  const auto join = [&](int id) {
    const mySWF* child = box.FindChildById(id);
    const CProperty* row =
        child && child->PropertyRoot ? child->PropertyRoot->FindPropertyByName("AnalogJoin", 1) : nullptr;
    return row ? row->GetValue().str() : std::string("none");
  };
  const auto clickSlider = [&](int id) {
    const mySWF* child = box.FindChildById(id);
    CPoint at(child->Left + child->Width / 2, child->Top + child->Height / 2);
    window->View()->DocToClient(at);
    ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(at.x, at.y)));
    m_sim.MouseClick();
  };

  // The tool's dialog: from the join chosen, 10.
  auto start = std::make_unique<DialogHand>("Click Assign Analog Join", [this](wxDialog& dialog) {
    auto* radio = Child<wxRadioButton>(dialog, "m_selectedJoin");
    auto* list = Child<wxComboBox>(dialog, "m_joinList");
    ASSERT_TRUE(radio && list);
    radio->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, radio->GetId());
    chosen.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(chosen);
    list->SetValue("10");
    Click(dialog.FindWindow(wxID_OK));
  });
  ClickTool("ClickAssign", qv::views::kCmdCaAnalogJoin);
  ASSERT_TRUE(WaitUntil([&] { return rich->AssigningJoins(); })) << Said();
  EXPECT_TRUE(start->Seen());
  EXPECT_TRUE(rich->Inside().EditingAids().joins);
  // Over the page the pointer is the tool's wherever it goes, over a
  // slider or beside one.
  const auto pointer = [&] { return window->View()->GetCursorShape(); };
  for (const wxPoint& at : {wxPoint(20, 20), wxPoint(200, 130), wxPoint(220, 250)}) {
    ASSERT_TRUE(m_mouse.MoveTo(window, at));
    EXPECT_TRUE(WaitUntil([&] { return pointer() == CDrawTool::kClickAssignCursor; }))
        << at.x << "," << at.y << ": " << pointer();
  }

  clickSlider(1);
  ASSERT_TRUE(WaitUntil([&] { return join(1) == "10"; })) << join(1) << Said();
  clickSlider(2);
  ASSERT_TRUE(WaitUntil([&] { return join(2) == "11"; })) << join(2) << Said();
  // The third has join 4: asked, and replaced.
  auto replace = std::make_unique<DialogHand>("Object Already Joined", [this](wxDialog& dialog) {
    EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(dialog)), "kelvo-31-object-already-joined.png"), "");
    Click(Child<wxButton>(dialog, "m_replace"));
  });
  clickSlider(3);
  ASSERT_TRUE(WaitUntil([&] { return join(3) == "12"; })) << join(3) << Said();
  EXPECT_TRUE(replace->Seen());
  EXPECT_EQ(rich->Inside().FindChild("C1")->joins, "A10");
  EXPECT_EQ(rich->Inside().FindChild("C3")->joins, "A12");
  EXPECT_EQ(project->GetClickAssignTool().m_nValue, 13);
  EXPECT_TRUE(main->GetModifiedFlag());
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-32-click-assigned-joins.png"), "");

  // The selection tool ends it (the joins stay shown), and a click selects
  // again.
  Choose(qv::views::kCmdToolSelect);
  ASSERT_TRUE(WaitUntil([&] { return !rich->AssigningJoins(); })) << Said();
  EXPECT_TRUE(rich->Inside().EditingAids().joins);
  ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(20, 20)));
  EXPECT_TRUE(WaitUntil([&] { return pointer() == CDrawTool::kArrowCursor; })) << pointer();
  clickSlider(1);
  ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Selection() == std::vector<std::string>{"C1"}; })) << Said();
  EXPECT_EQ(join(1), "10");
}

// A light theme beside the shipped one: its colours have the names the
// library's pictures are drawn in, its styles write in a serif face.
constexpr char kDaylightTheme[] =
    "<Theme name=\"Daylight\" version=\"1.0.0.0\">\n  <ThemeGroup>Standard</ThemeGroup>\n"
    "  <Colors><Color name=\"Face\" value=\"0xE4E9F0\"/><Color name=\"FacePressed\" value=\"0xA9BCD6\"/>"
    "<Color name=\"Frame\" value=\"0x4A5568\"/><Color name=\"Text\" value=\"0x1B2330\"/>"
    "<Color name=\"Accent\" value=\"0xF08A24\"/></Colors>\n"
    "  <ControlStyles><Control name=\"Button\"><Properties><DefaultID>1</DefaultID></Properties></Control>"
    "<Control name=\"Slider\"><Properties><DefaultID>2</DefaultID></Properties></Control>"
    "<Control name=\"Gauge\"><Properties><DefaultID>2</DefaultID></Properties></Control>"
    "<Control name=\"Label\"><Properties><DefaultID>3</DefaultID></Properties></Control>"
    "<Control name=\"List\"><Properties><DefaultID>4</DefaultID></Properties></Control>"
    "<Control name=\"Advanced Button\"><Properties><DefaultID>1</DefaultID></Properties></Control>"
    "<Control name=\"DSP_Button\"><Properties><DefaultID>1</DefaultID></Properties></Control>"
    "<Control name=\"DSP_Preset_Button\"><Properties><DefaultID>1</DefaultID></Properties></Control>"
    "<Control name=\"DSP_Enumeration\"><Properties><DefaultID>4</DefaultID></Properties></Control></ControlStyles>\n"
    "  <Styles>\n"
    "    <Style uid=\"1\" Name=\"Default\"><Font Type=\"Font\"><Name>DejaVu Serif</Name><IsBold>true</IsBold>"
    "<Size>18</Size><Color>#1B2330</Color></Font></Style>\n"
    "    <Style uid=\"2\" Name=\"Default\"><Font Type=\"Font\"><Name>DejaVu Serif</Name><Size>12</Size>"
    "<Color>#1B2330</Color><HorizontalAlign>Left</HorizontalAlign><VerticalAlign>Top</VerticalAlign></Font></Style>\n"
    "    <Style uid=\"3\" Name=\"Default\"><Font Type=\"Font\"><Name>DejaVu Serif</Name><IsItalic>true</IsItalic>"
    "<Size>20</Size><Color>#F08A24</Color><HorizontalAlign>Left</HorizontalAlign></Font></Style>\n"
    "    <Style uid=\"4\" Name=\"Default\"><Font Type=\"Font\"><Name>DejaVu Serif</Name><Size>14</Size>"
    "<Color>#1B2330</Color><HorizontalAlign>Left</HorizontalAlign></Font></Style>\n"
    "  </Styles>\n</Theme>\n";

// Every control the library ships, on a page of the shipped theme and on
// one of a light theme, in their normal states and then previewed pressed
// and selected: each is drawn with its package's picture for the state, in
// its page theme's colours, its label in its theme style's font.
TEST_F(KelvoPagesUse, EveryShippedControlShowsItsStatePictureInThePageThemesColoursAndFont) {
  const auto place = [](CPrjItem& page) {
    richtest::AddControl(page, 1, "Button", CRect(40, 40, 200, 100), "Lights");
    richtest::AddControl(page, 2, "Button", CRect(220, 40, 380, 100), "Scene");
    richtest::AddControl(page, 3, "Slider", CRect(40, 140, 400, 190), "Volume");
    richtest::AddControl(page, 4, "Gauge", CRect(440, 40, 740, 200), "Level");
    richtest::AddControl(page, 5, "Label", CRect(440, 230, 740, 280), "Living Room");
    richtest::AddControl(page, 6, "Image", CRect(780, 40, 990, 200), "");
    richtest::AddControl(page, 7, "List", CRect(40, 230, 400, 430), "Sources");
    richtest::AddControl(page, 8, "SubpageReference", CRect(780, 230, 990, 430), "");
  };
  // The light theme installed beside the shipped one before the project
  // opens; the project lists it, and its page "Day" is drawn in it.
  const std::string daylight = File("Daylight.xml");
  CPrjDoc* project = OpenSavedRichProject("Showroom.qvp", [&](CPrjDoc& made) {
    std::ofstream(daylight) << kDaylightTheme;
    std::vector<qv::document::InstalledTheme> installed = qv::document::InstalledThemes(made);
    installed.emplace_back("Daylight.xml", CString(daylight.c_str()));
    shell->GetProjectContext().themes.installed = [installed] { return installed; };
    place(*made.CreatePageItem("Night", FALSE));
    place(*made.CreatePageItem("Day", FALSE));
    made.SetFirstPage("Night", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  ASSERT_EQ(qv::document::InstalledThemes(*project).size(), 2u);
  project->AddProjectTheme("Daylight.xml");
  CPrjItem* night = project->FindPageByName("Night");
  CPrjItem* day = project->FindPageByName("Day");
  ASSERT_TRUE(night && day);
  day->SetThemeIndex(1);

  struct Look {
    COLORREF face, pressed, accent, text;
  };
  const Look carbon{RGB(0x3A, 0x3F, 0x47), RGB(0x1F, 0x6F, 0xB2), RGB(0x3D, 0xA5, 0xF4), RGB(0xF2, 0xF4, 0xF7)};
  const Look light{RGB(0xE4, 0xE9, 0xF0), RGB(0xA9, 0xBC, 0xD6), RGB(0xF0, 0x8A, 0x24), RGB(0x1B, 0x23, 0x30)};
  const auto colourAt = [](const wxImage& shot, qv::windows::CPageViewWindow* window, int x, int y) {
    CPoint point(x, y);
    window->View()->DocToClient(point);
    return RGB(shot.GetRed(point.x, point.y), shot.GetGreen(point.x, point.y), shot.GetBlue(point.x, point.y));
  };
  // The rows of a page box that hold a pixel of the colour.
  const auto rowsOf = [](const wxImage& shot, qv::windows::CPageViewWindow* window, const CRect& box, COLORREF c) {
    int rows = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        CPoint point(x, y);
        window->View()->DocToClient(point);
        if (RGB(shot.GetRed(point.x, point.y), shot.GetGreen(point.x, point.y), shot.GetBlue(point.x, point.y)) == c) {
          ++rows;
          break;
        }
      }
    return rows;
  };
  for (const auto& [page, look, name] : {std::tuple{night, carbon, "carbon"}, std::tuple{day, light, "daylight"}}) {
    qv::windows::CPageViewWindow* window = OpenRichPageFromTree(page);
    ASSERT_NE(window, nullptr) << name << Said();
    CRichPageSession* rich = window->View()->GetRichPage();
    ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Children().size() == 8u; })) << name << Said();
    ASSERT_NE(rich->Inside().ShownTheme(), nullptr) << name;
    EXPECT_EQ(rich->Inside().ShownTheme()->name, page == day ? "Daylight.xml" : "Carbon.xml");
    const wxImage normal = PageShot(window);
    EXPECT_EQ(CheckShot(normal, (std::string("kelvo-look-") + name + "-normal.png").c_str()), "");
    // The buttons' faces beside their labels, the list's first row.
    EXPECT_EQ(colourAt(normal, window, 48, 70), look.face) << name;
    EXPECT_EQ(colourAt(normal, window, 228, 70), look.face) << name;
    // "Lights" in the button style's bold face, more rows than a plain
    // 12-pixel text covers.
    EXPECT_GE(rowsOf(normal, window, CRect(60, 42, 180, 98), look.text), 11) << name;

    // Previewed (as the grid's state rows preview them): the first button pressed, the second selected (its
    // feedback on), the slider pressed, the list's row selected.
    CFlashContainer& box = page->GetFlashContainer();
    for (const auto& [id, state] : {std::pair{1, "Pressed"}, {2, "Selected"}, {3, "Pressed"}, {7, "Selected"}}) {
      mySWF* child = box.FindChildById(id);
      ASSERT_NE(child, nullptr);
      CProperty* preview = child->PropertyRoot->FindPropertyByName("PreviewModeState", 1);
      if (!preview) preview = child->PropertyRoot->AddChildProperty("PreviewModeState", "PreviewModeState", 1, 0);
      preview->SetValue(state);
      // Sent as a preview is: the whole tree to the page's container.
      project->GetKelvo().Manager().SendObjectXml(preview, *child);
    }
    ASSERT_TRUE(WaitUntil([&] {
      return rich->Inside().FindChild("C1")->state == "Pressed" && rich->Inside().FindChild("C2")->state == "Selected";
    })) << name
        << rich->Inside().FindChild("C1")->xml << Said();
    const wxImage previewed = PageShot(window);
    EXPECT_EQ(CheckShot(previewed, (std::string("kelvo-look-") + name + "-previewed.png").c_str()), "");
    EXPECT_EQ(colourAt(previewed, window, 48, 70), look.pressed) << name;
    EXPECT_EQ(colourAt(previewed, window, 228, 70), look.accent) << name;
    EXPECT_EQ(colourAt(previewed, window, 740 - 6, 120), colourAt(normal, window, 740 - 6, 120)) << name;  // the gauge
  }
  EXPECT_TRUE(messages.empty()) << Said();
}

// The rest of the shipped library, on a page of the shipped theme and one
// of the light theme: the controls a converted page is made of and the
// templates of a device's controls, each drawn with its state pictures in
// the page theme's colours, then previewed pressed and selected.
TEST_F(KelvoPagesUse, TheConvertedPagesAndTheDevicesControlsShowTheirStatePicturesInBothThemes) {
  // The converted kinds under the names the conversion gives their trees,
  // the device templates under their own (placed from the browser): the
  // names a theme styles them by.
  const auto place = [](CPrjItem& page) {
    const struct {
      const char* kind;
      const char* name;
      CRect box;
      const char* label;
    } controls[] = {{"AdvancedButton", "Advanced Button", CRect(20, 20, 180, 80), "Scene"},
                    {"Border", "Border", CRect(200, 20, 360, 140), ""},
                    {"EmbeddedVideo", "EmbeddedVideo", CRect(380, 20, 600, 150), ""},
                    {"FormattedText", "Formatted Text", CRect(620, 20, 800, 70), "Lobby"},
                    {"ImageObject", "Image Object", CRect(820, 20, 1000, 150), ""},
                    {"FaderSliderHorizontal", "Fader Slider Horizontal", CRect(20, 170, 300, 210), ""},
                    {"LiquidGaugeHorizontal", "Liquid Gauge Horizontal", CRect(20, 240, 300, 280), ""},
                    {"FaderSliderVertical", "Fader Slider Vertical", CRect(320, 170, 370, 410), ""},
                    {"LiquidGaugeVertical", "Liquid Gauge Vertical", CRect(390, 170, 430, 410), ""},
                    {"DSP_FaderSlider", "DSP_FaderSlider", CRect(450, 170, 510, 410), ""},
                    {"DSP_VUMeter", "DSP_VUMeter", CRect(530, 170, 570, 410), ""},
                    {"DSP_Button", "DSP_Button", CRect(600, 170, 760, 230), "Mute"},
                    {"DSP_Preset_Button", "DSP_Preset_Button", CRect(600, 250, 760, 310), "Preset 1"},
                    {"DSP_Enumeration", "DSP_Enumeration", CRect(780, 170, 980, 320), "Inputs"}};
    int id = 0;
    for (const auto& c : controls)
      richtest::AddControl(page, ++id, c.kind, c.box, c.label).PropertyRoot->SetName(c.name);
  };

  const std::string daylight = File("Daylight.xml");
  CPrjDoc* project = OpenSavedRichProject("Converted.qvp", [&](CPrjDoc& made) {
    std::ofstream(daylight) << kDaylightTheme;
    std::vector<qv::document::InstalledTheme> installed = qv::document::InstalledThemes(made);
    installed.emplace_back("Daylight.xml", CString(daylight.c_str()));
    shell->GetProjectContext().themes.installed = [installed] { return installed; };
    place(*made.CreatePageItem("Night", FALSE));
    place(*made.CreatePageItem("Day", FALSE));
    made.SetFirstPage("Night", FALSE);
  });
  ASSERT_NE(project, nullptr) << Said();
  project->AddProjectTheme("Daylight.xml");
  CPrjItem* night = project->FindPageByName("Night");
  CPrjItem* day = project->FindPageByName("Day");
  ASSERT_TRUE(night && day);
  day->SetThemeIndex(1);

  struct Look {
    COLORREF face, pressed, accent, text;
  };
  const Look carbon{RGB(0x3A, 0x3F, 0x47), RGB(0x1F, 0x6F, 0xB2), RGB(0x3D, 0xA5, 0xF4), RGB(0xF2, 0xF4, 0xF7)};
  const Look light{RGB(0xE4, 0xE9, 0xF0), RGB(0xA9, 0xBC, 0xD6), RGB(0xF0, 0x8A, 0x24), RGB(0x1B, 0x23, 0x30)};
  // Whether a page box holds a pixel of the colour.
  const auto holds = [](const wxImage& shot, qv::windows::CPageViewWindow* window, const CRect& box, COLORREF c) {
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        CPoint point(x, y);
        window->View()->DocToClient(point);
        if (RGB(shot.GetRed(point.x, point.y), shot.GetGreen(point.x, point.y), shot.GetBlue(point.x, point.y)) == c)
          return true;
      }
    return false;
  };
  const auto colourAt = [](const wxImage& shot, qv::windows::CPageViewWindow* window, int x, int y) {
    CPoint point(x, y);
    window->View()->DocToClient(point);
    return RGB(shot.GetRed(point.x, point.y), shot.GetGreen(point.x, point.y), shot.GetBlue(point.x, point.y));
  };
  for (const auto& [page, look, name] : {std::tuple{night, carbon, "carbon"}, std::tuple{day, light, "daylight"}}) {
    qv::windows::CPageViewWindow* window = OpenRichPageFromTree(page);
    ASSERT_NE(window, nullptr) << name << Said();
    CRichPageSession* rich = window->View()->GetRichPage();
    ASSERT_TRUE(WaitUntil([&] { return rich->Inside().Children().size() == 14u; })) << name << Said();
    const wxImage normal = PageShot(window);
    EXPECT_EQ(CheckShot(normal, (std::string("kelvo-look-more-") + name + "-normal.png").c_str()), "");
    // The device button's face beside its label; the meter's lower
    // segments lit, its upper ones not; the preset button's mark.
    EXPECT_EQ(colourAt(normal, window, 606, 200), look.face) << name;
    EXPECT_EQ(colourAt(normal, window, 550, 400), look.accent) << name;
    EXPECT_EQ(colourAt(normal, window, 550, 190), look.pressed) << name;
    EXPECT_EQ(colourAt(normal, window, 620, 280), look.accent) << name;
    // The device buttons' and the advanced button's labels in their theme
    // style's text colour.
    EXPECT_TRUE(holds(normal, window, CRect(620, 180, 740, 220), look.text)) << name;
    EXPECT_TRUE(holds(normal, window, CRect(640, 260, 750, 300), look.text)) << name;
    EXPECT_TRUE(holds(normal, window, CRect(40, 30, 160, 70), look.text)) << name;

    CFlashContainer& box = page->GetFlashContainer();
    for (const auto& [id, state] : {std::pair{1, "Pressed"}, {12, "Selected"}, {13, "Pressed"}, {14, "Selected"}}) {
      mySWF* child = box.FindChildById(id);
      ASSERT_NE(child, nullptr);
      CProperty* preview = child->PropertyRoot->FindPropertyByName("PreviewModeState", 1);
      if (!preview) preview = child->PropertyRoot->AddChildProperty("PreviewModeState", "PreviewModeState", 1, 0);
      preview->SetValue(state);
      project->GetKelvo().Manager().SendObjectXml(preview, *child);
    }
    ASSERT_TRUE(WaitUntil([&] {
      return rich->Inside().FindChild("C12")->state == "Selected" &&
             rich->Inside().FindChild("C13")->state == "Pressed";
    })) << name
        << Said();
    const wxImage previewed = PageShot(window);
    EXPECT_EQ(CheckShot(previewed, (std::string("kelvo-look-more-") + name + "-previewed.png").c_str()), "");
    EXPECT_EQ(colourAt(previewed, window, 26, 50), look.pressed) << name;    // the advanced button pressed
    EXPECT_EQ(colourAt(previewed, window, 606, 200), look.accent) << name;   // the device button on
    EXPECT_EQ(colourAt(previewed, window, 606, 280), look.pressed) << name;  // the preset pressed
  }
  EXPECT_TRUE(messages.empty()) << Said();
}

// Tab and Shift+Tab step through a rich page's controls from the one
// clicked, wrapping at the ends; the container selects each and the page
// takes it as its selection.
TEST_F(KelvoPagesUse, TabAndShiftTabStepThroughThePagesControlsWrappingAtTheEnds) {
  CPrjDoc* project = OpenSavedRichProject("Steps.qvp", [](CPrjDoc& made) {
    CPrjItem* main = made.CreatePageItem("Main", FALSE);
    richtest::AddControl(*main, 1, "Button", CRect(40, 40, 200, 100), "Lights");
    richtest::AddControl(*main, 2, "Slider", CRect(40, 140, 400, 190), "Volume");
    richtest::AddControl(*main, 3, "Gauge", CRect(440, 40, 740, 200), "Level");
  });
  ASSERT_NE(project, nullptr) << Said();
  CPrjItem* main = project->FindPageByName("Main");
  qv::windows::CPageViewWindow* window = OpenRichPageFromTree(main);
  ASSERT_NE(window, nullptr) << Said();
  CRichPageSession* rich = window->View()->GetRichPage();
  CFlashContainer& box = main->GetFlashContainer();
  const auto shows = [&](int id, const char* idText) {
    return WaitUntil([&] {
      return rich->Inside().Selection() == std::vector<std::string>{idText} &&
             box.m_selection == std::vector<int>{id} && box.m_nLastSelectedId == id;
    });
  };
  CPoint at(120, 70);
  window->View()->DocToClient(at);
  Click(window, wxPoint(at.x, at.y));
  ASSERT_TRUE(shows(1, "C1")) << Said();
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  Press(WXK_TAB);
  ASSERT_TRUE(shows(2, "C2")) << Said();
  EXPECT_EQ(CheckShot(PageShot(window), "kelvo-tab-to-slider.png"), "");
  Press(WXK_TAB);
  ASSERT_TRUE(shows(3, "C3")) << Said();
  Press(WXK_TAB);  // past the last: the first
  ASSERT_TRUE(shows(1, "C1")) << Said();
  Press(WXK_TAB, wxMOD_SHIFT);  // before the first: the last
  ASSERT_TRUE(shows(3, "C3")) << Said();
  EXPECT_EQ(CheckShot(WaitUntilShownAsPainted(window, *window->View()), "kelvo-shift-tab-to-gauge.png"), "");
  EXPECT_TRUE(messages.empty()) << Said();
}

}  // namespace
}  // namespace qvguitest
