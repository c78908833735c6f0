// How the program looks to the designer: every command's picture, drawn
// sharp at the small and the large size, the tool bars with them, tool tips
// and status-bar prompts that say what a button does, and the bars laid out
// whole at either size.
#include <wx/aui/auibar.h>
#include <wx/dcmemory.h>

#include <filesystem>
#include <set>

#include "qvpageview/pagetools.h"
#include "qvthemes/thememgr.h"
#include "qvuiwx/icons.h"
#include "qvwinmodels/toolstyles.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;
namespace cmd = qv::windows::cmd;
using qv::windows::ToWxId;

using ProgramLook = SyntheticUserTest;

const char* const kBars[] = {"ProjectTools", "FormatBar", "ClickAssign", "LayoutTools", "DrawingTools"};

// The share of the picture's pixels that are not transparent.
double Covered(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  if (!image.HasAlpha()) return 1.0;
  int covered = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetAlpha(x, y) > 64) ++covered;
  return static_cast<double>(covered) / (image.GetWidth() * image.GetHeight());
}

wxAuiToolBar* Bar(CMainFrame* frame, const char* pane) {
  return dynamic_cast<wxAuiToolBar*>(frame->Aui().GetPane(pane).window);
}

TEST_F(ProgramLook, EveryPictureIsDrawnAtTheSmallAndTheLargeSize) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(qvuiwx::IconFolder()))
    if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  ASSERT_FALSE(names.empty());
  // A sheet of all of them at 16, 24 and 32 pixels, to look at.
  const int columns = 8, cell = 16 + 24 + 32 + 24;
  const int rows = static_cast<int>(names.size() + columns - 1) / columns;
  wxBitmap sheet(columns * cell, rows * 40);
  wxMemoryDC dc(sheet);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    int x = static_cast<int>(i % columns) * cell + 4;
    const int y = static_cast<int>(i / columns) * 40 + 4;
    for (int size : {16, 24, 32}) {
      const wxBitmapBundle bundle = qvuiwx::OwnIcon(names[i], size);
      ASSERT_TRUE(bundle.IsOk());
      const wxBitmap bitmap = bundle.GetBitmap(wxSize(size, size));
      ASSERT_TRUE(bitmap.IsOk());
      EXPECT_EQ(bitmap.GetSize(), wxSize(size, size));
      // Something is drawn, and not a filled square.
      const double covered = Covered(bitmap);
      EXPECT_GT(covered, 0.08) << size;
      EXPECT_LT(covered, 0.97) << size;
      dc.DrawBitmap(bitmap, x, y, true);
      x += size + 6;
    }
  }
  dc.SelectObject(wxNullBitmap);
  KeepShot(sheet.ConvertToImage(), "look-icon-sheet.png");
  // The registry's pictures as the bars take them: the standard actions
  // from the desktop's theme where it has them.
  std::set<std::string> used;
  for (const qvui::CommandInfo& info : qv::windows::ProgramCommands().All()) used.insert(info.icon);
  for (const std::string& name : used) EXPECT_TRUE(qvuiwx::ToolIcon(name, 16).IsOk()) << name;
}

TEST_F(ProgramLook, TheToolBarsShowEveryToolWithItsPictureTipAndPrompt) {
  MakeFrame();
  SizeFrame(1280, 900);
  OpenDemo();
  ASSERT_NE(WaitForActivePageView(), nullptr);
  auto whole = [&] {
    for (const char* name : kBars) {
      const wxAuiPaneInfo& pane = frame->Aui().GetPane(name);
      if (pane.window->GetSize().x < std::min(pane.best_size.x, frame->GetClientSize().x - 8)) return false;
    }
    return true;
  };
  ASSERT_TRUE(WaitUntil(whole));
  // The buttons as the update pass leaves them on the page shown.
  ASSERT_TRUE(WaitUntil([&] {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return Bar(frame, "DrawingTools")->GetToolEnabled(ToWxId(32772));
  }));
  PumpUntilIdle();
  for (const char* name : kBars) {
    wxAuiToolBar* bar = Bar(frame, name);
    ASSERT_NE(bar, nullptr) << name;
    // Each button has a picture of the bar's size, and a tip.
    for (size_t i = 0; i < bar->GetToolCount(); ++i) {
      wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
      if (tool->GetKind() != wxITEM_NORMAL && tool->GetKind() != wxITEM_CHECK) continue;
      EXPECT_TRUE(tool->GetBitmapBundle().IsOk()) << name << " " << tool->GetId();
      if (tool->GetId() != ToWxId(cmd::kUndo) && tool->GetId() != ToWxId(cmd::kRedo) && tool->GetShortHelp().empty())
        ADD_FAILURE() << name << " " << tool->GetId() << " has no tip";
    }
    KeepShot(ClientShot(bar), (std::string("look-bar-") + name + "-small.png").c_str());
  }
  KeepShot(ScreenShot(frame->GetScreenRect()), "look-frame-small.png");
  // The project tree shows each page's kind by its picture: the system
  // bar, pages, subpages and popup windows of the demo apart.
  auto* tree = dynamic_cast<wxTreeCtrl*>(frame->Aui().GetPane("Workspace").window);
  ASSERT_NE(tree, nullptr);
  std::map<std::string, int> pictures;
  wxTreeItemIdValue projects, pages;
  const wxTreeItemId project = tree->GetFirstChild(tree->GetRootItem(), projects);
  ASSERT_TRUE(project.IsOk());
  EXPECT_EQ(tree->GetItemImage(project), 0);
  for (wxTreeItemId item = tree->GetFirstChild(project, pages); item.IsOk(); item = tree->GetNextChild(project, pages))
    pictures[tree->GetItemText(item).utf8_string()] = tree->GetItemImage(item);
  EXPECT_EQ(pictures["System Bar"], 4);
  EXPECT_EQ(pictures["Main"], 1);
  EXPECT_EQ(pictures["Keypad"], 2);
  EXPECT_EQ(pictures["Volume Popup"], 3);
  KeepShot(ClientShot(tree), "look-project-tree.png");

  // Resting on the Button tool: its tip names it, the status bar says what
  // it does; clicking it marks it as the tool in hand.
  wxAuiToolBar* drawing = Bar(frame, "DrawingTools");
  const wxRect button = drawing->GetToolRect(ToWxId(32772));
  ASSERT_FALSE(button.IsEmpty());
  EXPECT_EQ(drawing->FindTool(ToWxId(32772))->GetShortHelp(), "Draw Button");
  ASSERT_TRUE(m_mouse.MoveTo(drawing, button.GetPosition() + wxPoint(button.width / 2, button.height / 2)));
  EXPECT_TRUE(WaitUntil([&] { return frame->GetStatusBar()->GetStatusText(0) == "Draw a Button"; }))
      << frame->GetStatusBar()->GetStatusText(0);
  ClickTool("DrawingTools", 32772);
  EXPECT_TRUE(WaitUntil([&] {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return drawing->FindTool(ToWxId(32772))->IsSticky();
  }));
  // An arrow beside every tool that draws an object of a kind with
  // styles (not the subpage, which is placed from its own list).
  for (size_t i = 0; i < drawing->GetToolCount(); ++i) {
    wxAuiToolBarItem* tool = drawing->FindToolByIndex(static_cast<int>(i));
    if (tool->GetKind() == wxITEM_SEPARATOR) continue;
    const UINT id = qv::windows::FromWxId(tool->GetId());
    EXPECT_EQ(tool->HasDropDown(), qv::windows::ToolObjectType(id) != 0 && id != 32873) << id;
  }
  // Leaving the bar clears the prompt.
  wxWindow* view = frame->ActivePageView();
  ASSERT_TRUE(m_mouse.MoveTo(view, wxPoint(view->GetClientSize().x / 2, view->GetClientSize().y / 2)));
  EXPECT_TRUE(WaitUntil([&] { return frame->GetStatusBar()->GetStatusText(0) != "Draw a Button"; }));

  // Large icons from the Options menu: 32-pixel pictures, every bar whole.
  Choose(cmd::kLargeIcons);
  ASSERT_TRUE(frame->IsLargeIcons());
  EXPECT_TRUE(WaitUntil(whole));
  PumpUntilIdle();
  for (const char* name : kBars) {
    wxAuiToolBar* bar = Bar(frame, name);
    // Every button stands inside its bar: none is cut off at the bottom.
    for (size_t i = 0; i < bar->GetToolCount(); ++i) {
      wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
      if (tool->GetKind() != wxITEM_NORMAL && tool->GetKind() != wxITEM_CHECK) continue;
      const wxRect rect = bar->GetToolRect(tool->GetId());
      EXPECT_EQ(tool->GetBitmapBundle().GetDefaultSize(), wxSize(32, 32)) << name << " " << tool->GetId();
      if (rect.IsEmpty()) continue;  // past the end of a bar that wrapped its overflow
      EXPECT_GE(rect.height, 32) << name << " " << tool->GetId();
      EXPECT_LE(rect.GetBottom(), bar->GetClientSize().y) << name << " " << tool->GetId();
      // Nor at the right end: a button that does not fit is left to the
      // overflow arrow whole.
      EXPECT_LE(rect.GetRight(), bar->GetClientSize().x) << name << " " << tool->GetId();
    }
    // A bar wider than the frame offers the rest under its overflow arrow.
    if (frame->Aui().GetPane(name).best_size.x > bar->GetClientSize().x) {
      EXPECT_TRUE(bar->GetOverflowVisible()) << name;
    }
    KeepShot(ClientShot(bar), (std::string("look-bar-") + name + "-large.png").c_str());
  }
  KeepShot(ScreenShot(frame->GetScreenRect()), "look-frame-large.png");
}

TEST_F(ProgramLook, TheFrameAndItsDialogsCarryTheProgramsIcon) {
  MakeFrame();
  SizeFrame(1000, 700);
  EXPECT_FALSE(frame->GetIcons().IsEmpty());
  EXPECT_TRUE(WaitUntil([&] { return XIconWidth(frame) >= 16; }));
  // A dialog has the icon too, though nobody gave it one.
  unsigned long dialogIcon = 0;
  bool closed = false;
  DialogHand hand("Quorvel", [&](wxDialog& dialog) {
    WaitUntil([&] { return XIconWidth(&dialog) >= 16; }, 3000);
    dialogIcon = XIconWidth(&dialog);
    Shoot(dialog, "look-about-dialog.png");
    dialog.EndModal(wxID_OK);
    closed = true;
  });
  Choose(cmd::kAbout);
  EXPECT_TRUE(closed);
  EXPECT_GE(dialogIcon, 16u);
  KeepShot(ScreenShot(frame->GetScreenRect()), "look-frame-title.png");
}

TEST_F(ProgramLook, DialogButtonsStandInTheDesktopsOrder) {
  // As on the rest of the desktop: Help at the left end, the button that
  // does the work at the right end, Cancel just before it.
  MakeFrame();
  SizeFrame(1100, 800);
  OpenDemo();
  ASSERT_NE(WaitForActivePageView(), nullptr);
  struct Order {
    int help = -1, cancel = -1, ok = -1;
  };
  auto orderOf = [](wxDialog& dialog) {
    Order order;
    auto left = [&](int id) {
      wxWindow* button = dialog.FindWindow(id);
      return button && button->IsShown() ? button->GetScreenPosition().x : -1;
    };
    order.help = left(wxID_HELP);
    order.cancel = left(wxID_CANCEL);
    order.ok = left(wxID_OK);
    return order;
  };
  struct Case {
    UINT command;
    const char* title;
    bool help;
    const char* picture;
  };
  const Case cases[] = {{cmd::kSaveAs, "Save Project As...", true, "look-buttons-save-as.png"},
                        {cmd::kProjectDefaults, "Project Defaults", false, "look-buttons-project-defaults.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Order order;
    DialogHand hand(c.title, [&](wxDialog& dialog) {
      order = orderOf(dialog);
      Shoot(dialog, c.picture);
      Click(dialog.FindWindow(wxID_CANCEL));
    });
    Choose(c.command);
    ASSERT_TRUE(WaitUntil([&] { return hand.Seen() && !ShownDialog(c.title); }));
    ASSERT_GE(order.ok, 0);
    ASSERT_GE(order.cancel, 0);
    EXPECT_LT(order.cancel, order.ok);
    if (c.help) {
      ASSERT_GE(order.help, 0);
      EXPECT_LT(order.help, order.cancel);
    }
  }
}

TEST_F(ProgramLook, ADrawingToolsArrowOffersTheThemesStylesOfItsKind) {
  MakeFrame();
  SizeFrame(1280, 900);
  // A project with a theme, opened as the designer opens it; its buttons
  // get a style besides the default one.
  {
    CDrawObj* made = nullptr;
    std::unique_ptr<CPrjDoc> styled = MakeStyledProject(made);
    ASSERT_NE(styled, nullptr);
    ASSERT_TRUE(styled->OnSaveDocument(Path("styled.qvp")));
  }
  ASSERT_EQ(shell->OpenProjectFile(Path("styled.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  if (!project->GetThemeMgr()->GetProjectTheme()) {
    ASSERT_TRUE(project->GetThemeMgr()->LoadProjectTheme("Blue"));
  }
  CTheme* theme = project->GetThemeMgr()->GetProjectTheme();
  ASSERT_NE(theme, nullptr);
  const int buttonType = theme->FindObjectType("Button");
  ASSERT_GE(buttonType, 0);
  ASSERT_NE(theme->CreateStyle(buttonType, "Glass", FALSE), nullptr);
  const std::vector<qv::windows::ToolStyleItem> items = qv::windows::ToolStyleMenu(theme, 32772);
  ASSERT_EQ(items.size(), 2u);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);

  // The arrow beside the Button tool: the popup lists the default style
  // first; the Down key twice and Enter pick the other one.
  wxAuiToolBar* drawing = Bar(frame, "DrawingTools");
  const wxRect button = drawing->GetToolRect(ToWxId(32772));
  ASSERT_FALSE(button.IsEmpty());
  ASSERT_TRUE(drawing->FindTool(ToWxId(32772))->HasDropDown());
  bool menuOpen = false;
  auto onOpen = [&](wxMenuEvent& event) {
    event.Skip();
    menuOpen = true;
  };
  drawing->Bind(wxEVT_MENU_OPEN, onOpen);
  struct Picker : wxTimer {
    std::function<void()> act;
    void Notify() override { act(); }
  } picker;
  int presses = 0;
  picker.act = [&] {
    if (!menuOpen) return;
    if (presses == 0) KeepShot(ScreenShot(wxRect(drawing->ClientToScreen(button.GetBottomLeft()), wxSize(240, 90))),
                               "look-tool-styles.png");
    if (presses < 2) m_sim.Char(WXK_DOWN);
    else if (presses == 2) m_sim.Char(WXK_RETURN);
    ++presses;
  };
  picker.Start(150);
  Click(drawing, wxPoint(button.GetRight() - 3, button.y + button.height / 2));
  EXPECT_TRUE(WaitUntil([&] { return window->View()->GetThemeStyle() == items[1].style; }))
      << window->View()->GetThemeStyle().GetString();
  picker.Stop();
  drawing->Unbind(wxEVT_MENU_OPEN, onOpen);
  EXPECT_TRUE(menuOpen);
  // The Button tool is the tool in hand, in that style.
  const int kind = CPageView::GetCurrentToolKind();
  EXPECT_TRUE(kind == qv::views::kToolButton || kind == qv::views::kToolPanelButton) << kind;
}

TEST_F(ProgramLook, TheNewPageArrowMakesAPageInAPageStyleOfTheTheme) {
  MakeFrame();
  SizeFrame(1280, 900);
  {
    CDrawObj* made = nullptr;
    std::unique_ptr<CPrjDoc> styled = MakeStyledProject(made);
    ASSERT_NE(styled, nullptr);
    ASSERT_TRUE(styled->OnSaveDocument(Path("styled.qvp")));
  }
  ASSERT_EQ(shell->OpenProjectFile(Path("styled.qvp")), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  if (!project->GetThemeMgr()->GetProjectTheme()) {
    ASSERT_TRUE(project->GetThemeMgr()->LoadProjectTheme("Blue"));
  }
  const std::vector<qv::windows::ToolStyleItem> items = qv::windows::ToolStyleMenu(
      project->GetThemeMgr()->GetProjectTheme(), cmd::kNewPage, CTheme::GetPanelCode(project->GetPanelType()));
  ASSERT_FALSE(items.empty());
  ASSERT_NE(WaitForActivePageView(), nullptr);
  const int pages = project->GetPageCount();

  // The arrow beside New Page: the popup's first style, by the keys.
  wxAuiToolBar* bar = Bar(frame, "ProjectTools");
  const wxRect button = bar->GetToolRect(ToWxId(cmd::kNewPage));
  ASSERT_FALSE(button.IsEmpty());
  bool menuOpen = false;
  auto onOpen = [&](wxMenuEvent& event) {
    event.Skip();
    menuOpen = true;
  };
  bar->Bind(wxEVT_MENU_OPEN, onOpen);
  struct Picker : wxTimer {
    std::function<void()> act;
    void Notify() override { act(); }
  } picker;
  int presses = 0;
  picker.act = [&] {
    if (!menuOpen || presses > 1) return;
    if (presses == 0) KeepShot(ScreenShot(wxRect(bar->ClientToScreen(button.GetBottomLeft()), wxSize(240, 60))),
                               "look-page-styles.png");
    m_sim.Char(presses == 0 ? WXK_DOWN : WXK_RETURN);
    ++presses;
  };
  picker.Start(150);
  // The page name dialog that New Page asks takes its default name by the
  // Enter key (the mouse is still held on the arrow: the popup opened as
  // it went down).
  DialogHand name("Enter New Page Name", [&](wxDialog& dialog) {
    WaitUntil([&] { return dialog.IsActive(); }, 3000);
    m_sim.Char(WXK_RETURN);
  });
  Click(bar, wxPoint(button.GetRight() - 3, button.y + button.height / 2));
  EXPECT_TRUE(WaitUntil([&] { return project->GetPageCount() == pages + 1; })) << Said();
  picker.Stop();
  bar->Unbind(wxEVT_MENU_OPEN, onOpen);
  EXPECT_TRUE(menuOpen);
  // The new page took the style chosen.
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->View()->GetPageItem(); }));
  CPrjItem* made = frame->ActivePageView()->View()->GetPageItem();
  EXPECT_EQ(made->GetPageData()->m_strThemeStyle, items[0].style);
}

}  // namespace
