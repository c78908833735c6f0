// The theme styles of a rich control, without a window: the project reads
// every installed theme once into its description (one per installed
// theme, in order), a control dropped on a rich page takes its page
// theme's default style, and its style row offers that theme's styles of
// the control's part (or of its category), its state row the states of the
// style it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qvbridge/flashcontainer.h"
#include "qvbridge/myswf.h"
#include "qvdocument/prjdoc.h"
#include "qvdocument/prjitem.h"
#include "qvdocument/prjkelvo.h"
#include "qvdocument/richpages.h"
#include "qvkelvo/themesinfo.h"
#include "qvpageview/richpagesession.h"
#include "qvpropgrid/choicelists.h"

#include "grid_test_support.h"

namespace {

using namespace qv::propgrid;
using namespace qv::propgrid::testing;

// A second theme: two button styles (the second its default), no entry
// for the label, whose category lists two styles.
const char kDusk[] =
    "<?xml version=\"1.0\"?>\n<Theme>\n"
    "<Categorylist><Buttons/><Display/></Categorylist>\n"
    "<ControlStyles><Control Category=\"Buttons\" name=\"Button\"><Properties title=\"Properties\">"
    "<StyleID>7</StyleID><StyleID>8</StyleID><DefaultID>8</DefaultID></Properties></Control></ControlStyles>\n"
    "<Styles>"
    "<Style uid=\"7\" Name=\"Bright\"><Categories><Buttons/></Categories></Style>"
    "<Style uid=\"8\" Name=\"Quiet\"><Categories><Buttons/></Categories>"
    "<States><Up uid=\"0\" Name=\"Up\"/><Down uid=\"1\" Name=\"Down\"/><Lit uid=\"2\" Name=\"Lit\"/></States></Style>"
    "<Style uid=\"9\" Name=\"Caption\"><Categories><Display/></Categories></Style>"
    "<Style uid=\"10\" Name=\"Note\"><Categories><Display/></Categories></Style>"
    "</Styles>\n</Theme>\n";

class StyleChoicesTest : public GridRowsFixture<SilentRowsView> {
 protected:
  // What the owner of the tests' projects has installed.
  qv::document::ProjectContext context;
  void SetUp() override {
    GridRowsFixture<SilentRowsView>::SetUp();
    context.richPages = projectContext.richPages;  // the same program's projects
    ASSERT_EQ(pnlSetCurrentPanelType("PELIX-UI"), PNL_OK);
    folder = TestTempFolder("stylechoices");
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/Dusk.xml") << kDusk;
    std::ofstream(folder + "/Broken.xml") << "<Theme><Styles></Theme>";
    carbon = CString(QV_SHIPPED_CONTROLS) + "/themes/Carbon.xml";
    context.richPages->systemControlsFolder = QV_SHIPPED_CONTROLS;
    const CString dusk = CString((folder + "/Dusk.xml").c_str()), broken = CString((folder + "/Broken.xml").c_str());
    const CString shipped = carbon;
    context.themes.installed = [shipped, dusk, broken] {
      return std::vector<qv::document::InstalledTheme>{
          {"Carbon.xml", shipped}, {"Again.xml", shipped}, {"Broken.xml", broken}, {"Dusk.xml", dusk}};
    };
    project = std::make_unique<CPrjDoc>();
    project->UseProjectContext(&context);
    ASSERT_TRUE(project->NewProjectOfType(CString((folder + "/styles.qvp").c_str()), "PELIX-UI"));
    page = project->CreatePageItem("Main", FALSE);
    ASSERT_TRUE(page && page->IsFlashPage());
    page->SetPageSize(640, 480);
    session = std::make_unique<CRichPageSession>(project.get(), *page);
    session->Load();
  }
  void TearDown() override {
    rows->LoadProperties(nullptr);
    manager->SetCurrentTree(nullptr);
    session.reset();
    project.reset();
    std::filesystem::remove_all(folder);
    context.richPages->systemControlsFolder.Empty();
    GridRowsFixture<SilentRowsView>::TearDown();
  }
  mySWF* Drop(const char* kind) {
    FlashLibraryEntry entry;
    entry.movieName = kind;
    entry.controlName = kind;
    entry.descriptionFile = CString(QV_SHIPPED_CONTROLS) + "/controls/" + kind + ".xml";
    EXPECT_EQ(session->DropControl(entry, CPoint(40, 40)), 1);
    return page->GetFlashContainer().Children().empty() ? nullptr : page->GetFlashContainer().Children().back().get();
  }
  static std::vector<std::string> Texts(const std::vector<CString>& list) {
    std::vector<std::string> texts;
    for (const CString& text : list) texts.emplace_back(text.GetString());
    return texts;
  }
  std::vector<std::string> Choices(CProperty* row, int source) {
    std::vector<CString> list;
    BuildChoiceList(row, row->GetKind(), list, source, 1);
    return Texts(list);
  }
  std::string folder;
  CString carbon;
  std::unique_ptr<CPrjDoc> project;
  CPrjItem* page = nullptr;
  std::unique_ptr<CRichPageSession> session;
};

TEST_F(StyleChoicesTest, EachInstalledThemeHasItsDescriptionInItsPlaceReadOnce) {
  CPrjKelvo& kelvo = project->GetKelvo();
  EXPECT_TRUE(kelvo.AreThemesLoaded());  // read when the project was made
  const std::vector<ThemesInfo>* themes = kelvo.ThemeDescriptions();
  ASSERT_NE(themes, nullptr);
  ASSERT_EQ(themes->size(), 4u);
  // The shipped theme, and the second entry naming its file: one reading.
  for (std::size_t i : {0u, 1u}) {
    SCOPED_TRACE(i);
    const ThemesInfo& t = (*themes)[i];
    EXPECT_EQ(t.ThemeFile, carbon);
    EXPECT_EQ(Texts(t.CategoryList), (std::vector<std::string>{"Buttons;1$Default;", "Analog;2$Default;",
                                                               "Display;3$Default;", "Lists;4$Default;"}));
    EXPECT_EQ(t.ControlStyles.front(), "Buttons$Button$Properties$Properties$1$d=1$");
    EXPECT_EQ(Texts(t.StyleStates),
              (std::vector<std::string>{"1$Default;0$Normal;1$Pressed;2$Selected", "2$Default;0$Normal",
                                        "3$Default;0$Normal", "4$Default;0$Normal;1$Selected"}));
    EXPECT_EQ(t.Document, themes);
  }
  // A theme that does not read keeps its place, empty.
  EXPECT_TRUE((*themes)[2].ThemeFile.IsEmpty());
  EXPECT_TRUE((*themes)[2].ControlStyles.empty());
  EXPECT_EQ((*themes)[3].ControlStyles.size(), 1u);
  // Once per project: asked again, nothing is read twice.
  EXPECT_EQ(kelvo.LoadAllThemes(), 1);
  EXPECT_EQ((*themes)[0].CategoryList.size(), 4u);
}

TEST_F(StyleChoicesTest, ADroppedControlTakesItsPageThemesDefaultStyleAndItsRowOffersTheThemesStyles) {
  mySWF* button = Drop("Button");
  ASSERT_TRUE(button && button->PropertyRoot);
  CProperty* style = button->PropertyRoot->FindPropertyByKey("Root.Properties.Style", 0);
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->GetValue(), "1-Default");
  EXPECT_EQ(Choices(style, 9), (std::vector<std::string>{"1-Default"}));
  // The grid's row lists them and keeps the value.
  GridRow row;
  ASSERT_TRUE(rows->BuildRow(style, row));
  EXPECT_EQ(Texts(row.choices), (std::vector<std::string>{"1-Default"}));
  EXPECT_EQ(style->GetValue(), "1-Default");

  // The page drawn in the other theme: its styles of the part, each once.
  project->AddProjectTheme("Dusk.xml");
  page->SetThemeIndex(1);
  EXPECT_EQ(Choices(style, 9), (std::vector<std::string>{"7-Bright", "8-Quiet"}));
  mySWF* next = Drop("Button");
  ASSERT_TRUE(next && next->PropertyRoot);
  EXPECT_EQ(next->PropertyRoot->FindPropertyByKey("Root.Properties.Style", 0)->GetValue(), "8-Quiet");

  // A part the theme gives no styles: those filed under its category.
  mySWF* label = Drop("Label");
  ASSERT_TRUE(label && label->PropertyRoot);
  CProperty* labelStyle = label->PropertyRoot->FindPropertyByKey("Root.Properties.Style", 0);
  ASSERT_NE(labelStyle, nullptr);
  EXPECT_EQ(labelStyle->GetValue(), "");
  EXPECT_EQ(Choices(labelStyle, 9), std::vector<std::string>{});
  labelStyle->GetParent()->SetAttributes("categoryName=\"Display\"");
  EXPECT_EQ(Choices(labelStyle, 9), (std::vector<std::string>{"9-Caption", "10-Note"}));
}

TEST_F(StyleChoicesTest, AStateRowOffersTheStatesOfTheStyleItsStyleRowNames) {
  mySWF* button = Drop("Button");
  ASSERT_TRUE(button && button->PropertyRoot);
  CProperty* properties = button->PropertyRoot->FindPropertyByKey("Root.Properties", 0);
  ASSERT_NE(properties, nullptr);
  CProperty* face = properties->AddChildProperty("Face", "Face", 0, 0);
  CProperty* faceStyle = face->AddChildProperty("StyleID", "StyleID", 38, 0);
  CProperty* state = properties->AddChildProperty("FaceState", "FaceState", 42, 0);
  state->SetCountPropertyName("Face");
  state->SetLinkedChild(button);
  state->SetPageItem(page);
  state->SetValue("1");
  faceStyle->SetValue("1-Default");
  EXPECT_EQ(Choices(state, 10), (std::vector<std::string>{"0-Normal", "1-Pressed", "2-Selected"}));
  EXPECT_EQ(state->GetSelectedIndex(), 1);
  project->AddProjectTheme("Dusk.xml");
  page->SetThemeIndex(1);
  faceStyle->SetValue("8-Quiet");
  EXPECT_EQ(Choices(state, 10), (std::vector<std::string>{"0-Up", "1-Down", "2-Lit"}));
  // A style row naming no style in the row's mode: "None".
  faceStyle->SetValue("");
  EXPECT_EQ(Choices(state, 10), (std::vector<std::string>{"None"}));
  // No such style row: the list is left as it was.
  state->SetCountPropertyName("Nothing");
  std::vector<CString> kept{"x"};
  BuildChoiceList(state, 42, kept, 10, 1);
  EXPECT_EQ(Texts(kept), (std::vector<std::string>{"x"}));
}

}  // namespace
