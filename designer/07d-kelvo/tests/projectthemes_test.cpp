/*
 * Runs the theme handling of CFlashObj against a fake host and document, checking how a project's
 * theme list is filled, grown, shortened, renumbered and passed on to pages. The list is held
 * three times over: as items under Themes, as the NumThemes value with the item count of Themes,
 * and as the document's themeList. SetThemes brings these into agreement, a test then changes a
 * value or calls a handler, and the checks compare the tree with what the fake document recorded,
 * such as message boxes and replaced files.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kelvo_host.h"
#include "qvbridge/myswf.h"
#include "qvproperties/property.h"

namespace {

class ProjectThemesTest : public ::testing::Test {
 protected:
  ProjectThemesTest() : flash(&host) {
    flash.SetDocument(&document);
    // The order counts: Blue.xml stands at index 2, which the new-project test expects as the
    // current theme. Path values hold the short name, while document.added receives the full path.
    document.installed = {
        {"Dark.xml", "/themes/Dark.xml"}, {"Light.xml", "/themes/Light.xml"}, {"Blue.xml", "/themes/Blue.xml"}};
    root = project.CreateRootProperty(nullptr, "KV-10");
    document.projectTree = root;
    projectTheme = root->AddChildProperty("ProjectTheme", "ProjectTheme", 40, 0);
    themes = root->AddChildProperty("Themes", "Themes", 0, 0);
    numThemes = themes->AddChildProperty("NumThemes", "NumThemes", 1, 0);
    // OnNumThemesChanged is handed nothing but a property, and this link is what leads from the
    // count to its project record.
    numThemes->SetLinkedChild(&project);
  }

  // Themes items 0..n-1 with the given files.
  void SetThemes(const std::vector<CString>& files) {
    // Items are numbered from 0 and added to whatever Themes already holds. Two files give Theme-0
    // and Theme-1, labelled uid="0" and uid="1".
    for (std::size_t i = 0; i < files.size(); ++i) {
      CString name, label;
      name.Format("Theme-%d", static_cast<int>(i));
      label.Format("Theme uid=\"%d\"", static_cast<int>(i));
      CProperty* item = themes->AddChildProperty(name, label, 0, 0);
      // No schema is read in these tests, so the names that tie an item to its count property are
      // set by hand.
      item->Schema().schemaName = "Theme";
      item->Schema().partnerName = "NumThemes";
      CProperty* path = item->AddChildProperty("Path", "Path", 41, 0);
      path->SetValue(files[i]);
      path->SetImagePath("/themes/" + files[i]);
    }
    // For two files the value becomes "2", itemCount 2 and themeList both names. numThemes must
    // point to a live property at this moment.
    numThemes->SetValue(CString(std::to_string(files.size())));
    themes->Schema().itemCount = static_cast<int>(files.size());
    document.themeList = files;
  }

  // Items are found by their label, not by a name such as Theme-0. A missing item gives "(none)",
  // so a comparison fails with a readable value instead of following a null pointer; an item that
  // is found must have a Path child.
  CString PathValue(int item) {
    CString label;
    label.Format("Theme uid=\"%d\"", item);
    const CProperty* it = themes->FindPropertyByName(label, 1);
    return it ? it->FindPropertyByName("Path", 1)->GetValue() : CString("(none)");
  }

  // Members are built in this order and destroyed in reverse. host has to come before flash, which
  // takes its address, and document outlives the flash object that was given a pointer to it.
  FakeKelvoHost host;
  FakeDocument document;
  CFlashObj flash;
  mySWF project;
  CProperty *root, *projectTheme, *themes, *numThemes;
};

TEST_F(ProjectThemesTest, ANewProjectTakesTheCurrentInstalledTheme) {
  SetThemes({""});
  flash.AssignDefaultTheme(root);
  EXPECT_EQ(PathValue(0), "Blue.xml");  // the current theme index is 2
  EXPECT_EQ(document.added, (std::vector<CString>{"/themes/Blue.xml"}));
  // With no project root the call does nothing but report. The box list then has exactly one
  // entry, which also shows that the successful call before it raised none.
  flash.AssignDefaultTheme(nullptr);
  EXPECT_EQ(document.boxes, (std::vector<CString>{"Project properties are NULL. No theme has been assigned. This "
                                                  "should not happen. Call Norvane ASAP."}));
}

TEST_F(ProjectThemesTest, AddingAThemeGrowsTheCountUnlessItIsTheFirst) {
  // The requested number decides what happens to a single listed theme: with 1 the existing item
  // is filled and the count stays "1", with 2 the count rises to "2". Two listed themes with 2
  // requested rise to "3".
  const struct {
    std::vector<CString> files;
    int requested;
    const char* count;
  } rows[] = {{{"Dark.xml", "Light.xml"}, 2, "3"}, {{"Dark.xml"}, 1, "1"}, {{"Dark.xml"}, 2, "2"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.count);
    // DeleteChildren takes NumThemes away too, so the pointer has to be renewed before SetThemes
    // writes through it.
    themes->DeleteChildren();
    numThemes = themes->AddChildProperty("NumThemes", "NumThemes", 1, 0);
    SetThemes(r.files);
    // The list grows as the property handling would.
    const int target = std::atoi(r.count);
    // With two files and a target of 3 this adds just uid="2"; with a target of 1 it does not run.
    // AddThemeToProject then finds the last item in place and writes the file into it.
    for (int i = static_cast<int>(r.files.size()); i < target; ++i) {
      CString label;
      label.Format("Theme uid=\"%d\"", i);
      themes->AddChildProperty("Theme", label, 0, 0)->AddChildProperty("Path", "Path", 41, 0);
    }
    flash.AddThemeToProject(root, r.requested, "Blue.xml");
    EXPECT_EQ(numThemes->GetValue(), r.count);
    EXPECT_EQ(PathValue(target - 1), "Blue.xml");
  }
  // One document serves all three rows, so its counters add up to one change and one display per
  // row.
  EXPECT_EQ(document.changed, 3);
  EXPECT_EQ(document.shown, 3);
}

TEST_F(ProjectThemesTest, MoreThemesThanInstalledAreRefused) {
  SetThemes({"Dark.xml", "Light.xml"});
  // Two themes stay installed, so asking for 3 is one too many. The refused count returns to the
  // saved value "2".
  document.installed.pop_back();
  numThemes->SetSavedValue("2");
  numThemes->SetValue("3");
  EXPECT_EQ(flash.OnNumThemesChanged(numThemes), 0);
  EXPECT_EQ(numThemes->GetValue(), "2");
  EXPECT_EQ(document.boxes, (std::vector<CString>{"The number of themes you have requested (3) exceeds the number of "
                                                  "themes on disk, which is 2."}));
  // A property other than the theme count is let through with 1, while 0 tells the caller that the
  // change was refused.
  CProperty other(1, "Other", "Other", 0);
  EXPECT_EQ(flash.OnNumThemesChanged(&other), 1);
}

TEST_F(ProjectThemesTest, LoweringTheCountKeepsTheProjectThemeAndReplacesTheOthersInThePages) {
  SetThemes({"Dark.xml", "Light.xml", "Blue.xml"});
  // The project theme is the last item, index 2, which lies beyond the new count of 1. To survive
  // it has to move into item 0.
  projectTheme->SetValue("Blue.xml");
  numThemes->SetSavedValue("3");
  numThemes->SetValue("1");
  EXPECT_EQ(flash.OnNumThemesChanged(numThemes), 1);
  EXPECT_EQ(PathValue(0), "Blue.xml");
  EXPECT_EQ(document.replaced, (std::vector<CString>{"Blue.xml", "Light.xml"}));
  EXPECT_EQ(document.themeList, (std::vector<CString>{"Blue.xml"}));
  ASSERT_EQ(document.boxes.size(), 1u);
  // Going from 3 to 1 deletes 2 themes. Find returning 0 means the message starts with this
  // sentence; the rest of it is not compared.
  EXPECT_EQ(document.boxes[0].Find("You are deleting 2 theme(s). "), 0);
}

TEST_F(ProjectThemesTest, LoweringTheCountIsUndoneOnNoOrBelowOne) {
  SetThemes({"Dark.xml", "Light.xml"});
  // The two values are undone for different reasons: "0" falls below the minimum and gets its own
  // message, while "1" is a legal count that the No answer stops.
  for (const char* value : {"0", "1"}) {
    document.answer = 7;  // No
    numThemes->SetSavedValue("2");
    numThemes->SetValue(value);
    EXPECT_EQ(flash.OnNumThemesChanged(numThemes), 0);
    EXPECT_EQ(numThemes->GetValue(), "2");
    // Undoing swaps the two values: saved "2" and current "0" become current "2" and saved "0".
    // That is why the saved value is set afresh in each pass.
    EXPECT_EQ(numThemes->GetSavedValue(), value);
  }
  EXPECT_EQ(document.boxes.front(), "You must have at least one theme");
  EXPECT_EQ(document.redrawn, 2);
  EXPECT_TRUE(document.replaced.empty());
}

TEST_F(ProjectThemesTest, TheProjectThemeCannotBeDeletedAndAnotherIsAfterAsking) {
  SetThemes({"Dark.xml", "Light.xml", "Blue.xml"});
  projectTheme->SetValue("Light.xml");
  CProperty* second = themes->FindPropertyByName("Theme uid=\"1\"", 1);
  EXPECT_EQ(flash.ConfirmThemeDeletion(second), 0);
  EXPECT_EQ(document.boxes.back(),
            "Cannot delete the project theme. First select another project theme in order to delete this one");
  EXPECT_EQ(numThemes->GetValue(), "3");
  CProperty* third = themes->FindPropertyByName("Theme uid=\"2\"", 1);
  // The answers are the Windows message box results, 7 for No and 6 for Yes. A refused deletion
  // leaves the item in place, so the same pointer serves for asking again.
  document.answer = 7;
  EXPECT_EQ(flash.ConfirmThemeDeletion(third), 0);
  document.answer = 6;
  EXPECT_EQ(flash.ConfirmThemeDeletion(third), 1);
  EXPECT_EQ(document.boxes.back(),
            "You are deleting theme Blue.xml. Any pages or subpages using this theme will be modifed "
            "to use the project theme Light.xml. Affected subpages will be opened, project level "
            "theme switched then closed. \nDo you wish to continue with deletion?");
  EXPECT_EQ(document.replaced, (std::vector<CString>{"Blue.xml"}));
  EXPECT_EQ(document.themeList, (std::vector<CString>{"Dark.xml", "Light.xml"}));
  EXPECT_EQ(numThemes->GetValue(), "2");
  EXPECT_EQ(themes->Schema().itemCount, 2);
}

TEST_F(ProjectThemesTest, RemovingAThemeRenumbersTheItemsAfterIt) {
  SetThemes({"Dark.xml", "Light.xml", "Blue.xml"});
  flash.RemoveProjectTheme("Light.xml");
  EXPECT_EQ(numThemes->GetValue(), "2");
  EXPECT_EQ(document.themeList, (std::vector<CString>{"Dark.xml", "Blue.xml"}));
  EXPECT_EQ(document.shifted, (std::vector<int>{1}));
  const CProperty* moved = themes->FindPropertyByName("Theme uid=\"1\"", 1);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->GetName(), "Theme-1");
  EXPECT_EQ(moved->FindPropertyByName("Path", 1)->GetValue(), "Blue.xml");
  // A child's key contains the label of its parent, so renumbering uid="2" to uid="1" must reach
  // the Path below it as well.
  EXPECT_EQ(moved->FindPropertyByName("Path", 1)->GetKey(), "Root.Themes.Theme uid=\"1\".Path");
  EXPECT_EQ(themes->FindPropertyByName("Theme uid=\"2\"", 1), nullptr);
  EXPECT_EQ(themes->Schema().itemCount, 2);
}

TEST_F(ProjectThemesTest, RemovingAThemeNoItemHoldsLeavesTheListAndItsCountAsTheyAre) {
  SetThemes({"Dark.xml", "Light.xml"});
  document.themeList.push_back("Blue.xml");  // listed by the document, not in the tree
  // The document lists three names but the tree has two items. With no item holding the file,
  // neither the list nor the count is touched, and no page index is shifted.
  flash.RemoveProjectTheme("Blue.xml");
  EXPECT_EQ(numThemes->GetValue(), "2");
  EXPECT_EQ(themes->Schema().itemCount, 2);
  EXPECT_EQ(document.themeList, (std::vector<CString>{"Dark.xml", "Light.xml", "Blue.xml"}));
  EXPECT_TRUE(document.shifted.empty());
  EXPECT_EQ(PathValue(1), "Light.xml");
}

TEST_F(ProjectThemesTest, ReplacingAMissingThemeWritesTheNewFileIntoItsItem) {
  SetThemes({"Dark.xml", "Gone.xml"});
  flash.ReplaceProjectTheme(root, 2, "Gone.xml", "Light.xml", 1);
  EXPECT_EQ(PathValue(1), "Light.xml");
  // SetThemes left "/themes/Gone.xml" here. The full path has to change together with the value,
  // or the item would name one file and point to another.
  EXPECT_EQ(themes->FindPropertyByName("Theme uid=\"1\"", 1)->FindPropertyByName("Path", 1)->GetImagePath(),
            "/themes/Light.xml");
  EXPECT_EQ(projectTheme->GetSelectedIndex(), 1);
}

}  // namespace

TEST_F(ProjectThemesTest, TheFirstWaitingPageTakesTheProjectTheme) {
  SetThemes({"Dark.xml", "Light.xml"});
  projectTheme->SetValue("Light.xml");
  flash.m_pCurrentPageItem = FakeDocument::PageAt(0);
  mySWF pages[2];
  for (int i = 0; i < 2; ++i) {
    pages[i].SwfId = 0;
    pages[i].PageItem = FakeDocument::PageAt(i);
    CProperty* page = pages[i].CreateRootProperty(FakeDocument::PageAt(i), i == 0 ? "Main" : "Second");
    page->AddChildProperty("UseProjectTheme", "UseProjectTheme", 16, 0)->SetValue("TRUE");
    // Both pages start from Dark.xml and both follow the project theme, so a change to Light.xml
    // shows which page was taken.
    page->AddChildProperty("ThemeID", "ThemeID", 41, 0)->SetValue("Dark.xml");
    document.pageRecords.push_back(&pages[i]);
  }
  document.pages = {{nullptr, true, false, false}, {nullptr, true, false, false}};
  document.themeStates.resize(2);
  document.themeStates[1].themeIndex = 0;
  document.waiting = {"Main"};
  document.containerThemesResult = 1;
  // "Main" is the name the fake gives every page: the first live page takes it.
  flash.ApplyProjectThemeToWaitingPage();
  const CProperty* themeId = pages[0].PropertyRoot->FindPropertyByName("ThemeID", 1);
  EXPECT_EQ(themeId->GetValue(), "Light.xml");
  // Light.xml is the second of the two listed themes, hence index 1 both in the property and in
  // the page's theme state.
  EXPECT_EQ(themeId->GetSelectedIndex(), 1);
  EXPECT_EQ(document.themeStates[0].themeIndex, 1);
  EXPECT_EQ(document.themeStates[0].themeChanged, 1);
  EXPECT_EQ(document.themeStates[0].themeRefresh, 1);
  EXPECT_EQ(document.themeStates[1].themeChanged, 0);  // only one page
  EXPECT_EQ(document.added, (std::vector<CString>{"/themes/Light.xml"}));
  EXPECT_EQ(document.modified, 1);
  EXPECT_NE(std::find(document.calls.begin(), document.calls.end(), "container themes Light.xml 0 0"),
            document.calls.end());
  // A result of 0 applies the page theme in the container at once.
  document.containerThemesResult = 0;
  flash.ApplyProjectThemeToWaitingPage();
  // Checking back() requires the page theme to be applied as the last call, after the container
  // has answered.
  EXPECT_EQ(document.calls.back(), "page theme 0");
}
