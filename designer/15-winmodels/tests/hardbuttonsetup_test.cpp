// The hard-button setup file: small hand-made files read into the buttons'
// and the screen's rectangles, the frame styles, and the files refused
// with their exact messages; the setup file's name and its confined path.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "qvwinmodels/hardbuttonsetup.h"
#include "shell_test_support.h"

namespace {

using namespace qv::windows::hardkeys;

// Builds small XML texts, has the setup reader read them back and compares rectangles, frame
// style, return value and messages. Button composes one element, Write stores the text and gives
// its path, a CHardButtonImageSetup reads that path, and Shown turns the rectangles into text for
// comparison. In the table tests each case gets a fresh setup object, but the messages list is
// shared, so it has to be cleared before a read whose messages are checked. The file name tests at
// the end work on strings alone and need no fixture.
class HardButtonSetupTest : public shelltest::ShellTest {
 protected:
  // Each call overwrites the same file, so a path from an earlier call then leads to the new text.
  // The temporary stream closes at the end of its statement, so the text is complete on disk
  // before the path is returned.
  CString Write(const std::string& text) {
    const std::string path = File("QLT5000Keys_Png.xml");
    std::ofstream(path, std::ios::binary) << text;
    return path.c_str();
  }
  // Joins the edges of all rectangles into one string, since RECT has no comparison of its own; a
  // failed check then prints the coordinates.
  static std::string Shown(const std::vector<RECT>& rects) {
    std::string text;
    for (const RECT& r : rects)
      text += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
              std::to_string(r.bottom) + ")";
    return text;
  }
  // The attributes go directly behind the tag name, so they must bring their own leading space, as
  // in " id=\"5\"".
  static std::string Button(int x, int y, int w, int h, const char* attributes = "") {
    return std::string("<BTN") + attributes + "><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) +
           "</Y><WIDTH>" + std::to_string(w) + "</WIDTH><HEIGHT>" + std::to_string(h) + "</HEIGHT></BTN>";
  }
};

// The files give position and size, the expected rectangles give edges: X 10 with WIDTH 30 ends at
// 40, and Y 20 with HEIGHT 40 ends at 60. Element names such as COORDS and BTN may be in lower
// case, and X may sit inside a nested element, but the colour value must match in case.
TEST_F(HardButtonSetupTest, ReadsTheButtonsInTheirOrderWithTheFrameStyle) {
  const std::string unset = "(-1,-1,-1,-1)";
  struct Case {
    const char* what;
    std::string file;
    // Size of the vector handed to the reader. It limits how many buttons are taken: further ones
    // are dropped, and missing ones leave their entries alone.
    size_t keys;
    int result;
    std::string rects;
    DWORD frame;
    int buttons;
  } cases[] = {
      {"one button", "<COORDS FRAME_COLOR=\"BLACK\">" + Button(10, 20, 30, 40) + "</COORDS>", 2, 1,
       "(10,20,40,60)" + unset, kBlackFrame, 1},
      {"the root in lower case, black in lower case is white",
       "<coords FRAME_COLOR=\"black\">" + Button(1, 2, 3, 4) + "</coords>", 1, 1, "(1,2,4,6)", kWhiteFrame, 1},
      {"thick black", "<COORDS FRAME_COLOR=\"THICKBLACK\">" + Button(0, 0, 1, 1) + "</COORDS>", 1, 1, "(0,0,1,1)",
       kThickBlackFrame, 1},
      {"no frame colour", "<COORDS>" + Button(5, 5, 5, 5) + "</COORDS>", 1, 1, "(5,5,10,10)", kWhiteFrame, 1},
      {"only a page screen",
       "<COORDS><PAGE_SCREEN><X>1</X><Y>1</Y><WIDTH>9</WIDTH><HEIGHT>9</HEIGHT></PAGE_SCREEN></COORDS>", 2, 1,
       unset + unset, kWhiteFrame, 0},
      {"three buttons for five keys",
       "<COORDS>" + Button(1, 1, 1, 1) + Button(2, 2, 2, 2) + Button(3, 3, 3, 3) + "</COORDS>", 5, 1,
       "(1,1,2,2)(2,2,4,4)(3,3,6,6)" + unset + unset, kWhiteFrame, 1},
      {"seven buttons for two keys",
       "<COORDS>" + Button(1, 1, 1, 1) + Button(2, 2, 2, 2) + Button(3, 3, 3, 3) + Button(4, 4, 4, 4) + "</COORDS>", 2,
       1, "(1,1,2,2)(2,2,4,4)", kWhiteFrame, 1},
      {"ids do not order the keys",
       "<COORDS>" + Button(5, 5, 1, 1, " id=\"5\"") + Button(1, 1, 1, 1, " id=\"1\" name=\"Menu\"") + "</COORDS>", 2, 1,
       "(5,5,6,6)(1,1,2,2)", kWhiteFrame, 1},
      {"comments, text and other elements are passed over",
       "<COORDS><!-- keys "
       "-->text<OTHER/><btn><GROUP><X>7</X></GROUP><Y>8</Y><WIDTH>1</WIDTH><HEIGHT>2</HEIGHT></btn></COORDS>",
       1, 1, "(7,8,8,10)", kWhiteFrame, 1},
  };
  for (const Case& c : cases) {
    CHardButtonImageSetup setup;
    // The -1 edges mark entries the reader did not write. With three buttons for five keys the
    // last two must still show them.
    std::vector<RECT> rects(c.keys, RECT{-1, -1, -1, -1});
    messages.clear();
    EXPECT_EQ(setup.ReadButtonRects(Write(c.file), rects), c.result) << c.what;
    EXPECT_EQ(Shown(rects), c.rects) << c.what;
    EXPECT_EQ(setup.GetFrameStyle(), c.frame) << c.what;
    // A file with only a page screen is read with result 1 and still has no buttons, so this flag
    // is separate from the result.
    EXPECT_EQ(setup.HasButtons(), c.buttons) << c.what;
    EXPECT_TRUE(messages.empty()) << c.what;
  }
}

TEST_F(HardButtonSetupTest, RefusesDamagedFilesWithTheirMessages) {
  struct Case {
    const char* what;
    std::string file;
    std::string message;  // empty: none
  } cases[] = {
      {"not well-formed", "<COORDS><BTN>", ""},
      {"empty", "", ""},
      {"another root", "<KEYS>" + Button(1, 1, 1, 1) + "</KEYS>", "Not a recognized HardButton Setup file"},
      {"letters for a coordinate", "<COORDS><BTN><X>ten</X><Y>1</Y><WIDTH>1</WIDTH><HEIGHT>1</HEIGHT></BTN></COORDS>",
       "HardButtonDlgSetup - Internal COM Error: Type mismatch."},
      {"case-sensitive coordinate names",
       "<COORDS><BTN><x>1</x><Y>1</Y><Width>1</Width><HEIGHT>1</HEIGHT></BTN></COORDS>",
       "HardButtonDlgSetup - Internal COM Error: Type mismatch."},
      {"a number past 32 bits",
       "<COORDS><BTN><X>4294967296</X><Y>1</Y><WIDTH>1</WIDTH><HEIGHT>1</HEIGHT></BTN></COORDS>",
       "HardButtonDlgSetup - Internal COM Error: Type mismatch."},
  };
  // Every file here gives 0. Text that is not well-formed, or empty, fails silently, while a wrong
  // root or an unreadable coordinate gives exactly one message.
  for (const Case& c : cases) {
    CHardButtonImageSetup setup;
    std::vector<RECT> rects(1, RECT{-1, -1, -1, -1});
    messages.clear();
    EXPECT_EQ(setup.ReadButtonRects(Write(c.file), rects), 0) << c.what;
    if (c.message.empty())
      EXPECT_TRUE(messages.empty()) << c.what;
    else
      EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.what;
  }
  // A missing file: 0 and nothing said.
  CHardButtonImageSetup setup;
  // The rectangle's content does not matter here; only the result and the silence are checked.
  std::vector<RECT> rects(1);
  messages.clear();
  EXPECT_EQ(setup.ReadButtonRects(Path("missing.xml"), rects), 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(HardButtonSetupTest, ReadsTheFirstPageScreen) {
  CHardButtonImageSetup setup;
  RECT screen{};
  // The first screen runs from 40 to 40 + 640 = 680 and from 30 to 30 + 480 = 510. Had the second
  // one won, the result would be (0,0,1,1).
  const CString path = Write("<COORDS>" + Button(1, 1, 1, 1) +
                             "<PAGE_SCREEN><X>40</X><Y>30</Y><WIDTH>640</WIDTH><HEIGHT>480</HEIGHT></PAGE_SCREEN>"
                             "<PAGE_SCREEN><X>0</X><Y>0</Y><WIDTH>1</WIDTH><HEIGHT>1</HEIGHT></PAGE_SCREEN></COORDS>");
  EXPECT_EQ(setup.ReadPageScreenRect(path, screen), 1);
  EXPECT_EQ(Shown({screen}), "(40,30,680,510)");
  // Without one the rectangle stays; another root is refused with its
  // message.
  RECT kept{1, 2, 3, 4};
  // A missing page screen is no failure: the result is 1, so a caller can only tell by the
  // rectangle it passed in.
  EXPECT_EQ(setup.ReadPageScreenRect(Write("<COORDS>" + Button(1, 1, 1, 1) + "</COORDS>"), kept), 1);
  EXPECT_EQ(Shown({kept}), "(1,2,3,4)");
  messages.clear();
  EXPECT_EQ(setup.ReadPageScreenRect(Write("<SCREEN/>"), kept), 0);
  EXPECT_EQ(messages, std::vector<std::string>{"Page Image Coordinates Not found HardButton Setup file"});
}

// The ending is replaced where it stands, in any case: "a.bmp.png" becomes "a_Bmp.xml.png" because
// .bmp is found and .png stays behind it. A name with neither ending is unchanged.
TEST(HardButtonSetupName, FollowsThePictureAndStaysInItsFolder) {
  struct Case {
    const char* picture;
    const char* name;
    const char* path;
  } cases[] = {
      {"QLT5000Keys.png", "QLT5000Keys_Png.xml", "/images/QLT5000Keys_Png.xml"},
      {"Keys.BMP", "Keys_Bmp.xml", "/images/Keys_Bmp.xml"},
      {"a.bmp.png", "a_Bmp.xml.png", "/images/a_Bmp.xml.png"},
      {"Keys.gif", "Keys.gif", "/images/Keys.gif"},
      {"../Keys.png", "../Keys_Png.xml", ""},
      {"sub\\Keys.png", "sub\\Keys_Png.xml", ""},
      {"C:Keys.png", "C:Keys_Png.xml", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetupFileName(c.picture), c.name) << c.picture;
    // The name is still formed for a picture with a folder or drive part, but the path comes back
    // empty, as it does for an empty name.
    EXPECT_EQ(SetupFilePath("/images", c.picture), c.path) << c.picture;
  }
}

}  // namespace
