// "Scan Theme": the panel types offered, the themes of one with "None"
// first, the scans of one theme, of a panel type's themes and of every
// panel type's, each writing the theme's report of missing graphics, and
// the panel type and theme the dialog showed put back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "qvpanelcaps/pnl.h"
#include "qvsettings/registry.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"
#include "qvwinmodels/themescan.h"
#include "shell_test_support.h"

namespace {

using qv::windows::CScanThemeModel;

class ScanThemeTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    ASSERT_EQ(pnlOpenNewDatabase(QV_SOURCE_ROOT "/data/devices"), PNL_OK);
    std::filesystem::create_directories(File("library"));
    shell->SetThemePath(Path("library"), TRUE);
    // The reports go beside the program's folder.
    WriteRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Norvane Electronics Inc.\\Quorvel", "Quorvel Path",
                  Path("program/Quorvel").GetString());
    std::filesystem::create_directories(File("program/Quorvel"));
    for (const char* name : {"blue", "Amber"}) MakeTheme("QLT-5000", name);
    MakeTheme("QLT-6000", "Green");
    answer = IDYES;
    qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& request) {
      said.push_back(request.text.GetString());
      return answer;
    });
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter({});
    shell.reset();
    ShellTest::TearDown();
  }
  void MakeTheme(const char* panel, const char* name) {
    CTheme theme;
    theme.SetProgramThemes(&shell->ProgramThemes());
    theme.SetPanelTypeName(panel);
    theme.SetName(name);
    theme.BuildObjectTypes();
    theme.CreateDefaultStyles();
    ASSERT_TRUE(theme.Save());
  }
  bool Report(const char* panel, const char* theme) {
    return std::filesystem::exists(File(std::string("program/ThemeMissingGraphics/") + panel + "/" + theme + ".txt"));
  }

  std::unique_ptr<CQuorvelShell> shell;
  std::vector<std::string> said;
  int answer = IDYES;
};

TEST_F(ScanThemeTest, ItOffersTheTargetPanelsButTheTwoOldRemotesAndTheThemesWithNoneFirst) {
  CScanThemeModel model(nullptr, "QLT-5000", shell->ProgramThemes());
  model.OnInitDialog();
  const std::vector<CString>& types = model.GetPanelTypes();
  EXPECT_NE(std::find(types.begin(), types.end(), CString("QLT-5000")), types.end());
  EXPECT_EQ(std::find(types.begin(), types.end(), CString("ZDL-500")), types.end());
  EXPECT_EQ(std::find(types.begin(), types.end(), CString("ZDL-600")), types.end());
  EXPECT_EQ(model.GetThemes(), (std::vector<CString>{"None", "Amber", "blue"}));
  EXPECT_EQ(model.GetCurrentTheme(), CString("None"));
  EXPECT_TRUE(model.AreThemeControlsEnabled());
  // A panel type without themes: the theme box and both scans are off.
  const auto qv3500 = std::find(types.begin(), types.end(), CString("QV-3500"));
  ASSERT_NE(qv3500, types.end());
  model.OnPanelTypeSelChange(static_cast<int>(qv3500 - types.begin()));
  EXPECT_TRUE(model.GetThemes().empty());
  EXPECT_FALSE(model.AreThemeControlsEnabled());
  EXPECT_EQ(model.OnScanPanelType(), 0);
}

TEST_F(ScanThemeTest, EachScanWritesTheReportsOfTheThemesItCovers) {
  CScanThemeModel model(nullptr, "QLT-5000", shell->ProgramThemes());
  model.OnInitDialog();
  // None is no theme to scan; blue is.
  EXPECT_EQ(model.OnScanTheme(), 0);
  model.OnThemeSelChange(2);
  EXPECT_EQ(model.GetCurrentTheme(), CString("blue"));
  EXPECT_EQ(model.OnScanTheme(), 1);
  EXPECT_TRUE(Report("QLT-5000", "blue"));
  EXPECT_FALSE(Report("QLT-5000", "Amber"));
  // The panel type's themes, the shown one back afterwards.
  EXPECT_EQ(model.OnScanPanelType(), 2);
  EXPECT_TRUE(Report("QLT-5000", "Amber"));
  EXPECT_EQ(model.GetCurrentTheme(), CString("blue"));
  // Every panel type's after Yes; No changes nothing.
  answer = IDNO;
  EXPECT_EQ(model.OnScanAll(), 0);
  EXPECT_FALSE(Report("QLT-6000", "Green"));
  answer = IDYES;
  said.clear();
  EXPECT_EQ(model.OnScanAll(), 3);
  EXPECT_TRUE(Report("QLT-6000", "Green"));
  EXPECT_EQ(said, (std::vector<std::string>{CScanThemeModel::kScanAllQuestion, CScanThemeModel::kScanDone}));
  EXPECT_EQ(model.GetCurrentPanelType(), CString("QLT-5000"));
  EXPECT_EQ(model.GetCurrentTheme(), CString("blue"));
}

TEST_F(ScanThemeTest, AThemeThatCannotBeLoadedIsSaidAndThePreviousOneComesBack) {
  CScanThemeModel model(nullptr, "QLT-5000", shell->ProgramThemes());
  model.OnInitDialog();
  model.OnThemeSelChange(2);
  std::filesystem::remove(File("library/QLT-5000/Amber.thm"));
  model.OnThemeSelChange(1);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "Theme Amber doesn't exist!");
  EXPECT_EQ(model.GetCurrentTheme(), CString("blue"));
  EXPECT_EQ(model.GetThemes(), (std::vector<CString>{"None", "blue"}));
}

}  // namespace

// ---- Objects missing their style ----------------------------------------------------------------

#include "qvdocument/doctemplate.h"
#include "qvdocument/pagedata.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvmodel/drawobj.h"
#include "qvmodel/objfactory.h"
#include "qvmodel/propstate.h"
#include "qvobjects/soundobj.h"
#include "qvthemes/thememgr.h"

namespace {

using qv::windows::CSearchMissingStyleModel;

// The demo project without its pages, then "Main" and "Lights" with
// buttons, a text and a sound, the subpage "Keypad", the page "Late", the
// page group "Group" and the page "After".
class MissingStyleTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    shell = MakeShell();
    document = OpenDemoWithoutItsPages(*shell, docTemplate, "projects/demo.qvp");
    ASSERT_NE(document, nullptr);
    main = document->CreatePageItem("Main", FALSE);
    lights = document->CreatePageItem("Lights", FALSE);
    keypad = document->CreatePageItem("Keypad", TRUE);
    late = document->CreatePageItem("Late", FALSE);
    group = document->CreatePageItem("Group", FALSE);
    after = document->CreatePageItem("After", FALSE);
    ASSERT_TRUE(main && lights && keypad && late && group && after);
    group->GetPageData()->m_bPageGroup = 1;
    qv::ui::SetMessageBoxPresenter([this](const qv::ui::MessageBoxRequest& request) {
      said.push_back(request.text.GetString());
      return IDOK;
    });
  }
  void TearDown() override {
    qv::ui::SetMessageBoxPresenter({});
    while (!GetQuorvelApp().GetProjectList().empty()) GetQuorvelApp().GetProjectList().back()->OnCloseDocument();
    shell->SetDocTemplate(nullptr);
    shell.reset();
    ShellTest::TearDown();
  }
  // An object whose records (or, with one state, the object) carry the
  // styles given and whose shown record the text.
  CDrawObj* Place(int classId, CPrjItem* page, const char* inactiveStyle, const char* activeStyle, const char* text) {
    CDrawObj* object = CQWNObjectFactory().NewObject(classId, TRUE, 0, 0, 50, 50);
    object->SetPageItem(page);
    page->GetObjectList()->AddTail(object);
    object->m_strThemeStyle = inactiveStyle;
    if (CDrawObjPropState* inactive = object->GetInactivePropState(0)) {
      inactive->SetStyleName(inactiveStyle);
      inactive->SetText(text);
    }
    if (CDrawObjPropState* active = object->GetActivePropState(0)) active->SetStyleName(activeStyle);
    return object;
  }
  using Rows = std::vector<std::vector<std::string>>;
  static Rows RowsOf(const CSearchMissingStyleModel& model) {
    Rows rows;
    for (const auto& row : model.GetRows())
      rows.push_back({row.number.GetString(), row.page.GetString(), row.type.GetString(), row.name.GetString()});
    return rows;
  }

  CQPCDocTemplate docTemplate;
  std::unique_ptr<CQuorvelShell> shell;
  CPrjDoc* document = nullptr;
  CPrjItem *main = nullptr, *lights = nullptr, *keypad = nullptr, *late = nullptr, *group = nullptr, *after = nullptr;
  std::vector<std::string> said;
};

TEST_F(MissingStyleTest, ObjectsWhoseStyleIsNoneAreListedPassingOverSubpagesUpToTheFirstPageGroup) {
  Place(20, main, "Glass", "Glass", "Styled");    // both records styled
  Place(20, main, "none", "Glass", "Lights On");  // "none" in any case
  Place(20, lights, "Glass", "NONE", "Fan");      // the active record
  Place(5, lights, "None", "None", "Caption");    // a text
  auto* chime = new CSoundObj();                  // sounds never
  chime->m_strThemeStyle = "None";
  chime->SetPageItem(lights);
  lights->GetObjectList()->AddTail(chime);
  Place(20, keypad, "None", "None", "On a subpage");  // passed over
  Place(20, late, "None", "None", "Late");
  Place(20, group, "None", "None", "In the group");  // the walk stops here
  Place(20, after, "None", "None", "After it");
  CSearchMissingStyleModel model(document);
  model.FindObjectsMissingStyle();
  EXPECT_EQ(RowsOf(model), (Rows{{"1", "Main", "Button", "Lights On"},
                                 {"2", "Lights", "Button", "Fan"},
                                 {"3", "Lights", "Text", "Caption"},
                                 {"4", "Late", "Button", "Late"}}));
  EXPECT_EQ(CSearchMissingStyleModel::ColumnNames(),
            (std::vector<CString>{"", "Page Name", "Object Type", "Object Name"}));
}

TEST_F(MissingStyleTest, ARowChosenShowsItsPageAndAnObjectDeletedSinceIsNotSelected) {
  CDrawObj* first = Place(20, main, "None", "None", "One");
  CDrawObj* second = Place(20, lights, "None", "None", "Two");
  ASSERT_NE(second, nullptr);
  CSearchMissingStyleModel model(document);
  model.FindObjectsMissingStyle();
  ASSERT_EQ(model.GetRows().size(), 2u);
  EXPECT_EQ(model.GetRowObject(0), first);
  std::vector<std::string> shown;
  const auto open = [&](CPrjItem& page) { shown.push_back(page.GetPageName().GetString()); };
  // No view shows the page: it is opened and made active, nothing selected.
  EXPECT_EQ(model.OnListClick({1}, open), nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"Lights"});
  EXPECT_EQ(document->GetActivePageItem(), lights);
  // A row of an object deleted meanwhile (the page's list deletes what
  // it lets go) only opens the page.
  lights->GetObjectList()->RemoveAll();
  second = nullptr;
  EXPECT_EQ(model.OnListClick({1}, open), nullptr);
  EXPECT_EQ(shown.size(), 2u);
  // Rows outside the list are passed over.
  EXPECT_EQ(model.OnListClick({7, -1}, open), nullptr);
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(MissingStyleTest, AProjectWithoutAThemeIsToldSoAndNoListOpens) {
  ASSERT_NE(document->GetThemeMgr(), nullptr);
  int runs = 0;
  const bool themed = document->GetThemeMgr()->HasProjectTheme();
  qv::windows::SearchObjectsForMissingStyle(*document, [&](CPrjDoc&) { ++runs; });
  if (themed) {
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(said.empty());
    document->GetThemeMgr()->ReleaseProjectTheme();
    runs = 0;
    qv::windows::SearchObjectsForMissingStyle(*document, [&](CPrjDoc&) { ++runs; });
  }
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(said, std::vector<std::string>{"No theme is set for the Project"});
}

}  // namespace
