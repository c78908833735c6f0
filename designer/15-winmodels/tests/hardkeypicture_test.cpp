// The hard-key picture's image buttons without a window: the setup file
// read, the picture fitted and the buttons scaled with it, and clicks and
// grid selections kept in step.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "qvcore/paths.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"
#include "qvwinmodels/hardkeypicture.h"

namespace {

using qv::windows::hardkeys::CHardKeyPicture;

bool Equal(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(HardKeyPicture, APictureIsFittedByItsAspectAndCentred) {
  // 200 x 400 into 300 x 300: 150 wide, 300 high, centred in the width.
  EXPECT_TRUE(Equal(CHardKeyPicture::FitPicture(0, 0, 300, 300, 200, 400), RECT{75, 0, 225, 300}));
  // A wide picture fills the width and is centred in the height.
  EXPECT_TRUE(Equal(CHardKeyPicture::FitPicture(10, 20, 400, 300, 400, 100), RECT{10, 120, 410, 220}));
  EXPECT_TRUE(Equal(CHardKeyPicture::FitPicture(5, 5, 100, 100, 0, 0), RECT{5, 5, 5, 5}));
}

class HardKeyPictureFile : public ::testing::Test {
 protected:
  CString Write(const char* text) {
    const std::string path = dir.file("Keys_Png.xml");
    std::ofstream(path) << text;
    return CString(path.c_str());
  }
  qvtest::TempDir dir;
};

TEST_F(HardKeyPictureFile, ButtonsAreScaledWithThePictureAndFollowClicks) {
  CHardKeyPicture picture;
  ASSERT_TRUE(picture.SetUp(Write("<COORDS FRAME_COLOR=\"BLACK\">"
                                  "<BTN><X>10</X><Y>20</Y><WIDTH>30</WIDTH><HEIGHT>40</HEIGHT></BTN>"
                                  "<BTN><X>100</X><Y>20</Y><WIDTH>30</WIDTH><HEIGHT>40</HEIGHT></BTN>"
                                  "</COORDS>"),
                            3));
  ASSERT_EQ(picture.Buttons().size(), 3u);
  picture.TakePictureSize(200, 400);
  // The Part's own figures: (10, 20, 40, 60) in 200 x 400 placed at
  // (100, 50, 250, 350) is (107, 65, 130, 95).
  picture.ScaleImageButtons(RECT{100, 50, 250, 350});
  EXPECT_TRUE(Equal(picture.Buttons()[0].placed, RECT{107, 65, 130, 95}));
  // A key the file does not place keeps -1s, scaled like the others.
  EXPECT_EQ(picture.Buttons()[2].picture.left, -1);
  // The file named buttons: outlines show for selected keys only.
  EXPECT_FALSE(picture.IsOutlineShown(0));

  std::map<int, bool> rows;
  auto select = [&](int key, bool on) { rows[key] = on; };
  EXPECT_TRUE(picture.ClickPicture(POINT{110, 70}, false, select));
  EXPECT_TRUE(rows[1]);
  EXPECT_TRUE(picture.IsOutlineShown(0));
  EXPECT_EQ(picture.CurrentKey(), 1);
  // Ctrl adds the second key; Ctrl on a selected key clears only it.
  const RECT second = picture.Buttons()[1].placed;
  EXPECT_TRUE(picture.ClickPicture(POINT{second.left + 1, second.top + 1}, true, select));
  EXPECT_TRUE(rows[1] && rows[2]);
  EXPECT_TRUE(picture.ClickPicture(POINT{110, 70}, true, select));
  EXPECT_FALSE(rows[1]);
  EXPECT_TRUE(rows[2]);
  // A plain click selects only the clicked key; the right and bottom edges
  // are outside.
  EXPECT_TRUE(picture.ClickPicture(POINT{110, 70}, false, select));
  EXPECT_TRUE(rows[1]);
  EXPECT_FALSE(rows[2]);
  EXPECT_FALSE(picture.ClickPicture(POINT{130, 70}, false, select));
  EXPECT_FALSE(rows[1]);
  // The grid's selection comes back to the buttons.
  picture.SyncFromGrid([](int key) { return key == 2; });
  EXPECT_FALSE(picture.Buttons()[0].selected);
  EXPECT_TRUE(picture.Buttons()[1].selected);
}

TEST_F(HardKeyPictureFile, AFileThatIsNoSetupFileLeavesNoButtons) {
  std::vector<std::string> said;
  const auto previous = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& r) {
    said.push_back(r.text.GetString());
    return IDOK;
  });
  CHardKeyPicture picture;
  EXPECT_FALSE(picture.SetUp(Write("<PICTURE/>"), 2));
  EXPECT_TRUE(picture.Buttons().empty());
  qv::ui::SetMessageBoxPresenter(previous);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0], "Not a recognized HardButton Setup file");
  EXPECT_EQ(said[1], "Clickable image button functionality not available for this panel.");
}

TEST_F(HardKeyPictureFile, ThePageScreenIsReadWhenAskedForAndPlacedWithTheButtons) {
  const CString file = Write(
      "<COORDS><BTN><X>10</X><Y>20</Y><WIDTH>30</WIDTH><HEIGHT>40</HEIGHT></BTN>"
      "<PAGE_SCREEN><X>20</X><Y>40</Y><WIDTH>100</WIDTH><HEIGHT>200</HEIGHT></PAGE_SCREEN>"
      "</COORDS>");
  CHardKeyPicture plain;
  ASSERT_TRUE(plain.SetUp(file, 1));
  EXPECT_FALSE(plain.HasPageScreen()) << "not asked for";
  CHardKeyPicture remote;
  ASSERT_TRUE(remote.SetUp(file, 1, true));
  ASSERT_TRUE(remote.HasPageScreen());
  remote.TakePictureSize(200, 400);
  // Half the size, placed at (10, 10).
  remote.ScaleImageButtons(RECT{10, 10, 110, 210});
  EXPECT_TRUE(Equal(remote.PlacedPageScreen(), RECT{20, 30, 70, 130}));
  // A file without a screen: the buttons, no previews, and the message.
  std::vector<std::string> said;
  const auto previous = qv::ui::SetMessageBoxPresenter([&](const qv::ui::MessageBoxRequest& r) {
    said.push_back(r.text.GetString());
    return IDOK;
  });
  CHardKeyPicture none;
  ASSERT_TRUE(
      none.SetUp(Write("<COORDS><BTN><X>1</X><Y>2</Y><WIDTH>3</WIDTH><HEIGHT>4</HEIGHT></BTN></COORDS>"), 1, true));
  qv::ui::SetMessageBoxPresenter(previous);
  EXPECT_FALSE(none.HasPageScreen());
  EXPECT_EQ(none.Buttons().size(), 1u);
  EXPECT_TRUE(said.empty()) << said[0];
}

}  // namespace
