// A project with a theme: the theme saved inside the project file, read
// back with it, and kept when the library loses its file; the theme's
// graphics that animation styles bring into the project.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "qvdemoproject/demoproject.h"
#include "document_test_support.h"
#include "qvobjects/animatedobject.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/thememgr.h"
#include "qvthemes/themeres.h"

using namespace doctest;
namespace fs = std::filesystem;

namespace {

class ProjectThemeTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    fs::create_directories(File("library"));
    qv::themes::SetThemePath(CString(File("library").c_str()), TRUE);
  }
  // The projects close before the program empties the graphic pool.
  void TearDown() override {
    DocumentTest::TearDown();
    qv::themes::GetThemeGraphicPool().DeleteAll();
    qv::themes::ResetThemePath();
  }
  // The library theme Blue of the panel type with its default styles.
  void SaveLibraryTheme(const char* panel) {
    CTheme theme;
    theme.SetPanelTypeName(panel);
    theme.SetName("Blue");
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    theme.SetDescription("Calm");
    ASSERT_TRUE(theme.Save()) << theme.GetLastError().GetString();
  }
};

}  // namespace

TEST_F(ProjectThemeTest, AProjectSavesAndReopensWithItsThemeEvenWhenTheLibraryLosesIt) {
  SaveLibraryTheme("QV-3500");
  int styleCount = 0;
  {
    auto document = NewProject("Lobby.qvp", "QV-3500");
    ASSERT_TRUE(document->GetThemeMgr()->LoadProjectTheme("Blue"));
    styleCount = static_cast<int>(document->GetThemeMgr()->GetProjectTheme()->GetStyleList()->GetCount());
    EXPECT_GT(styleCount, 2);
    ASSERT_TRUE(document->OnSaveDocument(CString(File("Lobby.qvp").c_str())));
  }
  const std::vector<BYTE> first = ReadContents(File("Lobby.qvp"));
  ASSERT_FALSE(first.empty());
  fs::remove(File("library/QV-3500/Blue.thm"));

  CPrjDoc* reopened = qv::document::OpenProjectFile(CString(File("Lobby.qvp").c_str()));
  ASSERT_TRUE(reopened);
  CThemeMgr* themes = reopened->GetThemeMgr();
  ASSERT_TRUE(themes->HasProjectTheme());
  EXPECT_EQ(themes->GetProjectThemeName(), "Blue for Lobby");
  EXPECT_EQ(themes->GetProjectTheme()->GetDescription(), "Calm");
  EXPECT_EQ(themes->GetProjectTheme()->GetStyleList()->GetCount(), styleCount);
  EXPECT_TRUE(messages.empty()) << messages.front();
  // Reopened, the theme carries the project's title in its name too; from
  // then on every save and reopen holds the same bytes.
  EXPECT_EQ(themes->GetProjectTheme()->GetName(), "Blue for Lobby");
  ASSERT_TRUE(reopened->OnSaveDocument(CString(File("Lobby.qvp").c_str())));
  const std::vector<BYTE> second = ReadContents(File("Lobby.qvp"));
  EXPECT_EQ(second.size(), first.size() + std::string(" for Lobby").size());
  docTemplate.DestroyDocument(reopened);
  CPrjDoc* again = qv::document::OpenProjectFile(CString(File("Lobby.qvp").c_str()));
  ASSERT_TRUE(again);
  ASSERT_TRUE(again->OnSaveDocument(CString(File("Lobby.qvp").c_str())));
  EXPECT_TRUE(ReadContents(File("Lobby.qvp")) == second);
}

TEST_F(ProjectThemeTest, AnAnimationStyleBringsOnlyTheFramesTheThemeHoldsAndTakesTheirGraphicsIntoTheProject) {
  SaveLibraryTheme("QV-3500");
  auto document = NewProject("Lobby.qvp", "QV-3500");
  ASSERT_TRUE(document->GetThemeMgr()->LoadProjectTheme("Blue"));
  CTheme* theme = document->GetThemeMgr()->GetProjectTheme();
  const std::vector<BYTE> bmp = qv::demo::MakeDemoBitmap(12, 8, 2);
  {
    std::ofstream out(File("spin1.bmp"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  }
  ASSERT_NE(theme->AddGraphic(CString(File("spin1.bmp").c_str()), nullptr, nullptr), nullptr);
  EXPECT_TRUE(document->HasThemeGraphic("Graphics\\SPIN1.BMP"));
  EXPECT_FALSE(document->HasThemeGraphic("spin2.bmp"));
  EXPECT_EQ(document->AddThemeResource("spin2.bmp"), nullptr);

  CPrjItem* page = document->CreatePageItem("Main", FALSE);
  auto* animation = new CAnimatedObject(CRect(0, 0, 16, 16), TRUE);
  page->GetObjectList()->AddTail(animation);
  CAnimatedObject style(CRect(0, 0, 16, 16), TRUE);
  style.m_nFrameSpeed = 6;
  style.AddFrameName("spin2.bmp");
  style.AddFrameName("spin1.bmp");
  struct Case {
    const char* name;
    int key;
    BOOL applyingTheme;
    bool resourceAdded;
  };
  for (const Case& c : {Case{"mode -2 takes the names only", -2, FALSE, false},
                        Case{"while the theme is applied, names only", 0, TRUE, false},
                        Case{"otherwise the graphics join the project", 0, FALSE, true}}) {
    SCOPED_TRACE(c.name);
    qv::themes::Switches().applyingTheme = c.applyingTheme;
    animation->CopyStatesFrom(&style, c.key, 0);
    qv::themes::Switches().applyingTheme = FALSE;
    EXPECT_EQ(animation->m_nFrameSpeed, 6);
    ASSERT_EQ(animation->GetFrameCount(), 1);
    EXPECT_EQ(animation->GetFrameName(0), "spin1.bmp");
    CObjectResource* item = document->FindImageResource("spin1.bmp", FALSE);
    EXPECT_EQ(item != nullptr, c.resourceAdded);
    if (c.resourceAdded) {
      ASSERT_EQ(animation->GetFrameContainerCount(), 1);
      ASSERT_NE(animation->GetFrameImage(0), nullptr);
      EXPECT_EQ(animation->GetFrameImage(0)->GetWidth(), 12);
      // Asked again, the project's own image is answered.
      EXPECT_EQ(document->AddThemeResource("spin1.bmp"), item);
    }
  }
}

// A new project takes the default theme its panel names, by the theme's
// name or its file's, and is saved with it; a panel naming none, a theme
// file not in the panel's folder and a project with a theme already are
// left as they are.
TEST_F(ProjectThemeTest, ANewProjectTakesItsPanelsDefaultThemeAndIsSavedWithIt) {
  SaveLibraryTheme("DOC-THEMED");
  SaveLibraryTheme("DOC-THEMED-FILE");
  SaveLibraryTheme("QV-3500");
  struct Case {
    const char* name;
    const char* panel;
    bool fileRemoved;
    const char* ownTheme;
    const char* themeAfter;  // "" for none
  };
  for (const Case& c : {Case{"by the theme's name", "DOC-THEMED", false, nullptr, "Blue for Hall"},
                        Case{"by the file's name", "DOC-THEMED-FILE", false, nullptr, "Blue for Hall"},
                        Case{"the panel names none", "QV-3500", false, nullptr, ""},
                        Case{"the file is not in the panel's folder", "DOC-THEMED", true, nullptr, ""},
                        Case{"the project has a theme", "DOC-THEMED", false, "None", "None"}}) {
    SCOPED_TRACE(c.name);
    if (c.fileRemoved) fs::remove(File("library/DOC-THEMED/Blue.thm"));
    fs::remove(File("Hall.qvp"));
    auto document = NewProject("Hall.qvp", c.panel);
    CThemeMgr* themes = document->GetThemeMgr();
    if (c.ownTheme) {
      ASSERT_TRUE(themes->LoadProjectTheme(c.ownTheme));
    }
    const bool taken = c.themeAfter[0] && !c.ownTheme;
    EXPECT_EQ(document->ApplyDefaultPanelTheme() != FALSE, taken);
    EXPECT_TRUE(messages.empty()) << messages.front();
    if (!c.themeAfter[0]) {
      EXPECT_FALSE(themes->HasProjectTheme());
      EXPECT_FALSE(fs::exists(File("Hall.qvp")));
      continue;
    }
    EXPECT_EQ(themes->GetProjectThemeName(), c.themeAfter);
    if (!taken) continue;
    // Saved with the theme: the file reopens with it, nothing left to save.
    EXPECT_FALSE(document->IsModified());
    document.reset();
    CPrjDoc* reopened = qv::document::OpenProjectFile(CString(File("Hall.qvp").c_str()));
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(reopened->GetThemeMgr()->HasProjectTheme());
    EXPECT_EQ(reopened->GetThemeMgr()->GetProjectThemeName(), c.themeAfter);
    EXPECT_GT(reopened->GetThemeMgr()->GetProjectTheme()->GetStyleList()->GetCount(), 2);
    docTemplate.DestroyDocument(reopened);
  }
}
