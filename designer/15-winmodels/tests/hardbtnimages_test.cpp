// The image names of the hard-key manager's object tabs, in a temporary
// tree of built-in images and user image lists on a panel of the device
// database that has built-in images: display names and list files both
// ways, built-in image paths, display images and the user's lists of a
// size; names from files never lead out of their folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qvpanelcaps/pnl.h"
#include "qvsettings/profile.h"
#include "qvwinmodels/hardbtnimages.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows::hardkeys;
namespace fs = std::filesystem;

// The picture files made here hold a single letter, so nothing in these tests can read a size from
// a file; what counts is the name, the folder and whether the file exists.
class HardBtnImagesTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The image functions under test are given neither a database nor a panel. They depend on the
    // state set here, so the database has to be open before the panel type is chosen.
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    ASSERT_EQ(pnlSetCurrentPanelType("HMDX-10"), PNL_OK);
    images = P("images");
    // common and user end in a slash because the expected paths are made by plain joining, as in
    // common + "~Fire.ao"; images has none, so the tests add the slash themselves.
    common = P("images/Common/AO Files") + "/";
    user = P("lists") + "/";
    // An ofstream creates no folders and fails silently, so the folders must be there before the
    // first Touch.
    for (const std::string& folder : {images + "/Arrows", common, user}) fs::create_directories(folder);
    Touch(images + "/Arrows/Arrow Up.png");
    // Outside the images folder.
    Touch(P("outside.png"));
  }
  std::string P(const std::string& name) const { return Path(name).GetString(); }
  static void Touch(const std::string& path) { std::ofstream(path) << "x"; }
  void List(const char* name, const char* directory, const char* display) {
    // The directory is relative to the images folder and the display name is a bare file name, so
    // "Arrows" with "Arrow Up.png" stands for images/Arrows/Arrow Up.png.
    const std::string path = user + name;
    WritePrivateProfileString("SubFolder", "Dir", directory, path.c_str());
    WritePrivateProfileString("Display Image", "Display", display, path.c_str());
  }
  std::string images, common, user;
};

TEST(ImageFolderTest, OnlyAFolderAfterTheFirstCharacterIsStripped) {
  // The cut comes after the last separator of either kind, unless that separator is the very first
  // character: "C:\Images\Lamp.bmp" is cut after index 9, while "\Lamp.bmp" has its only one at
  // index 0 and stays whole.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Images\\Lamp.bmp", "Lamp.bmp"},
      {"\\Lamp.bmp", "\\Lamp.bmp"},
      {"images/Arrows/Up.png", "Up.png"},
      {"Lamp.png", "Lamp.png"},
      {"", ""},
  };
  for (auto [path, stripped] : cases) EXPECT_EQ(StripImageFolder(path), stripped) << path;
}

TEST_F(HardBtnImagesTest, ListNamesMapToTheirFilesAndBackAndNeverLeaveTheirFolders) {
  struct Case {
    const char* file;
    const char* display;
    std::string path;
  } cases[] = {
      {"~Fire.ao", "(Image List) Fire", common + "~Fire.ao"},
      {"Mine.ao", "(Image List*) Mine", user + "Mine.ao"},
  };
  // Each pair is checked both ways. The tilde of the file name marks a list of the common folder
  // and is put back when the display name has no star; the star leads to the user's folder and
  // adds no tilde.
  for (const Case& c : cases) {
    EXPECT_EQ(GetImageListDisplayName(c.file), c.display);
    EXPECT_EQ(GetImageListFileName(c.display, common.c_str(), user.c_str()), c.path.c_str());
  }
  // Not lists: as they are.
  EXPECT_EQ(GetImageListFileName("None", common.c_str(), user.c_str()), "None");
  EXPECT_EQ(GetImageListFileName("Lamp.png", common.c_str(), user.c_str()), "Lamp.png");
  // Names that would lead out of the folder are refused.
  for (const char* display : {"(Image List*) ../../etc/passwd", "(Image List) /../x", "(Image List*) /tmp/x",
                              "(Image List*) ", "Image List without its prefix"})
    EXPECT_EQ(GetImageListFileName(display, common.c_str(), user.c_str()), "") << display;
}

TEST_F(HardBtnImagesTest, ABuiltInImageIsFoundInItsSubFolder) {
  // The caller names only the images folder; the sub-folder "Arrows" is found from the image name.
  EXPECT_EQ(GetBuiltInImagePath("Arrow Up.png", images.c_str()), (images + "/Arrows/Arrow Up.png").c_str());
  EXPECT_EQ(GetBuiltInImagePath("Unknown.png", images.c_str()), "Unknown.png");
  // A name that already has a folder comes back untouched, even though its last part is a built-in
  // image.
  EXPECT_EQ(GetBuiltInImagePath("mine/Arrow Up.png", images.c_str()), "mine/Arrow Up.png");
  EXPECT_TRUE(IsImageOfSize("Arrow Up.png", 48, 48));
  EXPECT_FALSE(IsImageOfSize("Arrow Up.png", 24, 24));
  EXPECT_FALSE(IsImageOfSize("Unknown.png", 48, 48));
}

TEST_F(HardBtnImagesTest, AListsDisplayImageCountsOnlyWhenItLiesInTheImagesFolder) {
  List("Up.ao", "Arrows", "Arrow Up.png");
  List("Gone.ao", "Arrows", "Arrow Down.png");
  // images/../outside.png does exist, since SetUp made it. The empty result expected below
  // therefore comes from the folder rule and not from a missing file.
  List("Escape.ao", "..", "outside.png");
  EXPECT_EQ(GetImageListDisplayImage((user + "Up.ao").c_str(), images.c_str()), "Arrow Up.png");
  EXPECT_EQ(GetImageListDisplayImage((user + "Gone.ao").c_str(), images.c_str()), "");
  EXPECT_EQ(GetImageListDisplayImage((user + "Escape.ao").c_str(), images.c_str()), "");
  EXPECT_EQ(GetImageListDisplayImage((user + "Missing.ao").c_str(), images.c_str()), "");
}

TEST_F(HardBtnImagesTest, TheUsersListsOfTheSizeAreOfferedAndTheSelectedOneFound) {
  List("Up.ao", "Arrows", "Arrow Up.png");
  List("Foreign.ao", "Arrows", "Foreign.png");  // no built-in image
  List("Gone.ao", "Arrows", "Arrow Down.png");  // its image is not there
  // With the file in place, "Foreign" can only be left out because the panel does not know the
  // image.
  Touch(images + "/Arrows/Foreign.png");
  std::vector<CString> entries{"<None>"};
  // The result for the selected list is 2 although "Up" lies at index 1 of the vector, so it must
  // not be used as a vector index as it stands. A selection that matches none of the lists gives
  // -1, as in the calls below.
  EXPECT_EQ(AddUserImageLists(entries, true, 48, 48, "Up.ao", 1, false, user.c_str(), images.c_str()), 2);
  EXPECT_EQ(entries, (std::vector<CString>{"<None>", "Up"}));
  entries.clear();
  EXPECT_EQ(AddUserImageLists(entries, false, 48, 48, "<None>", 0, true, user.c_str(), images.c_str()), -1);
  EXPECT_EQ(entries, (std::vector<CString>{"(Image List*) Up"}));
  entries.clear();
  EXPECT_EQ(AddUserImageLists(entries, false, 24, 24, "", 0, true, user.c_str(), images.c_str()), -1);
  EXPECT_TRUE(entries.empty());
  // A list folder that does not exist gives the same -1 as a selection that is not found.
  EXPECT_EQ(AddUserImageLists(entries, false, 48, 48, "", 0, true, Path("none"), images.c_str()), -1);
}

}  // namespace
