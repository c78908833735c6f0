// The control browser's folders, the controls of a folder and the
// favourites, over a library read from a folder of the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvtest/testsupport.h"
#include "qvwinmodels/controlbrowser.h"

namespace fs = std::filesystem;

namespace {

// Writes small control XML files into a temporary folder, loads them into a CFlashCtrlMgr and
// checks what CControlBrowserModel makes of that library. The order matters: files first, then
// SetFolder, then LoadControls, and again LoadControls after a folder is added. The model works on
// the library it is given, so favourites added through the model can be read back from the
// library. Folder 0 holds the system controls and folder 1 the user's own.
void Control(const fs::path& folder, const std::string& name, const std::string& category,
             const std::string& extra = "") {
  fs::create_directories(folder / "controls");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before LoadControls reads it. It does not create folders itself, hence the line above.
  std::ofstream(folder / "controls" / (name + ".xml"))
      << "<root><ControlName>" << name << "</ControlName><CategoryName>" << category << "</CategoryName>" << extra
      << "</root>";
}

class ControlBrowser : public ::testing::Test {
 protected:
  // Camera and Feed share a category but carry different data-source flags.
  void SetUp() override {
    Control(dir.path(), "Alpha", "Buttons");
    Control(dir.path(), "Beta", "Buttons");
    Control(dir.path(), "Gamma", "Knobs");
    Control(dir.path(), "Camera", "Sources", "<IsDataSourceControl>true</IsDataSourceControl>");
    Control(dir.path(), "Feed", "Sources", "<IsDataSource>true</IsDataSource>");
    library.SetFolder(0, dir.path().string().c_str());
    library.LoadControls();
  }
  qvtest::TempDir dir;
  CFlashCtrlMgr library;
};

TEST_F(ControlBrowser, AFolderPerCategoryAndTheLastOneIsSelected) {
  CControlBrowserModel model(library);
  qv::windows::CFolderBarModel folders;
  // A leftover entry: FillFolders has to clear it, or the count below would be 5.
  folders.AppendFolder("Old", 0);
  model.FillFolders(folders);
  ASSERT_EQ(folders.GetFolderCount(), 4);
  // The order is that of the controls' names: Alpha brings "Buttons", Camera "Sources" and Gamma
  // "Knobs". "Favorites" has no control file behind it and comes last.
  const char* names[] = {"Buttons", "Sources", "Knobs", "Favorites"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(folders.GetFolderName(i), names[i]) << i;
  EXPECT_EQ(folders.GetSelected(), 3);
  qv::windows::CFolderBarModel none;
  CFlashCtrlMgr empty;
  // Without controls there is not even a "Favorites" folder.
  CControlBrowserModel(empty).FillFolders(none);
  EXPECT_EQ(none.GetFolderCount(), 0);
  // The tree has the same roots.
  std::vector<CString> roots = model.TreeRoots();
  ASSERT_EQ(roots.size(), 4u);
  EXPECT_EQ(roots[1], "Sources");
  EXPECT_EQ(roots[3], "Favorites");
}

TEST_F(ControlBrowser, ViewModesOutsideTheFourAreLargeIcons) {
  CControlBrowserModel model(library);
  // One model runs through all the pairs, so 5 coming after 4 shows that a bad mode falls back to
  // 0 and does not keep the mode before it.
  const int cases[][2] = {{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {-1, 0}};
  for (const auto& c : cases) {
    model.SetViewMode(c[0]);
    EXPECT_EQ(model.GetViewMode(), c[1]) << c[0];
  }
  EXPECT_TRUE(CControlBrowserModel::IsTreeMode(3));
  EXPECT_FALSE(CControlBrowserModel::IsTreeMode(2));
}

TEST_F(ControlBrowser, TheFavoritesFolderShowsTheFavoriteControls) {
  CControlBrowserModel model(library);
  // Joins the names with semicolons, so that one comparison covers both the number of items and
  // their order.
  auto names = [](const std::vector<CControlBrowserModel::Item>& items) {
    CString joined;
    for (const auto& item : items) joined += item.name + ";";
    return joined;
  };
  EXPECT_EQ(names(model.FillCategory(library.GetCategoryIndex("Buttons"))), "Alpha;Beta;");
  EXPECT_EQ(names(model.FillCategory(library.GetCategoryIndex("DataSources"))), "");
  EXPECT_EQ(names(model.FillCategory(library.GetCategoryIndex("Favorites"))), "");
  // Gamma is added; the data-source control is passed over; Alpha, being
  // one already, ends the adding before Beta.
  EXPECT_EQ(model.AddToFavorites({"Gamma", "Camera"}), 1);
  EXPECT_EQ(model.AddToFavorites({"Alpha"}), 1);
  EXPECT_EQ(model.AddToFavorites({"Alpha", "Beta"}), 0);
  // Gamma was added first but Alpha is listed first: the folder does not follow the order of
  // adding.
  EXPECT_EQ(names(model.FillCategory(library.GetCategoryIndex("Favorites"))), "Alpha;Gamma;");
  EXPECT_EQ(library.GetFavorites().GetSize(), 2);
  model.RemoveFromFavorites({"Gamma"});
  EXPECT_EQ(names(model.FillCategory(library.GetCategoryIndex("Favorites"))), "Alpha;");
  EXPECT_EQ(library.FindFavorite("Gamma"), -1);
}

TEST_F(ControlBrowser, UpdateControlTakesTheUserControlsOnly) {
  // Two of the user's own controls; one of them also has a system namesake.
  const fs::path user = dir.path() / "Pelix" / "UserCtrls";
  Control(user, "Dial", "Knobs");
  Control(user, "Alpha", "Mine");
  library.SetFolder(1, user.string().c_str());
  // SetUp loaded before folder 1 was known, so the library is loaded again; the system controls
  // are still found afterwards.
  library.LoadControls();
  CControlBrowserModel model(library);
  ASSERT_NE(library.GetControlByName("Dial"), nullptr);
  EXPECT_TRUE(CControlBrowserModel::IsUserControl(*library.GetControlByName("Dial")));
  EXPECT_FALSE(CControlBrowserModel::IsUserControl(*library.GetControlByName("Gamma")));
  // System controls and unknown names are left out without failing the rest.
  EXPECT_EQ(model.UserControls({"Gamma", "Dial", "Nowhere"}), std::vector<CString>{"Dial"});
  // By category: the system Alpha under "Buttons", the user's under "Mine";
  // under "Favorites" the first of the name.
  EXPECT_EQ(model.UserControls({"Alpha"}, "Buttons"), std::vector<CString>{});
  EXPECT_EQ(model.UserControls({"Alpha"}, "Mine"), std::vector<CString>{"Alpha"});
  // Dial was never added to the favourites here, so this category does not ask for membership.
  EXPECT_EQ(model.UserControls({"Dial"}, "Favorites"), std::vector<CString>{"Dial"});
  EXPECT_TRUE(model.CanBeFavorite("Gamma"));
  EXPECT_FALSE(model.CanBeFavorite("Camera"));
  EXPECT_FALSE(model.CanBeFavorite("Nowhere"));
}

}  // namespace
