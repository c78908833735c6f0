// The offer to turn an old INI file of object defaults into a theme: the
// three boxes that open one after the other, the theme file written, the
// project theme set and applied after the backup question, and Cancel in
// that question making nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "qvmodel/drawobj.h"
#include "qvmodel/propstate.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvthemes/themeconvertini.h"
#include "qvthemes/thememgr.h"
#include "theme_test_support.h"
#include "qvui/msgbox.h"

using namespace themetest;
using qv::themes::CThemeConvertIniModel;

namespace {

constexpr COLORREF kIniFace = RGB(11, 22, 33);

class ThemeConvertIniTest : public ThemeTest {
 protected:
  void TearDown() override {
    project.manager->ReleaseProjectTheme();
    ThemeTest::TearDown();
  }
  CThemeConvertIniModel Make() {
    CThemeConvertIniModel::Setup setup;
    setup.iniPath = CString((Library() + "themerich.INI").c_str());
    setup.themeFileName = "themerich.thm";
    setup.themeName = "themerich";
    setup.panelType = "THEME-RICH";
    setup.projectTitle = "Lobby";
    // The old file's defaults: one face colour for every kind.
    return CThemeConvertIniModel(*project.manager, setup, [this](const CString& ini, CDrawObj& style) {
      ++filled;
      EXPECT_EQ(ini, CString((Library() + "themerich.INI").c_str()));
      if (CDrawObjPropState* look = style.GetInactivePropState(0)) look->SetFaceColor(kIniFace);
    });
  }
  bool ThemeFileWritten() const { return std::filesystem::exists(Library() + "/THEME-RICH/themerich.thm"); }
  FakeProject project{themes};
  int filled = 0;
  std::vector<CString> asked;
  std::function<int(const CString&)> Answer(int reply) {
    return [this, reply](const CString& question) {
      asked.push_back(question);
      return reply;
    };
  }
};

TEST_F(ThemeConvertIniTest, EachBoxOpensOnlyWhileTheOneBeforeIsTicked) {
  CThemeConvertIniModel model = Make();
  EXPECT_EQ(model.GetCaption(), CString((Library() + "themerich.INI").c_str()));
  EXPECT_EQ(model.GetConvertText(), "&Convert the .INI file into theme file themerich.thm");
  EXPECT_FALSE(model.IsSetProjectThemeEnabled());
  EXPECT_FALSE(model.IsApplyEnabled());
  model.SetProjectTheme(TRUE);  // closed: nothing
  EXPECT_FALSE(model.IsSetProjectThemeTicked());
  model.SetConvert(TRUE);
  EXPECT_TRUE(model.IsSetProjectThemeEnabled());
  EXPECT_FALSE(model.IsApplyEnabled());
  model.SetProjectTheme(TRUE);
  EXPECT_TRUE(model.IsApplyEnabled());
  model.SetApply(TRUE);
  EXPECT_TRUE(model.IsApplyTicked());
  // Clearing a box clears and closes those after it.
  model.SetProjectTheme(FALSE);
  EXPECT_FALSE(model.IsApplyTicked());
  EXPECT_FALSE(model.IsApplyEnabled());
  model.SetProjectTheme(TRUE);
  model.SetApply(TRUE);
  model.SetConvert(FALSE);
  EXPECT_FALSE(model.IsSetProjectThemeTicked());
  EXPECT_FALSE(model.IsApplyTicked());
  EXPECT_FALSE(model.IsSetProjectThemeEnabled());
  // While a backup of the project is being saved the apply box stays shut.
  project.whileSaving = [&] {
    model.SetConvert(TRUE);
    model.SetProjectTheme(TRUE);
    EXPECT_FALSE(model.IsApplyEnabled());
  };
  EXPECT_TRUE(project.manager->SaveBackup());
  project.whileSaving = nullptr;
  EXPECT_EQ(project.savedCopies, std::vector<CString>{"/projects/Lobby_Backup.qvp"});
}

// The backup save and the apply of one project are that project's own: a
// second project open beside it offers its conversion with the apply box
// open meanwhile, and neither manager sees the other's operation.
TEST_F(ThemeConvertIniTest, OneProjectsBackupSaveAndThemeApplyLeaveAnotherProjectsManagerAlone) {
  FakeProject foyer{themes};
  foyer.path = "/projects/Foyer.qvp";
  CThemeConvertIniModel::Setup setup;
  setup.themeName = "themerich";
  setup.panelType = "THEME-RICH";
  setup.projectTitle = "Foyer";
  CThemeConvertIniModel offer(*foyer.manager, setup, nullptr);
  bool saved = false;
  project.whileSaving = [&] {
    saved = true;
    EXPECT_TRUE(project.manager->IsSavingBackup());
    EXPECT_FALSE(foyer.manager->IsSavingBackup());
    offer.SetConvert(TRUE);
    offer.SetProjectTheme(TRUE);
    EXPECT_TRUE(offer.IsApplyEnabled());
  };
  EXPECT_TRUE(project.manager->SaveBackup());
  project.whileSaving = nullptr;
  EXPECT_TRUE(saved);
  EXPECT_FALSE(project.manager->IsSavingBackup());
  EXPECT_TRUE(foyer.savedCopies.empty());
  {
    CThemeMgr::ApplyingScope applying(project.manager.get());
    EXPECT_TRUE(project.manager->IsApplyingTheme());
    EXPECT_FALSE(foyer.manager->IsApplyingTheme());
  }
  EXPECT_FALSE(project.manager->IsApplyingTheme());
}

TEST_F(ThemeConvertIniTest, ConvertAloneWritesTheThemeFileAndLeavesTheProjectAlone) {
  CThemeConvertIniModel nothing = Make();
  EXPECT_TRUE(nothing.OK(Answer(IDYES)));
  EXPECT_FALSE(ThemeFileWritten());

  CThemeConvertIniModel model = Make();
  model.SetConvert(TRUE);
  EXPECT_TRUE(model.OK(Answer(IDYES)));
  EXPECT_TRUE(asked.empty());  // no project theme, nothing applied: no question
  ASSERT_TRUE(ThemeFileWritten());
  EXPECT_EQ(project.manager->GetProjectTheme(), nullptr);
  EXPECT_EQ(project.modified, 0);
  CTheme saved;
  saved.SetProgramThemes(&themes);
  saved.SetPanelTypeName("THEME-RICH");
  saved.SetName("themerich");
  ASSERT_TRUE(saved.Load());
  // Every object style took the INI defaults, the page styles their own.
  CObList* styles = saved.GetStyleList();
  ASSERT_FALSE(styles->IsEmpty());
  for (POSITION pos = styles->GetHeadPosition(); pos;) {
    auto* style = static_cast<CDrawObj*>(styles->GetNext(pos));
    const bool page = qv::themes::IsPageStyleCategory(style->GetTypeName());
    EXPECT_EQ(style->GetInactivePropState(0)->GetFaceColor() == kIniFace, !page) << style->GetTypeName().GetString();
  }
}

TEST_F(ThemeConvertIniTest, TheNewThemeBecomesTheProjectThemeForTheProjectAfterTheBackupQuestion) {
  struct Case {
    bool apply;
    int answer;
    bool closes;
    size_t copies;
  };
  for (const Case& c : {Case{true, IDYES, true, 1}, Case{true, IDNO, true, 0}, Case{true, IDCANCEL, false, 0},
                        Case{false, IDYES, true, 0}}) {
    SCOPED_TRACE(c.apply * 10 + c.answer);
    project.manager->ReleaseProjectTheme();
    project.savedCopies.clear();
    asked.clear();
    std::filesystem::remove(Library() + "/THEME-RICH/themerich.thm");
    CThemeConvertIniModel model = Make();
    model.SetConvert(TRUE);
    model.SetProjectTheme(TRUE);
    model.SetApply(c.apply ? TRUE : FALSE);
    EXPECT_EQ(model.OK(Answer(c.answer)) != FALSE, c.closes);
    // Asked only when the theme is applied (the project had no theme).
    ASSERT_EQ(asked.size(), c.apply ? 1u : 0u);
    if (c.apply) {
      EXPECT_EQ(asked[0],
                "The new theme styles will now be applied to all existing objects. This action is "
                "unrecoverable,\rdo you want to back up the file as Lobby_Backup.qvp ?");
    }
    EXPECT_EQ(project.savedCopies.size(), c.copies);
    if (c.copies) {
      EXPECT_EQ(project.savedCopies[0], "/projects/Lobby_Backup.qvp");
    }
    if (!c.closes) {
      EXPECT_EQ(project.manager->GetProjectTheme(), nullptr);
      EXPECT_FALSE(ThemeFileWritten());
      continue;
    }
    EXPECT_TRUE(ThemeFileWritten());
    ASSERT_NE(project.manager->GetProjectTheme(), nullptr);
    EXPECT_EQ(project.manager->GetProjectThemeName(), "themerich for Lobby");
    EXPECT_EQ(project.manager->GetProjectTheme()->GetName(), "themerich for Lobby");
  }
  // A project that has a theme is asked before it is replaced.
  asked.clear();
  CThemeConvertIniModel again = Make();
  again.SetConvert(TRUE);
  again.SetProjectTheme(TRUE);
  EXPECT_TRUE(again.OK(Answer(IDNO)));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0],
            "This project has been assigned a theme previously, which will now be replaced by the new "
            "theme.\rThis action is unrecoverable, do you want to back up the file as Lobby_Backup.qvp ?");
  EXPECT_GT(project.modified, 0);
}

}  // namespace
