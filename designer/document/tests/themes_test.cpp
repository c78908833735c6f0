// A project with a theme: the theme saved inside the project file, read
// back with it, and kept when the library loses its file.
#include <gtest/gtest.h>

#include <filesystem>

#include "document_test_support.h"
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
