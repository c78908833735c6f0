/*
 * Writes small theme files into a temporary folder and checks which of them the model lists, in
 * what order, where the list starts and what a choice or a preview gives back. Themes gathers
 * pairs of name and path in the order added, and m_nSelectedIndex counts in that installed order,
 * not in rows. An empty prompt puts the model in default mode, which lists the switchable themes
 * alone. A given prompt adds the others below them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "qvtest/testsupport.h"
#include "qvwinmodels/themeselect.h"

namespace {

// Theme files written for the test: switchable or not, with a group and a
// preview element as given.
struct Themes {
  qvtest::TempDir dir;
  CThemeSelectModel::Installed installed;
  // A null argument leaves its element out of the file altogether, which is a different case from
  // a flag that says "false".
  void Add(const char* name, const char* switchable, const char* group, const char* preview = nullptr) {
    const std::string path = dir.file(name);
    // The stream closes when Add returns, so the file is complete before a model reads it.
    std::ofstream out(path);
    out << "<Theme>";
    if (switchable) out << "<IsSwitchable>" << switchable << "</IsSwitchable>";
    if (group) out << "<ThemeGroup>" << group << "</ThemeGroup>";
    if (preview) out << preview;
    out << "</Theme>";
    installed.emplace_back(name, path.c_str());
  }
};

std::vector<std::string> Names(const CThemeSelectModel& model) {
  std::vector<std::string> names;
  for (const auto& row : model.Rows()) names.push_back(row.name.GetString());
  return names;
}

TEST(ThemeSelect, TheDefaultModeListsTheSwitchableThemesAndChoosesTheDefaultOne) {
  Themes t;
  t.Add("Carbon.xml", "true", "Standard");
  t.Add("Fixed.xml", "false", "Standard");
  t.Add("RX_Halden.xml", "TRUE", "Halden");
  t.Add("Unread.xml", nullptr, nullptr);  // no switchable flag: not switchable
  CThemeSelectModel model(t.installed, CString());
  EXPECT_TRUE(model.DefaultMode());
  EXPECT_EQ(model.PromptText(), CThemeSelectModel::kDefaultPrompt);
  EXPECT_EQ(Names(model), (std::vector<std::string>{"Carbon.xml", "RX_Halden.xml"}));
  EXPECT_EQ(model.Rows()[1].group, "Halden");
  ASSERT_TRUE(model.HasDefaultRow());
  EXPECT_EQ(model.DefaultIndex(), 1);
  // Its preview is shown once, when the list first has the focus.
  EXPECT_EQ(model.TakeDefaultThemePath(), t.installed[2].second);
  EXPECT_EQ(model.TakeDefaultThemePath(), "");
  // Nothing selected: the default row; row 0: Carbon, the first installed.
  model.Choose(-1);
  EXPECT_EQ(model.m_strSelectedTheme, "RX_Halden.xml");
  // Row 1 is installed theme 2, because Fixed.xml at 1 is not listed.
  EXPECT_EQ(model.m_nSelectedIndex, 2);
  model.Choose(0);
  EXPECT_EQ(model.m_strSelectedTheme, "Carbon.xml");
  EXPECT_EQ(model.m_nSelectedIndex, 0);
}

TEST(ThemeSelect, WithAPromptTheOtherThemesFollowTheSwitchableOnesInReverseOrder) {
  Themes t;
  t.Add("First.xml", "false", "A");
  t.Add("Carbon.xml", "true", "Standard");
  t.Add("Second.xml", "false", "B");
  t.Add("Blue.xml", "true", "Standard");
  CThemeSelectModel model(t.installed, "The project is referencing theme Old.xml which is not installed.");
  EXPECT_FALSE(model.DefaultMode());
  EXPECT_EQ(model.PromptText(), "The project is referencing theme Old.xml which is not installed.");
  // The switchable themes keep their installed order, 1 and 3; the others follow from the last to
  // the first, 2 and then 0.
  EXPECT_EQ(Names(model), (std::vector<std::string>{"Carbon.xml", "Blue.xml", "Second.xml", "First.xml"}));
  // No default theme: nothing chosen at the start, and a choice without a
  // selection takes row 0.
  EXPECT_FALSE(model.HasDefaultRow());
  model.Choose(-1);
  EXPECT_EQ(model.m_strSelectedTheme, "Carbon.xml");
  EXPECT_EQ(model.m_nSelectedIndex, 1);
  model.Choose(3);
  // Row 3 is First.xml, which was installed first.
  EXPECT_EQ(model.m_nSelectedIndex, 0);
  EXPECT_EQ(model.PreviewThemeOf(2), t.installed[2].second);
  // A row past the end gives an empty path.
  EXPECT_EQ(model.PreviewThemeOf(9), "");
}

TEST(ThemeSelect, ThePreviewPictureIsTheElementsContentBesideTheThemeFile) {
  Themes t;
  t.Add("Shown.xml", "true", "G", "<PreviewImage kind=\"png\">pictures/Shown.png</PreviewImage>");
  t.Add("Empty.xml", "true", "G", "<PreviewImage></PreviewImage>");
  t.Add("None.xml", "true", "G");
  struct Case {
    std::size_t theme;
    std::string expected;
  } cases[] = {
      {0, t.dir.path().string() + "/pictures/Shown.png"},
      {1, ""},
      {2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(t.installed[c.theme].first.GetString());
    // The element's path is taken relative to the theme file's folder, and its attribute plays no
    // part.
    EXPECT_EQ(CThemeSelectModel::PreviewImagePath(t.installed[c.theme].second).GetString(), c.expected);
  }
  EXPECT_EQ(CThemeSelectModel::PreviewImagePath(t.dir.file("missing.xml").c_str()), "");
}

}  // namespace
