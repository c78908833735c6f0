// The theme library's Style page as a designer uses it on several styles:
// styles chosen with Ctrl and a click, the preview stepped through them
// with the scroll bar beside it, and the context menu's style commands
// (a value from a submenu, a colour from the picker) given to all of them;
// what OK keeps is read back from the theme file.
#include <wx/choice.h>
#include <wx/filectrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/scrolbar.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "qvuiwx/menus.h"
#include "qvdocument/doctemplate.h"
#include "qvdocument/prjdata.h"
#include "qvdocument/prjdoc.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvsettings/registry.h"
#include "qvshell/shell.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvwindows/windowdialogs.h"
#include "qvobjdialogs/objectpropdlg.h"
#include "qvobjects/objectdialogs.h"
#include "qvthemes/themelibdialog.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeproject.h"
#include "qvthemes/themepage.h"
#include "qvthemes/stylekinds.h"
#include "qvpageview/pagetools.h"
#include "qvpageview/pageview.h"
#include "qvwindows/pageviewwindow.h"
#include "qvwindows/workspacebar.h"
#include "qvwinmodels/prjtree.h"
#include "qvwinmodels/projectdialogs.h"
#include "qvwinmodels/commandtable.h"
#include "objectdialog_driver.h"
#include "synthetic_user.h"

namespace {

// The theme whose style an object's properties dialog edits (null: none,
// or not such a dialog).
CTheme* EditedThemeOf(wxDialog& sheet) {
  qv::objdialogs::CObjectPropDialog* model = qv::windows::ObjectPropertiesModelOf(sheet);
  return model ? model->GetEditedTheme() : nullptr;
}

using namespace qvguitest;
namespace fs = std::filesystem;
namespace cmd = qv::windows::cmd;

// How many menus are on the screen: the shown pop-up windows (override
// redirect) of a menu's size.
int MenusOnScreen() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  int menus = 0;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
          attributes.override_redirect && attributes.width > 40 && attributes.height > 40)
        ++menus;
    }
    if (children) XFree(children);
  }
  XCloseDisplay(display);
  return menus;
}

// Picks an entry of the context menu the window opens, through its
// submenus, with the keys: Home, Down to each entry past separators and
// greyed entries, Right into a submenu, Enter on the last. Each key goes once
// the menu it is for is on the screen.
class MenuPath : public PacedTimer {
 public:
  // Without choose, the keys go to the last entry and Escape closes the
  // menus again, nothing chosen.
  MenuPath(wxWindow* window, std::initializer_list<wxString> path, wxUIActionSimulator& keys,
           const char* picture = nullptr, bool choose = true)
      : m_window(window), m_path(path), m_keys(keys), m_picture(picture), m_choose(choose) {
    m_window->Bind(wxEVT_MENU_OPEN, &MenuPath::OnOpen, this);
    Begin(120);
  }
  ~MenuPath() override {
    End();
    m_window->Unbind(wxEVT_MENU_OPEN, &MenuPath::OnOpen, this);
  }
  bool Picked() const { return m_planned && m_sent == m_plan.size(); }
  void Look() override {
    if (!m_planned || m_sent >= m_plan.size()) return;
    const int shown = MenusOnScreen();
    if (m_plan[m_sent] == WXK_ESCAPE && m_sent > m_shotAt) {
      // A later Escape waits for the menu the previous one closed to be
      // gone; once none is left, no more is needed.
      if (shown == 0) {
        m_sent = m_plan.size();
        return;
      }
      if (shown > m_menus[m_sent]) return;
    } else if (shown < m_menus[m_sent]) {
      return;
    }
    // The menus as the screen shows them before the entry is taken.
    if (m_picture && m_sent == m_shotAt) KeepShot(ScreenShot(wxGetClientDisplayRect()), m_picture);
    m_keys.Char(m_plan[m_sent++]);
  }

 private:
  // The place of the entry among those the keys stop at (1 the first).
  static int Place(wxMenu* menu, const wxString& label, wxMenuItem** found) {
    int place = 0;
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->IsSeparator() || !item->IsEnabled()) continue;
      ++place;
      if (item->GetItemLabelText() == wxMenuItem::GetLabelText(label)) {
        *found = item;
        return place;
      }
    }
    return 0;
  }
  void OnOpen(wxMenuEvent& event) {
    event.Skip();
    if (m_planned || !event.GetMenu()) return;
    wxMenu* menu = event.GetMenu();
    for (size_t level = 0; level < m_path.size(); ++level) {
      wxMenuItem* item = nullptr;
      const int place = Place(menu, m_path[level], &item);
      if (!place) {
        ADD_FAILURE() << "no entry " << m_path[level];
        return;
      }
      // Home chooses the menu's first entry (the menu may open with the
      // entry under the pointer chosen); a submenu opened with Right has
      // its first entry chosen already.
      const int shown = static_cast<int>(level) + 1;
      if (level == 0) Plan(WXK_HOME, shown);
      for (int i = 1; i < place; ++i) Plan(WXK_DOWN, shown);
      if (level + 1 < m_path.size()) {
        if (!item->GetSubMenu()) {
          ADD_FAILURE() << m_path[level] << " has no submenu";
          return;
        }
        Plan(WXK_RIGHT, shown);
        menu = item->GetSubMenu();
      }
    }
    m_shotAt = m_plan.size();
    if (m_choose) {
      Plan(WXK_RETURN, static_cast<int>(m_path.size()));
    } else {
      for (int shown = static_cast<int>(m_path.size()); shown > 0; --shown) Plan(WXK_ESCAPE, shown);
    }
    m_planned = true;
  }

  void Plan(int key, int menus) {
    m_plan.push_back(key);
    m_menus.push_back(menus);
  }

  wxWindow* m_window;
  std::vector<wxString> m_path;
  wxUIActionSimulator& m_keys;
  const char* m_picture;
  bool m_choose;
  size_t m_shotAt = 0;  // the key before which the screen is kept
  std::vector<int> m_plan;
  std::vector<int> m_menus;  // the menus on the screen before each key
  size_t m_sent = 0;
  bool m_planned = false;
};

class ThemeStylePageTest : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    fs::create_directories(Folder());
    shell->SetThemePath(CString(File("library").c_str()), TRUE);
    qv::WriteProfileText(Ini(), "ThemeManager", "DefaultPanelType", kPanel);
    // A theme of the default styles and two more buttons.
    CTheme theme;
    theme.SetProgramThemes(&shell->ProgramThemes());
    theme.SetPanelTypeName(kPanel);
    theme.SetName("Alpha");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    for (const char* name : {"Blue", "Copper"})
      ASSERT_NE(theme.CreateStyle(theme.FindObjectType("Button"), name, TRUE), nullptr);
    ASSERT_TRUE(theme.Save());
  }
  void TearDown() override { SyntheticUserTest::TearDown(); }
  static constexpr const char* kPanel = "QV-3500";
  fs::path Folder() const { return fs::path(File("library")) / kPanel; }
  // Makes the project "first" with one page "Lobby" and opens it.
  void OpenFirstProject() {
    fs::create_directories(fs::path(Path("projects/first.qvp").GetString()).parent_path());
    {
      CPrjDoc made;
      made.UseProjectContext(&shell->GetProjectContext());
      ASSERT_TRUE(made.NewProjectOfType(Path("projects/first.qvp"), kPanel));
      ASSERT_NE(made.CreatePageItem("Lobby", FALSE), nullptr);
      ASSERT_TRUE(made.OnSaveDocument(Path("projects/first.qvp")));
    }
    ASSERT_EQ(shell->OpenProjectFile(Path("projects/first.qvp")), CQuorvelShell::kOpened);
    ASSERT_TRUE(WaitForActivePageView());
  }

  wxTreeItemId FindStyle(wxTreeCtrl* tree, const wxString& category, const wxString& style) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId type = tree->GetFirstChild(tree->GetRootItem(), cookie); type.IsOk();
         type = tree->GetNextChild(tree->GetRootItem(), cookie)) {
      if (tree->GetItemText(type) != category) continue;
      wxTreeItemIdValue inner;
      for (wxTreeItemId item = tree->GetFirstChild(type, inner); item.IsOk(); item = tree->GetNextChild(type, inner))
        if (tree->GetItemText(item) == style) return item;
    }
    return wxTreeItemId();
  }
  // The first style of a kind.
  static wxString FirstStyleOf(wxTreeCtrl* tree, const wxString& category) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId type = tree->GetFirstChild(tree->GetRootItem(), cookie); type.IsOk();
         type = tree->GetNextChild(tree->GetRootItem(), cookie)) {
      if (tree->GetItemText(type) != category) continue;
      wxTreeItemIdValue inner;
      const wxTreeItemId first = tree->GetFirstChild(type, inner);
      return first.IsOk() ? tree->GetItemText(first) : wxString();
    }
    return wxString();
  }
  // The middle of the item's label, in the tree's client coordinates.
  wxPoint LabelOf(wxTreeCtrl* tree, const wxTreeItemId& item) {
    tree->EnsureVisible(item);
    wxRect rect;
    EXPECT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(item, rect, true); }));
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
  }
  // A click on the style's label, with Ctrl held when adding it to the
  // styles selected.
  void ClickStyle(wxTreeCtrl* tree, const wxString& style, bool control, const wxString& category = "Button") {
    const wxTreeItemId item = FindStyle(tree, category, style);
    ASSERT_TRUE(item.IsOk()) << style;
    const wxPoint at = LabelOf(tree, item);
    if (control) m_sim.KeyDown(WXK_CONTROL);
    Click(tree, at);
    if (control) m_sim.KeyUp(WXK_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return tree->IsSelected(item); })) << style;
  }
  // Opens the style's context menu and picks the entry (with the pointer
  // on the style's label).
  void PickFromMenu(wxTreeCtrl* tree, const wxString& style, std::initializer_list<wxString> path,
                    const std::function<bool()>& done, const wxString& category = "Button") {
    MenuPath pick(tree, path, m_sim);
    ASSERT_TRUE(m_mouse.MoveTo(tree, LabelOf(tree, FindStyle(tree, category, style))));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Picked() && done(); }, 20000));
  }
  // In a library of its own (none stays open for long): a double click on
  // the first style of the kind, which is its All Properties, opens the
  // dialog of the title in theme mode over the library; its picture is
  // kept, then Cancel in both.
  void OpenStyleProperties(const wxString& category, const wxString& title, const char* picture) {
    DialogHand library("Theme Library", [&](wxDialog& dialog) {
      auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
      const wxString style = FirstStyleOf(tree, category);
      ASSERT_FALSE(style.empty());
      ClickStyle(tree, style, false, category);
      DialogHand properties(title, [&](wxDialog& sheet) {
        EXPECT_NE(EditedThemeOf(sheet), nullptr);
        PumpUntilIdle();
        Shoot(sheet, picture);
        Click(sheet.FindWindow(wxID_CANCEL));
      });
      ASSERT_TRUE(m_mouse.MoveTo(tree, LabelOf(tree, FindStyle(tree, category, style))));
      m_sim.MouseDblClick();
      ASSERT_TRUE(WaitUntil([&] { return properties.Seen() && !ShownDialog(title); }, 15000));
      EXPECT_TRUE(dialog.IsShown());
      Click(dialog.FindWindow(wxID_CANCEL));
    });
    Choose(cmd::kThemeLibrary);
    ASSERT_TRUE(library.Seen());
  }
  // The tools of the Graphic tab of a style's theme properties, opened by
  // a double click on the style in the library; the tab kept as a picture,
  // the dialog cancelled.
  std::vector<std::string> GraphicTools(const wxString& category, const wxString& title, const char* picture) {
    std::vector<std::string> tools;
    DialogHand library("Theme Library", [&](wxDialog& dialog) {
      auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
      const wxString style = FirstStyleOf(tree, category);
      ASSERT_FALSE(style.empty());
      ClickStyle(tree, style, false, category);
      DialogHand properties(title, [&](wxDialog& sheet) {
        ASSERT_TRUE(WaitUntil([&] { return Shown<wxNotebook>(&sheet, "m_sheet") != nullptr; }));
        EXPECT_TRUE(ClickSheetTab(sheet, "Graphic"));
        wxChoice* list = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (list = Shown<wxChoice>(&sheet, "m_toolList")) != nullptr; }));
        if (list)
          for (const wxString& tool : list->GetStrings()) tools.push_back(tool.utf8_string());
        PumpUntilIdle();
        Shoot(sheet, picture);
        Click(sheet.FindWindow(wxID_CANCEL));
      });
      ASSERT_TRUE(m_mouse.MoveTo(tree, LabelOf(tree, FindStyle(tree, category, style))));
      m_sim.MouseDblClick();
      ASSERT_TRUE(WaitUntil([&] { return properties.Seen() && !ShownDialog(title); }, 15000));
      Click(dialog.FindWindow(wxID_CANCEL));
    });
    Choose(cmd::kThemeLibrary);
    EXPECT_TRUE(library.Seen());
    return tools;
  }
  // The preview as the screen shows it.
  static wxImage Preview(wxDialog& dialog) { return QuickShot(Child<wxWindow>(dialog, "m_preview")->GetScreenRect()); }
  // The theme as the library's file holds it after OK.
  static bool LoadSaved(CTheme& saved) {
    saved.SetPanelTypeName(kPanel);
    saved.SetName("Alpha");
    return saved.Load() != FALSE;
  }
  // The style as the library's file holds it after OK.
  static CDrawObjPropState* SavedLook(CTheme& saved, const char* style) {
    CDrawObj* found = saved.FindStyle("Button", style);
    return found ? found->GetInactivePropState(0) : nullptr;
  }
};

TEST_F(ThemeStylePageTest, ThreeStylesSelectedAreSteppedByTheScrollBarAndTakeTheMenusValues) {
  MakeFrame();
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    auto* bar = Child<wxScrollBar>(dialog, "m_previewScroll");
    auto* caption = Child<wxStaticText>(dialog, "m_previewCaption");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(bar, nullptr);
    // One style: the bar is off.
    ClickStyle(tree, "Blue", false);
    ASSERT_TRUE(WaitUntil([&] { return caption->GetLabel() == "Preview: Button - Blue"; }));
    EXPECT_FALSE(bar->IsEnabled());
    // Two more with Ctrl: the last one previewed, at the bar's end.
    ClickStyle(tree, "Copper", true);
    ClickStyle(tree, "Style1", true);
    ASSERT_TRUE(WaitUntil([&] { return caption->GetLabel() == "Preview: Button - Style1"; }));
    EXPECT_TRUE(tree->IsSelected(FindStyle(tree, "Button", "Blue")));
    EXPECT_TRUE(bar->IsEnabled());
    EXPECT_EQ(bar->GetThumbPosition(), 100);
    // A click in the middle of the bar (the toolkit's bar moves its thumb
    // there): the middle one of the three. (The bar's own widget reports
    // no pointer moves, so the click goes to its place on the screen,
    // again until the preview follows.)
    const wxPoint middle = bar->ClientToScreen(wxPoint(bar->GetClientSize().x / 2, bar->GetClientSize().y / 2));
    ASSERT_TRUE(WaitUntil(
        [&] {
          if (caption->GetLabel() == "Preview: Button - Copper") return true;
          m_sim.MouseMove(middle);
          m_sim.MouseClick();
          return false;
        },
        15000));
    EXPECT_EQ(bar->GetThumbPosition(), 50);
    Shoot(dialog, "theme-style-three-selected.png");

    // Frame Thickness > Thick from the context menu of a selected style.
    {
      MenuPath pick(tree, {"Frame Thickness", "Thick"}, m_sim);
      ASSERT_TRUE(m_mouse.MoveTo(tree, LabelOf(tree, FindStyle(tree, "Button", "Copper"))));
      m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
      ASSERT_TRUE(WaitUntil([&] { return pick.Picked(); }, 15000));
    }
    // Face Color: red from the picker's basic colours.
    DialogHand picker("Colour", [&](wxDialog& colours) {
      wxWindow* swatches = colours.FindWindow("m_basicColours");
      ASSERT_NE(swatches, nullptr);
      ASSERT_TRUE(WaitUntil([&] { return swatches->IsShownOnScreen() && swatches->GetClientSize().x > 8 * 26; }));
      Click(swatches, wxPoint(14, 26 + 14));
      auto* hex = dynamic_cast<wxTextCtrl*>(colours.FindWindow("m_hex"));
      ASSERT_TRUE(WaitUntil([&] { return hex && hex->GetValue() == "#FF0000"; }));
      Shoot(colours, "theme-style-face-colour.png");
      Click(colours.FindWindow(wxID_OK));
    });
    {
      MenuPath pick(tree, {"Face Color"}, m_sim);
      ASSERT_TRUE(m_mouse.MoveTo(tree, LabelOf(tree, FindStyle(tree, "Button", "Blue"))));
      m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
      ASSERT_TRUE(WaitUntil([&] { return pick.Picked() && picker.Seen() && !ShownDialog("Colour"); }, 20000));
    }
    // The right click within the selection kept all three.
    for (const char* style : {"Blue", "Copper", "Style1"})
      EXPECT_TRUE(tree->IsSelected(FindStyle(tree, "Button", style))) << style;
    EXPECT_EQ(caption->GetLabel(), "Preview: Button - Blue");
    Shoot(dialog, "theme-style-three-restyled.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  CTheme saved;
  saved.SetProgramThemes(&shell->ProgramThemes());
  ASSERT_TRUE(LoadSaved(saved));
  for (const char* style : {"Blue", "Copper", "Style1"}) {
    CDrawObjPropState* look = SavedLook(saved, style);
    ASSERT_NE(look, nullptr) << style;
    EXPECT_EQ(look->GetFrameWidth(), 3) << style;
    EXPECT_EQ(look->GetFaceColor(), RGB(255, 0, 0)) << style;
  }
  // Another kind's style was not selected and kept its looks.
  CDrawObj* text = saved.FindStyle("Text", "Style1");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->GetInactivePropState(0)->GetFaceColor(), RGB(255, 0, 0));
}

// Each dialog of a button style's context menu in the library, opened
// with the keys from the menu and cancelled, and the style's All
// Properties gone through tab by tab with the mouse, look as their
// reviewed pictures (the dialogs' client areas).
TEST_F(ThemeStylePageTest, EachDialogOfAStylesMenuLooksAsItsReference) {
  MakeFrame();
  const struct {
    const char* entry;
    const char* title;
    const char* picture;
  } dialogs[] = {
      {"Frame Style", "Frame Style", "themestyle-frame-style.png"},
      {"State Style", "State Style", "themestyle-state-style.png"},
      {"Text", "Text", "themestyle-text.png"},
      {"Graphic Alignment", "Alignment", "themestyle-graphic-alignment.png"},
      {"Text Alignment", "Text Alignment", "themestyle-text-alignment.png"},
      {"Text Style", "Text Style", "themestyle-text-style.png"},
      {"Style", "Control Style", "themestyle-control-style.png"},
      {"Graphic File", "Graphic File", "themestyle-graphic-file.png"},
  };
  std::map<std::string, std::string> found;  // picture -> what CheckShot said
  // In a library of its own each (none stays open for long).
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.entry);
    found[d.picture] = "not shown";
    DialogHand library("Theme Library", [&](wxDialog& dialog) {
      auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
      ClickStyle(tree, "Blue", false);
      DialogHand shown(d.title, [&](wxDialog& style) {
        found[d.picture] = CheckShot(SettledClientShot(&style), d.picture);
        Click(style.FindWindow(wxID_CANCEL));
      });
      PickFromMenu(tree, "Blue", {d.entry}, [&] { return shown.Seen() && !ShownDialog(d.title); });
      Click(dialog.FindWindow(wxID_CANCEL));
    });
    Choose(cmd::kThemeLibrary);
    ASSERT_TRUE(library.Seen());
  }
  std::vector<std::string> tabs;
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(tree, "Blue", false);
    DialogHand properties("Theme Button Properties", [&](wxDialog& sheet) {
      auto* pages = Shown<wxNotebook>(&sheet, "m_sheet");
      ASSERT_NE(pages, nullptr);
      for (size_t i = 0; i < pages->GetPageCount(); ++i) {
        const std::string tab = pages->GetPageText(i).utf8_string();
        tabs.push_back(tab);
        std::string picture = "themestyle-button-properties-" + tab + ".png";
        std::transform(picture.begin(), picture.end(), picture.begin(), [](char c) {
          return c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        });
        EXPECT_TRUE(ClickSheetTab(sheet, tab)) << tab;
        ASSERT_TRUE(WaitUntil([&] { return pages->GetSelection() == static_cast<int>(i); })) << tab;
        found[picture] = CheckShot(SettledClientShot(&sheet), picture.c_str());
      }
      Click(sheet.FindWindow(wxID_CANCEL));
    });
    PickFromMenu(tree, "Blue", {"All Properties"},
                 [&] { return properties.Seen() && !ShownDialog("Theme Button Properties"); });
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  EXPECT_EQ(tabs, (std::vector<std::string>{"Appearance", "Text", "Graphic"}));
  for (const auto& [picture, said] : found) EXPECT_EQ(said, "") << picture;
}

TEST_F(ThemeStylePageTest, TheFrameStyleDialogPreviewsItsChoiceAndCancelPutsTheStyleBack) {
  MakeFrame();
  int startStyle = -1;
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(tree, "Blue", false);
    ASSERT_TRUE(WaitUntil(
        [&] { return Child<wxStaticText>(dialog, "m_previewCaption")->GetLabel() == "Preview: Button - Blue"; }));
    const wxImage before = SettledShot(Child<wxWindow>(dialog, "m_preview")->GetScreenRect());
    bool changed = false;
    DialogHand frameStyle("Frame Style", [&](wxDialog& style) {
      // The thickness is not offered here.
      EXPECT_FALSE(Child<wxWindow>(style, "m_frameThickness")->IsShown());
      auto* choice = Child<wxChoice>(style, "m_frameStyle");
      ASSERT_NE(choice, nullptr);
      startStyle = choice->GetSelection();
      ASSERT_GE(startStyle, 0);
      Pick(choice, startStyle == 1 ? "2D" : "Neon");
      // The preview behind follows at once.
      changed = WaitUntil([&] { return Difference(Preview(dialog), before) > 0.01; });
      Shoot(style, "theme-frame-style.png");
      Click(style.FindWindow(wxID_CANCEL));
    });
    PickFromMenu(tree, "Blue", {"Frame Style"}, [&] { return frameStyle.Seen() && !ShownDialog("Frame Style"); });
    EXPECT_TRUE(changed);
    // Cancel: the preview as it was.
    EXPECT_TRUE(WaitUntil([&] { return Difference(Preview(dialog), before) < 0.002; }));

    DialogHand state("State Style", [&](wxDialog& style) {
      auto* choice = Child<wxChoice>(style, "m_stateStyle");
      ASSERT_NE(choice, nullptr);
      Pick(choice, "3D");
      Shoot(style, "theme-state-style.png");
      Click(style.FindWindow(wxID_OK));
    });
    PickFromMenu(tree, "Blue", {"State Style"}, [&] { return state.Seen() && !ShownDialog("State Style"); });
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  CTheme saved;
  saved.SetProgramThemes(&shell->ProgramThemes());
  ASSERT_TRUE(LoadSaved(saved));
  CDrawObjPropState* blue = SavedLook(saved, "Blue");
  ASSERT_NE(blue, nullptr);
  // The frame style as it was, the state style chosen.
  EXPECT_EQ(blue->GetFrameStyle(), startStyle);
  EXPECT_EQ(blue->GetStyle(), 1);
}

// All Properties of a button style: the library's preview follows every
// change the Theme Button Properties take while they stand open (their
// Appearance page's state style, picked), and Cancel there puts the style
// back.
TEST_F(ThemeStylePageTest, TheLibrarysPreviewFollowsAButtonStylesPropertiesWhileTheyStandOpen) {
  MakeFrame();
  bool followed = false, stateStyleShown = false;
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(tree, "Blue", false);
    ASSERT_TRUE(WaitUntil(
        [&] { return Child<wxStaticText>(dialog, "m_previewCaption")->GetLabel() == "Preview: Button - Blue"; }));
    const wxRect preview = Child<wxWindow>(dialog, "m_preview")->GetScreenRect();
    const wxImage before = SettledShot(preview);
    DialogHand properties("Theme Button Properties", [&](wxDialog& sheet) {
      // The properties go beside the preview, off it.
      const wxRect screen(wxGetDisplaySize());
      const bool left = preview.GetLeft() > sheet.GetSize().x;
      sheet.Move(left ? 0 : screen.width - sheet.GetSize().x, 0);
      ASSERT_TRUE(WaitUntil([&] { return !sheet.GetScreenRect().Intersects(preview); }));
      auto* stateStyle = Shown<wxChoice>(&sheet, "m_stateStyle");
      ASSERT_NE(stateStyle, nullptr);
      stateStyleShown = true;
      Pick(stateStyle, stateStyle->GetStringSelection() == "Shaded" ? "3D" : "Shaded");
      followed = WaitUntil([&] { return Difference(Preview(dialog), before) > 0.01; });
      EXPECT_EQ(CheckShot(SettledShot(preview), "theme-library-preview-follows-properties.png"), "");
      Click(sheet.FindWindow(wxID_CANCEL));
    });
    PickFromMenu(tree, "Blue", {"All Properties"},
                 [&] { return properties.Seen() && !ShownDialog("Theme Button Properties"); });
    // Cancel: the preview as it was.
    EXPECT_TRUE(WaitUntil([&] { return Difference(Preview(dialog), before) < 0.002; }));
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  EXPECT_TRUE(stateStyleShown);
  EXPECT_TRUE(followed);
}

TEST_F(ThemeStylePageTest, TheTextAndAlignmentDialogsGiveTheirValuesToTheSelectedStyles) {
  MakeFrame();
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(tree, "Blue", false);
    ClickStyle(tree, "Copper", true);
    DialogHand text("Text", [&](wxDialog& texts) {
      auto* box = Child<wxTextCtrl>(texts, "m_text");
      ASSERT_NE(box, nullptr);
      // Several styles: no text to start from.
      EXPECT_EQ(box->GetValue(), "");
      Type(box, "Lobby");
      Shoot(texts, "theme-style-text.png");
      Click(texts.FindWindow(wxID_OK));
    });
    PickFromMenu(tree, "Copper", {"Text"}, [&] { return text.Seen() && !ShownDialog("Text"); });
    DialogHand align("Alignment", [&](wxDialog& alignment) {
      auto* name = Child<wxStaticText>(alignment, "m_positionName");
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->GetLabel(), "Middle Center");
      EXPECT_FALSE(Child<wxWindow>(alignment, "m_offsetX")->IsEnabled());
      Click(Child<wxWindow>(alignment, "m_position2"));
      ASSERT_TRUE(WaitUntil([&] { return name->GetLabel() == "Upper Right"; }));
      Shoot(alignment, "theme-style-alignment.png");
      Click(alignment.FindWindow(wxID_OK));
    });
    PickFromMenu(tree, "Copper", {"Graphic Alignment"}, [&] { return align.Seen() && !ShownDialog("Alignment"); });
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  CTheme saved;
  saved.SetProgramThemes(&shell->ProgramThemes());
  ASSERT_TRUE(LoadSaved(saved));
  for (const char* style : {"Blue", "Copper"}) {
    CDrawObjPropState* look = SavedLook(saved, style);
    ASSERT_NE(look, nullptr) << style;
    EXPECT_EQ(look->GetText(), "Lobby") << style;
    EXPECT_EQ(look->GetGraphicSector(), 2) << style;
  }
  EXPECT_NE(SavedLook(saved, "Style1")->GetText(), "Lobby");
}

TEST_F(ThemeStylePageTest, TheTextAlignmentTextStyleAndControlStyleDialogsChangeTheStyleOrCancelPutsItBack) {
  MakeFrame();
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(tree, "Blue", false);
    DialogHand align("Text Alignment", [&](wxDialog& alignment) {
      wxWindow* place = Child<wxWindow>(alignment, "m_align6");
      ASSERT_NE(place, nullptr);
      Click(place);
      ASSERT_TRUE(WaitUntil([&] { return dynamic_cast<wxButton*>(place)->GetLabel() == "X"; }));
      Shoot(alignment, "theme-text-alignment.png");
      Click(alignment.FindWindow(wxID_OK));
    });
    PickFromMenu(tree, "Blue", {"Text Alignment"}, [&] { return align.Seen() && !ShownDialog("Text Alignment"); });
    DialogHand style("Text Style", [&](wxDialog& textStyles) {
      auto* effect = Child<wxChoice>(textStyles, "m_textStyle");
      ASSERT_NE(effect, nullptr);
      Shoot(textStyles, "theme-text-style-opened.png");
      Pick(effect, "Raised");
      EXPECT_TRUE(WaitUntil([&] { return Child<wxWindow>(textStyles, "m_textContrast")->IsEnabled(); }));
      Shoot(textStyles, "theme-text-style.png");
      Click(textStyles.FindWindow(wxID_CANCEL));
    });
    PickFromMenu(tree, "Blue", {"Text Style"}, [&] { return style.Seen() && !ShownDialog("Text Style"); });
    DialogHand control("Control Style", [&](wxDialog& controls) {
      auto* list = Child<wxChoice>(controls, "m_styleList");
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->GetCount(), 3u);
      // An anti-aliased face takes the first style only: aliased first.
      auto* aliased = Child<wxRadioButton>(controls, "m_aliased");
      ASSERT_NE(aliased, nullptr);
      if (!aliased->GetValue()) {
        EXPECT_FALSE(list->IsEnabled());
        Click(aliased);
        ASSERT_TRUE(WaitUntil([&] { return list->IsEnabled(); }));
      }
      Pick(list, "Extruded");
      Shoot(controls, "theme-control-style.png");
      Click(controls.FindWindow(wxID_OK));
    });
    PickFromMenu(tree, "Blue", {"Style"}, [&] { return control.Seen() && !ShownDialog("Control Style"); });
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  CTheme saved;
  saved.SetProgramThemes(&shell->ProgramThemes());
  ASSERT_TRUE(LoadSaved(saved));
  CDrawObjPropState* blue = SavedLook(saved, "Blue");
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->GetTextSector(), 6);
  // Cancelled: not raised.
  EXPECT_NE(blue->GetTextStyle(), 3);
  EXPECT_EQ(saved.FindStyle("Button", "Blue")->m_nStyle, 2);
  EXPECT_EQ(saved.FindStyle("Button", "Blue")->m_bAliased, 1);
}

TEST_F(ThemeStylePageTest, CopyAndPasteWithTheKeysAddACopyUnderAFreeName) {
  MakeFrame();
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(tree, "Blue", false);
    ClickStyle(tree, "Copper", true);
    m_sim.Char('c', wxMOD_CONTROL);
    m_sim.Char('v', wxMOD_CONTROL);
    // The copies, selected, the first previewed.
    ASSERT_TRUE(WaitUntil([&] {
      const wxTreeItemId blue = FindStyle(tree, "Button", "Blue1");
      const wxTreeItemId copper = FindStyle(tree, "Button", "Copper1");
      return blue.IsOk() && copper.IsOk() && tree->IsSelected(blue) && tree->IsSelected(copper);
    }));
    EXPECT_FALSE(tree->IsSelected(FindStyle(tree, "Button", "Blue")));
    EXPECT_EQ(Child<wxStaticText>(dialog, "m_previewCaption")->GetLabel(), "Preview: Button - Blue1");
    Shoot(dialog, "theme-style-pasted.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  CTheme saved;
  saved.SetProgramThemes(&shell->ProgramThemes());
  ASSERT_TRUE(LoadSaved(saved));
  for (const char* style : {"Blue", "Blue1", "Copper", "Copper1"})
    EXPECT_NE(saved.FindStyle("Button", style), nullptr) << style;
}

// The entries of the first menu the window opens, as the menu holds them
// (text with its accelerator, greyed and ticked).
class MenuEntries {
 public:
  explicit MenuEntries(wxWindow* window) : m_window(window) {
    m_window->Bind(wxEVT_MENU_OPEN, &MenuEntries::OnOpen, this);
  }
  ~MenuEntries() { m_window->Unbind(wxEVT_MENU_OPEN, &MenuEntries::OnOpen, this); }
  const std::vector<std::string>& Listed() const { return m_listed; }

 private:
  void OnOpen(wxMenuEvent& event) {
    event.Skip();
    if (!m_listed.empty() || !event.GetMenu()) return;
    for (wxMenuItem* item : event.GetMenu()->GetMenuItems()) {
      if (item->IsSeparator()) {
        m_listed.push_back("-");
        continue;
      }
      std::string line = item->GetItemLabel().ToStdString();
      if (item->GetSubMenu()) line += " >";
      if (!item->IsEnabled()) line += " [grey]";
      if (item->IsCheckable()) line += item->IsChecked() ? " [ticked]" : " [tick]";
      m_listed.push_back(line);
    }
  }
  wxWindow* m_window;
  std::vector<std::string> m_listed;
};

// A right click on a style shows the edits and the style's commands;
// "Set Default" picked with the keys makes it its kind's default, bold in
// the tree, and the menu then shows it ticked; OK keeps it in the theme.
TEST_F(ThemeStylePageTest, TheStyleMenuShowsItsEntriesAndSetDefaultPickedWithTheKeysMakesTheStyleTheDefault) {
  MakeFrame();
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(tree, "Blue", false);
    ASSERT_FALSE(tree->IsBold(FindStyle(tree, "Button", "Blue")));
    // Paste is offered while theme styles are on the clipboard (an earlier
    // case in the same process may have left some there).
    const std::string paste = CTheme::CanPasteStyles() ? "Paste\tCtrl+V" : "Paste\tCtrl+V [grey]";
    {
      MenuEntries entries(tree);
      PickFromMenu(tree, "Blue", {"Set Default"}, [&] {
        const wxTreeItemId blue = FindStyle(tree, "Button", "Blue");
        return blue.IsOk() && tree->IsBold(blue);
      });
      EXPECT_EQ(entries.Listed(), (std::vector<std::string>{"&Set Default [tick]",
                                                            "&Add\tCtrl+A [grey]",
                                                            "&Copy\tCtrl+C",
                                                            paste,
                                                            "&Delete\tDel",
                                                            "&Rename\tCtrl+R",
                                                            "-",
                                                            "All Properties",
                                                            "Face Color",
                                                            "Frame Color",
                                                            "Frame Thickness >",
                                                            "Frame Style",
                                                            "Graphic Alignment",
                                                            "Graphic Compression >",
                                                            "Graphic File",
                                                            "Graphic Mode >",
                                                            "Replace Existing Graphics >",
                                                            "Shape >",
                                                            "State Style",
                                                            "Style",
                                                            "Synchronize States >",
                                                            "Text",
                                                            "Text Alignment",
                                                            "Text Color",
                                                            "Text Font",
                                                            "Text Style"}));
    }
    // Blue is the kind's one default, still chosen.
    const wxTreeItemId kind = tree->GetItemParent(FindStyle(tree, "Button", "Blue"));
    wxTreeItemIdValue cookie;
    std::vector<wxString> bold;
    for (wxTreeItemId item = tree->GetFirstChild(kind, cookie); item.IsOk(); item = tree->GetNextChild(kind, cookie))
      if (tree->IsBold(item)) bold.push_back(tree->GetItemText(item));
    EXPECT_EQ(bold, std::vector<wxString>{"Blue"});
    EXPECT_TRUE(tree->IsSelected(FindStyle(tree, "Button", "Blue")));
    ASSERT_TRUE(WaitUntil([] { return MenusOnScreen() == 0; }));
    // Another style chosen, then a right click on Blue: the menu shows its
    // default ticked.
    ClickStyle(tree, "Copper", false);
    {
      MenuEntries entries(tree);
      MenuPath look(tree, {"Set Default"}, m_sim, "theme-style-menu-default.png", false);
      ASSERT_TRUE(m_mouse.MoveTo(tree, LabelOf(tree, FindStyle(tree, "Button", "Blue"))));
      m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
      ASSERT_TRUE(WaitUntil([&] { return look.Picked(); }, 20000));
      ASSERT_TRUE(WaitUntil([] { return MenusOnScreen() == 0; }));
      ASSERT_FALSE(entries.Listed().empty());
      EXPECT_EQ(entries.Listed().front(), "&Set Default [ticked]");
    }
    Shoot(dialog, "theme-style-set-default.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  CTheme saved;
  saved.SetProgramThemes(&shell->ProgramThemes());
  ASSERT_TRUE(LoadSaved(saved));
  ASSERT_NE(saved.FindStyle("Button", "Blue"), nullptr);
  EXPECT_TRUE(qv::themes::IsDefaultStyle(*saved.FindStyle("Button", "Blue")));
  EXPECT_FALSE(qv::themes::IsDefaultStyle(*saved.FindStyle("Button", "Copper")));
}

TEST_F(ThemeStylePageTest, TheThemeManagerShowsAnotherThemeThanTheProjectsWithEveryStyleSelected) {
  MakeFrame();
  ASSERT_NO_FATAL_FAILURE(OpenFirstProject());
  DialogHand manager("Theme Manager: first.qvp", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    auto* bar = Child<wxScrollBar>(dialog, "m_previewScroll");
    ASSERT_NE(tree, nullptr);
    // The project has no theme; the library's Alpha is only looked at.
    Pick(Child<wxChoice>(dialog, "m_themeCombo"), "Alpha");
    ASSERT_TRUE(WaitUntil([&] { return !tree->IsEnabled() && FindStyle(tree, "Button", "Copper").IsOk(); }));
    for (const char* style : {"Blue", "Copper", "Style1"})
      EXPECT_TRUE(tree->IsSelected(FindStyle(tree, "Button", style))) << style;
    EXPECT_TRUE(bar->IsEnabled());
    EXPECT_EQ(bar->GetThumbPosition(), 0);
    const wxString first = Child<wxStaticText>(dialog, "m_previewCaption")->GetLabel();
    EXPECT_TRUE(first.StartsWith("Preview: ")) << first;
    // The bar pages through them all, the tree being off.
    const wxPoint end = bar->ClientToScreen(wxPoint(bar->GetClientSize().x / 2, bar->GetClientSize().y - 3));
    ASSERT_TRUE(WaitUntil(
        [&] {
          if (bar->GetThumbPosition() > 90) return true;
          m_sim.MouseMove(end);
          m_sim.MouseClick();
          return false;
        },
        15000));
    EXPECT_NE(Child<wxStaticText>(dialog, "m_previewCaption")->GetLabel(), first);
    Shoot(dialog, "theme-manager-other-theme.png");
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kThemeManager);
  ASSERT_TRUE(manager.Seen());
}

// In the Theme Manager, a library theme whose file went away is reported
// when chosen; the project theme set before stays shown with its styles,
// the missing one is no longer offered, and OK keeps the project theme
// whole.
TEST_F(ThemeStylePageTest, AMissingThemeInTheManagerLeavesTheProjectThemeShownAndWhole) {
  MakeFrame();
  {
    CTheme gone;
    gone.SetProgramThemes(&shell->ProgramThemes());
    gone.SetPanelTypeName(kPanel);
    gone.SetName("Gone");
    gone.BuildObjectTypes();
    gone.CreateDefaultStyles();
    ASSERT_TRUE(gone.Save());
  }
  ASSERT_NO_FATAL_FAILURE(OpenFirstProject());
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project, nullptr);
  answer = [](const qv::ui::MessageBoxRequest& request) {
    return request.text.Find("back up the file") >= 0 ? IDNO : qv::ui::SafeAnswer(request.style);
  };
  DialogHand manager("Theme Manager: first.qvp", [&](wxDialog& dialog) {
    auto* themes = Child<wxChoice>(dialog, "m_themeCombo");
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ASSERT_NE(themes, nullptr);
    Pick(themes, "Alpha");
    Click(Child<wxWindow>(dialog, "m_setProjectTheme"));
    ASSERT_TRUE(WaitUntil([&] { return themes->GetStringSelection() == "Alpha for first"; }));
    fs::remove(Folder() / "Gone.thm");
    Pick(themes, "Gone");
    ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages, (std::vector<std::string>{"Theme Gone doesn't exist!"}));
    ASSERT_TRUE(WaitUntil([&] { return themes->GetStringSelection() == "Alpha for first"; }));
    EXPECT_EQ(themes->FindString("Gone"), wxNOT_FOUND);
    EXPECT_TRUE(FindStyle(tree, "Button", "Copper").IsOk());
    EXPECT_TRUE(Child<wxWindow>(dialog, "m_exportTheme")->IsEnabled());
    Shoot(dialog, "theme-manager-missing-theme.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeManager);
  ASSERT_TRUE(manager.Seen());
  EXPECT_EQ(project->GetThemeMgr()->GetProjectThemeName(), "Alpha for first");
  CTheme* theme = project->GetThemeMgr()->GetProjectTheme();
  ASSERT_NE(theme, nullptr);
  EXPECT_NE(theme->FindStyle("Button", "Copper"), nullptr);
  EXPECT_NE(theme->FindStyle("Button", "Blue"), nullptr);
}

// With no library folder set for the run (the configuration tool may send
// an empty one), the Theme Manager opens on the stored "Theme Path": its
// location and its themes, not an empty folder.
TEST_F(ThemeStylePageTest, TheThemeManagerOpensOnTheStoredThemePathWhenTheRunSetsNone) {
  MakeFrame();
  ASSERT_NO_FATAL_FAILURE(OpenFirstProject());
  qv::themes::StoreThemePath(shell->ProgramThemes(), CString(File("library").c_str()));
  shell->SetThemePath(CString(), FALSE);
  DialogHand manager("Theme Manager: first.qvp", [&](wxDialog& dialog) {
    EXPECT_EQ(Child<wxTextCtrl>(dialog, "m_location")->GetValue(), File("library"));
    auto* themes = Child<wxChoice>(dialog, "m_themeCombo");
    ASSERT_NE(themes, nullptr);
    EXPECT_NE(themes->FindString("Alpha"), wxNOT_FOUND);
    Pick(themes, "Alpha");
    ASSERT_TRUE(
        WaitUntil([&] { return FindStyle(Child<wxTreeCtrl>(dialog, "m_styleTree"), "Button", "Copper").IsOk(); }));
    EXPECT_TRUE(messages.empty());
    Shoot(dialog, "theme-manager-stored-library.png");
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kThemeManager);
  ASSERT_TRUE(manager.Seen());
  EXPECT_EQ(shell->GetThemePath(), CString(File("library").c_str()));
  EXPECT_FALSE(shell->ProgramThemes().IsThemePathTemporary());
}

// The Theme Manager's Browse... takes another library folder, chosen in
// the folder dialog: the location shows it and its themes are offered;
// Cancel puts the library of the opening back.
TEST_F(ThemeStylePageTest, TheThemeManagerBrowsesToAnotherLibraryAndCancelPutsTheFirstBack) {
  MakeFrame();
  const std::string other = File("other");
  fs::create_directories(fs::path(other) / kPanel);
  {
    CTheme copper;
    copper.SetProgramThemes(&shell->ProgramThemes());
    copper.SetPanelTypeName(kPanel);
    copper.SetName("Copper");
    copper.BuildObjectTypes();
    copper.CreateDefaultStyles();
    ASSERT_TRUE(copper.Save(CString((fs::path(other) / kPanel).c_str())));
  }
  ASSERT_NO_FATAL_FAILURE(OpenFirstProject());
  const CString first = shell->GetThemePath();
  DialogHand manager("Theme Manager: first.qvp", [&](wxDialog& dialog) {
    auto* themes = Child<wxChoice>(dialog, "m_themeCombo");
    auto* location = Child<wxTextCtrl>(dialog, "m_location");
    ASSERT_TRUE(themes && location);
    EXPECT_NE(themes->FindString("Alpha"), wxNOT_FOUND);
    auto folder = ChooseFolder(qv::themes::kBrowseFolderTitle, other, "theme-manager-browse-folder.png");
    Click(Child<wxWindow>(dialog, "m_browse"));
    ASSERT_TRUE(WaitUntil([&] { return folder->Seen() && location->GetValue() == wxString(other); }, 20000))
        << location->GetValue();
    EXPECT_NE(themes->FindString("Copper"), wxNOT_FOUND);
    EXPECT_EQ(themes->FindString("Alpha"), wxNOT_FOUND);
    EXPECT_TRUE(messages.empty()) << messages.front();
    Pick(themes, "Copper");
    ASSERT_TRUE(
        WaitUntil([&] { return FindStyle(Child<wxTreeCtrl>(dialog, "m_styleTree"), "Button", "Style1").IsOk(); }));
    Shoot(dialog, "theme-manager-other-library.png");
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kThemeManager);
  ASSERT_TRUE(manager.Seen());
  EXPECT_EQ(shell->GetThemePath(), first);
}

TEST_F(ThemeStylePageTest, AGraphicFileBrowsedForGoesToTheSelectedStylesAndTheTheme) {
  MakeFrame();
  const std::string file = File("Wood.png");
  {
    wxImage picture(40, 30);
    picture.SetRGB(wxRect(0, 0, 40, 30), 150, 100, 50);
    ASSERT_TRUE(picture.SaveFile(file, wxBITMAP_TYPE_PNG));
  }
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(tree, "Blue", false);
    ClickStyle(tree, "Copper", true);
    std::unique_ptr<FileDialogHand> picker;
    DialogHand graphic("Graphic File", [&](wxDialog& graphics) {
      // The same graphic as the style's: nothing to apply.
      EXPECT_FALSE(graphics.FindWindow(wxID_OK)->IsEnabled());
      Shoot(graphics, "theme-graphic-file.png");
      picker = ChooseFile("Choose Graphic File", file, nullptr);
      Click(Child<wxWindow>(graphics, "m_browse"));
    });
    PickFromMenu(tree, "Copper", {"Graphic File"}, [&] { return graphic.Seen() && !ShownDialog("Graphic File"); });
    Shoot(dialog, "theme-graphic-file-applied.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  CTheme saved;
  saved.SetProgramThemes(&shell->ProgramThemes());
  ASSERT_TRUE(LoadSaved(saved));
  for (const char* style : {"Blue", "Copper"}) EXPECT_EQ(SavedLook(saved, style)->GetImageName(), "Wood.png") << style;
  EXPECT_NE(saved.FindGraphic("Wood.png"), nullptr);
}

// All Properties of a page style opens its sheet (the context menu's entry,
// or a double click on the style); Cancel there leaves the style as it
// was, OK keeps what the sheet changed.
TEST_F(ThemeStylePageTest, APageStylesSheetChangesItsBackgroundOrCancelPutsItBack) {
  MakeFrame();
  const std::string woodFile = File("Wood.png");
  {
    wxImage wood(60, 40);
    wood.SetRGB(wxRect(0, 0, 60, 40), 150, 100, 50);
    wood.SetRGB(wxRect(10, 10, 20, 10), 30, 160, 60);
    ASSERT_TRUE(wood.SaveFile(woodFile, wxBITMAP_TYPE_PNG));
  }
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ASSERT_NE(tree, nullptr);
    const wxString pageStyle = FirstStyleOf(tree, "Page");
    const wxString subpageStyle = FirstStyleOf(tree, "Subpage");
    ASSERT_FALSE(pageStyle.empty());
    ASSERT_FALSE(subpageStyle.empty());
    // Tile chosen on the page style's sheet, then Cancel.
    auto tileOnImagePage = [&](wxDialog& sheet, const char* picture) {
      auto* pages = Child<wxNotebook>(sheet, "m_pages");
      ASSERT_NE(pages, nullptr);
      ASSERT_EQ(pages->GetPageCount(), 2u);
      EXPECT_EQ(pages->GetPageText(0), "Display");
      EXPECT_EQ(pages->GetPageText(1), "Image");
      // The page's size and grid are no matter of a style.
      EXPECT_FALSE(Child<wxWindow>(sheet, "m_width")->IsShownOnScreen());
      EXPECT_TRUE(Child<wxWindow>(sheet, "m_colour")->IsShownOnScreen());
      // A click on the first tab, then Ctrl+Page Down to the next one.
      Click(pages, wxPoint(20, 10));
      m_sim.Char(WXK_PAGEDOWN, wxMOD_CONTROL);
      ASSERT_TRUE(WaitUntil([&] { return pages->GetSelection() == 1; }));
      auto* tile = Child<wxRadioButton>(sheet, "m_tile");
      ASSERT_NE(tile, nullptr);
      EXPECT_FALSE(tile->GetValue());  // a new style's graphic is stretched
      EXPECT_FALSE(Child<wxWindow>(sheet, "m_compress")->IsShown());
      Click(tile);
      ASSERT_TRUE(WaitUntil([&] { return tile->GetValue(); }));
      Shoot(sheet, picture);
    };
    DialogHand cancelled("Theme Page Properties", [&](wxDialog& sheet) {
      Shoot(sheet, "theme-page-sheet-display.png");
      tileOnImagePage(sheet, "theme-page-sheet-image.png");
      Click(sheet.FindWindow(wxID_CANCEL));
    });
    ClickStyle(tree, pageStyle, false, "Page");
    PickFromMenu(
        tree, pageStyle, {"All Properties"}, [&] { return cancelled.Seen() && !ShownDialog("Theme Page Properties"); },
        "Page");
    // A double click on the subpage style; OK keeps the tiling and the
    // picture browsed for, which the page shows.
    DialogHand kept("Theme Subpage Properties", [&](wxDialog& sheet) {
      tileOnImagePage(sheet, "theme-subpage-sheet-tiled.png");
      std::unique_ptr<FileDialogHand> picker = ChooseFile("Choose Graphic File", woodFile, nullptr);
      Click(Child<wxWindow>(sheet, "m_browse"));
      auto* frameBox = dynamic_cast<wxStaticBox*>(Child<wxWindow>(sheet, "m_preview")->GetParent());
      ASSERT_NE(frameBox, nullptr);
      ASSERT_TRUE(WaitUntil([&] { return frameBox->GetLabel() == "Image: Wood.png"; }, 20000)) << frameBox->GetLabel();
      Shoot(sheet, "theme-subpage-sheet-image.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(m_mouse.MoveTo(tree, LabelOf(tree, FindStyle(tree, "Subpage", subpageStyle))));
    m_sim.MouseDblClick();
    ASSERT_TRUE(WaitUntil([&] { return kept.Seen() && !ShownDialog("Theme Subpage Properties"); }, 15000));
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  CTheme saved;
  saved.SetProgramThemes(&shell->ProgramThemes());
  ASSERT_TRUE(LoadSaved(saved));
  auto modeOf = [&](const char* category) {
    CObList ofKind;
    saved.GetStylesOfType(category, &ofKind);
    auto* style = ofKind.IsEmpty() ? nullptr : dynamic_cast<CThemePage*>(static_cast<CDrawObj*>(ofKind.GetHead()));
    return style ? style->GetPageState()->m_container.m_nGraphicsMode : -1;
  };
  EXPECT_EQ(modeOf("Page"), 2);
  EXPECT_EQ(modeOf("Subpage"), 0);
  EXPECT_NE(saved.FindGraphic("Wood.png"), nullptr);
}

// All Properties of a button style opens the button's own properties in
// theme mode.
TEST_F(ThemeStylePageTest, AllPropertiesOfAButtonStyleOpenTheThemeButtonProperties) {
  MakeFrame();
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(tree, "Blue", false);
    DialogHand properties("Theme Button Properties", [&](wxDialog& sheet) {
      // The area of the categories' pages is no higher than the tallest of
      // them: no empty area under it.
      wxWindow* area = Child<wxWindow>(sheet, "m_placeholder");
      ASSERT_NE(area, nullptr);
      int tallest = 0;
      for (wxWindow* page : area->GetChildren()) tallest = std::max(tallest, page->GetBestSize().y);
      EXPECT_GT(tallest, 0);
      EXPECT_LE(area->GetSize().y, tallest + 4);
      Shoot(sheet, "theme-button-properties.png");
      Click(sheet.FindWindow(wxID_CANCEL));
    });
    PickFromMenu(tree, "Blue", {"All Properties"},
                 [&] { return properties.Seen() && !ShownDialog("Theme Button Properties"); });
    // The dialog stood over the library and let it be again.
    EXPECT_TRUE(dialog.IsShown());
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
}

// The Graphic page of a button style's properties works on the theme's
// graphics: its resources panel lists them, a file browsed for becomes one
// of them (the style's old graphic given up), and Clear releases it again.
TEST_F(ThemeStylePageTest, AButtonStylesGraphicPageTakesItsPictureIntoTheThemesGraphics) {
  MakeFrame();
  // A graphic the theme holds already, and a picture in the folder the
  // graphic file dialog starts in.
  const std::string held = File("Held.png");
  const std::string folder = File("pictures");
  fs::create_directories(folder);
  const std::string slate = folder + "/Slate.png";
  for (const std::string& path : {held, slate}) {
    wxImage picture(40, 30);
    picture.SetRGB(wxRect(0, 0, 40, 30), path == held ? 200 : 60, 80, path == held ? 40 : 160);
    ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
  }
  {
    CTheme theme;
    theme.SetProgramThemes(&shell->ProgramThemes());
    ASSERT_TRUE(LoadSaved(theme));
    ASSERT_NE(theme.AddGraphic(CString(held.c_str()), nullptr, nullptr), nullptr);
    CDrawObj* copper = theme.FindStyle("Button", "Copper");
    ASSERT_NE(copper, nullptr);
    copper->GetInactivePropState(0)->SetImageName("Held.png");
    ASSERT_TRUE(theme.Save());
  }
  WritePrivateProfileString("Folders", "LastGraphicsDirSelected", CString(folder.c_str()),
                            GetQuorvelApp().GetIniFilePath());
  WritePrivateProfileString("Graphics", "TypeIndex", "5", GetQuorvelApp().GetIniFilePath());

  CTheme* libraryTheme = nullptr;
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(tree, "Blue", false);
    DialogHand properties("Theme Button Properties", [&](wxDialog& sheet) {
      ASSERT_TRUE(WaitUntil([&] { return Shown<wxNotebook>(&sheet, "m_sheet") != nullptr; }));
      ASSERT_TRUE(ClickSheetTab(sheet, "Graphic"));
      ASSERT_TRUE(WaitUntil([&] { return Shown<wxButton>(&sheet, "m_browse") != nullptr; }));
      // The theme's graphics, not the project's.
      auto* tools = Shown<wxChoice>(&sheet, "m_toolList");
      ASSERT_NE(tools, nullptr);
      EXPECT_NE(tools->FindString("Theme Graphic Resources"), wxNOT_FOUND);
      EXPECT_EQ(tools->FindString("Project Graphic Resources"), wxNOT_FOUND);
      ChooseEntry(*tools, "Theme Graphic Resources");
      auto* list = Shown<wxChoice>(&sheet, "m_resourceList");
      ASSERT_TRUE(WaitUntil([&] { return (list = Shown<wxChoice>(&sheet, "m_resourceList")) != nullptr; }));
      EXPECT_NE(list->FindString("Held.png"), wxNOT_FOUND);
      // The panel's group box carries the theme's title.
      wxStaticBox* box = dynamic_cast<wxStaticBox*>(list->GetParent());
      for (wxWindow* sibling : list->GetParent()->GetChildren())
        if (!box) box = dynamic_cast<wxStaticBox*>(sibling);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->GetLabel(), "Theme Graphic Resources");
      Shoot(sheet, "theme-style-graphic-resources.png");
      // Browse: the picture clicked in the file dialog, then OK.
      wxFileCtrl* files = nullptr;
      DialogHand open("Open", [&](wxDialog& chooser) {
        ASSERT_TRUE(WaitUntil([&] {
          files = Shown<wxFileCtrl>(&chooser, "m_fileList");
          return files && OnScreen(files) && files->GetDirectory() == wxString(folder);
        }));
        PumpUntilIdle();
        // The chooser's list is the toolkit's own widget: the pointer goes
        // there unchecked, the wait is on the selection it makes.
        m_sim.MouseMove(files->ClientToScreen(wxPoint(files->GetClientSize().x * 2 / 3, 78)));
        m_sim.MouseClick();
        ASSERT_TRUE(WaitUntil([&] { return files->GetPath() == wxString(slate); }));
        Click(chooser.FindWindow(wxID_OK));
      });
      Click(Shown<wxButton>(&sheet, "m_browse"));
      CTheme* theme = EditedThemeOf(sheet);
      ASSERT_NE(theme, nullptr);
      libraryTheme = theme;
      ASSERT_TRUE(
          WaitUntil([&] { return open.Seen() && !ShownDialog("Open") && theme->FindGraphic("Slate.png"); }, 20000));
      Shoot(sheet, "theme-style-graphic-browsed.png");
      Click(sheet.FindWindow(wxID_OK));
    });
    PickFromMenu(tree, "Blue", {"All Properties"},
                 [&] { return properties.Seen() && !ShownDialog("Theme Button Properties"); });
    // Theme-edit mode ends with the style's dialog (the dialogs lent with
    // the theme went with it: the style shows the frame's own again, which
    // the library's theme holds for it); the preview shows the style with
    // its new picture.
    ASSERT_NE(libraryTheme, nullptr);
    const CDrawObj* blue = libraryTheme->FindStyle("Button", "Blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(qv::objects::FindObjectDialogs(*blue), &shell->GetProjectContext().objectDialogs);
    PumpUntilIdle();
    Shoot(dialog, "theme-style-graphic-preview.png");
    // Copper's graphic cleared, then Cancel: the style and the theme keep
    // it. Cleared again with OK: the theme gives it up, no style using it.
    ClickStyle(tree, "Copper", false);
    for (const bool keep : {false, true}) {
      DialogHand cleared("Theme Button Properties", [&](wxDialog& sheet) {
        ASSERT_TRUE(WaitUntil([&] { return Shown<wxNotebook>(&sheet, "m_sheet") != nullptr; }));
        ASSERT_TRUE(ClickSheetTab(sheet, "Graphic"));
        ASSERT_TRUE(WaitUntil([&] { return Shown<wxButton>(&sheet, "m_clear") != nullptr; }));
        CTheme* theme = EditedThemeOf(sheet);
        ASSERT_NE(theme, nullptr);
        CDrawObj* copper = theme->FindStyle("Button", "Copper");
        ASSERT_NE(copper, nullptr);
        EXPECT_EQ(copper->GetInactivePropState(0)->GetImageName(), "Held.png");
        Click(Shown<wxButton>(&sheet, "m_clear"));
        ASSERT_TRUE(WaitUntil([&] { return copper->GetInactivePropState(0)->GetImageName().IsEmpty(); }));
        EXPECT_NE(theme->FindGraphic("Held.png"), nullptr);
        Click(sheet.FindWindow(keep ? wxID_OK : wxID_CANCEL));
      });
      PickFromMenu(tree, "Copper", {"All Properties"},
                   [&] { return cleared.Seen() && !ShownDialog("Theme Button Properties"); });
    }
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  CTheme saved;
  saved.SetProgramThemes(&shell->ProgramThemes());
  ASSERT_TRUE(LoadSaved(saved));
  EXPECT_EQ(SavedLook(saved, "Blue")->GetImageName(), "Slate.png");
  EXPECT_NE(saved.FindGraphic("Slate.png"), nullptr);
  EXPECT_TRUE(SavedLook(saved, "Copper")->GetImageName().IsEmpty());
  EXPECT_EQ(saved.FindGraphic("Held.png"), nullptr);
}

// All Properties of an image, animation, legend, text or border style (or
// a double click on it) opens its kind's own properties in theme mode over
// the library. An image style's
// picture is chosen among the theme's graphics: Cancel leaves the style as
// it was, OK keeps the choice, which the saved theme holds.
TEST_F(ThemeStylePageTest, StylesOfEveryKindOpenTheirThemeProperties) {
  MakeFrame();
  const std::string held = File("Held.png");
  {
    wxImage picture(40, 30);
    picture.SetRGB(wxRect(0, 0, 40, 30), 200, 80, 40);
    ASSERT_TRUE(picture.SaveFile(held, wxBITMAP_TYPE_PNG));
    CTheme theme;
    theme.SetProgramThemes(&shell->ProgramThemes());
    ASSERT_TRUE(LoadSaved(theme));
    ASSERT_NE(theme.AddGraphic(CString(held.c_str()), nullptr, nullptr), nullptr);
    ASSERT_TRUE(theme.Save());
  }
  const struct {
    const char* category;
    const char* title;
    const char* picture;
  } kinds[] = {
      {"Image", "Theme Image Properties", "theme-image-properties.png"},
      {"Animated Object", "Theme Animation Properties", "theme-animation-properties.png"},
      {"Legend", "Theme Legend Properties", "theme-legend-properties.png"},
      {"Text", "Theme Text Properties", "theme-text-properties.png"},
      {"Border", "Theme Border Properties", "theme-border-properties.png"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.category);
    OpenStyleProperties(k.category, k.title, k.picture);
  }
  // A text style (which the theme keeps without the text's own class)
  // takes the description typed into its dialog.
  {
    DialogHand library("Theme Library", [&](wxDialog& dialog) {
      auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
      const wxString style = FirstStyleOf(tree, "Text");
      ClickStyle(tree, style, false, "Text");
      DialogHand properties("Theme Text Properties", [&](wxDialog& sheet) {
        wxTextCtrl* box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = Shown<wxTextCtrl>(&sheet, "m_descriptionText")) != nullptr; }));
        Type(box, "Heading");
        Click(sheet.FindWindow(wxID_OK));
      });
      ASSERT_TRUE(m_mouse.MoveTo(tree, LabelOf(tree, FindStyle(tree, "Text", style))));
      m_sim.MouseDblClick();
      ASSERT_TRUE(WaitUntil([&] { return properties.Seen() && !ShownDialog("Theme Text Properties"); }, 15000));
      Click(dialog.FindWindow(wxID_OK));
    });
    Choose(cmd::kThemeLibrary);
    ASSERT_TRUE(library.Seen());
    CTheme saved;
    saved.SetProgramThemes(&shell->ProgramThemes());
    ASSERT_TRUE(LoadSaved(saved));
    CObList texts;
    saved.GetStylesOfType("Text", &texts);
    ASSERT_FALSE(texts.IsEmpty());
    EXPECT_EQ(static_cast<CDrawObj*>(texts.GetHead())->GetDescription(), "Heading");
  }
  wxString imageStyle;
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    // The image style's picture from the theme's graphics: Cancel first,
    // then OK.
    imageStyle = FirstStyleOf(tree, "Image");
    ClickStyle(tree, imageStyle, false, "Image");
    for (const bool keep : {false, true}) {
      CDrawObj* style = nullptr;
      DialogHand properties("Theme Image Properties", [&](wxDialog& sheet) {
        ASSERT_TRUE(WaitUntil([&] { return Shown<wxNotebook>(&sheet, "m_sheet") != nullptr; }));
        ASSERT_TRUE(ClickSheetTab(sheet, "Graphic"));
        auto* tools = Shown<wxChoice>(&sheet, "m_toolList");
        ASSERT_TRUE(WaitUntil([&] { return (tools = Shown<wxChoice>(&sheet, "m_toolList")) != nullptr; }));
        EXPECT_EQ(tools->FindString("Project Graphic Resources"), wxNOT_FOUND);
        ChooseEntry(*tools, "Theme Graphic Resources");
        wxChoice* list = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (list = Shown<wxChoice>(&sheet, "m_resourceList")) != nullptr; }));
        ASSERT_NE(list->FindString("Held.png"), wxNOT_FOUND);
        ChooseEntry(*list, "Held.png");
        CTheme* theme = EditedThemeOf(sheet);
        ASSERT_NE(theme, nullptr);
        style = theme->FindStyle("Image", CString(imageStyle.utf8_str()));
        ASSERT_NE(style, nullptr);
        PumpUntilIdle();
        if (keep) Shoot(sheet, "theme-image-graphic.png");
        Click(sheet.FindWindow(keep ? wxID_OK : wxID_CANCEL));
      });
      PickFromMenu(
          tree, imageStyle, {"All Properties"},
          [&] { return properties.Seen() && !ShownDialog("Theme Image Properties"); }, "Image");
      ASSERT_NE(style, nullptr);
      EXPECT_EQ(style->GetInactivePropState(0)->GetImageName() == "Held.png", keep);
    }
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  CTheme saved;
  saved.SetProgramThemes(&shell->ProgramThemes());
  ASSERT_TRUE(LoadSaved(saved));
  CDrawObj* style = saved.FindStyle("Image", CString(imageStyle.utf8_str()));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->GetInactivePropState(0)->GetImageName(), "Held.png");
}

// The video windows' styles, on a panel type with video windows: each
// opens its kind's theme dialog.
class VideoThemeStyleTest : public ThemeStylePageTest {
 protected:
  void SetUp() override {
    ThemeStylePageTest::SetUp();
    CTheme theme;
    theme.SetProgramThemes(&shell->ProgramThemes());
    theme.SetPanelTypeName(kVideoPanel);
    theme.SetName("Alpha");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    ASSERT_TRUE(theme.Save());
    qv::WriteProfileText(Ini(), "ThemeManager", "DefaultPanelType", kVideoPanel);
  }
  static constexpr const char* kVideoPanel = "VELKOR";
};

TEST_F(VideoThemeStyleTest, VideoWindowStylesOpenTheirThemeProperties) {
  MakeFrame();
  const struct {
    const char* category;
    const char* title;
    const char* picture;
  } kinds[] = {
      {"Video Window", "Theme Video Properties", "theme-video-properties.png"},
      {"RGB Video Window", "Theme RGBVideo Properties", "theme-rgbvideo-properties.png"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.category);
    OpenStyleProperties(k.category, k.title, k.picture);
  }
}

// The Graphic tab of an animation style and of a video window style takes
// its pictures from the theme: "Theme Graphic Resources" in place of the
// project's.
TEST_F(ThemeStylePageTest, AnAnimationStylesGraphicTabOffersTheThemesGraphics) {
  MakeFrame();
  EXPECT_EQ(GraphicTools("Animated Object", "Theme Animation Properties", "theme-animation-graphic.png"),
            (std::vector<std::string>{"Animation Frame List", "Dithering", "Drawing", "Theme Graphic Resources"}));
}

TEST_F(VideoThemeStyleTest, AVideoWindowStylesGraphicTabOffersTheThemesGraphics) {
  MakeFrame();
  EXPECT_EQ(GraphicTools("Video Window", "Theme Video Properties", "theme-video-graphic.png"),
            (std::vector<std::string>{"2-Color Palette", "Alignment", "Background", "Dithering", "Size",
                                      "Theme Graphic Resources"}));
}

// The project theme's styles in the Draw menu, the Project menu's New Page
// and the project tree's New Page.
class ThemeStyleMenusTest : public ThemeStylePageTest {
 protected:
  // The submenu of the menu bar's menu under the entry's label.
  wxMenu* SubmenuOf(const char* menu, const wxString& label) {
    wxMenuBar* bar = frame->GetMenuBar();
    const int place = bar->FindMenu(menu);
    if (place == wxNOT_FOUND) return nullptr;
    for (wxMenuItem* item : bar->GetMenu(static_cast<size_t>(place))->GetMenuItems())
      if (item->GetSubMenu() && item->GetItemLabelText() == wxMenuItem::GetLabelText(label)) return item->GetSubMenu();
    return nullptr;
  }
  // The project tree with the project's item shown, and that item's
  // rectangle; null when the tree does not show it.
  qv::windows::CWorkspaceTree* ShowProjectItem(CPrjDoc* project, wxRect& rect) {
    qv::windows::CWorkspaceBar* bar = frame->GetWorkspaceBar();
    if (!bar) return nullptr;
    qv::windows::CWorkspaceTree* tree = bar->ProjectTree();
    const qv::windows::TreeItem item = bar->ProjectModel().GetProjectItemOf(project);
    if (!item) return nullptr;
    bar->ShowModels();
    const wxTreeItemId id = tree->ItemOf(item);
    if (!id.IsOk() || !WaitUntil([&] { return tree->GetBoundingRect(id, rect, true); })) return nullptr;
    return tree;
  }
  static bool Lists(wxMenu* menu, const wxString& label) {
    if (!menu) return false;
    for (wxMenuItem* item : menu->GetMenuItems())
      if (item->GetItemLabelText().StartsWith(label)) return true;
    return false;
  }
  // A style of the kind added to the project theme, and the project told
  // so as the theme manager tells it of a style it made.
  static bool AddProjectStyle(CPrjDoc* project, const char* kind, const char* name) {
    CThemeMgr* themes = project->GetThemeMgr();
    CTheme* theme = themes->GetProjectTheme();
    if (!theme || !theme->CreateStyle(theme->FindObjectType(kind), name, FALSE)) return false;
    themes->GetProject()->ThemeProjectThemeChanged();
    return true;
  }
};

TEST_F(ThemeStyleMenusTest, TheDrawMenuOffersTheThemesStylesAndTheToolStartsInTheOneChosen) {
  CPrjDoc* project = OpenStyledProject();
  ASSERT_NE(project, nullptr);
  ASSERT_TRUE(AddProjectStyle(project, "Button", "Glass"));
  // The menu follows the theme once the program has a moment.
  ASSERT_TRUE(WaitUntil([&] { return Lists(SubmenuOf("Draw", "&Button"), "Glass"); }));
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_NE(window, nullptr);
  // Alt+D opens the menu; the keys go down to Button and into its styles.
  MenuPath pick(frame, {"&Button", "Glass"}, m_sim, "theme-draw-menu-styles.png");
  frame->Raise();
  frame->SetFocus();
  m_sim.Char('d', wxMOD_ALT);
  ASSERT_TRUE(WaitUntil([&] { return pick.Picked() && window->View()->GetThemeStyleName() == "Glass"; }, 20000))
      << window->View()->GetThemeStyleName().GetString();
  const int kind = frame->GetToolChoice().kind;
  EXPECT_TRUE(kind == qv::views::kToolButton || kind == qv::views::kToolPanelButton) << kind;
  // The select tools stand first, the subpage tool is a plain command.
  wxMenu* draw = frame->GetMenuBar()->GetMenu(static_cast<size_t>(frame->GetMenuBar()->FindMenu("Draw")));
  EXPECT_EQ(draw->FindItemByPosition(0)->GetId(), qv::windows::ToWxId(32770));
  EXPECT_EQ(SubmenuOf("Draw", "Sub&page..."), nullptr);
  // Without its theme the project's tools are plain commands again.
  project->GetThemeMgr()->ReleaseProjectTheme();
  ASSERT_TRUE(WaitUntil([&] { return SubmenuOf("Draw", "&Button") == nullptr; }));
  EXPECT_NE(draw->FindItem(qv::windows::ToWxId(32772)), nullptr);
}

TEST_F(ThemeStyleMenusTest, NewPageOfTheProjectMenuAndOfTheTreeMakeThePageInTheStyleChosen) {
  CPrjDoc* project = OpenStyledProject();
  ASSERT_NE(project, nullptr);
  ASSERT_TRUE(AddProjectStyle(project, "Page", "Dusk"));
  ASSERT_TRUE(WaitUntil([&] { return Lists(SubmenuOf("Project", "New Pa&ge"), "Dusk"); }))
      << "the Project menu offers no page styles";
  auto newPage = [&](const std::function<void()> choose) -> CPrjItem* {
    const int pages = project->GetPageCount();
    DialogHand name("Enter New Page Name", [&](wxDialog& dialog) {
      EXPECT_TRUE(WaitForKeyboard(dialog)) << "the name dialog never had the keyboard";
      m_sim.Char(WXK_RETURN);
    });
    choose();
    if (!WaitUntil([&] { return project->GetPageCount() == pages + 1 && name.Seen(); }, 20000)) return nullptr;
    if (!WaitUntil([&] {
          return frame->ActivePageView() && frame->ActivePageView()->View()->GetPageItem() &&
                 frame->ActivePageView()->View()->GetPageItem()->GetPageData()->m_strThemeStyle == "Dusk";
        }))
      return nullptr;
    return frame->ActivePageView()->View()->GetPageItem();
  };
  // Project > New Page > Dusk, as the menu's item is chosen.
  wxMenu* pageStyles = SubmenuOf("Project", "New Pa&ge");
  int dusk = wxID_NONE;
  for (wxMenuItem* item : pageStyles->GetMenuItems())
    if (item->GetItemLabelText() == "Dusk") dusk = item->GetId();
  ASSERT_NE(dusk, wxID_NONE);
  EXPECT_NE(newPage([&] { Choose(qv::windows::FromWxId(dusk)); }), nullptr) << Said();

  // The project tree's New Page on the project's item, with the keys.
  wxRect rect;
  qv::windows::CWorkspaceTree* tree = ShowProjectItem(project, rect);
  ASSERT_NE(tree, nullptr);
  qv::windows::CPrjTreeModel& model = frame->GetWorkspaceBar()->ProjectModel();
  EXPECT_NE(newPage([&] {
              MenuPath pick(tree, {"New Pa&ge", "Dusk"}, m_sim, "theme-tree-new-page-styles.png");
              ASSERT_TRUE(m_mouse.MoveTo(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
              m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
              ASSERT_TRUE(WaitUntil([&] { return pick.Picked(); }, 20000));
            }),
            nullptr)
      << Said();
  // The style is taken for that page only.
  EXPECT_TRUE(model.GetStyleMenus().GetStyleCommands().empty());
}

// A kind's default style stands first in its menus, in bold and under its
// own name; the other styles are plain: the Draw menu's button styles and
// the project tree's New Page.
TEST_F(ThemeStyleMenusTest, TheDefaultStyleOfAKindIsShownInBoldInTheDrawMenuAndInTheTreesNewPage) {
  CPrjDoc* project = OpenStyledProject();
  ASSERT_NE(project, nullptr);
  ASSERT_TRUE(AddProjectStyle(project, "Button", "Glass"));
  ASSERT_TRUE(AddProjectStyle(project, "Page", "Dusk"));
  CTheme* theme = project->GetThemeMgr()->GetProjectTheme();
  const CDrawObj* buttonDefault = theme->FindDefaultStyle("Button");
  const CDrawObj* pageDefault = theme->FindDefaultStyle("Page");
  ASSERT_TRUE(buttonDefault && pageDefault);
  const wxString firstButton(buttonDefault->m_strThemeStyle.GetString());
  const wxString firstPage(pageDefault->m_strThemeStyle.GetString());
  ASSERT_TRUE(WaitUntil([&] { return Lists(SubmenuOf("Draw", "&Button"), "Glass"); }));
  // Bold where the label is, nothing added to it.
  const auto bold = [](wxMenu* menu) {
    std::vector<std::pair<wxString, bool>> items;
    for (wxMenuItem* item : menu->GetMenuItems())
      if (!item->IsSeparator()) items.emplace_back(item->GetItemLabelText(), qvuiwx::IsMenuItemBold(*item));
    return items;
  };
  const std::vector<std::pair<wxString, bool>> expected = {{firstButton, true}, {"Glass", false}};
  EXPECT_EQ(bold(SubmenuOf("Draw", "&Button")), expected);

  // As the designer sees it: Draw > Button open, then Glass chosen.
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  ASSERT_NE(window, nullptr);
  {
    MenuPath pick(frame, {"&Button", "Glass"}, m_sim, "theme-draw-menu-default-bold.png");
    frame->Raise();
    frame->SetFocus();
    m_sim.Char('d', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Picked() && window->View()->GetThemeStyleName() == "Glass"; }, 20000));
  }

  // The project tree's New Page on the project's item: the page styles
  // with the default one in bold; Escape closes the menus unchosen.
  wxRect rect;
  qv::windows::CWorkspaceTree* tree = ShowProjectItem(project, rect);
  ASSERT_NE(tree, nullptr);
  std::vector<std::pair<wxString, bool>> pageStyles;
  const auto onOpen = [&](wxMenuEvent& event) {
    event.Skip();
    wxMenu* menu = event.GetMenu();
    if (!menu || !pageStyles.empty()) return;
    for (wxMenuItem* entry : menu->GetMenuItems())
      if (entry->GetSubMenu() && entry->GetItemLabelText() == wxMenuItem::GetLabelText("New Pa&ge"))
        pageStyles = bold(entry->GetSubMenu());
  };
  tree->Bind(wxEVT_MENU_OPEN, onOpen);
  const int pages = project->GetPageCount();
  bool closed = false;
  {
    MenuPath look(tree, {"New Pa&ge", firstPage}, m_sim, "theme-tree-new-page-default-bold.png", false);
    ASSERT_TRUE(m_mouse.MoveTo(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    closed = WaitUntil([&] { return look.Picked(); }, 20000) && WaitUntil([] { return MenusOnScreen() == 0; });
  }
  tree->Unbind(wxEVT_MENU_OPEN, onOpen);
  ASSERT_TRUE(closed);
  const std::vector<std::pair<wxString, bool>> expectedPages = {{firstPage, true}, {"Dusk", false}};
  EXPECT_EQ(pageStyles, expectedPages);
  EXPECT_EQ(project->GetPageCount(), pages);
}

// The program sends no idle events to the frame while it lives: what the
// frame shows must come from what it is told, not from a look at idle
// time.
class IdleEventsHeld {
 public:
  IdleEventsHeld() { wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED); }
  ~IdleEventsHeld() { wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL); }
  IdleEventsHeld(const IdleEventsHeld&) = delete;
  IdleEventsHeld& operator=(const IdleEventsHeld&) = delete;
};

// The Draw menu follows each change of what it offers as it happens, with
// no idle time for the frame: the page on top (a window layout offers only
// its video window, and that while it has fewer than two; a plain page
// offers no video window), video windows added and taken away, the theme
// loaded and released, the panel type converted, a second project made and
// each project's page brought up again.
TEST_F(ThemeStyleMenusTest, TheDrawMenuFollowsEveryChangeOfWhatItOffersWithoutIdleTime) {
  constexpr const char* kLayoutPanel = "VELKOR";
  ASSERT_TRUE(SaveTheme(kLayoutPanel));
  MakeFrame();
  SizeFrame(1280, 900);
  fs::create_directories(File("draw"));
  const CString first = Path("draw/Layouts.qvp"), second = Path("draw/Wall.qvp");
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(first, kLayoutPanel));
    ASSERT_NE(made->CreatePageItem("Main", FALSE), nullptr);
    CPrjItem* layout = made->CreatePageItem("Layout", FALSE);
    ASSERT_NE(layout, nullptr);
    layout->GetPageData()->m_nKind = 5;
    made->SetFirstPage("Main", FALSE);
    ASSERT_TRUE(made->OnSaveDocument(first));
    DropProject(made);
  }
  IdleEventsHeld held;
  ASSERT_EQ(shell->OpenProjectFile(first), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  CPrjItem* main = project->FindPageByName("Main");
  CPrjItem* layout = project->FindPageByName("Layout");
  ASSERT_TRUE(main && layout && layout->IsWindowLayout());
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, main) >= 0 && FindTab(frame, layout) >= 0; }));

  wxMenuBar* bar = frame->GetMenuBar();
  wxMenu* draw = bar->GetMenu(static_cast<size_t>(bar->FindMenu("Draw")));
  // The Draw menu's entries as it shows them; a submenu's label ends in ">".
  const auto entries = [&] {
    wxString shown;
    for (wxMenuItem* item : draw->GetMenuItems()) {
      if (item->IsSeparator()) continue;
      shown += item->GetItemLabelText() + (item->GetSubMenu() ? ">" : "") + "|";
    }
    return shown;
  };
  struct Offer {
    const char* entry;  // the entry's label ("Button>": a submenu of styles)
    bool shown;
  };
  const auto offers = [&](std::initializer_list<Offer> wanted) {
    return WaitUntil(
        [&] {
          const wxString shown = "|" + entries();
          for (const Offer& offer : wanted)
            if (shown.Contains("|" + wxString(offer.entry) + "|") != offer.shown) return false;
          return true;
        },
        5000);
  };
  const auto bringUp = [&](CPrjItem* page) {
    ClickTab(page);
    return WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == page; });
  };
  std::vector<CDrawObj*> videos;
  const auto addVideo = [&] {
    CDrawObj* video = CQWNObjectFactory().NewObject(23, TRUE, 20, 20 + 100 * static_cast<int>(videos.size()), 220,
                                                    100 + 100 * static_cast<int>(videos.size()));
    ASSERT_NE(video, nullptr);
    video->SetPageItem(layout);
    ASSERT_EQ(layout->AddObject(video), 1);
    videos.push_back(video);
  };

  ASSERT_TRUE(bringUp(main));
  EXPECT_TRUE(offers({{"Button", true}, {"Video Window", false}})) << entries();
  ASSERT_TRUE(bringUp(layout));
  EXPECT_TRUE(offers({{"Button", false}, {"Video Window", true}})) << entries();
  addVideo();
  EXPECT_TRUE(offers({{"Video Window", true}})) << entries();
  addVideo();
  EXPECT_TRUE(offers({{"Video Window", false}})) << entries();
  layout->RemoveObject(videos.back());
  delete videos.back();
  videos.pop_back();
  EXPECT_TRUE(offers({{"Video Window", true}})) << entries();

  ASSERT_TRUE(bringUp(main));
  EXPECT_TRUE(offers({{"Button", true}, {"Video Window", false}})) << entries();
  ASSERT_TRUE(project->GetThemeMgr()->LoadProjectTheme("Blue"));
  EXPECT_TRUE(offers({{"Button>", true}, {"Button", false}})) << entries();
  // A style added to the theme is offered with the others.
  ASSERT_TRUE(AddProjectStyle(project, "Button", "Glass"));
  ASSERT_TRUE(WaitUntil([&] { return Lists(SubmenuOf("Draw", "&Button"), "Glass"); }, 5000)) << entries();
  // Open by its key, the menu shows the theme's button styles.
  {
    MenuPath look(frame, {"&Button", "Glass"}, m_sim, "draw-menu-told.png", false);
    // The keys go to the page (a click on its free area), not to the
    // project tree, which looks for what is typed.
    Click(frame->ActivePageView());
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == frame->ActivePageView(); }));
    m_sim.Char('d', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return look.Picked(); }, 20000) && WaitUntil([] { return MenusOnScreen() == 0; }));
  }
  project->GetThemeMgr()->ReleaseProjectTheme();
  EXPECT_TRUE(offers({{"Button", true}, {"Button>", false}})) << entries();

  // A conversion to a panel type without window layouts: the plain page
  // offers the video window too.
  project->SetPanelType("FENNIK-PHONE");
  EXPECT_TRUE(offers({{"Video Window", true}})) << entries();
  project->SetPanelType(kLayoutPanel);
  EXPECT_TRUE(offers({{"Video Window", false}})) << entries();

  // A second project, on a panel without video windows, comes on top; the
  // first one's pages come back with a click on their tab.
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made->NewProjectOfType(second, kPanel));
    ASSERT_NE(made->CreatePageItem("Lobby", FALSE), nullptr);
    ASSERT_TRUE(made->OnSaveDocument(second));
    DropProject(made);
  }
  ASSERT_EQ(shell->OpenProjectFile(second), CQuorvelShell::kOpened);
  CPrjDoc* wall = shell->GetLastOpenedDocument();
  ASSERT_TRUE(wall && wall != project);
  CPrjItem* lobby = wall->FindPageByName("Lobby");
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, lobby) >= 0; }));
  ASSERT_TRUE(bringUp(lobby));
  EXPECT_TRUE(offers({{"Button", true}, {"Video Window", false}})) << entries();
  ASSERT_TRUE(bringUp(layout));
  EXPECT_TRUE(offers({{"Button", false}, {"Video Window", true}})) << entries();
}

}  // namespace

namespace {

// File > New Project on a panel type whose old INI file of object defaults
// lies in the theme library: the conversion is offered; converted and set
// as the project theme, the new project has it.
TEST_F(ThemeStylePageTest, ANewProjectOffersToTurnThePanelTypesOldIniFileIntoItsTheme) {
  MakeFrame();
  SizeFrame(1280, 960);
  fs::create_directories(File("work"));
  // The old file lies directly behind the library folder's path.
  const std::string ini = File("library") + "qlt5000.INI";
  {
    std::FILE* file = std::fopen(ini.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("[PanelType]\nName=QLT-5000\n", file);
    std::fclose(file);
  }
  DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
    Type(Child<wxTextCtrl>(dialog, "m_fileName"), "Lobby");
    Pick(Child<wxChoice>(dialog, "m_panelType"), "QLT-5000");
    Click(dialog.FindWindow(wxID_OK));
  });
  DialogHand conversion(ini.c_str(), [&](wxDialog& dialog) {
    auto* convert = Child<wxCheckBox>(dialog, "m_convert");
    auto* setTheme = Child<wxCheckBox>(dialog, "m_setProjectTheme");
    auto* apply = Child<wxCheckBox>(dialog, "m_apply");
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(convert->GetLabel(), "&Convert the .INI file into theme file qlt5000.thm");
    EXPECT_FALSE(setTheme->IsEnabled());
    EXPECT_FALSE(apply->IsEnabled());
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL), nullptr);
    Click(convert);
    ASSERT_TRUE(WaitUntil([&] { return setTheme->IsEnabled(); }));
    Click(setTheme);
    ASSERT_TRUE(WaitUntil([&] { return apply->IsEnabled() && setTheme->GetValue(); }));
    Shoot(dialog, "theme-convert-ini.png");
    // Escape ends nothing.
    m_sim.Char(WXK_ESCAPE);
    PumpUntilIdle();
    EXPECT_TRUE(dialog.IsShown());
    Click(dialog.FindWindow(wxID_OK));
  });
  frame->SetFocus();
  Press('n', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil([&] { return newProject.Seen() && conversion.Seen() && shell->GetActiveDocument(); }, 20000));
  CPrjDoc* project = shell->GetActiveDocument();
  ASSERT_NE(project->GetThemeMgr()->GetProjectTheme(), nullptr);
  EXPECT_EQ(project->GetThemeMgr()->GetProjectThemeName(), "qlt5000 for Lobby");
  EXPECT_TRUE(fs::exists(fs::path(File("library")) / "QLT-5000" / "qlt5000.thm"));
}

// File > New Project on a panel type whose database entry names a default
// theme that lies in the library: the new project has it and is saved
// with it; the Theme Manager shows it as the project's theme.
TEST_F(ThemeStylePageTest, ANewProjectTakesThePanelsDefaultThemeFromTheLibrary) {
  MakeFrame();
  SizeFrame(1280, 960);
  fs::create_directories(File("work"));
  {
    // The shipped database names "Classic" for this panel type.
    CTheme classic;
    classic.SetProgramThemes(&shell->ProgramThemes());
    classic.SetPanelTypeName("QLT-5000");
    classic.SetName("Classic");
    classic.BuildObjectTypes();
    classic.CreateDefaultStyles();
    ASSERT_TRUE(classic.Save()) << classic.GetLastError().GetString();
  }
  DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
    Type(Child<wxTextCtrl>(dialog, "m_fileName"), "Lobby");
    Pick(Child<wxChoice>(dialog, "m_panelType"), "QLT-5000");
    Click(dialog.FindWindow(wxID_OK));
  });
  frame->SetFocus();
  Press('n', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil(
      [&] {
        CPrjDoc* made = shell->GetActiveDocument();
        return newProject.Seen() && made && made->GetThemeMgr()->HasProjectTheme();
      },
      20000));
  CPrjDoc* project = shell->GetActiveDocument();
  EXPECT_EQ(project->GetThemeMgr()->GetProjectThemeName(), "Classic for Lobby");
  EXPECT_FALSE(project->IsModified());
  EXPECT_TRUE(fs::exists(File("work/Lobby.qvp")));
  DialogHand manager("Theme Manager: Lobby.qvp", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    EXPECT_TRUE(tree && WaitUntil([&] { return tree->GetCount() > 1; }));
    EXPECT_EQ(Child<wxChoice>(dialog, "m_themeCombo")->GetStringSelection(), "Classic for Lobby");
    Shoot(dialog, "theme-new-project-default.png");
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kThemeManager);
  ASSERT_TRUE(manager.Seen());
}

// File > New Project on a panel type with a page template project: the new
// project takes the template's settings (its grid here) and none of its
// pages.
TEST_F(ThemeStylePageTest, ANewProjectTakesTheSettingsOfThePanelsPageTemplateProject) {
  constexpr const char* kKey = "SOFTWARE\\Norvane Electronics Inc.\\Device Database";
  struct Restore {
    ~Restore() {
      HKEY key = nullptr;
      if (RegOpenKey(HKEY_LOCAL_MACHINE, kKey, &key) == ERROR_SUCCESS) {
        RegDeleteValue(key, "Quorvel Templates");
        RegCloseKey(key);
      }
      pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices");
    }
  } restore;
  {
    std::ifstream in(QV_SOURCE_ROOT "/data/devices/devices.txt");
    std::stringstream text;
    text << in.rdbuf() << "\n[panel QV-TMPL]\nlike = QV-3500\nid = 993\npagetemplate = Panel.qvt:Main\n"
         << "prop.90370 = 2\n";
    fs::create_directories(File("db"));
    std::ofstream(File("db/devices.txt")) << text.str();
    ASSERT_EQ(pnlOpenNewDatabase(File("db").c_str()), PNL_OK);
  }
  fs::create_directories(File("templates"));
  fs::create_directories(File("work"));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
  const std::string folder = File("templates");
  ASSERT_EQ(RegSetValueEx(key, "Quorvel Templates", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                          static_cast<DWORD>(folder.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  {
    auto made = std::make_unique<CPrjDoc>();
    made->UseProjectContext(&shell->GetProjectContext());
    const CString path(File("templates/Panel.qvt").c_str());
    ASSERT_TRUE(made->NewProjectOfType(path, "QV-TMPL"));
    made->GetPrjData()->m_nGridX = 16;
    made->GetPrjData()->m_nGridY = 8;
    made->CreatePageItem("Main", FALSE);
    made->SetFirstPage("Main", FALSE);
    ASSERT_TRUE(made->OnSaveDocument(path));
    DropProject(made);
  }
  MakeFrame();
  SizeFrame(1280, 960);
  DialogHand newProject(qv::windows::CNewProjectModel::kTitle, [&](wxDialog& dialog) {
    Child<wxTextCtrl>(dialog, "m_folder")->SetValue(File("work"));
    Type(Child<wxTextCtrl>(dialog, "m_fileName"), "Lobby");
    Pick(Child<wxChoice>(dialog, "m_panelType"), "QV-TMPL");
    Click(dialog.FindWindow(wxID_OK));
  });
  frame->SetFocus();
  Press('n', wxMOD_CONTROL);
  ASSERT_TRUE(WaitUntil(
      [&] {
        CPrjDoc* made = shell->GetActiveDocument();
        return newProject.Seen() && made && made->GetPrjData()->m_nGridX == 16;
      },
      20000))
      << Said();
  CPrjDoc* project = shell->GetActiveDocument();
  EXPECT_EQ(project->GetPrjData()->m_nGridY, 8);
  EXPECT_EQ(project->GetPanelType(), "QV-TMPL");
  EXPECT_EQ(project->FindPageByName("Main"), nullptr);
  EXPECT_EQ(qv::document::FindOpenProject(shell->App(), CString(File("templates/Panel.qvt").c_str())), nullptr);
  EXPECT_FALSE(GetQuorvelApp().m_bPageImport);
  KeepShot(ScreenShot(wxGetClientDisplayRect()), "new-project-page-template-settings.png");
}

}  // namespace
