// A theme's graphics (added, shared with the pool, converted for the
// browser panel type, written as layout pictures) and the page styles.
#include <gtest/gtest.h>

#include <filesystem>

#include "qvapp/app.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvthemes/objectlooks.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themedialogs.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themepage.h"
#include "qvthemes/themeres.h"
#include "theme_test_support.h"

using namespace themetest;

namespace {

// The base fixture supplies the library folder and the program themes. The themes made here live
// in memory until a test hands one to lobby's manager or writes its pictures.
class ThemeGraphicsTest : public ThemeTest {
 protected:
  // The project theme goes first, while what the base set up still stands. lobby itself is a
  // member, so it is destroyed only after both steps.
  void TearDown() override {
    lobby.manager->ReleaseProjectTheme();
    ThemeTest::TearDown();
  }
  // Panel type and name are in place before BuildObjectTypes, so the object types are built for
  // the panel asked for. The caller owns the theme, and nothing is written to the library.
  std::unique_ptr<CTheme> NewTheme(const char* panel, const char* name = "Blue") {
    auto theme = std::make_unique<CTheme>();
    theme->SetProgramThemes(&themes);
    theme->SetPanelTypeName(panel);
    theme->SetName(name);
    theme->BuildObjectTypes();
    return theme;
  }
  // Returns the path of a picture written into the test's folder. A different red value gives a
  // picture of the same name or size other contents.
  CString Picture(const char* name, const char* format = "bmp", BYTE red = 200) {
    return CString(WritePicture(File(name), format, red).c_str());
  }
  // Takes the base's themes, which exist by then because base members are constructed before this
  // one.
  FakeProject lobby{themes};
};

}  // namespace

TEST_F(ThemeGraphicsTest, AGraphicIsHeldOnceByItsFileNameWithoutCase) {
  auto theme = NewTheme("THEME-RICH");
  CThemeRes* face = theme->AddGraphic(Picture("face.png", "png"), nullptr, nullptr);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->GetTotalUseCount(), 1);
  std::filesystem::create_directories(File("other"));
  WritePicture(File("other/Face.PNG"), "png", 20);
  // Null here does not mean that nothing happened: the second picture is turned away, but the use
  // is counted on the one already held, so its count goes from 1 to 2.
  EXPECT_EQ(theme->AddGraphic(CString(File("other/Face.PNG").c_str()), nullptr, nullptr), nullptr);
  EXPECT_EQ(theme->GetGraphicList().GetCount(), 1);
  EXPECT_EQ(face->GetTotalUseCount(), 2);
  // An empty name adds no use either: two releases below are enough to remove the graphic.
  EXPECT_EQ(theme->AddGraphic("", nullptr, nullptr), nullptr);
  // Released as often as it was added, it leaves the theme.
  theme->ReleaseGraphic("FACE.png");
  // The first release takes the count from 2 to 1, so the same object is still found. The
  // different case of the name does not matter.
  EXPECT_EQ(theme->FindGraphic("face.png"), face);
  // A full path is cut down to its file name, so this is the second release of the same graphic
  // and takes the count to 0.
  theme->ReleaseGraphic("c:\\pictures\\face.png");
  EXPECT_EQ(theme->FindGraphic("face.png"), nullptr);
  theme->ReleaseGraphic("face.png");  // nothing left: nothing happens
  // Images for callers: a copy as stored, none for names the theme lacks.
  theme->AddGraphic(Picture("back.bmp"), nullptr, nullptr);
  auto copy = theme->FindGraphicImage("back.bmp", FALSE, 24, 0, 0, TRUE);
  ASSERT_TRUE(copy);
  // Compares the stored bytes, which shows that the copy was not encoded again on the way out.
  EXPECT_EQ(copy->GetData(), theme->FindGraphic("back.bmp")->GetImage()->GetData());
  EXPECT_FALSE(theme->FindGraphicImage("none.bmp", FALSE, 24, 0, 0, TRUE));
}

TEST_F(ThemeGraphicsTest, AProjectThemeKeepsOnlyTheGraphicsItsStylesOrLayoutUse) {
  auto theme = NewTheme("THEME-RICH");
  CDrawObj* style = theme->CreateStyle(31, "Style1", FALSE);
  // The style refers to the graphic by name alone, so the name can be set before the theme holds
  // the picture.
  style->GetInactivePropState(0)->SetImageName("used.bmp");
  theme->AddGraphic(Picture("used.bmp"), nullptr, nullptr);
  theme->AddGraphic(Picture("unused.bmp"), nullptr, nullptr);
  theme->AddGraphic(Picture("layout.bmp"), nullptr, nullptr);
  theme->SetLayoutFile("layout.bmp");
  theme->SetOwner(&lobby);
  // Of the three graphics, used.bmp is named by a style's state and layout.bmp by the layout file.
  // unused.bmp is named by neither and is dropped.
  theme->SyncGraphics();
  EXPECT_NE(theme->FindGraphic("used.bmp"), nullptr);
  EXPECT_NE(theme->FindGraphic("layout.bmp"), nullptr);
  EXPECT_EQ(theme->FindGraphic("unused.bmp"), nullptr);
  CThemeResPool& pool = themes.GetGraphicPool();
  // Equal pointers: theme and pool hold the same object, not two copies of the picture. The pool
  // counts one use for this owner.
  EXPECT_EQ(pool.FindByName("used.bmp"), theme->FindGraphic("used.bmp"));
  EXPECT_EQ(pool.FindByName("used.bmp")->GetOwnerUseCount(&lobby), 1);
  // A project theme writes no layout picture; a library theme does.
  EXPECT_FALSE(theme->SaveLayoutPicture(CString(File("pictures").c_str())));
  // The manager takes ownership, so the local pointer is empty from here on. TearDown releases the
  // theme.
  lobby.manager->SetProjectTheme(std::move(theme));
  auto library = NewTheme("THEME-RICH");
  library->AddGraphic(Picture("layout.bmp"), nullptr, nullptr);
  library->SetLayoutFile("layout.bmp");
  std::filesystem::create_directories(File("pictures"));
  EXPECT_TRUE(library->SaveLayoutPicture(CString(File("pictures").c_str())));
  // The file is named after the theme, Blue, with the ending jpg, but its bytes are those of the
  // bitmap: the picture is copied, not converted.
  EXPECT_EQ(qvtest::ReadFileBytes(File("pictures/Blue.jpg")), qvtest::ReadFileBytes(File("layout.bmp")));
}

TEST_F(ThemeGraphicsTest, TheBrowserPanelTypeTakesJpegGraphicsAndKeepsThemAsFiles) {
  auto theme = NewTheme("THEME-RICH");
  CDrawObj* style = theme->CreateStyle(31, "Style1", FALSE);
  style->GetInactivePropState(0)->SetImageName("a.png");
  style->GetActivePropState(0)->SetImageName("b.png");
  theme->AddGraphic(Picture("a.png", "png"), nullptr, nullptr);
  theme->AddGraphic(Picture("a.jpg", "jpg"), nullptr, nullptr);
  theme->AddGraphic(Picture("b.png", "png"), nullptr, nullptr);
  // The new panel type comes first, the old one second. Three graphics become two: b.png turns
  // into b.jpg, while a.png gives way to the a.jpg already held.
  theme->ConvertPanelType("THEME-WEB", "THEME-RICH");
  EXPECT_EQ(theme->GetPanelTypeName(), "THEME-WEB");
  ASSERT_EQ(theme->GetGraphicList().GetCount(), 2);
  ASSERT_NE(theme->FindGraphic("a.jpg"), nullptr);
  // One use from a.jpg's own adding and one taken over from a.png.
  EXPECT_EQ(theme->FindGraphic("a.jpg")->GetTotalUseCount(), 2);
  ASSERT_NE(theme->FindGraphic("b.jpg"), nullptr);
  EXPECT_EQ(theme->FindGraphic("b.jpg")->GetFormat(), kImageFormatJpeg);
  EXPECT_EQ(theme->FindGraphic("a.png"), nullptr);
  // The names in both states follow the graphics. Otherwise the style would point at pictures the
  // theme no longer holds.
  EXPECT_EQ(style->GetInactivePropState(0)->GetImageName(), "a.jpg");
  EXPECT_EQ(style->GetActivePropState(0)->GetImageName(), "b.jpg");
  // Its graphics are files of the panel type's graphics folder too (made
  // one level below the panel type's folder).
  theme->ExportWebGraphics();
  // The export does not make the panel type's folder. Without it the call leaves nothing there.
  EXPECT_FALSE(std::filesystem::exists(Library() + "/THEME-WEB"));
  std::filesystem::create_directories(Library() + "/THEME-WEB");
  theme->ExportWebGraphics();
  // One export fills two places, the panel type's Graphics folder and the shared BROWSER one.
  EXPECT_TRUE(std::filesystem::exists(Library() + "/THEME-WEB/Graphics/a.jpg"));
  EXPECT_TRUE(std::filesystem::exists(Library() + "/BROWSER/Graphics/b.jpg"));
  theme->ClearBrowserGraphics();
  // The folder itself stays: is_empty throws for a path that does not exist.
  EXPECT_TRUE(std::filesystem::is_empty(Library() + "/BROWSER/Graphics"));
}

TEST_F(ThemeGraphicsTest, TheStyleAssignmentDialogsWriteTheProjectThemesGraphicsIntoItsGraphicsFolder) {
  auto theme = NewTheme("THEME-RICH", "Blue for Lobby");
  theme->AddGraphic(Picture("face.bmp"), nullptr, nullptr);
  theme->AddGraphic(Picture("back.png", "png", 20), nullptr, nullptr);
  lobby.manager->SetProjectTheme(std::move(theme));
  const std::string graphics = Library() + "/THEME-RICH/Graphics";
  // Without the panel type's folder in the library nothing is written.
  { qv::themes::CThemeObjEditMultiModel model(lobby.manager.get()); }
  // The model's constructor does the writing, so opening and closing it in a block is the whole
  // action tested.
  EXPECT_FALSE(std::filesystem::exists(Library() + "/THEME-RICH"));
  std::filesystem::create_directories(Library() + "/THEME-RICH");
  // A file of the same name is written over; other files stay.
  std::filesystem::create_directories(graphics);
  // Three bytes that are no picture, so a face.bmp left alone would be noticed below.
  qvtest::WriteFileBytes(graphics + "/face.bmp", {1, 2, 3});
  qvtest::WriteFileBytes(graphics + "/other.bmp", {4, 5});
  { qv::themes::CThemeObjEditModel model(qv::themes::kThemeObjEditDialog, lobby.manager.get()); }
  EXPECT_EQ(qvtest::ReadFileBytes(graphics + "/face.bmp"), qvtest::ReadFileBytes(File("face.bmp")));
  EXPECT_EQ(qvtest::ReadFileBytes(graphics + "/other.bmp"), (std::vector<BYTE>{4, 5}));
  // Removes Graphics but keeps THEME-RICH, so the next model has to make the folder itself.
  std::filesystem::remove_all(graphics);
  // The folder is made when missing, for the several-objects dialog too.
  { qv::themes::CThemeObjEditMultiModel model(lobby.manager.get()); }
  EXPECT_EQ(qvtest::ReadFileBytes(graphics + "/face.bmp"), qvtest::ReadFileBytes(File("face.bmp")));
  EXPECT_EQ(qvtest::ReadFileBytes(graphics + "/back.png"), qvtest::ReadFileBytes(File("back.png")));
}

// ---- Page styles --------------------------------------------------------------------------

TEST_F(ThemeGraphicsTest, APageStyleStoresOnlyItsInactiveBackground) {
  auto theme = NewTheme("THEME-RICH");
  auto* page = dynamic_cast<CThemePage*>(theme->CreateStyle(25, "Style1", FALSE));
  auto* subpage = dynamic_cast<CThemePage*>(theme->CreateStyle(26, "Style1", FALSE));
  ASSERT_TRUE(page && subpage);
  EXPECT_EQ(page->GetPageState()->GetFaceColor(), 0xFFFFFFu);
  EXPECT_EQ(page->GetPageState()->GetFaceColorFlag(), 0);
  EXPECT_EQ(subpage->GetPageState()->GetFaceColorFlag(), 2);
  page->GetPageState()->SetFaceColor(RGB(1, 2, 3));
  page->GetPageState()->SetImageName("back.png");
  // Set on purpose to a colour that must not come back: the active state is not part of what
  // Serialize stores.
  page->GetActivePropState(0)->SetFaceColor(RGB(9, 9, 9));
  CThemePage read;
  Load(Store([&](CArchive& ar) { page->Serialize(ar); }), [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.GetPageState()->GetFaceColor(), RGB(1, 2, 3));
  EXPECT_EQ(read.GetPageState()->GetImageName(), "back.png");
  ASSERT_NE(read.GetActivePropState(0), nullptr);
  // Reading still leaves an active state, white instead of the 9, 9, 9 set above.
  EXPECT_EQ(read.GetActivePropState(0)->GetFaceColor(), 0xFFFFFFu);  // a fresh state

  // Names turn to JPEG unless they are already.
  struct Case {
    const char* name;
    const char* jpeg;
  };
  // Only the last ending is replaced, so a.b.bmp becomes a.b.jpg. back.JPG counts as JPEG whatever
  // its case and keeps its spelling.
  for (const Case c : {Case{"back.png", "back.jpg"}, Case{"back.JPG", "back.JPG"}, Case{"a.b.bmp", "a.b.jpg"}}) {
    page->GetPageState()->SetImageName(c.name);
    qv::themes::ConvertImageNamesToJpeg(*page);
    EXPECT_EQ(page->GetPageState()->GetImageName(), c.jpeg) << c.name;
  }
  // Copying between page states takes the background graphic only.
  subpage->GetPageState()->SetFaceColor(RGB(5, 5, 5));
  // The page still carries a.b.jpg from the last case above, which is the name expected here.
  // Colour and colour flag of the subpage stay its own.
  subpage->GetPageState()->CopyFromObject(page->GetPageState());
  EXPECT_EQ(subpage->GetPageState()->GetImageName(), "a.b.jpg");
  EXPECT_EQ(subpage->GetPageState()->GetFaceColor(), RGB(5, 5, 5));
  EXPECT_EQ(subpage->GetPageState()->GetFaceColorFlag(), 2);
}

TEST_F(ThemeGraphicsTest, APageTakesAndGivesItsBackground) {
  auto theme = NewTheme("THEME-RICH");
  auto* style = dynamic_cast<CThemePage*>(theme->CreateStyle(25, "Style1", FALSE));
  FakePage& page = lobby.AddPage("Main");
  page.back = RGB(40, 50, 60);
  page.options = 2;
  page.background.SetResourceName("wall.png");
  auto themed = lobby.GetThemedPages();
  // The page's back colour, options and background name become the state's face colour, colour
  // flag and image name. CopyToPage below goes the other way.
  style->CopyFromPageItem(*themed[0]);
  EXPECT_EQ(style->GetPageState()->GetFaceColor(), RGB(40, 50, 60));
  EXPECT_EQ(style->GetPageState()->GetFaceColorFlag(), 2);
  EXPECT_EQ(style->GetPageState()->GetImageName(), "wall.png");
  FakePage& other = lobby.AddPage("Other");
  // The list is fetched again because the first one was made before Other was added. Other is
  // entry 1.
  auto pages = lobby.GetThemedPages();
  style->CopyToPage(*pages[1]);
  EXPECT_EQ(other.back, RGB(40, 50, 60));
  EXPECT_EQ(other.options, 2);
  EXPECT_EQ(other.background.GetResourceName(), "wall.png");
  // Edited and cancelled: the snapshot brings every value back.
  style->SaveSnapshot();
  style->GetPageState()->SetFaceColor(RGB(1, 1, 1));
  style->GetPageState()->SetImageName("new.png");
  // Restoring uses the snapshot up, so another cancel would need a new SaveSnapshot.
  style->RestoreSnapshot(TRUE, FALSE);
  EXPECT_FALSE(style->HasSnapshot());
  EXPECT_EQ(style->GetPageState()->GetFaceColor(), RGB(40, 50, 60));
  EXPECT_EQ(style->GetPageState()->GetImageName(), "wall.png");
}
