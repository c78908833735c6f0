// Controls drawn with their packages' state pictures, in the colours and
// fonts of the page's theme.
#include "qvcontainer/container.h"

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "qvgdi/gdi.h"
#include "qvtest/testsupport.h"
#include "qvui/msgloop.h"

namespace qv::container {
namespace {

using qv::image::Image;
using qv::image::Rgba;

constexpr Rgba kFace{0x30, 0x40, 0x50, 255};
constexpr Rgba kFrame{0x90, 0xA0, 0xB0, 255};
constexpr Rgba kPressed{0x10, 0x60, 0xB0, 255};
constexpr Rgba kClear{0, 0, 0, 0};

std::string LookRequest(std::string_view name, std::vector<InvokeArg> args) { return FormatInvoke(name, args); }

std::string LookXml(std::string_view kind, std::string_view doc, int id) {
  return LookRequest("Set_Object_XML", {InvokeArg::String(kind), InvokeArg::String(doc), InvokeArg::Number(id)});
}

// A state picture of 40 x 20: a face with a one-pixel frame, its corner
// pixels clear.
Image StatePicture(Rgba face) {
  Image img(40, 20, face);
  for (int x = 0; x < 40; ++x) {
    img.SetPixel(x, 0, kFrame);
    img.SetPixel(x, 19, kFrame);
  }
  for (int y = 0; y < 20; ++y) {
    img.SetPixel(0, y, kFrame);
    img.SetPixel(39, y, kFrame);
  }
  for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 19}, {39, 19}}) img.SetPixel(x, y, kClear);
  return img;
}

void WritePng(const Image& img, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(qv::image::EncodePng(img, bytes));
  qvtest::WriteFileBytes(path, bytes);
}

COLORREF Ref(Rgba c) { return RGB(c.r, c.g, c.b); }

const char kManifest[] =
    "<LibraryManifest name=\"Test\">\n"
    "  <PictureColors><Color name=\"Face\" value=\"0x304050\"/><Color name=\"Frame\" value=\"0x90A0B0\"/>"
    "</PictureColors>\n"
    "  <Control name=\"Push\" description=\"controls/Push.xml\">\n"
    "    <State name=\"Normal\" picture=\"controls/Push_Normal.png\"/>\n"
    "    <State name=\"Pressed\" picture=\"controls/Push_Pressed.png\"/>\n"
    "  </Control>\n"
    "  <Control name=\"Stray\" description=\"controls/Stray.xml\">\n"
    "    <State name=\"Normal\" picture=\"../outside.png\"/>\n"
    "  </Control>\n"
    "</LibraryManifest>\n";

// A theme whose face is red and whose button style writes in 24-pixel
// bold green, left.
const char kTheme[] =
    "<Theme name=\"Ember\">\n"
    "  <Colors><Color name=\"Face\" value=\"0xC02010\"/><Color name=\"Frame\" value=\"0x90A0B0\"/></Colors>\n"
    "  <ControlStyles><Control Category=\"Buttons\" name=\"Push\"><Properties><StyleID>1</StyleID>"
    "<DefaultID>1</DefaultID></Properties></Control></ControlStyles>\n"
    "  <Styles>\n"
    "    <Style uid=\"1\" Name=\"Default\"><Font Type=\"Font\"><Name>DejaVu Sans</Name><IsBold>true</IsBold>"
    "<Size>24</Size><Color>#FF00FF00</Color><HorizontalAlign>Left</HorizontalAlign></Font></Style>\n"
    "    <Style uid=\"2\" Name=\"Quiet\"><Font Type=\"Font\"><Name>DejaVu Sans</Name><Size>10</Size>"
    "<Color>#0000FF</Color></Font></Style>\n"
    "  </Styles>\n"
    "</Theme>\n";

std::string PageDoc(const std::string& theme) {
  return "<Norvane>\n<Properties>\n<Pages>\n<Page uid='0'>\n<Properties><ObjectName>Main</ObjectName><PositionAndSize>"
         "<Width>320</Width><Height>240</Height></PositionAndSize><ThemeID>" +
         theme + "</ThemeID></Properties></Page>\n</Pages>\n</Properties>\n</Norvane>";
}

std::string PushDoc(int id, const std::string& rows) {
  return "<Child uid='" + std::to_string(id) +
         "'>\n<TargetControl>Push</TargetControl>\n<ControlName>Push</ControlName>\n<Properties>"
         "<PositionAndSize><Left>20</Left><Top>20</Top><Width>160</Width><Height>60</Height></PositionAndSize>" +
         rows + "</Properties>\n</Child>";
}

class ContainerLook : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "lib" / "controls");
    std::ofstream(dir.file("lib/LibraryManifest.xml")) << kManifest;
    WritePng(StatePicture(kFace), dir.file("lib/controls/Push_Normal.png"));
    WritePng(StatePicture(kPressed), dir.file("lib/controls/Push_Pressed.png"));
    WritePng(StatePicture(kPressed), dir.file("outside.png"));
    std::ofstream(dir.file("Ember.xml")) << kTheme;
    box.SetLogSink([this](const std::string& line) { log.push_back(line); });
    box.SetEventSink([](const std::string&) {});
  }
  void Load(const std::string& pageTheme, int projectTheme) {
    box.SetControlFolders({dir.file("lib")});
    const std::string themes = "<Properties>\n<Themes>\n<ProjectTheme>" + std::to_string(projectTheme) +
                               "</ProjectTheme>\n<Theme uid=\"0\" Type=\"Theme\">\n<Name>Plain.xml</Name>\n<Path>" +
                               dir.file("missing.xml") +
                               "</Path>\n</Theme>\n<Theme uid=\"1\" Type=\"Theme\">\n"
                               "<Name>Ember.xml</Name>\n<Path>" +
                               dir.file("Ember.xml") +
                               "</Path>\n</Theme>\n"
                               "</Themes>\n</Properties>";
    ASSERT_EQ(box.Call(LookXml("SetDefaultThemes", themes, 0)), kReplySuccess);
    ASSERT_EQ(box.Call(LookXml("SetDefaultPage", PageDoc(pageTheme), 0)), kReplySuccess);
  }
  void Place(const std::string& rows) {
    ASSERT_EQ(box.Call(LookXml("addChildToCurrentPage", PushDoc(1, rows), 1)), kReplySuccess);
  }
  // The page drawn; the colour at a page point.
  COLORREF At(int x, int y) {
    box.Draw(surface.dc());
    return GetPixel(surface.dc(), x, y);
  }
  // The rows of the control's box that hold a pixel of that colour.
  int RowsOf(COLORREF colour) {
    box.Draw(surface.dc());
    int rows = 0;
    for (int y = 20; y < 80; ++y)
      for (int x = 20; x < 180; ++x)
        if (GetPixel(surface.dc(), x, y) == colour) {
          ++rows;
          break;
        }
    return rows;
  }
  // The leftmost column of the control's box that holds that colour.
  int FirstColumnOf(COLORREF colour) {
    box.Draw(surface.dc());
    for (int x = 20; x < 180; ++x)
      for (int y = 20; y < 80; ++y)
        if (GetPixel(surface.dc(), x, y) == colour) return x;
    return -1;
  }

  qvtest::TempDir dir;
  Container box;
  std::vector<std::string> log;
  qv::gdi::DibSurface surface{320, 240};
};

TEST_F(ContainerLook, AControlIsDrawnWithItsStatePictureStretchedIntoItsBoxCornersKept) {
  Load("Plain.xml", 0);
  Place("");
  const COLORREF page = ThemeColours{}.page;
  EXPECT_EQ(At(100, 50), Ref(kFace));   // the middle
  EXPECT_EQ(At(20, 50), Ref(kFrame));   // the left edge
  EXPECT_EQ(At(179, 79), page);         // a clear corner shows the page
  EXPECT_EQ(At(178, 79), Ref(kFrame));  // beside it the frame, one pixel thick
  EXPECT_EQ(At(178, 78), Ref(kFace));
  EXPECT_EQ(At(181, 50), page);
  // The package picture outside its folder is left out and named.
  EXPECT_NE(box.Pictures().Find("Push", ""), nullptr);
  EXPECT_EQ(box.Pictures().Find("Stray", ""), nullptr);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("the picture ../outside.png does not read"), std::string::npos) << log[0];
}

// A library keeps its manifest in its "Controls" folder; the picture paths
// stay the library folder's, and a manifest an earlier program left in the
// folder itself is read only without the other.
TEST(ContainerLookLibrary, TheManifestOfTheControlsFolderComesFirstAndNamesPicturesOfTheLibraryFolder) {
  qvtest::TempDir dir;
  std::filesystem::create_directories(dir.path() / "lib" / "Controls");
  std::filesystem::create_directories(dir.path() / "lib" / "controls");
  std::filesystem::create_directories(dir.path() / "old" / "controls");
  WritePng(StatePicture(kFace), dir.file("lib/controls/Push_Normal.png"));
  WritePng(StatePicture(kPressed), dir.file("lib/controls/Push_Pressed.png"));
  WritePng(StatePicture(kFace), dir.file("old/controls/Push_Normal.png"));
  std::ofstream(dir.file("lib/Controls/LibraryManifest.xml")) << kManifest;
  std::string stale = kManifest;
  stale.replace(stale.find("0x304050"), 8, "0x010203");
  std::ofstream(dir.file("lib/LibraryManifest.xml")) << stale;
  std::ofstream(dir.file("old/LibraryManifest.xml")) << stale;
  for (const auto& [folder, face, states] :
       {std::tuple<const char*, COLORREF, std::size_t>{"lib", RGB(0x30, 0x40, 0x50), 2},
        std::tuple<const char*, COLORREF, std::size_t>{"old", RGB(0x01, 0x02, 0x03), 1}}) {
    SCOPED_TRACE(folder);
    PictureLibrary library;
    std::vector<std::string> problems;
    library.Read({dir.file(folder)}, problems);
    const ControlPictures* push = library.Find("Push", "");
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->states.size(), states);
    ASSERT_EQ(library.Colours().count("Face"), 1u);
    EXPECT_EQ(library.Colours().at("Face"), face);
    // The stray picture, and in the old library the missing pressed one.
    EXPECT_EQ(problems.size(), 3 - states) << (problems.empty() ? "" : problems[0]);
  }
}

TEST_F(ContainerLook, ThePreviewedStateShowsItsOwnPictureAndAStateWithoutOneTheNormalPictureAndItsName) {
  Load("Plain.xml", 0);
  struct Case {
    const char* rows;
    COLORREF face;
    bool named;  // the state's name drawn at the bottom right
  } cases[] = {
      {"", Ref(kFace), false},
      {"<PreviewModeState>Pressed</PreviewModeState>", Ref(kPressed), false},
      {"<PreviewState>1</PreviewState>", Ref(kPressed), false},  // the second state listed
      {"<PreviewModeState>Selected</PreviewModeState>", Ref(kFace), true},
      {"<PreviewState>4</PreviewState>", Ref(kFace), true},
  };
  const COLORREF text = ThemeColours{}.text;
  Place("");
  for (const Case& c : cases) {
    ASSERT_EQ(box.Call(LookXml("UpdateChildXML", PushDoc(1, c.rows), 1)), kReplySuccess);
    EXPECT_EQ(At(100, 30), c.face) << c.rows;
    // The bottom right quarter holds the name's letters or only the face.
    bool letters = false;
    for (int y = 60; y < 78 && !letters; ++y)
      for (int x = 120; x < 176 && !letters; ++x) letters = GetPixel(surface.dc(), x, y) == text;
    EXPECT_EQ(letters, c.named) << c.rows;
  }
}

TEST_F(ContainerLook, ThePagesThemeRecoloursThePictureAndWritesTheLabelInItsStylesFont) {
  Load("Ember.xml", 0);
  Place("<Label>Lights</Label>");
  const COLORREF green = RGB(0, 0xFF, 0);
  // The picture's face colour is the theme's "Face"; its frame the same.
  EXPECT_EQ(At(100, 25), RGB(0xC0, 0x20, 0x10));
  EXPECT_EQ(At(20, 50), Ref(kFrame));
  // The label in the style's colour, its letters as tall as its 24 pixels
  // ask (a 12-pixel default would cover about 9 rows), from the left.
  EXPECT_GE(RowsOf(green), 15);
  const int left = FirstColumnOf(green);
  EXPECT_GE(left, 20);
  EXPECT_LT(left, 40);
  // The label's own markup colour wins over the style's.
  ASSERT_EQ(box.Call(LookXml("UpdateChildXML",
                             PushDoc(1, "<Label>&lt;FONT color=\"#FF0000\"&gt;Lights&lt;/FONT&gt;</Label>"), 1)),
            kReplySuccess);
  EXPECT_GE(RowsOf(RGB(0xFF, 0, 0)), 15);
  EXPECT_EQ(RowsOf(green), 0);
  // A style the control names is its own: blue, small.
  ASSERT_EQ(box.Call(LookXml("UpdateChildXML", PushDoc(1, "<StyleID>2$Quiet</StyleID><Label>Lights</Label>"), 1)),
            kReplySuccess);
  EXPECT_EQ(RowsOf(green), 0);
  const int blue = RowsOf(RGB(0, 0, 0xFF));
  EXPECT_GT(blue, 3);
  EXPECT_LT(blue, 12);
}

// The style row of a shipped control ("Style", "uid-Name" as the grid
// writes it) and the paragraph the font bar's alignment puts around a label
// are drawn; a row naming no uid leaves the control's own style.
TEST_F(ContainerLook, TheControlsStyleRowAndItsLabelsParagraphAlignmentAreDrawn) {
  Load("Ember.xml", 0);
  Place("");
  const COLORREF green = RGB(0, 0xFF, 0), blue = RGB(0, 0, 0xFF);
  struct Case {
    const char* rows;
    COLORREF colour;  // the label's letters
    int from, to;     // the range of the letters' leftmost column
  } cases[] = {
      {"<Style>2-Quiet</Style><Label>Lights</Label>", blue, 70, 100},  // centred: the style gives no side
      {"<StyleID>2$Quiet</StyleID><Label>Lights</Label>", blue, 70, 100},
      {"<Style>Default</Style><Label>Lights</Label>", green, 20, 40},
      {"<Label>&lt;P align=\"right\"&gt;Lights&lt;/P&gt;</Label>", green, 90, 180},
      {"<Label>&lt;P ALIGN='center'&gt;Lights&lt;/P&gt;</Label>", green, 50, 80},
      {"<Style>2-Quiet</Style><Label>&lt;P align=\"left\"&gt;&lt;FONT size=\"24\"&gt;Lights&lt;/FONT&gt;&lt;/P&gt;"
       "</Label>",
       blue, 20, 40},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(box.Call(LookXml("UpdateChildXML", PushDoc(1, c.rows), 1)), kReplySuccess) << c.rows;
    EXPECT_GT(RowsOf(c.colour), 3) << c.rows;
    EXPECT_EQ(RowsOf(c.colour == green ? blue : green), 0) << c.rows;
    const int left = FirstColumnOf(c.colour);
    EXPECT_GE(left, c.from) << c.rows;
    EXPECT_LT(left, c.to) << c.rows;
  }
}

TEST_F(ContainerLook, ThePageThemeTheHostSetsWinsOverTheOneItsDocumentNamesAndTheProjectsStandsIn) {
  Load("", 1);  // the page names none: the project's theme, Ember
  Place("");
  EXPECT_EQ(At(100, 25), RGB(0xC0, 0x20, 0x10));
  ASSERT_EQ(box.Call(LookRequest("SetNewPageThemeID", {InvokeArg::Number(0)})), kReplySuccess);
  // Plain's file is not there: the pictures keep their own colours.
  EXPECT_EQ(At(100, 25), Ref(kFace));
  EXPECT_EQ(box.ShownTheme()->name, "Plain.xml");
  // (Only the stray picture is named: a theme file that is not there is
  // no fault of the drawing.)
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace qv::container
