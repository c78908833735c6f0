// How the program looks to the designer: every command's picture, drawn
// sharp at the small and the large size, the tool bars with them, tool tips
// and status-bar prompts that say what a button does, and the bars laid out
// whole at either size.
#include <wx/aui/auibar.h>
#include <wx/dcmemory.h>
#include <wx/tooltip.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "qvpageview/pagetools.h"
#include "qvthemes/thememgr.h"
#include "qvuiwx/icons.h"
#include "qvwinmodels/toolstyles.h"
#include "qvwindows/workspacebar.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;
namespace cmd = qv::windows::cmd;
using qv::windows::ToWxId;

// The first pop-up window (override redirect: a tip or a menu) the server
// shows within 60 pixels under the rectangle, once it shows one.
std::optional<wxRect> WaitForPopupNear(const wxRect& near) {
  std::optional<wxRect> found;
  WaitUntil([&] {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.override_redirect && attributes.y >= near.y && attributes.y <= near.GetBottom() + 60)
          found = wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
      }
      if (children) XFree(children);
    }
    XCloseDisplay(display);
    return found.has_value();
  });
  return found;
}

class ProgramLook : public SyntheticUserTest {
 protected:
  // Clicks the arrow of the tool on the bar.
  void ClickArrow(wxAuiToolBar* bar, int tool) {
    // The bar places its tools once it is laid out on the screen.
    wxRect rect;
    ASSERT_TRUE(WaitUntil([&] {
      rect = bar->GetToolRect(tool);
      return !rect.IsEmpty();
    }));
    ASSERT_TRUE(bar->FindTool(tool)->HasDropDown());
    Click(bar, wxPoint(rect.GetRight() - 3, rect.y + rect.height / 2));
  }
};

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
  for (const qv::windows::ActionOwner& owner : qv::windows::ToolActionSets()) {
    // The context menus' entries show their texts alone.
    if (owner.name == "context menus") continue;
    for (const qvui::CommandInfo& info : owner.actions) used.insert(info.icon);
  }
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
    EXPECT_EQ(CheckShot(SettledClientShot(bar), (std::string("look-bar-") + name + "-small.png").c_str()), "");
  }
  // The project tree shows each page's kind by its picture: the system
  // bar, pages, subpages and popup windows of the demo apart.
  qv::windows::CWorkspaceBar* workspace = frame->GetWorkspaceBar();
  ASSERT_NE(workspace, nullptr);
  qv::windows::CPrjTreeModel& model = workspace->ProjectModel();
  qv::windows::CWorkspaceTree* tree = workspace->ProjectTree();
  ASSERT_NE(tree, nullptr);
  CPrjDoc* demo = GetQuorvelApp().GetProjectList().front();
  std::map<std::string, int> pictures;
  for (const char* name : {"System Bar", "Main", "Keypad", "Volume Popup"}) {
    CPrjItem* page = demo->FindPageByName(name);
    ASSERT_NE(page, nullptr) << name;
    const qv::windows::TreeItem item = model.GetPageItem(page);
    ASSERT_NE(item, 0) << name;
    pictures[name] = tree->GetItemImage(tree->ItemOf(item));
  }
  EXPECT_EQ(
      std::set<int>({pictures["System Bar"], pictures["Main"], pictures["Keypad"], pictures["Volume Popup"]}).size(),
      4u);
  EXPECT_EQ(CheckShot(SettledClientShot(tree), "look-project-tree.png"), "");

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
    EXPECT_EQ(CheckShot(SettledClientShot(bar), (std::string("look-bar-") + name + "-large.png").c_str()), "");
  }
}

// The Undo and Redo buttons' tips say what they would take back or do
// again on the page on top: nothing yet, then the step of an object moved
// with the arrow key, which Undo hands to Redo's tip.
TEST_F(ProgramLook, TheUndoAndRedoTipsNameThePagesStep) {
  MakeFrame();
  SizeFrame(1280, 900);
  OpenDemo();
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  CPrjItem* page = window->Page();
  ASSERT_NE(page, nullptr);
  wxAuiToolBar* bar = Bar(frame, "ProjectTools");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->FindTool(ToWxId(cmd::kUndo)), nullptr);
  ASSERT_NE(bar->FindTool(ToWxId(cmd::kRedo)), nullptr);
  // The page's steps (it has no history before its first).
  auto count = [&] { return page->GetUndoHistory() ? page->GetUndoHistory()->GetUndoCount() : 0; };
  auto tip = [&](UINT id) {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return bar->FindTool(ToWxId(id))->GetShortHelp();
  };
  // The menu's text as a tip shows it: without the mnemonic mark.
  auto shown = [](const CString& text) {
    return wxStripMenuCodes(wxString::FromUTF8(text.GetString()), wxStrip_Mnemonics);
  };
  const int steps = count();
  if (steps == 0) {
    EXPECT_EQ(tip(cmd::kUndo), "Can't Undo\tCtrl+Z");
  }
  EXPECT_EQ(tip(cmd::kRedo), "Can't Redo\tCtrl+Y");
  // An object moved one step to the right with the arrow key.
  ASSERT_FALSE(page->GetDrawObjList()->IsEmpty());
  auto* object = static_cast<CDrawObj*>(page->GetDrawObjList()->GetTail());
  window->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return window->HasFocus(); }));
  window->View()->SelectDrawObj(object);
  Press(WXK_RIGHT);
  ASSERT_TRUE(WaitUntil([&] { return count() == steps + 1; }));
  const wxString undo = shown(page->GetUndoHistory()->GetUndoText());
  EXPECT_TRUE(undo.StartsWith("Undo ")) << undo;
  ASSERT_TRUE(WaitUntil([&] { return tip(cmd::kUndo) == undo; })) << tip(cmd::kUndo);
  // Resting on the button shows that tip.
  const wxRect rect = bar->GetToolRect(ToWxId(cmd::kUndo));
  ASSERT_FALSE(rect.IsEmpty());
  ASSERT_TRUE(m_mouse.MoveTo(bar, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
  ASSERT_TRUE(WaitUntil([&] { return bar->GetToolTip() && bar->GetToolTip()->GetTip() == undo; }));
  // The tip's window once the server shows it, for the picture.
  const std::optional<wxRect> popup = WaitForPopupNear(bar->GetScreenRect());
  EXPECT_TRUE(popup.has_value());
  wxRect area(bar->GetScreenPosition(), wxSize(bar->GetSize().x, bar->GetSize().y + 60));
  if (popup) area.Union(*popup);
  EXPECT_EQ(CheckShot(SettledShot(area), "look-undo-tip.png"), "");
  // Undo: Redo's tip names the step, Undo's has nothing left.
  Choose(cmd::kUndo);
  ASSERT_TRUE(WaitUntil([&] { return count() == steps; }));
  const wxString redo = shown(page->GetUndoHistory()->GetRedoText());
  EXPECT_TRUE(redo.StartsWith("Redo ")) << redo;
  EXPECT_TRUE(WaitUntil([&] { return tip(cmd::kRedo) == redo; })) << tip(cmd::kRedo);
  if (steps == 0) {
    EXPECT_EQ(tip(cmd::kUndo), "Can't Undo\tCtrl+Z");
  }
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
    // The version changes with every release: it is left out.
    ShotTolerance tolerance;
    tolerance.masks.push_back(PartOnScreen(dialog, "m_version", dialog.GetScreenPosition()));
    EXPECT_FALSE(tolerance.masks.back().IsEmpty());
    Shoot(dialog, "look-about-dialog.png", tolerance);
    dialog.EndModal(wxID_OK);
    closed = true;
  });
  Choose(cmd::kAbout);
  EXPECT_TRUE(closed);
  EXPECT_GE(dialogIcon, 16u);
  // The frame's title bar, whose icon the window manager draws.
  wxRect title = frame->GetScreenRect();
  title.height = frame->GetMenuBar()->GetScreenPosition().y - title.y;
  EXPECT_EQ(CheckShot(SettledShot(title), "look-frame-title.png"), "");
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
    const char* path;  // the control that shows the test's folder (left out of the picture)
  };
  const Case cases[] = {{cmd::kSaveAs, "Save Project As...", true, "look-buttons-save-as.png", "m_folder"},
                        {cmd::kProjectDefaults, "Project Defaults", false, "look-buttons-project-defaults.png", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Order order;
    DialogHand hand(c.title, [&](wxDialog& dialog) {
      order = orderOf(dialog);
      ShotTolerance tolerance;
      if (*c.path) tolerance.masks.push_back(PartOnScreen(dialog, c.path, dialog.GetScreenPosition()));
      Shoot(dialog, c.picture, tolerance);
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

// Picks an entry of the popup menu a click on a tool's arrow opens: once
// the menu is open, the Down key as often as the entry's place and Enter
// (keys: the button is still held, as the popup opened while it went
// down). The picture of the open menu is compared with its reference.
class ArrowMenuPick : public PacedTimer {
 public:
  ArrowMenuPick(wxAuiToolBar* bar, int tool, int downs, wxUIActionSimulator& keys, const char* picture)
      : m_bar(bar), m_tool(bar->GetToolRect(tool)), m_downs(downs), m_keys(keys), m_picture(picture) {
    m_bar->Bind(wxEVT_MENU_OPEN, &ArrowMenuPick::OnOpen, this);
    Begin(150);
  }
  ~ArrowMenuPick() override {
    End();
    m_bar->Unbind(wxEVT_MENU_OPEN, &ArrowMenuPick::OnOpen, this);
  }
  bool Opened() const { return m_open; }
  void Look() override {
    if (!m_open || m_presses > m_downs) return;
    if (m_presses == 0) {
      // The menu is pictured once it looks as it did a moment before.
      const wxImage now = ScreenShot(wxRect(m_bar->ClientToScreen(m_tool.GetBottomLeft()), wxSize(240, 90)));
      const bool settled = m_last.IsOk() && Difference(now, m_last) < 0.002;
      m_last = now;
      if (!settled) return;
      EXPECT_EQ(CheckShot(now, m_picture), "");
    }
    m_keys.Char(m_presses < m_downs ? WXK_DOWN : WXK_RETURN);
    ++m_presses;
  }

 private:
  void OnOpen(wxMenuEvent& event) {
    event.Skip();
    m_open = true;
  }
  wxAuiToolBar* m_bar;
  wxRect m_tool;
  int m_downs;
  wxUIActionSimulator& m_keys;
  const char* m_picture;
  wxImage m_last;
  bool m_open = false;
  int m_presses = 0;
};

TEST_F(ProgramLook, ADrawingToolsArrowOffersTheThemesStylesOfItsKind) {
  CPrjDoc* project = OpenStyledProject();
  ASSERT_NE(project, nullptr);
  // The theme's buttons get a style besides the default one.
  CTheme* theme = project->GetThemeMgr()->GetProjectTheme();
  const int buttonType = theme->FindObjectType("Button");
  ASSERT_GE(buttonType, 0);
  ASSERT_NE(theme->CreateStyle(buttonType, "Glass", FALSE), nullptr);
  const std::vector<qv::windows::ToolStyleItem> items = qv::windows::ToolStyleMenu(theme, 32772);
  ASSERT_EQ(items.size(), 2u);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();

  // The arrow beside the Button tool: the popup lists the default style
  // first; Down twice (past the separator) and Enter pick the other one.
  ArrowMenuPick pick(Bar(frame, "DrawingTools"), ToWxId(32772), 2, m_sim, "look-tool-styles.png");
  ClickArrow(Bar(frame, "DrawingTools"), ToWxId(32772));
  EXPECT_TRUE(WaitUntil([&] { return window->View()->GetThemeStyleName() == items[1].style; }))
      << window->View()->GetThemeStyleName().GetString();
  EXPECT_TRUE(pick.Opened());
  // The Button tool is the tool in hand, in that style.
  const int kind = frame->GetToolChoice().kind;
  EXPECT_TRUE(kind == qv::views::kToolButton || kind == qv::views::kToolPanelButton) << kind;
}

// On the demo, whose panel's theme has no styles, each drawing tool's
// arrow takes its tool at once, in no style.
TEST_F(ProgramLook, ADrawingToolsArrowOnAProjectWithoutStylesTakesTheToolAtOnce) {
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_NE(OpenDemo(), nullptr);
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  frame->GetToolChoice().kind = qv::views::kToolSelect;
  ClickArrow(Bar(frame, "DrawingTools"), ToWxId(32777));  // Slider
  EXPECT_TRUE(WaitUntil([&] {
    const int kind = frame->GetToolChoice().kind;
    return kind == qv::views::kToolSlider || kind == qv::views::kToolPanelSlider;
  })) << frame->GetToolChoice().kind;
  EXPECT_EQ(window->View()->GetThemeStyleName(), "None");
}

// The tool taken on the bar is the frame's: the page in hand and a page
// whose tab is chosen afterwards both work with it, and the selection tool
// taken again ends it for both.
TEST_F(ProgramLook, TheToolTakenOnTheBarIsTheToolOfEveryPageOfTheFrame) {
  MakeFrame();
  SizeFrame(1280, 900);
  CPrjDoc* project = OpenDemo();
  ASSERT_NE(project, nullptr);
  qv::windows::CPageViewWindow* first = WaitForActivePageView();
  ASSERT_NE(first, nullptr);
  wxAuiToolBar* drawing = Bar(frame, "DrawingTools");
  auto sticky = [&](UINT id) {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return drawing->FindTool(ToWxId(id))->IsSticky();
  };
  ClickTool("DrawingTools", 32772);  // Button
  ASSERT_TRUE(WaitUntil([&] { return sticky(32772); }));
  const int chosen = frame->GetToolChoice().kind;
  EXPECT_TRUE(chosen == qv::views::kToolButton || chosen == qv::views::kToolPanelButton) << chosen;
  EXPECT_EQ(first->View()->GetCurrentToolKind(), chosen);
  CPrjItem* keypad = project->FindPageByName("Keypad");
  ASSERT_NE(keypad, nullptr);
  ASSERT_NE(first->View()->GetPageItem(), keypad);
  ClickTab(keypad);
  qv::windows::CPageViewWindow* second = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    second = frame->ActivePageView();
    return second && second != first && second->View() && second->View()->GetPageItem() == keypad;
  }));
  EXPECT_EQ(second->View()->GetCurrentToolKind(), chosen);
  EXPECT_TRUE(WaitUntil([&] { return sticky(32772); }));
  EXPECT_EQ(CheckShot(SettledClientShot(drawing), "look-tool-kept-across-tabs.png"), "");
  ClickTool("DrawingTools", 32770);  // Select
  ASSERT_TRUE(WaitUntil([&] { return frame->GetToolChoice().kind == qv::views::kToolSelect; }));
  EXPECT_EQ(first->View()->GetCurrentToolKind(), qv::views::kToolSelect);
  EXPECT_EQ(second->View()->GetCurrentToolKind(), qv::views::kToolSelect);
  EXPECT_FALSE(sticky(32772));
}

TEST_F(ProgramLook, TheNewPageArrowMakesAPageInAPageStyleOfTheTheme) {
  CPrjDoc* project = OpenStyledProject();
  ASSERT_NE(project, nullptr);
  const std::vector<qv::windows::ToolStyleItem> items = qv::windows::ToolStyleMenu(
      project->GetThemeMgr()->GetProjectTheme(), cmd::kNewPage, CTheme::GetPanelCode(project->GetPanelType()));
  ASSERT_FALSE(items.empty());
  const int pages = project->GetPageCount();

  // The arrow beside New Page: the popup's first style. The page name
  // dialog that New Page asks takes its default name by the Enter key.
  ArrowMenuPick pick(Bar(frame, "ProjectTools"), ToWxId(cmd::kNewPage), 1, m_sim, "look-page-styles.png");
  DialogHand name("Enter New Page Name", [&](wxDialog& dialog) {
    EXPECT_TRUE(WaitForKeyboard(dialog)) << "the name dialog never had the keyboard";
    m_sim.Char(WXK_RETURN);
  });
  ClickArrow(Bar(frame, "ProjectTools"), ToWxId(cmd::kNewPage));
  EXPECT_TRUE(WaitUntil([&] { return project->GetPageCount() == pages + 1; })) << Said();
  EXPECT_TRUE(pick.Opened());
  // The new page took the style chosen.
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->View()->GetPageItem(); }));
  CPrjItem* made = frame->ActivePageView()->View()->GetPageItem();
  EXPECT_EQ(made->GetPageData()->m_strThemeStyle, items[0].style);
}

TEST_F(ProgramLook, TheRunProjectArrowOffersRunAsForARichPageProjectOnly) {
  qvui::CWxQueuePump pump;
  MakeFrame();
  SizeFrame(1280, 900);
  shell->LoadControlLibrary();
  fs::create_directories(File("panels"));
  // A project of rich pages and an ordinary one the PC runtime runs, each
  // saved and opened as the designer opens them.
  auto open = [&](const char* file, const char* panel) -> CPrjDoc* {
    const CString path = Path((std::string("panels/") + file).c_str());
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    if (!made->NewProjectOfType(path, panel) || !made->CreatePageItem("Main", FALSE) || !made->OnSaveDocument(path))
      return nullptr;
    DropProject(made);
    if (shell->OpenProjectFile(path) != CQuorvelShell::kOpened) return nullptr;
    frame->SyncProjects();
    return shell->GetActiveDocument();
  };
  CPrjDoc* rich = open("Wall.qvp", "PELIX-UI");
  ASSERT_NE(rich, nullptr);
  ASSERT_TRUE(rich->IsKelvoGraphicsProject());
  wxAuiToolBar* bar = Bar(frame, "ProjectTools");
  const int run = ToWxId(cmd::kRunAs);
  ASSERT_TRUE(WaitUntil([&] {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return bar->GetToolEnabled(run);
  }));

  // The arrow beside Run Project: its menu's one entry (Down, Enter)
  // opens the Run As dialog; Escape there starts nothing.
  {
    ArrowMenuPick pick(bar, run, 1, m_sim, "look-run-menu.png");
    // (Keys there too: the press on the arrow is still held.)
    DialogHand runAs("Run As", [&](wxDialog& dialog) {
      EXPECT_TRUE(WaitForKeyboard(dialog)) << "the Run As dialog never had the keyboard";
      Shoot(dialog, "look-run-as.png");
      m_sim.Char(WXK_ESCAPE);
    });
    ClickArrow(bar, run);
    EXPECT_TRUE(WaitUntil([&] { return runAs.Seen() && !ShownDialog("Run As"); }, 10000)) << Said();
    EXPECT_TRUE(pick.Opened());
  }

  // An ordinary project runs from the button too, but its arrow opens
  // no menu.
  CPrjDoc* plain = open("Office.qvp", "VELKOR");
  ASSERT_NE(plain, nullptr);
  ASSERT_FALSE(plain->IsKelvoGraphicsProject());
  ASSERT_TRUE(WaitUntil([&] {
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return bar->GetToolEnabled(run);
  }));
  bool menuOpened = false;
  auto noteOpen = [&](wxMenuEvent& event) {
    event.Skip();
    menuOpened = true;
  };
  bar->Bind(wxEVT_MENU_OPEN, noteOpen);
  DialogHand runAs("Run As", [&](wxDialog&) { m_sim.Char(WXK_ESCAPE); });
  ClickArrow(bar, run);
  PumpUntilIdle();
  bar->Unbind(wxEVT_MENU_OPEN, noteOpen);
  EXPECT_FALSE(menuOpened);
  EXPECT_FALSE(runAs.Seen());
}

}  // namespace
