// The control library's catalogue: the favourites file byte for byte,
// categories, image kinds, descriptions read from the controls folders and
// the shipped library.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "qvapp/appmsgbox.h"
#include "qvcontrollib/flashctrlmgr.h"
#include "qvtest/testsupport.h"
#include "qvui/msgbox.h"

namespace fs = std::filesystem;

namespace {

// Creates the parent folders first, because an ofstream creates none and would fail without a
// word. Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
// statement, so the file is complete when a load follows.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// One name serves as control name and movie: "Knob" gives the movie Knob.swf. The text in extra
// goes in unescaped just before the closing root tag, so a caller passes finished markup.
std::string Description(const std::string& name, const std::string& category, const std::string& extra = "") {
  return "<?xml version=\"1.0\"?>\n<root><TargetControl>" + name + ".swf</TargetControl><ControlName>" + name +
         "</ControlName><CategoryName>" + category + "</CategoryName>" + extra + "</root>\n";
}

// Message boxes are recorded instead of shown.
class Boxes {
 public:
  // The presenter holds a pointer to this object, so a Boxes has to stay where it is for as long
  // as boxes can appear. Each request is answered with IDOK, so the code that asked goes on
  // without a user.
  Boxes() {
    SetQuietMode(0);
    qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& r) {
      texts.push_back(std::string(r.text.GetString()));
      return IDOK;
    });
  }
  // Takes the presenter away before texts is destroyed; a box shown later would otherwise write
  // into a dead vector.
  ~Boxes() { qv::ui::SetMessageBoxPresenter({}); }
  std::vector<std::string> texts;
};

TEST(ControlLibrary, FavoritesFileIsTheArchiveFormOfAStringArray) {
  qvtest::TempDir dir;
  CFlashCtrlMgr mgr;
  mgr.SetFolder(0, dir.path().string().c_str());
  mgr.AddFavorite("Button");
  mgr.AddFavorite("");
  // 300 characters are more than a one-byte length can hold, which forces the long form: 300 is
  // 0x012C, stored low byte first as 2C 01.
  mgr.AddFavorite(CString('x', 300));
  mgr.SaveFavorites();
  // Count 3; "Button" with a one-byte length; the empty name; a 300-byte
  // name behind 0xFF and a 16-bit length.
  std::vector<BYTE> expected = qvtest::Bytes("03 00 06 'Button' 00 FF 2C 01");
  expected.insert(expected.end(), 300, 'x');
  EXPECT_EQ(qvtest::Hex(qvtest::ReadFileBytes(dir.file("Favorites.bin"))), qvtest::Hex(expected));

  // A second manager does the reading, so the three names below can have come from the file and
  // from nowhere else.
  CFlashCtrlMgr again;
  again.SetFolder(0, dir.path().string().c_str());
  again.LoadFavorites();
  ASSERT_EQ(again.GetFavorites().GetSize(), 3);
  EXPECT_EQ(again.FindFavorite("Button"), 0);
  EXPECT_EQ(again.FindFavorite(""), 1);
  EXPECT_EQ(again.GetFavorites()[2].GetLength(), 300);
}

TEST(ControlLibrary, FavoritesAreReadFromAHandMadeFile) {
  qvtest::TempDir dir;
  qvtest::WriteFileBytes(dir.file("Favorites.bin"), qvtest::Bytes("02 00 05 'Gauge' 06 'Slider'"));
  CFlashCtrlMgr mgr;
  mgr.SetFolder(0, dir.path().string().c_str());
  // Added before the load to show that a good file replaces the list instead of extending it: two
  // names remain, not three.
  mgr.AddFavorite("Old");
  mgr.LoadFavorites();
  ASSERT_EQ(mgr.GetFavorites().GetSize(), 2);
  EXPECT_EQ(mgr.GetFavorites()[0], "Gauge");
  EXPECT_EQ(mgr.GetFavorites()[1], "Slider");
  mgr.RemoveFavorite("Gauge");
  // Removing a name that is not in the list changes nothing; the count of one below comes from
  // removing Gauge alone.
  mgr.RemoveFavorite("Missing");
  ASSERT_EQ(mgr.GetFavorites().GetSize(), 1);
  EXPECT_EQ(mgr.FindFavorite("Slider"), 0);
  EXPECT_EQ(mgr.FindFavorite("Gauge"), -1);
}

TEST(ControlLibrary, MissingOrDamagedFavoritesLeaveTheListAsItIs) {
  qvtest::TempDir dir;
  CFlashCtrlMgr mgr;
  mgr.SetFolder(0, dir.path().string().c_str());
  mgr.AddFavorite("Kept");
  mgr.LoadFavorites();  // no file
  EXPECT_EQ(mgr.GetFavorites().GetSize(), 1);
  // The count promises five names, and the first one promises three characters where two follow.
  // The load must notice the end of the file before it gives up the old list, so neither "ab" nor
  // an empty list may show up afterwards.
  qvtest::WriteFileBytes(dir.file("Favorites.bin"), qvtest::Bytes("05 00 03 'ab'"));  // cut short
  mgr.LoadFavorites();
  ASSERT_EQ(mgr.GetFavorites().GetSize(), 1);
  EXPECT_EQ(mgr.GetFavorites()[0], "Kept");
}

// The result is a running number, not the place in the list: DSP12-x lands at index 2 and still
// gets 5. With position 0 a name goes to the end. With a position it goes before the first
// category of a higher number, so 12 lands before DSP20-z, and 30, finding none higher, lands just
// before DataSources. A duplicate, an empty name, Page, Subpage and Deprecated give -1 and leave
// the list alone.
TEST(ControlLibrary, AddCategoryKeepsNumberedCategoriesInOrderAndDataSourcesLast) {
  struct Case {
    const char* name;
    int position;
    int result;
    const char* after;  // the categories afterwards, joined by ","
  } cases[] = {
      {"A", 0, 0, "A"},
      {"DSP5-y", 0, 1, "A,DSP5-y"},
      {"DSP20-z", 0, 2, "A,DSP5-y,DSP20-z"},
      {"Favorites", 0, 3, "A,DSP5-y,DSP20-z,Favorites"},
      {"DataSources", 0, 4, "A,DSP5-y,DSP20-z,Favorites,DataSources"},
      {"DSP12-x", 12, 5, "A,DSP5-y,DSP12-x,DSP20-z,Favorites,DataSources"},
      {"DSP30-w", 30, 6, "A,DSP5-y,DSP12-x,DSP20-z,Favorites,DSP30-w,DataSources"},
      {"A", 0, -1, "A,DSP5-y,DSP12-x,DSP20-z,Favorites,DSP30-w,DataSources"},
      {"", 0, -1, "A,DSP5-y,DSP12-x,DSP20-z,Favorites,DSP30-w,DataSources"},
      {"Page", 0, -1, "A,DSP5-y,DSP12-x,DSP20-z,Favorites,DSP30-w,DataSources"},
      {"Subpage", 0, -1, "A,DSP5-y,DSP12-x,DSP20-z,Favorites,DSP30-w,DataSources"},
      {"Deprecated", 0, -1, "A,DSP5-y,DSP12-x,DSP20-z,Favorites,DSP30-w,DataSources"},
      // Added again, DataSources moves to the end and the counter stays.
      {"B", 0, 7, "A,DSP5-y,DSP12-x,DSP20-z,Favorites,DSP30-w,DataSources,B"},
      {"DataSources", 0, 7, "A,DSP5-y,DSP12-x,DSP20-z,Favorites,DSP30-w,B,DataSources"},
  };
  // One manager goes through all the rows, so each row starts from the list the row before it
  // left. A row moved or removed changes what the later ones must expect.
  CFlashCtrlMgr mgr;
  EXPECT_EQ(mgr.GetCategoryCounter(), -1);
  for (const Case& c : cases) {
    EXPECT_EQ(mgr.AddCategory(c.name, c.position), c.result) << c.name;
    CString joined;
    for (const CString& name : mgr.GetCategories()) joined += (joined.IsEmpty() ? "" : ",") + name;
    EXPECT_EQ(std::string(joined.GetString()), c.after) << c.name;
  }
}

// The label is what follows the bracket, compared without regard to case and without the blank
// before it: "DSP3-[Mixer] Room" matches "ROOM".
TEST(ControlLibrary, CategoryLabelsAndNumbersComeFromTheTextAfterTheBracket) {
  CFlashCtrlMgr mgr;
  mgr.AddCategory("Buttons", 0);
  mgr.AddCategory("DSP3-[Mixer] Room", 0);
  mgr.AddCategory("DSP7-[Amp] room", 0);
  EXPECT_EQ(mgr.CountCategoriesWithLabel("ROOM"), 2);
  EXPECT_EQ(mgr.CountCategoriesWithLabel("Buttons"), 0);  // no "-": not numbered
  // Both numbered categories carry this label; the number comes from the first of them, 3 and not
  // 7.
  EXPECT_EQ(mgr.GetCategoryNumber("room"), 3);
  EXPECT_EQ(mgr.GetCategoryNumber("hall"), -1);
  // Unlike the label, the whole name is compared with its case, so the lower-case spelling on the
  // next line is not found.
  EXPECT_EQ(mgr.GetCategoryIndex("DSP7-[Amp] room"), 2);
  EXPECT_EQ(mgr.GetCategoryIndex("dsp7-[amp] room"), -1);
  // There are three categories, so 9 is past the end; the answer is an empty name and no failure.
  EXPECT_EQ(mgr.GetCategoryName(9), "");
}

// Rows that pin down the comparison: "a.wbmp" is 9 although it also ends in "bmp", so the longer
// ending has to win. "png" without a dot is still 4, so the dot is not required, while "a.pn" and
// the empty name give 0.
TEST(ControlLibrary, ImageKindFollowsTheExtensionWithoutRegardToCase) {
  struct Case {
    const char* name;
    int kind;
  } cases[] = {{"a.bmp", 1},  {"a.BMP", 1},  {"a.wbmp", 9}, {"a.gif", 2},  {"a.jpg", 3},  {"a.JPEG", 3}, {"a.png", 4},
               {"a.ico", 5},  {"a.tif", 6},  {"a.TIFF", 6}, {"a.tga", 7},  {"a.pcx", 8},  {"a.wmf", 10}, {"a.emf", 10},
               {"a.j2k", 11}, {"a.jp2", 11}, {"a.j2c", 12}, {"a.jpc", 12}, {"a.pgx", 13}, {"a.pnm", 14}, {"a.pgm", 14},
               {"a.ppm", 14}, {"a.ras", 15}, {"a.xyz", 0},  {"png", 4},    {"", 0},       {"a.pn", 0}};
  for (const Case& c : cases) EXPECT_EQ(CFlashCtrlMgr::GetImageKind(c.name), c.kind) << c.name;
}

TEST(ControlLibrary, ScanReadsDescriptionsOfTheControlsFolders) {
  qvtest::TempDir dir;
  const fs::path sys = dir.path() / "sys", user = dir.path() / "Pelix" / "UserCtrls";
  WriteText(sys / "controls" / "Knob.xml",
            Description("Knob", "Dials", "<Thumbnail>knob.png</Thumbnail><HelpID>42</HelpID>"));
  WriteText(sys / "controls" / "Dial.xml", Description("Dial", "Dials", "<Thumbnail></Thumbnail>"));
  // The leading ~ keeps this file out of the scan. Six descriptions are written in the two
  // folders, and five are counted below.
  WriteText(sys / "controls" / "~Backup.xml", Description("Backup", "Dials"));
  WriteText(sys / "controls" / "Feed.xml", Description("Feed", "Sources",
                                                       "<IsDataSource>true</IsDataSource><IsDataSourceControl>true"
                                                       "</IsDataSourceControl><DataSourceType>Camera</DataSourceType>"
                                                       "<DataSourceMaxInstances>4</DataSourceMaxInstances>"));
  WriteText(sys / "controls" / "Old.xml", Description("Old", "Deprecated"));
  WriteText(sys / "icons" / "knob.png", "png");
  WriteText(user / "controls" / "Mine.xml", Description("Mine", "Dials", "<Thumbnail>mine.png</Thumbnail>"));

  // Declared before the manager that keeps a pointer to it, so it is destroyed after the manager.
  struct Host : CFlashCtrlHost {
    void AddControlHelpId(const CString& name, const CString& id) override { help += name + "=" + id + ";"; }
    CString help;
  } host;
  CFlashCtrlMgr mgr;
  mgr.SetHost(&host);
  mgr.SetFolder(0, sys.string().c_str());
  mgr.SetFolder(1, user.string().c_str());
  // Four from the system folder and one from the user's; the file with the ~ does not count.
  EXPECT_EQ(mgr.LoadControls(), 5);
  ASSERT_EQ(mgr.GetControlCount(), 5);
  // The data source comes after the other controls of its folder.
  const char* order[] = {"Dial", "Knob", "Old", "Feed", "Mine"};
  // Inside a folder the controls come by file name, with the data source behind them. The user
  // folder follows as a whole, which is why Mine comes after Feed.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(mgr.GetControl(i)->m_strControlName, order[i]) << i;

  const CFlashCtrlProp* knob = mgr.GetControlByName("Knob");
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->m_strMovieName, "Knob.swf");
  // No Knob.swf was written, so the movie path is put together from the folder of the description
  // without asking whether the file exists.
  EXPECT_EQ(knob->m_strMoviePath, CString((sys / "controls" / "Knob.swf").string().c_str()));
  EXPECT_EQ(knob->m_strDescFile, CString((sys / "controls" / "Knob.xml").string().c_str()));
  EXPECT_EQ(knob->m_strThumbnailPath, CString((sys / "icons" / "knob.png").string().c_str()));
  EXPECT_EQ(knob->m_strHelpId, "42");
  // The first control of a new category has the number AddCategory gave.
  EXPECT_EQ(mgr.GetControlByName("Dial")->m_nCategoryNumber, 0);
  EXPECT_EQ(knob->m_nCategoryNumber, 0);
  // An empty Thumbnail element must give an empty path, not the icons folder itself.
  EXPECT_EQ(mgr.GetControlByName("Dial")->m_strThumbnailPath, "");
  // Found nowhere, a thumbnail still names the system icons folder.
  EXPECT_EQ(mgr.GetControlByName("Mine")->m_strThumbnailPath, CString((sys / "icons" / "mine.png").string().c_str()));
  const CFlashCtrlProp* feed = mgr.GetControlByName("Feed");
  // The description says "Sources"; the data source flags override that category.
  EXPECT_EQ(feed->m_strCategory, "DataSources");
  EXPECT_EQ(feed->m_strDataSourceType, "Camera");
  EXPECT_EQ(feed->m_nDataSourceMax, 4);
  EXPECT_EQ(mgr.GetControlByName("Old")->m_strCategory, "Deprecated");
  // Knob is the one description with a HelpID. Controls without one are not passed to the host, or
  // the text would hold entries with nothing after the "=".
  EXPECT_EQ(host.help, "Knob=42;");

  CString categories;
  for (const CString& name : mgr.GetCategories()) categories += name + ";";
  // Favorites and DataSources stand at the end though no description names them. Deprecated is
  // missing because AddCategory refuses it, even though the control Old keeps it as its category.
  EXPECT_EQ(categories, "Dials;Favorites;DataSources;");
  // The control exists, but in Dials; name and category both have to match.
  EXPECT_EQ(mgr.FindControl("Knob", "Other"), nullptr);
  EXPECT_EQ(mgr.FindControlByMovie("Dials", "Dial.swf"), mgr.GetControlByName("Dial"));
  mgr.RemoveCategoryControls("Dials");
  // Dial, Knob and Mine were in Dials, whichever folder they came from; Old and Feed remain.
  EXPECT_EQ(mgr.GetControlCount(), 2);
}

TEST(ControlLibrary, ABadDescriptionIsReportedAndKeptWithItsFileOnly) {
  qvtest::TempDir dir;
  WriteText(dir.path() / "controls" / "Broken.xml", "<root><ControlName>Broken</root>");
  // Well-formed, unlike Broken.xml, but with the wrong root tag. The two files take the two
  // different ways to fail.
  WriteText(dir.path() / "controls" / "Other.xml", "<?xml version=\"1.0\"?><library/>");
  Boxes boxes;
  CFlashCtrlMgr mgr;
  mgr.SetFolder(0, dir.path().string().c_str());
  EXPECT_EQ(mgr.LoadControls(), 2);
  EXPECT_TRUE(boxes.texts.empty());
  const std::string controls = (dir.path() / "controls").string();
  ASSERT_EQ(mgr.Problems().size(), 1u);
  // Both files share one line, in the order of their names. Column 26 is where the wrong end tag
  // begins: <root> takes 6 characters, <ControlName> 13 and "Broken" 6, together 25.
  EXPECT_EQ(mgr.Problems()[0], "WARNING! 2 control descriptions cannot be read and were skipped: " + controls +
                                   "/Broken.xml is no well-formed XML: Error reading end tag. (line 1, column 26); " +
                                   controls + "/Other.xml: the root tag of the xml file is not recognized.");
  // A description that failed still takes a place in the list, with an empty name and the path of
  // its file. Code that walks the controls has to expect entries without a name.
  ASSERT_EQ(mgr.GetControlCount(), 2);
  EXPECT_EQ(mgr.GetControl(0)->m_strControlName, "");
  EXPECT_EQ(mgr.GetControl(0)->m_strDescFile, CString((dir.path() / "controls" / "Broken.xml").string().c_str()));
}

// Names from a description stay inside the library's folders: a thumbnail
// or a movie named outside them gives no path there.
TEST(ControlLibrary, NamesFromADescriptionStayInsideTheLibrary) {
  qvtest::TempDir dir;
  WriteText(dir.path() / "sys" / "controls" / "Out.xml",
            Description("../../../etc/passwd", "Keys", "<Thumbnail>../../../../etc/passwd</Thumbnail>"));
  // A rooted name is a case of its own: std::filesystem drops the folder on the left when the
  // right side of a join begins with a slash, so looking for ".." alone would not catch it.
  WriteText(dir.path() / "sys" / "controls" / "Rooted.xml",
            "<root><TargetControl>/etc/x.swf</TargetControl><ControlName>Rooted</ControlName>"
            "<Thumbnail>/etc/passwd</Thumbnail></root>");
  CFlashCtrlMgr mgr;
  mgr.SetFolder(0, (dir.path() / "sys").string().c_str());
  mgr.LoadControls();
  const CString controls((dir.path() / "sys" / "controls").string().c_str());
  // The control is found under the name as written. A name is only text here; the limits apply
  // where a path is built from it.
  const CFlashCtrlProp* out = mgr.GetControlByName("../../../etc/passwd");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->m_strThumbnailName, "../../../../etc/passwd");
  EXPECT_EQ(out->m_strThumbnailPath, "");
  // The movie path falls back to the controls folder itself, whereas the thumbnail path becomes
  // empty.
  EXPECT_EQ(out->m_strMoviePath, controls);
  const CFlashCtrlProp* rooted = mgr.GetControlByName("Rooted");
  ASSERT_NE(rooted, nullptr);
  EXPECT_EQ(rooted->m_strThumbnailPath, "");
  EXPECT_EQ(rooted->m_strMoviePath, controls);
}

// Files that once stopped every start: a folder named like a description,
// descriptions nested far deeper than any control is, and hundreds of
// damaged ones. The load goes on, reads the good control, asks nothing and
// sums the rest up in one line.
TEST(ControlLibrary, DamagedDescriptionsAreSkippedWithOneSummaryLine) {
  qvtest::TempDir dir;
  const fs::path controls = dir.path() / "controls";
  WriteText(controls / "Good.xml", Description("Good", "Keys"));
  fs::create_directories(controls / "Folder.xml");
  std::string deep = "<root>";
  for (int i = 0; i < 40000; ++i) deep += "<a>";
  WriteText(controls / "Deep.xml", deep);
  // Counting from 1000 gives each name four digits, so the order by name is also the order by
  // number and the summary can be foretold.
  for (int i = 0; i < 300; ++i) WriteText(controls / ("Z" + std::to_string(1000 + i) + ".xml"), "<root><a></root>");
  Boxes boxes;
  CFlashCtrlMgr mgr;
  mgr.SetFolder(0, dir.path().string().c_str());
  // 303 is Good, Deep, Folder and the 300 Z files. The summary counts 302, all but Good.
  EXPECT_EQ(mgr.LoadControls(), 303);
  EXPECT_TRUE(boxes.texts.empty());
  ASSERT_NE(mgr.GetControlByName("Good"), nullptr);
  EXPECT_EQ(mgr.GetControlByName("Good")->m_strCategory, "Keys");
  ASSERT_EQ(mgr.Problems().size(), 1u);
  const std::string c = controls.string();
  // The line names the first five files and counts the others: 302 less Deep, Folder and three Z
  // files leaves 297. In the Z files <root> and <a> take 9 characters, so the wrong end tag stands
  // at column 10.
  EXPECT_EQ(mgr.Problems()[0],
            "WARNING! 302 control descriptions cannot be read and were skipped: " + c +
                "/Deep.xml nests deeper than 256 elements at line 1; " + c + "/Folder.xml is no file; " + c +
                "/Z1000.xml is no well-formed XML: Error reading end tag. (line 1, column 10); " + c +
                "/Z1001.xml is no well-formed XML: Error reading end tag. (line 1, column 10); " + c +
                "/Z1002.xml is no well-formed XML: Error reading end tag. (line 1, column 10); "
                "and 297 more.");
  // Read again, the same line once more, not two.
  mgr.TakeProblems();
  // TakeProblems has just emptied the list, so the line counted below comes from this second load
  // alone.
  mgr.LoadControls();
  EXPECT_EQ(mgr.Problems().size(), 1u);
}

// A description of 160,000 attributes on one element (1.8 MB), which once
// held every start for a minute: skipped at once, named in the summary.
TEST(ControlLibrary, ADescriptionOfTooManyAttributesIsSkippedAtOnce) {
  qvtest::TempDir dir;
  const fs::path controls = dir.path() / "controls";
  WriteText(controls / "Good.xml", Description("Good", "Keys"));
  std::string crowded = "<?xml version=\"1.0\"?>\n<root";
  // Each attribute has a name of its own, a0 to a159999, so the element cannot be refused for a
  // repeated attribute; its number of attributes is what counts.
  for (int i = 0; i < 160000; ++i) crowded += " a" + std::to_string(i) + "=\"" + std::to_string(i % 10) + "\"";
  crowded += "><ControlName>Crowd</ControlName></root>\n";
  WriteText(controls / "Crowd.xml", crowded);
  CFlashCtrlMgr mgr;
  mgr.SetFolder(0, dir.path().string().c_str());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(mgr.LoadControls(), 2);
  // A bound on real time: this fails if the work per attribute grows with the number already read.
  // The steady clock is not moved by a change of the system time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  ASSERT_NE(mgr.GetControlByName("Good"), nullptr);
  // Crowd is counted in the 2 above but keeps no name, because its entry holds the file alone.
  EXPECT_EQ(mgr.GetControlByName("Crowd"), nullptr);
  ASSERT_EQ(mgr.Problems().size(), 1u);
  EXPECT_EQ(mgr.Problems()[0], "WARNING! 1 control description cannot be read and was skipped: " + controls.string() +
                                   "/Crowd.xml holds an element of more than 256 attributes (line 2).");
}

TEST(ControlLibrary, DspControlsAreMadeFromTheirTemplates) {
  qvtest::TempDir dir;
  for (const char* name : {"DSP_Button", "DSP_FaderSlider", "DSP_VUMeter"})
    WriteText(dir.path() / "controls" / (std::string(name) + ".xml"),
              "<root><TargetControl>" + std::string(name) + "</TargetControl><IsDSP>true</IsDSP><ControlName>" + name +
                  "</ControlName><CategoryName>Whatever</CategoryName></root>");
  struct Host : CFlashCtrlHost {
    // The path is filled in either way; the return value tells whether a project is open.
    bool GetCurrentProject(CString& path) override {
      path = "/p/room.qvp";
      return open;
    }
    bool open = true;
  } host;
  CFlashCtrlMgr mgr;
  mgr.SetHost(&host);
  mgr.SetFolder(0, dir.path().string().c_str());
  // Has to come before AddDspControl, which builds its controls from the templates loaded here.
  mgr.LoadControls();
  mgr.AddCategory("DSP2-[Mixer] Hall", 2);
  // Type and style together choose the template: an Analog parameter becomes a fader with style 0
  // and a meter with style 1. A pair without a template gives 0 and adds nothing.
  struct Case {
    const char* type;
    int style;
    int result;
    const char* movie;
  } cases[] = {{"Digital", 0, 1, "DSP_Button"},
               {"Analog", 0, 1, "DSP_FaderSlider"},
               {"Analog", 1, 1, "DSP_VUMeter"},
               {"Analog", 2, 0, ""},
               {"Preset", 0, 0, ""},
               {"Level", 0, 0, ""}};
  for (const Case& c : cases) {
    CDspParameter p;
    p.m_nDataSourceNumber = 2;
    p.m_strType = c.type;
    p.m_nAnalogStyle = c.style;
    // Type and style go into the name to keep the rows apart. Under one shared name the second
    // Analog row would meet the control of the first and add nothing.
    p.m_strName.Format("Gain %s %d", c.type, c.style);
    EXPECT_EQ(mgr.AddDspControl("DSP2-[Mixer] Hall", p), c.result) << c.type << c.style;
    if (!c.result) continue;
    const CFlashCtrlProp* added = mgr.FindControl(p.m_strName, "DSP2-[Mixer] Hall");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_strMovieName, c.movie);
    EXPECT_EQ(added->m_strDspLabel, p.m_strName + ":DSP(2)");
    EXPECT_EQ(added->m_strProjectPath, "/p/room.qvp");
    EXPECT_EQ(added->m_nDataSourceNumber, 2);
    EXPECT_EQ(added->m_nCategoryNumber, mgr.GetCategoryIndex("DSP2-[Mixer] Hall"));
  }
  const int count = mgr.GetControlCount();
  CDspParameter again;
  again.m_nDataSourceNumber = 2;
  again.m_strType = "Digital";
  again.m_strName = "Gain Digital 0";
  // The result is 1 although nothing is added, so 1 means that the control is there, not that it
  // is new.
  EXPECT_EQ(mgr.AddDspControl("DSP2-[Mixer] Hall", again), 1);
  EXPECT_EQ(mgr.GetControlCount(), count);  // already there

  // Three controls were in the one category removed, so the result is no count of controls.
  EXPECT_EQ(mgr.UnloadDspControls("DSP"), 1);
  EXPECT_EQ(mgr.GetCategoryIndex("DSP2-[Mixer] Hall"), -1);
  EXPECT_EQ(mgr.GetControlCount(), 3);  // the templates stay
  host.open = false;
  EXPECT_EQ(mgr.AddDspControl("DSP2-[Mixer] Hall", again), 0);
  // Nothing is left to unload: the category went with the first call, and the templates do not
  // count.
  EXPECT_EQ(mgr.UnloadDspControls("DSP"), 0);
}

TEST(ControlLibrary, TheShippedLibraryHoldsItsControlsWithThumbnails) {
  qvtest::TempDir dir;
  // Works on a copy, so that packages unpacked by the load leave the shipped folder as it is.
  fs::copy(QV_CONTROLS_DIR, dir.path(), fs::copy_options::recursive);
  Boxes boxes;
  CFlashCtrlMgr mgr;
  mgr.SetFolder(0, dir.path().string().c_str());
  mgr.SetFolder(2, (dir.path() / "temp").string().c_str());
  mgr.Load("", 0);
  EXPECT_TRUE(boxes.texts.empty());
  EXPECT_TRUE(mgr.Problems().empty());
  const char* names[] = {"Button",
                         "Slider",
                         "Gauge",
                         "Label",
                         "Image",
                         "List",
                         "Subpage Reference",
                         "Subpage List",
                         "Advanced Button",
                         "Image Object",
                         "Border",
                         "EmbeddedVideo",
                         "Formatted Text",
                         "Fader Slider Horizontal",
                         "Fader Slider Vertical",
                         "Liquid Gauge Horizontal",
                         "Liquid Gauge Vertical"};
  for (const char* name : names) {
    const CFlashCtrlProp* entry = mgr.GetControlByName(name);
    ASSERT_NE(entry, nullptr) << name;
    // A path alone proves nothing, since a thumbnail found nowhere also gets one; the file itself
    // has to be there.
    EXPECT_TRUE(fs::is_regular_file(entry->m_strThumbnailPath.GetString())) << name;
    EXPECT_EQ(CFlashCtrlMgr::GetImageKind(entry->m_strThumbnailName), 4) << name;
  }
  CString categories;
  for (const CString& name : mgr.GetCategories()) categories += name + ";";
  // In the order of the first control of each, by file name.
  EXPECT_EQ(categories, "Buttons;Display;Analog;Lists;Favorites;DataSources;");
  ASSERT_EQ(mgr.GetThemes().size(), 1u);
  // Spelled with other case on purpose: themes are found by file name without regard to it.
  const CFlashThemeProp* theme = mgr.FindThemeByName("carbon.XML");
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->m_strTitle, "Carbon");
  EXPECT_EQ(theme->m_strFolder, CString((dir.path() / "temp" / "themes" / "Carbon [System]").string().c_str()));
  EXPECT_TRUE(fs::is_regular_file(theme->m_strFilePath.GetString()));
  EXPECT_EQ(mgr.Load("", 3), 1);  // the theme package
}

}  // namespace
