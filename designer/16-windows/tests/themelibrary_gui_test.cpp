// The theme library and the theme manager under a display, used as a
// designer uses them: Options > Preferences > Theme Library..., a theme
// made from nothing with New Theme and its name dialog, its description
// typed, its styles previewed, a sample layout picture chosen; OK keeps
// it, and Cancel after Save As and Delete puts the library back byte for
// byte. Then the designer's road with themes: the new theme made the
// project theme in Tools > Theme Manager..., a style defined from a button
// and given to three buttons, the project theme exported to the library and
// given to another project.
#include <wx/bmpbuttn.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "qvdemoproject/demoproject.h"
#include "qvdocument/actions.h"
#include "qvdocument/doctemplate.h"
#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvdocument/prjdocthemes.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvshell/shell.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgrdialog.h"
#include "qvthemes/themelibdialog.h"
#include "qvwinmodels/commandtable.h"
#include "qvwindows/themelibrarywindows.h"
#include "synthetic_user.h"

namespace {

using namespace qvguitest;
namespace fs = std::filesystem;
namespace cmd = qv::windows::cmd;

using FolderBytes = std::map<std::string, std::string>;

FolderBytes Snapshot(const fs::path& folder) {
  FolderBytes files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path().filename().string()] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  return files;
}

class ThemeLibraryTest : public SyntheticUserTest {
 protected:
  void SetUp() override {
    SyntheticUserTest::SetUp();
    fs::create_directories(Folder());
    shell->SetThemePath(CString(File("library").c_str()), TRUE);
    // The library opens at the panel type the settings remember: one
    // whose kinds take styles.
    qv::WriteProfileText(Ini(), "ThemeManager", "DefaultPanelType", kPanel);
  }
  void TearDown() override { SyntheticUserTest::TearDown(); }
  static constexpr const char* kPanel = "QV-3500";
  // The library's folder of the panel type the dialog opens at.
  fs::path Folder() const { return fs::path(File("library")) / kPanel; }
  // A theme of the default styles, as the library's New Theme makes it.
  std::unique_ptr<CTheme> DefaultTheme(const char* name) {
    auto theme = std::make_unique<CTheme>();
    theme->SetProgramThemes(&shell->ProgramThemes());
    theme->SetPanelTypeName(kPanel);
    theme->SetName(name);
    theme->BuildObjectTypes();
    theme->CreateDefaultStyles();
    return theme;
  }
  // The theme as its file in the library holds it; null when it does not
  // read.
  std::unique_ptr<CTheme> SavedTheme(const char* name) {
    auto theme = std::make_unique<CTheme>();
    theme->SetProgramThemes(&shell->ProgramThemes());
    theme->SetPanelTypeName(kPanel);
    theme->SetName(name);
    return theme->Load() ? std::move(theme) : nullptr;
  }

  // Clicks the notebook's tab of the page (found on the strip of tabs
  // by the notebook's own hit test).
  void ShowTab(wxNotebook* tabs, int page) {
    ASSERT_NE(tabs, nullptr);
    std::optional<wxPoint> at;
    for (int y = 4; y < 40 && !at; y += 4)
      for (int x = 4; x < tabs->GetClientSize().x && !at; x += 6) {
        long flags = 0;
        if (tabs->HitTest(wxPoint(x, y), &flags) == page) at = wxPoint(x + 12, y);
      }
    ASSERT_TRUE(at.has_value()) << "no tab " << page;
    Click(tabs, at);
    ASSERT_TRUE(WaitUntil([&] { return tabs->GetSelection() == page; }, 3000)) << "page " << page;
  }
  // The style item of the category in the style tree (the category's own
  // item for an empty style); none when the tree lacks it.
  static wxTreeItemId FindStyleItem(wxTreeCtrl* tree, const wxString& category, const wxString& style) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId type = tree->GetFirstChild(tree->GetRootItem(), cookie); type.IsOk();
         type = tree->GetNextChild(tree->GetRootItem(), cookie)) {
      if (tree->GetItemText(type) != category) continue;
      if (style.empty()) return type;
      wxTreeItemIdValue inner;
      for (wxTreeItemId item = tree->GetFirstChild(type, inner); item.IsOk(); item = tree->GetNextChild(type, inner))
        if (tree->GetItemText(item) == style) return item;
    }
    return wxTreeItemId();
  }
  // Clicks the style item of the category in the style tree.
  void ClickStyle(wxTreeCtrl* tree, const wxString& category, const wxString& style) {
    ASSERT_NE(tree, nullptr);
    wxTreeItemIdValue cookie;
    wxTreeItemId found;
    for (wxTreeItemId type = tree->GetFirstChild(tree->GetRootItem(), cookie); type.IsOk() && !found.IsOk();
         type = tree->GetNextChild(tree->GetRootItem(), cookie)) {
      if (tree->GetItemText(type) != category) continue;
      wxTreeItemIdValue inner;
      for (wxTreeItemId item = tree->GetFirstChild(type, inner); item.IsOk(); item = tree->GetNextChild(type, inner))
        if (tree->GetItemText(item) == style) found = item;
    }
    ASSERT_TRUE(found.IsOk()) << category << " " << style;
    tree->EnsureVisible(found);
    wxRect rect;
    ASSERT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(found, rect, true); }));
    Click(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    // (The Style page's tree selects several items; the others one.)
    ASSERT_TRUE(WaitUntil([&] { return tree->IsSelected(found) && tree->GetFocusedItem() == found; }));
  }
};

TEST_F(ThemeLibraryTest, AThemeMadeFromNothingInTheLibraryIsKeptOnOk) {
  MakeFrame();
  const std::string layout = File("layout.jpg");
  {
    wxImage picture(120, 80);
    picture.SetRGB(wxRect(0, 0, 120, 80), 40, 90, 160);
    picture.SetRGB(wxRect(10, 10, 50, 30), 240, 200, 60);
    ASSERT_TRUE(picture.SaveFile(layout, wxBITMAP_TYPE_JPEG));
  }
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* themes = Child<wxChoice>(dialog, "m_themeCombo");
    auto* tabs = Child<wxNotebook>(dialog, "m_tabs");
    ASSERT_NE(themes, nullptr);
    // An empty library: only New Theme can be used.
    EXPECT_FALSE(themes->IsEnabled());
    EXPECT_FALSE(Child<wxWindow>(dialog, "m_deleteTheme")->IsEnabled());
    EXPECT_EQ(Child<wxChoice>(dialog, "m_panelTypeCombo")->GetStringSelection(), kPanel);
    EXPECT_EQ(Child<wxTextCtrl>(dialog, "m_location")->GetValue(), File("library"));
    Shoot(dialog, "theme-library-empty.png");

    // New Theme: the name dialog suggests Theme1; "None" is refused there.
    DialogHand name("Enter New Theme Name", [&](wxDialog& names) {
      auto* box = Child<wxTextCtrl>(names, "m_themeName");
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->GetValue(), "Theme1");
      Type(box, "None");
      Click(names.FindWindow(wxID_OK));
      ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
      EXPECT_EQ(messages.back(), "Illegal theme name! Please enter a different name.");
      EXPECT_TRUE(names.IsShown());
      Type(box, "Lobby");
      AwaitPlaced(names);
      KeepShot(SettledShot(ScreenPlaceOf(names)), "theme-library-name.png");
      Click(names.FindWindow(wxID_OK));
    });
    Click(Child<wxWindow>(dialog, "m_newTheme"));
    ASSERT_TRUE(WaitUntil([&] { return name.Seen() && themes->GetStringSelection() == "Lobby"; }, 10000));
    EXPECT_TRUE(themes->IsEnabled());
    EXPECT_TRUE(fs::exists(Folder() / "Lobby.thm"));

    // The Style page: the styles of every kind, one previewed.
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(tree, "Button", "Style1");
    auto* caption = Child<wxStaticText>(dialog, "m_previewCaption");
    ASSERT_TRUE(WaitUntil([&] { return caption->GetLabel() == "Preview: Button - Style1"; }));
    Click(Child<wxWindow>(dialog, "m_activeState"));
    EXPECT_TRUE(WaitUntil([&] { return Child<wxRadioButton>(dialog, "m_activeState")->GetValue(); }));
    Shoot(dialog, "theme-library-style.png");

    // The Sample Layout page: a JPEG chosen in the file dialog.
    ShowTab(tabs, 1);
    auto picker = ChooseFile("Sample Layout Picture", layout, nullptr);
    Click(Child<wxWindow>(dialog, "m_browse"));
    ASSERT_TRUE(WaitUntil([&] { return Child<wxTextCtrl>(dialog, "m_layoutFile")->GetValue() == layout; }, 15000));
    EXPECT_FALSE(Child<wxWindow>(dialog, "m_noLayout")->IsShown());
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(Folder() / "Lobby.jpg"); }));
    Shoot(dialog, "theme-library-layout.png");

    // The Description page: a colon is refused as it is typed.
    ShowTab(tabs, 2);
    auto* description = Child<wxTextCtrl>(dialog, "m_description");
    // (The toolkit's multi-line box reports its mouse events a pixel off
    // its client area: the keys go to it with the focus.)
    description->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == description; }));
    m_sim.Text("Warm:");
    ASSERT_TRUE(WaitUntil([&] { return description->GetValue() == "Warm"; }));
    m_sim.Text(" colours");
    ASSERT_TRUE(WaitUntil([&] { return description->GetValue() == "Warm colours"; }));
    // So is the bar that separates the themes in the library's summary.
    m_sim.Text("|");
    m_sim.Text(".");
    ASSERT_TRUE(WaitUntil([&] { return description->GetValue() == "Warm colours."; }));
    Shoot(dialog, "theme-library-description.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  EXPECT_FALSE(library.IsRunning());
  // What OK kept: the theme file, its picture, no backup.
  const FolderBytes files = Snapshot(Folder());
  EXPECT_TRUE(files.count("Lobby.thm"));
  EXPECT_TRUE(files.count("Lobby.jpg"));
  for (const auto& [file, bytes] : files) EXPECT_EQ(file.find(".tmp"), std::string::npos) << file;
  CTheme lobby;
  lobby.SetProgramThemes(&shell->ProgramThemes());
  lobby.SetPanelTypeName(kPanel);
  lobby.SetName("Lobby");
  ASSERT_TRUE(lobby.Load());
  EXPECT_EQ(lobby.GetDescription(), "Warm colours.");
  EXPECT_NE(lobby.FindStyle("Button", "Style1"), nullptr);
  EXPECT_EQ(lobby.GetLayoutFile(), CString(layout.c_str()));
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "ThemeManager", "DefaultPanelType", "", 100), kPanel);
}

// Browse... moves the library to another folder, chosen in the folder
// dialog: the theme shown is saved where it was, the other folder's themes
// are offered; Cancel puts the first library back.
TEST_F(ThemeLibraryTest, BrowseMovesTheLibraryToAnotherFolderAndCancelPutsTheFirstBack) {
  MakeFrame();
  const auto make = [](const fs::path& folder, const char* name) {
    fs::create_directories(folder);
    CTheme theme;
    theme.SetPanelTypeName(kPanel);
    theme.SetName(name);
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    return theme.Save(CString(folder.c_str())) != FALSE;
  };
  ASSERT_TRUE(make(Folder(), "Alpha"));
  const std::string other = File("other");
  ASSERT_TRUE(make(fs::path(other) / kPanel, "Copper"));
  const CString first = shell->GetThemePath();
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* themes = Child<wxChoice>(dialog, "m_themeCombo");
    auto* location = Child<wxTextCtrl>(dialog, "m_location");
    ASSERT_TRUE(themes && location);
    EXPECT_EQ(themes->GetStringSelection(), "Alpha");
    // The dialog's own Browse... (the Sample Layout page has one too).
    wxWindow* browse = nullptr;
    for (wxWindow* child : dialog.GetChildren())
      if (child->GetName() == "m_browse") browse = child;
    ASSERT_NE(browse, nullptr);
    auto folder = ChooseFolder(qv::themes::kBrowseFolderTitle, other, nullptr);
    Click(browse);
    ASSERT_TRUE(WaitUntil([&] { return folder->Seen() && location->GetValue() == wxString(other); }, 20000))
        << location->GetValue();
    EXPECT_EQ(themes->GetStringSelection(), "Copper");
    EXPECT_EQ(themes->FindString("Alpha"), wxNOT_FOUND);
    EXPECT_TRUE(messages.empty()) << messages.front();
    Shoot(dialog, "theme-library-other-folder.png");
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  EXPECT_FALSE(library.IsRunning());
  EXPECT_EQ(shell->GetThemePath(), first);
  EXPECT_TRUE(fs::exists(Folder() / "Alpha.thm"));
}

// A second program runs beside the frame's, with a library of its own. The
// folder the user browses to in the frame's Theme Library dialog and keeps
// with OK becomes the frame's program's library; the other program's stays
// where it was.
TEST_F(ThemeLibraryTest, TheFolderPickedInTheDialogReachesOnlyTheProgramItWasOpenedFrom) {
  MakeFrame();
  ASSERT_TRUE(DefaultTheme("Alpha")->Save());
  auto second = MakeShell();
  const std::string secondLibrary = File("second");
  fs::create_directories(fs::path(secondLibrary) / kPanel);
  second->SetThemePath(CString(secondLibrary.c_str()), TRUE);
  const std::string other = File("other");
  {
    fs::create_directories(fs::path(other) / kPanel);
    CTheme copper;
    copper.SetProgramThemes(&shell->ProgramThemes());
    copper.SetPanelTypeName(kPanel);
    copper.SetName("Copper");
    copper.BuildObjectTypes();
    copper.CreateDefaultStyles();
    ASSERT_TRUE(copper.Save(CString((fs::path(other) / kPanel).c_str())));
  }
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* themes = Child<wxChoice>(dialog, "m_themeCombo");
    auto* location = Child<wxTextCtrl>(dialog, "m_location");
    ASSERT_TRUE(themes && location);
    wxWindow* browse = nullptr;
    for (wxWindow* child : dialog.GetChildren())
      if (child->GetName() == "m_browse") browse = child;
    ASSERT_NE(browse, nullptr);
    auto folder = ChooseFolder(qv::themes::kBrowseFolderTitle, other, nullptr);
    Click(browse);
    ASSERT_TRUE(WaitUntil([&] { return folder->Seen() && location->GetValue() == wxString(other); }, 20000))
        << location->GetValue();
    EXPECT_EQ(themes->GetStringSelection(), "Copper");
    Shoot(dialog, "theme-library-picked-for-its-program.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  EXPECT_FALSE(library.IsRunning());
  EXPECT_EQ(shell->GetThemePath(), CString(other.c_str()));
  EXPECT_FALSE(shell->ProgramThemes().IsThemePathTemporary());
  EXPECT_EQ(second->GetThemePath(), CString(secondLibrary.c_str()));
  EXPECT_TRUE(second->ProgramThemes().IsThemePathTemporary());
}

TEST_F(ThemeLibraryTest, CancelAfterSaveAsAndDeletePutsTheLibraryBackByteForByte) {
  MakeFrame();
  for (const char* name : {"Blue", "Graphite"}) {
    CTheme theme;
    theme.SetProgramThemes(&shell->ProgramThemes());
    theme.SetPanelTypeName(kPanel);
    theme.SetName(name);
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    ASSERT_TRUE(theme.Save());
  }
  std::ofstream(Folder() / "readme.txt") << "kept";
  const FolderBytes before = Snapshot(Folder());
  answer = [](const qv::ui::MessageBoxRequest& request) {
    return request.text == "Delete selected theme?" ? IDYES : qv::ui::SafeAnswer(request.style);
  };
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* themes = Child<wxChoice>(dialog, "m_themeCombo");
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->GetStringSelection(), "Blue");
    ASSERT_EQ(themes->GetCount(), 2u);
    // Save As New Theme: "Blue" copied as "Copper".
    DialogHand name("Enter New Theme Name", [&](wxDialog& names) {
      auto* box = Child<wxTextCtrl>(names, "m_themeName");
      EXPECT_EQ(box->GetValue(), "Blue");
      Type(box, "Copper");
      Click(names.FindWindow(wxID_OK));
    });
    Click(Child<wxWindow>(dialog, "m_saveAsNewTheme"));
    ASSERT_TRUE(WaitUntil([&] { return name.Seen() && themes->GetStringSelection() == "Copper"; }, 10000));
    EXPECT_TRUE(fs::exists(Folder() / "Copper.thm"));
    // Graphite chosen and deleted.
    Pick(themes, "Graphite");
    Click(Child<wxWindow>(dialog, "m_deleteTheme"));
    ASSERT_TRUE(WaitUntil([&] { return !fs::exists(Folder() / "Graphite.thm"); }));
    EXPECT_EQ(themes->GetCount(), 2u);
    Shoot(dialog, "theme-library-before-cancel.png");
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  EXPECT_EQ(Snapshot(Folder()), before);
}

// A theme whose file went away while the dialog was open is reported when
// chosen, and the theme shown before stays with its styles. Clear Image on
// the Sample Layout page takes the picture away for good: it does not come
// back when the theme is shown again, nor in the saved theme.
TEST_F(ThemeLibraryTest, AMissingThemeKeepsTheOneShownAndClearImageTakesThePictureAway) {
  MakeFrame();
  const std::string layout = File("layout.jpg");
  {
    wxImage picture(120, 80);
    picture.SetRGB(wxRect(0, 0, 120, 80), 30, 120, 70);
    ASSERT_TRUE(picture.SaveFile(layout, wxBITMAP_TYPE_JPEG));
  }
  INT_PTR alphaStyles = 0;
  for (const char* name : {"Alpha", "Gone", "Lobby"}) {
    auto theme = DefaultTheme(name);
    if (CString(name) == "Lobby") {
      COLORREF first = 0;
      COLORREF second = 0;
      theme->AddGraphic(CString(layout.c_str()), &first, &second);
      theme->SetLayoutFile(CString(layout.c_str()));
    }
    alphaStyles = theme->GetStyleList()->GetCount();
    ASSERT_TRUE(theme->Save());
  }
  answer = [](const qv::ui::MessageBoxRequest& request) {
    return request.text == "Delete current Layout Image" ? IDYES : qv::ui::SafeAnswer(request.style);
  };
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* themes = Child<wxChoice>(dialog, "m_themeCombo");
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->GetStringSelection(), "Alpha");
    fs::remove(Folder() / "Gone.thm");
    Pick(themes, "Gone");
    ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages, (std::vector<std::string>{"Theme Gone doesn't exist!"}));
    ASSERT_TRUE(WaitUntil([&] { return themes->GetStringSelection() == "Alpha" && themes->GetCount() == 2u; }));
    EXPECT_FALSE(fs::exists(Folder() / "Gone.thm"));

    Pick(themes, "Lobby");
    ShowTab(Child<wxNotebook>(dialog, "m_tabs"), 1);
    auto* file = Child<wxTextCtrl>(dialog, "m_layoutFile");
    auto* none = Child<wxWindow>(dialog, "m_noLayout");
    ASSERT_TRUE(WaitUntil([&] { return file->GetValue() == layout && !none->IsShown(); }));
    Shoot(dialog, "theme-layout-before-clear.png");
    Click(Child<wxWindow>(dialog, "m_clearImage"));
    ASSERT_TRUE(WaitUntil([&] { return file->GetValue().empty() && none->IsShown(); }));
    EXPECT_EQ(messages.back(), "Delete current Layout Image");
    Shoot(dialog, "theme-layout-cleared.png");
    // Shown again: still no picture.
    Pick(themes, "Alpha");
    Pick(themes, "Lobby");
    ASSERT_TRUE(WaitUntil([&] { return themes->GetStringSelection() == "Lobby"; }));
    EXPECT_TRUE(file->GetValue().empty());
    EXPECT_TRUE(none->IsShown());
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  const auto lobby = SavedTheme("Lobby");
  ASSERT_NE(lobby, nullptr);
  EXPECT_EQ(lobby->GetLayoutFile(), "");
  EXPECT_EQ(lobby->FindGraphic("layout.jpg"), nullptr);
  const auto alpha = SavedTheme("Alpha");
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(alpha->GetStyleList()->GetCount(), alphaStyles);
}

// A style renamed in place (F2, the name, Enter) on the library's Style
// page is refused with the style name dialog's message when the name holds
// a character that separates the project's records; a plain name is taken
// and kept on OK.
TEST_F(ThemeLibraryTest, ARenameInTheStyleTreeRefusesTheCharactersTheNameDialogRefuses) {
  MakeFrame();
  ASSERT_TRUE(DefaultTheme("Alpha")->Save());
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    const auto rename = [&](const char* text) {
      m_sim.Char(WXK_F2);
      ASSERT_TRUE(WaitUntil([&] { return tree->GetEditControl() != nullptr; }));
      m_sim.Char('a', wxMOD_CONTROL);
      m_sim.Text(text);
      ASSERT_TRUE(WaitUntil([&] { return tree->GetEditControl() && tree->GetEditControl()->GetValue() == text; }));
      m_sim.Char(WXK_RETURN);
    };
    ClickStyle(tree, "Button", "Style1");
    rename("Glass|Blue");
    ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "A theme style name can't contain any of the following characters:\n\n\t\t/\\|:*?\"<>#"}));
    ASSERT_TRUE(WaitUntil([&] { return tree->GetEditControl() == nullptr; }));
    EXPECT_TRUE(FindStyleItem(tree, "Button", "Style1").IsOk());
    EXPECT_FALSE(FindStyleItem(tree, "Button", "Glass|Blue").IsOk());
    // (Still selected: a click on it again would start an edit of its own.)
    EXPECT_TRUE(tree->IsSelected(FindStyleItem(tree, "Button", "Style1")));
    rename("Glass");
    auto* caption = Child<wxStaticText>(dialog, "m_previewCaption");
    ASSERT_TRUE(WaitUntil(
        [&] { return caption->GetLabel() == "Preview: Button - Glass" && tree->GetEditControl() == nullptr; }));
    EXPECT_EQ(messages.size(), 1u);
    Shoot(dialog, "theme-library-renamed.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  const auto alpha = SavedTheme("Alpha");
  ASSERT_NE(alpha, nullptr);
  EXPECT_NE(alpha->FindStyle("Button", "Glass"), nullptr);
  EXPECT_EQ(alpha->FindStyle("Button", "Style1"), nullptr);
}

// Picks the entry of the page window's context menu by its text, with the
// keys: Down to it past the separators and disabled entries, then Enter.
class ContextMenuPick : public PacedTimer {
 public:
  ContextMenuPick(wxWindow* window, const wxString& entry, wxUIActionSimulator& keys)
      : m_window(window), m_entry(entry), m_keys(keys) {
    m_window->Bind(wxEVT_MENU_OPEN, &ContextMenuPick::OnOpen, this);
    Begin(150);
  }
  ~ContextMenuPick() override {
    End();
    m_window->Unbind(wxEVT_MENU_OPEN, &ContextMenuPick::OnOpen, this);
  }
  bool Picked() const { return m_downs >= 0 && m_presses > m_downs; }
  void Look() override {
    if (m_downs < 0 || m_presses > m_downs) return;
    m_keys.Char(m_presses < m_downs ? WXK_DOWN : WXK_RETURN);
    ++m_presses;
  }

 private:
  void OnOpen(wxMenuEvent& event) {
    event.Skip();
    wxMenu* menu = event.GetMenu();
    if (!menu || m_downs >= 0) return;
    int downs = 0;
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->IsSeparator() || !item->IsEnabled()) continue;
      ++downs;
      if (item->GetItemLabelText() == wxMenuItem::GetLabelText(m_entry)) {
        m_downs = downs;
        return;
      }
    }
    ADD_FAILURE() << "no entry " << m_entry;
  }
  wxWindow* m_window;
  wxString m_entry;
  wxUIActionSimulator& m_keys;
  int m_downs = -1;
  int m_presses = 0;
};

class ThemeRoadTest : public ThemeLibraryTest {
 protected:
  // A project of the panel type with one page of three buttons, saved and
  // opened in the frame at its page.
  CPrjDoc* OpenProjectOfButtons(const char* file) {
    fs::create_directories(fs::path(Path(file).GetString()).parent_path());
    {
      CPrjDoc made;
      made.UseProjectContext(&shell->GetProjectContext());
      if (!made.NewProjectOfType(Path(file), kPanel)) return nullptr;
      CPrjItem* page = made.CreatePageItem("Lobby", FALSE);
      if (!page) return nullptr;
      page->SetPageSize(640, 480);
      for (int i = 0; i < 3; ++i) {
        CDrawObj* button = CQWNObjectFactory().NewObject(20, TRUE, 20 + 130 * i, 40, 140 + 130 * i, 100);
        if (!button) return nullptr;
        button->SetPageItem(page);
        if (page->AddObject(button) != 1) return nullptr;
      }
      if (!made.OnSaveDocument(Path(file))) return nullptr;
    }
    if (shell->OpenProjectFile(Path(file)) != CQuorvelShell::kOpened) return nullptr;
    CPrjDoc* project = shell->GetLastOpenedDocument();
    return project && WaitForActivePageView() ? project : nullptr;
  }
  std::vector<CDrawObj*> Buttons() {
    std::vector<CDrawObj*> buttons;
    for (CDrawObj* object : frame->ActivePageView()->View()->GetPageObjects())
      if (object->GetClassID() == 20) buttons.push_back(object);
    return buttons;
  }
  // Tools > Theme Manager... on the project of the file title: the theme
  // chosen, OK, Yes to setting it, No to the backup.
  void MakeProjectTheme(const char* title, const char* theme, const char* picture) {
    answer = [](const qv::ui::MessageBoxRequest& request) {
      return request.text == "Do you want to set the selected theme as your project theme?" ? IDYES : IDNO;
    };
    DialogHand manager(wxString("Theme Manager: ") + title + ".qvp", [&](wxDialog& dialog) {
      Pick(Child<wxChoice>(dialog, "m_themeCombo"), theme);
      EXPECT_TRUE(Child<wxWindow>(dialog, "m_setProjectTheme")->IsEnabled());
      Shoot(dialog, picture);
      Click(dialog.FindWindow(wxID_OK));
    });
    Choose(cmd::kThemeManager);
    EXPECT_TRUE(manager.Seen());
    answer = {};
  }
};

// The theme library's and the theme manager's pages, each reached by a
// click on its tab, look as their reviewed pictures (the library's folder,
// which is the case's own, left out). (The New Theme name dialog is not
// compared: it is as wide as the folder it names, the case's own.)
TEST_F(ThemeRoadTest, TheLibrarysAndTheManagersPagesLookAsTheirReferences) {
  ASSERT_TRUE(DefaultTheme("Lobby")->Save());
  MakeFrame();
  SizeFrame(1100, 800);
  ASSERT_NE(OpenProjectOfButtons("projects/shots.qvp"), nullptr);
  std::map<std::string, std::string> found;  // picture -> what CheckShot said
  auto pages = [&](wxDialog& dialog, const std::string& prefix) {
    auto* tabs = Child<wxNotebook>(dialog, "m_tabs");
    ASSERT_NE(tabs, nullptr);
    ShotTolerance tolerance;
    tolerance.masks.push_back(PlaceIn(&dialog, Child<wxWindow>(dialog, "m_location")));
    const char* names[] = {"style", "layout", "description"};
    ASSERT_EQ(tabs->GetPageCount(), std::size(names));
    for (int page = 0; page < 3; ++page) {
      ShowTab(tabs, page);
      const std::string picture = prefix + "-" + names[page] + ".png";
      found[picture] = CheckShot(SettledClientShot(&dialog), picture.c_str(), tolerance);
    }
  };
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    ASSERT_EQ(Child<wxChoice>(dialog, "m_themeCombo")->GetStringSelection(), "Lobby");
    pages(dialog, "themelibrary");
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  DialogHand manager("Theme Manager: shots.qvp", [&](wxDialog& dialog) {
    Pick(Child<wxChoice>(dialog, "m_themeCombo"), "Lobby");
    pages(dialog, "thememanager");
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kThemeManager);
  ASSERT_TRUE(manager.Seen());
  std::vector<std::string> pictures;
  for (const auto& [picture, said] : found) {
    pictures.push_back(picture);
    EXPECT_EQ(said, "") << picture;
  }
  EXPECT_EQ(pictures, (std::vector<std::string>{"themelibrary-description.png", "themelibrary-layout.png",
                                                "themelibrary-style.png", "thememanager-description.png",
                                                "thememanager-layout.png", "thememanager-style.png"}));
}

// The theme dialogs of the page view look as their reviewed pictures: the
// name a style defined from a button takes (the button's context menu),
// the assignment of styles to one button and to three (Edit > Theme
// Style...), and the warning before a style is redefined from a button.
TEST_F(ThemeRoadTest, ThePageViewsThemeDialogsLookAsTheirReferences) {
  ASSERT_TRUE(DefaultTheme("Lobby")->Save());
  MakeFrame();
  ASSERT_NE(OpenProjectOfButtons("projects/first.qvp"), nullptr);
  MakeProjectTheme("first", "Lobby", "theme-manager-choose.png");
  std::vector<CDrawObj*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 3u);
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPageView* view = window->View();
  std::map<std::string, std::string> found;  // picture -> what CheckShot said
  auto shoot = [&found](wxDialog& dialog, const char* picture) {
    found[picture] = CheckShot(SettledClientShot(&dialog), picture);
  };
  auto rightClick = [&](CDrawObj* button) {
    CRect shown(button->GetPosition());
    view->DocToClient(shown);
    ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(shown.CenterPoint().x, shown.CenterPoint().y)));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
  };
  {
    ContextMenuPick pick(window, "Define New Theme Style...", m_sim);
    DialogHand name("Enter New Theme Style Name", [&](wxDialog& names) {
      shoot(names, "themestyle-new-style-name.png");
      Type(Child<wxTextCtrl>(names, "m_styleName"), "Glass");
      Click(names.FindWindow(wxID_OK));
    });
    rightClick(buttons[0]);
    ASSERT_TRUE(WaitUntil([&] { return name.Seen() && !ShownDialog("Enter New Theme Style Name"); }, 15000));
    EXPECT_TRUE(pick.Picked());
  }
  const struct {
    size_t selected;
    const char* title;
    const char* picture;
  } assignments[] = {{1, "Assign Theme Styles to Object", "themestyle-assign-one.png"},
                     {3, "Assign Theme Styles to Objects", "themestyle-assign-three.png"}};
  for (const auto& a : assignments) {
    view->SelectDrawObj(nullptr, FALSE);
    for (size_t i = 0; i < a.selected; ++i) view->SelectDrawObj(buttons[i], TRUE);
    ASSERT_TRUE(WaitUntil([&] { return view->GetSelection().GetCount() == static_cast<INT_PTR>(a.selected); }));
    DialogHand assign(a.title, [&](wxDialog& dialog) {
      shoot(dialog, a.picture);
      Click(dialog.FindWindow(wxID_CANCEL));
    });
    Choose(cmd::kThemeStyle);
    ASSERT_TRUE(WaitUntil([&] { return assign.Seen() && !ShownDialog(a.title); })) << a.title;
  }
  view->SelectDrawObj(nullptr, FALSE);
  {
    ContextMenuPick pick(window, "Redefine Theme Style...", m_sim);
    DialogHand redefine("Redefine Button Theme Style: Glass", [&](wxDialog& dialog) {
      shoot(dialog, "themestyle-redefine.png");
      Click(dialog.FindWindow(wxID_CANCEL));
    });
    rightClick(buttons[0]);
    ASSERT_TRUE(
        WaitUntil([&] { return redefine.Seen() && !ShownDialog("Redefine Button Theme Style: Glass"); }, 15000));
    EXPECT_TRUE(pick.Picked());
  }
  std::vector<std::string> pictures;
  for (const auto& [picture, said] : found) {
    pictures.push_back(picture);
    EXPECT_EQ(said, "") << picture;
  }
  EXPECT_EQ(pictures, (std::vector<std::string>{"themestyle-assign-one.png", "themestyle-assign-three.png",
                                                "themestyle-new-style-name.png", "themestyle-redefine.png"}));
}

TEST_F(ThemeRoadTest, AThemeMadeInTheLibraryStylesThreeButtonsAndGoesToAnotherProject) {
  MakeFrame();
  SizeFrame(1280, 900);
  // The library: a theme made from nothing.
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    DialogHand name("Enter New Theme Name", [&](wxDialog& names) {
      Type(Child<wxTextCtrl>(names, "m_themeName"), "Lobby");
      Click(names.FindWindow(wxID_OK));
    });
    Click(Child<wxWindow>(dialog, "m_newTheme"));
    ASSERT_TRUE(WaitUntil(
        [&] { return name.Seen() && Child<wxChoice>(dialog, "m_themeCombo")->GetStringSelection() == "Lobby"; },
        10000));
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  ASSERT_TRUE(fs::exists(Folder() / "Lobby.thm"));

  // The first project takes it in the theme manager.
  CPrjDoc* first = OpenProjectOfButtons("projects/first.qvp");
  ASSERT_NE(first, nullptr);
  MakeProjectTheme("first", "Lobby", "theme-manager-choose.png");
  ASSERT_EQ(first->GetThemeMgr()->GetProjectThemeName(), "Lobby for first");
  CTheme* theme = first->GetThemeMgr()->GetProjectTheme();
  ASSERT_NE(theme, nullptr);
  std::vector<CDrawObj*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 3u);
  // The buttons follow no style: the theme leaves them as they are.
  for (CDrawObj* button : buttons) EXPECT_EQ(button->m_strThemeStyle, "None");

  // A style defined from the first button: its context menu, the name.
  qv::windows::CPageViewWindow* window = frame->ActivePageView();
  CPageView* view = window->View();
  buttons[0]->m_bShowsActive = 0;
  if (CDrawObjPropState* look = buttons[0]->GetInactivePropState(0)) look->SetFaceColor(RGB(30, 120, 60));
  {
    ContextMenuPick pick(window, "Define New Theme Style...", m_sim);
    DialogHand name("Enter New Theme Style Name", [&](wxDialog& names) {
      auto* box = Child<wxTextCtrl>(names, "m_styleName");
      // "None" is refused, "Glass" taken.
      Type(box, "None");
      Click(names.FindWindow(wxID_OK));
      ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
      EXPECT_EQ(messages.back(), "Illegal theme style name! Please enter a different name.");
      Type(box, "Glass");
      Shoot(names, "theme-style-name.png");
      Click(names.FindWindow(wxID_OK));
    });
    CRect shown(buttons[0]->GetPosition());
    view->DocToClient(shown);
    ASSERT_TRUE(m_mouse.MoveTo(window, wxPoint(shown.CenterPoint().x, shown.CenterPoint().y)));
    m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(WaitUntil([&] { return name.Seen() && theme->FindStyle("Button", "Glass") != nullptr; }, 15000));
    EXPECT_TRUE(pick.Picked());
  }
  CDrawObj* glass = theme->FindStyle("Button", "Glass");
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(glass->GetInactivePropState(0)->GetFaceColor(), RGB(30, 120, 60));

  // Given to all three buttons: Edit > Select All, Edit > Theme Style...
  Choose(cmd::kSelectAll);
  ASSERT_TRUE(WaitUntil([&] { return view->GetSelection().GetCount() == 3; }));
  DialogHand assign("Assign Theme Styles to Objects", [&](wxDialog& dialog) {
    auto* styles = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(styles, "Button", "Glass");
    // (The style tree is left out: how far it scrolls to show the style
    // clicked is the toolkit's of the moment; the preview names the style.)
    AwaitPlaced(dialog);
    ShotTolerance treeLeftOut;
    const wxRect tree = styles->GetScreenRect();
    const wxPoint corner = ScreenPlaceOf(dialog).GetPosition();
    treeLeftOut.masks.push_back(wxRect(tree.GetPosition() - corner, tree.GetSize()));
    Shoot(dialog, "theme-styles-three-buttons.png", treeLeftOut);
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeStyle);
  ASSERT_TRUE(assign.Seen());
  for (CDrawObj* button : Buttons()) {
    EXPECT_EQ(button->m_strThemeStyle, "Glass");
    EXPECT_EQ(button->GetInactivePropState(0)->GetFaceColor(), RGB(30, 120, 60));
  }
  ASSERT_TRUE(WaitUntil([&] { return !ShownDialog("Assign Theme Styles to Objects"); }));
  window->Refresh();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(window)), "theme-road-three-buttons.png"), "");

  // Renamed in the theme manager's Style page (F2, the new name, Enter):
  // OK carries the name into the three buttons.
  answer = [](const qv::ui::MessageBoxRequest&) { return IDNO; };
  DialogHand renaming("Theme Manager: first.qvp", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ClickStyle(tree, "Button", "Glass");
    m_sim.Char(WXK_F2);
    ASSERT_TRUE(WaitUntil([&] { return tree->GetEditControl() != nullptr; }));
    m_sim.Char('a', wxMOD_CONTROL);
    m_sim.Text("Emerald");
    ASSERT_TRUE(WaitUntil([&] { return tree->GetEditControl() && tree->GetEditControl()->GetValue() == "Emerald"; }));
    m_sim.Char(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] {
      return first->GetThemeMgr() && theme && dialog.IsShown() &&
             Child<wxStaticText>(dialog, "m_previewCaption")->GetLabel() == "Preview: Button - Emerald";
    }));
    Shoot(dialog, "theme-manager-renamed.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeManager);
  ASSERT_TRUE(renaming.Seen());
  answer = {};
  for (CDrawObj* button : Buttons()) EXPECT_EQ(button->m_strThemeStyle, "Emerald");
  ASSERT_NE(first->GetThemeMgr()->GetProjectTheme()->FindStyle("Button", "Emerald"), nullptr);

  // The project theme exported to the library as "Copper".
  DialogHand exporting("Theme Manager: first.qvp", [&](wxDialog& dialog) {
    EXPECT_EQ(Child<wxChoice>(dialog, "m_themeCombo")->GetStringSelection(), "Lobby for first");
    DialogHand name("Enter New Theme Name", [&](wxDialog& names) {
      Type(Child<wxTextCtrl>(names, "m_themeName"), "Copper");
      Click(names.FindWindow(wxID_OK));
    });
    Click(Child<wxWindow>(dialog, "m_exportTheme"));
    ASSERT_TRUE(WaitUntil([&] { return name.Seen() && fs::exists(Folder() / "Copper.thm"); }, 10000));
    Shoot(dialog, "theme-manager-export.png");
    Click(dialog.FindWindow(wxID_CANCEL));
  });
  Choose(cmd::kThemeManager);
  ASSERT_TRUE(exporting.Seen());
  EXPECT_EQ(first->GetThemeMgr()->GetProjectThemeName(), "Lobby for first");
  CTheme copper;
  copper.SetProgramThemes(&shell->ProgramThemes());
  copper.SetPanelTypeName(kPanel);
  copper.SetName("Copper");
  ASSERT_TRUE(copper.Load());
  ASSERT_NE(copper.FindStyle("Button", "Emerald"), nullptr);

  // Reopened in another project.
  CPrjDoc* second = OpenProjectOfButtons("projects/second.qvp");
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  MakeProjectTheme("second", "Copper", "theme-manager-second.png");
  EXPECT_EQ(second->GetThemeMgr()->GetProjectThemeName(), "Copper for second");
  ASSERT_NE(second->GetThemeMgr()->GetProjectTheme(), nullptr);
  CDrawObj* reopened = second->GetThemeMgr()->GetProjectTheme()->FindStyle("Button", "Emerald");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInactivePropState(0)->GetFaceColor(), RGB(30, 120, 60));
}

// The page's object records in page order.
std::vector<std::vector<BYTE>> ProjectObjectRecords(CPrjDoc& project) {
  std::vector<std::vector<BYTE>> records;
  CPrjDocIterator pages(&project);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;)
      records.push_back(qv::document::WriteObjectRecord(*static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos))));
  return records;
}

// Each page's name and the number of its objects, in page order.
std::vector<std::pair<std::string, int>> ObjectsPerPage(CPrjDoc& project) {
  std::vector<std::pair<std::string, int>> counts;
  CPrjDocIterator pages(&project);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    counts.emplace_back(page->GetPageName().GetString(), static_cast<int>(page->GetDrawObjList()->GetCount()));
  return counts;
}

// The objects of the room demo's pages: on each of the five pages the
// frame (header band, logo, title, clock, the bar and its five flips: 10)
// and its own (home: 2 labels, 4 tiles and their lines, 3 scenes; lights:
// 3 labels and 8 buttons, slider, level and its label; audio: 2 labels,
// slider, gauge and level, 8 buttons; sources: 2 labels, 6 buttons, the
// keypad's reference; climate: 4 labels, set point, 6 buttons, fan
// slider), the keypad's 12 keys; then the volume popup: its title, 2
// rooms of label, slider and gauge, and its Close.
const std::vector<std::pair<std::string, int>> kRoomDemoPages = {{"Home", 23},    {"Lights", 24},  {"Audio", 23},
                                                                 {"Sources", 19}, {"Climate", 22}, {"Keypad", 12}};
const std::pair<std::string, int> kRoomDemoPopup = {"Volume Zones", 8};

// The room demo saved for the desk panel follows no style anywhere. The
// designer gives it the panel's shipped theme: Tools > Theme Manager...
// from the keys, "Standard" chosen in the list with the keys, OK, Yes to
// setting it, Yes to the backup. The backup is written and every object
// keeps its record byte for byte: the Home page still shows its own
// texts, captions and pictures.
TEST_F(ThemeRoadTest, TheShippedThemeSetOnTheRoomDemoLeavesEveryObjectThatFollowsNoStyleAsItWas) {
  fs::copy_file(fs::path(qv::themes::ShippedThemesFolder().GetString()) / kPanel / "Standard.thm",
                Folder() / "Standard.thm");
  fs::create_directories(File("projects"));
  const CString room = Path("projects/Room.qvp");
  const CString desk = Path("projects/Room-QV3500.qvp");
  {
    CPrjDoc made;
    made.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made.NewProjectOfType(room, qv::demo::kDemoPanelType));
    qv::demo::BuildRoomControlDemo(made);
    ASSERT_TRUE(made.OnSaveDocument(room));
  }
  {
    CPrjDoc* source = qv::document::OpenProjectFile(shell->App(), room);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->SaveAsPanel(room, desk, qv::demo::kDemoPanelType, kPanel), 1);
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
  }
  messages.clear();

  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_EQ(shell->OpenProjectFile(desk), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->GetPanelType(), kPanel);
  CPrjItem* home = project->FindPageByName("Home");
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, home) >= 0; }));
  frame->ShowPage(*project, *home);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == home; }));
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  // The desk panel has no popups: the volume popup is not saved for it.
  ASSERT_EQ(ObjectsPerPage(*project), kRoomDemoPages);
  const std::vector<std::vector<BYTE>> before = ProjectObjectRecords(*project);
  window->Refresh();
  const wxImage shown = SettledShot(ScreenPlaceOf(window));
  EXPECT_EQ(CheckShot(shown, "theme-standard-room-demo-before.png"), "");

  answer = [](const qv::ui::MessageBoxRequest& request) {
    return request.text == "Do you want to set the selected theme as your project theme?" ||
                   request.text.Find("Would you like to back up the file as Room-QV3500_Backup.qvp ?") >= 0
               ? IDYES
               : IDNO;
  };
  DialogHand manager("Theme Manager: Room-QV3500.qvp", [&](wxDialog& dialog) {
    auto* themes = Child<wxChoice>(dialog, "m_themeCombo");
    ASSERT_NE(themes, nullptr);
    ASSERT_EQ(themes->GetStringSelection(), "None");
    ASSERT_NE(themes->FindString("Standard"), wxNOT_FOUND);
    themes->SetFocus();
    ASSERT_TRUE(WaitForKeyboard(dialog));
    // Down in the list, one entry a press, until the theme is chosen.
    for (int presses = 0; themes->GetStringSelection() != "Standard" && presses < static_cast<int>(themes->GetCount());
         ++presses) {
      const int at = themes->GetSelection();
      m_sim.Char(WXK_DOWN);
      ASSERT_TRUE(WaitUntil([&] { return themes->GetSelection() != at; }));
    }
    ASSERT_EQ(themes->GetStringSelection(), "Standard");
    ASSERT_TRUE(WaitUntil([&] { return Child<wxWindow>(dialog, "m_setProjectTheme")->IsEnabled(); }));
    Shoot(dialog, "theme-manager-standard-chosen.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  {
    wxMenu* tools = frame->GetMenuBar()->GetMenu(frame->GetMenuBar()->FindMenu("Tools"));
    ASSERT_NE(tools, nullptr);
    // (The entries' states brought up to date first: the panel has no
    // hard buttons, and the keys pass that entry by.)
    MenuPickHand pick(
        frame,
        [&] {
          tools->UpdateUI(frame);
          return MenuDownsTo(tools, cmd::kThemeManager);
        },
        m_sim, frame->GetScreenRect(), "theme-manager-tools-menu.png", 0.002);
    frame->Raise();
    frame->SetFocus();
    SyncWithServer();
    Press('t', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the Tools menu did not open";
    ASSERT_TRUE(WaitUntil([&] { return manager.Seen() && !ShownDialog("Theme Manager: Room-QV3500.qvp"); }, 30000));
  }
  answer = {};
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "Do you want to set the selected theme as your project theme?",
                "The selected theme will now be applied to the project.  This action cannot be undone.\rWould "
                "you like to back up the file as Room-QV3500_Backup.qvp ?"}));
  EXPECT_EQ(project->GetThemeMgr()->GetProjectThemeName(), "Standard for Room-QV3500");
  EXPECT_TRUE(fs::exists(File("projects/Room-QV3500_Backup.qvp")));
  const std::vector<std::vector<BYTE>> after = ProjectObjectRecords(*project);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(after[i] == before[i]) << "object " << i;
  window->Refresh();
  const wxImage themed = SettledShot(ScreenPlaceOf(window));
  EXPECT_EQ(CheckShot(themed, "theme-standard-room-demo-after.png"), "");
}

// The texts of every state of every object of the project.
std::vector<std::string> ProjectObjectTexts(CPrjDoc& project) {
  std::vector<std::string> texts;
  CPrjDocIterator pages(&project);
  for (CPrjItem* page = pages.GetFirstPage(); page; page = pages.GetNextPage())
    for (POSITION pos = page->GetDrawObjList()->GetHeadPosition(); pos;) {
      auto* object = static_cast<CDrawObj*>(page->GetDrawObjList()->GetNext(pos));
      for (CDrawObjPropStateList* list : {object->GetInactiveStateList(), object->GetActiveStateList()})
        if (list)
          for (POSITION at = list->GetHeadPosition(); at;)
            texts.push_back(static_cast<CDrawObjPropState*>(list->GetNext(at))->GetText().GetString());
    }
  return texts;
}

// A new user's library (the shipped themes) and the room demo on its own
// wall panel: Tools > Theme Manager... from the keys offers the panel's
// shipped theme beside "None"; chosen with the keys and set with OK (Yes
// to setting it, No to the backup), it is the project's theme, and every
// object of the demo keeps its texts.
TEST_F(ThemeRoadTest, TheRoomDemoIsOfferedItsWallPanelsShippedThemeAndKeepsItsTexts) {
  fs::remove_all(File("library"));
  fs::copy(fs::path(qv::themes::ShippedThemesFolder().GetString()), File("library"), fs::copy_options::recursive);
  fs::create_directories(File("projects"));
  const CString room = Path("projects/Room.qvp");
  {
    CPrjDoc made;
    made.UseProjectContext(&shell->GetProjectContext());
    ASSERT_TRUE(made.NewProjectOfType(room, qv::demo::kDemoPanelType));
    qv::demo::BuildRoomControlDemo(made);
    ASSERT_TRUE(made.OnSaveDocument(room));
  }
  MakeFrame();
  SizeFrame(1280, 900);
  ASSERT_EQ(shell->OpenProjectFile(room), CQuorvelShell::kOpened);
  CPrjDoc* project = shell->GetLastOpenedDocument();
  ASSERT_NE(project, nullptr);
  ASSERT_EQ(project->GetPanelType(), qv::demo::kDemoPanelType);
  CPrjItem* home = project->FindPageByName("Home");
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return FindTab(frame, home) >= 0; }));
  frame->ShowPage(*project, *home);
  ASSERT_TRUE(WaitUntil([&] { return frame->ActivePageView() && frame->ActivePageView()->Page() == home; }));
  qv::windows::CPageViewWindow* window = WaitForActivePageView();
  ASSERT_NE(window, nullptr);
  // The wall panel's system bar and page-group indicator (one object
  // each) come first.
  std::vector<std::pair<std::string, int>> pages = {{"System Bar", 1}, {"PageGroupIndicator", 1}};
  pages.insert(pages.end(), kRoomDemoPages.begin(), kRoomDemoPages.end());
  pages.push_back(kRoomDemoPopup);
  ASSERT_EQ(ObjectsPerPage(*project), pages);
  const std::vector<std::string> texts = ProjectObjectTexts(*project);

  answer = [](const qv::ui::MessageBoxRequest& request) {
    return request.text == "Do you want to set the selected theme as your project theme?" ? IDYES : IDNO;
  };
  std::vector<wxString> offered;
  DialogHand manager("Theme Manager: Room.qvp", [&](wxDialog& dialog) {
    auto* themes = Child<wxChoice>(dialog, "m_themeCombo");
    ASSERT_NE(themes, nullptr);
    for (unsigned i = 0; i < themes->GetCount(); ++i) offered.push_back(themes->GetString(i));
    ASSERT_EQ(themes->GetStringSelection(), "None");
    themes->SetFocus();
    ASSERT_TRUE(WaitForKeyboard(dialog));
    for (int presses = 0; themes->GetStringSelection() != "Standard" && presses < static_cast<int>(themes->GetCount());
         ++presses) {
      const int at = themes->GetSelection();
      m_sim.Char(WXK_DOWN);
      ASSERT_TRUE(WaitUntil([&] { return themes->GetSelection() != at; }));
    }
    ASSERT_EQ(themes->GetStringSelection(), "Standard");
    ASSERT_TRUE(WaitUntil([&] { return Child<wxWindow>(dialog, "m_setProjectTheme")->IsEnabled(); }));
    Shoot(dialog, "theme-manager-wall-panel-standard.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  {
    wxMenu* tools = frame->GetMenuBar()->GetMenu(frame->GetMenuBar()->FindMenu("Tools"));
    ASSERT_NE(tools, nullptr);
    MenuPickHand pick(
        frame,
        [&] {
          tools->UpdateUI(frame);
          return MenuDownsTo(tools, cmd::kThemeManager);
        },
        m_sim, frame->GetScreenRect(), nullptr, 0.002);
    frame->Raise();
    frame->SetFocus();
    SyncWithServer();
    Press('t', wxMOD_ALT);
    ASSERT_TRUE(WaitUntil([&] { return pick.Done(); }, 20000)) << "the Tools menu did not open";
    ASSERT_TRUE(WaitUntil([&] { return manager.Seen() && !ShownDialog("Theme Manager: Room.qvp"); }, 30000));
  }
  answer = {};
  EXPECT_EQ(offered, (std::vector<wxString>{"None", "Standard"}));
  EXPECT_EQ(project->GetThemeMgr()->GetProjectThemeName(), "Standard for Room");
  EXPECT_EQ(ProjectObjectTexts(*project), texts);
  window->Refresh();
  EXPECT_EQ(CheckShot(SettledShot(ScreenPlaceOf(window)), "theme-standard-wall-panel-demo-after.png"), "");
}

TEST_F(ThemeRoadTest, TheLibrarysStyleTreeAddsFromItsMenuAndDeletesWithTheKey) {
  MakeFrame();
  {
    CTheme theme;
    theme.SetProgramThemes(&shell->ProgramThemes());
    theme.SetPanelTypeName(kPanel);
    theme.SetName("Alpha");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    ASSERT_TRUE(theme.Save());
  }
  answer = [](const qv::ui::MessageBoxRequest& request) {
    return request.text == "Delete selected theme item?" ? IDYES : qv::ui::SafeAnswer(request.style);
  };
  DialogHand library("Theme Library", [&](wxDialog& dialog) {
    auto* tree = Child<wxTreeCtrl>(dialog, "m_styleTree");
    ASSERT_NE(tree, nullptr);
    // A right click on the kind, Add: a new style of it.
    wxTreeItemIdValue cookie;
    wxTreeItemId button;
    for (wxTreeItemId type = tree->GetFirstChild(tree->GetRootItem(), cookie); type.IsOk();
         type = tree->GetNextChild(tree->GetRootItem(), cookie))
      if (tree->GetItemText(type) == "Button") button = type;
    ASSERT_TRUE(button.IsOk());
    tree->EnsureVisible(button);
    wxRect rect;
    ASSERT_TRUE(WaitUntil([&] { return tree->GetBoundingRect(button, rect, true); }));
    {
      ContextMenuPick pick(tree, "&Add\tCtrl+A", m_sim);
      ASSERT_TRUE(m_mouse.MoveTo(tree, rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
      m_sim.MouseClick(wxMOUSE_BTN_RIGHT);
      ASSERT_TRUE(WaitUntil(
          [&] { return tree->GetFocusedItem().IsOk() && tree->GetItemText(tree->GetFocusedItem()) == "Style2"; }));
      EXPECT_TRUE(pick.Picked());
    }
    EXPECT_EQ(Child<wxStaticText>(dialog, "m_previewCaption")->GetLabel(), "Preview: Button - Style2");
    Shoot(dialog, "theme-library-added-style.png");
    // Another style added with Ctrl+A on the kind, and deleted.
    ClickStyle(tree, "Button", "Style1");
    const wxTreeItemId kind = tree->GetItemParent(tree->GetFocusedItem());
    tree->UnselectAll();
    tree->SelectItem(kind);
    m_sim.Char('a', wxMOD_CONTROL);
    ASSERT_TRUE(WaitUntil(
        [&] { return tree->GetFocusedItem().IsOk() && tree->GetItemText(tree->GetFocusedItem()) == "Style3"; }));
    // The Delete key on it, Yes: it goes again.
    ClickStyle(tree, "Button", "Style3");
    m_sim.Char(WXK_DELETE);
    ASSERT_TRUE(WaitUntil([&] { return !messages.empty() && messages.back() == "Delete selected theme item?"; }));
    // Two kinds selected, Ctrl+A: a new style in each, both selected.
    ASSERT_TRUE(WaitUntil([&] { return !FindStyleItem(tree, "Button", "Style3").IsOk(); }));
    const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(first.IsOk());
    const wxString firstKind = tree->GetItemText(first);
    ASSERT_NE(firstKind, "Button");
    tree->UnselectAll();
    tree->SelectItem(first);
    tree->SelectItem(FindStyleItem(tree, "Button", ""));
    tree->SetFocus();
    m_sim.Char('a', wxMOD_CONTROL);
    auto selectedTexts = [&] {
      wxArrayTreeItemIds items;
      tree->GetSelections(items);
      std::set<std::string> texts;
      for (size_t i = 0; i < items.size(); ++i)
        texts.insert(
            (tree->GetItemText(tree->GetItemParent(items[i])) + "/" + tree->GetItemText(items[i])).ToStdString());
      return texts;
    };
    const std::set<std::string> added{firstKind.ToStdString() + "/Style2", "Button/Style3"};
    ASSERT_TRUE(WaitUntil([&] { return selectedTexts() == added; })) << selectedTexts().size();
    EXPECT_EQ(Child<wxStaticText>(dialog, "m_previewCaption")->GetLabel(), "Preview: " + firstKind + " - Style2");
    // The pictures of the tree: the theme, its kinds closed and open, the
    // styles, a kind's default style in bold with its own picture.
    using namespace qv::windows;
    EXPECT_EQ(tree->GetItemImage(tree->GetRootItem()), kThemeImageRoot);
    int defaults = 0;
    for (wxTreeItemId type = tree->GetFirstChild(tree->GetRootItem(), cookie); type.IsOk();
         type = tree->GetNextChild(tree->GetRootItem(), cookie)) {
      EXPECT_EQ(tree->GetItemImage(type), kThemeImageKind);
      EXPECT_EQ(tree->GetItemImage(type, wxTreeItemIcon_Expanded), kThemeImageKindOpen);
      wxTreeItemIdValue inner;
      for (wxTreeItemId style = tree->GetFirstChild(type, inner); style.IsOk();
           style = tree->GetNextChild(type, inner)) {
        SCOPED_TRACE(tree->GetItemText(type) + "/" + tree->GetItemText(style));
        const bool bold = tree->IsBold(style);
        defaults += bold ? 1 : 0;
        EXPECT_EQ(tree->GetItemImage(style), bold ? kThemeImageDefaultStyle : kThemeImageStyle);
      }
    }
    EXPECT_GT(defaults, 0);
    Shoot(dialog, "theme-library-tree-pictures.png");
    Click(dialog.FindWindow(wxID_OK));
  });
  Choose(cmd::kThemeLibrary);
  ASSERT_TRUE(library.Seen());
  CTheme alpha;
  alpha.SetProgramThemes(&shell->ProgramThemes());
  alpha.SetPanelTypeName(kPanel);
  alpha.SetName("Alpha");
  ASSERT_TRUE(alpha.Load());
  EXPECT_NE(alpha.FindStyle("Button", "Style1"), nullptr);
  EXPECT_NE(alpha.FindStyle("Button", "Style2"), nullptr);
  EXPECT_NE(alpha.FindStyle("Button", "Style3"), nullptr);  // added again with the other kind's
}

}  // namespace
