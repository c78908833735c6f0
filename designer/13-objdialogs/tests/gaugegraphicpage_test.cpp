// The gauges' and sliders' two "Graphic" pages without their windows: one
// page per picture of the state, each placing only its own picture, the
// indicator's page locked by a two-dimensional gauge or one without an
// indicator, and two new pictures chosen in one dialog both reaching the
// project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphicpage_test_support.h"
#include "objdialogs_test_support.h"
#include "qvdocument/resourceitem.h"
#include "qvimageres/imageres.h"
#include "qvmodel/gaugestates.h"
#include "qvobjdialogs/gaugegraphicpage.h"
#include "qvobjdialogs/typepages.h"
#include "qvobjdialogs/graphalign.h"
#include "qvobjdialogs/graphsize.h"
#include "qvobjdialogs/monodialogs.h"
#include "qvthemes/stylekinds.h"
#include "qvthemes/theme.h"
#include "qvthemes/themeapp.h"

namespace {

using namespace objdialogstest;
using namespace graphicpagetest;
using qv::objdialogs::CGaugeGraphicPage;
using qv::objdialogs::CGraphAlignBase;
using qv::objdialogs::CGraphSize;
using qv::objdialogs::CObjectPropDialog;
using qv::objdialogs::CreateObjectPropDialog;

// Each test builds a real gauge or slider with its property dialog, drives the two graphic pages
// by calling their handlers directly, and then reads the results back from the object's state, the
// project document or the theme. Open must succeed before any other helper is used, because it
// fills the pointers they dereference. Choose feeds a file through the scripted host into a page,
// and Picture selects the record whose values are then checked. Both pages write to one shared
// state, so the tests look at both records to see that a change stayed with its own picture.
class GaugeGraphicPageTest : public ProjectTest {
 protected:
  // An ASSERT in here returns only from Open, not from the calling test, so a caller that loops
  // has to look at HasFatalFailure itself. The rectangle runs from 40,60 to 240,160, which gives
  // the 200 x 100 object the placement checks count on.
  void Open(int classId = 18, const char* panel = "VELKOR") {
    ASSERT_NE(MakeProject(panel), nullptr);
    gauge = Add(classId, 40, 60, 240, 160);
    ASSERT_NE(gauge, nullptr);
    dialog = CreateObjectPropDialog(*gauge, "Gauge Properties", pnlGetPanelCode(), pnlGetPanelCode() != 1);
    dialog->SetEditedTheme(editedTheme);
    dialog->SetHost(&host);
    // The pages are found by type, so their position in the sheet doesn't matter. The image index
    // sorts them: kIndicator goes to indicator, any other value to face.
    for (int i = 0; i < dialog->GetSheet().GetPageCount(); ++i)
      if (auto* graphic = dynamic_cast<CGaugeGraphicPage*>(dialog->GetSheet().GetPage(i)))
        (graphic->GetImageIndex() == CGaugeGraphicPage::kIndicator ? indicator : face) = graphic;
    ASSERT_NE(face, nullptr);
    ASSERT_NE(indicator, nullptr);
    dialog->LoadFromObject();
    for (CGaugeGraphicPage* graphic : {face, indicator}) {
      graphic->SetHost(&files);
      graphic->OnInitDialog();
    }
    dialog->OnInitDialog();
    dialog->RefreshSubDialogs();
  }
  // Needs an object whose state is a GaugeLikePropState, since the cast result is dereferenced at
  // once.
  qv::model::GaugeLikePropState& State() {
    return *dynamic_cast<qv::model::GaugeLikePropState*>(gauge->GetInactivePropState(-1));
  }
  // The picture record `index` of the gauge's current state.
  qv::model::GaugeLikePropState& Picture(int index) {
    // The selection stays in the state after the call, and both indexes hand back that same state.
    // Read a value or copy it before asking for the other picture; a reference kept from
    // Picture(0) shows record 1 after Picture(1).
    State().SelectImage(index);
    return State();
  }
  void Choose(CGaugeGraphicPage& graphic, const std::string& path) {
    // The answer has to be in place before OnBrowse, which takes the file from the host.
    files.answer = CString(path.c_str());
    graphic.OnBrowse();
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so host and files would go before the dialog that
    // was given them. Resetting it here ends the dialog while both still exist, and before the
    // base class cleans up.
    dialog.reset();
    ProjectTest::TearDown();
  }

  CDrawObj* gauge = nullptr;
  std::unique_ptr<CObjectPropDialog> dialog;
  // The theme whose style the dialog edits (null: an object of the project).
  CTheme* editedTheme = nullptr;
  // Both point at pages held by the dialog's sheet, so they are valid only as long as that dialog
  // lives.
  CGaugeGraphicPage* face = nullptr;
  CGaugeGraphicPage* indicator = nullptr;
  RecordingHost host;
  ScriptedHost files;
};

std::vector<std::string> Tools(const CGaugeGraphicPage& page) {
  std::vector<std::string> tools;
  for (const CString& tool : page.GetTools()) tools.emplace_back(tool.GetString());
  return tools;
}

}  // namespace

TEST_F(GaugeGraphicPageTest, AGaugeAndASliderHaveAFacePageAndAnIndicatorPageWithTheSameTools) {
  // The multi-state dialog and (panel code 1) the single-state one.
  const struct {
    int classId;
    const char* panel;
  } cases[] = {{18, "VELKOR"}, {17, "VELKOR"}, {18, "TPS-100"}, {17, "TPS-100"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.classId) + " on " + c.panel);
    dialog.reset();
    // Cleared so that Open's null checks prove the new dialog has both pages, instead of passing
    // on pointers left from the previous case.
    face = indicator = nullptr;
    Open(c.classId, c.panel);
    if (HasFatalFailure()) return;
    EXPECT_STREQ(face->GetTitle().GetString(), "Graphic");
    EXPECT_STREQ(indicator->GetTitle().GetString(), "Indicator Graphic");
    const std::vector<std::string> tools = {"2-Color Palette",           "Alignment", "Background", "Dithering",
                                            "Project Graphic Resources", "Size"};
    // Comparing whole vectors checks the order of the tools as well as their presence.
    EXPECT_EQ(Tools(*face), tools);
    EXPECT_EQ(Tools(*indicator), tools);
  }
}

TEST_F(GaugeGraphicPageTest, ThePlacementChosenOnTheIndicatorPageChangesOnlyTheIndicatorsPicture) {
  Open();
  Choose(*face, WritePicture(dir.file("dial.png"), 60, 40, {40, 40, 200, 255}));
  Choose(*indicator, WritePicture(dir.file("needle.png"), 20, 10, {230, 20, 20, 255}));
  EXPECT_STREQ(Picture(0).GetImageName().GetString(), "dial.png");
  EXPECT_STREQ(Picture(1).GetImageName().GetString(), "needle.png");
  // Copied as plain numbers before the indicator's page is touched, to compare with afterwards.
  const int faceSector = Picture(0).GetGraphicSector();
  const int faceMode = Picture(0).GetGraphicsMode();
  indicator->GetSizePanel()->SetSizeMode(CGraphSize::kModeIds[CGraphSize::kOriginalShrink]);
  indicator->GetAlignPanel()->OnPositionChosen(CGraphAlignBase::kFirstPositionId + 8);
  EXPECT_EQ(Picture(1).GetGraphicSector(), 8);
  EXPECT_EQ(Picture(1).GetGraphicsMode(), CGraphSize::kOriginalShrink);
  EXPECT_EQ(Picture(0).GetGraphicSector(), faceSector);
  EXPECT_EQ(Picture(0).GetGraphicsMode(), faceMode);
  // The page shows what the gauge made of it: the picture at its own size
  // in the lower right corner of the gauge's 200 x 100.
  CRect place;
  Picture(1).GetImagePosition(place);
  EXPECT_EQ(place.Width(), 20);
  EXPECT_EQ(place.Height(), 10);
  // The limits are the object's centre, 140,110. A centred 20 x 10 picture would start at 130,105
  // and fail; one flush in the corner would start at 220,150, so a small margin is still accepted.
  EXPECT_GT(place.left, 140);
  EXPECT_GT(place.top, 110);
  EXPECT_EQ(indicator->GetSizePanel()->GetWidth(), 20);
}

TEST_F(GaugeGraphicPageTest, ATwoDimensionalGaugeOrOneWithoutIndicatorLocksOnlyTheIndicatorsPage) {
  const struct {
    int indicatorType, dimension;
    bool locked;
  } cases[] = {{CGaugeGraphicPage::kBar, 0, false},
               {CGaugeGraphicPage::kLine, 0, false},
               {CGaugeGraphicPage::kLine, CGaugeGraphicPage::kTwoDimensions, true},
               {CGaugeGraphicPage::kNoIndicator, 0, true}};
  Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.indicatorType * 10 + c.dimension);
    // Chosen on the gauge's Design page, as the designer does.
    qv::objdialogs::CGaugePage* design = nullptr;
    for (int i = 0; i < dialog->GetSheet().GetPageCount() && !design; ++i)
      design = dynamic_cast<qv::objdialogs::CGaugePage*>(dialog->GetSheet().GetPage(i));
    // With a Design page the choice goes through its handlers; otherwise the two fields are set
    // directly. The asserts after the refresh confirm that either way left the intended values, so
    // a wrong lock can't come from a failed set-up.
    if (design) {
      using qv::objdialogs::CGaugePage;
      design->SelectIndicatorType(c.indicatorType == CGaugeGraphicPage::kBar    ? CGaugePage::kBar
                                  : c.indicatorType == CGaugeGraphicPage::kLine ? CGaugePage::kLine
                                                                                : CGaugePage::kNone);
      if (c.dimension == CGaugeGraphicPage::kTwoDimensions)
        design->SelectTwoDimensions();
      else
        design->SelectOneDimension();
    } else {
      State().m_nBarOrLine = c.indicatorType;
      State().m_nLineStyle = c.dimension;
    }
    dialog->RefreshSubDialogs();
    ASSERT_EQ(State().m_nBarOrLine, c.indicatorType);
    ASSERT_EQ(State().m_nLineStyle, c.dimension);
    // Comparing with FALSE turns the BOOL into a bool that can be matched with the expected value.
    EXPECT_EQ(indicator->IsIndicatorLocked() != FALSE, c.locked);
    EXPECT_EQ(indicator->AreControlsEnabled() == FALSE, c.locked);
    EXPECT_TRUE(face->AreControlsEnabled());
    EXPECT_FALSE(face->IsIndicatorLocked());
  }
}

TEST_F(GaugeGraphicPageTest, TwoNewPicturesChosenInOneDialogAreBothShownAndBothImportedOnOk) {
  Open();
  Choose(*face, WritePicture(dir.file("dial.png"), 60, 40, {40, 40, 200, 255}));
  Choose(*indicator, WritePicture(dir.file("needle.png"), 20, 10, {230, 20, 20, 255}));
  // While the dialog is open both pictures are shown from the files.
  dialog->ApplyChanges(0);
  ASSERT_NE(Picture(0).GetResourceItem(), nullptr);
  ASSERT_NE(Picture(1).GetResourceItem(), nullptr);
  // The widths differ, 60 against 20, so a picture shown in the other's place would be noticed.
  EXPECT_EQ(Picture(0).GetResourceItem()->GetImageResource()->GetWidth(), 60);
  EXPECT_EQ(Picture(1).GetResourceItem()->GetImageResource()->GetWidth(), 20);
  // Applying gives the state a resource item to draw from but leaves the project without the file;
  // the import comes with OnOK and StoreToObject.
  EXPECT_EQ(document->FindResource(CResourceItem::kImage, "dial.png"), nullptr);
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  CResourceItem* dial = document->FindResource(CResourceItem::kImage, "dial.png");
  CResourceItem* needle = document->FindResource(CResourceItem::kImage, "needle.png");
  ASSERT_NE(dial, nullptr);
  ASSERT_NE(needle, nullptr);
  // Compares pointers, not names: the state must now use the project's own item.
  EXPECT_EQ(Picture(0).GetResourceItem(), dial);
  EXPECT_EQ(Picture(1).GetResourceItem(), needle);
  CPrjDocIterator it(document.get());
  for (CResourceItem* item = it.GetFirstAnyResource(); item; item = it.GetNextAnyResource())
    EXPECT_FALSE(item->GetCreationFlag()) << item->GetFileName().GetString();
}

TEST_F(GaugeGraphicPageTest, AGaugeStylesTwoPicturesEachKeepTheirOwnThemeGraphic) {
  CTheme theme;
  // Set before Open, which passes it to the dialog while building it.
  editedTheme = &theme;
  Open();
  qv::themes::SetThemeObject(*gauge, TRUE);
  Choose(*face, WritePicture(dir.file("dial.png"), 60, 40, {40, 40, 200, 255}));
  Choose(*indicator, WritePicture(dir.file("needle.png"), 20, 10, {230, 20, 20, 255}));
  // Unlike a project picture, a theme graphic can be found as soon as it is chosen, before OK.
  ASSERT_NE(theme.FindGraphic("dial.png"), nullptr);
  ASSERT_NE(theme.FindGraphic("needle.png"), nullptr);
  EXPECT_STREQ(Picture(0).GetImageName().GetString(), "dial.png");
  EXPECT_STREQ(Picture(1).GetImageName().GetString(), "needle.png");
  // A new indicator gives up only the old indicator's graphic, with OK.
  Choose(*indicator, WritePicture(dir.file("pin.png"), 8, 8, {20, 200, 20, 255}));
  EXPECT_STREQ(Picture(0).GetImageName().GetString(), "dial.png");
  EXPECT_STREQ(Picture(1).GetImageName().GetString(), "pin.png");
  // Until OK the theme holds all three graphics; afterwards only the dial and the pin remain.
  EXPECT_NE(theme.FindGraphic("needle.png"), nullptr);
  ASSERT_TRUE(dialog->OnOK());
  dialog->StoreToObject();
  EXPECT_EQ(theme.FindGraphic("needle.png"), nullptr);
  EXPECT_NE(theme.FindGraphic("dial.png"), nullptr);
  EXPECT_NE(theme.FindGraphic("pin.png"), nullptr);
  // None of them went into the project.
  for (const char* name : {"dial.png", "needle.png", "pin.png"})
    EXPECT_EQ(document->FindResource(CResourceItem::kImage, name), nullptr) << name;
}
