// The "Image Lists" dialog of a hard key without its window, on the remote
// of the device database: the list choice (the panel's built-in lists and
// the user's own of the key's size), a list file read into the frame
// strip (zero-based or from 1, empty positions shown black), the strip's
// append, insert, remove, selection and scrolling, browsing for built-in
// pictures, and a changed strip saved as a new user list byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "qvdocument/prjdoc.h"
#include "qvimage/image.h"
#include "qvobjdialogs/graphfiledlg.h"
#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvui/msgbox.h"
#include "qvwinmodels/imagelistdlg.h"
#include "builtin_images_fixture.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows::hardkeys;
using qv::objdialogs::CGraphFileDlg;
namespace fs = std::filesystem;

// Drives the image list dialog and its frame strip through their handlers, with no window and no
// user. SetUp lays out a built-in list and pictures on disk, Open creates a dialog for a key size
// and starting list, and Browse stands in for the file dialog. Answers are scripted beforehand:
// names feeds the Save As questions and answer the message boxes, while offered and boxes record
// what was asked. Chosen pictures wait in the dialog until the strip inserts or appends them, and
// saving writes a list file that the tests read back.
class ImageListDialogTest : public shelltest::ShellTest {
 protected:
  // The order matters: images must be set before Picture builds paths from it, and builtIn before
  // the list is written there.
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType("ZDLX-4"), PNL_OK);
    // The presenter reads answer when a box appears, so a test can change the reply between two
    // calls. It captures this fixture and must not outlive it.
    previous = qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      boxes.push_back(r.text.GetString());
      return answer;
    });
    images = Path("images").GetString();
    hardkeytest::UseBuiltInImages(images, Path("data").GetString());
    // The files hold 4 x 4 pixels whatever their names say, so the 16 and 24 sizes the tests
    // expect do not come from the pixels.
    for (const char* name : {"Lamp16.bmp", "Fire16.bmp", "Lamp24.bmp", "Black24.bmp"}) Picture(name);
    user = CPrjDoc::GetAoUserListsFolder().GetString();
    builtIn = CPrjDoc::GetAoFilesFolder().GetString();
    // The one built-in list, for 16x16 keys. It names Fire16.bmp twice on purpose: a repeated
    // picture has to stay two frames.
    Write(builtIn + "~Fire.ao",
          "[Image Props]\r\nMax=3\r\nTotal=3\r\n[Images List]\r\n1=Fire16.bmp\r\n2=Lamp16.bmp\r\n3=Fire16.bmp\r\n"
          "[SubFolder]\r\nDir=Remote\r\n[Display Image]\r\nSize=16x16\r\nDisplay=Fire16.bmp\r\n");
  }
  // The dialog goes first because its callbacks capture this fixture. The earlier presenter is put
  // back for the same reason, before the recording vectors are destroyed.
  void TearDown() override {
    dialog.reset();
    hardkeytest::ForgetBuiltInImages();
    qv::ui::SetMessageBoxPresenter(previous);
    shell.reset();
    ShellTest::TearDown();
  }
  // A failed assertion in here only leaves this helper; the calling SetUp goes on.
  void Picture(const std::string& name) {
    const std::string path = images + "/Remote/" + name;
    fs::create_directories(fs::path(path).parent_path());
    qv::image::Image picture(4, 4, {200, 40, 20, 255});
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::image::EncodeBmp(picture, bytes));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Binary mode keeps the \r\n line ends as written, which the byte comparisons depend on.
  static void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string, so a missing list shows up as a failed
  // comparison.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The dialog of a key of the size with its current list, opened.
  void Open(int size, const char* list) {
    // Replaces any dialog from an earlier Open, so selections and changes start anew while boxes,
    // offered and names carry over within the test.
    dialog = std::make_unique<CAnimationFrameDlg>(nullptr);
    dialog->SetKeySize(size, size);
    dialog->SetImageListName(list);
    dialog->SetFolders(builtIn.c_str(), user.c_str(), images.c_str());
    // Plays the Save As dialog: it records the name it was offered and returns the next scripted
    // one. With names used up it returns nothing, which stands for Cancel.
    dialog->SetNameAsker([this](const CString& shown) -> std::optional<CString> {
      offered.push_back(shown.GetString());
      if (names.empty()) return std::nullopt;
      const std::string next = names.front();
      names.erase(names.begin());
      return CString(next.c_str());
    });
    // Comes last, after size, list name and folders are set, since the choices and the strip are
    // checked right after Open.
    dialog->OnInitDialog();
  }
  std::vector<std::string> Frames() const {
    std::vector<std::string> out;
    for (const CString& name : dialog->GetFrameEditor()->GetFrameNames()) out.emplace_back(name.GetString());
    return out;
  }
  // Looks the strip up in the current dialog on each call, so after another Open it gives the new
  // dialog's strip.
  CAnimationImageDlg& Strip() { return *dialog->GetFrameEditor(); }
  // A browse that confirms the files (folder-less names are in the
  // images' folder).
  void Browse(const std::vector<std::string>& files) {
    // Copies the file names into the runner, which stays installed after this call. Several paths
    // are handed over through SetChosenPaths, the last one is also the return value, and an empty
    // list acts as Cancel.
    dialog->SetFileDialogRunner([this, files](CGraphFileDlg& file) -> std::optional<CString> {
      std::vector<CString> paths;
      for (const std::string& name : files)
        paths.emplace_back((name.find('/') == std::string::npos ? images + "/Remote/" + name : name).c_str());
      file.SetChosenPaths(paths);
      return paths.empty() ? std::nullopt : std::optional<CString>(paths.back());
    });
    dialog->OnBrowse();
  }

  std::unique_ptr<CQuorvelShell> shell;
  std::unique_ptr<CAnimationFrameDlg> dialog;
  std::string images, user, builtIn;
  // boxes holds the message texts shown, names the Save As replies still to give, offered the
  // names that dialog started with.
  std::vector<std::string> boxes, names, offered;
  int answer = IDOK;
  qv::ui::MessageBoxPresenter previous;
};

// The built-in prefix turns into a leading '~', and .ao is added unless the text already ends with
// it in any case. None is no list and stays as it is.
TEST_F(ImageListDialogTest, ListNamesTurnIntoFileNamesAndBack) {
  EXPECT_EQ(CAnimationFrameDlg::BuiltInDisplayName("~Battery.ao"), "(Built-In) Battery");
  struct Case {
    const char* text;
    const char* file;
  } cases[] = {
      {"(Built-In) Battery", "~Battery.ao"}, {"None", "None"}, {"Mine", "Mine.ao"}, {"Mine.AO", "Mine.AO"},
      {"Two Words", "Two Words.ao"},
  };
  for (const Case& c : cases) EXPECT_EQ(CAnimationFrameDlg::DisplayNameToFileName(c.text), c.file) << c.text;
}

// An empty refusal means the name is accepted. Parentheses are forbidden because the choice shows
// built-in lists with a "(Built-In)" prefix, and '~' marks their files.
TEST_F(ImageListDialogTest, NewListNamesAreCheckedAsTheSaveAsDialogAsks) {
  const std::string forbidden =
      "An Image List name cannot contain any of the following characters:\n\n\t\t/ \\ | : * ? \" < > [ ] ( )";
  struct Case {
    const char* name;
    std::string refusal;
  } cases[] = {
      {"Mine", ""},         {"Two Words", ""},      {"~Mine", "An Image List name may not start with '~'."},
      {"a(b", forbidden},   {"sub/dir", forbidden}, {"..\\up", forbidden},
      {"what?", forbidden}, {"x]", forbidden},
  };
  for (const Case& c : cases) EXPECT_EQ(CAnimationFrameDlg::CheckListName(c.name).GetString(), c.refusal) << c.name;
}

// The Size entry decides who sees a list: a 16 key gets the built-in Fire and Mine, a 24 key only
// Large.
TEST_F(ImageListDialogTest, TheChoiceOffersThePanelsListsAndTheUsersOwnOfTheKeysSize) {
  Write(user + "Mine.ao", "[SubFolder]\r\nDir=Remote\r\n[Display Image]\r\nSize=16x16\r\nDisplay=Lamp16.bmp\r\n");
  Write(user + "Large.ao", "[SubFolder]\r\nDir=Remote\r\n[Display Image]\r\nSize=24x24\r\nDisplay=Lamp24.bmp\r\n");
  Open(16, "<None>");
  EXPECT_EQ(dialog->GetListChoices(), (std::vector<CString>{"None", "(Built-In) Fire", "Mine"}));
  EXPECT_EQ(dialog->GetListSelection(), 0) << "<None> selects None";
  EXPECT_FALSE(dialog->IsEditorShown());
  EXPECT_FALSE(dialog->IsBrowseEnabled());
  EXPECT_EQ(dialog->OnOK(), IDCANCEL) << "OK with None ends as Cancel";
  Open(16, "~Fire.ao");
  EXPECT_EQ(dialog->GetListSelection(), 1);
  Open(16, "Mine.ao");
  EXPECT_EQ(dialog->GetListSelection(), 2);
  Open(24, "Large.ao");
  EXPECT_EQ(dialog->GetListChoices(), (std::vector<CString>{"None", "Large"}));
  EXPECT_EQ(dialog->GetListSelection(), 1);
}

TEST_F(ImageListDialogTest, AChosenListFillsTheStripAndOkWithoutChangesTakesIt) {
  CPrjDoc document;
  // The project has the same panel type as the one set in SetUp. It starts without the list, and
  // OK is what brings it in.
  ASSERT_TRUE(document.NewProjectOfType(Path("remote.qvp"), "ZDLX-4"));
  Open(16, "~Fire.ao");
  dialog->SetDocument(&document);
  ASSERT_TRUE(dialog->IsEditorShown());
  EXPECT_TRUE(dialog->IsBrowseEnabled());
  EXPECT_FALSE(dialog->IsClearEnabled());
  EXPECT_EQ(Frames(), (std::vector<std::string>{"Fire16.bmp", "Lamp16.bmp", "Fire16.bmp"}));
  EXPECT_EQ(Strip().GetCurrent(), 0);
  EXPECT_EQ(Strip().GetCurrentText(), "Current Frame: 1") << "a list from 1 counts from 1";
  // Only the first 15 characters are compared, exactly the length of "Total images: 3"; what
  // follows is left open.
  EXPECT_EQ(Strip().GetTotalText().Left(15), "Total images: 3");
  EXPECT_EQ(Strip().GetFramePath(1), CString((images + "/Remote/Lamp16.bmp").c_str()));
  EXPECT_FALSE(Strip().HasChanges());
  EXPECT_FALSE(Strip().IsAppendEnabled());
  EXPECT_TRUE(Strip().IsRemoveEnabled());
  EXPECT_EQ(dialog->OnOK(), IDOK);
  EXPECT_EQ(dialog->GetImageListName(), "~Fire.ao");
  EXPECT_EQ(dialog->GetImageListPath(), CString((builtIn + "~Fire.ao").c_str()));
  EXPECT_NE(document.FindImageList("~Fire.ao"), nullptr) << "the project loads the list";
}

// Max=5 counted from 0 gives six positions. Entries exist for 0, 1, 3 and 5, so 2 and 4 show
// Black24.bmp, and the file's own Total=4 does not limit the strip.
TEST_F(ImageListDialogTest, AZeroBasedListKeepsItsNumberingAndEmptyPositionsShowBlack) {
  Write(user + "Zero.ao",
        "[Image Props]\r\nMax=5\r\nTotal=4\r\n[Images List]\r\n0=Lamp24.bmp\r\n1=Lamp24.bmp\r\n3=Lamp24.bmp\r\n"
        "5=Lamp24.bmp\r\n[SubFolder]\r\nDir=Remote\r\n[Display Image]\r\nSize=24x24\r\nDisplay=Lamp24.bmp\r\n");
  Open(24, "Zero.ao");
  ASSERT_EQ(dialog->GetListChoices(), (std::vector<CString>{"None", "Zero"}));
  EXPECT_EQ(Frames(), (std::vector<std::string>{"Lamp24.bmp", "Lamp24.bmp", "Black24.bmp", "Lamp24.bmp", "Black24.bmp",
                                                "Lamp24.bmp"}));
  EXPECT_EQ(Strip().GetCurrentText(), "Current Frame: 0");
  // Six frames exceed the four the strip shows at once.
  EXPECT_TRUE(Strip().IsScrollEnabled());
  // Saved unchanged as a new list it keeps Max 5; the black pictures are
  // written as the list's own.
  EXPECT_FALSE(Strip().HasChanges());
  names = {"Copy"};
  // Called directly because OK on an unchanged list takes it without asking for a name.
  EXPECT_EQ(dialog->SaveAsNewImageList(), CAnimationFrameDlg::kSaved);
  EXPECT_EQ(offered, (std::vector<std::string>{"Zero"})) << "the Save As dialog starts with the list's name";
  const std::string saved = Read(user + "Copy.ao");
  // Total rises from 4 to 6 since the two black fillers are now entries of their own, while Max
  // stays at the last position, 5.
  EXPECT_NE(saved.find("Max=5\r\nTotal=6\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("0=Lamp24.bmp"), std::string::npos) << saved;
  EXPECT_NE(saved.find("2=Black24.bmp"), std::string::npos) << saved;
  EXPECT_EQ(dialog->GetImageListName(), "Copy.ao");
}

TEST_F(ImageListDialogTest, TheStripAppendsInsertsRemovesAndScrolls) {
  // The lambda is called on the spot to build a list with entries 1 to 10, enough to page through
  // a strip that shows four.
  Write(user + "Ten.ao", [] {
    std::string text = "[Image Props]\r\nMax=10\r\nTotal=10\r\n[Images List]\r\n";
    for (int k = 1; k <= 10; ++k) text += std::to_string(k) + "=Lamp24.bmp\r\n";
    return text + "[SubFolder]\r\nDir=Remote\r\n[Display Image]\r\nSize=24x24\r\nDisplay=Lamp24.bmp\r\n";
  }());
  Open(24, "Ten.ao");
  CAnimationImageDlg& strip = Strip();
  ASSERT_EQ(strip.GetFrameCount(), 10);
  // Page right from the start: 4, then 6 (no further than count - 4).
  strip.OnHScroll(CAnimationImageDlg::kLeft, 0);
  EXPECT_EQ(strip.GetFirstVisible(), 0);
  strip.OnHScroll(CAnimationImageDlg::kPageRight, 0);
  EXPECT_EQ(strip.GetFirstVisible(), 4);
  strip.OnHScroll(CAnimationImageDlg::kPageRight, 0);
  EXPECT_EQ(strip.GetFirstVisible(), 6);
  // The position is a percentage of the last possible start, 10 - 4 = 6. Tracking to 50 therefore
  // gives 50 * 6 / 100 = 3 as the first visible frame.
  EXPECT_EQ(strip.GetScrollPosition(), 100);
  strip.OnHScroll(CAnimationImageDlg::kThumbTrack, 50);
  EXPECT_EQ(strip.GetFirstVisible(), 3);
  EXPECT_EQ(strip.GetScrollPosition(), 50);
  strip.OnHScroll(CAnimationImageDlg::kLineLeft, 0);
  EXPECT_EQ(strip.GetFirstVisible(), 2);
  // Selecting: a click, a Ctrl-click adds, a second Ctrl-click takes out.
  strip.OnThumbnailClick(1, false);
  // Clicks count within the visible part from 0: the strip starts at frame 2, so thumbnail 1 is
  // frame 3. The marks count from 1, which makes it mark 2.
  EXPECT_EQ(strip.GetCurrent(), 3);
  EXPECT_EQ(strip.GetVisibleMarks(), (std::vector<int>{2}));
  strip.OnThumbnailClick(3, true);
  // Thumbnail 3 is frame 2 + 3 = 5. Selected frames are given as frame indexes, not as places on
  // screen.
  EXPECT_EQ(strip.GetSelection(), (std::vector<int>{3, 5}));
  EXPECT_EQ(strip.GetVisibleMarks(), (std::vector<int>{2, 4}));
  strip.OnThumbnailClick(3, true);
  EXPECT_EQ(strip.GetSelection(), (std::vector<int>{3}));
  EXPECT_EQ(strip.GetCurrent(), 3);
  strip.OnThumbnailClick(1, true);
  EXPECT_TRUE(strip.GetSelection().empty());
  EXPECT_EQ(strip.GetCurrent(), -1) << "ctrl-click on the only selected frame";
  EXPECT_FALSE(strip.IsRemoveEnabled());
  // Remove the two last frames: the previous one becomes current.
  strip.OnSelchangeFrameList(9);
  // Selecting frame 9 scrolls to it, but the start stops at 10 - 4 = 6 so that four frames stay
  // visible.
  EXPECT_EQ(strip.GetFirstVisible(), 6);
  strip.OnThumbnailClick(2, true);
  // Frame 9 and thumbnail 2, frame 6 + 2 = 8, are selected. Removing both leaves 0 to 7, and 7 is
  // the one before the gap.
  strip.RemoveSelectedFrames();
  EXPECT_EQ(strip.GetFrameCount(), 8);
  EXPECT_EQ(strip.GetCurrent(), 7);
  EXPECT_EQ(strip.GetSelection(), (std::vector<int>{7}));
  EXPECT_TRUE(strip.HasChanges());
  // Browse: a picture that is no built-in one, one of another size, then
  // two of the key's size (one twice): each accepted name once.
  Write(images + "/Other/Mine24.bmp", "BM");
  Browse({images + "/Other/Mine24.bmp"});
  Browse({"Lamp16.bmp"});
  // One box for each refused browse, in the order of the calls; neither leaves anything chosen.
  EXPECT_EQ(boxes,
            (std::vector<std::string>{
                "Mine24.bmp bmp is not one of the built-in images. \n\nPlease choose an image from the list of "
                "built-in images.",
                "The built-in image size must be 24x24.\n\nPlease choose a 24x24 image from the list of built-in "
                "images."}));
  EXPECT_FALSE(dialog->HasNewSelections());
  EXPECT_FALSE(dialog->IsClearEnabled());
  Browse({"Black24.bmp", "Lamp24.bmp", "Black24.bmp"});
  EXPECT_EQ(dialog->GetNewSelectionNames(), (std::vector<CString>{"Black24.bmp", "Lamp24.bmp"}));
  EXPECT_TRUE(dialog->IsClearEnabled());
  EXPECT_TRUE(strip.IsAppendEnabled());
  EXPECT_TRUE(strip.IsInsertEnabled());
  // Inserted before the current frame, in reverse order.
  strip.OnSelchangeFrameList(1);
  // The choice was Black24 and then Lamp24. Each goes in at position 1 and pushes the earlier one
  // back, so Lamp24 ends at 1 and Black24 at 2.
  strip.InsertFrames();
  EXPECT_EQ(strip.GetFrameCount(), 10);
  EXPECT_EQ(fs::path(strip.GetFramePath(1).GetString()).filename(), "Lamp24.bmp");
  EXPECT_EQ(fs::path(strip.GetFramePath(2).GetString()).filename(), "Black24.bmp");
  EXPECT_FALSE(dialog->HasNewSelections()) << "the strip took them";
  EXPECT_FALSE(strip.IsAppendEnabled());
  // Appended at the end: the last becomes current and the strip shows
  // the last four.
  Browse({"Black24.bmp"});
  strip.AppendFrames();
  // Eight frames were left after the removal, two were inserted and one appended. The last index
  // is 10 and the strip starts at 11 - 4 = 7.
  EXPECT_EQ(strip.GetFrameCount(), 11);
  EXPECT_EQ(strip.GetCurrent(), 10);
  EXPECT_EQ(strip.GetFirstVisible(), 7);
  EXPECT_EQ(strip.GetFrameNames().back(), "Black24.bmp");
  // Clear drops what a browse chose.
  Browse({"Lamp24.bmp"});
  dialog->OnClear();
  EXPECT_FALSE(dialog->HasNewSelections());
  EXPECT_EQ(dialog->GetImageCount(), 0);
}

// Covers the strip with no frames, where there is no current frame and insert has no position to
// work from.
TEST_F(ImageListDialogTest, AppendingToAnEmptyStripAndRemovingTheOnlyFrame) {
  Write(user + "One.ao",
        "[Image Props]\r\nMax=1\r\nTotal=1\r\n[Images List]\r\n1=Lamp24.bmp\r\n"
        "[SubFolder]\r\nDir=Remote\r\n[Display Image]\r\nSize=24x24\r\nDisplay=Lamp24.bmp\r\n");
  Open(24, "One.ao");
  CAnimationImageDlg& strip = Strip();
  // Opening selected the only frame, so no click is needed before removing it.
  strip.RemoveSelectedFrames();
  EXPECT_EQ(strip.GetFrameCount(), 0);
  EXPECT_EQ(strip.GetCurrent(), -1);
  EXPECT_FALSE(strip.IsRemoveEnabled());
  EXPECT_EQ(strip.GetCurrentText(), "");
  Browse({"Lamp24.bmp", "Black24.bmp"});
  strip.InsertFrames();
  EXPECT_EQ(strip.GetFrameCount(), 0) << "insert without a current frame adds nothing";
  Browse({"Lamp24.bmp", "Black24.bmp"});
  strip.AppendFrames();
  // The same two pictures were browsed twice, yet the strip gains two frames, not four.
  EXPECT_EQ(strip.GetFrameCount(), 2);
  EXPECT_EQ(strip.GetCurrent(), 1);
  EXPECT_EQ(strip.GetSelection(), (std::vector<int>{1}));
  EXPECT_FALSE(strip.IsScrollEnabled());
}

TEST_F(ImageListDialogTest, SavingRefusesBadNamesAsksBeforeOverwritingAndWritesTheList) {
  Open(16, "~Fire.ao");
  // Takes out the first Fire16.bmp, which opening made current, and leaves Lamp16.bmp and
  // Fire16.bmp.
  Strip().RemoveSelectedFrames();
  ASSERT_TRUE(Strip().HasChanges());
  // Cancel of the Save As dialog keeps the dialog open.
  EXPECT_EQ(dialog->OnOK(), 0);
  EXPECT_EQ(offered, (std::vector<std::string>{""})) << "a built-in list's name is not offered";
  // Refused names bring the dialog back with the text typed.
  offered.clear();
  names = {"~Mine", "a(b)", "", "Mine"};
  EXPECT_EQ(dialog->OnOK(), IDOK);
  // Each refused reply is what the next question starts with: "~Mine" after the first, "a(b)"
  // after the second, empty after the third. The fourth reply, Mine, is saved.
  EXPECT_EQ(offered, (std::vector<std::string>{"", "~Mine", "a(b)", ""}));
  // Four questions but two boxes: the empty name is asked again without a message. The count is
  // asserted first because the next lines index boxes.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "An Image List name may not start with '~'.");
  EXPECT_EQ(dialog->GetImageListName(), "Mine.ao");
  EXPECT_EQ(dialog->GetImageListPath(), CString((user + "Mine.ao").c_str()));
  // The remaining frames are renumbered from 1 without a gap, Max and Total both become 2, and
  // Display names the first remaining picture.
  EXPECT_EQ(Read(user + "Mine.ao"),
            "[SubFolder]\r\nDir=Remote\r\n[Image Props]\r\nMax=2\r\nTotal=2\r\n[Display Image]\r\nSize=16x16\r\n"
            "Display=Lamp16.bmp\r\n[Images List]\r\n1=Lamp16.bmp\r\n2=Fire16.bmp\r\n");
  // Over an existing list: No keeps the dialog open and the file as it was.
  boxes.clear();
  Open(16, "Mine.ao");
  ASSERT_EQ(dialog->GetListSelection(), 2);
  Strip().RemoveSelectedFrames();
  names = {"Mine"};
  answer = IDNO;
  // With No the save ends there; the dialog does not ask for another name, and one box is all that
  // appears.
  EXPECT_EQ(dialog->OnOK(), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "The file " + user + "Mine.ao already exists, do you want to overwrite?");
  EXPECT_NE(Read(user + "Mine.ao").find("Max=2"), std::string::npos);
  names = {"Mine"};
  answer = IDYES;
  // The strip still holds its unsaved removal, so the second OK asks again without reopening. One
  // of two frames was removed, hence Max=1.
  EXPECT_EQ(dialog->OnOK(), IDOK);
  EXPECT_NE(Read(user + "Mine.ao").find("Max=1\r\n"), std::string::npos) << Read(user + "Mine.ao");
}

TEST_F(ImageListDialogTest, AListWithoutMaxOrMissingEverywhereLeavesTheStripAsItWas) {
  Write(user + "Broken.ao",
        "[Images List]\r\n1=Lamp16.bmp\r\n[SubFolder]\r\nDir=Remote\r\n[Display "
        "Image]\r\nSize=16x16\r\nDisplay=Lamp16.bmp\r\n");
  // Max claims 99999999 positions while only position 1 names a picture. The strip stops one short
  // of kMaxImageListSlots.
  Write(user + "Huge.ao",
        "[Image Props]\r\nMax=99999999\r\n[Images List]\r\n1=Lamp16.bmp\r\n[SubFolder]\r\n"
        "Dir=Remote\r\n[Display Image]\r\nSize=16x16\r\nDisplay=Lamp16.bmp\r\n");
  Open(16, "~Fire.ao");
  ASSERT_EQ(dialog->GetListChoices(), (std::vector<CString>{"None", "(Built-In) Fire", "Broken", "Huge"}));
  // The index counts within the choices checked above, where 2 is Broken. The strip keeps the
  // three frames of Fire.
  dialog->OnSelchangeImageList(2);
  EXPECT_EQ(Strip().GetFrameCount(), 3) << "a list without Max is not loaded";
  // A damaged Max cannot make the strip endless.
  dialog->OnSelchangeImageList(3);
  EXPECT_EQ(Strip().GetFrameCount(), CPrjDoc::kMaxImageListSlots - 1);
  EXPECT_EQ(Strip().GetFrameNames().front(), "Lamp16.bmp");
}

TEST_F(ImageListDialogTest, AListSavedFromTheStripReadsBackAsTheSameStrip) {
  Open(16, "~Fire.ao");
  Browse({"Lamp16.bmp"});
  Strip().AppendFrames();
  ASSERT_EQ(Frames(), (std::vector<std::string>{"Fire16.bmp", "Lamp16.bmp", "Fire16.bmp", "Lamp16.bmp"}));
  names = {"Round"};
  // The appended frame counts as a change, so OK goes through Save As and takes the name Round.
  ASSERT_EQ(dialog->OnOK(), IDOK);
  const std::string written = Read(user + "Round.ao");
  Open(16, "Round.ao");
  ASSERT_EQ(dialog->GetListSelection(), 2);
  EXPECT_EQ(Frames(), (std::vector<std::string>{"Fire16.bmp", "Lamp16.bmp", "Fire16.bmp", "Lamp16.bmp"}));
  EXPECT_FALSE(Strip().HasChanges());
  // Saved again unchanged, the file is the same byte for byte.
  names = {"Again"};
  ASSERT_EQ(dialog->SaveAsNewImageList(), CAnimationFrameDlg::kSaved);
  EXPECT_EQ(offered.back(), "Round");
  // The texts can be equal because the list's name appears only in its file name, not in the
  // content.
  EXPECT_EQ(Read(user + "Again.ao"), written);
}

}  // namespace
