// The theme library under a display, used as a designer uses it: Options >
// Preferences > Theme Library..., a theme made from nothing with New Theme
// and its name dialog, its description typed, its styles previewed, a
// sample layout picture chosen; OK keeps it, and Cancel after Save As and
// Delete puts the library back byte for byte.
#include <wx/bmpbuttn.h>
#include <wx/notebook.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "qvsettings/profile.h"
#include "qvshell/appsettings.h"
#include "qvshell/shell.h"
#include "qvthemes/themelibdialog.h"
#include "qvwinmodels/commandtable.h"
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
    qv::themes::SetThemePath(CString(File("library").c_str()), TRUE);
    // The library opens at the panel type the settings remember: one
    // whose kinds take styles.
    qv::WriteProfileText(Ini(), "ThemeManager", "DefaultPanelType", kPanel);
  }
  void TearDown() override {
    qv::themes::ResetThemePath();
    SyntheticUserTest::TearDown();
  }
  static constexpr const char* kPanel = "QV-3500";
  // The library's folder of the panel type the dialog opens at.
  fs::path Folder() const { return fs::path(File("library")) / kPanel; }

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
    ASSERT_TRUE(WaitUntil([&] { return tree->GetSelection() == found; }));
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
      Shoot(names, "theme-library-name.png");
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
  lobby.SetPanelTypeName(kPanel);
  lobby.SetName("Lobby");
  ASSERT_TRUE(lobby.Load());
  EXPECT_EQ(lobby.GetDescription(), "Warm colours");
  EXPECT_NE(lobby.FindStyle("Button", "Style1"), nullptr);
  EXPECT_EQ(lobby.GetLayoutFile(), CString(layout.c_str()));
  EXPECT_STREQ(qv::shell::ReadIniText(Ini(), "ThemeManager", "DefaultPanelType", "", 100), kPanel);
}

TEST_F(ThemeLibraryTest, CancelAfterSaveAsAndDeletePutsTheLibraryBackByteForByte) {
  MakeFrame();
  for (const char* name : {"Blue", "Graphite"}) {
    CTheme theme;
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

}  // namespace
