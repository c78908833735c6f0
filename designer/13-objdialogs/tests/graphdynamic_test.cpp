// The "Dynamic Graphic" panel of the button, legend and image graphic
// pages without their windows: where it is offered, the path and its
// serial join, the refresh rate, the aspect-ratio choices by panel code,
// the placeholder picture shown and taken away with dithering and the
// background, and the values kept in the state or the image.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphicpage_test_support.h"
#include "objdialogs_test_support.h"
#include "qvmodel/imagestates.h"
#include "qvobjdialogs/graphbkg.h"
#include "qvobjdialogs/graphdither.h"
#include "qvobjdialogs/graphdynamic.h"
#include "qvobjdialogs/imagegraphicpage.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvobjects/panelimage.h"
#include "recording_combo.h"

namespace {

using namespace objdialogstest;
using namespace graphicpagetest;
using qv::objdialogs::CDynamicGraphics;
using qv::objdialogs::CObjectGraphicPage;
using qv::objdialogs::CObjectPropDialog;
using qv::objdialogs::CreateObjectPropDialog;

constexpr const char* kPlaceholder = "~Norvane Dynamic Graphic.jpg";

// The program's graphics folder as the test makes it.
class GraphicsFolderHost : public ScriptedHost {
 public:
  CString GetProgramGraphicsFolder() override { return folder; }
  CString folder;
};

class DynamicGraphicsTest : public ProjectTest {
 protected:
  // An object of the class on a page of the panel type, its dialog loaded
  // and shown; the program's graphics folder holds the shipped placeholder
  // unless `withPlaceholder` is false.
  void Open(const char* panel, int classId, bool withPlaceholder = true) {
    dialog.reset();
    tab = nullptr;
    const std::string graphics = dir.file("Graphics" + std::to_string(++m_opened));
    std::filesystem::create_directories(graphics);
    if (withPlaceholder)
      std::filesystem::copy_file(QV_SOURCE_ROOT "/data/Graphics/~Norvane Dynamic Graphic.jpg",
                                 graphics + "/" + kPlaceholder);
    files.folder = CString((graphics + "/").c_str());
    ASSERT_NE(MakeProject(panel), nullptr) << panel;
    object = Add(classId, 40, 60, 140, 110);
    ASSERT_NE(object, nullptr);
    dialog = CreateObjectPropDialog(*object, "Properties", pnlGetPanelCode(), true);
    dialog->SetHost(&host);
    for (int i = 0; i < dialog->GetSheet().GetPageCount(); ++i)
      if (auto* graphic = dynamic_cast<CObjectGraphicPage*>(dialog->GetSheet().GetPage(i))) tab = graphic;
    ASSERT_NE(tab, nullptr);
    tab->SetHost(&files);
    dialog->LoadFromObject();
    tab->OnInitDialog();
    dialog->OnInitDialog();
    tab->UpdateControls();
    if (CDynamicGraphics* dynamic = tab->GetDynamicPanel())
      dynamic->OnInitDialog(nullptr, &pathBox, &errorBox, &aspectBox);
  }
  bool Listed(const char* tool) const {
    for (const CString& entry : tab->GetTools())
      if (entry == tool) return true;
    return false;
  }
  CDynamicGraphics& Dynamic() { return *tab->GetDynamicPanel(); }
  CDrawObjPropState& State() { return *qv::objdialogs::EditedState(*object); }
  void TearDown() override {
    dialog.reset();
    ProjectTest::TearDown();
  }

  CDrawObj* object = nullptr;
  std::unique_ptr<CObjectPropDialog> dialog;
  CObjectGraphicPage* tab = nullptr;
  RecordingHost host;
  GraphicsFolderHost files;
  RecordingCombo pathBox{1442}, errorBox{1444}, aspectBox{1652};

 private:
  int m_opened = 0;
};

}  // namespace

TEST_F(DynamicGraphicsTest, TheToolIsOfferedOnPanelsWithDynamicGraphicsWhoseProgramHasThePlaceholder) {
  const struct {
    const char* panel;
    int classId;
    bool placeholder;
    bool listed;
  } cases[] = {
      {"TPS-770", 20, true, true},                                  // a button
      {"TPS-770", 11, true, true},                                  // a legend gets the button's tools
      {"TPS-770", 19, true, true},                                  // an image
      {"TPS-770", 20, false, false},                                // no placeholder picture: no tool
      {"TPS-770", 19, false, false}, {"QV-3500", 20, true, false},  // a panel without dynamic graphics
      {"QV-3500", 19, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " class " + std::to_string(c.classId) + (c.placeholder ? "" : " no file"));
    Open(c.panel, c.classId, c.placeholder);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Listed("Dynamic Graphic"), c.listed);
    EXPECT_EQ(tab->GetDynamicPanel() != nullptr, std::string(c.panel) == "TPS-770");
  }
  // The tool shows the panel.
  Open("TPS-770", 20);
  tab->SelectToolStartingWith("Dynamic");
  EXPECT_EQ(tab->GetShownPanel(), tab->GetDynamicPanel());
}

TEST_F(DynamicGraphicsTest, APathGivesTheButtonThePlaceholderWithoutDitheringOrBackgroundAndRemovingItTakesItAway) {
  Open("TPS-770", 20);
  ASSERT_TRUE(tab->GetImageFile().IsEmpty());
  auto* dither = dynamic_cast<qv::objdialogs::CGraphDither*>(tab->GetDitherPanel());
  qv::objdialogs::CGraphBkg* background = tab->GetBackgroundPanel();
  ASSERT_NE(dither, nullptr);
  ASSERT_NE(background, nullptr);
  const int redraws = host.redraws;
  Dynamic().OnPathChanged("http://camera/still.jpg");
  // The placeholder stands in the state at once, the object fitted to it.
  EXPECT_EQ(tab->GetImageFile(), files.folder + kPlaceholder);
  EXPECT_STREQ(State().GetImageName().GetString(), kPlaceholder);
  EXPECT_GT(host.redraws, redraws);
  auto* button = dynamic_cast<CButtonPropState*>(&State());
  ASSERT_NE(button, nullptr);
  EXPECT_STREQ(button->m_dynamic.defaultPath.GetString(), "http://camera/still.jpg");
  // Fitted into the 100 x 50 button (the picture is 160 x 120).
  EXPECT_GT(State().GetImageWidth(), 0);
  EXPECT_LE(State().GetImageWidth(), 100);
  EXPECT_GT(State().GetImageHeight(), 0);
  EXPECT_LE(State().GetImageHeight(), 50);
  EXPECT_FALSE(background->GetControls().opaque);
  EXPECT_FALSE(dither->GetControls().enableBox);
  // Clearing the picture while the path is set brings the placeholder back.
  tab->OnClear();
  EXPECT_EQ(tab->GetImageFile(), files.folder + kPlaceholder);
  // Opened again with the placeholder standing: both panels stay off.
  dialog->LoadFromObject();
  tab->UpdateControls();
  EXPECT_FALSE(background->GetControls().opaque);
  EXPECT_FALSE(dither->GetControls().enableBox);
  // The path emptied: no picture, and both panels back.
  Dynamic().OnPathChanged("");
  EXPECT_TRUE(tab->GetImageFile().IsEmpty());
  EXPECT_TRUE(State().GetImageName().IsEmpty());
  EXPECT_TRUE(background->GetControls().opaque);
  EXPECT_TRUE(button->m_dynamic.defaultPath.IsEmpty());
}

TEST_F(DynamicGraphicsTest, ASerialPathJoinReplacesThePathAndADesignersOwnPictureIsNeverTaken) {
  Open("TPS-770", 19);
  EXPECT_TRUE(Dynamic().IsPathEditEnabled());
  EXPECT_EQ(pathBox.text, "None");
  pathBox.text = "12";
  Dynamic().OnJoinEditChange(CDynamicGraphics::kPathJoin);
  EXPECT_EQ(Dynamic().GetPathJoin(), 12);
  EXPECT_FALSE(Dynamic().IsPathEditEnabled());
  auto& image = *dynamic_cast<CPanelImage*>(object);
  EXPECT_EQ(image.m_nSerialPathJoin, 12);
  EXPECT_EQ(tab->GetImageFile(), files.folder + kPlaceholder);
  // Back to "None": the path box is usable again, the placeholder goes.
  pathBox.text = "None";
  Dynamic().OnJoinEditChange(CDynamicGraphics::kPathJoin);
  EXPECT_TRUE(Dynamic().IsPathEditEnabled());
  EXPECT_EQ(image.m_nSerialPathJoin, 0);
  EXPECT_TRUE(tab->GetImageFile().IsEmpty());
  // A picture the designer chose stays when a path comes and goes.
  files.answer = CString(WritePicture(dir.file("own.png"), 8, 6, {200, 40, 40, 255}).c_str());
  tab->OnBrowse();
  Dynamic().OnPathChanged("pictures/a.jpg");
  Dynamic().OnPathChanged("");
  EXPECT_STREQ(State().GetImageName().GetString(), "own.png");
  // The error join, the rate and the aspect choices reach the image.
  errorBox.text = "30";
  Dynamic().OnJoinEditChange(CDynamicGraphics::kErrorJoin);
  Dynamic().OnRefreshRateChanged("15");
  Dynamic().OnKeepAspect();
  aspectBox.text = "7";
  Dynamic().OnJoinEditChange(CDynamicGraphics::kAspectJoin);
  EXPECT_EQ(image.m_nErrorReportJoin, 30);
  EXPECT_EQ(image.m_nRefreshRate, 15);
  EXPECT_EQ(image.m_bKeepAspectRatio, 1);
  EXPECT_EQ(image.m_nAspectRatioJoin, 7);
}

TEST_F(DynamicGraphicsTest, TheRefreshRateIsTheLeadingNumberAndNeverNegative) {
  Open("TPS-770", 20);
  const struct {
    const char* text;
    int seconds;
  } cases[] = {{"15", 15}, {"-5", 0}, {"", 0}, {"abc", 0}, {"7s", 7}, {"0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Dynamic().OnRefreshRateChanged(c.text);
    EXPECT_EQ(Dynamic().GetRefreshRate(), c.seconds);
    EXPECT_EQ(dynamic_cast<CButtonPropState&>(State()).m_dynamic.refreshRate, c.seconds);
  }
  Dynamic().SetRefreshRate(20);
  EXPECT_STREQ(Dynamic().GetRefreshRateText().GetString(), "20");
}

TEST_F(DynamicGraphicsTest, TheAspectRatioIsOfferedByPanelCodeAndKind) {
  // The PC panels (code 4) keep it for buttons only and without a join;
  // the others for buttons and images, with its join. A legend has none.
  const struct {
    const char* panel;
    int classId;
    bool keep, join;
  } cases[] = {
      {"VELKOR", 20, true, false}, {"VELKOR", 19, false, false}, {"VELKOR", 11, false, false},
      {"TPS-770", 20, true, true}, {"TPS-770", 19, true, true},  {"TPS-770", 11, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " class " + std::to_string(c.classId));
    Open(c.panel, c.classId);
    if (HasFatalFailure()) return;
    CDynamicGraphics panel(*tab);
    RecordingCombo path, error, aspect;
    panel.OnInitDialog(nullptr, &path, &error, &aspect);
    EXPECT_EQ(panel.IsKeepAspectShown() != FALSE, c.keep);
    EXPECT_EQ(panel.IsAspectJoinShown() != FALSE, c.join);
    EXPECT_EQ(aspect.text.IsEmpty(), !c.join);
  }
}

TEST_F(DynamicGraphicsTest, TheValuesComeFromEachStateOfAButtonOrLegendAndAreKeptThere) {
  for (int classId : {20, 11}) {
    SCOPED_TRACE(classId);
    Open("TPS-770", classId);
    if (HasFatalFailure()) return;
    qv::model::DynamicGraphicValues* values = nullptr;
    if (auto* button = dynamic_cast<CButtonPropState*>(&State())) values = &button->m_dynamic;
    if (auto* legend = dynamic_cast<CLegendPropState*>(&State())) values = &legend->m_dynamic;
    ASSERT_NE(values, nullptr);
    values->defaultPath = "a.jpg";
    values->serialJoin = 4;
    values->errorJoin = 9;
    values->refreshRate = 3;
    values->keepAspectRatio = 1;
    values->aspectRatioJoin = 2;
    dialog->LoadFromObject();
    EXPECT_STREQ(tab->GetDynamicPath().GetString(), "a.jpg");
    EXPECT_EQ(tab->GetDynamicPathJoin(), 4);
    EXPECT_EQ(tab->GetDynamicErrorJoin(), 9);
    EXPECT_EQ(tab->GetDynamicRefreshRate(), 3);
    EXPECT_EQ(tab->GetDynamicKeepAspect(), 1);
    EXPECT_EQ(tab->GetDynamicAspectJoin(), 2);
    tab->SetDynamicPathJoin(0);
    tab->SetDynamicRefreshRate(8);
    dialog->ApplyChanges(0);
    EXPECT_EQ(values->serialJoin, 0);
    EXPECT_EQ(values->refreshRate, 8);
    EXPECT_STREQ(values->defaultPath.GetString(), "a.jpg");
    // The other state keeps its own.
    object->m_bShowsActive = object->m_bShowsActive ? 0 : 1;
    dialog->LoadFromObject();
    EXPECT_TRUE(tab->GetDynamicPath().IsEmpty());
  }
}
