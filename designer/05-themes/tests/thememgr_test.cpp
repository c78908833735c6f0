// The project theme manager: its record, the project theme taken from the
// library, applied to objects of every kind and to pages, styles defined
// and redefined from objects, and the file names beside the project.
#include <gtest/gtest.h>

#include <filesystem>

#include "qvapp/app.h"
#include "qvtest/writtenbuild.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themelibrary.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themepage.h"
#include "qvthemes/themeres.h"
#include "theme_test_support.h"

using namespace themetest;
using qvtest::Bytes;
using qvtest::Hex;

namespace {

// The three colours differ from one another, from the grey RGB(200, 200, 200) that AddObject gives
// a new object and from the white 0xFFFFFF of a fresh page. A face colour read back therefore
// tells whether the theme reached the object, and from which state of the style.
constexpr COLORREF kInactiveFace = RGB(1, 2, 3);
constexpr COLORREF kActiveFace = RGB(4, 5, 6);
constexpr COLORREF kPageBack = RGB(7, 8, 9);

// Fixture of the tests below. Its helpers put a theme into the library on disk and objects onto
// fake pages; the tests then drive project.manager and read the outcome from the objects, the
// pages and the counters of the fake project. gtest builds a new fixture for each test, so those
// counters start afresh.
class ThemeMgrTest : public ThemeTest {
 protected:
  void SetUp() override {
    ThemeTest::SetUp();
    // The version that records are stored under from here on. 6202 is 0x183A, which is why the
    // expected bytes below hold 3A 18 00 00. One test switches to 3000 after its setup; setting
    // the version here again keeps that from reaching the next test.
    qvtest::WriteAs(6202);
  }
  // The project closes before the program empties the graphic pool.
  void TearDown() override {
    // The member project is destroyed only after TearDown has returned, too late for the pool, so
    // its theme has to be let go by hand. A test may already have released it: a second release
    // changes nothing.
    project.manager->ReleaseProjectTheme();
    ThemeTest::TearDown();
  }
  // The library theme Blue of THEME-RICH: a default style "Style1" of
  // every kind, faces kInactiveFace / kActiveFace, the page style's
  // background kPageBack.
  void SaveLibraryTheme(const char* name = "Blue") {
    CTheme theme;
    theme.SetProgramThemes(&themes);
    theme.SetPanelTypeName("THEME-RICH");
    theme.SetName(name);
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    CObList* styles = theme.GetStyleList();
    // GetNext returns the style at pos and moves pos on, so the loop ends when pos turns null
    // after the last style.
    for (POSITION pos = styles->GetHeadPosition(); pos;) {
      auto* style = static_cast<CDrawObj*>(styles->GetNext(pos));
      // Page styles lie in the same list as the object styles and are told apart by their class.
      // They get one colour in both states, so a page background can't be mistaken for an object's
      // face.
      const bool page = dynamic_cast<CThemePage*>(style) != nullptr;
      if (CDrawObjPropState* s = style->GetInactivePropState(0)) s->SetFaceColor(page ? kPageBack : kInactiveFace);
      if (CDrawObjPropState* s = style->GetActivePropState(0)) s->SetFaceColor(page ? kPageBack : kActiveFace);
      qv::themes::SetReplaceGraphics(*style, TRUE);
    }
    // A failed ASSERT ends only this helper, not the test that called it, and it compiles only in
    // a function returning void. The caller then goes on and fails at its own LoadProjectTheme.
    // The library file is what remains of the theme: the object itself ends here.
    ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
  }
  // A new object of the class id on the page, following "Style1": of its
  // own class where the program has one, else of the kind object the
  // themes make for such kinds.
  static CDrawObj* AddObject(FakePage& page, int classId) {
    CDrawObj* object = nullptr;
    // Asked first, so that a kind without a class of its own still gets an object. The class id is
    // turned into a theme type for the stand-by object, because the two are different numberings.
    if (CQWNObjectFactory::FindClass(classId)) {
      CQWNObjectFactory factory;
      object = factory.NewObject(classId, TRUE, 0, 0, 40, 20);
    } else {
      object = new CThemeKindObject(qv::themes::ThemeTypeOfClassId(classId), CRect(0, 0, 40, 20));
    }
    if (!object) return nullptr;
    // The style is named twice: on the object and in each of its states. Both are needed, since
    // the manager reads and clears both, and one state may later be pointed at another style while
    // its neighbour keeps following this one.
    object->m_strThemeStyle = "Style1";
    // Either state may be null for some kinds, so each is checked before use.
    for (CDrawObjPropState* s : {object->GetInactivePropState(0), object->GetActivePropState(0)})
      if (s) {
        s->SetStyleName("Style1");
        // A grey that no library style holds. An object still showing it was not touched by the
        // theme.
        s->SetFaceColor(RGB(200, 200, 200));
      }
    page.objects.AddTail(object);
    return object;
  }
  FakeProject project{themes};
};

}  // namespace

// ---- The record ----------------------------------------------------------------------------

TEST_F(ThemeMgrTest, TheRecordWithoutThemeHoldsFourFields) {
  // The path is emptied so that the last field has a known form: its number 0B and a single zero
  // byte, the length of an empty string.
  project.manager->SetThemePath("");
  const auto bytes = Store([&](CArchive& ar) { project.manager->Serialize(ar); });
  // Each field is a four-byte number, low byte first, followed by its value. The count 4 includes
  // the field that carries it: 06, 09, 0A and 0B.
  EXPECT_EQ(Hex(bytes), Hex(Bytes("06 00 00 00 04 00 00 00"   // fields
                                  " 09 00 00 00 3A 18 00 00"  // version 6202
                                  " 0A 00 00 00 00 00 00 00"  // no theme
                                  " 0B 00 00 00 00")));       // theme path
  struct Case {
    int version;
    int without;
    int with;
  };
  CThemeMgr loaded(&project);
  // The versions stand on both sides of the two changes in the layout. The theme path is counted
  // from 3109 on, so 3108 has 3 fields where 3109 has 4; from 2399 down the manager has no fields
  // at all.
  for (const Case c : {Case{3109, 4, 5}, Case{3108, 3, 4}, Case{2400, 3, 4}, Case{2399, 0, 0}}) {
    EXPECT_EQ(project.manager->GetFieldCount(c.version), c.without) << c.version;
  }
  // An empty theme is enough to add the theme field: 4 fields become 5 at version 3109.
  project.manager->SetProjectTheme(std::make_unique<CTheme>());
  EXPECT_EQ(project.manager->GetFieldCount(3109), 5);
}

TEST_F(ThemeMgrTest, AProjectThemeReadsBackAndTakesTheProjectsTitle) {
  SaveLibraryTheme();
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  // The title is the project's file name without folder and extension, so /projects/Lobby.qvp
  // turns "Blue" into "Blue for Lobby".
  EXPECT_EQ(project.manager->GetProjectThemeName(), "Blue for Lobby");
  project.manager->SetThemePath(CString(Library().c_str()));
  const auto bytes = Store([&](CArchive& ar) { project.manager->Serialize(ar); });
  // Compares just the head, seven numbers of four bytes. Against the record without a theme, the
  // count is 5 instead of 4 and the value after 0A is 1 instead of 0; the theme's own data begins
  // after that.
  EXPECT_EQ(Hex(std::vector<BYTE>(bytes.begin(), bytes.begin() + 28)),
            Hex(Bytes("06 00 00 00 05 00 00 00 09 00 00 00 3A 18 00 00 0A 00 00 00 01 00 00 00 18 00 00 00")));

  // The same record in a copy saved as Hall.qvp: the name follows the title.
  FakeProject hall{themes};
  // The path must be set before the record is read, because reading derives the theme's name from
  // it.
  hall.path = "/projects/Hall.qvp";
  Load(bytes, [&](CArchive& ar) { hall.manager->Serialize(ar); });
  ASSERT_TRUE(hall.manager->HasProjectTheme());
  EXPECT_EQ(hall.manager->GetProjectThemeName(), "Blue for Hall");
  EXPECT_EQ(hall.manager->GetProjectTheme()->GetName(), "Blue for Hall");
  EXPECT_EQ(hall.manager->GetThemePath(), CString(Library().c_str()));
  // Equal style counts show that the theme came through the record itself; the hall never loaded
  // it from the library.
  EXPECT_EQ(hall.manager->GetProjectTheme()->GetStyleList()->GetCount(),
            project.manager->GetProjectTheme()->GetStyleList()->GetCount());
  // Written again, it holds the same theme (the name aside).
  hall.manager->GetProjectTheme()->SetName("Blue");
  // The whole record is compared here, so styles, version and theme path must match to the byte.
  // This works only with the name put back to "Blue": that is the name the lobby's record carries,
  // although its manager answers "Blue for Lobby".
  EXPECT_TRUE(Store([&](CArchive& ar) { hall.manager->Serialize(ar); }) == bytes);

  // A name whose title differs only in case stays; a path that is no
  // folder becomes the library folder.
  FakeProject lower{themes};
  lower.path = "/projects/LOBBY.qvp";
  // The full name is written into the theme this time, so the record already carries a title. Read
  // into LOBBY.qvp, "Lobby" and "LOBBY" count as the same title and the name is kept; otherwise it
  // would come out as "Blue for LOBBY".
  project.manager->GetProjectTheme()->SetName("Blue for Lobby");
  project.manager->SetThemePath("/no/such/folder");
  const auto moved = Store([&](CArchive& ar) { project.manager->Serialize(ar); });
  Load(moved, [&](CArchive& ar) { lower.manager->Serialize(ar); });
  EXPECT_EQ(lower.manager->GetProjectThemeName(), "Blue for Lobby");
  // The record carried /no/such/folder. Reading checks that the folder exists and falls back to
  // the library folder, without a message to the user.
  EXPECT_EQ(lower.manager->GetThemePath(), CString(Library().c_str()));
  EXPECT_TRUE(messages.empty());
}

TEST_F(ThemeMgrTest, ARecordOfBefore3109EndsAfterTheTheme) {
  SaveLibraryTheme();
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  // A date style's state is in the plain form, which this program writes
  // with the fields of its own build: under a version of 3000 it would be
  // a record no reader of that version takes.
  project.manager->GetProjectTheme()->DeleteStyle("Date", "Style1");
  // Switched only now, after the library theme was saved and loaded under 6202. Just the project's
  // record is to be in the older form.
  qvtest::WriteAs(3000);
  // A path that must not show up again: below 3109 the record has no field for it, so the hall's
  // path stays empty.
  project.manager->SetThemePath("kept out");
  auto bytes = Store([&](CArchive& ar) { project.manager->Serialize(ar); });
  // A marker byte behind the record. If Serialize read a field too many or too few at this
  // version, the next byte taken from the archive would not be 0x5A, and whatever follows the
  // theme manager's record would be read out of place.
  bytes.push_back(0x5A);
  FakeProject hall{themes};
  hall.path = "/projects/Hall.qvp";
  Load(bytes, [&](CArchive& ar) {
    hall.manager->Serialize(ar);
    BYTE next = 0;
    ar >> next;
    EXPECT_EQ(next, 0x5A);
  });
  EXPECT_EQ(hall.manager->GetThemePath(), "");
  EXPECT_EQ(hall.manager->GetProjectThemeName(), "Blue");  // not given the project's title
}

TEST_F(ThemeMgrTest, ADamagedProjectThemeIsReadWithoutTheDamagedPartsAndSaysWhatWasLost) {
  SaveLibraryTheme();
  WritePicture(File("face.bmp"));
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  // Puts the picture into the project's theme, so that its bytes are stored within the record and
  // can be damaged there.
  project.manager->GetProjectTheme()->AddGraphic(CString(File("face.bmp").c_str()), nullptr, nullptr);
  auto bytes = Store([&](CArchive& ar) { project.manager->Serialize(ar); });
  // The picture's bytes (BMP "BM" at its head) become garbage.
  const auto bm = Bytes("42 4D");
  // Finds the first "BM" in capitals. The file name "face.bmp" stored along with the picture is in
  // small letters and does not match.
  auto at = std::search(bytes.begin(), bytes.end(), bm.begin(), bm.end());
  ASSERT_NE(at, bytes.end());
  // Overwritten in place, twenty bytes for twenty: the record keeps its length and each later
  // field its position. The image can no longer be decoded, but the rest of the record can still
  // be read.
  std::fill(at, at + 20, 0x11);
  FakeProject hall{themes};
  Load(bytes, [&](CArchive& ar) { hall.manager->Serialize(ar); });
  ASSERT_TRUE(hall.manager->HasProjectTheme());
  EXPECT_EQ(hall.manager->GetProjectTheme()->FindGraphic("face.bmp"), nullptr);
  // One damaged graphic costs no style: the 21 default styles are still there, one for each of the
  // 19 object kinds and one each for Page and Subpage.
  EXPECT_EQ(StyleKeys(*hall.manager->GetProjectTheme()), (std::vector<std::string>{"Animated Object/Style1",
                                                                                   "Battery/Style1",
                                                                                   "Border/Style1",
                                                                                   "Button/Style1",
                                                                                   "Clock/Style1",
                                                                                   "Date/Style1",
                                                                                   "Digital Gauge/Style1",
                                                                                   "Gauge/Style1",
                                                                                   "Hex Gauge/Style1",
                                                                                   "Image/Style1",
                                                                                   "Legend/Style1",
                                                                                   "Line/Style1",
                                                                                   "Page/Style1",
                                                                                   "Percent/Style1",
                                                                                   "RF Indicator/Style1",
                                                                                   "RGB Video Window/Style1",
                                                                                   "Slider/Style1",
                                                                                   "Subpage/Style1",
                                                                                   "Text/Style1",
                                                                                   "Timer/Style1",
                                                                                   "Video Window/Style1"}));
  // Reported to the project, not shown by the theme manager.
  EXPECT_EQ(messages, std::vector<std::string>{});
  // The report names Lobby.qvp because hall was left with the default path of a fake project; only
  // the variable is called hall.
  EXPECT_EQ(hall.reports,
            std::vector<std::string>{
                "The project theme \"Blue for Lobby\" of /projects/Lobby.qvp could not be read whole. These parts were "
                "left out:\nThe theme graphic \"face.bmp\" holds an image that cannot be read."});
  EXPECT_EQ(hall.reportIcons, std::vector<UINT>{MB_ICONWARNING});

  // While the project's own program is in wizard mode (the configuration
  // tool drives it) the same damage is read alike and not reported.
  FakeProject driven{themes};
  // Must be set before the record is read, since the report is made, or held back, during the
  // reading.
  driven.wizardMode = true;
  Load(bytes, [&](CArchive& ar) { driven.manager->Serialize(ar); });
  ASSERT_TRUE(driven.manager->HasProjectTheme());
  EXPECT_EQ(driven.manager->GetProjectTheme()->FindGraphic("face.bmp"), nullptr);
  EXPECT_EQ(driven.reports, std::vector<std::string>{});
}

// ---- The project theme ------------------------------------------------------------------------

TEST_F(ThemeMgrTest, TheProjectThemeIsAppliedToObjectsOfEveryKindAndToPages) {
  SaveLibraryTheme();
  FakePage& page = project.AddPage("Main");
  // Pages follow a style by name, as objects do. The name is given before the theme is loaded, so
  // that loading finds something to apply.
  page.style = "Style1";
  // The sound manager's page is left out when a theme is applied. It gets the same style name and
  // a button, so only the page's name can be the reason that nothing on it changes.
  FakePage& sounds = project.AddPage(CThemeMgr::kSoundManagerPage);
  sounds.style = "Style1";
  std::vector<CDrawObj*> objects;
  for (int classId = 1; classId < 80; ++classId) {
    // Skips class ids that have no theme type (-1) and those whose type takes no style. What
    // passes is checked against the full list of kinds below, so a kind that dropped out of this
    // filter by accident would be noticed.
    if (qv::themes::ThemeTypeOfClassId(classId) == -1 ||
        !qv::themes::IsStyleClassType(qv::themes::ThemeTypeOfClassId(classId)))
      continue;
    CDrawObj* object = AddObject(page, classId);
    ASSERT_NE(object, nullptr) << classId;
    objects.push_back(object);
  }
  // Every kind that takes styles.
  std::vector<std::string> kinds;
  for (CDrawObj* object : objects) kinds.emplace_back(object->GetTypeName().GetString());
  ASSERT_EQ(kinds,
            (std::vector<std::string>{"Border", "Line", "Text", "Legend", "Digital Gauge", "Clock", "Timer", "Date",
                                      "Percent", "Slider", "Gauge", "Image", "Button", "Video Window",
                                      "RGB Video Window", "Animated Object", "Hex Gauge", "Battery", "RF Indicator"}));
  CDrawObj* untouched = AddObject(sounds, 20);

  // Loading applies the theme to the pages by itself; the checks that follow rely on that, as no
  // other call is made before them.
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  for (CDrawObj* object : objects) {
    const std::string kind = object->GetTypeName().GetString();
    EXPECT_EQ(object->GetInactivePropState(0)->GetFaceColor(), kInactiveFace) << kind;
    // Only buttons, legends and the video windows keep their active look in
    // a theme: the tagged record of every other kind carries the current
    // inactive state alone (their active state is never shown).
    const int id = object->GetClassID();
    // The active state is checked for these four class ids alone. For the remaining kinds nothing
    // is claimed about it, as its face depends on the inactive state that was stored.
    const bool inactiveOnly = id != 20 && id != 11 && id != 23 && id != 24;
    if (CDrawObjPropState* active = object->GetActivePropState(0); active && !inactiveOnly) {
      EXPECT_EQ(active->GetFaceColor(), kActiveFace) << kind;
    }
  }
  // The page style replaces the page's background once its flag says so
  // (a page style is made without it).
  EXPECT_EQ(page.back, 0xFFFFFFu);
  CDrawObj* pageStyle = project.manager->FindThemeStyle("Page", "Style1");
  ASSERT_NE(pageStyle, nullptr);
  // The flag is set on the style inside the project's own theme. Changing it does not alter the
  // page by itself: the background stays 0xFFFFFF until the theme is applied again.
  qv::themes::SetReplaceGraphics(*pageStyle, TRUE);
  project.manager->ApplyThemeToObjects();
  EXPECT_EQ(page.back, kPageBack);
  EXPECT_EQ(page.style, "Style1");
  EXPECT_GE(page.refreshed, 1);
  EXPECT_EQ(untouched->GetInactivePropState(0)->GetFaceColor(), RGB(200, 200, 200));
  EXPECT_EQ(sounds.back, 0xFFFFFFu);
  // One update of the views for the load and one for the explicit apply, however many objects and
  // pages were changed.
  EXPECT_EQ(project.viewUpdates, 2);

  // "None": an empty theme, and every style name cleared.
  ASSERT_TRUE(project.manager->LoadProjectTheme("None"));
  EXPECT_EQ(project.manager->GetProjectThemeName(), "None");
  ASSERT_TRUE(project.manager->HasProjectTheme());
  EXPECT_EQ(project.manager->GetProjectTheme()->GetStyleList()->GetCount(), 0);
  EXPECT_EQ(page.style, "None");
  for (CDrawObj* object : objects) {
    EXPECT_EQ(object->m_strThemeStyle, "None");
    EXPECT_EQ(object->GetInactivePropState(0)->GetThemeStyleName(), "None");
  }
  // The sound manager's page is left out of the clearing too, so its button keeps the style name
  // it was given.
  EXPECT_EQ(untouched->m_strThemeStyle, "Style1");
}

TEST_F(ThemeMgrTest, AMissingLibraryThemeLeavesTheProjectThemeAlone) {
  SaveLibraryTheme();
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  // The address is kept, not the name: the later comparisons show that a failed load leaves the
  // very same theme object in place instead of building an equal one.
  CTheme* before = project.manager->GetProjectTheme();
  EXPECT_FALSE(project.manager->LoadProjectTheme("Green"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Theme Green doesn't exist!");
  EXPECT_EQ(project.manager->GetProjectTheme(), before);
  EXPECT_EQ(project.manager->GetProjectThemeName(), "Blue for Lobby");
  // An empty name fails silently. The message count proves it: it goes from 1 to 2 only with the
  // damaged theme below.
  EXPECT_FALSE(project.manager->LoadProjectTheme(""));
  // A damaged library theme: its message names the file.
  qvtest::WriteFileBytes(Library() + "/THEME-RICH/Red.thm", Bytes("06 00 00 00 09"));
  EXPECT_FALSE(project.manager->LoadProjectTheme("Red"));
  ASSERT_EQ(messages.size(), 2u);
  // rfind with start 0 finds the text only at the very beginning, which makes this a test of the
  // prefix. The wording after "is damaged" is left open.
  EXPECT_EQ(messages[1].rfind("The theme file " + Library() + "/THEME-RICH/Red.thm is damaged", 0), 0u) << messages[1];
  EXPECT_EQ(project.manager->GetProjectTheme(), before);
}

TEST_F(ThemeMgrTest, ThemeGraphicsOfTwoProjectsAreSharedAndOutliveTheOtherProject) {
  WritePicture(File("face.bmp"));
  {
    // This theme only serves to write the library file. It ends with the block, before the pool is
    // counted, so the uses counted below come from the two projects.
    CTheme theme;
    theme.SetProgramThemes(&themes);
    theme.SetPanelTypeName("THEME-RICH");
    theme.SetName("Blue");
    theme.BuildObjectTypes();
    CDrawObj* style = theme.CreateStyle(31, "Style1", FALSE);
    // The style refers to its picture by the bare file name, and the graphic is later found under
    // that same name. UpdateStyleGraphics below gets the full path, as it has to read the file.
    style->GetInactivePropState(0)->SetImageName("face.bmp");
    CStringArray names;
    names.Add(CString(File("face.bmp").c_str()));
    theme.UpdateStyleGraphics(style, &names, TRUE);
    ASSERT_TRUE(theme.Save());
  }
  CThemeResPool& pool = themes.GetGraphicPool();
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  // Held by pointer so that the project can be closed in the middle of the test.
  auto hall = std::make_unique<FakeProject>(themes);
  hall->path = "/projects/Hall.qvp";
  ASSERT_TRUE(hall->manager->LoadProjectTheme("Blue"));
  // Two projects use the picture, but the pool holds it once. The uses are counted per project,
  // one for the lobby and one for the hall, two in total.
  ASSERT_EQ(pool.GetCount(), 1);
  CThemeRes* shared = pool.FindByName("face.bmp");
  EXPECT_EQ(project.manager->GetProjectTheme()->FindGraphic("face.bmp"), shared);
  EXPECT_EQ(hall->manager->GetProjectTheme()->FindGraphic("face.bmp"), shared);
  EXPECT_EQ(shared->GetOwnerUseCount(&project), 1);
  EXPECT_EQ(shared->GetOwnerUseCount(hall.get()), 1);
  // Closing the hall keeps the graphic for the lobby.
  hall.reset();
  ASSERT_EQ(pool.GetCount(), 1);
  EXPECT_TRUE(shared->HasImage());
  EXPECT_EQ(shared->GetTotalUseCount(), 1);
  EXPECT_EQ(project.manager->GetProjectTheme()->FindGraphic("face.bmp"), shared);
  // Takes the last use, 1 to 0, and the pool drops the graphic. From here on shared must not be
  // used.
  project.manager->ReleaseProjectTheme();
  EXPECT_EQ(pool.GetCount(), 0);
}

// Two programs open side by side, each with its theme library and graphic
// pool: a project applies and lists the themes of its own program's
// library, and shares its pictures in its own program's pool only, even
// where both libraries name a theme and a picture alike.
TEST_F(ThemeMgrTest, EachProgramsProjectsApplyListAndShareTheirOwnProgramsThemes) {
  qv::themes::CProgramThemes second;
  second.SetThemePath(CString(File("second").c_str()), TRUE);
  // Inside this test the name stands for the struct and hides the Library() function that the
  // other tests call for the folder.
  struct Library {
    qv::themes::CProgramThemes* program;
    const char* folder;
    BYTE red;
    const char* description;
    std::vector<const char*> themes;
  };
  // Both libraries have a theme "Blue" with a picture "face.bmp". Only the description and the
  // amount of red, 200 against 40, tell them apart, so a mix-up between the programs can't go
  // unnoticed. "Gold" exists in the second alone.
  const Library libraries[] = {{&themes, "first", 200, "First", {"Blue"}},
                               {&second, "second", 40, "Second", {"Blue", "Gold"}}};
  for (const Library& library : libraries) {
    std::filesystem::create_directories(File(library.folder));
    WritePicture(File(std::string(library.folder) + "/face.bmp"), "bmp", library.red);
    for (const char* name : library.themes) {
      CTheme theme;
      theme.SetProgramThemes(library.program);
      theme.SetPanelTypeName("THEME-RICH");
      theme.SetName(name);
      theme.SetDescription(library.description);
      theme.BuildObjectTypes();
      CDrawObj* style = theme.CreateStyle(31, "Style1", FALSE);
      style->GetInactivePropState(0)->SetImageName("face.bmp");
      CStringArray names;
      names.Add(CString(File(std::string(library.folder) + "/face.bmp").c_str()));
      theme.UpdateStyleGraphics(style, &names, TRUE);
      ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
    }
  }
  // Declared after second, hence destroyed before it: a project gives its graphics back to its
  // program's pool and needs that pool to be alive.
  FakeProject hall{second};
  hall.path = "/projects/Hall.qvp";
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  ASSERT_TRUE(hall.manager->LoadProjectTheme("Blue"));
  EXPECT_EQ(project.manager->GetProjectTheme()->GetDescription(), "First");
  EXPECT_EQ(hall.manager->GetProjectTheme()->GetDescription(), "Second");

  // Each pool holds its own program's picture, used by its own project.
  ASSERT_EQ(themes.GetGraphicPool().GetCount(), 1);
  ASSERT_EQ(second.GetGraphicPool().GetCount(), 1);
  CThemeRes* mine = themes.GetGraphicPool().FindByName("face.bmp");
  CThemeRes* theirs = second.GetGraphicPool().FindByName("face.bmp");
  ASSERT_TRUE(mine && theirs);
  // Two entries of the same name at two addresses. The image comparison that follows adds that
  // their content differs as well, so neither pool took over the other's picture.
  EXPECT_NE(mine, theirs);
  EXPECT_FALSE(mine->GetImage()->IsSameImageResource(*theirs->GetImage()));
  EXPECT_EQ(project.manager->GetProjectTheme()->FindGraphic("face.bmp"), mine);
  EXPECT_EQ(hall.manager->GetProjectTheme()->FindGraphic("face.bmp"), theirs);
  // Uses are counted per project, so a zero for the other program's project shows that it never
  // drew on this pool.
  EXPECT_EQ(mine->GetOwnerUseCount(&hall), 0);
  EXPECT_EQ(theirs->GetOwnerUseCount(&project), 0);

  // The lists and the themes found are each program's.
  for (const Library& library : libraries) {
    CStringArray listed;
    ASSERT_TRUE(library.program->ListThemeFiles("THEME-RICH", &listed, nullptr));
    std::vector<std::string> names;
    for (const CString& name : listed) names.emplace_back(name.GetString());
    EXPECT_EQ(names, std::vector<std::string>(library.themes.begin(), library.themes.end())) << library.folder;
  }
  // The same name gives two answers: the second library has "Gold", the first does not. The
  // lobby's failed attempt also leaves its theme "Blue" with the description "First" in place.
  EXPECT_TRUE(hall.manager->LoadProjectTheme("Gold"));
  EXPECT_FALSE(project.manager->LoadProjectTheme("Gold"));
  EXPECT_EQ(messages, std::vector<std::string>{"Theme Gold doesn't exist!"});
  EXPECT_EQ(project.manager->GetProjectTheme()->GetDescription(), "First");
  // The pictures go back to their own pool as each project lets its theme go.
  hall.manager->ReleaseProjectTheme();
  EXPECT_EQ(second.GetGraphicPool().GetCount(), 0);
  EXPECT_EQ(themes.GetGraphicPool().GetCount(), 1);
}

// ---- Defining and redefining styles ----------------------------------------------------------

TEST_F(ThemeMgrTest, DefiningAStyleFromAnObjectNamesItsShownStatesAndMarksTheProject) {
  SaveLibraryTheme();
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  FakePage& page = project.AddPage("Main");
  CDrawObj* button = AddObject(page, 20);
  button->GetInactivePropState(0)->SetFaceColor(RGB(50, 60, 70));
  // Cancelled (no dialog): nothing.
  project.manager->DefineObjectStyle(button);
  EXPECT_EQ(project.modified, 0);
  // The dialog hands the name back through its last parameter, and TRUE accepts it. The type it is
  // shown is the kind's name, here "Button" for class id 20.
  project.dialogs.newStyleName = [](CTheme&, const CString& type, CString& name) {
    EXPECT_EQ(type, "Button");
    name = "Mine";
    return TRUE;
  };
  project.manager->DefineObjectStyle(button);
  CDrawObj* style = project.manager->GetProjectTheme()->FindStyle("Button", "Mine");
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->GetInactivePropState(0)->GetFaceColor(), RGB(50, 60, 70));
  // After the style is made, the object is moved over to it, on the object and in its state. Left
  // on "Style1", it would take back the old look at the next apply.
  EXPECT_EQ(button->m_strThemeStyle, "Mine");
  EXPECT_EQ(button->GetInactivePropState(0)->GetThemeStyleName(), "Mine");
  EXPECT_EQ(project.modified, 1);
  // Added without a dialog from an object naming a style the theme lacks:
  // the project is not marked.
  CDrawObj* other = AddObject(page, 20);
  other->m_strThemeStyle = "Lost";
  other->GetInactivePropState(0)->SetStyleName("Lost");
  project.manager->AddStyleFromObject(other);
  // The style is made under the name the object already bears, which is why no dialog is asked.
  // The count of changes stays at the 1 of the step before.
  EXPECT_NE(project.manager->GetProjectTheme()->FindStyle("Button", "Lost"), nullptr);
  EXPECT_EQ(project.modified, 1);
}

// Each manager asks through the dialogs its owner handed it: two projects
// with dialogs of their own each hear their own questions, and a manager
// handed none tells its project's reporter which dialog it could not show.
TEST_F(ThemeMgrTest, EachManagerAsksThroughTheDialogsItsOwnerHandedIt) {
  SaveLibraryTheme();
  FakeProject other{themes};
  other.path = "/projects/Hall.qvp";
  FakeProject without{themes};
  without.manager->UseDialogs(nullptr);
  std::vector<std::string> asked;
  // p is captured by value, since the loop variable is gone when the dialogs are called later.
  // asked is captured by reference because the functions write into that one list.
  for (FakeProject* p : {&project, &other}) {
    p->dialogs.newStyleName = [&asked, p](CTheme&, const CString& type, CString& name) {
      asked.push_back(std::string(p->path.GetString()) + " name " + type.GetString());
      name = "Mine";
      return TRUE;
    };
    // Records the question and answers FALSE, so the style is never really redefined and stays fit
    // for the later cases.
    p->dialogs.redefine = [&asked, p](const CString& style, const CString&, const CString& path, const CString&,
                                      CThemeMgr::RedefineChoice&) {
      asked.push_back(std::string(p->path.GetString()) + " redefine " + style.GetString() + " of " + path.GetString());
      return FALSE;
    };
  }
  struct Case {
    FakeProject* project;
    bool redefine;
    std::vector<std::string> asked;
    std::vector<std::string> reports;
  };
  // The projects take turns, lobby, hall, hall, lobby. If the managers shared one set of dialogs,
  // the question would be recorded with the path of the wrong project in at least one case.
  const Case cases[] = {
      {&project, false, {"/projects/Lobby.qvp name Button"}, {}},
      {&other, false, {"/projects/Hall.qvp name Button"}, {}},
      {&other, true, {"/projects/Hall.qvp redefine Style1 of /projects/Hall.qvp"}, {}},
      {&project, true, {"/projects/Lobby.qvp redefine Style1 of /projects/Lobby.qvp"}, {}},
      {&without,
       false,
       {},
       {"The \"Enter New Theme Style Name\" dialog cannot be shown: no window owns the project. No theme style is "
        "defined."}},
      {&without,
       true,
       {},
       {"The \"Redefine Theme Style\" dialog cannot be shown: no window owns the project. The theme style "
        "\"Style1\" stays as it is."}},
  };
  for (const Case& c : cases) {
    FakeProject& p = *c.project;
    // A project takes part in two cases, but its theme is loaded only the first time, so the
    // styles defined by its first case are still there in the second.
    if (!p.manager->HasProjectTheme()) {
      ASSERT_TRUE(p.manager->LoadProjectTheme("Blue"));
    }
    // Starts from a single page with one new button, which follows "Style1" again. The button of
    // an earlier case may have moved to "Mine", and the redefine question would then name that
    // style.
    p.pages.clear();
    CDrawObj* button = AddObject(p.AddPage("Main"), 20);
    p.manager->ApplyThemeToObjects();
    // Cleared after the preparation and right before the call, so that what is found afterwards
    // comes from this one call.
    asked.clear();
    p.reports.clear();
    if (c.redefine)
      p.manager->RedefineObjectStyle(button);
    else
      p.manager->DefineObjectStyle(button);
    EXPECT_EQ(asked, c.asked) << p.path.GetString() << (c.redefine ? " redefine" : " define");
    EXPECT_EQ(p.reports, c.reports) << p.path.GetString() << (c.redefine ? " redefine" : " define");
  }
  // The icons are not cleared between the cases, so the two reports of the manager without dialogs
  // add up to 2.
  EXPECT_EQ(without.reportIcons, std::vector<UINT>(2, MB_ICONWARNING));
  EXPECT_EQ(without.modified, 0);
}

// The project hears each change of its theme and of the styles the theme
// offers (what lists them follows it), once per change; a manager that
// goes tells nothing.
TEST_F(ThemeMgrTest, TheProjectIsToldEachChangeOfItsThemeOrItsStyles) {
  SaveLibraryTheme();
  FakePage& page = project.AddPage("Main");
  CDrawObj* button = AddObject(page, 20);
  project.dialogs.newStyleName = [](CTheme&, const CString&, CString& name) {
    name = "Mine";
    return TRUE;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    int told;  // the project's count of changes told after the step
  };
  std::vector<BYTE> record;
  // The steps build on one another and must stay in this order: the record written in the fourth
  // step, with the theme still in place, is read back in the seventh, after the release. told is a
  // running total, so a step that changes nothing repeats the number before it, as with the theme
  // the library lacks or the second release.
  const Step steps[] = {
      {"a library theme loaded", [&] { ASSERT_TRUE(project.manager->LoadProjectTheme("Blue")); }, 1},
      {"a theme the library lacks", [&] { EXPECT_FALSE(project.manager->LoadProjectTheme("Nowhere")); }, 1},
      {"a style defined from an object", [&] { project.manager->DefineObjectStyle(button); }, 2},
      {"the record written", [&] { record = Store([&](CArchive& ar) { project.manager->Serialize(ar); }); }, 2},
      {"the theme released", [&] { project.manager->ReleaseProjectTheme(); }, 3},
      {"released again", [&] { project.manager->ReleaseProjectTheme(); }, 3},
      {"the record with the theme read", [&] { Load(record, [&](CArchive& ar) { project.manager->Serialize(ar); }); },
       4},
      {"a theme put in its place", [&] { project.manager->SetProjectTheme(std::make_unique<CTheme>()); }, 5},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(project.themeChanges, step.told) << step.what;
  }
  FakeProject other{themes};
  {
    // A second manager on the same project, with a theme still in hand when the block ends. Its
    // destruction must not count as a change: the project may itself be closing by then.
    CThemeMgr going(&other);
    going.SetProjectTheme(std::make_unique<CTheme>());
    EXPECT_EQ(other.themeChanges, 1);
  }
  EXPECT_EQ(other.themeChanges, 1);
}

TEST_F(ThemeMgrTest, RedefiningAStyleSpreadsItOverTheObjectsThatUseItOnly) {
  SaveLibraryTheme();
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  FakePage& page = project.AddPage("Main");
  CDrawObj* source = AddObject(page, 20);
  CDrawObj* follower = AddObject(page, 20);
  CDrawObj* mixed = AddObject(page, 20);
  // Brings the three buttons to the look of "Style1" first, so that each difference seen later
  // comes from the redefinition.
  project.manager->ApplyThemeToObjects();
  // Only the active state moves to another style; the inactive one still follows "Style1". The
  // redefinition has to decide state by state: for this object it changes the one and leaves the
  // other.
  mixed->GetActivePropState(0)->SetStyleName("Other");
  mixed->GetActivePropState(0)->SetFaceColor(RGB(11, 11, 11));
  source->GetInactivePropState(0)->SetFaceColor(RGB(90, 80, 70));

  // Cancel changes nothing.
  project.manager->RedefineObjectStyle(source);
  EXPECT_EQ(project.manager->GetProjectTheme()->FindStyle("Button", "Style1")->GetInactivePropState(0)->GetFaceColor(),
            kInactiveFace);

  CString shownName;
  CString shownBackup;
  project.dialogs.redefine = [&](const CString& name, const CString& type, const CString&, const CString& backup,
                                 CThemeMgr::RedefineChoice& choice) {
    shownName = name + "/" + type;
    shownBackup = backup;
    choice.applyToAll = TRUE;
    choice.replaceGraphics = TRUE;
    choice.backup = TRUE;
    return TRUE;
  };
  project.manager->RedefineObjectStyle(source);
  EXPECT_EQ(shownName, "Style1/Button");
  EXPECT_EQ(shownBackup, "Lobby_Backup.qvp");
  // The copy is saved under the full path, while the dialog was shown the bare file name.
  EXPECT_EQ(project.savedCopies, std::vector<CString>{"/projects/Lobby_Backup.qvp"});
  CDrawObj* style = project.manager->GetProjectTheme()->FindStyle("Button", "Style1");
  EXPECT_EQ(style->GetInactivePropState(0)->GetFaceColor(), RGB(90, 80, 70));
  EXPECT_EQ(follower->GetInactivePropState(0)->GetFaceColor(), RGB(90, 80, 70));
  EXPECT_EQ(mixed->GetInactivePropState(0)->GetFaceColor(), RGB(90, 80, 70));
  EXPECT_EQ(mixed->GetActivePropState(0)->GetFaceColor(), RGB(11, 11, 11));  // another style
  // The mark is raised only while the style is being spread and must be down again afterwards.
  EXPECT_FALSE(project.manager->IsRedefiningStyle());

  // A style that is gone.
  source->GetInactivePropState(0)->SetStyleName("Gone");
  project.manager->RedefineObjectStyle(source);
  EXPECT_EQ(messages.back(), "The theme style doesn't exist!");
}

// ---- Files beside the project ------------------------------------------------------------------

TEST_F(ThemeMgrTest, BackupAndIniConversionNames) {
  EXPECT_EQ(project.manager->GetBackupPath(), "/projects/Lobby_Backup.qvp");
  EXPECT_EQ(project.manager->GetBackupFileName(), "Lobby_Backup.qvp");
  // The file names use the panel type in small letters and without the dash: "AB-12" gives "ab12".
  // The folder of the theme file keeps the type as it is.
  project.panelType = "AB-12";
  CString ini;
  CString themeFile;
  // FALSE as long as there is no INI file, but both names are filled in all the same, and the
  // checks below rely on that.
  EXPECT_FALSE(project.manager->FindIniThemeConversion(ini, themeFile));
  // No slash stands between the two parts: the INI file lies beside the library folder, and the
  // folder's name is the beginning of its file name.
  EXPECT_EQ(ini, CString((Library() + "ab12.INI").c_str()));
  EXPECT_EQ(themeFile, CString((Library() + "/AB-12/ab12.thm").c_str()));
  // The INI theme is offered while no theme file exists.
  qvtest::WriteFileBytes(Library() + "ab12.INI", Bytes("'[x]'"));
  int offered = 0;
  project.dialogs.iniConversion = [&](CThemeMgr& offering, const CString& path, const CString& file,
                                      const CString& panel, const CString& type, const CString& title) {
    ++offered;
    EXPECT_EQ(&offering, project.manager.get());
    EXPECT_EQ(path, ini);
    EXPECT_EQ(file, "ab12.thm");
    EXPECT_EQ(panel, "ab12");
    EXPECT_EQ(type, "AB-12");
    EXPECT_EQ(title, "Lobby");
  };
  project.manager->OfferIniThemeConversion();
  EXPECT_EQ(offered, 1);
  EXPECT_TRUE(project.reports.empty());
  // A manager handed no dialogs says the conversion was not offered.
  project.manager->UseDialogs(nullptr);
  project.manager->OfferIniThemeConversion();
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(project.reports, std::vector<std::string>{
                                 "The conversion dialog of the INI theme \"" + std::string(ini.GetString()) +
                                 "\" cannot be shown: no window owns the project. The INI theme is not converted."});
  // The dialogs are handed back first. An offer would now be counted, so an unchanged count can
  // only be due to the theme file.
  project.manager->UseDialogs(&project.dialogs);
  std::filesystem::create_directories(Library() + "/AB-12");
  // A single zero byte is no theme, but the conversion asks only whether the file exists, and that
  // ends the offer.
  qvtest::WriteFileBytes(Library() + "/AB-12/ab12.thm", Bytes("00"));
  project.manager->OfferIniThemeConversion();
  EXPECT_EQ(offered, 1);
}

// ---- Library services ------------------------------------------------------------------------

TEST_F(ThemeMgrTest, TheLibraryServicesSummariseReadSetAndCopyThemes) {
  CThemeLibrary library{themes};
  library.SetPanelType("THEME-RICH");
  // With no theme in the library both services give an empty result, "" and 0, and no error.
  EXPECT_EQ(library.GetThemeSummary(), "");  // no theme yet
  EXPECT_EQ(library.UpdateLayoutPictures(CString(File("pictures").c_str())), 0);
  SaveLibraryTheme("Blue");
  SaveLibraryTheme("Amber");
  // Reads the folder again, so the list holds the two themes saved since the library was set up.
  // "Blue" was saved first, but the summary puts "Amber" first.
  library.LoadThemeList();
  EXPECT_EQ(library.GetThemeSummary(), "Amber:|Blue:|");

  struct Case {
    short state;
    const char* answer;
  };
  // The theme is found without regard to case. The next call does the same for the property name,
  // and "on" is read back as "TRUE".
  EXPECT_EQ(library.GetStyleProperty("blue", "Button", "Style1", 0, "Dither"), "FALSE");
  EXPECT_EQ(library.SetStyleProperty("Blue", "Button", "Style1", 1, "DITHER", "on"), 1);
  // Only state 1 was set, so state 0 still answers "FALSE". -1 means every state when setting, but
  // for a question it names no single one and gets an empty answer, like the unknown state 4.
  for (const Case c : {Case{0, "FALSE"}, Case{1, "TRUE"}, Case{-1, ""}, Case{4, ""}})
    EXPECT_EQ(library.GetStyleProperty("Blue", "Button", "Style1", c.state, "Dither"), c.answer) << c.state;
  EXPECT_EQ(library.GetStyleProperty("Blue", "Button", "Style1", 1, "Colour"), "");
  EXPECT_EQ(library.GetStyleProperty("Blue", "Button", "Nothing", 1, "Dither"), "");
  EXPECT_EQ(library.GetStyleProperty("Grey", "Button", "Style1", 1, "Dither"), "");
  // Every theme of the panel type, every style of the kind, every state.
  EXPECT_EQ(library.SetStyleProperty("", "button", "", -1, "Dither", "1"), 1);
  EXPECT_EQ(library.GetStyleProperty("Amber", "Button", "Style1", 0, "Dither"), "TRUE");
  EXPECT_EQ(library.GetStyleProperty("Blue", "Button", "Style1", 0, "Dither"), "TRUE");
  // Other properties change nothing and answer 1; unknown names answer 0.
  EXPECT_EQ(library.SetStyleProperty("Blue", "Button", "Style1", 0, "Colour", "1"), 1);
  EXPECT_EQ(library.SetStyleProperty("Grey", "Button", "Style1", 0, "Dither", "1"), 0);
  EXPECT_EQ(library.SetStyleProperty("Blue", "Button", "None", 0, "Dither", "1"), 0);
  EXPECT_EQ(library.SetStyleProperty("Blue", "Button", "Style1", 5, "Dither", "1"), 0);
  // With listing switched off the same kind of call that answered 1 now gives -7, which keeps it
  // apart from the 0 of an unknown name. The summary is empty too, so the switch must be on again
  // before the copy.
  library.SetListOnOpen(FALSE);
  EXPECT_EQ(library.SetStyleProperty("Blue", "Button", "Style1", 0, "Dither", "1"), -7);
  EXPECT_EQ(library.GetThemeSummary(), "");
  library.SetListOnOpen(TRUE);

  // A copy into another panel type keeps the kinds that panel has.
  EXPECT_EQ(library.CopyTheme("Blue", "THEME-RICH", "Small Blue", "THEME-SMALL"), 1);
  // The copy is read through a theme object of its own, so what is checked is the file written for
  // the other panel type. Of the source's 21 default styles 4 remain: "Button" among them, "Gauge"
  // not.
  CTheme copy;
  copy.SetProgramThemes(&themes);
  copy.SetPanelTypeName("THEME-SMALL");
  copy.SetName("Small Blue");
  ASSERT_TRUE(copy.Load()) << copy.GetLastError().GetString();
  EXPECT_EQ(copy.GetStyleList()->GetCount(), 4);
  EXPECT_TRUE(copy.HasStyle("Button", "Style1"));
  EXPECT_FALSE(copy.HasStyle("Gauge", "Style1"));
}

TEST_F(ThemeMgrTest, PageStylesAreDefinedAndRedefinedFromPages) {
  SaveLibraryTheme();
  ASSERT_TRUE(project.manager->LoadProjectTheme("Blue"));
  // The references stay in use while further pages are added, so AddPage must hand out pages that
  // do not move in memory.
  FakePage& main = project.AddPage("Main");
  FakePage& other = project.AddPage("Other");
  FakePage& popup = project.AddPage("Popup", TRUE);
  FakePage& fourth = project.AddPage("Fourth");
  // All four begin with the same style name. A page left unchanged later is so because it is a
  // popup or because it was moved to another style, not because it never followed this one.
  for (FakePage* page : {&main, &other, &popup, &fourth}) page->style = "Style1";
  main.back = RGB(30, 40, 50);
  main.background.SetResourceName("wall.png");

  // Defined from the page under a new name; the page follows it.
  project.dialogs.newStyleName = [](CTheme&, const CString& type, CString& name) {
    EXPECT_EQ(type, "Page");
    name = "Walled";
    return TRUE;
  };
  // The pages come in the order they were added: pages[0] is main and pages[1] is other.
  auto pages = project.GetThemedPages();
  project.manager->DefinePageStyle(*pages[0]);
  CDrawObj* walled = project.manager->GetProjectTheme()->FindStyle("Page", "Walled");
  ASSERT_NE(walled, nullptr);
  EXPECT_EQ(walled->GetInactivePropState(0)->GetFaceColor(), RGB(30, 40, 50));
  EXPECT_EQ(walled->GetInactivePropState(0)->GetImageName(), "wall.png");
  EXPECT_EQ(main.style, "Walled");
  EXPECT_EQ(project.modified, 1);
  // The project has no image "wall.png": the theme holds it without image.
  ASSERT_NE(project.manager->GetProjectTheme()->FindGraphic("wall.png"), nullptr);
  EXPECT_FALSE(project.manager->GetProjectTheme()->FindGraphic("wall.png")->HasImage());

  // Redefined from another page for every page (not the subpages).
  other.back = RGB(70, 80, 90);
  project.dialogs.redefine = [](const CString&, const CString& type, const CString&, const CString&,
                                CThemeMgr::RedefineChoice& choice) {
    EXPECT_EQ(type, "Page");
    choice.applyToAll = TRUE;
    choice.replaceGraphics = TRUE;
    return TRUE;
  };
  popup.back = RGB(1, 1, 1);
  project.manager->RedefinePageStyle(*pages[1]);
  CDrawObj* style = project.manager->GetProjectTheme()->FindStyle("Page", "Style1");
  EXPECT_EQ(style->GetInactivePropState(0)->GetFaceColor(), RGB(70, 80, 90));
  // "Fourth" was not part of the call; it changes because it follows the redefined style and is no
  // popup.
  EXPECT_EQ(fourth.back, RGB(70, 80, 90));
  EXPECT_EQ(popup.back, RGB(1, 1, 1));
  EXPECT_EQ(main.back, RGB(30, 40, 50));                 // follows another style
  // The choice replaceGraphics holds for this one spreading only. It lets the background reach the
  // other pages, and then the style gets back the FALSE it had before.
  EXPECT_FALSE(qv::themes::GetReplaceGraphics(*style));  // its own flag again
}

TEST_F(ThemeMgrTest, TheLayoutPictureLiesBesideTheProjectUnderTheThemesName) {
  // A project of its own, because the layout picture is written next to the project file and so
  // needs a path in a real folder.
  FakeProject beside{themes};
  beside.path = CString(File("Lobby.qvp").c_str());
  auto theme = std::make_unique<CTheme>();
  theme->SetProgramThemes(&themes);
  theme->SetPanelTypeName("THEME-RICH");
  theme->SetName("Blue for Lobby");
  theme->BuildObjectTypes();
  theme->AddGraphic(CString(WritePicture(File("layout.bmp")).c_str()), nullptr, nullptr);
  // The layout is named by the bare name of a graphic the theme already holds, which is why the
  // picture is added first.
  theme->SetLayoutFile("layout.bmp");
  // The manager takes over the theme, and the local pointer is empty from here on.
  beside.manager->SetProjectTheme(std::move(theme));
  qvtest::WriteFileBytes(File("Old for Lobby.jpg"), Bytes("00"));
  // Gets the name the theme had before: the picture under that name is removed, and one is written
  // under the present name, "Blue for Lobby".
  beside.manager->UpdateLayoutImage("Old for Lobby");
  EXPECT_FALSE(std::filesystem::exists(File("Old for Lobby.jpg")));
  // The bytes match those of the BMP file, so the picture is copied as it is and not converted,
  // although its new name ends in .jpg.
  EXPECT_EQ(qvtest::ReadFileBytes(File("Blue for Lobby.jpg")), qvtest::ReadFileBytes(File("layout.bmp")));
  // TearDown releases only the fixture's own project, so this one lets its theme go itself while
  // the pool is still there.
  beside.manager->ReleaseProjectTheme();
}
