// The page-template manager without its window: which files are previews,
// where a thumbnail and the preview pane go, the selection widened to the
// subpages a page's ".ref" file lists, the folder box's history and the
// "-Images" folders' template files, and the splitter bar's travel.
#include "qvwinmodels/thumblist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CSplitterModel;
using qv::windows::CThumbListModel;
using qv::windows::CThumbsListModel;
using qv::windows::ThumbRect;

using qvtest::Str;

void Touch(const std::string& path, const std::string& text = "x") {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

std::vector<std::string> Names(const std::vector<CString>& paths) {
  std::vector<std::string> names;
  for (const CString& path : paths) names.push_back(std::filesystem::path(path.GetString()).filename().string());
  return names;
}

TEST(ThumbList, OnlyPreviewsOfTheStateAreFoundAndSubfoldersOnlyWhenAsked) {
  qvtest::TempDir dir;
  for (const char* name :
       {"Page1{Demo.qvt}D.jpg", "Page1{Demo.qvt}I.jpg", "Page1{Demo.qvt}A.jpg", "Page1{Demo.qvt}D-Lock.jpg", "}D.jpg",
        "Page1{Demo.qvt}d.jpg", ".Hidden{Demo.qvt}D.jpg", "Page2{Demo.qvt}D.JPG", "Page3{Demo.qvt}D.png"})
    Touch(dir.file(name));
  Touch(dir.file("nested/Deep{Other.qvp}D.jpg"));
  struct Case {
    int state;
    bool recurse;
    std::vector<std::string> found;
  } cases[] = {
      {0, false, {"Page1{Demo.qvt}D.jpg"}},
      {1, false, {"Page1{Demo.qvt}I.jpg"}},
      {2, false, {"Page1{Demo.qvt}A.jpg"}},
      {0, true, {"Page1{Demo.qvt}D.jpg", "Deep{Other.qvp}D.jpg"}},
  };
  for (const Case& c : cases) {
    std::vector<CString> paths;
    EXPECT_EQ(qv::windows::FindPreviewFiles(paths, dir.path().string().c_str(), "jpg", c.recurse, c.state), 0);
    EXPECT_EQ(Names(paths), c.found) << c.state << " " << c.recurse;
  }
  std::vector<CString> none;
  EXPECT_NE(qv::windows::FindPreviewFiles(none, dir.file("missing").c_str(), "jpg", false, 0), 0);
  EXPECT_TRUE(none.empty());
}

TEST(ThumbList, AThumbnailFitsItsCellAndThePreviewItsArea) {
  EXPECT_EQ(qv::windows::PlaceThumbnail(100, 80, 200, 100), (ThumbRect{0, 15, 100, 50}));
  EXPECT_EQ(qv::windows::PlaceThumbnail(100, 80, 100, 200), (ThumbRect{30, 0, 40, 80}));
  EXPECT_EQ(qv::windows::PlaceThumbnail(100, 80, 0, 10), ThumbRect{});
  EXPECT_EQ(qv::windows::FitPreview(200, 100, 400, 300), (ThumbRect{33, 0, 133, 100}));
  EXPECT_EQ(qv::windows::FitPreview(100, 200, 400, 300), (ThumbRect{0, 62, 100, 75}));
  EXPECT_EQ(qv::windows::FitPreview(100, 200, 0, 0), ThumbRect{});
}

TEST(ThumbList, SelectingAPageSelectsTheSubpagesItsRefFileListsOnceAndKeepsALockCopy) {
  qvtest::TempDir dir;
  const std::string images = dir.file("Demo-Images");
  Touch(images + "/Main{Demo.qvt}D.jpg", "main");
  Touch(images + "/Sub1{Demo.qvt}D.jpg", "sub1");
  Touch(images + "/Other{Demo.qvt}D.jpg", "other");
  Touch(images + "/Main.ref", "Sub1\nMissing\nsub1\n");
  CThumbsListModel list;
  ASSERT_TRUE(list.LoadFolder(images.c_str(), false));
  ASSERT_EQ(list.GetAllPaths().size(), 3u);
  EXPECT_EQ(Str(list.GetLabel(0)), "Main{Demo.qvt}D.jpg");
  const std::vector<int> more = list.UpdateSelection({0}, true);
  EXPECT_EQ(more, std::vector<int>{2});
  EXPECT_EQ(Names(list.GetSelectedPaths()), (std::vector<std::string>{"Main{Demo.qvt}D.jpg", "Sub1{Demo.qvt}D.jpg"}));
  EXPECT_EQ(Str(list.GetLockPath()), images + "/Main{Demo.qvt}D-Lock.jpg");
  std::ifstream lock(images + "/Main{Demo.qvt}D-Lock.jpg");
  std::string copied;
  lock >> copied;
  EXPECT_EQ(copied, "main");
  // Without subpages only the page; a new selection replaces the lock copy.
  list.UpdateSelection({1}, false);
  EXPECT_EQ(Names(list.GetSelectedPaths()), std::vector<std::string>{"Other{Demo.qvt}D.jpg"});
  EXPECT_FALSE(std::filesystem::exists(images + "/Main{Demo.qvt}D-Lock.jpg"));
  EXPECT_TRUE(std::filesystem::exists(images + "/Other{Demo.qvt}D-Lock.jpg"));
  // A load stopped after two items keeps two.
  CThumbsListModel stopped;
  ASSERT_TRUE(stopped.LoadFolder(images.c_str(), false, [](size_t i) { return i < 2; }));
  EXPECT_EQ(stopped.GetAllPaths().size(), 2u);
  // A folder without previews: false, the items as they were.
  EXPECT_FALSE(list.LoadFolder(dir.file("nothing").c_str(), false));
}

// A damaged subpage list (a line that is no page name) is not used: only
// the page is selected, and the list is named once, however often the
// page is selected again.
TEST(ThumbList, ADamagedSubpageListIsNotUsedAndSaidOnce) {
  std::vector<std::string> said;
  const qv::ui::MessageBoxPresenter before = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& r) {
    said.push_back(r.text.GetString());
    return IDOK;
  });
  struct Restore {
    qv::ui::MessageBoxPresenter presenter;
    ~Restore() { qv::ui::SetMessageBoxPresenter(presenter); }
  } restore{before};
  const struct {
    const char* what;
    std::string list;
  } cases[] = {
      {"a folder up", "Sub1\n../Other\n"},
      {"a back slash", "Sub1\nSub\\1\n"},
      {"a control character", "Sub1\nOth\x01er\n"},
      {"no text", std::string("Sub1\n\0\0", 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::TempDir dir;
    const std::string images = dir.file("Demo-Images");
    Touch(images + "/Main{Demo.qvt}D.jpg", "main");
    Touch(images + "/Sub1{Demo.qvt}D.jpg", "sub1");
    {
      std::ofstream out(images + "/Main.ref", std::ios::binary);
      out.write(c.list.data(), static_cast<std::streamsize>(c.list.size()));
    }
    CThumbsListModel list;
    // The list's window hands it where a damaged list is reported.
    std::vector<std::string> reports;
    list.SetReporter([&reports](const CString& text, UINT) { reports.push_back(text.GetString()); });
    ASSERT_TRUE(list.LoadFolder(images.c_str(), false));
    said.clear();
    EXPECT_TRUE(list.UpdateSelection({0}, true).empty());
    EXPECT_EQ(Names(list.GetSelectedPaths()), std::vector<std::string>{"Main{Demo.qvt}D.jpg"});
    list.UpdateSelection({0}, true);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(reports, std::vector<std::string>{"The subpage list " + images +
                                                "/Main.ref is damaged; the subpages it names are not selected."});
  }
}

class ThumbListFolders : public shelltest::ShellTest {};

TEST_F(ThumbListFolders, AnImagesFolderNeedsItsTemplateOrProjectFileAndTheBoxKeepsTwentyFolders) {
  Touch(File("t/Demo-Images/Main{Demo.qvt}D.jpg"));
  Touch(File("t/Demo.qvt"));
  Touch(File("p/Show-Images/Main{Show.qvp}D.jpg"));
  Touch(File("p/Show.qvp"));
  std::filesystem::create_directories(File("n/Lost-Images"));
  std::filesystem::create_directories(File("plain"));
  CThumbListModel model;
  model.Initialize(Path("program"));
  EXPECT_EQ(Str(model.currentFolder), File("program/PageTemplates"));
  EXPECT_TRUE(std::filesystem::is_directory(File("program/PageTemplates")));
  EXPECT_EQ(model.GetFolders().size(), 1u);
  EXPECT_EQ(Str(model.ResolveFolder(Path("t/Demo-Images"), false)), File("t/Demo-Images"));
  EXPECT_EQ(Str(model.templateExtension), ".qvt");
  // Only the project file: the extension becomes ".qvp".
  EXPECT_EQ(Str(model.ResolveFolder(Path("p/Show-Images"), false)), File("p/Show-Images"));
  EXPECT_EQ(Str(model.templateExtension), ".qvp");
  // Neither: the message names the other extension's file.
  messages.clear();
  EXPECT_TRUE(model.ResolveFolder(Path("n/Lost-Images"), false).IsEmpty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Project [ " + File("n/Lost.qvt") + " ] not found.\nThumbnail Image load was aborted.");
  // A plain folder is listed as it is; with subfolders any folder.
  EXPECT_EQ(Str(model.ResolveFolder(Path("plain"), false)), File("plain"));
  EXPECT_EQ(Str(model.ResolveFolder(Path("n/Lost-Images"), true)), File("n/Lost-Images"));

  // Twenty folders: the 21st pushes the first out. A full box loses its
  // first entry before an equal folder is found (and not added again).
  for (int i = 0; i < 21; ++i) model.AddFolder(Path("f" + std::to_string(i)));
  ASSERT_EQ(model.GetFolders().size(), 20u);
  EXPECT_EQ(Str(model.GetFolders().front()), File("f1"));
  EXPECT_EQ(Str(model.GetFolders().back()), File("f20"));
  model.AddFolder(Path("F20"));
  ASSERT_EQ(model.GetFolders().size(), 19u);
  EXPECT_EQ(Str(model.GetFolders().front()), File("f2"));
  // The history goes to "DirList.dat" with the current folder marked and
  // comes back (folders that exist only).
  std::filesystem::create_directories(File("f20"));
  model.currentFolder = Path("f20");
  model.SaveHistory();
  CThumbListModel again;
  again.Initialize(Path("program"));
  EXPECT_EQ(Str(again.currentFolder), File("f20"));
  EXPECT_EQ(again.GetFolders().size(), 1u);

  // The checks of Add Page(s) and Edit Template Pages.
  messages.clear();
  EXPECT_FALSE(CThumbListModel::CheckAdd({}));
  EXPECT_FALSE(CThumbListModel::CheckEdit({}));
  EXPECT_TRUE(CThumbListModel::CheckAdd({Path("x")}));
  EXPECT_EQ(messages, (std::vector<std::string>{"Please select one or more pages to be added to the current project",
                                                "Please select one or more template pages to open for editing."}));
}

TEST(Splitter, ThePlaceHolderGivesTheBarAndItMovesOnlyWithinItsRange) {
  CSplitterModel vertical;
  vertical.Create(100, 10, 3, 100);
  EXPECT_EQ(vertical.GetOrientation(), CSplitterModel::kVertical);
  EXPECT_EQ(vertical.GetWidth(), 5);
  EXPECT_EQ(vertical.GetHeight(), 100);
  CSplitterModel horizontal;
  horizontal.Create(10, 100, 100, 3);
  EXPECT_EQ(horizontal.GetOrientation(), CSplitterModel::kHorizontal);
  EXPECT_EQ(horizontal.GetHeight(), 5);
  // Before a range is set the bar stays.
  vertical.Press();
  EXPECT_EQ(vertical.MoveTo(300), 0);
  EXPECT_EQ(vertical.GetLeft(), 100);
  vertical.Release();
  // With a range of 20 to 300 a drag to 5 stops at 20; the distances add
  // up to the travel; a move that changes nothing gives 0.
  vertical.SetRange(82, 198, 102);
  EXPECT_EQ(vertical.GetLowerLimit(), 20);
  EXPECT_EQ(vertical.GetUpperLimit(), 300);
  vertical.Press();
  int total = vertical.MoveTo(50);
  total += vertical.MoveTo(5);
  EXPECT_EQ(vertical.MoveTo(5), 0);
  EXPECT_EQ(total, 20 - 102);
  EXPECT_EQ(vertical.GetLeft() + vertical.GetWidth() / 2, 20);
  total += vertical.MoveTo(400);
  EXPECT_EQ(total, 300 - 102);
  vertical.Release();
  EXPECT_FALSE(vertical.IsDragging());
}

}  // namespace
