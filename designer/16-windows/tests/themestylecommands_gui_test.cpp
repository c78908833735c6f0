// The theme library's Style page as a designer uses it on several styles:
// styles chosen with Ctrl and a click, the preview stepped through them
// with the scroll bar beside it, and the context menu's style commands
// (a value from a submenu, a colour from the picker) given to all of them;
// what OK keeps is read back from the theme file.
#include <wx/scrolbar.h>

#include <filesystem>
#include <initializer_list>

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvsettings/profile.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvwinmodels/commandtable.h"
#include "synthetic_user.h"

namespace {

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
// submenus, with the keys: Down to each entry past separators and greyed
// entries, Right into a submenu, Enter on the last. Each key goes once
// the menu it is for is on the screen.
class MenuPath : public wxTimer {
 public:
  MenuPath(wxWindow* window, std::initializer_list<wxString> path, wxUIActionSimulator& keys)
      : m_window(window), m_path(path), m_keys(keys) {
    m_window->Bind(wxEVT_MENU_OPEN, &MenuPath::OnOpen, this);
    Start(120);
  }
  ~MenuPath() override {
    Stop();
    m_window->Unbind(wxEVT_MENU_OPEN, &MenuPath::OnOpen, this);
  }
  bool Picked() const { return m_planned && m_sent == m_plan.size(); }
  void Notify() override {
    if (!m_planned || m_sent >= m_plan.size()) return;
    if (MenusOnScreen() < m_menus[m_sent]) return;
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
      // A submenu opened with Right has its first entry chosen already.
      const int shown = static_cast<int>(level) + 1;
      for (int i = level == 0 ? 0 : 1; i < place; ++i) Plan(WXK_DOWN, shown);
      if (level + 1 < m_path.size()) {
        if (!item->GetSubMenu()) {
          ADD_FAILURE() << m_path[level] << " has no submenu";
          return;
        }
        Plan(WXK_RIGHT, shown);
        menu = item->GetSubMenu();
      }
    }
    Plan(WXK_RETURN, static_cast<int>(m_path.size()));
    m_planned = true;
  }

  void Plan(int key, int menus) {
    m_plan.push_back(key);
    m_menus.push_back(menus);
  }

  wxWindow* m_window;
  std::vector<wxString> m_path;
  wxUIActionSimulator& m_keys;
  std::vector<int> m_plan;
  std::vector<int> m_menus;  // the menus on the screen before each key
  size_t m_sent = 0;
  bool m_planned = false;
};

class ThemeStyleCommandsTest : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    fs::create_directories(Folder());
    qv::themes::SetThemePath(CString(File("library").c_str()), TRUE);
    qv::WriteProfileText(Ini(), "ThemeManager", "DefaultPanelType", kPanel);
    // A theme of the default styles and two more buttons.
    CTheme theme;
    theme.SetPanelTypeName(kPanel);
    theme.SetName("Alpha");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    for (const char* name : {"Blue", "Copper"})
      ASSERT_NE(theme.CreateStyle(theme.FindObjectType("Button"), name, TRUE), nullptr);
    ASSERT_TRUE(theme.Save());
  }
  void TearDown() override {
    qv::themes::ResetThemePath();
    SyntheticUserTest::TearDown();
  }
  static constexpr const char* kPanel = "QV-3500";
  fs::path Folder() const { return fs::path(File("library")) / kPanel; }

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
  // The middle of the item's label, in the tree's client coordinates.
  wxPoint LabelOf(wxTreeCtrl* tree, const wxTreeItemId& item) {
    tree->EnsureVisible(item);
    wxRect rect;
    EXPECT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(item, rect, true); }));
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
  }
  // A click on the style's label, with Ctrl held when adding it to the
  // styles selected.
  void ClickStyle(wxTreeCtrl* tree, const wxString& style, bool control) {
    const wxTreeItemId item = FindStyle(tree, "Button", style);
    ASSERT_TRUE(item.IsOk()) << style;
    const wxPoint at = LabelOf(tree, item);
    if (control) m_sim.KeyDown(WXK_CONTROL);
    Click(tree, at);
    if (control) m_sim.KeyUp(WXK_CONTROL);
    ASSERT_TRUE(WaitUntil([&] { return tree->IsSelected(item); })) << style;
  }
  // The style as the library's file holds it after OK.
  static CDrawObjPropState* SavedLook(CTheme& saved, const char* style) {
    CDrawObj* found = saved.FindStyle("Button", style);
    return found ? found->GetInactivePropState(0) : nullptr;
  }
};

TEST_F(ThemeStyleCommandsTest, ThreeStylesSelectedAreSteppedByTheScrollBarAndTakeTheMenusValues) {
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
    ASSERT_TRUE(WaitUntil([&] {
      if (caption->GetLabel() == "Preview: Button - Copper") return true;
      m_sim.MouseMove(middle);
      m_sim.MouseClick();
      return false;
    }, 15000));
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
  saved.SetPanelTypeName(kPanel);
  saved.SetName("Alpha");
  ASSERT_TRUE(saved.Load());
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

}  // namespace
